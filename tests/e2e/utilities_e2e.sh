#!/usr/bin/env bash
# The Utilities items on the sample season, driven in tmux at 80x25: Write to
# File writes the power rankings the command line prints, Print Score Sheet
# says where its sheet is when no printer is set up and when the printer does
# not answer (Esc gives up the wait), and Missing Data lists a
# week's games without a line and leaves with Esc.
# Usage: utilities_e2e.sh PROGRAM SAMPLE_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

# Opens the Utilities pull-down from the main menu bar.
open_utilities() {
  wait_for "Choose a menu" "main menu bar not shown"
  for _ in 1 2 3 4 5 6; do press Right; done
  press Enter
  wait_for "Write to File" "Utilities pull-down did not open"
}

start_shell
# No lp on the PATH: the sheet is only written.
type_line "mkdir -p '$WORK/bin'; ln -sf \"\$(command -v sh)\" '$WORK/bin/sh'"
type_line "clear; PATH='$WORK/bin' '$PROGRAM'; echo EXIT=\$?"
through_start_up

open_utilities
for _ in 1 2 3; do press Down; done
press Enter
wait_for "Write to File" "the Write to File list did not show"
wait_for "Power Rankings" "the reports are not offered"
for _ in 1 2 3 4 5 6 7 8 9; do press Down; done
press Enter
wait_for "File     :" "the file name was not asked"
wait_for "rankings.txt" "the default name is not rankings.txt"
press Enter
wait_for "Written to" "the written file was not shown"
keys x
wait_gone "Written to" "the message did not leave"

open_utilities
press Down
press Enter
wait_for "Week 1" "the week selector did not open"
press Enter
wait_for "No printer is set up" "Print Score Sheet did not say where the sheet is"
wait_for "scoresheet-week1.txt" "the sheet's file was not named"
keys x
wait_gone "No printer is set up" "the message did not leave"

# A print service that never answers: the box says so, Esc gives up and the
# message says where the sheet is; the stand-in lp is stopped.
cat >"$WORK/bin/lpstat" <<'EOT'
#!/bin/sh
echo 'system default destination: office'
EOT
cat >"$WORK/bin/lp" <<EOT
#!/bin/sh
PATH=/usr/bin:/bin
sleep 300 & echo \$\$ \$! > '$WORK/lp.pids'; wait
EOT
chmod +x "$WORK/bin/lpstat" "$WORK/bin/lp"
open_utilities
press Down
press Enter
wait_for "Week 1" "the week selector did not open"
press Enter
wait_for "Sending the sheet to the printer..." "no box while lp did not answer"
wait_for "(ESC) gives up" "the box did not say how to give up"
keys Escape
wait_for "Printing was given up" "Esc did not give up the printing"
wait_for "scoresheet-week1.txt" "the sheet's file was not named after giving up"
running() {  # true while process $1 runs (a zombie has ended)
  local state
  state=$(sed -n 's/^[0-9]* ([^)]*) \(.\).*/\1/p' "/proc/$1/stat" 2>/dev/null || true)
  [ -n "$state" ] && [ "$state" != Z ]
}
for pid in $(cat "$WORK/lp.pids"); do
  wait_until "the stand-in lp (process $pid) was left running" not running "$pid"
done
keys x
wait_gone "Printing was given up" "the message did not leave"
rm "$WORK/bin/lp" "$WORK/bin/lpstat"

open_utilities
press Down
press Down
press Enter
wait_for "Week 1" "the week selector did not open"
press Down
press Enter
wait_for "Missing" "Missing Data did not list the week"
keys Escape
wait_gone "Missing" "Esc did not leave Missing Data"
keys Escape
wait_for "FINAL SCORE" "Esc on the bar did not show the exit image"
keys x
wait_for "EXIT=0" "the program did not end"

[ -s "$SEASON/scoresheet-week1.txt" ] || fail "the score sheet was not written"
"$PROGRAM" --season "$SEASON" report rankings >"$WORK/rankings-cli.txt"
cmp -s "$SEASON/rankings.txt" "$WORK/rankings-cli.txt" ||
  fail "the written rankings differ from the command line's"
echo "ok"

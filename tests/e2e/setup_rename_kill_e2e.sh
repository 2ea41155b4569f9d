#!/usr/bin/env bash
# Setup Program's Rename Team ended by a signal at a random moment: the
# program at 80x25 renames Army to "Army West" (the team file, the game file,
# GAMEINFO.CSV and an alias in ALIASES.CSV all change), and a timer started
# with the Enter that accepts the name sends SIGKILL, SIGTERM or SIGINT to the
# program within the next 30 ms. Afterwards the four files are all the old
# ones or all the new ones, never a mix; the season opens (exit 0), saying
# once that a change left unfinished was finished or dropped, and no journal
# or temporary file is left. Prints how many trials ended old and new, and
# how many were killed inside the commit (a journal or temporaries left).
# E2E_KILL_TRIALS sets the trials per signal (20), E2E_KILL_SEED the draw of
# the moments (printed, so a failure can be run again).
# Usage: setup_rename_kill_e2e.sh PROGRAM SAMPLE_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

TRIALS=${E2E_KILL_TRIALS:-20}
SEED=${E2E_KILL_SEED:-$$}
RANDOM=$SEED
WINDOW_US=30000
FILES=(VRX94.DAT VRXTEAM.LST GAMEINFO.CSV ALIASES.CSV)

printf 'alias,team\nUS Military Academy,Army\n' >"$SEASON/ALIASES.CSV"
cp -rp "$SEASON" "$WORK/season_before"
mkdir "$WORK/old" "$WORK/new"
cp -p "${FILES[@]/#/$SEASON/}" "$WORK/old/"

# Starts the program in the season folder, its process id in $WORK/pid.
start_setup_program() {
  rm -f "$WORK/pid"
  type_line "clear; sh -c 'echo \$\$ > \"$WORK/pid\"; exec \"\$0\" --skip-intro' '$PROGRAM'; echo EXIT=\$?"
}

# From the menu bar to the rename form holding "Army West", one key short of
# the rename.
up_to_the_rename() {
  wait_bar "the menu bar did not show"
  for _ in 1 2 3 4 5 6; do press Right; done
  press Enter
  wait_for "Setup Program" "Utilities pull-down did not open"
  press Enter
  wait_for "Conferences:" "Setup Program did not open"
  press Down
  press Enter
  wait_for "Select Team" "the team picker did not open"
  for _ in 1 2 3 4 5; do press Down; done
  press Enter
  wait_for "Rename the team" "the rename form did not open"
  wait_for "Name:  Army" "the form does not hold the chosen team"
  keys C-F3
  keys -l "Army West"
  wait_for "Army West" "the typed name did not show in the field"
}

# same_as FOLDER: true when each of the season's files is FOLDER's.
same_as() {
  local f
  for f in "${FILES[@]}"; do
    cmp -s "$SEASON/$f" "$1/$f" || return 1
  done
}

# differing FOLDER: the season's files that are not FOLDER's.
differing() {
  local f out=""
  for f in "${FILES[@]}"; do
    cmp -s "$SEASON/$f" "$1/$f" || out+="$f "
  done
  echo "$out"
}

# Leftovers of a commit in the season folder: its journal, its temporaries.
leftovers() { find "$SEASON" -maxdepth 1 \( -name SEASON.JNL -o -name '*.vrxtmp-*' \) -printf '%f '; }

start_shell

# The new set: the rename run to its end.
start_setup_program
up_to_the_rename
press Enter
wait_for "Renamed in the team list" "the rename was not done"
keys x
wait_gone "Renamed in the team list" "the message did not leave"
keys Escape
wait_gone "Conferences:" "Esc did not leave Setup Program"
wait_bar "the bar did not come back after Setup Program"
keys Escape
wait_for "FINAL SCORE" "Esc on the bar did not show the exit image"
keys x
wait_for "EXIT=0" "the program did not end"
cp -p "${FILES[@]/#/$SEASON/}" "$WORK/new/"
for f in "${FILES[@]}"; do
  ! cmp -s "$WORK/old/$f" "$WORK/new/$f" || fail "the rename did not change $f"
done
[ -z "$(leftovers)" ] || fail "the finished rename left $(leftovers)"

declare -A exit_code=([KILL]=137 [TERM]=143 [INT]=130)
summary=""
for sig in KILL TERM INT; do
  old=0 new=0 journals=0 temporaries=0
  for trial in $(seq "$TRIALS"); do
    find "$SEASON" -mindepth 1 -delete
    cp -rp "$WORK/season_before"/. "$SEASON"/
    start_setup_program
    pid=$(program_pid)
    up_to_the_rename
    delay_us=$(((RANDOM * 32768 + RANDOM) % (WINDOW_US + 1)))
    what="SIG$sig trial $trial, ${delay_us} us after the Enter (seed $SEED)"
    # The timer starts as tmux has sent the Enter; the kill is its own.
    python3 -c '
import os, signal, subprocess, sys, time
delay, sig, pid = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
subprocess.run(sys.argv[4:], check=True)
time.sleep(delay / 1e6)
os.kill(pid, signal.Signals["SIG" + sig])' "$delay_us" "$sig" "$pid" \
      tmux -u -S "$SOCKET" -f /dev/null send-keys -t main Enter ||
      fail "$what: the Enter or the kill was not sent"
    wait_line "^EXIT=[0-9]+" "$what: the program did not end"
    wait_for "EXIT=${exit_code[$sig]}" "$what: the program did not end by the signal"
    journal_left=0
    [ ! -e "$SEASON/SEASON.JNL" ] || journal_left=1
    journals=$((journals + journal_left))
    [ -z "$(leftovers)" ] || [ $journal_left = 1 ] || temporaries=$((temporaries + 1))

    "$PROGRAM" --season "$SEASON" report rankings >"$WORK/out" 2>"$WORK/err" ||
      fail "$what: the season does not open after the kill: $(cat "$WORK/err")"
    if [ $journal_left = 1 ]; then
      grep -qE "an unfinished change of .* was (finished|dropped)" "$WORK/err" ||
        fail "$what: the journal left behind was taken up without a word: $(cat "$WORK/err")"
    fi
    [ -z "$(leftovers)" ] || fail "$what: the season opened with $(leftovers)left"
    "$PROGRAM" --season "$SEASON" report rankings >"$WORK/out" 2>"$WORK/err" ||
      fail "$what: the season does not open a second time: $(cat "$WORK/err")"
    [ ! -s "$WORK/err" ] || fail "$what: the second opening still says: $(cat "$WORK/err")"

    if same_as "$WORK/old"; then
      old=$((old + 1))
    elif same_as "$WORK/new"; then
      new=$((new + 1))
    else
      fail "$what: the files are a mix; not the old: $(differing "$WORK/old"); not the new: $(differing "$WORK/new")"
    fi
  done
  summary+="SIG$sig: $old old, $new new ($journals left a journal, $temporaries only temporaries); "
done
echo "$TRIALS trials per signal (seed $SEED): $summary"
echo "ok"

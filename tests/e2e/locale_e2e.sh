#!/usr/bin/env bash
# Figures are written with a point whatever the locale: the same run under
# de_DE.UTF-8 (whose decimal mark is a comma) and under C.UTF-8 gives the
# same bytes in every command-line report, in the files Write to File
# writes and on a screen (a team's season sheet, whose lines have halves).
# The German locale is generated into the scratch folder when the system
# has none; the test is skipped, saying why, when it cannot be made.
# Usage: locale_e2e.sh PROGRAM SAMPLE_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

LOCALES=$WORK/locales
mkdir "$LOCALES"
if ! localedef -i de_DE -f UTF-8 "$LOCALES/de_DE.UTF-8" >"$WORK/localedef.log" 2>&1; then
  echo "SKIP: the de_DE.UTF-8 locale cannot be generated here: $(tail -1 "$WORK/localedef.log")"
  exit 77
fi
german() { env LOCPATH="$LOCALES" LC_ALL=de_DE.UTF-8 "$@"; }
# The locale is in force: its printf takes and writes a comma.
[ "$(german /usr/bin/printf '%.1f' 4,5 2>/dev/null)" = "4,5" ] ||
  { echo "SKIP: the generated de_DE.UTF-8 locale does not take effect"; exit 77; }

# ---- The command line --------------------------------------------------
reports=(season-record "margin-picks --week 9" margin-ratings "total-picks --week 9" rankings
  super-rankings team-report "quick --week 9" "check --week 9" "power-picks --week 9" fav-dog
  home-away "lines --low -3 --high -7" conferences "team --team Alabama")
for report in "${reports[@]}"; do
  for format in text csv; do
    # shellcheck disable=SC2086  # the report's options are words
    (cd "$SEASON" && env LC_ALL=C.UTF-8 "$PROGRAM" report $report --format $format) \
      >"$WORK/c.out" 2>&1 || fail "report $report --format $format failed: $(cat "$WORK/c.out")"
    # shellcheck disable=SC2086
    (cd "$SEASON" && german "$PROGRAM" report $report --format $format) >"$WORK/de.out" 2>&1 ||
      fail "report $report --format $format failed under de_DE: $(cat "$WORK/de.out")"
    cmp -s "$WORK/c.out" "$WORK/de.out" ||
      fail "report $report --format $format differs under de_DE: $(diff "$WORK/c.out" "$WORK/de.out" | head -5)"
  done
done
(cd "$SEASON" && env LC_ALL=C.UTF-8 "$PROGRAM" export games -) >"$WORK/c.out"
(cd "$SEASON" && german "$PROGRAM" export games -) >"$WORK/de.out"
cmp -s "$WORK/c.out" "$WORK/de.out" || fail "export games differs under de_DE"

# ---- The full-screen program -------------------------------------------
# One season folder per locale, so the files each run writes sit side by side.
GERMAN_SEASON=$WORK/season-de
cp -r "$SAMPLE"/. "$GERMAN_SEASON"/

open_write_to_file() {
  wait_for "Choose a menu" "main menu bar not shown"
  for _ in 1 2 3 4 5 6; do press Right; done
  press Enter
  wait_for "Write to File" "Utilities pull-down did not open"
  for _ in 1 2 3; do press Down; done
  press Enter
  wait_for "Games of the Season (CSV)" "the Write to File list did not show"
}

# confirm_written NAME: accepts the offered file name NAME and leaves the
# message that says it was written.
confirm_written() {
  wait_for "File     : $1" "the file name $1 was not offered"
  press Enter
  wait_for "Written to" "$1 was not written"
  keys x
  wait_gone "Written to" "the message did not leave"
}

# run_in FOLDER ENV...: the program in FOLDER under the given environment;
# writes the games and Alabama's season sheet, and keeps the sheet's screen.
run_in() {
  local folder=$1
  shift
  type_line "clear; cd '$folder' && env $* '$PROGRAM' --skip-intro; echo EXIT=\$?"
  open_write_to_file
  press Enter
  confirm_written "games.csv"
  open_write_to_file
  for _ in $(seq 12); do press Down; done
  press Enter
  wait_for "Team     :" "the team was not asked"
  keys -l Alabama
  press Enter
  confirm_written "team.txt"
  wait_gone "Games of the Season" "Write to File did not end after writing"
  wait_for "Choose a menu" "main menu bar not shown after Write to File"
  # View Teams: Alabama's season sheet, with its half-point lines.
  for _ in 1 2 3; do press Right; done
  press Enter
  wait_for "Select Team" "team list did not open"
  press Down
  press Enter
  wait_for "(F1) Totals" "sheet did not open"
  wait_row 6 "Alabama" "sheet is not Alabama's"
  capture >"$folder/sheet.screen"
  keys Escape
  wait_gone "(F1) Totals" "Esc did not leave the sheet"
  wait_for "Choose a menu" "main menu bar not shown after the sheet"
  keys Escape
  wait_for "Press any key" "Esc on the bar did not show the farewell"
  keys x
  wait_for "EXIT=0" "the program did not end cleanly"
}

start_shell
run_in "$SEASON" LC_ALL=C.UTF-8
run_in "$GERMAN_SEASON" LOCPATH="'$LOCALES'" LC_ALL=de_DE.UTF-8
grep -qF -- "-20.5" "$SEASON/sheet.screen" || fail "the sheet shows no half-point line to compare"
for file in games.csv team.txt sheet.screen; do
  cmp -s "$SEASON/$file" "$GERMAN_SEASON/$file" ||
    fail "$file differs under de_DE: $(diff "$SEASON/$file" "$GERMAN_SEASON/$file" | head -5)"
done
echo "PASS"

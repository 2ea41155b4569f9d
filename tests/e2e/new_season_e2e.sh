#!/usr/bin/env bash
# A folder without a season, in tmux at 80x25: the program says so and, when
# declined, ends with status 2; accepted, it starts an empty season of the
# chosen year there, shows its year, and Setup Program adds its first team.
# Usage: new_season_e2e.sh PROGRAM SAMPLE_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

EMPTY=$WORK/empty
mkdir "$EMPTY"
start_shell

type_line "clear; '$PROGRAM' --season '$EMPTY'; echo EXIT=\$?"
wait_for "This folder holds no season" "no notice for a folder without a season"
wait_for "$EMPTY" "the notice does not name the folder"
keys n
wait_for "EXIT=2" "declining did not end with status 2"
wait_for "holds no season" "no message on the command line after declining"
[ -z "$(ls -A "$EMPTY")" ] || fail "declining left files in the folder: $(ls -A "$EMPTY")"

type_line "clear; '$PROGRAM' --season '$EMPTY'; echo EXIT=\$?"
wait_for "Start a new season here? (Y/N)" "no offer of a new season"
keys y
wait_for "A new season here" "the year was not asked"
press F10
through_start_up
wait_row 23 "Season 2026" "the new season's year is not on the main screen"
[ -f "$EMPTY/VRX26.DAT" ] || fail "no game file VRX26.DAT: $(ls "$EMPTY")"

# Utilities, Setup Program, Add Team: "Rice" in conference 1 on grass.
for _ in 1 2 3 4 5 6; do press Right; done
press Enter
wait_for "Setup Program" "Utilities pull-down did not open"
press Enter
wait_for "Conferences:" "Setup Program did not open"
wait_row 8 "Teams:  0" "the new season is not empty"
press Enter
wait_for "Add a team" "the team form did not open"
keys -l "Rice"
press F10
wait_for "\"Rice\" is in the team list." "the team was not added"
press x
wait_row 8 "Teams:  1" "the summary did not count the new team"
keys Escape
wait_gone "Conferences:" "Esc did not leave Setup Program"
keys Escape
wait_for "FINAL SCORE" "Esc on the bar did not show the exit image"
keys x
wait_for "EXIT=0" "the program did not end cleanly"
[ "$(stat -c %s "$EMPTY/VRXTEAM.LST")" = 18 ] || fail "the team file does not hold one team"
echo "ok"

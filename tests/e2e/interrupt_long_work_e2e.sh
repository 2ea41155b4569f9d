#!/usr/bin/env bash
# Ctrl+C in the middle of long work: on a season of 10,000 teams and
# 1,000,000 games the Season Record computes for many seconds behind its
# progress box (over ten in a release build today). Ctrl+C while the box
# counts short of its end ends the program within a few seconds with status
# 130, the terminal given back, no temporary file left and no lock held on
# the game file. Should the Season Record come to take only a few seconds
# here, give the season more games so the work outlasts the wait for EXIT.
# Usage: interrupt_long_work_e2e.sh PROGRAM SAMPLE_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

BIG=$WORK/big
mkdir "$BIG"
"$(dirname "$PROGRAM")/tests/random_season_files" "$BIG" 10000 1000000 ||
  fail "the big season could not be written"

start_shell
type_line "clear; '$PROGRAM' --season '$BIG' --skip-intro; echo EXIT=\$?"
wait_row 2 "Schedule" "the menu bar did not show"
sleep 0.3
keys Right Right Right Right Enter
wait_for "Predict Winners" "the Predictor menu did not open"
sleep 0.3
keys Up Up
wait_for "Season Record" "Season Record is not in the Predictor menu"
keys Enter

# The box counts the weeks of both gradings ("n Of count"); Ctrl+C goes while
# it stands short of its end.
wait_for "Processing DATA" "the Season Record showed no progress box" 20
counter=$(row 7 | grep -oE '[0-9]+ +Of +[0-9]+') || fail "the progress box shows no counter"
read -r n _ count <<<"$counter"
[ "$n" -lt "$count" ] || fail "the work was over before Ctrl+C ($n Of $count); make the season bigger"
keys C-c
wait_for "EXIT=130" "Ctrl+C did not end the program during the long work" 5
expect_shell_usable

leftovers=$(find "$BIG" -name '*.vrxtmp-*')
[ -z "$leftovers" ] || fail "temporary files were left behind: $leftovers"
flock -n "$BIG/VRX94.DAT" true || fail "the game file is still locked after the program ended"
echo "ok"

#!/usr/bin/env bash
# Shrinking the terminal below 80x25 and back on each kind of screen: a list,
# a form field with its cursor, a match-up sheet, a one-screen report and a
# totals box. The message shows while the terminal is small, the screen comes
# back cell for cell, and the screen still answers its keys afterwards.
# Usage: resize_screens_e2e.sh PROGRAM SAMPLE_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

# shrink_and_back WHAT: the screen on show survives a resize to 70x20 and back.
shrink_and_back() {
  local what=$1 before
  before=$(capture_colours)
  tmx resize-window -t main -x 70 -y 20
  wait_for "needs a terminal of 80 columns by 25 rows" "$what: no message in a small terminal"
  tmx resize-window -t main -x 80 -y 25
  wait_same "$before" "$what: the screen did not come back whole after the resize"
}

start_shell
start_program
through_start_up

# A list: the schedule of week 3.
press Enter
press Enter
press Down
press Down
press Enter
wait_for "Home Team" "the schedule view did not open"
shrink_and_back "schedule view"
press Down
press Escape
wait_gone "Home Team" "Esc did not leave the schedule view after the resize"

# A form field with the cursor in it: Enter Scores, week 1, first game.
wait_for "Choose a menu" "the bar did not come back"
press Right
press Right
press Enter
press Down
press Enter
press Enter
wait_for "(ENTER) To Select" "the score chooser did not open"
press Enter
shrink_and_back "score field"
keys 2 1
wait_for "21" "typing into the score field after the resize did not show"
press Escape
press Escape
wait_gone "(ENTER) To Select" "Esc did not leave Enter Scores"

# A sheet rewritten in place: Predict Winners, week 6.
wait_for "Choose a menu" "the bar did not come back"
for _ in 1 2 3 4; do press Right; done
press Enter
press Enter
for _ in 1 2 3 4 5; do press Down; done
press Enter
wait_for "Predicted S.U. Winner" "Predict Winners did not open"
shrink_and_back "Predict Winners"
press Down
press Escape
wait_gone "Predicted S.U. Winner" "Esc did not leave Predict Winners"

# A one-screen report, then the bar.
wait_for "Choose a menu" "the bar did not come back"
for _ in 1 2 3 4 5; do press Right; done
press Enter
press Up
press Enter
wait_for "Conference Report" "the conference report did not open"
shrink_and_back "conference report"
press x
wait_gone "Conference Report" "a key did not leave the conference report"

# A totals box over a team sheet.
wait_for "Choose a menu" "the bar did not come back"
for _ in 1 2 3; do press Right; done
press Enter
wait_for "Select Team" "the team list did not open"
press Enter
wait_for "POWER:" "the team sheet did not open"
press F1
wait_for "Season Totals" "F1 did not show the season totals"
shrink_and_back "season totals"
press x
wait_gone "Season Totals" "a key did not leave the season totals"
press Escape
wait_gone "POWER:" "Esc did not leave the team sheet"

wait_for "Choose a menu" "the bar did not come back"
keys Escape
wait_for "FINAL SCORE" "Esc did not reach the exit image"
keys x
wait_for "EXIT=0" "the program did not end"
expect_shell_usable
echo "ok"

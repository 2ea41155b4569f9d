#!/usr/bin/env bash
# The team views on the sample season, driven in tmux at 80x25: the team
# list, a season sheet and its second page, the previous team across the
# wrap, the season totals, and the match-ups of a week with the next game.
# Usage: team_views_e2e.sh PROGRAM SAMPLE_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

start_shell
start_program
through_start_up

for _ in 1 2 3; do press Right; done
press Enter
wait_for "Select Team" "team list did not open"
wait_row 7 "Air Force" "team list does not start with team 1"

press Down
press Enter
wait_for "(F1) Totals" "sheet did not open"
wait_row 6 "Alabama" "sheet is not the second team's"
[[ "$(row 6)" == *"POWER: 108.8"* ]] || fail "sheet POWER is wrong"
[[ "$(row 7)" == *"Week  Site    Surf   Opponent          Line     PF   PA    SU     ATS"* ]] ||
  fail "sheet headings wrong"
[[ "$(row 20)" == *"(◄ OR ►) Next Team "* ]] || fail "next-team hint missing"
# Alabama's 13 games: Down shows the last two, weeks 15 and 16, on page 2.
press Down
wait_row 9 " 15   NEUT" "Down did not show the second page"
[[ "$(row 11)" =~ ║\ {73}║ ]] || fail "the second page kept rows of the first"

press Left
wait_row 6 "Air Force" "Left did not show the previous team"
press Left
wait_row 6 "Wyoming" "Left from team 1 did not wrap to the last team"

press F1
wait_for "Season Totals" "totals did not open"
[[ "$(row 11)" =~ Overall\ +([0-9]+\ +){6}[0-9]+\.[0-9][0-9]\ +[0-9]+\.[0-9][0-9]\ +[0-9]+\.[0-9] ]] ||
  fail "overall totals incomplete"
press x
wait_gone "Season Totals" "a key did not leave the totals"
wait_row 9 " 2 " "the sheet did not come back from page 1"

keys Escape
wait_gone "(F1) Totals" "Esc did not leave the sheet"
wait_for "Choose a menu" "main menu bar not shown again"

# Predictor, Game Match-UPS, week 2.
for _ in 1 2 3 4; do press Right; done
press Enter
wait_for "Game Match-UPS" "Predictor pull-down did not open"
press Down
press Down
press Enter
wait_for "Week 2" "week selector did not open"
press Down
press Enter
wait_for "Next Game" "match-ups did not open"
[[ "$(row 7)" == *"WK ST  Line  Opponent        PF  PA"* ]] || fail "match-up headings wrong"
first=$(row 6)
press Right
[[ "$(row 6)" != "$first" ]] || fail "Right did not show the next game"
keys Escape
wait_gone "Next Game" "Esc did not leave the match-ups"
wait_for "Choose a menu" "main menu bar not shown again"
keys Escape
wait_for "Press any key" "Esc on the bar did not show the exit screen"
keys x
wait_for "EXIT=0" "the program did not end cleanly" 15

#!/usr/bin/env bash
# Margin Picks and Season Record on the sample season, driven in tmux at
# 80x25: the grown Predictor pull-down, both screens, their pages and Esc.
# The first pick on the screen is checked against `report margin-picks`.
# Usage: margin_e2e.sh PROGRAM SAMPLE_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

WEEK=6
# A menu that has just opened discards one pending key: each key is typed
# once the screen it is meant for shows, which the program draws only after
# that discard.

# The spread picks of the week, largest edge first, from the command line.
mapfile -t picks < <("$PROGRAM" --season "$SEASON" report margin-picks --week "$WEEK" --format csv |
  tail -n +2 | cut -d, -f7)
[[ ${#picks[@]} -gt 13 ]] || fail "report margin-picks gave ${#picks[@]} picks for week $WEEK"

start_shell
start_program
through_start_up

open_predictor() {
  keys Right Right Right Right Enter
  wait_for "Predict Winners" "the Predictor menu did not open"
}

# The pull-down keeps its five items and goes on with the new ones.
open_predictor
wait_row 10 "** POWER PICKS **" "Power picks is not the fifth item"
wait_row 11 "Margin Picks" "Margin Picks is not the sixth item"
wait_row 12 "Season Record" "Season Record is not the seventh item"
wait_row 13 "Total Picks" "Total Picks is not the eighth item"
wait_row 14 "Week Board" "Week Board is not the last item"
wait_row 15 "╚" "the pull-down box does not end on row 15"

# Margin Picks through the week selector.
keys Down Down Down Down Down Enter
wait_for "Week 9" "the week selector did not open"
for _ in $(seq 2 "$WEEK"); do
  keys Down
done
keys Enter
wait_for "Spread Pick" "the Margin Picks list did not appear"
wait_row 20 "Week $WEEK" "the list does not name week $WEEK"
wait_row 8 "${picks[0]}" "the first pick is not the command line's"
keys Down
wait_row 8 "${picks[12]}" "Down did not show the second page"
keys F1
wait_for "Margin Ratings" "F1 did not open the ratings table"
wait_for "Home Edge" "the ratings table has no home edge"
keys Escape
wait_for "Spread Pick" "Esc did not go back from the ratings to the picks"
wait_row 8 "${picks[0]}" "the picks did not come back on their first page"
keys F3
wait_for "Money Line" "F3 did not open the value page"
wait_row 8 "-110" "the first pick is not valued at -110 (the sample stores no prices)"
keys Escape
wait_row 5 "(F3) Value" "Esc did not go back from the value page to the picks"
keys Escape
wait_gone "Spread Pick" "Esc did not leave Margin Picks"
wait_bar "Esc did not leave Margin Picks"

# Season Record, started at once.
open_predictor
keys Up Up Up Enter
wait_for "(ENTER) Week By Week" "the Season Record did not appear"
wait_row 6 "games with a closing line, weeks 3-16" "the games graded are not said above the rows"
wait_row 9 "QUICK/Winners" "the first method is not QUICK Predict with Predict Winners"
wait_row 12 "Closing Line" "the closing line is not the last row"
keys Down Down Enter
wait_for "Margin Picks, Week By Week" "Enter did not open the weeks of Margin Picks"
wait_row 8 "█" "the weeks have no bars"
keys Down
# Weeks 3 to 16: the second page starts at the thirteenth, week 15.
wait_row 8 " 15 " "Down did not show the second page of weeks"
keys Escape
wait_for "(ENTER) Week By Week" "Esc did not go back to the summary"
keys Escape
wait_gone "Week By Week" "Esc did not leave the Season Record"
wait_bar "Esc did not leave the Season Record"
echo "margin e2e: the Predictor pull-down, Margin Picks and Season Record"

#!/usr/bin/env bash
# The Week Board on the sample season, driven in tmux at 80x25: Predictor >
# Week Board through the week selector, the highlighted game and its pages,
# a bet placed from the board, F3 freezing the week, Esc. The rows are
# checked against `report board`.
# Usage: week_board_e2e.sh PROGRAM SAMPLE_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

WEEK=6

# The week's first teams, in the game file's order, from the command line.
mapfile -t teams < <("$PROGRAM" --season "$SEASON" report board --week "$WEEK" --format csv |
  tail -n +2 | cut -d, -f2)
[[ ${#teams[@]} -gt 12 ]] || fail "report board gave ${#teams[@]} games for week $WEEK"

start_shell
start_program
through_start_up

# Week Board, the last Predictor item, through the week selector.
keys Right Right Right Right Enter
wait_for "Predict Winners" "the Predictor menu did not open"
keys Up
wait_row 14 "Week Board" "Week Board is not the last Predictor item"
keys Enter
wait_for "Week 9" "the week selector did not open"
for _ in $(seq 2 "$WEEK"); do
  keys Down
done
keys Enter
wait_row 20 "Week $WEEK  Bankroll 100.00" "the board of week $WEEK did not open"
wait_row 5 "(ENTER) Bet  (F1) Value  (F3) Freeze Picks" "the board's keys are not named"
wait_row 6 "ST Team" "the board has no headings"
wait_row 8 "${teams[0]}" "the first game is not the first of the game file"
wait_row 10 "${teams[1]}" "the second game is not on row 10"
first=$(colour_at 8 "${teams[0]}")
second=$(colour_at 10 "${teams[1]}")
[ "$first" != "$second" ] || fail "the first game is not highlighted ($first)"

# PgDn: the seventh game heads the next page, highlighted.
keys PageDown
wait_row 8 "${teams[6]}" "PgDn did not show the next page"
[ "$(colour_at 8 "${teams[6]}")" = "$first" ] || fail "the next page's first game is not highlighted"
keys PageUp
wait_row 8 "${teams[0]}" "PgUp did not show the first page again"

# F1: each pick's value at its price (no prices stored: -110); Esc back.
keys F1
wait_row 6 "Price Fair  EV%   Edge% Stake" "F1 did not show the picks' value"
wait_row 8 "-110" "the first game's pick is not valued at -110"
keys Escape
wait_row 6 "Open   Close" "Esc did not go back from the value view to the board"

# Down Down, Enter: the bet form on the third game (the second has no
# line); Spread, its first team, the stored line and price as offered.
keys Down Down
third_highlighted() { [ "$(colour_at 12 "${teams[2]}")" = "$first" ]; }
wait_until "Down did not highlight the third game" third_highlighted
keys Enter
wait_for "Bet On:" "Enter did not open the bet form"
keys Enter
wait_for "Side  :" "the side box did not follow the kind"
capture | grep -F "Side  :" | grep -qF "${teams[2]}" || fail "the side box is not the highlighted game's"
keys Enter
wait_for "Price:" "the number box did not follow the side"
keys F10
wait_gone "Price:" "the bet form did not close"
wait_row 12 "║\$" "the board does not mark the game with its bet"
"$PROGRAM" --season "$SEASON" bet list | grep -qF "${teams[2]}" ||
  fail "bet list does not hold the bet placed from the board"

# F3 freezes the week; the border says when.
keys F3
wait_for "picks frozen in BETS.DB" "F3 did not freeze the week"
keys x
wait_row 20 "Frozen " "the border does not say the week is frozen"
keys F3
wait_for "Freezing again keeps the first picks." "a second F3 did not say the first picks stay"
keys x
wait_gone "Freezing again" "the notice did not close"

keys Escape
wait_row 2 "Schedule" "Esc did not leave the board"
wait_gone "Freeze Picks" "the board stayed on the screen"
"$PROGRAM" --season "$SEASON" report board --week "$WEEK" --format csv | sed -n 4p |
  grep -qE ',1$' || fail "report board does not count the bet on the third game"
echo "week board e2e: the board, its pages, a bet and a freeze"

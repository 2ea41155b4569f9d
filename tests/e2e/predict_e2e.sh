#!/usr/bin/env bash
# Predict Winners and Power picks on the sample season, driven in tmux at
# 80x25; the figures on the screen are checked against the engine's, printed
# by the predict_figures tool built beside the tests.
# Usage: predict_e2e.sh PROGRAM SAMPLE_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

FIGURES_TOOL="$(dirname "$PROGRAM")/tests/predict_figures"
WEEK=6

# A menu that has just opened discards one pending key: each key is typed
# once the screen it is meant for shows, which the program draws only after
# that discard.

# Row `r` of the screen, `len` characters from column `col`.
cell_text() {
  local line
  line=$(row "$1")
  printf '%s' "${line:$(($2 - 1)):$3}"
}

expect_at() {
  local r=$1 col=$2 want=$3 what=$4 got
  got=$(cell_text "$r" "$col" "${#want}")
  [[ "$got" == "$want" ]] || fail "$what: row $r col $col shows \"$got\", the engine gives \"$want\""
}

mapfile -t figures < <("$FIGURES_TOOL" "$SEASON" "$WEEK")
[[ ${#figures[@]} -gt 2 ]] || fail "the engine gave no figures for week $WEEK"

start_shell
start_program
through_start_up

# Opens the Predictor item reached by `item_keys` and chooses the week.
open_week() {
  local item_keys=$1
  keys Right Right Right Right Enter
  wait_for "Predict Winners" "the Predictor menu did not open"
  # shellcheck disable=SC2086
  keys $item_keys Enter
  wait_for "Week 9" "the week selector did not open"
  for _ in $(seq 2 "$WEEK"); do
    keys Down
  done
  keys Enter
}

# Predict Winners, first game of the week.
open_week ""
wait_for "Predicted A.T.S. Winner:" "the Predict Winners sheet did not appear"
IFS='|' read -r _ team1 team2 power1 power2 e1 e2 su ats <<<"${figures[0]}"
expect_at 6 27 "$team1" "favourite's name"
expect_at 6 52 "$team2" "underdog's name"
expect_at 8 29 "$power1" "favourite's power"
expect_at 8 69 "$power2" "underdog's power"
expect_at 18 25 "$e1" "favourite's expected points"
expect_at 19 25 "$e2" "underdog's expected points"
expect_at 17 60 "$su" "straight-up winner"
expect_at 18 60 "$ats" "against-the-line winner"
keys Escape
wait_gone "Predicted A.T.S. Winner:" "Esc did not leave Predict Winners"
wait_bar "Esc did not leave Predict Winners"

# Power picks, the fifth item: the first page of picks, then the totals.
open_week "Down Down Down Down"
wait_for "Computer Pick" "the Power picks list did not appear"
picks=0
for line in "${figures[@]}"; do
  [[ "$line" == pick\|* ]] || continue
  picks=$((picks + 1))
  ((picks <= 12)) || break
  IFS='|' read -r _ team opponent pick_line margin result <<<"$line"
  r=$((7 + picks))
  expect_at "$r" 6 "$team" "pick $picks"
  expect_at "$r" 26 "$opponent" "opponent of pick $picks"
  expect_at "$r" 46 "$pick_line" "line of pick $picks"
  expect_at "$r" 55 "$margin" "margin of pick $picks"
  expect_at "$r" 68 "$result" "result of pick $picks"
done
count=${figures[-1]#picks|}
keys F1
wait_for "Weekly Totals" "F1 did not open the totals"
expect_at 10 32 " $count " "number of games predicted"
keys Space
wait_gone "Weekly Totals" "the list did not come back after the totals"
wait_for "Computer Pick" "the list did not come back after the totals"
keys Escape
wait_gone "Computer Pick" "Esc did not leave Power picks"
echo "predict e2e: Predict Winners and $count power picks match the engine"

#!/usr/bin/env bash
# Predict Winners and Power picks on the sample season, driven in tmux at
# 80x25; the figures on the screen are checked against the engine's, printed
# by the predict_figures tool built beside the tests.
# Usage: predict_e2e.sh PROGRAM SAMPLE_FOLDER
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "$1")
sample=$(realpath "$2")
figures_tool="$(dirname "$program")/tests/predict_figures"
week=6

work=$(mktemp -d)
session="predict_e2e_$$"
cleanup() {
  tmux kill-session -t "$session" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$sample"/. "$work"/

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  tmux capture-pane -p -t "$session" >&2 || true
  exit 1
}

capture() { tmux capture-pane -p -t "$session"; }

# A menu that has just opened discards one pending key; give it a moment to
# do so before typing, so that no key of the script is lost.
settle() { sleep 0.3; }

# Waits until the screen holds the text, for at most ten seconds.
wait_for() {
  local text=$1 what=$2
  for _ in $(seq 1 200); do
    if capture | grep -qF -- "$text"; then
      return 0
    fi
    sleep 0.05
  done
  fail "$what (no \"$text\" on the screen)"
}

# Row `row` (1-based) of the screen, `len` characters from column `col`.
cell_text() {
  local row=$1 col=$2 len=$3 line
  line=$(capture | sed -n "${row}p")
  printf '%s' "${line:$((col - 1)):$len}"
}

expect_at() {
  local row=$1 col=$2 want=$3 what=$4 got
  got=$(cell_text "$row" "$col" "${#want}")
  [[ "$got" == "$want" ]] || fail "$what: row $row col $col shows \"$got\", engine gives \"$want\""
}

mapfile -t figures < <(cd "$work" && "$figures_tool" . "$week")
[[ ${#figures[@]} -gt 2 ]] || fail "the engine gave no figures for week $week"

tmux new-session -d -s "$session" -x 80 -y 25 -c "$work" "$program"
# Four title images and the introduction each wait for a key.
for _ in 1 2 3 4 5; do
  sleep 0.2
  tmux send-keys -t "$session" Space
done
wait_for "Predictor" "the main menu bar did not appear"

open_week() {
  local item_keys=$1
  settle
  tmux send-keys -t "$session" Right Right Right Right Enter
  wait_for "Predict Winners" "the Predictor menu did not open"
  settle
  # shellcheck disable=SC2086
  tmux send-keys -t "$session" $item_keys Enter
  wait_for "Week 9" "the week selector did not open"
  settle
  for _ in $(seq 2 "$week"); do
    tmux send-keys -t "$session" Down
  done
  tmux send-keys -t "$session" Enter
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
tmux send-keys -t "$session" Escape
wait_for "Ver 2.0" "Esc did not return to the main menu bar"

# Power picks: the first page of picks, then the totals.
open_week "Up"
wait_for "Computer Pick" "the Power picks list did not appear"
picks=0
for line in "${figures[@]}"; do
  [[ "$line" == pick\|* ]] || continue
  picks=$((picks + 1))
  ((picks <= 12)) || break
  IFS='|' read -r _ team opponent pick_line margin result <<<"$line"
  row=$((7 + picks))
  expect_at "$row" 6 "$team" "pick $picks"
  expect_at "$row" 26 "$opponent" "opponent of pick $picks"
  expect_at "$row" 46 "$pick_line" "line of pick $picks"
  expect_at "$row" 55 "$margin" "margin of pick $picks"
  expect_at "$row" 68 "$result" "result of pick $picks"
done
count=${figures[-1]#picks|}
tmux send-keys -t "$session" F1
wait_for "Weekly Totals" "F1 did not open the totals"
expect_at 10 32 " $count " "number of games predicted"
tmux send-keys -t "$session" Space
wait_for "Computer Pick" "the list did not come back after the totals"
tmux send-keys -t "$session" Escape
wait_for "Ver 2.0" "Esc did not leave Power picks"
echo "predict e2e: Predict Winners and $count power picks match the engine"

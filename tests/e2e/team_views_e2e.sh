#!/usr/bin/env bash
# Drives the team views on the sample season in tmux at 80x25: the team
# list, a season sheet, the next team, the totals, and the match-ups of a
# week. Usage: team_views_e2e.sh PROGRAM SAMPLE_FOLDER
set -euo pipefail

program=$1
sample=$2
work=$(mktemp -d)
socket="vrx-teams-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$sample"/* "$work"/

send() { tmux -L "$socket" send-keys "$@"; }
capture() { tmux -L "$socket" capture-pane -p; }

# Waits until the screen shows the text; fails with the message otherwise.
expect_text() {
  local text=$1 message=$2
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    if capture | grep -qF -- "$text"; then
      return 0
    fi
    sleep 0.1
  done
  echo "FAIL: $message (no \"$text\" on the screen)" >&2
  capture >&2
  exit 1
}

# Waits until the text has left the screen.
expect_gone() {
  local text=$1 message=$2
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    if ! capture | grep -qF -- "$text"; then
      return 0
    fi
    sleep 0.1
  done
  echo "FAIL: $message (\"$text\" is still on the screen)" >&2
  capture >&2
  exit 1
}

tmux -L "$socket" new-session -d -x 80 -y 25 -c "$work" "$program"
# The four title images each wait for a key; the fifth leaves its key to
# the menu bar.
for n in 1 2 3 4; do
  expect_text "$n of 4" "title image $n did not show"
  send Space
done
expect_text "Welcome to Varsitron" "welcome screen did not show"
send Space
expect_text "View Teams" "menu bar did not show"

send Right Right Right Enter
expect_text "Select Team" "team list did not open"
expect_text "Air Force" "team list shows no teams"

send Down Enter
expect_text "(F1) Totals" "sheet did not open"
expect_text "Alabama" "sheet is not the second team's"
expect_text "POWER: 108.8" "sheet POWER is wrong"

send Right
expect_text "Arizona  " "Right did not show the next team"

send F1
expect_text "Season Totals" "totals did not open"
expect_text "Overall" "totals show no splits"

send Space
expect_text "(F1) Totals" "sheet did not come back after the totals"

send Escape
expect_gone "(F1) Totals" "Esc did not leave the sheet"

# Predictor, Game Match-UPS, week 2.
send Right Right Right Right Enter
expect_text "Game Match-UPS" "Predictor pull-down did not open"
send Down Down Enter
expect_text "Week 2" "week selector did not open"
send Down Enter
expect_text "Next Game" "match-ups did not open"
expect_text "Opponent" "match-ups show no headings"
first=$(capture | sed -n 6p)
send Right
deadline=$((SECONDS + 10))
while [[ "$(capture | sed -n 6p)" == "$first" ]]; do
  if ((SECONDS >= deadline)); then
    echo "FAIL: Right did not show the next game" >&2
    capture >&2
    exit 1
  fi
  sleep 0.1
done
send Escape
expect_gone "Next Game" "Esc did not leave the match-ups"
echo "team views: ok"

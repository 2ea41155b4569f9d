#!/usr/bin/env bash
# Drives the rankings and the conference report on the sample season in
# tmux at 80x25: the super power rankings page through, the conference report
# shows every conference, and each returns to the main menu bar.
set -u

program=$(realpath "$1")
sample=$2
work=$(mktemp -d)
session="varsitron-reports-$$"
cleanup() {
  tmux kill-session -t "$session" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cp "$sample"/* "$work"/

capture() { tmux capture-pane -p -t "$session"; }
capture_colours() { tmux capture-pane -e -p -t "$session"; }

fail() {
  echo "FAIL: $1" >&2
  echo "--- screen ---" >&2
  capture >&2
  exit 1
}

# Waits until the screen holds the text, or fails with the message.
wait_for() {
  local text=$1 message=$2
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    if capture | grep -qF -- "$text"; then
      return 0
    fi
    sleep 0.05
  done
  fail "$message (no \"$text\")"
}

# Waits until the text has left the screen, or fails with the message.
wait_gone() {
  local text=$1 message=$2
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    if ! capture | grep -qF -- "$text"; then
      return 0
    fi
    sleep 0.05
  done
  fail "$message (\"$text\" still shown)"
}

# Sends one key and waits until the screen (text or colours) changes, so
# each key is seen by the screen it was meant for.
press() {
  local key=$1
  local before
  before=$(capture_colours)
  tmux send-keys -t "$session" "$key"
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    if [[ "$(capture_colours)" != "$before" ]]; then
      return 0
    fi
    sleep 0.05
  done
  fail "the screen did not react to $key"
}

# Row n (1-based) of the screen.
row() { capture | sed -n "${1}p"; }

# Opens the Trends pull-down from the main menu bar (the status line stays
# on screen under the reports, so callers first wait for a report to go).
open_trends() {
  wait_for "Choose a menu" "main menu bar not shown"
  for _ in 1 2 3 4 5; do press Right; done
  press Enter
  wait_for "Super Power Rankings" "Trends pull-down did not open"
}

tmux new-session -d -s "$session" -x 80 -y 25 -c "$work" "$program" ||
  fail "tmux session did not start"
# Four title images and the introduction, a key each.
for screen in "1 of 4" "2 of 4" "3 of 4" "4 of 4" "Welcome to Varsitron"; do
  wait_for "$screen" "start-up screen missing"
  tmux send-keys -t "$session" Enter
done

open_trends
for _ in 1 2 3 4 5; do press Down; done
press Enter
wait_for "To Scroll" "super power rankings list not shown"
wait_for " 12  " "first page did not fill"
[[ "$(row 6)" == *"#   Team                Power"* ]] || fail "rankings headings wrong"
[[ "$(row 8)" == *" 1   Florida             128.7"* ]] || fail "top of the super rankings wrong"

# The ratings of a page stand in descending order.
ratings_descend() {
  capture | sed -n '8,19p' | grep -oE ' -?[0-9]+\.[0-9] ' | awk '
    { if (NR > 1 && $1 + 0 > last) bad = 1; last = $1 + 0 }
    END { exit bad || NR == 0 }'
}
ratings_descend || fail "first page not in descending order"
tmux send-keys -t "$session" Down
wait_for " 13  " "Down did not show the second page"
[[ "$(row 19)" == *" 24  "* ]] || fail "second page does not end at 24"
ratings_descend || fail "second page not in descending order"
tmux send-keys -t "$session" Up
wait_for "  1   Florida" "Up did not show the first page again"
tmux send-keys -t "$session" Escape
wait_gone "To Scroll" "Esc did not leave the rankings"

open_trends
for _ in 1 2 3 4 5 6; do press Down; done
press Enter
wait_for "Conference Report" "conference report not shown"
wait_for ":Stats For Current Season Only" "report frame not drawn"
[[ "$(row 7)" == *"Conference     W     L     T         W     L     P     Avg.PF    Avg.PA"* ]] ||
  fail "conference headings wrong"
conferences=(ACC BIG-10 BIG-8 BIG-EAST IND PAC-10 SEC SWC WAC)
for i in "${!conferences[@]}"; do
  line=$(row $((9 + i)))
  name=${conferences[$i]}
  [[ "$line" =~ ║\ ${name}\ +[0-9]+\ +[0-9]+\ +[0-9]+\ +[0-9]+\ +[0-9]+\ +[0-9]+\ +[0-9]*\.[0-9][0-9]\ +[0-9]*\.[0-9][0-9] ]] ||
    fail "conference row $name incomplete"
done
tmux send-keys -t "$session" Enter
wait_gone "Conference Report" "a key did not leave the conference report"
wait_for "Choose a menu" "main menu bar not shown again"
echo "reports e2e: ok"

#!/usr/bin/env bash
# Adds a game, enters its line and its score, quits, starts again and finds
# the game with its line and score in the schedule, lines and scores views.
# Usage: schedule_e2e.sh PROGRAM SAMPLE_FOLDER
set -u
program=$(realpath "$1")
sample=$(realpath "$2")
work=$(mktemp -d)
session=vrx-schedule-$$
# A tmux server of its own, with its socket in the scratch folder.
tmux() { command tmux -S "$work/tmux.sock" -f /dev/null "$@"; }
trap 'tmux kill-server 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$sample"/. "$work"/

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  tmux capture-pane -t "$session" -p >&2 2>/dev/null
  exit 1
}

screen() { tmux capture-pane -t "$session" -p 2>/dev/null; }

# Waits until the screen holds the text, or fails after 10 seconds.
wait_for() {
  local text=$1 what=$2
  for _ in $(seq 1 200); do
    if screen | grep -qF -- "$text"; then
      return 0
    fi
    sleep 0.05
  done
  fail "$what (no \"$text\" on the screen)"
}

# Waits until a line of the screen matches the extended regular expression.
wait_for_line() {
  local pattern=$1 what=$2
  for _ in $(seq 1 200); do
    if screen | grep -qE -- "$pattern"; then
      return 0
    fi
    sleep 0.05
  done
  fail "$what (no line matching /$pattern/)"
}

# Waits until the text has left the screen, or fails after 10 seconds.
wait_gone() {
  local text=$1 what=$2
  for _ in $(seq 1 200); do
    if ! screen | grep -qF -- "$text"; then
      return 0
    fi
    sleep 0.05
  done
  fail "$what (\"$text\" is still on the screen)"
}

# Waits for the bare main menu bar: its hint line and no window open. The bar
# drops keys that arrive before it is shown, so every return waits here.
wait_bar() {
  for _ in $(seq 1 200); do
    local shown
    shown=$(screen)
    if grep -qF "Choose a menu" <<<"$shown" && ! grep -qF "╔" <<<"$shown"; then
      return 0
    fi
    sleep 0.05
  done
  fail "$1 (the main menu bar did not come back)"
}

keys() { tmux send-keys -t "$session" "$@"; }

start() {
  tmux new-session -d -s "$session" -x 80 -y 25 "cd '$work' && '$program'"
  # Title images and the introduction each wait for a key.
  local previous="" shown
  for _ in $(seq 1 200); do
    shown=$(screen)
    if grep -qF "Choose a menu" <<<"$shown" && ! grep -qF "╔" <<<"$shown"; then
      return 0
    fi
    # Each image waits for one key: send the next key once a new image shows.
    if [[ -n $shown && $shown != "$previous" ]]; then
      previous=$shown
      keys Enter
    fi
    sleep 0.05
  done
  fail "the main menu bar did not come up"
}

# From the bar: open title number $1 (0 = Schedule), item $2 (0 = first), week 1.
open_week1() {
  local i
  for ((i = 0; i < $1; i++)); do keys Right; done
  keys Enter
  wait_for "$3" "the pull-down did not open"
  for ((i = 0; i < $2; i++)); do keys Down; done
  keys Enter
  wait_for "Week 1 " "the week selector did not open"
  keys Enter
}

start

# Add Regular Game, week 1: Rice at home to Duke.
open_week1 0 1 "Add Regular Game"
wait_for "Select Home Team" "the home team picker did not open"
keys r
wait_for_line "Rice" "r did not jump to Rice"
keys Enter
wait_for "Select Away Team" "the away team picker did not open"
keys d Enter
wait_for "Select Home Team" "the next game did not start"
keys Escape
wait_bar "Esc did not leave Add game"

# Enter Lines: the new game is the last of the week; Duke favourite by 7.
open_week1 1 1 "Enter Lines"
wait_for "To Enter All Games" "the line selection did not open"
keys Up
wait_for_line "Rice +Underdog: Duke" "Up did not wrap to the new game"
keys Enter
wait_for "Select Favorite" "the favourite box did not open"
keys Down Enter
wait_for "Enter Line:" "the line box did not open"
keys 7 Enter
wait_gone "Enter Line:" "the line box did not close"
# The selection has moved on to the first game; Up shows the entered one.
keys Up
wait_for_line "Favorite: Duke .* -7\.0" "the line was not taken"
keys Escape
wait_bar "Esc did not leave Enter lines"

# Enter Scores: Duke 24, Rice 17.
open_week1 2 1 "Enter Scores"
wait_for "(ENTER) To Select" "the score chooser did not open"
keys Up
wait_for_line "Favorite: Duke" "Up did not wrap to the new game"
keys Enter 2 4 Enter 1 7 Enter
wait_for_line "Game #: 1 " "the chooser did not move on after the entry"
keys Escape
wait_bar "Esc did not leave Enter scores"

# Quit: Esc on the bar, then a key on the exit image.
keys Escape
wait_gone "Choose a menu" "Esc on the bar did not show the exit image"
keys Enter
for _ in $(seq 1 100); do
  tmux has-session -t "$session" 2>/dev/null || break
  sleep 0.05
done
tmux has-session -t "$session" 2>/dev/null && fail "the program did not end"

start
open_week1 0 0 "View Schedule"
wait_for "Home Team" "the schedule view did not open"
wait_for_line "^.{2}║  1   Rice {16}Duke {16}(Natural|Artificial)" "the new game is not in the schedule"
keys Escape
wait_bar "Esc did not leave the schedule"

open_week1 1 0 "View Lines"
wait_for "Favorite" "the lines view did not open"
wait_for_line "AWAY +Duke +-7 +Rice" "the line is not in the lines view"
keys Escape
wait_bar "Esc did not leave the lines"

open_week1 2 0 "View Scores"
wait_for "Score" "the scores view did not open"
wait_for_line "AWAY +Duke +24 +Rice +17" "the score is not in the scores view"
keys Escape
echo "schedule e2e: ok"

#!/usr/bin/env bash
# Adds a game, enters its line and its score, quits, starts again and finds
# the game with its line and score in the schedule, lines and scores views.
# Usage: schedule_e2e.sh PROGRAM SAMPLE_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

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

start_shell
start_program
through_start_up

# Add Regular Game, week 1: Rice at home to Duke.
open_week1 0 1 "Add Regular Game"
wait_for "Select Home Team" "the home team picker did not open"
keys r
wait_for "Rice" "r did not jump to Rice"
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
wait_line "Rice +Underdog: Duke" "Up did not wrap to the new game"
keys Enter
wait_for "Select Favorite" "the favourite box did not open"
keys Down Enter
wait_for "Enter Line:" "the line box did not open"
keys 7 Enter
wait_gone "Enter Line:" "the line box did not close"
# The selection has moved on to the first game; Up shows the entered one.
keys Up
wait_line "Favorite: Duke .* -7\.0" "the line was not taken"
keys Escape
wait_bar "Esc did not leave Enter lines"

# Enter Scores: Duke 24, Rice 17.
open_week1 2 1 "Enter Scores"
wait_for "(ENTER) To Select" "the score chooser did not open"
keys Up
wait_line "Favorite: Duke" "Up did not wrap to the new game"
keys Enter 2 4 Enter 1 7 Enter
wait_line "Game #: 1 " "the chooser did not move on after the entry"
keys Escape
wait_bar "Esc did not leave Enter scores"

# Quit: Esc on the bar, then a key on the exit image.
keys Escape
wait_for "FINAL SCORE" "Esc on the bar did not show the exit image"
keys Enter
wait_for "EXIT=0" "the program did not end"

type_line clear
wait_gone "EXIT=0" "the shell did not clear"
start_program
through_start_up
open_week1 0 0 "View Schedule"
wait_for "Home Team" "the schedule view did not open"
wait_line "^.{2}║  1   Rice {16}Duke {16}(Natural|Artificial)" "the new game is not in the schedule"
keys Escape
wait_bar "Esc did not leave the schedule"

open_week1 1 0 "View Lines"
wait_for "Favorite" "the lines view did not open"
wait_line "AWAY +Duke +-7 +Rice" "the line is not in the lines view"
keys Escape
wait_bar "Esc did not leave the lines"

open_week1 2 0 "View Scores"
wait_for "Score" "the scores view did not open"
wait_line "AWAY +Duke +24 +Rice +17" "the score is not in the scores view"
keys Escape
wait_bar "Esc did not leave the scores"
echo "schedule e2e: ok"

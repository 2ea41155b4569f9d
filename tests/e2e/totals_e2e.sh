#!/usr/bin/env bash
# Totals end to end in tmux at 80x25 on the sample season: Enter Totals at
# the end of the Lines pull-down stores a total for a week-3 game, View
# Lines shows it in its Total column, and Total Picks lists the week with
# that game first, pages on Down and leaves on Esc.
# Usage: totals_e2e.sh PROGRAM SAMPLE_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

# A menu that has just opened discards one pending key: each key is typed
# once the screen it is meant for shows, which the program draws only after
# that discard.

# Opens item `item_keys` of bar title number `title` (0 = Schedule) and
# chooses week 3.
open_week3() {
  local title=$1 item_keys=$2 item=$3 i
  for ((i = 0; i < title; i++)); do keys Right; done
  keys Enter
  wait_for "$item" "the pull-down did not open"
  # shellcheck disable=SC2086
  keys $item_keys Enter
  wait_for "Week 9" "the week selector did not open"
  keys Down Down Enter
}

start_shell
start_program
through_start_up

# The Lines pull-down keeps its two items and ends with Enter Totals.
keys Right Enter
wait_row 6 "View Lines" "the Lines pull-down did not open"
wait_row 7 "Enter Lines" "Enter Lines is not the second item"
wait_row 8 "Enter Totals" "Enter Totals is not the last item"
keys Escape
wait_bar "Esc did not leave the Lines pull-down"

# Enter Totals: the chooser shows the first game and no total; 52.5 typed.
open_week3 1 "Down Down" "Enter Totals"
wait_for "Total:" "the totals chooser did not open"
line=$(row 7)
first=${line:26:14}
press Enter  # the field opens
keys 5 2 . 5 Enter
# The chooser moves on; Up shows the first game with its stored total.
wait_gone "$first" "the chooser did not move on after the total"
keys Up
wait_row 9 "Total:     52.5" "the stored total is not shown"
# Esc in the field keeps it, and the chooser moves on.
press Enter
keys 9 9
wait_row 9 "Total:    99" "the typed total is not in the field"
keys Escape
wait_row 9 "Game #: 2" "Esc in the field did not move on to the next game"
keys Up
wait_row 9 "Total:     52.5" "Esc in the field did not keep the stored total"
keys Escape
wait_bar "Esc did not leave Enter Totals"
grep -q "52.5" "$SEASON/GAMEINFO.CSV" || fail "GAMEINFO.CSV does not hold the total"

# View Lines: the Total column with the stored total.
open_week3 1 "" "View Lines"
wait_row 6 "Total" "View Lines has no Total column"
wait_for "52.5" "View Lines does not show the total"
keys Escape
wait_bar "Esc did not leave View Lines"

# Total Picks, the item before Week Board: the game with the total first.
open_week3 4 "Up Up" "Predict Winners"
wait_row 6 "E1+E2" "the Total Picks list did not appear"
row 8 | grep -qF -- "$first" || fail "the game with a total is not first"
row 8 | grep -qE -- "(OVER|UNDER)" || fail "the game with a total has no pick"
page1=$(row 8)
press Down
wait_for "(ESC) To Exit" "the second page did not come"
[[ "$(row 8)" != "$page1" ]] || fail "Down did not page the list"
keys Up
wait_row 8 "$first" "Up did not show the first page again"
keys Escape
wait_bar "Esc did not leave Total Picks"

keys Escape
wait_for "FINAL SCORE" "Esc on the bar did not show the exit image"
keys x
wait_for "EXIT=0" "the program did not end after the exit image"
echo "ok"

#!/usr/bin/env bash
# The super power rankings and the conference report on the sample season,
# driven in tmux at 80x25: the rankings page through in descending order, the
# conference report shows every conference, and each returns to the bar.
# Usage: reports_e2e.sh PROGRAM SAMPLE_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

# Opens the Trends pull-down from the main menu bar. The bar's status line
# stays on screen under the reports, so callers first wait for a report to go.
open_trends() {
  wait_for "Choose a menu" "main menu bar not shown"
  for _ in 1 2 3 4 5; do press Right; done
  press Enter
  wait_for "Super Power Rankings" "Trends pull-down did not open"
}

# The ratings of the page on screen stand in descending order.
ratings_descend() {
  capture | sed -n '8,19p' | grep -oE ' -?[0-9]+\.[0-9] ' | awk '
    { if (NR > 1 && $1 + 0 > last) bad = 1; last = $1 + 0 }
    END { exit bad || NR == 0 }'
}

start_shell
start_program
through_start_up

open_trends
for _ in 1 2 3 4 5; do press Down; done
press Enter
wait_for "To Scroll" "super power rankings list not shown"
wait_row 19 " 12  " "first page did not fill"
[[ "$(row 6)" == *"#   Team                Power"* ]] || fail "rankings headings wrong"
[[ "$(row 8)" == *" 1   Florida             128.7"* ]] || fail "top of the super rankings wrong"
ratings_descend || fail "first page not in descending order"
keys Down
wait_row 8 " 13  " "Down did not show the second page"
[[ "$(row 19)" == *" 24  "* ]] || fail "second page does not end at 24"
ratings_descend || fail "second page not in descending order"
keys Up
wait_row 8 "  1   Florida" "Up did not show the first page again"
keys Escape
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
  name=${conferences[$i]}
  [[ "$(row $((9 + i)))" =~ ║\ ${name}\ +([0-9]+\ +){6}[0-9]*\.[0-9][0-9]\ +[0-9]*\.[0-9][0-9] ]] ||
    fail "conference row $name incomplete"
done
keys Enter
wait_gone "Conference Report" "a key did not leave the conference report"
wait_for "Choose a menu" "main menu bar not shown again"
keys Escape
wait_for "Press any key" "Esc on the bar did not show the exit screen"
keys x
wait_for "EXIT=0" "the program did not end cleanly" 15

#!/usr/bin/env bash
# A terminal smaller than 80x25 shows a message until it is large enough
# again, and then the program's screen comes back whole.
source "$(dirname "$0")/e2e_lib.sh"

start_shell
start_program
through_start_up

tmx resize-window -t main -x 79 -y 25
wait_for "needs a terminal of 80 columns by 25 rows" "one column too few gave no message"
wait_for "This one has 79 columns by 25 rows." "the message does not give the size"
tmx resize-window -t main -x 80 -y 24
wait_for "This one has 80 columns by 24 rows." "the message did not follow the new size"

tmx resize-window -t main -x 80 -y 25
wait_gone "needs a terminal" "the message stayed after the terminal was large enough"
wait_row 2 "Schedule" "the bar was not redrawn"
wait_row 23 "Ver 2.0" "the main screen was not redrawn"
wait_for "░░░░" "the background was not redrawn"

# A larger terminal works too, and the program goes on answering keys.
tmx resize-window -t main -x 100 -y 30
wait_row 2 "Utilities" "the bar was not redrawn in a larger terminal"
keys Enter
wait_row 6 "View Schedule" "Enter on the bar after resizing did not open the pull-down"

# Started in a small terminal, the program waits with the message.
# One Esc at a time: the bar drops a key that is pending when it opens.
keys Escape
wait_gone "View Schedule" "Esc did not close the pull-down"
keys Escape
wait_for "FINAL SCORE" "Esc did not reach the exit image"
keys x
wait_for "EXIT=0" "the program did not end"
tmx resize-window -t main -x 60 -y 20
start_program
wait_for "This one has 60 columns by 20 rows." "starting in a small terminal gave no message"
tmx resize-window -t main -x 80 -y 25
wait_row 3 "1 of 4" "the first title image did not show once the terminal was large enough"
echo "ok"

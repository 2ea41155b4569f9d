#!/usr/bin/env bash
# The whole way through in a real terminal: the title images and the
# introduction, the menu bar, a pull-down and a week selector, Esc back to
# the bar, Esc on the bar through the exit image to the notice box, which
# stays on the screen with the shell usable after it.
source "$(dirname "$0")/e2e_lib.sh"

start_shell
start_program
through_start_up
wait_row 23 "Ver 2.0" "the version did not show"
[ "$(tmx display -p -t main '#{cursor_flag}')" = 0 ] || fail "the cursor shows on the menu bar"

# The highlight is on "Schedule"; Right moves it to "Lines". Ctrl+S before
# it is a key like any other: with XON/XOFF left on it would stop the output.
capture_colours | sed -n 2p | grep -qF $'\e[41mSchedule' || fail "Schedule is not highlighted on the bar"
keys C-s
keys Right
lines_highlighted() { capture_colours | sed -n 2p | grep -qF $'\e[41mLines'; }
wait_until "Right did not move the highlight to Lines" lines_highlighted

keys Enter
wait_row 6 "View Lines" "Enter on Lines did not open its pull-down"
wait_row 7 "Enter Lines" "the Lines pull-down lacks Enter Lines"
keys Enter
wait_for "Week 1" "Enter on View Lines did not open the week selector"
wait_for "*BOWL*" "the week selector lacks the bowl week"
keys Escape
wait_gone "*BOWL*" "Esc did not close the week selector"
wait_gone "View Lines" "Esc did not go back to the bar"
capture_colours | sed -n 2p | grep -qF $'\e[41mSchedule' || fail "after Esc the bar does not highlight Schedule"

keys Escape
wait_for "FINAL SCORE" "Esc on the bar did not show the exit image"
keys x
wait_for "EXIT=0" "the program did not end after the exit image"
wait_for "Thank you for handicapping with us." "the notice box is not left on the screen"
[ "$(tmx display -p -t main '#{cursor_flag}')" = 1 ] || fail "the cursor was not shown again"
[ "$(tmx display -p -t main '#{alternate_on}')" = 0 ] || fail "the alternate screen was not left"
expect_shell_usable
echo "ok"

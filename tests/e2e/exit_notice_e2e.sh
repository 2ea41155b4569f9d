#!/usr/bin/env bash
# The exit notice is left on the screen once, at its place, whether the
# terminal honours the alternate screen or ignores it (tmux with
# alternate-screen off, like GNU screen's default and the Linux console).
source "$(dirname "$0")/e2e_lib.sh"

start_shell
for mode in on off; do
  tmx set-option -t main -w alternate-screen "$mode" >/dev/null
  type_line "clear"
  start_program
  through_start_up
  keys Escape
  wait_for "FINAL SCORE" "Esc on the bar did not show the exit image ($mode)"
  keys x
  wait_for "EXIT=0" "the program did not end ($mode)"
  copies=$(capture | grep -cF "Thank you for handicapping with us.")
  [ "$copies" = 1 ] || fail "alternate-screen $mode: the notice shows $copies times"
  row 11 | grep -qF "Thank you for handicapping with us." ||
    fail "alternate-screen $mode: the notice is not at its place (row 11)"
done
expect_shell_usable
echo "ok"

#!/usr/bin/env bash
# The PC colours on terminals of 256, 8 and no colours: bright white on red
# for the highlight, bright white on blue for the bar, light blue on black for
# the shading. Where the terminal has 8 colours, bright is bold; where it has
# none, highlights are reversed.
source "$(dirname "$0")/e2e_lib.sh"

# TERM | highlighted "Schedule" | "Lines" on the bar | shading on row 4
# (each "fg bg bold reverse" in ANSI numbers: 1 red, 4 blue, 7 grey, +8 bright)
cases=(
  "tmux-256color|15 1 0 0|15 4 0 0|12 0 0 0"
  "xterm|7 1 1 0|7 4 1 0|4 0 1 0"
  "vt100|default default 1 1|default default 1 0|default default 1 0"
)
start_shell
for c in "${cases[@]}"; do
  IFS='|' read -r term highlight bar shade <<<"$c"
  type_line "clear; TERM=$term '$PROGRAM'; echo EXIT=\$?"
  through_start_up
  got=$(colour_at 2 "Schedule")
  [ "$got" = "$highlight" ] || fail "$term: highlighted title is \"$got\", not \"$highlight\""
  got=$(colour_at 2 "Lines")
  [ "$got" = "$bar" ] || fail "$term: bar title is \"$got\", not \"$bar\""
  got=$(colour_at 4 "░")
  [ "$got" = "$shade" ] || fail "$term: shading is \"$got\", not \"$shade\""
  keys Escape
  wait_for "FINAL SCORE" "$term: Esc on the bar did not show the exit image"
  keys x
  wait_for "EXIT=0" "$term: the program did not end"
done
echo "ok"

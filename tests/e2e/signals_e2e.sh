#!/usr/bin/env bash
# Every signal that ends a process, and the Ctrl+C and Ctrl+\ keys, end the
# program with the terminal given back: the program's screen gone, the
# terminal modes restored and the shell prompt usable. Ctrl+Z suspends it
# with the terminal given back, and fg draws its screen again.
source "$(dirname "$0")/e2e_lib.sh"

start_shell
# how the program is stopped | the exit status it gives
cases=(
  "TERM 143"
  "INT 130"
  "HUP 129"
  "ctrl-c 130"
  "PIPE 141"
  "QUIT 131"
  "USR1 138"
  "USR2 140"
  "ALRM 142"
  "VTALRM 154"
  "PROF 155"
  "XCPU 152"
  "ctrl-backslash 131"
)
for c in "${cases[@]}"; do
  read -r how status <<<"$c"
  start_program
  pid=$(program_pid)
  wait_row 3 "1 of 4" "the first title image did not show ($how)"
  if [ "$how" = ctrl-c ]; then
    keys C-c
  elif [ "$how" = ctrl-backslash ]; then
    keys 'C-\'
  else
    kill -"$how" "$pid"
  fi
  wait_for "EXIT=$status" "$how did not end the program with status $status"
  capture | grep -qF "1 of 4" && fail "$how left the program's screen behind"
  expect_shell_usable
  type_line clear
  wait_gone "READY-42" "the shell did not clear"
done

# A signal while the bar waits, after the start-up, ends it the same way.
start_program
pid=$(program_pid)
through_start_up
kill -TERM "$pid"
wait_for "EXIT=143" "SIGTERM on the menu bar did not end the program"
expect_shell_usable

# Ctrl+Z stops the program with the terminal given back; fg brings its
# screen back and the keys work again.
type_line clear
start_program
pid=$(program_pid)
wait_row 3 "1 of 4" "the first title image did not show (Ctrl+Z)"
keys C-z
wait_for "EXIT=148" "Ctrl+Z did not stop the program"
capture | grep -qF "1 of 4" && fail "Ctrl+Z left the program's screen behind"
expect_shell_usable
type_line fg
wait_row 3 "1 of 4" "fg did not draw the title image again"
keys x
wait_row 3 "2 of 4" "keys did not work after fg"
kill -TERM "$pid"
wait_gone "2 of 4" "SIGTERM after fg did not end the program"
expect_shell_usable
echo "ok"

#!/usr/bin/env bash
# SIGTERM, SIGINT, SIGHUP and the Ctrl+C key end the program with the
# terminal given back: the program's screen gone, the terminal modes restored
# and the shell prompt usable.
source "$(dirname "$0")/e2e_lib.sh"

start_shell
# how the program is stopped | the exit status it gives
cases=(
  "TERM 143"
  "INT 130"
  "HUP 129"
  "ctrl-c 130"
)
for c in "${cases[@]}"; do
  read -r how status <<<"$c"
  start_program
  pid=$(program_pid)
  wait_row 3 "1 of 4" "the first title image did not show ($how)"
  if [ "$how" = ctrl-c ]; then
    keys C-c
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
echo "ok"

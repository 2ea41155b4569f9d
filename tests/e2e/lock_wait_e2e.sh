#!/usr/bin/env bash
# Another process holds the game file's lock while a score is entered: the
# program says it waits, keeps reading keys (Esc gives up, Ctrl+C ends it at
# once), stores the entry when the lock is let go, and after a few seconds
# writes nothing and says why.
source "$(dirname "$0")/e2e_lib.sh"

holder=""
hold_lock() {
  # The sleeping process itself holds the lock, so killing it lets go.
  rm -f "$WORK/held"
  (exec 8>>"$SEASON/VRX94.DAT" && flock 8 && : >"$WORK/held" && exec sleep 60) &
  holder=$!
  wait_file "$WORK/held" "the lock holder did not take the lock"
}
let_go() {
  [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
  wait "$holder" 2>/dev/null || true
  holder=""
}
trap 'let_go; cleanup' EXIT

# From the bar: Scores, "Enter Scores", week 1, the chooser.
open_enter_scores() {
  keys Right Right Enter
  wait_for "Enter Scores" "the Scores pull-down did not open"
  keys Down Enter
  wait_for "Week 1 " "the week selector did not open"
  keys Enter
  wait_for "(ENTER) To Select" "the score chooser did not open"
}
enter_a_score() { keys Enter 2 4 Enter 1 7 Enter; }

start_shell
start_program
through_start_up
open_enter_scores

hold_lock
enter_a_score
wait_for "Waiting for another copy of the program to finish writing" "no waiting message"
keys Escape
wait_for "is locked by another copy of the program;" "Esc did not give up"
keys x
wait_for "(ENTER) To Select" "the chooser did not come back after the message"

# Nobody lets go: after a few seconds the same message, nothing written.
enter_a_score
wait_for "Waiting for another copy" "no waiting message the second time"
wait_for "is locked by another copy of the program" "the wait did not end by itself"
keys x
wait_for "(ENTER) To Select" "the chooser did not come back after the second message"

# The holder lets go while the program waits: the entry is stored.
before=$(md5sum <"$SEASON/VRX94.DAT")
enter_a_score
wait_for "Waiting for another copy" "no waiting message the third time"
let_go
wait_gone "Waiting for another copy" "the waiting message stayed after the lock was let go"
capture | grep -qF "could not be stored" && fail "the entry was refused after the lock was let go"
[ "$(md5sum <"$SEASON/VRX94.DAT")" != "$before" ] || fail "the entry was not written"

# Ctrl+C while waiting ends the program at once, with the terminal back.
hold_lock
enter_a_score
wait_for "Waiting for another copy" "no waiting message before Ctrl+C"
keys C-c
wait_for "EXIT=130" "Ctrl+C did not end the program while it waited" 3
expect_shell_usable
echo "ok"

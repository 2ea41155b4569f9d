#!/usr/bin/env bash
# Without a usable terminal the program says why and exits non-zero, leaving
# the terminal as it was: no tty on standard input or output, TERM=dumb, an
# unknown TERM and no TERM at all.
source "$(dirname "$0")/e2e_lib.sh"

# No terminal at all (standard input from /dev/null, output to a file).
set +e
(cd "$SEASON" && "$PROGRAM" </dev/null >"$WORK/out" 2>"$WORK/err")
status=$?
set -e
[ $status -ne 0 ] || fail "no tty: the program exited 0"
grep -q "must be a terminal" "$WORK/err" || fail "no tty: unclear error: $(cat "$WORK/err")"
[ ! -s "$WORK/out" ] || fail "no tty: the program wrote to standard output"

# A terminal, but one the program cannot drive.
start_shell
# TERM setting for the program | words the error must hold
cases=(
  "TERM=dumb|'dumb' cannot position the cursor"
  "TERM=no-such-terminal|'no-such-terminal' is not known"
  "-u TERM|TERM is not set"
)
for c in "${cases[@]}"; do
  setting=${c%%|*}
  message=${c#*|}
  type_line "clear; env $setting '$PROGRAM'; echo EXIT=\$?"
  wait_for "$message" "env $setting gave no clear error"
  wait_for "EXIT=2" "env $setting did not exit with status 2"
  expect_shell_usable
done
echo "ok"

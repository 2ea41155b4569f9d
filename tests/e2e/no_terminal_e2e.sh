#!/usr/bin/env bash
# Without a usable terminal the program says why and exits non-zero, leaving
# the terminal as it was: no tty on standard input or output, TERM=dumb, an
# unknown TERM (one holding control characters among them), no TERM at all,
# and a current folder that was deleted.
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

# A TERM that would set the window title shows its control characters.
type_line "clear; env TERM=\"\$(printf 'x\\033]0;HIJACKED\\007')\" '$PROGRAM'; echo EXIT=\$?"
wait_for "'x^[]0;HIJACKED^G' is not known" "a hostile TERM was not shown with visible controls"
wait_for "EXIT=2" "a hostile TERM did not exit with status 2"
[ "$(tmx display -p -t main '#{pane_title}')" != HIJACKED ] || fail "TERM's bytes set the window title"
expect_shell_usable

# Started in a folder that no longer exists: a message naming it, status 2.
type_line "clear; mkdir '$WORK/gone' && cd '$WORK/gone' && rmdir '$WORK/gone' && '$PROGRAM'; echo EXIT=\$?; cd '$SEASON'"
wait_for "the current folder $WORK/gone no longer exists" "a deleted current folder was not named"
wait_for "EXIT=2" "a deleted current folder did not exit with status 2"
expect_shell_usable
echo "ok"

#!/usr/bin/env bash
# What a subcommand writes is its result: standard output that cannot take
# it (/dev/full stands in for a full disk) and a file that cannot be written
# are failures with a message, status 1 and no file left behind; a closed
# pipe still ends the program by SIGPIPE, quietly, as filters do.
source "$(dirname "$0")/e2e_lib.sh"

run() { "$PROGRAM" --season "$SEASON" "$@"; }

# command | what stands for standard output
cases=(
  "report rankings|/dev/full"
  "export games -|/dev/full"
  "--help|/dev/full"
)
for c in "${cases[@]}"; do
  read -r -a words <<<"${c%%|*}"
  set +e
  run "${words[@]}" >"${c#*|}" 2>"$WORK/err"
  status=$?
  set -e
  [ $status -eq 1 ] || fail "${c%%|*} > ${c#*|}: status $status, not 1"
  [ "$(cat "$WORK/err")" = "varsitron: standard output: write failed (No space left on device)" ] ||
    fail "${c%%|*} > ${c#*|}: said '$(cat "$WORK/err")'"
done

# Written to a file that can take it: status 0, nothing said, the whole report.
run report rankings >"$WORK/rankings.txt" 2>"$WORK/err"
[ ! -s "$WORK/err" ] || fail "report to a file said '$(cat "$WORK/err")'"
grep -q "Nebraska" "$WORK/rankings.txt" || fail "report to a file lost the report"

# An export to a new file on a disk that is full after the first block
# (the file size limit; its signal ignored, so the write fails as on a full
# disk): the message says so and no empty file is left.
set +e
(ulimit -f 1 && trap '' XFSZ && run export games "$WORK/games.csv") 2>"$WORK/err"
status=$?
set -e
[ $status -eq 1 ] || fail "export on a full disk: status $status"
grep -q "games.csv: could not be written (File too large)" "$WORK/err" ||
  fail "export on a full disk said '$(cat "$WORK/err")'"
[ ! -e "$WORK/games.csv" ] || fail "export on a full disk left games.csv behind"

# A reader that has gone: SIGPIPE ends the report quietly (unless this
# shell was started with SIGPIPE ignored, which its children keep). The
# report writes into a FIFO whose only reader has closed it before the
# report starts.
ignored=$(sed -n 's/^SigIgn:[[:space:]]*//p' "/proc/$BASHPID/status")
if (( (16#${ignored:-0} & (1 << 12)) == 0 )); then
  mkfifo "$WORK/gone"
  exec 3<>"$WORK/gone"  # a reader, so the writing end opens at once
  exec 4>"$WORK/gone"
  exec 3<&-
  set +e
  run report rankings >&4 2>"$WORK/err"
  status=$?
  set -e
  exec 4>&-
  [ "$status" -eq 141 ] || fail "a closed pipe: status $status, not 141"
  [ ! -s "$WORK/err" ] || fail "a closed pipe said '$(cat "$WORK/err")'"
fi
echo "ok"

#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time each, starting from
# the seed corpus in fuzz/corpus/<target>/ (which is only read; what the
# fuzzer finds goes to a scratch corpus). Prints the executions of each
# target and fails when any target finds a fault; a crashing input is kept in
# the build folder as fuzz-<target>-crash-*.
#   scripts/fuzz.sh BUILD_DIR SECONDS_PER_TARGET [TARGET...]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}
seconds=${2:?seconds per target}
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/*_fuzz; do
    [ -x "$exe" ] && targets+=("$(basename "$exe" _fuzz)")
  done
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
total_runs=0
started=$SECONDS
for target in "${targets[@]}"; do
  exe="$build/fuzz/${target}_fuzz"
  work=$(mktemp -d)
  log="$build/fuzz-$target.log"
  "$exe" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-$target-" "$work" "fuzz/corpus/$target" >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  runs=${runs:-0}
  total_runs=$((total_runs + runs))
  if [ $rc -eq 0 ]; then
    echo "fuzz $target: $runs executions, no fault"
  else
    echo "fuzz $target: FAULT after $runs executions (log: $log)"
    grep -E "ERROR|SUMMARY|runtime error|did not|no longer" "$log" | head -5
    status=1
  fi
  rm -rf "$work"
done
echo "fuzz: $total_runs executions in $((SECONDS - started)) s over ${#targets[@]} targets"
exit $status

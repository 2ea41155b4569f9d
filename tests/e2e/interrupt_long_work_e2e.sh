#!/usr/bin/env bash
# Ctrl+C in the middle of long work: on a season of 10,000 teams and
# 1,000,000 games the Season Record computes for about a second behind its
# progress box in a release build (longer under the sanitizers). Ctrl+C while the box
# counts short of its end ends the program within a few seconds with status
# 130, the terminal given back, no temporary file left and no lock held on
# the game file. The work is held still (SIGSTOP) while Ctrl+C is typed, so
# the test does not hang on how long the work takes: on SIGCONT the pending
# interrupt must end the program before the work goes on to its screen. The
# program runs under a small parent that ignores the interrupt and does not
# watch for stops, so the shell keeps the program in the foreground while it
# is stopped and the parent prints its exit status.
# Usage: interrupt_long_work_e2e.sh PROGRAM SAMPLE_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

BIG=$WORK/big
mkdir "$BIG"
"$(dirname "$PROGRAM")/tests/random_season_files" "$BIG" 10000 1000000 ||
  fail "the big season could not be written"

start_shell
rm -f "$WORK/pid"
cat >"$WORK/parent.pl" <<'PERL'
my $pid_file = shift @ARGV;
my $child = fork // die "fork: $!";
if ($child == 0) {
  open(my $out, '>', $pid_file) or die "$pid_file: $!";
  print $out $$;
  close $out;
  exec @ARGV or die "exec: $!";
}
$SIG{INT} = 'IGNORE';
waitpid($child, 0);
print "EXIT=", ($? & 127 ? 128 + ($? & 127) : $? >> 8), "\n";
PERL
type_line "clear; perl '$WORK/parent.pl' '$WORK/pid' '$PROGRAM' --season '$BIG' --skip-intro"
pid=$(program_pid)
wait_row 2 "Schedule" "the menu bar did not show"
keys Right Right Right Right Enter
wait_for "Predict Winners" "the Predictor menu did not open"
keys Up Up Up
wait_for "Season Record" "Season Record is not in the Predictor menu"
keys Enter

# The box counts the graded weeks ("n Of count"). As soon as it
# shows, the work is stopped, and Ctrl+C is typed while it stands short of
# its end.
wait_for "Processing DATA" "the Season Record showed no progress box"
kill -STOP "$pid"
counter=$(row 7 | grep -oE '[0-9]+ +Of +[0-9]+') || { kill -CONT "$pid"; fail "the progress box shows no counter"; }
read -r n _ count <<<"$counter"
if [ "$n" -ge "$count" ]; then
  kill -CONT "$pid"
  fail "the work was over before it could be stopped ($n Of $count); make the season bigger"
fi
keys C-c
wait_reached "$pid" "Ctrl+C did not reach the stopped program"
kill -CONT "$pid"
wait_for "EXIT=130" "Ctrl+C did not end the program during the long work" 5
expect_shell_usable

leftovers=$(find "$BIG" -name '*.vrxtmp-*')
[ -z "$leftovers" ] || fail "temporary files were left behind: $leftovers"
flock -n "$BIG/VRX94.DAT" true || fail "the game file is still locked after the program ended"
echo "ok"

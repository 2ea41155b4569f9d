#!/usr/bin/env bash
# A damaged copy of the sample season, driven in tmux at 80x25: every line
# holds the float's largest value and Air Force's first game 32,767 points,
# so the lines, the POWER and the averages overflow their fields. Each shows
# in the overflow form cut at its field's edge, and the window's and the
# totals box's borders stand on the terminal.
# Usage: overflow_e2e.sh PROGRAM SAMPLE_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

python3 - "$SEASON" <<'PY'
import pathlib, struct, sys
path = pathlib.Path(sys.argv[1]) / "VRX94.DAT"
data = bytearray(path.read_bytes())
first = True
for at in range(0, len(data) - 50, 51):
    data[at + 26:at + 30] = struct.pack("<f", 3.4028234663852886e38)
    if first and data[at + 8:at + 22] == b"Air Force     ":
        data[at + 22:at + 24] = struct.pack("<h", 32767)
        first = False
assert not first
path.write_bytes(bytes(data))
PY

# char_at N COL: the character in column COL (from 1) of screen row N.
char_at() { row "$1" | python3 -c "import sys; print(sys.stdin.read().rstrip('\n').ljust(80)[$2 - 1])"; }

start_shell
start_program
through_start_up

for _ in 1 2 3; do press Right; done
press Enter
wait_for "Select Team" "team list did not open"
press Enter
wait_for "(F1) Totals" "the sheet did not open"
wait_row 6 "Air Force" "the sheet is not the first team's"
[[ "$(row 6)" =~ POWER:\ %-?[0-9.]+\ ║ ]] || fail "the POWER is not cut at the border"
[[ "$(row 9)" =~ \ %-?3\.40[0-9]*\ +[0-9]+\  ]] || fail "the line is not cut before PF"
# The 32,767 points: cut before PA, with the blank at its field's edge.
[[ "$(capture)" == *"%3.4028 %327  7 "* ]] || fail "the points are not cut before PA"
for n in $(seq 6 19); do
  [ "$(char_at "$n" 77)" = "║" ] || fail "row $n lost the window's right border"
done

press F1
wait_for "Season Totals" "totals did not open"
[[ "$(row 11)" == *"Overall"* ]] || fail "no overall totals"
for n in $(seq 8 17); do
  [ "$(char_at "$n" 73)" = "║" ] || fail "row $n lost the totals box's right border"
done
press x
wait_gone "Season Totals" "a key did not leave the totals"
echo "ok"

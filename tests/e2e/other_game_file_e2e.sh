#!/usr/bin/env bash
# SEASON.CFG whose year names a game file that is not in the folder, beside
# the real one (VRX94.DAT): in tmux at 80x25 the program says so in a message
# box naming both files, ends with status 2 and the same words on standard
# error, and creates no second game file.
# Usage: other_game_file_e2e.sh PROGRAM SAMPLE_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

printf 'year = 2026\n' >"$SEASON/SEASON.CFG"
start_shell

type_line "clear; '$PROGRAM' --season '$SEASON' 2>'$WORK/err'; echo EXIT=\$?"
wait_for "VRX26.DAT" "no message box naming the missing game file"
wait_for "VRX94.DAT" "the message box does not name the game file that is there"
keys x
wait_for "EXIT=2" "the program did not end with status 2"
grep -q "year = 2026 names the game file VRX26.DAT.*holds VRX94.DAT" "$WORK/err" ||
  fail "standard error does not say it: $(cat "$WORK/err")"
[ ! -e "$SEASON/VRX26.DAT" ] || fail "an empty VRX26.DAT was created"
[ "$(stat -c %s "$SEASON/VRX94.DAT")" = "$(stat -c %s "$SAMPLE/VRX94.DAT")" ] ||
  fail "the game file changed"
echo "ok"

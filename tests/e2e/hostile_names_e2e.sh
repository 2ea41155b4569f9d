#!/usr/bin/env bash
# Team names holding escape sequences, control bytes and bytes above 127 are
# drawn as their code page 437 glyphs: the terminal never receives them as
# control sequences, so they neither retitle the window, clear the screen,
# ring the bell nor move the cursor.
source "$(dirname "$0")/e2e_lib.sh"

# The first team of the team file and of its games becomes the 14 bytes
# ESC ] 0 ; P W N BEL ESC [ 2 J 0x9B ESC, which a terminal would take as
# "set the title", "clear the screen", a C1 introducer and the start of
# whatever sequence the next byte makes.
name=$(head -c 14 "$SEASON/VRXTEAM.LST")
python3 - "$SEASON" "$name" <<'PY'
import sys, pathlib
season, old = pathlib.Path(sys.argv[1]), sys.argv[2].encode("latin-1")
new = b"\x1b]0;PWN\x07\x1b[2J\x9b\x1b"
assert len(new) == len(old) == 14
for file in ("VRXTEAM.LST", "VRX94.DAT"):
    path = season / file
    path.write_bytes(path.read_bytes().replace(old, new))
PY

start_shell
tmx select-pane -t main -T "season"
start_program
through_start_up
keys Right Right Right Enter
wait_for "Select Team" "the team list did not open"
# The glyphs of ESC (a left arrow), BEL (a bullet) and 0x9B (a cent sign).
wait_for "←]0;PWN•←[2J¢←" "the hostile name was not drawn as glyphs"
[ "$(tmx display -p -t main '#{pane_title}')" = season ] || fail "a team name retitled the window"
wait_for "Select Team" "the screen was cleared by a team name"
keys Enter
wait_for "(F1) Totals" "the sheet of the hostile team did not open"
wait_for "←]0;PWN•←[2J¢←" "the sheet does not show the hostile name"
keys Escape
wait_gone "(F1) Totals" "Esc did not leave the sheet"
[ "$(tmx display -p -t main '#{pane_title}')" = season ] || fail "a team name retitled the window"
# Back to the bar, then out through the exit image.
# Each Esc is typed once the screen has answered the one before.
for _ in $(seq 10); do
  shows "FINAL SCORE" && break
  press Escape
done
wait_for "FINAL SCORE" "Esc did not lead to the exit image"
keys x
wait_for "EXIT=0" "the program did not end"
expect_shell_usable
echo "ok"

#!/usr/bin/env bash
# Letters beyond ASCII typed in a UTF-8 terminal, driven in tmux at 80x25:
# Setup Program's Add Team takes "San José St" and stores the é as its code
# page 437 byte; Rename Team takes "Mañana St" into the team file and the
# game file; a letter code page 437 does not hold (Ł) is refused with a
# message and the form comes back as typed; Write to File's team field finds
# the new team by its typed name.
# Usage: typed_letters_e2e.sh PROGRAM SAMPLE_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

# has_bytes FILE TEXT: true when FILE holds TEXT (printf escapes) byte for byte.
has_bytes() {
  local pattern
  pattern=$(printf '%b' "$2")
  LC_ALL=C grep -qF -- "$pattern" "$1"
}

open_setup() {
  wait_for "Choose a menu" "main menu bar not shown"
  for _ in 1 2 3 4 5 6; do press Right; done
  press Enter
  wait_for "Setup Program" "Utilities pull-down did not open"
  press Enter
  wait_for "Conferences:" "Setup Program did not open"
}

start_shell
type_line "clear; '$PROGRAM' --skip-intro; echo EXIT=\$?"
open_setup

# Add Team: é is code page 437's 0x82.
press Enter
wait_for "Add a team" "the team form did not open"
keys -l "San José St"
wait_for "San José St" "the typed é did not show in the field"
press F10
wait_for "\"San José St\" is in the team list." "the team with é was not added"
press x
has_bytes "$SEASON/VRXTEAM.LST" 'San Jos\x82 St' || fail "the team file does not hold é as 0x82"

# A letter the code page does not hold: a message, then the form as typed.
press Enter
wait_for "Add a team" "the team form did not open again"
keys -l "Lodz"
wait_for "Lodz" "the typed name did not show"
keys -l "Ł"
wait_for "is not in code page 437" "the foreign letter was not refused with a message"
press x
wait_gone "is not in code page 437" "the message did not leave"
wait_for "Add a team" "the form did not come back after the message"
keys -l "x"
wait_for "Lodzx" "typing did not go on in the field after the message"
keys Escape
wait_gone "Add a team" "Esc did not leave the form"
! has_bytes "$SEASON/VRXTEAM.LST" 'Lodz' || fail "a cancelled team reached the team file"

# Rename Team: the first team, Air Force, becomes "Mañana St" (ñ is 0xA4)
# in the team file and in its games.
press Down
press Enter
wait_for "Select Team" "the team picker did not open"
press Enter
wait_for "Rename the team" "the rename form did not open"
keys C-F3
keys -l "Mañana St"
wait_for "Mañana St" "the typed ñ did not show in the field"
press F10
wait_for "Renamed in the team list" "the rename was not done"
press x
has_bytes "$SEASON/VRXTEAM.LST" 'Ma\xa4ana St' || fail "the team file does not hold ñ as 0xA4"
has_bytes "$SEASON/VRX94.DAT" 'Ma\xa4ana St' || fail "the game file does not hold the renamed team"
keys Escape
wait_gone "Conferences:" "Esc did not leave Setup Program"

# Write to File: Mañana St's season sheet, found by the typed name.
wait_for "Choose a menu" "main menu bar not shown after Setup"
for _ in 1 2 3 4 5 6; do press Right; done
press Enter
wait_for "Write to File" "Utilities pull-down did not open"
for _ in 1 2 3; do press Down; done
press Enter
wait_for "Games of the Season (CSV)" "the Write to File list did not show"
for _ in $(seq 12); do press Down; done
press Enter
wait_for "Team     :" "the team was not asked"
keys -l "Mañana St"
press Enter
wait_for "File     :" "the typed team was not taken"
press Enter
wait_for "Written to" "the sheet was not written"
keys x
grep -qF "Mañana St" "$SEASON/team.txt" || fail "the sheet does not name Mañana St in UTF-8"

wait_for "Choose a menu" "main menu bar not shown at the end"
keys Escape
wait_for "Press any key" "Esc on the bar did not show the farewell"
keys x
wait_for "EXIT=0" "the program did not end cleanly"
echo "PASS"

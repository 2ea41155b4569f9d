#!/usr/bin/env bash
# A season of today's 133 FBS teams in 11 conferences, made by new-season
# from the real 2023 team list with --shorten, driven in tmux at 80x25: the
# main screen's year, every page of the team list, each letter's jump, the
# conference report's two pages with their labels and all 133 teams in the
# power rankings.
# Usage: modern_season_e2e.sh PROGRAM SAMPLE_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

TEAMS_CSV="$(dirname "$0")/../../data/season2023_teams.csv"
S2023=$WORK/season2023
"$PROGRAM" new-season --year 2023 --shorten --teams "$TEAMS_CSV" "$S2023" >"$WORK/made" ||
  fail "new-season refused the 2023 team list: $(cat "$WORK/made")"
grep -q "133 teams, 11 conferences, game file VRX23.DAT" "$WORK/made" ||
  fail "new-season did not report the season: $(cat "$WORK/made")"

# The team list as the team file holds it, and each letter's first team.
mapfile -t NAMES < <(python3 - "$S2023/VRXTEAM.LST" <<'PY'
import sys
d = open(sys.argv[1], 'rb').read()
for i in range(0, len(d), 18):
    print(d[i:i + 14].decode('cp437').rstrip())
PY
)
[ ${#NAMES[@]} -eq 133 ] || fail "the team file holds ${#NAMES[@]} teams"

start_shell
type_line "clear; '$PROGRAM' --season '$S2023'; echo EXIT=\$?"
through_start_up
wait_row 23 "Season 2023" "the main screen does not show the year"

open_view_teams() {
  for _ in 1 2 3; do press Right; done
  press Enter
  wait_for "Select Team" "team list did not open"
}

# Every page of the picker, 13 teams each, in file order; Tab turns a page.
open_view_teams
for ((page = 0; page * 13 < 133; page++)); do
  first=$((page * 13))
  wait_row 7 "${NAMES[$first]}" "page $((page + 1)) does not start with team $((first + 1))"
  last=$((first + 12 < 132 ? first + 12 : 132))
  wait_row $((7 + last - first)) "${NAMES[$last]}" "page $((page + 1)) does not end with team $((last + 1))"
  [ $page -eq 10 ] || press Tab
done
[[ "$(row 11)" =~ ║\ +║ ]] || fail "the short last page kept names of the page before"
keys Escape
wait_gone "Select Team" "Esc did not leave the team list"

# Each letter that starts a name jumps to the first team of that letter: the
# sheet it opens is that team's.
for letter in {a..z}; do
  want=""
  for name in "${NAMES[@]}"; do
    if [[ "${name,,}" == "$letter"* ]]; then want=$name; break; fi
  done
  [ -n "$want" ] || continue
  open_view_teams
  keys "$letter"
  wait_for "$want" "\"$letter\" did not show $want"
  press Enter
  wait_for "(F1) Totals" "no sheet after \"$letter\""
  wait_row 6 "$want" "\"$letter\" did not select $want"
  keys Escape
  wait_gone "(F1) Totals" "Esc did not leave the sheet"
done

# The conference report: nine conferences, then the last two on page 2.
for _ in 1 2 3 4 5; do press Right; done
press Enter
wait_for "Conference Report" "Trends pull-down did not open"
for _ in 1 2 3 4 5 6; do press Down; done
press Enter
wait_for "Avg.PF" "the conference report did not open"
wait_row 9 "ACC" "conference 1 is not on the first row"
wait_row 10 "American" "conference 2 is not American"
wait_row 17 "Pac-12" "conference 9 is not on the last row"
wait_row 5 "To Scroll" "the report does not say it scrolls"
press Down
wait_row 9 "SEC" "page 2 does not start with conference 10"
wait_row 10 "Sun Belt" "page 2 does not hold conference 11"
keys Escape
wait_gone "Avg.PF" "Esc did not leave the conference report"

# Power rankings: twelve pages of twelve, the last holding team 133.
for _ in 1 2 3 4 5; do press Right; done
press Enter
wait_for "Power Rankings" "Trends pull-down did not open"
for _ in 1 2 3 4; do press Down; done
press Enter
wait_row 8 "  1 " "the rankings did not open"
for page in $(seq 2 12); do
  press Down
  wait_row 8 "  $((page * 12 - 11)) " "rankings page $page does not start at rank $((page * 12 - 11))"
done
[[ "$(row 9)" =~ ║\ +║ ]] || fail "the last rankings page holds more than rank 133"
keys Escape
wait_gone "Power" "Esc did not leave the rankings"

# The exit image comes from the program's own images: the season folder
# holds only its data files.
keys Escape
wait_for "FINAL SCORE" "the exit image was not found beside the program"
keys x
wait_for "EXIT=0" "the program did not end cleanly"
wait_for "kept in VRX23.DAT beside the team list" "the exit notice does not name the season's game file"
echo "ok"

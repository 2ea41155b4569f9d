#pragma once

// The team views' season sheet: the team list, each team's games seen from
// its side with its POWER, and the season totals.

#include <span>

#include "platform/screen.h"
#include "shell/context.h"
#include "shell/frames.h"
#include "teams/team_sheet.h"

namespace teams {

// Picks a team from the team list and shows its season sheet; Left and
// Right step through the teams, F1 shows the season totals, Esc leaves.
void ViewTeams(shell::Context& ctx);

// The sheet's columns, and one game of the sheet at `row` (grey on red when
// not played); the command line and the file writer print the same rows.
std::span<const shell::ColumnHeading> SheetColumns();
// Row 6 of the sheet: "Year:" with the season, the team's name and its POWER
// (the two figures only when the sheet holds a game).
void DrawSheetTitle(platform::Screen& screen, const data::NameText& name, const TeamSheet& sheet);
void DrawSheetEntry(platform::Screen& screen, const SheetEntry& entry, int row);
// A game's result as the sheet shows it: "Win", "Loss", "Tie" straight up
// and "Push" against the spread, "NP" not played, nothing without one.
std::string_view SheetStraightUpText(predict::Settled result);
std::string_view SheetSpreadText(predict::Settled result);

}  // namespace teams

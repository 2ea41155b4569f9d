#pragma once

// The entry points of the schedule screens, started by the menus.

#include <cstdint>

#include "data/week_table.h"
#include "shell/context.h"

namespace schedule {

// Lists the selected week's schedule, lines or scores (MenuCode kViewSchedule,
// kViewLines, kViewScores).
void ViewWeek(shell::Context& ctx);
// Adds regular, neutral-site or bowl games to the week (MenuCode
// kAddRegularGame, kAddNeutGame, kAddBowlGame).
void AddGame(shell::Context& ctx);
// Removes a game of the selected week after a confirmation.
void DeleteGame(shell::Context& ctx);
// Names the favourite and takes the line of one or all games of the week.
void EnterLines(shell::Context& ctx);
// Takes both scores of the games of the week, one game at a time.
void EnterScores(shell::Context& ctx);
// Takes the over/under total of the games of the week, one game at a time,
// kept in the season's GAMEINFO.CSV (MenuCode 12).
void EnterTotals(shell::Context& ctx);

// The same two entries for one game of the selected week alone, the game
// `listed` as a list showed it: its fields open at once and the entry
// returns after them. The game is found again by its week, teams and site
// where another copy has moved it; when it is gone, a message says so.
void EnterLinesOf(shell::Context& ctx, const data::WeekGame& listed);
void EnterScoresOf(shell::Context& ctx, const data::WeekGame& listed);

}  // namespace schedule

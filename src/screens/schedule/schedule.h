#pragma once

// The entry points of the schedule screens, started by the menus.

#include <cstdint>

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

// The same two entries for game record `record` of the selected week alone:
// its fields open at once and the entry returns after them. A record that
// is not of the week starts the entry as the menus do.
void EnterLinesOf(shell::Context& ctx, int32_t record);
void EnterScoresOf(shell::Context& ctx, int32_t record);

}  // namespace schedule

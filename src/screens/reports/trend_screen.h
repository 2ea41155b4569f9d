#pragma once

// The one-screen trend reports. Each draws the report frame, counts the
// played games of the game file, fills the frame and waits for one key.

#include "shell/context.h"

namespace reports {

// Favourites against underdogs for ctx.SelectedWeek (17: every game).
void ShowFavoriteVsUnderdog(shell::Context& ctx);
// Home teams against visitors for ctx.SelectedWeek (17: every game).
void ShowHomeVsAway(shell::Context& ctx);
// Favourites against underdogs over the season's games whose line lies in
// a range the user types (low line, then high line).
void ShowLineReport(shell::Context& ctx);
// Each conference's record against the other conferences.
void ShowConferenceReport(shell::Context& ctx);

}  // namespace reports

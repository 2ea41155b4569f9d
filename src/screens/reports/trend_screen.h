#pragma once

// The one-screen trend reports. Each draws the report frame, counts the
// played games of the game file, fills the frame and waits for one key.

#include <span>
#include <string_view>

#include "platform/screen.h"
#include "reports/trend_tally.h"
#include "shell/context.h"
#include "shell/frames.h"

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

// The conference report's columns, its title and headings (rows 6 to 8),
// and one conference's row; the command line and the file writer print the
// same rows.
std::span<const shell::ColumnHeading> ConferenceColumns();
void DrawConferenceHeadings(platform::Screen& screen);
void DrawConferenceRow(platform::Screen& screen, int screen_row, std::string_view label,
                       const ConferenceTally& row);

}  // namespace reports

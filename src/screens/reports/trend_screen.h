#pragma once

// The one-screen trend reports. Each draws the report frame, counts the
// played games of the game file, fills the frame and waits for one key.

#include <span>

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

// The conference report's columns, the screen row of conference `code`, and
// that row drawn; the command line and the file writer print the same rows.
std::span<const shell::ColumnHeading> ConferenceColumns();
// The title on row 6 and the columns' headings on rows 7 and 8.
void DrawConferenceHeadings(platform::Screen& screen);
int ConferenceRow(int code);
void DrawConferenceRow(platform::Screen& screen, int code, const ConferenceTally& row);

}  // namespace reports

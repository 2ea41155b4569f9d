#pragma once

// What the report screens share: reading the season with a message when a
// file cannot be read, the "Processing DATA" box with its record counter,
// the one-screen report frame, and the favourite/underdog layout that the
// trend reports fill in.

#include <optional>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "data/team_list.h"
#include "platform/screen.h"
#include "predict/power_rating.h"
#include "reports/trend_tally.h"
#include "shell/context.h"

namespace reports {

// Reads the game file into `games`; on failure shows the reason and
// returns false.
bool LoadGames(shell::Context& ctx, std::vector<data::GameRecord>& games);
// The team list and the game file of a report over the whole season.
struct ReportSeason {
  data::TeamList teams;
  std::vector<data::GameRecord> games;
};
// Reads them with shell::kRecordProgress drawn; on failure shows the reason
// and gives nothing.
std::optional<ReportSeason> LoadSeason(shell::Context& ctx);

// The progress callback of a pass over the records: the record counter of
// shell::kRecordProgress.
predict::Progress RecordProgress(platform::Screen& screen);

// The frame of the one-screen reports: a box at row 5, column 3, 75 x 16 in
// (15,4), with ":Stats For Current Season Only" on row 19.
void DrawReportFrame(platform::Screen& screen);

// The texts that tell the favourite/underdog and home/away layouts apart.
struct TrendLabels {
  std::string_view title;
  int title_col;
  std::string_view su_a, su_b, ties;      // column 7, rows 10-12
  std::string_view ats_a, ats_b, pushes;  // column 45, rows 10-12
  std::string_view average_a, average_b;  // column 7, rows 15-16
};
extern const TrendLabels kFavoriteLabels;
extern const TrendLabels kHomeLabels;

// Fills the report frame with the title, headings, labels and game count;
// the counts, shares and averages only when the tally holds a game.
void DrawTrendReport(platform::Screen& screen, const TrendLabels& labels, const TrendTally& tally);

}  // namespace reports

#pragma once

// The season's list and trend reports as typed rows (report_table.h): each
// builder takes what the report's computation returned and gives back its
// table, with the figures in the pictures its screen shows them in. The
// command line and Write to File write these tables; their text form is the
// screen's rows.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "data/season_settings.h"
#include "data/team_list.h"
#include "predict/power_picks.h"
#include "predict/settlement.h"
#include "predict/week_picks.h"
#include "reports/rating_sort.h"
#include "reports/report_table.h"
#include "reports/team_report.h"
#include "reports/trend_tally.h"
#include "teams/team_sheet.h"

namespace reports {

// A team's name from its record field: the name without its padding, in UTF-8.
std::string RecordName(const data::NameText& name);

// A result as a row holds it: "win", "loss", "push" (`even` for a push:
// "tie" straight up), "not_played", or an empty cell for none; and back.
Cell SettledCell(predict::Settled result, std::string_view even = "push");
predict::Settled SettledOf(const Cell& cell);

// QUICK Predict, Check Predictions and Power Picks of `week`.
ReportTable QuickTable(int16_t week, const std::vector<predict::QuickRow>& rows);
ReportTable CheckTable(int16_t week, const std::vector<predict::CheckRow>& rows);
ReportTable PowerPicksTable(int16_t week, const std::vector<predict::PowerPick>& picks);

// The two sides a trend report sets against each other.
enum class TrendSides { kFavoriteUnderdog, kHomeAway };

// The key of each line of a trend report, in the order of its screen.
struct TrendMeasures {
  std::string_view games, su_a, su_b, ties, ats_games, ats_a, ats_b, pushes, average_a, average_b;
};
const TrendMeasures& MeasuresOf(TrendSides sides);

// A trend report: one row per measure with its count, share and average
// points, blank where the screen shows nothing. `options` are the ones
// it was asked with (the week, the line range).
ReportTable TrendTable(std::string_view name,
                       TrendSides sides,
                       const TrendTally& tally,
                       std::vector<NamedCell> options);

// The team report, one row per team-list entry.
ReportTable TeamReportTable(const data::TeamList& teams, const std::vector<TeamReportLine>& lines);
// The power or super power rankings.
ReportTable RankingTable(bool super, const std::vector<RankingEntry>& table);
// The conference report, one row per conference code.
ReportTable ConferenceReportTable(const data::ConferenceTable& conferences,
                                  const std::vector<ConferenceTally>& rows);
// A team's season sheet; its year and POWER are summary figures.
ReportTable TeamSheetTable(const data::NameText& team, const teams::TeamSheet& sheet);

}  // namespace reports

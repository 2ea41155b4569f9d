#pragma once

// The margin ratings' and the points model's reports for `varsitron report`
// and Write to File: each computed over a season read with
// predict::LoadMarginSeason into its typed rows (reports/margin_rows.h),
// and written as text (its own layout, each figure as its screen writes
// it), CSV or JSON (report_views.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "predict/margin_season.h"
#include "predict/pick_value.h"
#include "predict/season_record.h"
#include "reports/report_table.h"
#include "utilities/report_lines.h"

namespace utilities {

// Every method's season record from `from_week` on (the first graded week
// without it), with the over/under rows and the line moves, week by week.
// `graded` says which games are graded; `by_edge` gives instead every
// method's record cut by the size of its edge (reports::EdgeCutTable).
reports::ReportTable SeasonRecordRows(const predict::MarginSeason& season,
                                      std::optional<int16_t> from_week,
                                      predict::GradedGames graded = predict::GradedGames::kAll,
                                      bool by_edge = false);
// The margin picks of `week`, largest edge first, with their value at
// their prices and their stakes from `basis`.
reports::ReportTable MarginPicksRows(const predict::MarginSeason& season, int16_t week,
                                     const predict::StakeBasis& basis);
// The margin ratings before `before_week`, or the final ones without it.
reports::ReportTable MarginRatingsRows(const predict::MarginSeason& season,
                                       std::optional<int16_t> before_week);
// The over/under picks of `week`, largest edge first, valued likewise.
reports::ReportTable TotalPicksRows(const predict::MarginSeason& season, int16_t week,
                                    const predict::StakeBasis& basis);

// The text form of a table built above, each line ending in "\n".
std::string MarginReportText(const reports::ReportTable& table);

// The margin reports Write to File offers, as their screens name them.
struct MarginReportKind {
  std::string_view name;   // as typed after `report`
  std::string_view title;  // as the menus name it
  ReportNeeds needs;       // kWeek or kNothing
};
const std::vector<MarginReportKind>& MarginReportKinds();

// The text of `kind` for Write to File, as `varsitron report NAME` prints
// it: the picks of `week`, or the season record from the first graded week.
std::string MarginReportText(const MarginReportKind& kind,
                             const predict::MarginSeason& season,
                             int16_t week,
                             const predict::StakeBasis& basis);

}  // namespace utilities

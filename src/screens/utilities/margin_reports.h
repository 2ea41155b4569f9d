#pragma once

// The margin ratings' and the points model's reports as text or CSV, for
// `varsitron report` and Write to File: each computed over a season read
// with predict::LoadMarginSeason and given back whole.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "predict/margin_season.h"
#include "utilities/report_lines.h"

namespace utilities {

// Every method's season record from `from_week` on (the first graded week
// without it), with the over/under rows and the line moves, then each
// method week by week.
std::string SeasonRecordReport(const predict::MarginSeason& season,
                               std::optional<int16_t> from_week,
                               bool csv);
// The margin picks of `week`, largest edge first.
std::string MarginPicksReport(const predict::MarginSeason& season, int16_t week, bool csv);
// The margin ratings before `before_week`, or the final ones without it.
std::string MarginRatingsReport(const predict::MarginSeason& season,
                                std::optional<int16_t> before_week,
                                bool csv);
// The over/under picks of `week`, largest edge first.
std::string TotalPicksReport(const predict::MarginSeason& season, int16_t week, bool csv);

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
                             int16_t week);

}  // namespace utilities

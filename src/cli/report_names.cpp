#include "cli/report_names.h"

namespace cli {

const std::vector<ReportName>& ReportNames() {
  // One row per report: {"name", "what it prints", &RunFunction}, or
  // {"name", "what it prints", nullptr, &RunWithOptions}.
  static const std::vector<ReportName> kReports = {
      {"season-record",
       "every method's straight-up and spread record beside the closing line's, week by week "
       "[--from-week N] [--format text|csv]",
       nullptr, &RunSeasonRecordReport},
      {"margin-picks",
       "the margin picks of a week, largest edge first (--week N) [--format text|csv]", nullptr,
       &RunMarginPicksReport},
      {"margin-ratings",
       "the margin ratings before week N, or the final ones [--week N] [--format text|csv]",
       nullptr, &RunMarginRatingsReport},
  };
  return kReports;
}

}  // namespace cli

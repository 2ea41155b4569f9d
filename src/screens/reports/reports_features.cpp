/*
 * Connects the report screens to the shell by storing their functions in its table, two under
 * numeric codes and five under Immediate entries, so each needs the same signature taking a
 * Context.
 */
#include "reports/rankings_screen.h"
#include "reports/trend_screen.h"
#include "shell/feature_table.h"

namespace reports {

void RegisterFeatures(shell::FeatureTable& table) {
  using shell::Immediate;
  table.by_code[30] = &ShowFavoriteVsUnderdog;
  table.by_code[31] = &ShowHomeVsAway;
  table.immediate[Immediate::kLineReport] = &ShowLineReport;
  table.immediate[Immediate::kTeamReport] = &ShowTeamReport;
  table.immediate[Immediate::kPowerRankings] = &ShowPowerRankings;
  table.immediate[Immediate::kSuperPowerRankings] = &ShowSuperPowerRankings;
  table.immediate[Immediate::kConferenceReport] = &ShowConferenceReport;
}

}  // namespace reports

#pragma once

// The ranked lists: every team of the team file by power rating, best
// first, and the team report in team-file order. Both compute from the
// files behind a progress box and show the paged result window.

#include <span>

#include "data/records.h"
#include "platform/screen.h"
#include "reports/rating_sort.h"
#include "reports/team_report.h"
#include "shell/context.h"
#include "shell/frames.h"

namespace reports {

// Teams ordered by base rating.
void ShowPowerRankings(shell::Context& ctx);
// Teams ordered by super rating (base rating corrected by schedule).
void ShowSuperPowerRankings(shell::Context& ctx);
// Each team's straight-up and spread record, averages and base rating.
void ShowTeamReport(shell::Context& ctx);

// The list columns and one row of each list at `row`, in the current
// colours; the command line and the file writer print the same rows.
std::span<const shell::ColumnHeading> RankingColumns();
void DrawRankingRow(platform::Screen& screen, int position, const RankingEntry& entry, int row);
std::span<const shell::ColumnHeading> TeamReportColumns();
void DrawTeamReportRow(platform::Screen& screen, int t, const data::NameText& name,
                       const TeamReportLine& line, int row);

}  // namespace reports

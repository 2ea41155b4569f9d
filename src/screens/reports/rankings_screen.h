#pragma once

// The ranked lists: every team of the team file by power rating, best
// first, and the team report in team-file order. Both compute from the
// files behind a progress box and show the paged result window.

#include "shell/context.h"

namespace reports {

// Teams ordered by base rating.
void ShowPowerRankings(shell::Context& ctx);
// Teams ordered by super rating (base rating corrected by schedule).
void ShowSuperPowerRankings(shell::Context& ctx);
// Each team's straight-up and spread record, averages and base rating.
void ShowTeamReport(shell::Context& ctx);

}  // namespace reports

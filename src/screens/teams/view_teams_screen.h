#pragma once

// The team views' season sheet: the team list, each team's games seen from
// its side with its POWER, and the season totals.

#include "shell/context.h"

namespace teams {

// Picks a team from the team list and shows its season sheet; Left and
// Right step through the teams, F1 shows the season totals, Esc leaves.
void ViewTeams(shell::Context& ctx);

}  // namespace teams

#pragma once

// The match-ups of the selected week: for each game, its two teams' earlier
// played games side by side.

#include "shell/context.h"

namespace teams {

// Pages through the games of ctx.SelectedWeek; Left and Right change the
// game (with the wrap), Up and Down page the histories, Esc leaves. Returns
// at once when the week holds no game.
void ShowGameMatchUps(shell::Context& ctx);

}  // namespace teams

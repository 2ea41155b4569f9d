#pragma once

// The Total Picks list of the Predictor pull-down (MenuCode 20).

#include "shell/context.h"

namespace predict {

// The selected week's games with their closing total, the points model's
// and the score projection's projected totals and the over/under pick with
// its edge, largest edge first, a page of twelve at a time.
void TotalPicks(shell::Context& ctx);

}  // namespace predict

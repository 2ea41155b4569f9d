#pragma once

// The Week Board of the Predictor pull-down (MenuCode 14).

#include "shell/context.h"

namespace predict {

// The selected week's games in record order, two lines each (Team1's and
// Team2's site, opening and closing line; the total; the spread pick and
// the over/under pick with their edges, chances and suggested stakes; "$"
// where bets are placed), six games a page with one highlighted: Up and
// Down move it (wrapping), PgUp and PgDn a page, Enter opens the bet form
// on its game, F3 freezes the week's picks (a week frozen before keeps its
// first ones), Esc leaves.
void ShowWeekBoard(shell::Context& ctx);

}  // namespace predict

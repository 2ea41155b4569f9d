#pragma once

// The Bets screen: the season's bets graded at the number taken, open bets
// first, paged; Enter places a bet on a game of the selected week (the game
// chooser, then kind, side, number, price and stake); F1 shows the totals.

#include "data/week_table.h"
#include "shell/context.h"

namespace bets {

// Lines > Bets: the bet list of the season, bets entered on `SelectedWeek`.
void Bets(shell::Context& ctx);

// The bet form on `game` as the chooser or a list showed it: kind, side,
// number, price and stake, the stored line, total and price offered. True
// when a bet was stored; false after Esc or a refusal shown in full.
bool EnterBet(shell::Context& ctx, const data::GameRecord& game);

}  // namespace bets

#pragma once

// The value views of the pick screens (Margin Picks' F3, Total Picks' F1):
// a pick's price, fair price, expected value and edge in probability (both
// in points of a hundred, "EV%" and "Edge%") and suggested stake, in five
// fields of five cells, six columns apart.

#include <vector>

#include "data/records.h"
#include "platform/screen.h"
#include "predict/pick_value.h"
#include "shell/context.h"

namespace predict {

inline constexpr int kValueFieldStep = 6;

// An American price ("+105", "-110") in a field of five cells from `col`.
void PutPrice(platform::Screen& screen, int row, int col, int price);
// A stake in units (shell::StakeFigure) in a field of five cells from `col`.
void PutStake(platform::Screen& screen, int row, int col, double stake);

// The five fields of `value` from column `col`, the last ending at col + 28.
void PutPickValue(platform::Screen& screen, int row, int col, const PickValue& value);

// The season's stake basis; when its bet log or settings cannot be read, a
// message says the stakes come from the starting bankroll, and why.
StakeBasis StakeBasisShown(shell::Context& ctx, const std::vector<data::GameRecord>& games);

}  // namespace predict

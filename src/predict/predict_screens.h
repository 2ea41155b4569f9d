#pragma once

// The prediction features started from the Predictor menu, and the weekly
// totals box that Check Predictions and Power picks share.

#include <string_view>

#include "platform/screen.h"
#include "shell/context.h"

namespace predict {

void PredictWinners(shell::Context& ctx);    // code 10
void QuickPredict(shell::Context& ctx);      // code 11
void CheckPredictions(shell::Context& ctx);  // code 16
void PowerPicks(shell::Context& ctx);        // code 17

// The "Weekly Totals" box of rows 7 to 18 at column 7 in (15,1), with the
// labels of rows 10 to 17 at column 10 and "(All Games)" at row 9, column 32
// in (14,1), and "(Margin Over 10)" at column 45 when `margin_column`.
// Leaves the colours at (15,1).
void DrawWeeklyTotalsBox(platform::Screen& screen, bool margin_column);

// The "Not Enough DATA" notice over the progress box at row 13, column 6.
void DrawNotEnoughData(platform::Screen& screen);

}  // namespace predict

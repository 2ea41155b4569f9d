#pragma once

// The prediction features started from the Predictor menu, and the weekly
// totals box that Check Predictions and Power picks share.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/screen.h"
#include "predict/power_picks.h"
#include "predict/week_picks.h"
#include "predict/settlement.h"
#include "shell/context.h"
#include "shell/frames.h"

namespace predict {

void PredictWinners(shell::Context& ctx);
void QuickPredict(shell::Context& ctx);
void CheckPredictions(shell::Context& ctx);
void PowerPicks(shell::Context& ctx);
void MarginPicks(shell::Context& ctx);
// Started without a week.
void ShowSeasonRecord(shell::Context& ctx);

// The list columns and one row of each list, drawn at `screen_row` in the
// result window's colours. The command line and the file writer print the
// same rows.
std::span<const shell::ColumnHeading> QuickColumns();
void DrawQuickRow(platform::Screen& screen, const QuickRow& row, int screen_row);
std::span<const shell::ColumnHeading> CheckColumns();
void DrawCheckRow(platform::Screen& screen, const CheckRow& row, int screen_row);
std::span<const shell::ColumnHeading> PowerPickColumns();
void DrawPowerPickRow(platform::Screen& screen, const PowerPick& pick, int screen_row);

// The "Weekly Totals" box of rows 7 to 18 at column 7 in (15,1), with the
// labels of rows 10 to 17 at column 10 and "(All Games)" at row 9, column 32
// in (14,1), and "(Margin Over 10)" at column 45 when `margin_column`.
// Leaves the colours at (15,1).
void DrawWeeklyTotalsBox(platform::Screen& screen, bool margin_column);

// The last column inside the totals box, whose right border stands at
// column 73.
inline constexpr int kTotalsBoxLastCol = 72;

// One column of figures in the totals box, in the current colours: the
// games predicted at row 10, column `col`, and on rows 11 to 13 the games
// won, lost and pushed at `col`, each with its share of the games predicted
// at col + 6 as ".###". A figure too wide for its field is cut at the next
// field, or at `last_col` for the games predicted and the shares.
void DrawTotalsColumn(platform::Screen& screen,
                      int col,
                      int last_col,
                      int16_t predicted,
                      const int16_t (&won_lost_pushed)[3]);

// One best-bet row of the totals box: the pick, its line and its result.
struct BestBetRow {
  std::string_view team;
  float line = 0.0f;
  std::string_view result;
};
// Rows 15 to 17 of the totals box, in the current colours: the best bet,
// the favourite's and the underdog's, each with its team at column 32, its
// line in `line_picture` at column 47 and its result at column 53.
void DrawBestBets(platform::Screen& screen,
                  const BestBetRow (&bets)[3],
                  std::string_view line_picture);

// A pick's result in the 4 columns of its list: "Win ", "Loss", "Push" in
// Check Predictions, "WIN ", "LOSS", "PUSH" in Power picks, "NP  " in both
// for a game not played yet; nothing without a pick.
std::string_view CheckResultText(Settled result);
std::string_view PowerResultText(Settled result);

// The "Not Enough DATA" notice over the progress box at row 13, column 6.
void DrawNotEnoughData(platform::Screen& screen);

}  // namespace predict

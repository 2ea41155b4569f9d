#pragma once

// The season record of the over/under picks: for the points model and for
// the score projection's E1 + E2, week by week and over the season, the
// games picked, won, lost and pushed against the closing total, the units at
// -110 and the p-value of the record against break-even at -110, and the mean
// absolute error of the projected total against the final total; beside
// them the closing total's own error. Each week is projected from the games
// of the weeks before it only. Only played games with a closing total count,
// so every error is measured on the same games.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "data/team_list.h"
#include "predict/pick_chances.h"
#include "predict/points_model.h"
#include "predict/projection.h"

namespace predict {

enum class TotalsMethod { kPointsModel, kScoreProjection, kClosingTotal };

struct TotalsFigures {
  int picked = 0;  // over/under picks of played games (none for the closing total)
  int won = 0, lost = 0, pushed = 0;
  double abs_error = 0.0;  // sum of |projected total - final total|
  int error_games = 0;

  void Add(const TotalsFigures& other);
  // Share of the decided picks; 0 without any.
  double Share() const;
  // Units won staking to win 1 at -110.
  double Units() const;
  // Whether the share has any decided pick to be taken over.
  bool HasShare() const { return won + lost > 0; }
  // One-sided p-value of the record against break-even at -110 (52.38%),
  // and against a fair coin.
  double PValue() const;
  double CoinPValue() const;
  double MeanError() const;  // 0 without a game
};

struct TotalsWeek {
  int16_t week = 0;
  TotalsFigures figures;
};

struct TotalsMethodRecord {
  TotalsMethod method = TotalsMethod::kPointsModel;
  bool picks = false;             // the closing total only has an error
  std::vector<TotalsWeek> weeks;  // from its first week with a game to the last played week
  TotalsFigures season;
};

struct TotalsRecord {
  std::vector<TotalsMethodRecord> methods;  // in the order of TotalsMethod
  int16_t first_week = 0, last_week = 0;    // 0, 0 when no week is graded
};

// The method's name as the screens and the command line show it.
std::string_view TotalsMethodName(TotalsMethod method);

// The parts of the walk over the weeks that ComputeSeasonRecords shares
// with the season record: the record without a week, one week's figures of
// the three methods from the walk standing at the week (`week_games` in
// record order with their score projections, `models` fitted to the games
// before the week and after each of its dates), and that week added to the
// record. `graded` (when given) gains the points model's graded picks, for
// their chances.
class RecordWalk;
TotalsRecord EmptyTotalsRecord();
std::array<TotalsFigures, 3> GradeTotalsWeek(const RecordWalk& walk,
                                             const std::vector<int32_t>& week_games,
                                             const std::vector<Projection>& projections,
                                             const WeekPointsModels& models,
                                             std::vector<WeekPick>* graded = nullptr);
void AddTotalsWeek(TotalsRecord& record, int16_t week, const std::array<TotalsFigures, 3>& f);

}  // namespace predict

#pragma once

// Over/under picks: a projected total against the closing total picks the
// over when it is above, the under when below, and nothing when equal; its
// edge is the difference. A pick wins when the final total lands on its side
// of the closing total and is a push on it. The picks of a week come from
// the points model, beside the score projection's E1 + E2.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "data/team_list.h"
#include "data/week_table.h"
#include "predict/points_model.h"
#include "predict/projection.h"
#include "predict/settlement.h"

namespace predict {

enum class TotalSide { kNone, kOver, kUnder };

TotalSide PickTotal(float projected, float total);
// The pick's outcome on the final score; kPush when it lands on the total.
Outcome SettleTotal(TotalSide side, int16_t score1, int16_t score2, float total);
// "OVER", "UNDER", or empty for no pick.
std::string_view TotalSideText(TotalSide side);

struct TotalPick {
  data::GameRecord game;
  int32_t record = 0;
  bool modelled = false;  // the points model was fitted to at least one game
  ScoreForecast model;    // its projected score (zero when not modelled)
  std::optional<float> projection;    // E1 + E2, when the score projection projects the game
  TotalSide side = TotalSide::kNone;  // the points model's pick; none without a total
  float edge = 0.0f;                  // |model total - closing total|; 0 without a total
};

// The week's games with their projected totals: games with a closing total
// first, largest edge first, then the rest in record order (ties keep the
// order of the records). `games` are the season's records, for E1 + E2.
std::vector<TotalPick> MakeTotalPicks(const data::TeamList& teams,
                                      const PointsModel& model,
                                      const std::vector<data::GameRecord>& games,
                                      int16_t week,
                                      const std::vector<data::WeekGame>& week_games);
// The same with each game forecast by the model of its date.
std::vector<TotalPick> MakeTotalPicks(const data::TeamList& teams,
                                      const WeekPointsModels& models,
                                      const std::vector<data::GameRecord>& games,
                                      int16_t week,
                                      const std::vector<data::WeekGame>& week_games);

// One game's pick from the model's forecast of it and its score projection.
TotalPick TotalPickOf(const data::WeekGame& week_game,
                      const PointsModel& model,
                      const ScoreForecast& forecast,
                      const Projection& projection);
// What MakeTotalPicks orders the picks by (a stable sort): games with a
// closing total first, those by the larger edge.
struct TotalPickKey {
  bool has_total = false;
  float edge = 0.0f;
};
TotalPickKey TotalPickKeyOf(const TotalPick& pick);
inline bool TotalPickBefore(const TotalPickKey& a, const TotalPickKey& b) {
  if (a.has_total != b.has_total) {
    return a.has_total;
  }
  return a.has_total && a.edge > b.edge;
}

}  // namespace predict

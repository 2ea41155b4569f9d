#pragma once

// The ratings computed the direct way, one loop per step: a scan of the
// whole team list for every name, and one pass over every game record per
// team. Slow on purpose; the engine must give bit-identical results.

#include <cstdint>
#include <vector>

#include "data/records.h"

namespace testing_support {

struct LiteralTotals {
  std::vector<int16_t> GamesPlayed, PointsFor, PointsAgainst;
  std::vector<float> BaseRating;
};

LiteralTotals LiteralBaseRatings(const std::vector<data::NameText>& teams,
                                 const std::vector<data::GameRecord>& games);
std::vector<float> LiteralSuperRatings(const std::vector<data::NameText>& teams,
                                       const std::vector<data::GameRecord>& games,
                                       const std::vector<float>& base);

struct LiteralPickRatings {
  std::vector<int16_t> GamesPlayed, PointsFor, PointsAgainst, OpponentCount, OpponentAdjCount;
  std::vector<float> PickBase, OpponentSum, PickAdjusted, OpponentAdjSum, PickRating;
};

// The three-stage rating of the picks for week `week`.
LiteralPickRatings LiteralPickRating(const std::vector<data::NameText>& teams,
                                     const std::vector<data::GameRecord>& games,
                                     int16_t week);

// The score projection of one game of week `week`: both teams' three
// splits tallied by a pass over every record, then n, X and Y.
struct LiteralProjection {
  int16_t n = 0;
  float X = 0.0f;
  float Y = 0.0f;
};
LiteralProjection LiteralProject(const std::vector<data::GameRecord>& games,
                                 int16_t week,
                                 const data::GameRecord& game);

}  // namespace testing_support

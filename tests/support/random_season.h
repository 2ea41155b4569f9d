#pragma once

// Synthetic seasons for the comparison tests and the benchmark: a team list
// and game records drawn from a seeded generator, with the awkward cases of
// real files mixed in.

#include <cstdint>
#include <vector>

#include "data/records.h"

namespace testing_support {

struct RandomSeason {
  std::vector<data::NameText> teams;
  std::vector<data::GameRecord> games;
};

// `team_count` list entries (a few names stand twice, a few are never
// scheduled) and `game_count` records over weeks 1-16, some naming teams
// missing from the list, some unplayed, with random lines, conferences and
// surfaces. The same seed gives the same season.
RandomSeason MakeRandomSeason(uint32_t seed, int team_count, int game_count);

}  // namespace testing_support

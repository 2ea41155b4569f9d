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

// `entry_count` list entries over only `name_count` names, most of them on
// the first few names (half of all entries on the first), and `game_count`
// records between the names, a third of the played ones tied, some with one
// name on both sides and some naming a team missing from the list. The
// same seed gives the same season.
RandomSeason MakeCrowdedSeason(uint32_t seed, int name_count, int entry_count, int game_count);

}  // namespace testing_support

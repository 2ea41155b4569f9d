#pragma once

// Power ratings centred on 100: the base rating (100 plus the average points
// margin of a team's played games) and the super rating (the base rating
// corrected by how far its scheduled opponents' average base rating lies
// from 100). The game records are read once and the names looked up through
// the team list's index, so the cost grows with the number of games, not
// with the number of entries a name has; every sum is formed in the order of
// the per-team passes (teams in list order, records in file order, opponents
// in list order), so the results are bit-identical to a pass over the file
// per team.

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "data/records.h"
#include "data/team_list.h"

namespace predict {

using Progress = std::function<void(int n, int count)>;

struct TeamTotals {
  int16_t GamesPlayed = 0;
  int16_t PointsFor = 0;
  int16_t PointsAgainst = 0;
  float BaseRating = 0.0f;
};

// One entry per team-list entry: element t - 1 belongs to team t. Calls
// progress(record, count) before each game record.
std::vector<TeamTotals> ComputeBaseRatings(const data::TeamList& teams,
                                           const std::vector<data::GameRecord>& games,
                                           const Progress& progress = {});

// Element t - 1 is team t's super rating. Calls progress(team, N) before
// each team's pass. A team with no scheduled opponent in the game records
// has an opponent average of exactly 100, so its super rating equals its
// base rating.
std::vector<float> ComputeSuperRatings(const data::TeamList& teams,
                                       const std::vector<data::GameRecord>& games,
                                       const std::vector<TeamTotals>& base,
                                       const Progress& progress = {});

// Records of every week count when no week limit is given.
inline constexpr int kAllWeeks = std::numeric_limits<int>::max();

// Games played and points for and against per team-list entry, from the
// records whose Week is below `week_limit`, played or not (an unplayed
// game adds its zero scores but no game). BaseRating is left at 0.
// Calls progress(record, count) before each record, skipped ones included.
std::vector<TeamTotals> TallyPoints(const data::TeamList& teams,
                                    const std::vector<data::GameRecord>& games,
                                    int week_limit = kAllWeeks,
                                    const Progress& progress = {});

struct OpponentTotals {
  float OpponentSum = 0.0f;
  int16_t OpponentCount = 0;
};

// Per team-list entry p: the sum of value(h) over every opponent entry h of
// every record whose Week is below `week_limit` (played or not) that names
// p, with the count of entries summed. A name standing twice in the list is
// counted twice as an opponent. `values` has one element per entry.
std::vector<OpponentTotals> SumOpponents(const data::TeamList& teams,
                                         const std::vector<data::GameRecord>& games,
                                         const std::vector<float>& values,
                                         int week_limit = kAllWeeks);

// The same passes with each record's teams found beforehand
// (teams.FindTeams(games)), for a caller that makes several passes.
std::vector<TeamTotals> ComputeBaseRatings(const data::TeamList& teams,
                                           const std::vector<data::GameRecord>& games,
                                           const data::GameSides& sides,
                                           const Progress& progress);
std::vector<float> ComputeSuperRatings(const data::TeamList& teams,
                                       const std::vector<data::GameRecord>& games,
                                       const data::GameSides& sides,
                                       const std::vector<TeamTotals>& base,
                                       const Progress& progress);
std::vector<TeamTotals> TallyPoints(const data::TeamList& teams,
                                    const std::vector<data::GameRecord>& games,
                                    const data::GameSides& sides,
                                    int week_limit,
                                    const Progress& progress);
std::vector<OpponentTotals> SumOpponents(const data::TeamList& teams,
                                         const std::vector<data::GameRecord>& games,
                                         const data::GameSides& sides,
                                         const std::vector<float>& values,
                                         int week_limit);

}  // namespace predict

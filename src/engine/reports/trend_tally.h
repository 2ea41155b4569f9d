#pragma once

// The tallies of the one-screen trend reports. Each takes the game records
// in record order and counts only played games. Side A is the favourite
// (Team1) or the home team, side B the underdog or the visiting team; a
// game is settled against the line from Team1's side with Score1 + Line; a
// game without a line (NoLine) counts straight up only.

#include <array>
#include <cstdint>
#include <vector>

#include "data/records.h"
#include "predict/settlement.h"

namespace reports {

// 16-bit counters, as the reports add them.
struct TrendTally {
  int16_t games = 0;
  int16_t side_a_wins = 0;  // straight up
  int16_t side_b_wins = 0;
  int16_t ties = 0;
  int16_t spread_games = 0;   // games with a line: the ones settled against it
  int16_t side_a_covers = 0;  // against the spread
  int16_t side_b_covers = 0;
  int16_t pushes = 0;
  int16_t side_a_points = 0;
  int16_t side_b_points = 0;
};

// The week value that selects every record.
inline constexpr int16_t kAllGames = 17;

// Favourites against underdogs over the played games of `week` (every
// week for kAllGames).
TrendTally TallyFavoriteVsUnderdog(const std::vector<data::GameRecord>& games, int16_t week);

// Home teams against visitors over the played games of `week` (every week
// for kAllGames), leaving neutral-site and bowl games out. A game whose Site
// is neither "HOME" nor "AWAY" is counted in `games` only.
TrendTally TallyHomeVsAway(const std::vector<data::GameRecord>& games, int16_t week);

// Favourites against underdogs over the played games of the season whose
// Line lies in the range high_line <= Line <= low_line (lines are negative
// when the favourite gives points, so low_line is the smaller spread). A
// game without a line lies in no range.
TrendTally TallyLineRange(const std::vector<data::GameRecord>& games,
                          float low_line,
                          float high_line);

// One conference's record against teams of other conferences.
struct ConferenceTally : predict::SideRecord {
  int16_t games = 0;
};

// The number of conferences of the seed table.
inline constexpr int kConferenceCount = 9;

// Element c - 1 holds conference code c (1..conference_count, the season's
// table). A played game between two different codes counts for each of them
// from its own side; a game within one code counts for nobody, and a code
// outside the table takes no row.
std::vector<ConferenceTally> TallyConferences(const std::vector<data::GameRecord>& games,
                                              int conference_count = kConferenceCount);

}  // namespace reports

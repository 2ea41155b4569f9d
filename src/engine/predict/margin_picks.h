#pragma once

// The margin picks of one week: each game's projected margin from the
// margin ratings, its line, the edge of the projection over the line and the
// picks against the spread and straight up. Games with a line come first,
// largest edge first; games without a line follow, largest projected margin
// first; ties keep the order of the records.

#include <vector>

#include "data/records.h"
#include "data/team_list.h"
#include "data/week_table.h"
#include "predict/margin_ratings.h"
#include "predict/projection.h"

namespace predict {

struct MarginPick {
  data::GameRecord game;
  int32_t record = 0;
  float margin = 0.0f;  // Team1's projected margin
  bool has_line = false;  // false for a game marked "no line" and one whose line is not posted yet
  // Team1's projected margin plus its line: above 0 Team1 should cover,
  // below 0 Team2; its size is the pick's edge. 0 without a line.
  float cover = 0.0f;
  Side ats = Side::kNone;  // none without a line, or with the projection on the line
  Side su = Side::kNone;   // none when the projected margin is 0

  // The edge of the pick against the spread: how many points it should cover by.
  float Edge() const { return cover < 0.0f ? -cover : cover; }
};

std::vector<MarginPick> MakeMarginPicks(const data::TeamList& teams,
                                        const MarginRatings& ratings,
                                        const std::vector<data::WeekGame>& week_games);
// The same with each game projected from the ratings of its date.
std::vector<MarginPick> MakeMarginPicks(const data::TeamList& teams,
                                        const WeekMarginRatings& ratings,
                                        const std::vector<data::WeekGame>& week_games);

// One game's pick from its projected margin.
MarginPick MarginPickOf(const data::WeekGame& week_game, float margin);
// What MakeMarginPicks orders the picks by (a stable sort): games with a
// line first, then the larger edge (with a line) or projected margin (without).
struct MarginPickKey {
  bool has_line = false;  // false for a game marked "no line" and one whose line is not posted yet
  float size = 0.0f;
};
MarginPickKey MarginPickKeyOf(const MarginPick& pick);
inline bool MarginPickBefore(const MarginPickKey& a, const MarginPickKey& b) {
  if (a.has_line != b.has_line) {
    return a.has_line;
  }
  return a.size > b.size;
}

// A team's place in the ratings table: team-list entries with their rating
// and games fitted, best first (ties in list order).
struct RatedTeam {
  int team = 0;  // team-list entry
  float rating = 0.0f;
  int16_t games = 0;
};
std::vector<RatedTeam> RankMarginRatings(const MarginRatings& ratings);

// The opponents outside the team list that the fit has seen play, apart
// from the listed teams' table: each with its own rating and games fitted,
// best first (ties in name order).
struct RatedUnlisted {
  data::NameText name;
  float rating = 0.0f;
  int16_t games = 0;
};
std::vector<RatedUnlisted> RankUnlistedRatings(const MarginRatings& ratings);

}  // namespace predict

/*
 * Checks how margin ratings and the games of one week become picks. Hand-made ratings are set
 * against five games small enough to work out by head, and the picks must come back in order of
 * their edge, with the spread side and the straight-up side chosen separately. The same ratings
 * are then ranked as a table.
 */
#include "predict/margin_picks.h"

#include <gtest/gtest.h>

#include "support/season_fixture.h"

namespace predict {
namespace {

using testing_support::MakeGame;

TEST(MarginPicks, PicksBothWaysAndPutsTheLargestEdgeFirst) {
  const data::TeamList teams(testing_support::MakeTeams({"A", "B", "C", "D"}));
  MarginRatings r;
  r.rating = {10.0f, 2.0f, -4.0f, -8.0f};
  r.games = {3, 3, 3, 3};
  r.others = -20.0f;
  r.home_edge = 3.0f;
  data::GameRecord no_line = MakeGame(5, "B", 0, "OUT", 0);
  no_line.NoLine = true;
  // The margin is Team1's rating less Team2's plus the home edge, and the cover adds the line.
  // Game 1 gives 10 - 2 + 3 = 11 and 11 - 14 = -3. OUT is not listed and rates -20, so game 3
  // gives 2 + 20 + 3 = 25.
  const std::vector<data::WeekGame> week = {
      {1, MakeGame(5, "A", 0, "B", 0, -14.0f)},  // margin 11, cover -3: B by 3
      {2, MakeGame(5, "C", 0, "D", 0, -1.0f)},   // margin 7, cover 6: C by 6
      {3, no_line},                              // margin 25, no line
      {4, MakeGame(5, "D", 0, "C", 0, -1.0f)},   // margin -1, cover -2: C by 2
      {5, MakeGame(5, "D", 0, "C", 0, 1.0f)},    // margin -1 on the line: no pick
  };
  const std::vector<MarginPick> picks = MakeMarginPicks(teams, r, week);
  struct Want {
    int record;
    float margin, edge;
    Side ats, su;
  };
  // Of the two games with edge 0, the one without a line comes last, although its record number is
  // lower.
  const Want kWant[] = {{2, 7.0f, 6.0f, Side::kTeam1, Side::kTeam1},
                        {1, 11.0f, 3.0f, Side::kTeam2, Side::kTeam1},
                        {4, -1.0f, 2.0f, Side::kTeam2, Side::kTeam2},
                        {5, -1.0f, 0.0f, Side::kNone, Side::kTeam2},
                        {3, 25.0f, 0.0f, Side::kNone, Side::kTeam1}};
  ASSERT_EQ(picks.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(picks[i].record, kWant[i].record);
    EXPECT_FLOAT_EQ(picks[i].margin, kWant[i].margin);
    EXPECT_FLOAT_EQ(picks[i].Edge(), kWant[i].edge);
    EXPECT_EQ(picks[i].ats, kWant[i].ats);
    EXPECT_EQ(picks[i].su, kWant[i].su);
  }
  const std::vector<RatedTeam> table = RankMarginRatings(r);
  EXPECT_EQ(table.front().team, 1);
  EXPECT_EQ(table.back().team, 4);
}

}  // namespace
}  // namespace predict

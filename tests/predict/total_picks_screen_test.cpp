#include "predict/total_picks_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/screen_harness.h"
#include "support/screen_text.h"
#include "support/season_fixture.h"

namespace predict {
namespace {

using testing_support::GameFields;
using testing_support::MakeGame;
using testing_support::MakeTeams;
using testing_support::Padded;
using testing_support::ScreenHarness;
using testing_support::TempSeason;
namespace key = platform::key;

// Week 1: two games of 30-20, so both projections give every week-2 game
// 50 points. Week 2: ALPHA-CHARLIE at 41 (over at +105, edge 9; its line
// not posted yet), BRAVO-DELTA at 45 (over, edge 5, a line of -3, no
// prices), ALPHA-DELTA without a total.
void WriteSeason(const TempSeason& season) {
  season.WriteTeams(MakeTeams({"ALPHA", "BRAVO", "CHARLIE", "DELTA"}));
  season.WriteGames(
      {MakeGame(GameFields{.week = 1,
                           .team1 = "ALPHA",
                           .score1 = 30,
                           .team2 = "BRAVO",
                           .score2 = 20,
                           .site = "NEUT"}),
       MakeGame(GameFields{.week = 1,
                           .team1 = "CHARLIE",
                           .score1 = 30,
                           .team2 = "DELTA",
                           .score2 = 20,
                           .site = "NEUT"}),
       MakeGame(GameFields{
           .week = 2, .team1 = "BRAVO", .team2 = "DELTA", .line = -3.0f, .site = "NEUT"}),
       MakeGame(GameFields{.week = 2, .team1 = "ALPHA", .team2 = "DELTA", .site = "NEUT"}),
       MakeGame(GameFields{.week = 2, .team1 = "ALPHA", .team2 = "CHARLIE", .site = "NEUT"})});
  const std::string info =
      "week,team_a,team_b,no_line,total,open_line,date,moneyline_a,moneyline_b,"
      "spread_price_a,spread_price_b,over_price,under_price\n"
      "2,BRAVO,DELTA,,45,,,,,,,,\n"
      "2,CHARLIE,ALPHA,,41,,,,,,,+105,-125\n";
  season.WriteBytes("GAMEINFO.CSV", std::vector<uint8_t>(info.begin(), info.end()));
}

TEST(TotalPicksScreen, ListsTheWeekLargestEdgeFirst) {
  TempSeason season;
  WriteSeason(season);
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 2;
  h.keys.Add(key::kEsc);
  ASSERT_TRUE(h.Run(&TotalPicks));
  EXPECT_EQ(h.Text(6, 5, 72),
            "Favorite       Underdog       Line  Total Model E1+E2  Pick  Edge Chance");
  EXPECT_EQ(h.Colour(6, 5), (platform::Colour{14, 4}));
  struct Row {
    int row;
    std::string text;  // from column 5 to 76
  };
  // Columns 5 and 20 the teams; 35 the line (none before it is posted), 41
  // the total, 47 and 53 the projections, 60 the pick, 66 its edge and the
  // chance ending at 76 (a coin's: nothing was graded before week 2).
  const Row kRows[] = {
      {8, Padded("ALPHA") + " " + Padded("CHARLIE") + "        41.0  50.0  50.0  OVER   9.0    50%"},
      {9, Padded("BRAVO") + " " + Padded("DELTA") + "  -3.0  45.0  50.0  50.0  OVER   5.0    50%"},
      {10, Padded("ALPHA") + " " + Padded("DELTA") + "              50.0  50.0                   "},
      {11, std::string(72, ' ')},
  };
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(h.Text(r.row, 5, 72), r.text);
  }
  EXPECT_EQ(h.Colour(8, 60), (platform::Colour{15, 4}));
  EXPECT_EQ(h.Text(5, 5, 10), "(F1) Value");
}

// F1: each pick at its price, its side's stored price or -110: a coin's
// chance at +105 is worth 2.5% a unit, 1.2 points over the price's 48.8%,
// and a quarter Kelly of 100 units is 0.59; at -110 it is no bet.
TEST(TotalPicksScreen, F1ShowsEachPickAtItsPrice) {
  TempSeason season;
  WriteSeason(season);
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 2;
  h.keys.Add({key::kF1, key::kEsc, key::kEsc});
  ASSERT_TRUE(h.Run(&TotalPicks));
  const auto& shots = h.keys.Snapshots();
  ASSERT_GE(shots.size(), 2u);
  const platform::Screen& value = shots[1];
  EXPECT_EQ(platform::TextAt(value, 5, 5, 5), "Value");
  EXPECT_EQ(platform::TextAt(value, 6, 5, 72),
            "Favorite       Underdog       Pick  Price Fair  EV%   Edge% Stake Chance");
  EXPECT_EQ(platform::TextAt(value, 8, 5, 72),
            Padded("ALPHA") + " " + Padded("CHARLIE") + " OVER   +105  +100  +2.5  +1.2  0.59    50%");
  EXPECT_EQ(platform::TextAt(value, 9, 5, 72),
            Padded("BRAVO") + " " + Padded("DELTA") + " OVER   -110  +100  -4.5  -2.4  0.00    50%");
  EXPECT_EQ(platform::TextAt(value, 10, 5, 72),
            Padded("ALPHA") + " " + Padded("DELTA") + std::string(43, ' '));
  // Esc goes back to the list of picks.
  EXPECT_EQ(platform::TextAt(shots[2], 5, 5, 10), "(F1) Value");
}

// Week 1 has no earlier game: the list shows the games without projections
// or picks. A week without games draws nothing and returns.
TEST(TotalPicksScreen, NoEarlierGamesAndAnEmptyWeek) {
  TempSeason season;
  WriteSeason(season);
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 1;
  h.keys.Add(key::kEsc);
  ASSERT_TRUE(h.Run(&TotalPicks));
  EXPECT_EQ(h.Text(8, 5, 14), Padded("ALPHA"));
  EXPECT_EQ(h.Text(8, 41, 31), std::string(31, ' '));
  ScreenHarness empty(season.dir());
  empty.ctx.SelectedWeek = 9;
  EXPECT_TRUE(empty.Run(&TotalPicks));
  EXPECT_TRUE(empty.keys.Snapshots().empty());
}

}  // namespace
}  // namespace predict

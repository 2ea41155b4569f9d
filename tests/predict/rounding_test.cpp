// A named value is rounded to single precision when it is stored; the
// unnamed parts of one step are held in double and rounded once with it.
// Each case below is one where rounding after every operation gives
// another last bit; the expected value is the exact result rounded once.

#include <gtest/gtest.h>

#include <string>

#include "data/game_info.h"
#include "data/week_table.h"
#include "predict/power_picks.h"
#include "predict/projection.h"
#include "predict/week_picks.h"
#include "shell/number_format.h"
#include "support/season_fixture.h"
#include "teams/team_sheet.h"

namespace predict {
namespace {

using testing_support::MakeGame;

TEST(RoundingTest, ASplitsTwoAveragesAreAddedBeforeRounding) {
  // X(all) = 10/3 + 25/3 = 35/3: 11.666667 once, 11.666666 step by step.
  TeamTally a;
  a.All = {3, 10, 17};
  TeamTally b;
  b.All = {3, 40, 25};
  const Projection p = Project(a, b);
  EXPECT_EQ(p.X, 11.66666698455810546875f);
  EXPECT_EQ(p.E1, 11.66666698455810546875f / 2.0f);
}

TEST(RoundingTest, TheRatingIsOneStep) {
  struct Case {
    const char* name;
    float e1, e2, line;
    Side side;
    float rating;  // exact E + (line - other E), rounded once
  };
  const Case kCases[] = {
      {"team 1 picked", 28.86598014831543f, 15.483145713806152f, -10.5f, Side::kTeam1,
       2.8828344345092773f},
      {"team 1 again", 28.23711395263672f, 15.516854286193848f, -5.5f, Side::kTeam1,
       7.220259666442871f},
      {"team 2 picked", 12.484536170959473f, 33.449440002441406f, 10.5f, Side::kTeam2,
       10.464903831481934f},
      {"team 2 by a fraction", 12.567009925842285f, 23.539325714111328f, 10.5f, Side::kTeam2,
       0.47231578826904297f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const LinePick pick = PickAgainstLine(c.e1, c.e2, c.line);
    EXPECT_EQ(pick.side, c.side);
    EXPECT_EQ(pick.rating, c.rating);
  }
}

TEST(RoundingTest, ThePowerPickMarginIsOneStep) {
  // PickMargin = Line x -1 + R2 - R1 = 15 + 113.206184 - 109.958763.
  data::GameRecord game = MakeGame(2, "Army", 0, "Navy", 0, -15.0f);
  const PowerPick pick = PickGame(game, 109.9587631225586f, 113.20618438720703f);
  EXPECT_EQ(pick.PickMargin, 18.247421264648438f);  // 18.247414 step by step
}

TEST(RoundingTest, ASplitsPowerIsOneStep) {
  // Overall POWER = 95 / 11 + 100: 108.636360 once, 108.636368 step by step.
  std::vector<data::GameRecord> games = {MakeGame(1, "Army", 95, "Navy", 0)};
  for (int week = 2; week <= 11; ++week) {
    games.push_back(MakeGame(week, "Army", 0, "Navy", 0));
  }
  const auto totals =
      teams::SeasonTotals(teams::BuildTeamSheet(games, testing_support::Name("Army")));
  EXPECT_EQ(totals[0].count, 11);
  EXPECT_EQ(totals[0].power, 108.63636016845703f);
}

TEST(RoundingTest, SampleSeasonRatingsOfTheWrittenSteps) {
  auto games = data::ReadSeasonGames(data::Season::Open(VARSITRON_SAMPLE_DIR));
  ASSERT_TRUE(games) << games.error();
  struct Case {
    int16_t week;
    const char* pick;
    const char* opponent;
    const char* rating;  // as QUICK Predict shows it
  };
  const Case kCases[] = {{8, "Southern Cal", "Stanford", " 0.68"},
                         {13, "East Carolina", "Memphis", " 3.13"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pick);
    bool found = false;
    for (const QuickRow& row : QuickPicks(*games, c.week, data::LoadWeekTable(*games, c.week))) {
      if (row.pick == testing_support::Name(c.pick) &&
          row.opponent == testing_support::Name(c.opponent)) {
        found = true;
        EXPECT_EQ(shell::Picture(row.rating, "##.##"), c.rating);
      }
    }
    EXPECT_TRUE(found);
  }
}

}  // namespace
}  // namespace predict

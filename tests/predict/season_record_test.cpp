#include "predict/season_record.h"

#include <utility>

#include <gtest/gtest.h>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/week_table.h"
#include "predict/power_picks.h"
#include "predict/projection.h"
#include "predict/week_picks.h"
#include "support/season_fixture.h"

namespace predict {
namespace {

using testing_support::GameFields;
using testing_support::MakeGame;

const MethodRecord& Of(const SeasonRecord& r, Method m) {
  return r.methods[static_cast<size_t>(m)];
}

TEST(SeasonRecord, UnitsAndPValueAgainstHandFigures) {
  struct Case {
    int won, lost, pushed;
    double units, p;
  };
  // p: the sum of C(n, k) / 2^n for k >= won.
  const Case kCases[] = {
      {3, 0, 0, 3.0, 0.125},
      {5, 5, 1, -0.5, 0.623046875},
      {14, 6, 2, 7.4, 0.057659149169921875},
      {60, 40, 0, 16.0, 0.028443966820490395},
      {0, 0, 4, 0.0, 1.0},
      {0, 3, 0, -3.3, 1.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.won << "-" << c.lost << "-" << c.pushed);
    RecordFigures f;
    f.ats_won = c.won;
    f.ats_lost = c.lost;
    f.ats_pushed = c.pushed;
    EXPECT_NEAR(f.Units(), c.units, 1e-12);
    EXPECT_NEAR(SpreadPValue(c.won, c.lost), c.p, 1e-12);
  }
}

// Four teams: week 1 opens, week 2 has a lined game, a game without a line
// and an unplayed one, week 3 has no game, week 4 a tied lined game.
std::vector<data::GameRecord> SmallSeason() {
  data::GameRecord no_line = MakeGame(2, "B", 10, "D", 20);
  no_line.NoLine = true;
  return {
      MakeGame({.week = 1,
                .team1 = "A",
                .score1 = 28,
                .team2 = "B",
                .score2 = 14,
                .line = -7.0f,
                .site = "NEUT"}),
      MakeGame({.week = 1,
                .team1 = "C",
                .score1 = 21,
                .team2 = "D",
                .score2 = 10,
                .line = -3.0f,
                .site = "NEUT"}),
      MakeGame(2, "A", 24, "C", 17, -3.0f),
      no_line,
      MakeGame(2, "A", 0, "D", 0, -10.0f),
      MakeGame(4, "C", 14, "B", 14, -2.0f),
  };
}

TEST(SeasonRecord, GradesTheClosingLineAndLeavesOutGamesWithoutALine) {
  const data::TeamList teams(testing_support::MakeTeams({"A", "B", "C", "D"}));
  const MarginSettings s;
  const SeasonRecord r = ComputeSeasonRecord(teams, SmallSeason(), NeutralPrior(teams, SmallSeason(), s), s);
  EXPECT_EQ(r.first_week, 2);
  EXPECT_EQ(r.last_week, 4);

  // The line: week 2 the favourite A wins by 7 on a 3-point line (error 4);
  // week 3 has no game; week 4 a tie on a 2-point line (error 2).
  const MethodRecord& line = Of(r, Method::kClosingLine);
  ASSERT_EQ(line.weeks.size(), 3u);
  const int16_t kWeeks[] = {2, 3, 4};
  const int kPicked[] = {1, 0, 1};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(line.weeks[i].week, kWeeks[i]);
    EXPECT_EQ(line.weeks[i].figures.picked, kPicked[i]);
  }
  EXPECT_EQ(line.season.su_won, 1);
  EXPECT_EQ(line.season.su_lost, 0);
  EXPECT_EQ(line.season.su_tied, 1);
  EXPECT_EQ(line.season.margin_games, 2);
  EXPECT_DOUBLE_EQ(line.season.MeanError(), 3.0);
  EXPECT_DOUBLE_EQ(line.season.SuShare(), 1.0);
  EXPECT_EQ(line.season.ats_won + line.season.ats_lost + line.season.ats_pushed, 0);

  // Margin Picks call the game without a line straight up only.
  const RecordFigures& week2 = Of(r, Method::kMarginPicks).weeks.at(0).figures;
  EXPECT_EQ(week2.picked, 2);
  EXPECT_EQ(week2.su_won + week2.su_lost + week2.su_tied, 2);
  EXPECT_EQ(week2.ats_won + week2.ats_lost + week2.ats_pushed, 1);
  EXPECT_EQ(week2.margin_games, 1);
}

TEST(SeasonRecord, ASeasonWithoutLinesHasNoSpreadFigures) {
  std::vector<data::GameRecord> games = SmallSeason();
  for (data::GameRecord& g : games) {
    g.NoLine = true;
  }
  const data::TeamList teams(testing_support::MakeTeams({"A", "B", "C", "D"}));
  const MarginSettings s;
  const SeasonRecord r = ComputeSeasonRecord(teams, games, NeutralPrior(teams, games, s), s);
  for (const MethodRecord& m : r.methods) {
    SCOPED_TRACE(MethodName(m.method));
    EXPECT_EQ(m.season.ats_won + m.season.ats_lost + m.season.ats_pushed, 0);
    EXPECT_EQ(m.season.margin_games, 0);
  }
  EXPECT_TRUE(Of(r, Method::kClosingLine).weeks.empty());
  EXPECT_EQ(Of(r, Method::kMarginPicks).season.su_won + Of(r, Method::kMarginPicks).season.su_lost +
                Of(r, Method::kMarginPicks).season.su_tied,
            3);  // A-C, B-D and the week 4 tie
}

// A week of the sample: the spread records are the totals that Check
// Predictions and Power picks show for the week's games with a line, and
// Predict Winners' straight-up record follows its winner texts.
TEST(SeasonRecord, WeeksMatchTheWeeklyScreensOnTheSample) {
  const auto games = data::ReadSeasonGames(VARSITRON_SAMPLE_DIR);
  const auto team_records = data::ReadTeams(VARSITRON_SAMPLE_DIR);
  ASSERT_TRUE(games.ok() && team_records.ok());
  const data::TeamList teams(*team_records);
  const MarginSettings s;
  std::vector<std::pair<int, int>> steps;
  const SeasonRecord r =
      ComputeSeasonRecord(teams, *games, NeutralPrior(teams, *games, s), s, 2,
                          [&steps](int n, int count) { steps.emplace_back(n, count); });
  // The progress counter steps once per graded week, in order.
  const int weeks = r.last_week - r.first_week + 1;
  ASSERT_EQ(steps.size(), static_cast<size_t>(weeks));
  for (int i = 0; i < weeks; ++i) {
    EXPECT_EQ(steps[static_cast<size_t>(i)], std::make_pair(i + 1, weeks));
  }
  for (int16_t week : {6, 12, 16}) {
    SCOPED_TRACE(week);
    std::vector<data::WeekGame> lined = data::LoadWeekTable(*games, week);
    std::erase_if(lined, [](const data::WeekGame& w) { return w.game.NoLine; });
    auto week_of = [&](Method m) {
      for (const RecordWeek& w : Of(r, m).weeks) {
        if (w.week == week) {
          return w.figures;
        }
      }
      ADD_FAILURE() << "no week " << week;
      return RecordFigures{};
    };
    const CheckTotals check = TallyCheck(CheckPicks(*games, week, lined));
    const RecordFigures quick = week_of(Method::kQuickPredict);
    EXPECT_EQ(quick.ats_won, check.won);
    EXPECT_EQ(quick.ats_lost, check.lost);
    EXPECT_EQ(quick.ats_pushed, check.pushed);
    EXPECT_GT(check.won + check.lost, 10);

    const PickRatings ratings = ComputePickRatings(teams, *games, week);
    const PowerTotals power = TallyPowerPicks(MakePowerPicks(teams, ratings.PickRating, lined));
    const RecordFigures pp = week_of(Method::kPowerPicks);
    EXPECT_EQ(pp.ats_won, power.wins);
    EXPECT_EQ(pp.ats_lost, power.losses);
    EXPECT_EQ(pp.ats_pushed, power.pushes);

    int su_won = 0, su_lost = 0;
    for (const data::WeekGame& w : data::LoadWeekTable(*games, week)) {
      const WinnerSheet sheet = MakeWinnerSheet(*games, week, w.game);
      const bool first = sheet.su_winner == w.game.Team1.str();
      const bool second = sheet.su_winner == w.game.Team2.str();
      if (!data::IsPlayed(w.game) || (!first && !second) || w.game.Score1 == w.game.Score2) {
        continue;
      }
      ((w.game.Score1 > w.game.Score2) == first ? su_won : su_lost)++;
    }
    const RecordFigures winners = week_of(Method::kPredictWinners);
    EXPECT_EQ(winners.su_won, su_won);
    EXPECT_EQ(winners.su_lost, su_lost);
  }
  // The season's figures are the sum of its weeks.
  for (const MethodRecord& m : r.methods) {
    RecordFigures sum;
    for (const RecordWeek& w : m.weeks) {
      sum.Add(w.figures);
    }
    EXPECT_EQ(sum.ats_won, m.season.ats_won);
    EXPECT_EQ(sum.picked, m.season.picked);
  }
}

}  // namespace
}  // namespace predict

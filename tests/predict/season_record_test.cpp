#include "predict/season_record.h"

#include <string>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/week_table.h"
#include "predict/power_picks.h"
#include "predict/projection.h"
#include "predict/week_picks.h"
#include "support/season_fixture.h"
#include "support/walked_records.h"

namespace predict {
namespace {

using testing_support::GameFields;
using testing_support::MakeGame;

const MethodRecord& Of(const SeasonRecord& r, Method m) {
  return r.methods[static_cast<size_t>(m)];
}

TEST(SeasonRecord, UnitsAndPValuesAgainstHandFigures) {
  struct Case {
    int won, lost, pushed;
    double units, coin, break_even;
  };
  // coin: the sum of C(n, k) / 2^n for k >= won; break_even: the sum of
  // C(n, k) p^k (1 - p)^(n - k) with p = 11/21, each summed exactly in
  // fractions by hand and rounded.
  const Case kCases[] = {
      {3, 0, 0, 3.0, 0.125, 0.14372098045567433},
      {5, 5, 1, -0.5, 0.623046875, 0.6800750552732334},
      {14, 6, 2, 7.4, 0.057659149169921875, 0.08668198645541929},
      {60, 40, 0, 16.0, 0.028443966820490395, 0.07659991419547983},
      {0, 0, 4, 0.0, 1.0, 1.0},
      {0, 3, 0, -3.3, 1.0, 1.0},
      // Each term rounds, and here their sum would come to just above 1.
      {1, 54, 0, -58.4, 1.0, 1.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.won << "-" << c.lost << "-" << c.pushed);
    RecordFigures f;
    f.ats_won = c.won;
    f.ats_lost = c.lost;
    f.ats_pushed = c.pushed;
    EXPECT_NEAR(f.Units(), c.units, 1e-12);
    EXPECT_NEAR(SpreadPValue(c.won, c.lost), c.coin, 1e-12);
    EXPECT_NEAR(BreakEvenPValue(c.won, c.lost), c.break_even, 1e-12);
    // A chance is never above 1.
    EXPECT_LE(SpreadPValue(c.won, c.lost), 1.0);
    EXPECT_LE(BreakEvenPValue(c.won, c.lost), 1.0);
  }
}

// Week 1 makes ALPHA, ECHO, KILO and MIKE strong (40-0 wins over MIDDLE) and
// CHARLIE, GOLF, JULIET and NOVEMBER weak (0-40 losses to it), so every
// method picks the strong side in week 2, on neutral fields:
//   ALPHA -3 v CHARLIE, 21-20: ALPHA wins, does not cover;
//   ECHO v GOLF, a pick'em, 30-10: ECHO wins and covers;
//   JULIET -3 v KILO, 10-24: KILO wins and covers;
//   MIKE v NOVEMBER without a line, and an unplayed game: not graded.
std::vector<data::GameRecord> StrongAgainstWeak() {
  std::vector<data::GameRecord> games;
  for (const char* strong : {"ALPHA", "ECHO", "KILO", "MIKE"}) {
    games.push_back(MakeGame(1, strong, 40, "MIDDLE", 0));
  }
  for (const char* weak : {"CHARLIE", "GOLF", "JULIET", "NOVEMBER"}) {
    games.push_back(MakeGame(1, weak, 0, "MIDDLE", 40));
  }
  auto week2 = [&](const char* a, int score1, const char* b, int score2, float line) {
    games.push_back(MakeGame(GameFields{.week = 2,
                                        .team1 = a,
                                        .score1 = score1,
                                        .team2 = b,
                                        .score2 = score2,
                                        .line = line,
                                        .site = "NEUT"}));
  };
  week2("ALPHA", 21, "CHARLIE", 20, -3.0f);
  week2("ECHO", 30, "GOLF", 10, 0.0f);
  week2("JULIET", 10, "KILO", 24, -3.0f);
  week2("MIKE", 28, "NOVEMBER", 7, -7.0f);
  games.back().NoLine = true;
  week2("MIDDLE", 0, "ALPHA", 0, -10.0f);
  return games;
}

TEST(SeasonRecord, EveryRowIsGradedOnTheSameGamesPickemsIncluded) {
  const std::vector<data::GameRecord> games = StrongAgainstWeak();
  const data::TeamList teams(testing_support::MakeTeams({"ALPHA", "CHARLIE", "ECHO", "GOLF",
                                                         "JULIET", "KILO", "MIDDLE", "MIKE",
                                                         "NOVEMBER"}));
  const MarginSettings s;
  const SeasonRecord r = testing_support::SpreadRecord(teams, games, NeutralPrior(teams, games, s), s);
  EXPECT_EQ(r.games, 3);
  EXPECT_EQ(r.games_first_week, 2);
  EXPECT_EQ(r.games_last_week, 2);
  EXPECT_EQ(GradedGamesText(r), "3 games with a closing line, week 2");
  ASSERT_EQ(r.methods.size(), 4u);
  for (const MethodRecord& m : r.methods) {
    SCOPED_TRACE(std::string(MethodName(m.method)));
    ASSERT_EQ(m.weeks.size(), 1u);
    EXPECT_EQ(m.season.picked, 3);
    EXPECT_EQ(m.season.margin_games, 3);
  }
  // QUICK Predict and Predict Winners: the strong sides, straight up and
  // against the spread.
  const RecordFigures& quick = Of(r, Method::kQuickPredict).season;
  EXPECT_EQ(std::tie(quick.su_won, quick.su_lost, quick.su_tied), std::make_tuple(3, 0, 0));
  EXPECT_EQ(std::tie(quick.ats_won, quick.ats_lost, quick.ats_pushed), std::make_tuple(2, 1, 0));
  EXPECT_NEAR(quick.Units(), 0.9, 1e-12);
  // The closing line picks no side of the pick'em but is graded on it: its
  // margin 0 misses the final by 20 (the others miss by 2 and 17).
  const RecordFigures& line = Of(r, Method::kClosingLine).season;
  EXPECT_EQ(std::tie(line.su_won, line.su_lost, line.su_tied), std::make_tuple(1, 1, 0));
  EXPECT_DOUBLE_EQ(line.MeanError(), 13.0);
  EXPECT_EQ(line.ats_won + line.ats_lost + line.ats_pushed, 0);
}

// With no line at all nothing is graded: no week, no figure, and the text
// says so.
TEST(SeasonRecord, ASeasonWithoutLinesGradesNothing) {
  std::vector<data::GameRecord> games = StrongAgainstWeak();
  for (data::GameRecord& g : games) {
    g.NoLine = true;
  }
  const data::TeamList teams(testing_support::MakeTeams({"ALPHA", "CHARLIE", "ECHO", "GOLF",
                                                         "JULIET", "KILO", "MIDDLE", "MIKE",
                                                         "NOVEMBER"}));
  const MarginSettings s;
  const SeasonRecord r = testing_support::SpreadRecord(teams, games, NeutralPrior(teams, games, s), s);
  EXPECT_EQ(r.last_week, 2);
  EXPECT_EQ(r.games, 0);
  EXPECT_EQ(GradedGamesText(r), "No game with a closing line that every method picks");
  for (const MethodRecord& m : r.methods) {
    SCOPED_TRACE(std::string(MethodName(m.method)));
    EXPECT_TRUE(m.weeks.empty());
    EXPECT_EQ(m.season.picked, 0);
    EXPECT_FALSE(m.season.HasSuShare() || m.season.HasAtsShare() || m.season.HasError());
  }
}

// The sample: the progress counter steps once per graded week, every row
// has the same games each week, and the season is the sum of its weeks.
TEST(SeasonRecord, RowsShareTheirGamesOnTheSample) {
  const auto games = data::ReadSeasonGames(data::Season::Open(VARSITRON_SAMPLE_DIR));
  const auto team_records = data::Season::Open(VARSITRON_SAMPLE_DIR).ReadTeams();
  ASSERT_TRUE(games.ok() && team_records.ok());
  const data::TeamList teams(*team_records);
  const MarginSettings s;
  std::vector<std::pair<int, int>> steps;
  const SeasonRecord r =
      testing_support::SpreadRecord(teams, *games, NeutralPrior(teams, *games, s), s, 2,
                          [&steps](int n, int count) { steps.emplace_back(n, count); });
  const int weeks = r.last_week - r.first_week + 1;
  ASSERT_EQ(steps.size(), static_cast<size_t>(weeks));
  for (int i = 0; i < weeks; ++i) {
    EXPECT_EQ(steps[static_cast<size_t>(i)], std::make_pair(i + 1, weeks));
  }
  // Fewer games than the played games with a line, and more than a few.
  int lined = 0;
  for (const data::GameRecord& g : *games) {
    lined += data::IsPlayed(g) && !g.NoLine && g.Week >= 2 && g.Week <= 16 ? 1 : 0;
  }
  EXPECT_GT(r.games, 300);
  EXPECT_LT(r.games, lined);
  const MethodRecord& first = r.methods.front();
  ASSERT_FALSE(first.weeks.empty());
  EXPECT_EQ(first.weeks.front().week, r.games_first_week);
  for (const MethodRecord& m : r.methods) {
    SCOPED_TRACE(std::string(MethodName(m.method)));
    ASSERT_EQ(m.weeks.size(), first.weeks.size());
    RecordFigures sum;
    for (size_t w = 0; w < m.weeks.size(); ++w) {
      EXPECT_EQ(m.weeks[w].figures.picked, first.weeks[w].figures.picked);
      EXPECT_EQ(m.weeks[w].figures.margin_games, m.weeks[w].figures.picked);
      sum.Add(m.weeks[w].figures);
    }
    EXPECT_EQ(sum.ats_won, m.season.ats_won);
    EXPECT_EQ(sum.su_won, m.season.su_won);
    EXPECT_EQ(sum.picked, m.season.picked);
    EXPECT_EQ(m.season.picked, r.games);
  }
}

}  // namespace
}  // namespace predict

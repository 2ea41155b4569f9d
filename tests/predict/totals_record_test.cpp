#include "predict/totals_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/team_list.h"
#include "data/week_table.h"
#include "predict/season_record.h"
#include "predict/total_picks.h"
#include "support/season_fixture.h"
#include "support/walked_records.h"

namespace predict {
namespace {

using testing_support::GameFields;
using testing_support::MakeGame;

// The projection is compared with the total to choose a side, and the two scores are added and
// compared with the same total to settle it. In the first case 55.5 is above 50.5, so the side is
// over, and 31 + 24 = 55 wins it. In the push case the over is picked at 60, but 24 + 20 lands
// exactly on 44.
TEST(TotalPicks, SidesAndSettlement) {
  struct Case {
    const char* name;
    float projected, total;
    int score1, score2;
    TotalSide side;
    Outcome outcome;
  };
  const Case kCases[] = {
      {"over wins", 55.5f, 50.5f, 31, 24, TotalSide::kOver, Outcome::kWin},
      {"over loses", 55.5f, 50.5f, 21, 24, TotalSide::kOver, Outcome::kLoss},
      {"under wins", 41.0f, 47.0f, 20, 17, TotalSide::kUnder, Outcome::kWin},
      {"under loses", 41.0f, 47.0f, 31, 17, TotalSide::kUnder, Outcome::kLoss},
      {"landing on the total pushes", 60.0f, 44.0f, 24, 20, TotalSide::kOver, Outcome::kPush},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PickTotal(c.projected, c.total), c.side);
    EXPECT_EQ(SettleTotal(c.side, static_cast<int16_t>(c.score1), static_cast<int16_t>(c.score2),
                          c.total),
              c.outcome);
  }
  // A projection equal to the total gives no edge either way, so no side is taken.
  EXPECT_EQ(PickTotal(50.0f, 50.0f), TotalSide::kNone);
  EXPECT_EQ(TotalSideText(TotalSide::kUnder), "UNDER");
  EXPECT_EQ(TotalSideText(TotalSide::kNone), "");
}

// The order matters, because FiftySeason pairs by index: i with 9 + i in week 1, and i with 17 - i
// in week 2. Each week-2 game then sets a week-1 winner against a week-1 loser.
const char* const kNames[] = {"ALPHA", "BRAVO",    "CHARLIE", "DELTA",  "ECHO",   "FOXTROT",
                              "GOLF",  "HOTEL",    "INDIA",   "JULIET", "KILO",   "LIMA",
                              "MIKE",  "NOVEMBER", "OSCAR",   "PAPA",   "QUEBEC", "ROMEO"};

// Week 1: eighteen teams in nine games of 30-20, so every team's games ran
// to 50 points and both the score projection's E1 + E2 and the points model
// project 50 for any game of week 2, which pairs the teams with the closing
// totals and finals given (a total of 0: none).
struct WeekTwo {
  float total;
  int score1, score2;
};

// Takes at most nine week-2 games if each team is to play once. A tenth would repeat the INDIA and
// JULIET pairing with the sides swapped, and past eighteen the index 17 - i would wrap below zero.
std::vector<data::GameRecord> FiftySeason(const std::vector<WeekTwo>& week_two) {
  std::vector<data::GameRecord> games;
  for (int i = 0; i < 9; ++i) {
    games.push_back(MakeGame(GameFields{.week = 1,
                                        .team1 = kNames[i],
                                        .score1 = 30,
                                        .team2 = kNames[9 + i],
                                        .score2 = 20,
                                        .site = "NEUT"}));
  }
  for (size_t i = 0; i < week_two.size(); ++i) {
    data::GameRecord g = MakeGame(GameFields{.week = 2,
                                             .team1 = kNames[i],
                                             .score1 = week_two[i].score1,
                                             .team2 = kNames[17 - i],
                                             .score2 = week_two[i].score2,
                                             .site = "NEUT"});
    // A marker of 0 must not be stored as a real total, or the game would be picked as an over
    // against 0.
    if (week_two[i].total > 0.0f) {
      g.Total = week_two[i].total;
    }
    games.push_back(g);
  }
  return games;
}

data::TeamList AllTeams() {
  std::vector<data::NameText> names;
  for (const char* n : kNames) {
    names.push_back(data::NameText::From(n));
  }
  return data::TeamList(names);
}

// Nine overs at 45 against projections of 50: six finals of 55 win, two of
// 35 lose, one of 45 pushes. Units 6 - 2 * 1.1; p-value P(X >= 6 of 8) =
// (28 + 8 + 1) / 256. Errors: projections 6 * 5 + 2 * 15 + 5 over 9 games,
// the closing total 6 * 10 + 2 * 10 + 0 over the same 9. A game without a
// total and an unplayed one count nowhere.
TEST(TotalsRecord, OverUnderRowsAgainstHandFigures) {
  std::vector<WeekTwo> week_two(6, {45.0f, 30, 25});
  week_two.push_back({45.0f, 20, 15});
  week_two.push_back({45.0f, 20, 15});
  week_two.push_back({45.0f, 24, 21});
  const std::vector<data::GameRecord> games = [&] {
    auto g = FiftySeason(week_two);
    g.push_back(MakeGame(2, "ALPHA", 70, "ROMEO", 0));  // no total
    data::GameRecord unplayed = MakeGame(3, "BRAVO", 0, "QUEBEC", 0);
    unplayed.Total = 40.0f;
    g.push_back(unplayed);
    return g;
  }();
  const data::TeamList teams = AllTeams();
  const PointsSettings settings;
  const TotalsRecord record =
      testing_support::TotalsRecordOf(teams, games, NeutralPointsPrior(teams, games, settings), settings);
  EXPECT_EQ(record.first_week, 2);
  EXPECT_EQ(record.last_week, 2);
  ASSERT_EQ(record.methods.size(), 3u);
  for (TotalsMethod m : {TotalsMethod::kPointsModel, TotalsMethod::kScoreProjection}) {
    SCOPED_TRACE(std::string(TotalsMethodName(m)));
    const TotalsMethodRecord& r = record.methods[static_cast<size_t>(m)];
    EXPECT_TRUE(r.picks);
    ASSERT_EQ(r.weeks.size(), 1u);
    EXPECT_EQ(r.season.picked, 9);
    EXPECT_EQ(r.season.won, 6);
    EXPECT_EQ(r.season.lost, 2);
    EXPECT_EQ(r.season.pushed, 1);
    EXPECT_NEAR(r.season.Share(), 0.75, 1e-12);
    EXPECT_NEAR(r.season.Units(), 3.8, 1e-12);
    // At least 6 wins in 8: by a coin 37/256; at the break-even 11/21 of
    // -110, 320652541/1801088541.
    EXPECT_NEAR(r.season.CoinPValue(), 37.0 / 256.0, 1e-12);
    EXPECT_NEAR(r.season.PValue(), 320652541.0 / 1801088541.0, 1e-12);
    EXPECT_EQ(r.season.error_games, 9);
    EXPECT_NEAR(r.season.MeanError(), 65.0 / 9.0, 1e-3);
  }
  const TotalsMethodRecord& closing = record.methods[2];
  EXPECT_FALSE(closing.picks);
  EXPECT_EQ(closing.season.picked, 0);
  EXPECT_EQ(closing.season.error_games, 9);
  EXPECT_NEAR(closing.season.MeanError(), 80.0 / 9.0, 1e-12);
}

TEST(TotalPicks, WeekListLargestEdgeFirstThenGamesWithoutATotal) {
  const std::vector<data::GameRecord> games =
      FiftySeason({{47.5f, 0, 0}, {0.0f, 0, 0}, {58.0f, 0, 0}, {50.0f, 0, 0}, {41.0f, 0, 0}});
  const data::TeamList teams = AllTeams();
  const PointsSettings settings;
  const PointsModel model =
      FitPointsModel(teams, games, 2, NeutralPointsPrior(teams, games, settings), settings);
  const std::vector<TotalPick> picks =
      MakeTotalPicks(teams, model, games, 2, data::LoadWeekTable(games, 2));
  struct Row {
    const char* team1;
    TotalSide side;
    float edge;
  };
  const Row kRows[] = {{"ECHO", TotalSide::kOver, 9.0f},
                       {"CHARLIE", TotalSide::kUnder, 8.0f},
                       {"ALPHA", TotalSide::kOver, 2.5f},
                       {"DELTA", TotalSide::kNone, 0.0f},
                       {"BRAVO", TotalSide::kNone, 0.0f}};
  ASSERT_EQ(picks.size(), 5u);
  for (size_t i = 0; i < picks.size(); ++i) {
    SCOPED_TRACE(kRows[i].team1);
    EXPECT_EQ(picks[i].game.Team1.Trimmed(), kRows[i].team1);
    EXPECT_EQ(picks[i].side, kRows[i].side);
    EXPECT_NEAR(picks[i].edge, kRows[i].edge, 1e-3);
    EXPECT_NEAR(picks[i].model.total, 50.0f, 1e-3);
    ASSERT_TRUE(picks[i].projection.has_value());
    EXPECT_NEAR(*picks[i].projection, 50.0f, 1e-4);
  }
}

// Closing-line value. Week 1 makes ALPHA, ECHO and KILO strong (40-0 wins)
// and CHARLIE, GOLF and JULIET weak (0-40 losses), so the score projection
// (QUICK Predict, Predict Winners) picks the strong side of each week-2 game
// against its opening line:
//   ALPHA -3 v CHARLIE, opened -1: ALPHA dearer at the close, 2 toward;
//   ECHO -7 v GOLF, opened -10: 3 away;
//   JULIET -3 v KILO (KILO picked), opened -1: JULIET dearer, 2 away;
//   MIKE v NOVEMBER, no opening number: not counted.
TEST(SeasonRecordLineMoves, TowardAwayAndNoOpeningNumber) {
  std::vector<data::GameRecord> games;
  for (const char* strong : {"ALPHA", "ECHO", "KILO", "MIKE"}) {
    games.push_back(MakeGame(1, strong, 40, "LITTLE ONE", 0));
  }
  for (const char* weak : {"CHARLIE", "GOLF", "JULIET", "NOVEMBER"}) {
    games.push_back(MakeGame(1, weak, 0, "BIG ONE", 40));
  }
  auto lined = [&](const char* a, const char* b, float line, std::optional<float> open) {
    data::GameRecord g = MakeGame(GameFields{.week = 2,
                                             .team1 = a,
                                             .score1 = 21,
                                             .team2 = b,
                                             .score2 = 20,
                                             .line = line,
                                             .site = "NEUT"});
    g.OpenLine = open;
    games.push_back(g);
  };
  lined("ALPHA", "CHARLIE", -3.0f, -1.0f);
  lined("ECHO", "GOLF", -7.0f, -10.0f);
  lined("JULIET", "KILO", -3.0f, -1.0f);
  lined("MIKE", "NOVEMBER", -3.0f, std::nullopt);
  struct Case {
    const char* name;
    Side side;
    size_t game;
    std::optional<float> moved;
  };
  const Case kCases[] = {{"toward Team1", Side::kTeam1, 8, 2.0f},
                         {"away from Team1", Side::kTeam1, 9, -3.0f},
                         {"away from Team2", Side::kTeam2, 10, -2.0f},
                         {"toward Team2", Side::kTeam2, 9, 3.0f},
                         {"no opening number", Side::kTeam1, 11, std::nullopt},
                         {"no pick", Side::kNone, 8, std::nullopt}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LineMoveTowardPick(games[c.game], c.side), c.moved);
  }
  data::GameRecord no_line = games[8];
  no_line.NoLine = true;
  EXPECT_EQ(LineMoveTowardPick(no_line, Side::kTeam1), std::nullopt);

  std::vector<data::NameText> names;
  for (const data::GameRecord& g : games) {
    names.push_back(g.Team1);
  }
  const data::TeamList teams(names);
  const SeasonRecord record = testing_support::SpreadRecord(
      teams, games, NeutralPrior(teams, games, MarginSettings{}), MarginSettings{});
  {
    const RecordFigures& f = record.methods[static_cast<size_t>(Method::kQuickPredict)].season;
    EXPECT_EQ(f.moves_known, 3);
    EXPECT_EQ(f.moved_toward, 1);
    EXPECT_NEAR(f.points_moved, 2.0 - 3.0 - 2.0, 1e-6);
    EXPECT_NEAR(f.MoveShare(), 1.0 / 3.0, 1e-12);
    EXPECT_NEAR(f.AverageMove(), -1.0, 1e-6);
  }
  // The closing line picks nothing against itself.
  EXPECT_EQ(record.methods[static_cast<size_t>(Method::kClosingLine)].season.moves_known, 0);
}

}  // namespace
}  // namespace predict

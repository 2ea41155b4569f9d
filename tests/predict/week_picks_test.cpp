/*
 * Checks how a week's games become picks against the line, how those picks are settled, and how
 * the settled rows are tallied. A small season with one fixed projection of 28-20 feeds the pick
 * tests, so the line alone decides which side is chosen and by how much. The tally tests skip that
 * path and use rows made by hand, which lets them set results and ratings freely.
 */
#include "predict/week_picks.h"

#include <gtest/gtest.h>

#include "data/week_table.h"
#include "shell/number_format.h"
#include "support/season_fixture.h"

namespace predict {
namespace {

using testing_support::MakeGame;

// Week 1 makes HOST score 28 and allow 20 a game, and GUEST score 20 and
// allow 28, so week 2 projects HOST 28 to GUEST 20 in every split.
std::vector<data::GameRecord> SeasonWithWeekTwo(std::vector<data::GameRecord> week_two) {
  // Both teams meet outsiders in week 1, so neither has faced the other before. HOST's 28 scored
  // agrees with GUEST's 28 allowed, and GUEST's 20 scored with HOST's 20 allowed.
  std::vector<data::GameRecord> games = {MakeGame(1, "HOST", 28, "X", 20),
                                         MakeGame(1, "GUEST", 20, "Y", 28)};
  games.insert(games.end(), week_two.begin(), week_two.end());
  return games;
}

// The week table comes from the same list that supplies the earlier games, so the two cannot
// disagree.
std::vector<CheckRow> Check(const std::vector<data::GameRecord>& games) {
  return CheckPicks(games, 2, data::LoadWeekTable(games, 2));
}

TEST(CheckPicks, SettlesThePickAgainstTheLine) {
  struct Case {
    const char* name;
    int score1, score2;
    float line;
    const char* pick;
    Settled result;
  };
  // The line is added to HOST's score. At -7 a 27-20 final becomes 20-20 and pushes, while 28-20
  // becomes 21-20 and wins. At -9 a 31-20 final still leaves HOST 22-20 ahead, so the pick of
  // GUEST loses.
  const Case kCases[] = {
      // Projected 28-20: at -7 the favourite covers by 1.
      {"push at -7", 27, 20, -7.0f, "HOST", Settled::kPush},
      {"win at -7", 28, 20, -7.0f, "HOST", Settled::kWin},
      // At -9 the underdog is picked: 20 + 9 > 24.
      {"underdog win", 24, 20, -9.0f, "GUEST", Settled::kWin},
      {"underdog loss", 31, 20, -9.0f, "GUEST", Settled::kLoss},
      {"not played", 0, 0, -7.0f, "HOST", Settled::kNotPlayed},
      // Only Score1 + Score2 of 0 is unplayed: a shutout settles.
      {"favourite shut out", 0, 21, -7.0f, "HOST", Settled::kLoss},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<CheckRow> rows =
        Check(SeasonWithWeekTwo({MakeGame(2, "HOST", c.score1, "GUEST", c.score2, c.line)}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].pick.Trimmed(), c.pick);
    EXPECT_EQ(rows[0].result, c.result);
  }
}

// When Team2 is picked the whole row turns round: its score comes first and the line changes sign,
// from -9 to 9.
TEST(CheckPicks, UnderdogRowSeesScoresFromItsSide) {
  const std::vector<CheckRow> rows =
      Check(SeasonWithWeekTwo({MakeGame(2, "HOST", 24, "GUEST", 20, -9.0f)}));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 20);
  EXPECT_EQ(rows[0].opponent_score, 24);
  EXPECT_EQ(rows[0].line, 9.0f);
  EXPECT_EQ(rows[0].rating, 1.0f);  // 20 + (9 - 28)
}

TEST(QuickPicks, RowsOnlyForProjectedGamesAndLevelGamesKeepABlankRow) {
  const std::vector<data::GameRecord> games = SeasonWithWeekTwo({
      MakeGame(2, "HOST", 0, "GUEST", 0, -7.0f),
      MakeGame(2, "NEWCOMER", 0, "HOST", 0, -3.0f),  // no earlier game: no row
      MakeGame(2, "HOST", 0, "GUEST", 0, -8.0f),     // 28 - 8 = 20: level
  });
  std::vector<std::pair<int, int>> progress;
  const std::vector<QuickRow> rows =
      QuickPicks(games, 2, data::LoadWeekTable(games, 2),
                 [&progress](int m, int count) { progress.emplace_back(m, count); });
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].pick.Trimmed(), "HOST");
  // Points are the projected ones, the picked side's first. The rating is the margin left after
  // the line: 28 - 7 - 20 = 1.
  EXPECT_EQ(rows[0].points, 28.0f);
  EXPECT_EQ(rows[0].opponent_points, 20.0f);
  EXPECT_EQ(rows[0].rating, 1.0f);
  EXPECT_EQ(rows[1].pick.Trimmed(), "");
  EXPECT_EQ(rows[1].rating, 0.0f);
  // Progress runs from 1 over all three games, including the one that yields no row, so a caller
  // sees it reach the full count.
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

// Leaves the scores unset, since the tally tests vary only result, rating and line.
CheckRow Row(Settled result, float rating, float line) {
  CheckRow row;
  row.pick = data::NameText::From("P");
  row.result = result;
  row.rating = rating;
  row.line = line;
  return row;
}

TEST(TallyCheck, CountsAndBestBets) {
  const std::vector<CheckRow> rows = {
      Row(Settled::kWin, 3.0f, -7.0f),        // 1
      Row(Settled::kNotPlayed, 9.0f, -3.0f),  // 2: unplayed, never a best bet
      Row(Settled::kLoss, 5.0f, 4.0f),        // 3
      Row(Settled::kPush, 5.0f, -1.0f),       // 4: equal to row 3, later
      Row(Settled::kWin, 8.0f, 0.0f),         // 5: line 0, neither side's
      Row(Settled::kNone, 0.0f, 0.0f),        // 6: level sides, no pick
  };
  const CheckTotals t = TallyCheck(rows);
  // Predicted counts every row, so it exceeds won, lost and pushed together by the unplayed game
  // and the level one.
  EXPECT_EQ(t.predicted, 6);
  EXPECT_EQ(t.won, 2);
  EXPECT_EQ(t.lost, 1);
  EXPECT_EQ(t.pushed, 1);
  // Indexes count rows from 1. Row 5 is best overall at 8, yet its line of 0 keeps it out of the
  // other two groups, where row 4 leads the favourites with 5 against 3 and row 3 is the one
  // underdog.
  EXPECT_EQ(t.best.overall.index, 5);
  EXPECT_EQ(t.best.favourite.index, 4);
  EXPECT_EQ(t.best.underdog.index, 3);
}

// Both ratings are 4, and the later win does not displace the earlier loss: the result plays no
// part once a game is settled. Neither line is positive, so the underdog index stays 0.
TEST(TallyCheck, EqualMarginsKeepTheEarliestAndNoCandidateMeansRowZero) {
  const CheckTotals t =
      TallyCheck({Row(Settled::kLoss, 4.0f, -2.0f), Row(Settled::kWin, 4.0f, -6.0f)});
  EXPECT_EQ(t.best.overall.index, 1);
  EXPECT_EQ(t.best.favourite.index, 1);
  EXPECT_EQ(t.best.underdog.index, 0);
}

TEST(Share, RatiosAndTheirPictures) {
  struct Case {
    const char* name;
    int16_t count, of;
    const char* text;
  };
  // No games at all must give 0 rather than a division by zero. The picture has no place before
  // the point, so a full share of 1 shows its extra digit behind a percent sign.
  const Case kCases[] = {
      {"all won", 5, 5, "%1.000"},
      {"none", 0, 5, ".000"},
      {"five eighths", 5, 8, ".625"},
      {"no games at all", 0, 0, ".000"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shell::Picture(Share(c.count, c.of), ".###"), c.text);
  }
}

}  // namespace
}  // namespace predict

/*
 * Checks the counting behind the trend, line and conference reports directly on game records, with
 * no files or screen. Each case builds a record with Game or ConferenceGame, passes it to a tally
 * function and compares every counter, so counters that must stay at zero are checked too. The
 * first three tallies share one structure, whose side A is the favourite or the home team; the
 * conference tally returns one row per code. All of them treat a 0-0 score as a game not played.
 */
#include "reports/trend_tally.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/season_fixture.h"

namespace reports {
namespace {

using testing_support::GameFields;
using testing_support::MakeGame;

// The first score and the line belong to FAVOURITE. The week comes last here and defaults to 1, so
// cases that do not depend on it can leave it out.
data::GameRecord Game(int score1,
                      int score2,
                      float line,
                      std::string_view site = "HOME",
                      int week = 1) {
  GameFields fields;
  fields.week = week;
  fields.team1 = "FAVOURITE";
  fields.score1 = score1;
  fields.team2 = "UNDERDOG";
  fields.score2 = score2;
  fields.line = line;
  fields.site = site;
  return MakeGame(fields);
}

// games, A wins, B wins, ties, A covers, B covers, pushes, A points, B points.
struct Counts {
  int games, a_wins, b_wins, ties, a_covers, b_covers, pushes, a_points, b_points;
};

void ExpectCounts(const TrendTally& t, const Counts& c) {
  EXPECT_EQ(t.games, c.games);
  EXPECT_EQ(t.side_a_wins, c.a_wins);
  EXPECT_EQ(t.side_b_wins, c.b_wins);
  EXPECT_EQ(t.ties, c.ties);
  EXPECT_EQ(t.side_a_covers, c.a_covers);
  EXPECT_EQ(t.side_b_covers, c.b_covers);
  EXPECT_EQ(t.pushes, c.pushes);
  EXPECT_EQ(t.side_a_points, c.a_points);
  EXPECT_EQ(t.side_b_points, c.b_points);
}

TEST(FavoriteVsUnderdog, SettlesEachPlayedGameFromTheFavouritesSide) {
  struct Case {
    const char* name;
    data::GameRecord game;
    Counts counts;
  };
  // The first team's margin plus the line decides the cover: 24-21 at -3 gives 0, a push; 28-21 at
  // -6.5 gives 0.5, a cover for side A; 21-17 at -7 gives -3, a cover for side B although side A
  // won the game.
  const Case kCases[] = {
      {"win by the line is a push", Game(24, 21, -3.0f), {1, 1, 0, 0, 0, 0, 1, 24, 21}},
      {"half point covers", Game(28, 21, -6.5f), {1, 1, 0, 0, 1, 0, 0, 28, 21}},
      {"underdog wins outright", Game(17, 20, -3.0f), {1, 0, 1, 0, 0, 1, 0, 17, 20}},
      {"favourite wins but fails to cover", Game(21, 17, -7.0f), {1, 1, 0, 0, 0, 1, 0, 21, 17}},
      {"tie at pick'em", Game(24, 24, 0.0f), {1, 0, 0, 1, 0, 0, 1, 24, 24}},
      {"shutout is played", Game(3, 0, -1.0f), {1, 1, 0, 0, 1, 0, 0, 3, 0}},
      {"0-0 is never counted, line or not", Game(0, 0, -3.0f), {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"neutral site counts", Game(24, 21, -3.0f, "NEUT"), {1, 1, 0, 0, 0, 0, 1, 24, 21}},
      {"bowl counts", Game(24, 21, -3.0f, "BOWL", 16), {1, 1, 0, 0, 0, 0, 1, 24, 21}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ExpectCounts(TallyFavoriteVsUnderdog({c.game}, kAllGames), c.counts);
  }
}

TEST(HomeVsAway, AssignsTheSidesBySiteAndLeavesNeutralGamesOut) {
  struct Case {
    const char* name;
    data::GameRecord game;
    Counts counts;
  };
  // Side A is the home team, so an "AWAY" record is turned round: 14-20 at -7 enters as 20 points
  // for A and 14 for B. The favourite's margin of -6 with the line is -13, which gives the cover
  // to the home side. Sites are compared with case: "home" matches no known site, so the game is
  // counted but adds no result or points, and wins and ties need not add up to games.
  const Case kCases[] = {
      // The visiting favourite loses 14-20 and fails to cover: home wins both.
      {"visiting favourite loses", Game(14, 20, -7.0f, "AWAY"), {1, 1, 0, 0, 1, 0, 0, 20, 14}},
      {"visiting favourite covers", Game(31, 20, -7.0f, "AWAY"), {1, 0, 1, 0, 0, 1, 0, 20, 31}},
      {"home favourite covers", Game(28, 21, -6.5f, "HOME"), {1, 1, 0, 0, 1, 0, 0, 28, 21}},
      {"push at home", Game(28, 21, -7.0f, "HOME"), {1, 1, 0, 0, 0, 0, 1, 28, 21}},
      {"tie away", Game(10, 10, 0.0f, "AWAY"), {1, 0, 0, 1, 0, 0, 1, 10, 10}},
      {"neutral site left out", Game(24, 21, -3.0f, "NEUT"), {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"bowl left out", Game(24, 21, -3.0f, "BOWL", 16), {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"other site counts as a game only",
       Game(24, 21, -3.0f, "home"),
       {1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"0-0 never counted", Game(0, 0, -7.0f, "AWAY"), {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ExpectCounts(TallyHomeVsAway({c.game}, kAllGames), c.counts);
  }
}

TEST(TrendReports, SelectOneWeekOrEveryGame) {
  const std::vector<data::GameRecord> games = {
      Game(24, 21, -3.0f, "HOME", 1), Game(10, 20, -3.0f, "HOME", 2),
      Game(30, 7, -3.0f, "BOWL", 16), Game(14, 13, -3.0f, "AWAY", 16)};
  struct Case {
    int16_t week;
    int favorite_games;
    int favorite_points;
    int home_games;
  };
  // Week 16 holds the bowl and an away game: 30 + 14 = 44 points for the favourites, but only one
  // game for the home report. Week 17 selects all four, 24 + 10 + 30 + 14 = 78, of which the home
  // report again drops the bowl.
  const Case kCases[] = {
      {1, 1, 24, 1}, {2, 1, 10, 1}, {3, 0, 0, 0}, {16, 2, 44, 1}, {17, 4, 78, 3}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.week);
    const TrendTally favorite = TallyFavoriteVsUnderdog(games, c.week);
    EXPECT_EQ(favorite.games, c.favorite_games);
    EXPECT_EQ(favorite.side_a_points, c.favorite_points);
    EXPECT_EQ(TallyHomeVsAway(games, c.week).games, c.home_games);
  }
}

TEST(LineReport, CountsPlayedGamesWhoseLineLiesInTheRangeBothEndsIncluded) {
  const std::vector<data::GameRecord> games = {
      Game(24, 21, -2.5f), Game(24, 21, -3.0f), Game(24, 21, -3.5f),
      Game(28, 21, -7.0f), Game(28, 21, -7.5f), Game(17, 20, 0.0f),
      Game(0, 0, -5.0f),   Game(0, 0, 0.0f),    Game(20, 14, 3.0f)};
  struct Case {
    const char* name;
    float low, high;
    int games;
  };
  // A line is in range when it is at most low and at least high. From -3 to -7 that takes -3.0,
  // -3.5 and -7.0, but not -2.5 or -7.5. From 3 to -10 every line fits, and the nine games less
  // the two unplayed ones make 7. At 0 to 0 the played 17-20 counts and the unplayed 0-0 does not.
  const Case kCases[] = {
      {"favourite gives 3 to 7", -3.0f, -7.0f, 3},
      {"limits exchanged", -7.0f, -3.0f, 0},
      {"positive limits", 3.0f, 7.0f, 0},
      {"blank fields: pick'em games only", 0.0f, 0.0f, 1},
      {"one line exactly", -10.5f, -10.5f, 0},
      {"everything from 3 down to -10", 3.0f, -10.0f, 7},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TallyLineRange(games, c.low, c.high).games, c.games);
  }
  // The counters are those of the favourite report.
  ExpectCounts(TallyLineRange(games, -3.0f, -7.0f), {3, 3, 0, 0, 0, 1, 2, 76, 63});
}

// Each conference code stands next to its own team's score. The first pair is the favourite, and
// the line is seen from its side.
data::GameRecord ConferenceGame(int conf1, int score1, int conf2, int score2, float line) {
  data::GameRecord game = Game(score1, score2, line);
  game.Conf1 = static_cast<int16_t>(conf1);
  game.Conf2 = static_cast<int16_t>(conf2);
  return game;
}

// These codes count from 1; the row of a code is at index code - 1.
constexpr int kAcc = 1, kInd = 5, kSec = 7, kSwc = 8;

// games, points for, points against, W, L, T, ATS W, L, P.
struct Row {
  int games, points_for, points_against, su_wins, su_losses, su_ties, ats_wins, ats_losses,
      ats_pushes;
};
const Row kNoGames = {0, 0, 0, 0, 0, 0, 0, 0, 0};

void ExpectRow(const ConferenceTally& t, const Row& r) {
  EXPECT_EQ(t.games, r.games);
  EXPECT_EQ(t.points_for, r.points_for);
  EXPECT_EQ(t.points_against, r.points_against);
  EXPECT_EQ(t.su_wins, r.su_wins);
  EXPECT_EQ(t.su_losses, r.su_losses);
  EXPECT_EQ(t.su_ties, r.su_ties);
  EXPECT_EQ(t.ats_wins, r.ats_wins);
  EXPECT_EQ(t.ats_losses, r.ats_losses);
  EXPECT_EQ(t.ats_pushes, r.ats_pushes);
}

TEST(ConferenceReport, CountsGamesAgainstOtherConferencesFromEachSide) {
  struct Case {
    const char* name;
    data::GameRecord game;
    int code_a;
    Row row_a;
    int code_b;
    Row row_b;
  };
  // Each game is entered once from each side with points and results mirrored: 24-20 at -6.5 is a
  // win without a cover for SEC, and a loss with a cover for ACC. Where only one side has a known
  // code, or both share one, the second row names a conference that must stay at zero.
  const Case kCases[] = {
      {"SEC favourite beats ACC without covering",
       ConferenceGame(kSec, 24, kAcc, 20, -6.5f),
       kSec,
       {1, 24, 20, 1, 0, 0, 0, 1, 0},
       kAcc,
       {1, 20, 24, 0, 1, 0, 1, 0, 0}},
      {"IND favourite wins 30-20 at -10",
       ConferenceGame(kInd, 30, kSwc, 20, -10.0f),
       kInd,
       {1, 30, 20, 1, 0, 0, 0, 0, 1},
       kSwc,
       {1, 20, 30, 0, 1, 0, 0, 0, 1}},
      {"SEC against SEC", ConferenceGame(kSec, 30, kSec, 20, -3.0f), kSec, kNoGames, kAcc,
       kNoGames},
      {"IND against IND", ConferenceGame(kInd, 30, kInd, 20, -3.0f), kInd, kNoGames, kSwc,
       kNoGames},
      {"unknown code counts only for the known one",
       ConferenceGame(0, 14, kSec, 17, -3.0f),
       kSec,
       {1, 17, 14, 1, 0, 0, 1, 0, 0},
       kAcc,
       kNoGames},
      {"code 9, the last, has its row",
       ConferenceGame(9, 28, kAcc, 14, -7.0f),
       9,
       {1, 28, 14, 1, 0, 0, 1, 0, 0},
       kAcc,
       {1, 14, 28, 0, 1, 0, 0, 1, 0}},
      {"code above 9 is ignored",
       ConferenceGame(kAcc, 21, 12, 21, 0.0f),
       kAcc,
       {1, 21, 21, 0, 0, 1, 0, 0, 1},
       kSec,
       kNoGames},
      {"unplayed game", ConferenceGame(kSec, 0, kAcc, 0, -3.0f), kSec, kNoGames, kAcc, kNoGames},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto rows = TallyConferences({c.game});
    ExpectRow(rows[static_cast<size_t>(c.code_a - 1)], c.row_a);
    ExpectRow(rows[static_cast<size_t>(c.code_b - 1)], c.row_b);
    // The two rows checked above would not show a game booked to a third conference. The sum over
    // all rows does: for code 12 against ACC it must be 1, from the ACC row alone.
    int total = 0;
    for (const ConferenceTally& row : rows) {
      total += row.games;
    }
    EXPECT_EQ(total, c.row_a.games + c.row_b.games) << "a row outside the game changed";
  }
}

}  // namespace
}  // namespace reports

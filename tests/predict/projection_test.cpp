/*
 * Checks the path from a season's game records to a game's projection. Records before the selected
 * week are tallied per team by EarlierGames, two tallies go through Project, and the resulting
 * scores are set against the line to pick a side and fill a winner sheet. The small cases use
 * figures that can be worked out by hand. The last test runs whole seasons and compares the
 * projections with a separate literal calculation, so a change in rounding shows up as well as a
 * change in the rules.
 */
#include "predict/projection.h"

#include <gtest/gtest.h>

#include <bit>

#include "data/season_files.h"
#include "data/week_table.h"
#include "support/literal_reference.h"
#include "support/random_season.h"
#include "support/season_fixture.h"

namespace predict {
namespace {

using testing_support::GameFields;
using testing_support::MakeGame;
using testing_support::Name;

data::SurfaceText Surface(std::string_view s) {
  return data::SurfaceText::From(s);
}

TEST(EarlierGames, CountingRules) {
  std::vector<data::GameRecord> games = {
      // Second team at -7, lost 14-20: 14 + 7 > 20, a win against the line.
      MakeGame(GameFields{.week = 1,
                          .team1 = "FAV",
                          .score1 = 20,
                          .team2 = "HERO",
                          .score2 = 14,
                          .line = -7.0f,
                          .surface = "ART",
                          .conf1 = 3,
                          .conf2 = 3}),
      // Favourite at -7 winning 27-20: a push.
      MakeGame(GameFields{.week = 2,
                          .team1 = "HERO",
                          .score1 = 27,
                          .team2 = "DOG",
                          .score2 = 20,
                          .line = -7.0f,
                          .surface = "NAT",
                          .conf1 = 3,
                          .conf2 = 4}),
      // A tie is played: a straight-up tie.
      MakeGame(3, "HERO", 10, "DOG", 10), MakeGame(3, "HERO", 0, "DOG", 0),  // not played
      MakeGame(4, "HERO", 50, "DOG", 0),    // the selected week itself
      MakeGame(9, "DOG", 0, "HERO", 50),    // a later week
      MakeGame(2, "OTHER", 7, "THIRD", 3),  // not asked for
  };
  // The selected week is 4, so only weeks 1 to 3 may count. The 50-0 scores in weeks 4 and 9 are
  // large enough to upset every points total if one slipped in.
  const EarlierGames earlier(games, 4, {Name("HERO"), Name("DOG")});
  const TeamTally hero = earlier.Tally(Name("HERO"), Surface("ART"));
  EXPECT_EQ(hero.All.Games, 3);
  EXPECT_EQ(hero.All.PointsFor, 14 + 27 + 10);
  EXPECT_EQ(hero.All.PointsAgainst, 20 + 20 + 10);
  EXPECT_EQ(hero.SuWins, 1);
  EXPECT_EQ(hero.SuLosses, 1);
  EXPECT_EQ(hero.SuTies, 1);
  EXPECT_EQ(hero.AtsWins, 1);
  EXPECT_EQ(hero.AtsLosses, 0);
  EXPECT_EQ(hero.AtsPushes, 2);  // the 27-20 at -7 and the tie at 0
  // Conference games: both teams of the earlier game in one conference
  // (the fixture's plain games have conference 0 on both sides).
  EXPECT_EQ(hero.Conference.Games, 2);
  // The week 1 game (3 and 3) and the 10-10 tie (0 and 0) count; the week 2 game, 3 against 4,
  // does not.
  EXPECT_EQ(hero.Conference.PointsFor, 14 + 10);
  EXPECT_EQ(hero.Surface.Games, 1);
  EXPECT_EQ(hero.Surface.PointsFor, 14);
  // The surface is chosen when the tally is asked for, so one EarlierGames serves several
  // surfaces. The two games here are the 27-20 and the tie, which takes the fixture's default
  // surface.
  EXPECT_EQ(earlier.Tally(Name("HERO"), Surface("NAT")).Surface.Games, 2);
  // OTHER did play in week 2, but a team left out of the constructor's list gets an empty tally
  // instead of its real figures.
  EXPECT_EQ(earlier.Tally(Name("OTHER"), Surface("NAT")).All.Games, 0);
}

// The single record is tallied once from each side: 21 scored and a win as the first team, 14
// scored and a loss as the second, which makes 35 points in 2 games.
TEST(EarlierGames, TeamOnBothSidesCountsTwice) {
  const std::vector<data::GameRecord> games = {MakeGame(1, "SELF", 21, "SELF", 14)};
  const EarlierGames earlier(games, 2, {Name("SELF")});
  const TeamTally t = earlier.Tally(Name("SELF"), Surface("NAT"));
  EXPECT_EQ(t.All.Games, 2);
  EXPECT_EQ(t.All.PointsFor, 35);
  EXPECT_EQ(t.SuWins, 1);
  EXPECT_EQ(t.SuLosses, 1);
}

// Takes plain ints so that the tests can pass literals; the casts are needed because brace
// initialization refuses to narrow an int variable to int16_t.
Split MakeSplit(int games, int points_for, int points_against) {
  return Split{static_cast<int16_t>(games), static_cast<int16_t>(points_for),
               static_cast<int16_t>(points_against)};
}

TEST(Project, UsesOnlySplitsBothTeamsHave) {
  TeamTally a;
  a.All = MakeSplit(2, 60, 20);  // 30 scored, 10 allowed a game
  a.Surface = MakeSplit(1, 40, 10);
  TeamTally b;
  b.All = MakeSplit(4, 80, 100);  // 20 scored, 25 allowed
  b.Conference = MakeSplit(1, 7, 7);
  b.Surface = MakeSplit(2, 30, 60);  // 15 scored, 30 allowed
  const Projection p = Project(a, b);
  // All: X 30 + 25, Y 20 + 10. Surface: X 40 + 30, Y 15 + 10. No
  // conference split (a has none): n = 2, so the sums are halved, not cut
  // by three.
  EXPECT_EQ(p.n, 2);
  EXPECT_TRUE(p.projected);
  EXPECT_FLOAT_EQ(p.X, (55.0f + 70.0f) / 2.0f);
  EXPECT_FLOAT_EQ(p.Y, (30.0f + 25.0f) / 2.0f);
  // X adds a scoring average to an allowed average, so it holds two estimates of the same score.
  // E1 is half of it: 62.5 / 2 = 31.25.
  EXPECT_FLOAT_EQ(p.E1, 125.0f / 4.0f);
  EXPECT_FLOAT_EQ(p.E2, 55.0f / 4.0f);
}

// One team with games is not enough: the split must exist on both sides. With n at 0 the scores
// stay exactly zero and are not the result of a division by n.
TEST(Project, NothingWithoutCommonSplit) {
  TeamTally a;
  a.All = MakeSplit(1, 21, 7);
  const TeamTally none;
  const Projection p = Project(a, none);
  EXPECT_FALSE(p.projected);
  EXPECT_EQ(p.n, 0);
  EXPECT_EQ(p.E1, 0.0f);
}

TEST(Project, EarlierGamesAllUnplayedOrInWeekOne) {
  const std::vector<data::GameRecord> games = {MakeGame(1, "A", 0, "B", 0),
                                               MakeGame(2, "A", 0, "B", 0)};
  // For week 1 no record is earlier. For week 2 the week 1 record is earlier, but its 0-0 score
  // marks it as not played, so both teams are still without a split.
  for (int16_t week : {int16_t{1}, int16_t{2}}) {
    SCOPED_TRACE(week);
    const EarlierGames earlier(games, week, {Name("A"), Name("B")});
    EXPECT_FALSE(
        Project(earlier.Tally(Name("A"), Surface("NAT")), earlier.Tally(Name("B"), Surface("NAT")))
            .projected);
  }
}

TEST(PickAgainstLine, WorkedCases) {
  struct Case {
    const char* name;
    float e1, e2, line;
    Side side;
    float pick_line, rating;
  };
  // The side follows the sign of e1 - e2 + line, and the rating is its size. In the second case 24
  // - 20 - 7 = -3, so the second team is picked with rating 3 and the line is turned round to +7,
  // as seen from that team. Zero picks nobody.
  const Case kCases[] = {
      {"favourite covers", 28.0f, 20.0f, -7.0f, Side::kTeam1, -7.0f, 1.0f},
      {"underdog covers", 24.0f, 20.0f, -7.0f, Side::kTeam2, 7.0f, 3.0f},
      {"level sides", 27.0f, 20.0f, -7.0f, Side::kNone, 0.0f, 0.0f},
      {"no line, higher points", 17.5f, 21.0f, 0.0f, Side::kTeam2, 0.0f, 3.5f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const LinePick pick = PickAgainstLine(c.e1, c.e2, c.line);
    EXPECT_EQ(pick.side, c.side);
    // Exact comparison works here because every value in the table is a whole or half number,
    // which a float holds without rounding.
    EXPECT_EQ(pick.line, c.pick_line);
    EXPECT_EQ(pick.rating, c.rating);
  }
}

TEST(WinnerSheet, WinnerTextsAndPowerValues) {
  struct Case {
    const char* name;
    std::vector<data::GameRecord> earlier;
    float line;
    std::string su, ats;
  };
  // Each team's points come from one earlier game against an outsider.
  auto season = [](int a_for, int a_against, int b_for, int b_against) {
    // The two teams meet different outsiders, so neither result feeds into the other's tally. A
    // 0-0 score passed here gives that team no counted game.
    return std::vector<data::GameRecord>{MakeGame(1, "AAA", a_for, "X", a_against),
                                         MakeGame(1, "BBB", b_for, "Y", b_against)};
  };
  const std::string a = Name("AAA").str();
  const std::string b = Name("BBB").str();
  // The texts are compared in full, trailing spaces included. The straight-up and against-the-line
  // winners are judged separately: with 25 to 15 and a line of -14 the first team wins the game,
  // but 25 - 15 - 14 = -4 gives the second team the cover.
  const Case kCases[] = {
      // E1 = (20 + 10) / 2 = 15, E2 = (10 + 20) / 2 = 15.
      {"level straight up", season(20, 20, 10, 10), 0.0f, "To Close      ", "To Close To Call"},
      // E1 = (30 + 20) / 2 = 25, E2 = (20 + 10) / 2 = 15: line -10 levels.
      {"level against the line", season(30, 10, 20, 20), -10.0f, a, "To Close To Call"},
      {"underdog covers", season(30, 10, 20, 20), -14.0f, a, b},
      {"nothing to project", {}, -3.0f, std::string(15, ' '), std::string(15, ' ')},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The game passed in supplies the teams and the line; its own 0-0 score is no obstacle, since
    // it is the game being projected.
    const WinnerSheet sheet =
        MakeWinnerSheet(c.earlier, 2, MakeGame(2, "AAA", 0, "BBB", 0, c.line));
    EXPECT_EQ(sheet.su_winner, c.su);
    EXPECT_EQ(sheet.ats_winner, c.ats);
  }
  // A team without counted games has power 0, not 100.
  const WinnerSheet sheet =
      MakeWinnerSheet(season(35, 14, 0, 0), 2, MakeGame(2, "AAA", 0, "BBB", 0));
  // 100 plus the margin of the one counted game: 100 + (35 - 14) = 121.
  EXPECT_EQ(sheet.power1, 121.0f);
  EXPECT_EQ(sheet.power2, 0.0f);
}

// Every game of every week projected from one read of the records, beside a
// pass over the records per team of the game, bit for bit.
void ExpectProjectionsAsLiteral(const std::vector<data::GameRecord>& games) {
  for (int16_t week = 1; week <= 16; ++week) {
    const std::vector<data::WeekGame> week_games = data::LoadWeekTable(games, week);
    // Both teams of every game in the week have to be collected before the tallies are built,
    // because a team missing from the list would tally as empty. Names are not made unique, so a
    // team with two games in the week is passed twice.
    std::vector<data::NameText> names;
    for (const data::WeekGame& w : week_games) {
      names.push_back(w.game.Team1);
      names.push_back(w.game.Team2);
    }
    const EarlierGames earlier(games, week, names);
    for (const data::WeekGame& w : week_games) {
      SCOPED_TRACE("week " + std::to_string(week) + ", record " + std::to_string(w.record));
      const Projection p = Project(earlier.Tally(w.game.Team1, w.game.Surface),
                                   earlier.Tally(w.game.Team2, w.game.Surface));
      const testing_support::LiteralProjection literal =
          testing_support::LiteralProject(games, week, w.game);
      // The split count is compared too, so a projection that used other splits is told apart from
      // one that only rounded differently.
      EXPECT_EQ(p.n, literal.n);
      // Comparing the bits is stricter than comparing floats: 0.0 and -0.0 differ, and a NaN
      // matches one with the same bits. Adding the terms in another order can change the last bit
      // and fail here.
      EXPECT_EQ(std::bit_cast<uint32_t>(p.X), std::bit_cast<uint32_t>(literal.X));
      EXPECT_EQ(std::bit_cast<uint32_t>(p.Y), std::bit_cast<uint32_t>(literal.Y));
    }
  }
}

TEST(Project, BitIdenticalToAPassPerTeamOnSampleAndRandomSeasons) {
  const auto sample = data::Season::Open(VARSITRON_SAMPLE_DIR).ReadGames();
  // The result is dereferenced below, so a failed read has to end the test at this point, with its
  // error as the message.
  ASSERT_TRUE(sample.ok()) << sample.error();
  // With few or no records the loops would compare almost nothing and still pass.
  ASSERT_GT(sample->size(), 100u);
  {
    SCOPED_TRACE("sample season");
    ExpectProjectionsAsLiteral(*sample);
  }
  // Fixed seeds give the same seasons on every run, and the trace names the seed that failed.
  for (uint32_t seed : {11u, 12u, 13u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ExpectProjectionsAsLiteral(testing_support::MakeRandomSeason(seed, 30, 500).games);
  }
}

}  // namespace
}  // namespace predict

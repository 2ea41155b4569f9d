/*
 * Checks the power ratings and the picks made from them. ComputePickRatings rates each team from
 * the games before the selected week in three stages: a base from its own scores, then two
 * corrections for the strength of its opponents. MakePowerPicks takes those ratings and the week's
 * games, and PickGame compares the rating difference with the line to choose a side and settle it.
 * TallyPowerPicks then sums up the picks. The ratings are also compared bit for bit with a
 * reference written as plain loops.
 */
#include "predict/power_picks.h"

#include <gtest/gtest.h>

#include <bit>

#include "data/season_files.h"
#include "shell/number_format.h"
#include "support/literal_reference.h"
#include "support/random_season.h"
#include "support/season_fixture.h"

namespace predict {
namespace {

using testing_support::MakeGame;

TEST(PickGame, WorkedCases) {
  struct Case {
    const char* name;
    float r1, r2, line;
    int score1, score2;
    const char* team;
    float pick_line;
    const char* margin;
    Settled result;
  };
  const Case kCases[] = {
      {"favourite covers", 105.0f, 98.5f, -3.5f, 24, 20, "T1", -3.5f, " 3.00", Settled::kWin},
      {"favourite falls short", 105.0f, 98.5f, -3.5f, 23, 20, "T1", -3.5f, " 3.00", Settled::kLoss},
      {"underdog", 95.0f, 98.5f, -3.5f, 23, 20, "T2", 3.5f, " 7.00", Settled::kWin},
      {"underdog push", 95.0f, 98.5f, -3.0f, 23, 20, "T2", 3.0f, " 6.50", Settled::kPush},
      {"not played", 105.0f, 98.5f, -3.5f, 0, 0, "T1", -3.5f, " 3.00", Settled::kNotPlayed},
      {"favourite shut out is played", 105.0f, 98.5f, -3.5f, 0, 20, "T1", -3.5f, " 3.00",
       Settled::kLoss},
      {"level sides", 101.5f, 98.5f, -3.0f, 30, 20, "", 0.0f, " 0.00", Settled::kNone},
      {"level, not played", 101.5f, 98.5f, -3.0f, 0, 0, "", 0.0f, " 0.00", Settled::kNotPlayed},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const PowerPick pick =
        PickGame(MakeGame(5, "T1", c.score1, "T2", c.score2, c.line), c.r1, c.r2);
    EXPECT_EQ(pick.PickTeam.Trimmed(), c.team);
    EXPECT_EQ(pick.PickLine, c.pick_line);
    // Compared as printed text, so the padding to five characters is checked along with the value.
    EXPECT_EQ(shell::Picture(pick.PickMargin, "##.##"), c.margin);
    EXPECT_EQ(pick.PickResult, c.result);
  }
}

// Comparing bits is stricter than comparing floats, since it also tells 0 from -0. A sum taken in
// another order can round differently and would show up here.
uint32_t Bits(float f) {
  return std::bit_cast<uint32_t>(f);
}

void ExpectSameAsLiteral(const std::vector<data::NameText>& names,
                         const std::vector<data::GameRecord>& games,
                         int16_t week) {
  // The stages are compared in the order they are computed, each feeding the next, so the first
  // mismatch for a team points to the stage that went wrong.
  const PickRatings r = ComputePickRatings(data::TeamList(names), games, week);
  const testing_support::LiteralPickRatings l =
      testing_support::LiteralPickRating(names, games, week);
  for (size_t t = 0; t < names.size(); ++t) {
    SCOPED_TRACE(t + 1);
    EXPECT_EQ(r.tallies[t].GamesPlayed, l.GamesPlayed[t]);
    EXPECT_EQ(r.tallies[t].PointsFor, l.PointsFor[t]);
    EXPECT_EQ(r.tallies[t].PointsAgainst, l.PointsAgainst[t]);
    EXPECT_EQ(Bits(r.PickBase[t]), Bits(l.PickBase[t]));
    EXPECT_EQ(Bits(r.opponents[t].OpponentSum), Bits(l.OpponentSum[t]));
    EXPECT_EQ(r.opponents[t].OpponentCount, l.OpponentCount[t]);
    EXPECT_EQ(Bits(r.PickAdjusted[t]), Bits(l.PickAdjusted[t]));
    EXPECT_EQ(Bits(r.adjusted_opponents[t].OpponentSum), Bits(l.OpponentAdjSum[t]));
    EXPECT_EQ(r.adjusted_opponents[t].OpponentCount, l.OpponentAdjCount[t]);
    EXPECT_EQ(Bits(r.PickRating[t]), Bits(l.PickRating[t]));
  }
}

TEST(PickRatings, BitIdenticalToWrittenLoops) {
  const auto games = data::Season::Open(VARSITRON_SAMPLE_DIR).ReadGames();
  const auto teams = data::Season::Open(VARSITRON_SAMPLE_DIR).ReadTeams();
  // Both reads must have succeeded before the results are dereferenced below.
  ASSERT_TRUE(games.ok() && teams.ok());
  std::vector<data::NameText> names;
  for (const data::TeamRecord& t : *teams) {
    names.push_back(t.TeamName);
  }
  // Week 1 has no earlier games to rate from; the later weeks take in more and more of the sample
  // season.
  for (int16_t week : {1, 2, 6, 12, 16}) {
    SCOPED_TRACE(week);
    ExpectSameAsLiteral(names, *games, week);
  }
  for (uint32_t seed : {11u, 12u, 13u}) {
    SCOPED_TRACE(seed);
    const auto season = testing_support::MakeRandomSeason(seed, 60, 600);
    // The seed also sets the selected week: 11, 12 and 13 give weeks 5, 6 and 7.
    ExpectSameAsLiteral(season.teams, season.games, static_cast<int16_t>(4 + seed % 10));
  }
  // Few names, each many times over, with tied games.
  for (uint32_t seed : {14u, 15u}) {
    SCOPED_TRACE(seed);
    const auto season = testing_support::MakeCrowdedSeason(seed, 4, 70, 500);
    ExpectSameAsLiteral(season.teams, season.games, 10);
  }
}

TEST(PickRatings, StagesOnASmallSeason) {
  const std::vector<data::NameText> names = {data::NameText::From("A"), data::NameText::From("B"),
                                             data::NameText::From("C"),
                                             data::NameText::From("IDLE")};
  const std::vector<data::GameRecord> games = {
      MakeGame(1, "A", 30, "B", 10),  //
      MakeGame(2, "C", 0, "A", 0),    // scheduled, never played
      MakeGame(3, "A", 50, "B", 0),   // the selected week: not counted
  };
  // Only weeks 1 and 2 count. If the 50-0 game of week 3 were let in, A would average 35 points
  // better than its opponents and its base would be 135.
  const PickRatings r = ComputePickRatings(data::TeamList(names), games, 3);
  // The base is 100 plus the average scoring margin: A won by 20 and gets 120, B lost by 20 and
  // gets 80.
  EXPECT_EQ(r.PickBase[0], 120.0f);
  EXPECT_EQ(r.PickBase[1], 80.0f);
  // C's only earlier game is unplayed: 0, with no 100 added.
  EXPECT_EQ(r.PickBase[2], 0.0f);
  EXPECT_EQ(r.PickBase[3], 0.0f);
  // A met B (80) and C (0): 120 + (40 - 100).
  EXPECT_EQ(r.PickAdjusted[0], 60.0f);
  // An unplayed game still counts as a meeting, so C, with a base of 0, is corrected by its
  // opponent A just as B is. That makes B 100 and C 20 for the last stage.
  EXPECT_EQ(r.PickAdjusted[1], 80.0f + (120.0f - 100.0f));
  EXPECT_EQ(r.PickAdjusted[2], 0.0f + (120.0f - 100.0f));
  EXPECT_EQ(r.PickAdjusted[3], 0.0f);  // no opponent
  // A met B (100) and C (20): 60 + (60 - 100).
  EXPECT_EQ(r.PickRating[0], 20.0f);
  // A team with no opponent skips the correction. Otherwise it would drop by 100 at each stage
  // instead of staying at 0.
  EXPECT_EQ(r.PickRating[3], 0.0f);
}

TEST(PickRatings, WeekOneRatesNobodyAndPicksNothing) {
  const std::vector<data::NameText> names = {data::NameText::From("A"), data::NameText::From("B")};
  const std::vector<data::GameRecord> games = {MakeGame(1, "A", 30, "B", 10, -3.0f)};
  const data::TeamList teams(names);
  // The only game is in the selected week itself, so there is nothing to rate from. Both ratings
  // stay at 0, and a game needs both teams above 0 to be picked.
  const PickRatings r = ComputePickRatings(teams, games, 1);
  EXPECT_EQ(r.PickRating, (std::vector<float>{0.0f, 0.0f}));
  EXPECT_TRUE(MakePowerPicks(teams, r.PickRating, data::LoadWeekTable(games, 1)).empty());
}

TEST(MakePowerPicks, OnlyGamesWhoseTeamsBothRateAboveZero) {
  const data::TeamList teams(std::vector<data::NameText>{
      data::NameText::From("A"), data::NameText::From("B"), data::NameText::From("C")});
  // Ratings stand in the order of the team list, so C has -2. Negative ratings do occur: the
  // correction takes 100 off the opponents' average, which can outweigh a low base.
  const std::vector<float> rating = {105.0f, 98.5f, -2.0f};
  const std::vector<data::GameRecord> games = {
      MakeGame(5, "A", 24, "B", 20, -3.5f),
      MakeGame(5, "A", 24, "C", 20, -3.5f),         // C rates below 0
      MakeGame(5, "UNLISTED", 24, "B", 20, -3.5f),  // rating 0
  };
  const std::vector<PowerPick> picks = MakePowerPicks(teams, rating, data::LoadWeekTable(games, 5));
  ASSERT_EQ(picks.size(), 1u);
  // A is ahead by 6.5 and gives 3.5, so it is picked by 3; winning 24-20 covers the line.
  EXPECT_EQ(picks[0].PickTeam.Trimmed(), "A");
  EXPECT_EQ(picks[0].PickResult, Settled::kWin);
}

// Sets only what the tally is tested on. The sign of the line makes the pick a favourite
// (negative) or an underdog (positive).
PowerPick Pick(Settled result, float margin, float line) {
  PowerPick pick;
  pick.PickTeam = data::NameText::From("P");
  pick.PickResult = result;
  pick.PickMargin = margin;
  pick.PickLine = line;
  return pick;
}

TEST(TallyPowerPicks, CountsOverTenAndBestBets) {
  const std::vector<PowerPick> picks = {
      Pick(Settled::kWin, 10.0f, -3.0f),        // 1: exactly 10 counts over 10
      Pick(Settled::kLoss, 9.99f, 4.0f),        // 2
      Pick(Settled::kNotPlayed, 30.0f, -3.0f),  // 3: unplayed
      Pick(Settled::kPush, 12.0f, 7.0f),        // 4
      Pick(Settled::kWin, 12.0f, -1.0f),        // 5: equal to 4, later
      Pick(Settled::kNone, 0.0f, 0.0f),         // 6: level sides
  };
  const PowerTotals t = TallyPowerPicks(picks);
  // Unplayed and level picks count as predicted but not in the record, so 6 predictions give 2
  // wins, 1 loss and 1 push.
  EXPECT_EQ(t.predicted, 6);
  EXPECT_EQ(t.wins, 2);
  EXPECT_EQ(t.losses, 1);
  EXPECT_EQ(t.pushes, 1);
  // Picks 1, 4 and 5 count. Pick 3 has the largest margin, 30, but is left out because it was not
  // played.
  EXPECT_EQ(t.over10_games, 3);
  EXPECT_EQ(t.over10_wins, 2);
  EXPECT_EQ(t.over10_losses, 0);
  EXPECT_EQ(t.over10_pushes, 1);
  // Indexes start at 1, and a tie goes to the earlier pick, so 4 beats 5 at 12. Among favourites 5
  // beats 1 by 12 to 10, and among underdogs 4 beats 2 by 12 to 9.99. The unplayed pick 3 cannot
  // be a best bet.
  EXPECT_EQ(t.best.overall.index, 4);
  EXPECT_EQ(t.best.favourite.index, 5);
  EXPECT_EQ(t.best.underdog.index, 4);
}

}  // namespace
}  // namespace predict

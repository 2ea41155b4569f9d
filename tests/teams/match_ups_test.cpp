/*
 * Checks how two teams' earlier results are drawn from the season's records, each seen from that
 * team's own side. When a team stands second in a record, its scores swap, its line changes sign
 * and HOME and AWAY trade places. The cases vary one record at a time, then test which records are
 * kept, in what order and how many.
 */
#include "teams/match_ups.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/season_fixture.h"

namespace teams {
namespace {

using testing_support::GameFields;
using testing_support::MakeGame;
using testing_support::Name;

TEST(MatchUps, EarlierGamesSeenFromEachTeam) {
  const struct {
    const char* name;
    GameFields game;
    char site;
    float line;
    const char* opponent;
    int pf;
    int pa;
  } kCases[] = {
      {"favourite at home",
       {.week = 1,
        .team1 = "Tigers",
        .score1 = 28,
        .team2 = "Owls",
        .score2 = 21,
        .line = -7.0f,
        .site = "HOME"},
       'H',
       -7.0f,
       "Owls",
       28,
       21},
      {"underdog at the opponent's home",
       {.week = 2,
        .team1 = "Owls",
        .score1 = 21,
        .team2 = "Tigers",
        .score2 = 14,
        .line = -7.0f,
        .site = "HOME"},
       'A',
       7.0f,
       "Owls",
       14,
       21},
      {"first team away",
       {.week = 1,
        .team1 = "Tigers",
        .score1 = 3,
        .team2 = "Owls",
        .score2 = 10,
        .line = 3.5f,
        .site = "AWAY"},
       'A',
       3.5f,
       "Owls",
       3,
       10},
      {"second team of an away record",
       {.week = 1, .team1 = "Owls", .score1 = 3, .team2 = "Tigers", .score2 = 10, .site = "AWAY"},
       'H',
       0.0f,
       "Owls",
       10,
       3},
      {"neutral site",
       {.week = 1,
        .team1 = "Owls",
        .score1 = 3,
        .team2 = "Tigers",
        .score2 = 10,
        .line = -2.0f,
        .site = "NEUT"},
       'N',
       2.0f,
       "Owls",
       10,
       3},
      {"bowl",
       {.week = 1, .team1 = "Tigers", .score1 = 3, .team2 = "Owls", .score2 = 10, .site = "BOWL"},
       'B',
       0.0f,
       "Owls",
       3,
       10},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The Bears appear in none of the records, so the right side must stay empty, and week 5 lies
    // after every case's week, so each game counts as earlier.
    const MatchUp m = BuildMatchUp({MakeGame(c.game)}, Name("Tigers"), Name("Bears"), 5);
    ASSERT_EQ(m.left.size(), 1u);
    EXPECT_TRUE(m.right.empty());
    const HistoryEntry& e = m.left[0];
    EXPECT_EQ(e.HistWeek, c.game.week);
    EXPECT_EQ(e.HistSite, c.site);
    // Negating a line of 0 gives -0.0, which still compares equal to 0.0f.
    EXPECT_EQ(e.HistLine, c.line);
    EXPECT_EQ(e.HistOpponent, Name(c.opponent));
    EXPECT_EQ(e.HistPF, c.pf);
    EXPECT_EQ(e.HistPA, c.pa);
  }
}

TEST(MatchUps, OnlyPlayedGamesOfEarlierWeeksInRecordOrder) {
  const std::vector<data::GameRecord> games = {
      MakeGame(3, "Owls", 14, "Tigers", 10),  // earlier, right panel's team too
      MakeGame(1, "Tigers", 20, "Bears", 7), MakeGame(2, "Tigers", 0, "Rams", 0),  // never played
      MakeGame(4, "Tigers", 0, "Owls", 0),   // the selected week
      MakeGame(5, "Tigers", 35, "Rams", 0),  // later
      MakeGame(2, "Owls", 0, "Rams", 6),     // a shutout still counts as played
      MakeGame(1, "Tiger", 9, "Owl", 8),     // other names
  };
  // The Tigers keep weeks 3 and 1, in the order of the records and not sorted by week. The Owls
  // keep week 3 and the 0-6 loss of week 2, because only 0-0 marks a game as unplayed.
  const MatchUp m = BuildMatchUp(games, Name("Tigers"), Name("Owls"), 4);
  ASSERT_EQ(m.left.size(), 2u);
  EXPECT_EQ(m.left[0].HistWeek, 3);
  EXPECT_EQ(m.left[1].HistWeek, 1);
  ASSERT_EQ(m.right.size(), 2u);
  EXPECT_EQ(m.right[0].HistOpponent, Name("Tigers"));
  EXPECT_EQ(m.right[1].HistOpponent, Name("Rams"));
  EXPECT_EQ(m.Rows(), 2);
  // The selected week itself is excluded, so week 1 has no history at all.
  EXPECT_EQ(BuildMatchUp(games, Name("Tigers"), Name("Owls"), 1).Rows(), 0);
}

TEST(MatchUps, HistoriesGrowPastTwentyGames) {
  std::vector<data::GameRecord> games;
  for (int i = 0; i < 25; ++i) {
    games.push_back(MakeGame(1, "Tigers", 10 + i, "Owls", 3));
  }
  // All 25 records share one week and one opponent, and none may be merged or dropped. With the
  // right side empty, Rows() follows the longer side; the last entry has i = 24, so 10 + 24 = 34
  // points.
  const MatchUp m = BuildMatchUp(games, Name("Tigers"), Name("Bears"), 2);
  ASSERT_EQ(m.Rows(), 25);
  EXPECT_EQ(m.left[24].HistPF, 34);
}

}  // namespace
}  // namespace teams

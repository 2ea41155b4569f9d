/*
 * Checks how a list of games becomes one line of season records per listed team. Teams builds the
 * list, MakeGame the games, and TallyTeamReport returns lines in list order, which ExpectRecord
 * compares counter by counter. The first test settles single games and looks at each from both
 * sides; the second adds up a season with one name listed twice and another not listed.
 */
#include "reports/team_report.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/season_fixture.h"

namespace reports {
namespace {

using testing_support::MakeGame;

data::TeamList Teams(const std::vector<std::string_view>& names) {
  std::vector<data::NameText> list;
  for (std::string_view n : names) {
    list.push_back(data::NameText::From(n));
  }
  return data::TeamList(list);
}

// games played, W, L, T, ATS W, L, P.
struct Record {
  int played, su_wins, su_losses, su_ties, ats_wins, ats_losses, ats_pushes;
};

void ExpectRecord(const TeamReportLine& line, const Record& r) {
  EXPECT_EQ(line.totals.GamesPlayed, r.played);
  EXPECT_EQ(line.SuWins, r.su_wins);
  EXPECT_EQ(line.SuLosses, r.su_losses);
  EXPECT_EQ(line.SuTies, r.su_ties);
  EXPECT_EQ(line.AtsWins, r.ats_wins);
  EXPECT_EQ(line.AtsLosses, r.ats_losses);
  EXPECT_EQ(line.AtsPushes, r.ats_pushes);
}

TEST(TeamReport, CountsBothSidesOfEveryGamePlayedOrNot) {
  struct Case {
    const char* name;
    data::GameRecord game;
    Record favourite;
    Record underdog;
  };
  // The line is added to the favourite's margin: above zero is a cover, zero a push, below zero a
  // loss. Unplayed 0-0 at -3 gives -3, so the favourite loses against the line and the underdog
  // wins.
  const Case kCases[] = {
      {"24-24 tie",
       MakeGame(1, "FAV", 24, "DOG", 24, 0.0f),
       {1, 0, 0, 1, 0, 0, 1},
       {1, 0, 0, 1, 0, 0, 1}},
      // Only the games played ask whether the game was played.
      {"unplayed 0-0 at -3",
       MakeGame(1, "FAV", 0, "DOG", 0, -3.0f),
       {0, 0, 0, 1, 0, 1, 0},
       {0, 0, 0, 1, 1, 0, 0}},
      {"unplayed pick'em",
       MakeGame(1, "FAV", 0, "DOG", 0, 0.0f),
       {0, 0, 0, 1, 0, 0, 1},
       {0, 0, 0, 1, 0, 0, 1}},
      {"28-21 at -7 is a push",
       MakeGame(1, "FAV", 28, "DOG", 21, -7.0f),
       {1, 1, 0, 0, 0, 0, 1},
       {1, 0, 1, 0, 0, 0, 1}},
      {"28-21 at -6.5 covers",
       MakeGame(1, "FAV", 28, "DOG", 21, -6.5f),
       {1, 1, 0, 0, 1, 0, 0},
       {1, 0, 1, 0, 0, 1, 0}},
      {"underdog wins outright",
       MakeGame(1, "FAV", 17, "DOG", 20, -3.0f),
       {1, 0, 1, 0, 0, 1, 0},
       {1, 1, 0, 0, 1, 0, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // DOG is listed first although it is the record's second team, so lines[0] is the underdog.
    const std::vector<TeamReportLine> lines = TallyTeamReport(Teams({"DOG", "FAV"}), {c.game});
    ASSERT_EQ(lines.size(), 2u);
    ExpectRecord(lines[1], c.favourite);
    ExpectRecord(lines[0], c.underdog);
  }
}

TEST(TeamReport, AddsUpTheSeasonWithTheLastMatchingEntry) {
  // "FAV" stands twice: the later entry takes its games. "NOBODY" is not listed.
  const data::TeamList teams = Teams({"FAV", "DOG", "FAV", "OTHER"});
  const std::vector<data::GameRecord> games = {
      MakeGame(1, "FAV", 35, "DOG", 14, -7.0f), MakeGame(2, "OTHER", 10, "FAV", 17, -3.0f),
      MakeGame(3, "FAV", 0, "OTHER", 0, -3.0f), MakeGame(4, "NOBODY", 3, "DOG", 0, -1.0f)};
  int calls = 0;
  // The callback runs once per game, numbered from 1, even when one of the teams is not listed.
  const std::vector<TeamReportLine> lines = TallyTeamReport(teams, games, [&](int n, int count) {
    ++calls;
    EXPECT_EQ(n, calls);
    EXPECT_EQ(count, 4);
  });
  EXPECT_EQ(calls, 4);
  ASSERT_EQ(lines.size(), 4u);
  ExpectRecord(lines[0], {0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(lines[0].totals.BaseRating, 100.0f);
  // 35-14 at -7 and 17-10 at +3 are two wins and two covers; the unplayed 0-0 at -3 adds a tie and
  // a loss against the line. The rating is 100 + (52 - 24) / 2 = 114.
  ExpectRecord(lines[2], {2, 2, 0, 1, 2, 1, 0});
  EXPECT_EQ(lines[2].totals.PointsFor, 52);
  EXPECT_EQ(lines[2].totals.PointsAgainst, 24);
  EXPECT_EQ(lines[2].totals.BaseRating, 114.0f);
  ExpectRecord(lines[1], {2, 0, 2, 0, 0, 2, 0});
  EXPECT_EQ(lines[1].totals.BaseRating, 100.0f + -24.0f / 2.0f);
  ExpectRecord(lines[3], {1, 0, 1, 1, 1, 1, 0});
}

}  // namespace
}  // namespace reports

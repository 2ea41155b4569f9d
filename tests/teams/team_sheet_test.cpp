/*
 * Checks the two stages behind a team's sheet: BuildTeamSheet turns the season's records into
 * entries seen from one team, and SeasonTotals adds those entries up by split. Between them,
 * StraightUpResult and SpreadResult settle a single entry. Unplayed games are the delicate point:
 * they stay on the sheet and count in its divisors, yet settle as not played on their own. Power
 * is the average margin per game plus 100.
 */
#include "teams/team_sheet.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/season_fixture.h"

namespace teams {
namespace {

using predict::Settled;
using testing_support::GameFields;
using testing_support::MakeGame;
using testing_support::Name;

// The Tigers' margins are 10, 7, 7, 7 and 4, from 92 points for and 57 against; the Owls-Bears
// game must not enter. Dividing by 11 gives about 103.18, whereas dividing by the five played
// games would give 107.
TEST(TeamSheet, PowerDividesByEveryScheduledGame) {
  using predict::Settled;
  // Five played games with a margin of +35, six still to play.
  std::vector<data::GameRecord> games = {
      MakeGame(1, "Tigers", 30, "Owls", 20),  MakeGame(2, "Owls", 10, "Tigers", 17),
      MakeGame(3, "Tigers", 21, "Bears", 14), MakeGame(4, "Bears", 3, "Tigers", 10),
      MakeGame(5, "Tigers", 14, "Owls", 10),  MakeGame(5, "Owls", 40, "Bears", 0)};
  for (int week = 6; week <= 11; ++week) {
    games.push_back(MakeGame(week, "Tigers", 0, "Bears", 0));
  }
  const TeamSheet sheet = BuildTeamSheet(games, Name("Tigers"));
  EXPECT_EQ(sheet.games, 11);
  ASSERT_EQ(sheet.entries.size(), 11u);
  EXPECT_FLOAT_EQ(sheet.points_for, 92.0f);
  EXPECT_FLOAT_EQ(sheet.points_against, 57.0f);
  const float margin = 35.0f;
  const float per_game = margin / 11.0f;
  // An exact comparison, so the expected value is worked out in float in the same steps: divide
  // first, then add 100. Another order could round differently in the last bit.
  EXPECT_EQ(sheet.power, per_game + 100.0f);
  EXPECT_NEAR(sheet.power, 103.2f, 0.05f);
}

TEST(TeamSheet, PowerOfAllUnplayedIsOneHundredAndNoGamesGivesNone) {
  const std::vector<data::GameRecord> games = {MakeGame(1, "Tigers", 0, "Owls", 0, -3.0f),
                                               MakeGame(2, "Owls", 0, "Tigers", 0, -7.0f)};
  EXPECT_EQ(BuildTeamSheet(games, Name("Tigers")).power, 100.0f);
  // A team without games gets power 0 and not 100, which tells an empty sheet from one whose
  // margin is zero.
  const TeamSheet none = BuildTeamSheet(games, Name("Bears"));
  EXPECT_EQ(none.games, 0);
  EXPECT_TRUE(none.entries.empty());
  EXPECT_EQ(none.power, 0.0f);
}

TEST(TeamSheet, OneGameStandsMirroredOnBothSheets) {
  GameFields fields;
  fields.week = 3;
  fields.team1 = "Tigers";
  fields.score1 = 28;
  fields.team2 = "Owls";
  fields.score2 = 21;
  fields.line = -7.0f;
  fields.site = "HOME";
  fields.surface = "ART";
  const std::vector<data::GameRecord> games = {MakeGame(fields)};

  const SheetEntry home = BuildTeamSheet(games, Name("Tigers")).entries.at(0);
  const SheetEntry away = BuildTeamSheet(games, Name("Owls")).entries.at(0);
  EXPECT_EQ(home.SheetSite, "HOME");
  EXPECT_EQ(away.SheetSite, "AWAY");
  EXPECT_EQ(home.SheetLine, -7.0f);
  EXPECT_EQ(away.SheetLine, 7.0f);
  EXPECT_EQ(home.SheetOpponent, Name("Owls"));
  EXPECT_EQ(away.SheetOpponent, Name("Tigers"));
  EXPECT_EQ(home.SheetPF, 28);
  EXPECT_EQ(home.SheetPA, 21);
  EXPECT_EQ(away.SheetPF, 21);
  EXPECT_EQ(away.SheetPA, 28);
  EXPECT_EQ(away.Week, 3);
  EXPECT_EQ(away.Surface, "ART");
  // The season is not set above; it comes from the fixture's own default.
  EXPECT_EQ(away.Season, 94);
  // A push must be a push from both sides: 28 - 7 equals 21 at home, and 21 + 7 equals 28 away.
  EXPECT_EQ(SpreadResult(home), Settled::kPush);
  EXPECT_EQ(SpreadResult(away), Settled::kPush);
}

TEST(TeamSheet, SitesSeenFromTheSecondTeam) {
  const struct {
    const char* site;
    const char* first;
    const char* second;
  } kCases[] = {{"HOME", "HOME", "AWAY"},
                {"AWAY", "AWAY", "HOME"},
                {"NEUT", "NEUT", "NEUT"},
                {"BOWL", "BOWL", "BOWL"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.site);
    GameFields fields{.week = 1, .team1 = "Tigers", .team2 = "Owls", .site = c.site};
    const std::vector<data::GameRecord> games = {MakeGame(fields)};
    EXPECT_EQ(BuildTeamSheet(games, Name("Tigers")).entries.at(0).SheetSite, c.first);
    EXPECT_EQ(BuildTeamSheet(games, Name("Owls")).entries.at(0).SheetSite, c.second);
  }
}

TEST(TeamSheet, NamesMatchAsWholeFields) {
  const std::vector<data::GameRecord> games = {MakeGame(1, "Texas", 21, "Texas A&M", 14),
                                               MakeGame(2, "Texas Tech", 7, "Rice", 3),
                                               MakeGame(3, "Rice", 10, "Texas", 13)};
  // Matching by prefix would also take in the Texas Tech game of week 2, giving three entries.
  // Texas stands first in week 1 and second in week 3, so both positions are searched.
  const TeamSheet sheet = BuildTeamSheet(games, Name("Texas"));
  ASSERT_EQ(sheet.entries.size(), 2u);
  EXPECT_EQ(sheet.entries[0].Week, 1);
  EXPECT_EQ(sheet.entries[1].Week, 3);
}

// Against the spread, the team's points plus its line are compared with the opponent's: 28 - 6.5 =
// 21.5 beats 21, while 28 - 7.5 = 20.5 does not. A 0-0 score is ruled out before the line is
// applied; otherwise the unplayed case at -3 would read as a loss.
TEST(TeamSheet, Results) {
  const struct {
    const char* name;
    int pf;
    int pa;
    float line;
    Settled su;
    Settled ats;
  } kCases[] = {
      {"win and cover", 28, 21, -6.5f, Settled::kWin, Settled::kWin},
      {"win without cover", 28, 21, -7.5f, Settled::kWin, Settled::kLoss},
      {"win by the line", 28, 21, -7.0f, Settled::kWin, Settled::kPush},
      {"half point never pushes", 21, 28, 7.5f, Settled::kLoss, Settled::kWin},
      {"tie game", 24, 24, 0.0f, Settled::kPush, Settled::kPush},
      {"tie covered by the dog", 24, 24, 3.0f, Settled::kPush, Settled::kWin},
      {"unplayed", 0, 0, -3.0f, Settled::kNotPlayed, Settled::kNotPlayed},
      {"shutout win", 7, 0, -10.0f, Settled::kWin, Settled::kLoss},
      {"shut out", 0, 14, 3.0f, Settled::kLoss, Settled::kLoss},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SheetEntry entry;
    entry.SheetPF = static_cast<int16_t>(c.pf);
    entry.SheetPA = static_cast<int16_t>(c.pa);
    entry.SheetLine = c.line;
    EXPECT_EQ(StraightUpResult(entry), c.su);
    EXPECT_EQ(SpreadResult(entry), c.ats);
  }
}

TEST(SeasonTotals, SplitMembershipIncludingPickEm) {
  // These values are the indexes into the array SeasonTotals returns, so their order must match
  // the order of its splits.
  enum { kOverall, kHome, kAway, kNat, kArt, kFavourite, kUnderdog };
  const struct {
    const char* name;
    const char* site;  // from the team's side
    const char* surface;
    float line;  // from the team's side
    // Listed in ascending order, because the loop below collects the splits by rising index and
    // the vectors are compared whole.
    std::vector<int> splits;
  } kCases[] = {
      {"home favourite", "HOME", "NAT", -3.0f, {kOverall, kHome, kNat, kFavourite}},
      {"away underdog", "AWAY", "ART", 7.0f, {kOverall, kAway, kArt, kUnderdog}},
      {"home underdog", "HOME", "NAT", 2.5f, {kOverall, kHome, kNat, kUnderdog}},
      {"pick'em at home is the favourite",
       "HOME",
       "ART",
       0.0f,
       {kOverall, kHome, kArt, kFavourite}},
      {"pick'em away is the underdog", "AWAY", "NAT", 0.0f, {kOverall, kAway, kNat, kUnderdog}},
      {"pick'em neutral is neither", "NEUT", "NAT", 0.0f, {kOverall, kNat}},
      {"pick'em bowl is neither", "BOWL", "ART", 0.0f, {kOverall, kArt}},
      {"neutral favourite", "NEUT", "NAT", -1.0f, {kOverall, kNat, kFavourite}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TeamSheet sheet;
    SheetEntry entry;
    entry.SheetSite = data::SiteText::From(c.site);
    entry.Surface = data::SurfaceText::From(c.surface);
    entry.SheetLine = c.line;
    entry.SheetPF = 20;
    entry.SheetPA = 10;
    sheet.entries.push_back(entry);
    const auto totals = SeasonTotals(sheet);
    std::vector<int> counted;
    for (int s = 0; s < kSplitCount; ++s) {
      if (totals[static_cast<size_t>(s)].count == 1) {
        counted.push_back(s);
        // One game won 20-10 has a margin of 10, so every split it belongs to shows 110. A split
        // without games keeps power 0, since there is nothing to divide by.
        EXPECT_EQ(totals[static_cast<size_t>(s)].power, 110.0f);
      } else {
        EXPECT_EQ(totals[static_cast<size_t>(s)].count, 0);
        EXPECT_EQ(totals[static_cast<size_t>(s)].power, 0.0f);
      }
    }
    EXPECT_EQ(counted, c.splits);
  }
}

// Totals treat a 0-0 record as a real score, unlike the single-entry results: the three unplayed
// games join the 24-24 game as straight-up ties, and each is settled by its line alone. At +3 that
// is a win, at -3 a loss, at 0 a push.
TEST(SeasonTotals, CountsUnplayedGamesAsTiesAndAgainstTheirLine) {
  // From the team's side: a 24-24 tie at home, three unplayed games with
  // lines -3, +3 and 0 away, and a 28-21 win at -7 on a neutral site.
  const std::vector<data::GameRecord> games = {
      MakeGame(GameFields{.week = 1,
                          .team1 = "Tigers",
                          .score1 = 24,
                          .team2 = "Owls",
                          .score2 = 24,
                          .line = -1.0f,
                          .site = "HOME"}),
      MakeGame(GameFields{
          .week = 2, .team1 = "Tigers", .team2 = "Bears", .line = -3.0f, .site = "HOME"}),
      MakeGame(GameFields{
          .week = 3, .team1 = "Bears", .team2 = "Tigers", .line = -3.0f, .site = "HOME"}),
      MakeGame(GameFields{.week = 4,
                          .team1 = "Owls",
                          .team2 = "Tigers",
                          .line = 0.0f,
                          .site = "HOME",
                          .surface = "ART"}),
      MakeGame(GameFields{.week = 5,
                          .team1 = "Tigers",
                          .score1 = 28,
                          .team2 = "Owls",
                          .score2 = 21,
                          .line = -7.0f,
                          .site = "NEUT"}),
  };
  const auto totals = SeasonTotals(BuildTeamSheet(games, Name("Tigers")));
  const SplitTotals& overall = totals[0];
  EXPECT_EQ(overall.count, 5);
  EXPECT_EQ(overall.su_wins, 1);
  EXPECT_EQ(overall.su_losses, 0);
  EXPECT_EQ(overall.su_ties, 4);
  EXPECT_EQ(overall.ats_wins, 1);    // the unplayed game at +3
  EXPECT_EQ(overall.ats_losses, 2);  // the tie at -1, the unplayed game at -3
  EXPECT_EQ(overall.ats_pushes, 2);  // the unplayed pick'em, the 28-21 at -7
  EXPECT_EQ(overall.points_for, 52);
  EXPECT_EQ(overall.points_against, 45);
  // The margin is 52 - 45 = 7 over all five games, unplayed ones included, which gives 101.4.
  EXPECT_EQ(overall.power, 7.0f / 5.0f + 100.0f);
  EXPECT_EQ(overall.avg_pf, 52.0f / 5.0f);
  EXPECT_EQ(overall.avg_pa, 9.0f);

  // Away holds weeks 3 and 4, where the Tigers are the second team of a HOME record. Both are
  // unplayed, but the count of 2 makes the power 100 and not the 0 of an empty split.
  const SplitTotals& away = totals[2];
  EXPECT_EQ(away.count, 2);
  EXPECT_EQ(away.avg_pf, 0.0f);
  EXPECT_EQ(away.power, 100.0f);
  const SplitTotals& underdog = totals[6];  // +3 away and the pick'em away
  EXPECT_EQ(underdog.count, 2);
  EXPECT_EQ(underdog.ats_wins, 1);
  EXPECT_EQ(underdog.ats_pushes, 1);
  const SplitTotals& art = totals[4];
  EXPECT_EQ(art.count, 1);
}

TEST(SeasonTotals, PointSumsWrapInSixteenBits) {
  TeamSheet sheet;
  SheetEntry entry;
  entry.SheetSite = data::SiteText::From("HOME");
  entry.SheetPF = 30000;
  entry.SheetPA = 0;
  // The same entry twice is two games; nothing removes duplicates.
  sheet.entries = {entry, entry};
  const SplitTotals overall = SeasonTotals(sheet)[0];
  // 30000 + 30000 = 60000 does not fit in int16_t and wraps to 60000 - 65536 = -5536. Power is
  // taken from the wrapped sum, so it comes to -2768 + 100 = -2668; widening the sums would change
  // both figures.
  EXPECT_EQ(overall.points_for, static_cast<int16_t>(-5536));
  EXPECT_EQ(overall.power, -5536.0f / 2.0f + 100.0f);
}

}  // namespace
}  // namespace teams

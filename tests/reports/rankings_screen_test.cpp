#include "reports/rankings_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/keys.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"

namespace reports {
namespace {

namespace key = platform::key;
namespace colours = platform::colours;
using platform::Key;
using testing_support::MakeGame;
using testing_support::MakeTeam;
using testing_support::ScreenHarness;
using testing_support::TempSeason;

// Teams "TEAM 01" to "TEAM nn" and no games, so every team rates 100.0
// and the rankings keep team-file order.
void WriteUnplayedSeason(const TempSeason& season, int count) {
  std::vector<data::TeamRecord> teams;
  for (int t = 1; t <= count; ++t) {
    char name[16];
    std::snprintf(name, sizeof name, "TEAM %02d", t);
    teams.push_back(MakeTeam(name));
  }
  season.WriteTeams(teams);
  season.WriteGames({});
}

// The first and last list positions on a snapshot, as "first-last".
std::string Shown(const platform::Screen& shot) {
  std::string first, last;
  for (int row = 8; row <= 19; ++row) {
    std::string position = platform::TextAt(shot, row, 5, 3);
    position.erase(0, position.find_first_not_of(' '));
    position.erase(position.find_last_not_of(' ') + 1);
    if (position.empty()) {
      continue;
    }
    if (first.empty()) {
      first = position;
    }
    last = position;
  }
  return first.empty() ? "none" : first + "-" + last;
}

TEST(RankingsScreen, PagesTwelveTeamsAtATime) {
  struct Case {
    const char* name;
    int teams;
    std::vector<Key> keys;
    std::vector<std::string> shown;  // at each wait, the last one being the Esc
    void (*feature)(shell::Context&) = &ShowPowerRankings;
  };
  std::vector<Key> seven_downs_esc(7, key::kDown);
  seven_downs_esc.push_back(key::kEsc);
  const Case kCases[] = {
      {"12 teams: Down reaches the end wait, Up shows the page again",
       12,
       {key::kDown, key::kUp, key::kEsc},
       {"1-12", "1-12", "1-12"}},
      {"13 teams: position 13 alone on a fresh frame, Up back to page 1",
       13,
       {key::kDown, key::kUp, key::kEsc},
       {"1-12", "13-13", "1-12"}},
      {"25 teams: Up in the end wait shows the page before the last",
       25,
       {key::kDown, key::kDown, key::kUp, key::kUp, key::kEsc},
       {"1-12", "13-24", "25-25", "13-24", "1-12"}},
      {"fewer than 12: the end wait ignores Up",
       5,
       {key::kUp, key::kDown, key::kEsc},
       {"1-5", "1-5", "1-5"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    WriteUnplayedSeason(season, c.teams);
    ScreenHarness h(season.dir());
    for (const Key& k : c.keys) {
      h.keys.Add(k);
    }
    EXPECT_TRUE(h.Run(c.feature)) << "Esc did not leave the list";
    std::vector<std::string> shown;
    for (const platform::Screen& shot : h.keys.Snapshots()) {
      shown.push_back(Shown(shot));
    }
    EXPECT_EQ(shown, c.shown);
  }
}

// ALPHA beats CHARLIE 28-0 and loses 0-7 to BRAVO; DELTA loses 0-106 to
// ECHO, and FOXTROT has no game.
void WriteSmallSeason(const TempSeason& season) {
  season.WriteTeams({MakeTeam("ALPHA"), MakeTeam("BRAVO"), MakeTeam("CHARLIE"), MakeTeam("DELTA"),
                     MakeTeam("ECHO"), MakeTeam("FOXTROT")});
  season.WriteGames({MakeGame(1, "ALPHA", 28, "CHARLIE", 0, -10.0f),
                     MakeGame(2, "BRAVO", 7, "ALPHA", 0, -3.0f),
                     MakeGame(2, "ECHO", 106, "DELTA", 0, -50.0f)});
}

std::vector<std::string> Rows(const ScreenHarness& h, int count) {
  std::vector<std::string> rows;
  for (int row = 8; row < 8 + count; ++row) {
    rows.push_back(h.Text(row, 5, 30));
  }
  return rows;
}

TEST(RankingsScreen, ListsBaseRatingsBestFirst) {
  TempSeason season;
  WriteSmallSeason(season);
  ScreenHarness h(season.dir());
  h.keys.Add(key::kEsc);
  EXPECT_TRUE(h.Run(&ShowPowerRankings));
  const std::vector<std::string> expected = {
      " 1   ECHO                206.0", " 2   ALPHA               110.5",
      " 3   BRAVO               107.0", " 4   FOXTROT             100.0",
      " 5   CHARLIE              72.0", " 6   DELTA                -6.0"};
  EXPECT_EQ(Rows(h, 6), expected);
  EXPECT_EQ(h.Text(6, 6, 29), "#   Team                Power");
  EXPECT_EQ(h.Text(7, 6, 29), "-   ----                -----");
  EXPECT_EQ(h.Colour(6, 30), colours::kHeading);
  EXPECT_EQ(h.Colour(8, 30), colours::kWindow);
  EXPECT_EQ(h.Text(20, 63, 13), "(ESC) To Exit");
}

TEST(RankingsScreen, SuperRankingsCorrectForTheSchedule) {
  TempSeason season;
  WriteSmallSeason(season);
  ScreenHarness h(season.dir());
  h.keys.Add(key::kEsc);
  EXPECT_TRUE(h.Run(&ShowSuperPowerRankings));
  // BRAVO's only opponent ALPHA rates 110.5: 107 + 10.5. ALPHA met 107 and
  // 72 (average 89.5): 110.5 - 10.5. FOXTROT has no opponent and keeps
  // 100; DELTA and ECHO meet each other and come out at 100 as well, so the
  // four ties keep their team-file order in a list this short.
  const std::vector<std::string> expected = {
      " 1   BRAVO               117.5", " 2   ALPHA               100.0",
      " 3   DELTA               100.0", " 4   ECHO                100.0",
      " 5   FOXTROT             100.0", " 6   CHARLIE              82.5"};
  EXPECT_EQ(Rows(h, 6), expected);
}

TEST(RankingsScreen, EmptyTeamFileLeavesTheProgressBoxAndWaitsForEsc) {
  TempSeason season;
  season.WriteTeams({});
  season.WriteGames(
      {MakeGame(1, "A", 7, "B", 3), MakeGame(1, "C", 7, "D", 3), MakeGame(2, "A", 7, "C", 3)});
  for (auto feature : {&ShowPowerRankings, &ShowSuperPowerRankings}) {
    ScreenHarness h(season.dir());
    h.keys.Add({key::kUp, key::kDown, key::kEsc});
    EXPECT_TRUE(h.Run(feature));
    EXPECT_EQ(h.keys.Snapshots().size(), 3u) << "a key other than Esc left the screen";
    EXPECT_EQ(h.Text(6, 44, 15), "Processing DATA");
    EXPECT_EQ(h.Colour(6, 44), colours::kHeading);
    EXPECT_EQ(h.Text(7, 43, 14), " 3     Of  3  ");
    EXPECT_EQ(h.Text(8, 3, 20), std::string(20, ' ')) << "a list frame was drawn";
  }
}

TEST(TeamReportScreen, ShowsEachTeamsRecordsInFileOrder) {
  TempSeason season;
  WriteSmallSeason(season);
  ScreenHarness h(season.dir());
  h.keys.Add(key::kEsc);
  EXPECT_TRUE(h.Run(&ShowTeamReport));
  EXPECT_EQ(h.Text(6, 6, 70),
            "#   Team             W   L   T    W   L   P     Avg.PF  Avg.PA   Power");
  EXPECT_EQ(h.Text(7, 6, 70),
            "-   ----             -   -   -    -   -   -     ------  ------   -----");
  // ALPHA: won 28-0 at -10 (win, cover), lost 0-7 as a +3 underdog.
  EXPECT_EQ(h.Text(8, 5, 70),
            " 1   ALPHA            1   1   0    1   1   0     14.00    3.50   110.5");
  // An average too wide for its picture is printed in full behind a "%".
  EXPECT_EQ(h.Text(11, 5, 70),
            " 4   DELTA            0   1   0    0   1   0      0.00   %106.00  -6.0");
  // A team without a game: no averages, rating 100.
  EXPECT_EQ(h.Text(13, 5, 70),
            " 6   FOXTROT          0   0   0    0   0   0                     100.0");
}

}  // namespace
}  // namespace reports

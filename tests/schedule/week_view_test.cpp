/*
 * Runs the week screen's three views (schedule, lines and scores) against small seasons and
 * compares the text and colours drawn at fixed rows and columns. Each test writes games to a
 * temporary season, opens a harness on its directory, sets the week and menu code in the context,
 * queues keys ending in Esc, and then runs ViewWeek. The season and the context must be in place
 * before the run. Checks read either the snapshots taken at the key waits, which show how the
 * screen looked before each key was handled, or the harness's screen after the run. Game rows
 * start at row 8 and a full page ends at row 19.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "schedule/schedule.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"

namespace schedule {
namespace {

using testing_support::GameFields;
using testing_support::MakeGame;
using testing_support::ScreenHarness;
using testing_support::TempSeason;
namespace key = platform::key;

// Pads a name with blanks to the 14 cells of a team column, so a comparison also proves that the
// rest of the field is blank. A name longer than 14 characters would be cut.
std::string Team(std::string_view name) {
  std::string s(name);
  s.resize(14, ' ');
  return s;
}

// The text from column 5 with each item placed at its column.
std::string Placed(const std::vector<std::pair<int, std::string>>& items) {
  std::string line;
  for (const auto& [col, text] : items) {
    // Items must come in ascending column order, starting at 5 or later. The resize pads the gap
    // with blanks, so " 3 " at 5 followed by "HOME" at 10 gives three characters, two blanks, then
    // the site. An item that starts before the previous one ends would cut that one short.
    line.resize(static_cast<size_t>(col - 5), ' ');
    line += text;
  }
  return line;
}

TEST(ViewWeekTest, ThreeViewsLayOutTheGames) {
  TempSeason season;
  // The games of week 3 fill rows 8 to 11 in the order written here, one for each site code. The
  // week 4 game must be filtered out, which the blank row 12 in the schedule case checks.
  season.WriteGames({
      MakeGame({.week = 3,
                .team1 = "Rice",
                .score1 = 21,
                .team2 = "Duke",
                .score2 = 14,
                .line = -7.0f,
                .site = "HOME",
                .surface = "ART"}),
      MakeGame({.week = 3, .team1 = "Rice", .team2 = "Duke", .site = "AWAY", .surface = "NAT"}),
      MakeGame({.week = 3,
                .team1 = "Army",
                .team2 = "Navy",
                .line = -3.5f,
                .site = "NEUT",
                .surface = "TUR"}),
      MakeGame({.week = 3, .team1 = "Utah", .team2 = "Iowa", .site = "BOWL"}),
      MakeGame({.week = 4, .team1 = "Other", .team2 = "Week"}),
  });
  struct Row {
    int row;
    int col;
    std::string text;
  };
  struct Case {
    const char* name;
    shell::MenuCode code;
    std::vector<Row> rows;
  };
  // The schedule puts the home team first, so the AWAY game swaps to Duke, Rice on row 9. ART and
  // NAT are spelled out while TUR appears as stored, and NEUT is printed after the surface where
  // BOWL leaves blanks. The lines view prints the site code itself, BOWL included, and drops a
  // zero fraction: -7.0 becomes "-7 " but -3.5 stays "-3.5 ".
  const Case kCases[] = {
      {"schedule",
       shell::MenuCode::kViewSchedule,
       {{6, 5, "Week Home Team           Away Team           Surface"},
        {7, 5, "---- ---------           ---------           -------"},
        {8, 5, " 3   " + Team("Rice") + "      " + Team("Duke") + "      Artificial"},
        {9, 10, Team("Duke") + "      " + Team("Rice") + "      Natural   "},
        {10, 10, Team("Army") + "      " + Team("Navy") + "      TUR         NEUT"},
        {11, 10, Team("Utah") + "      " + Team("Iowa") + "      Natural     " + "    "},
        {12, 5, std::string(20, ' ')}}},
      {"lines",
       shell::MenuCode::kViewLines,
       {{6, 5, "Week Site      Favorite            Line      Underdog"},
        {7, 5, "---- ----      --------            ----      --------"},
        {8, 5,
         Placed({{5, " 3 "}, {10, "HOME"}, {20, Team("Rice")}, {40, "-7 "}, {50, Team("Duke")}})},
        {10, 5,
         Placed({{5, " 3 "}, {10, "NEUT"}, {20, Team("Army")}, {40, "-3.5 "}, {50, Team("Navy")}})},
        {11, 10, "BOWL"}}},
      {"scores",
       shell::MenuCode::kViewScores,
       {{6, 5, "Week Site      Favorite            Score     Underdog            Score"},
        {7, 5, "---- ----      --------            -----     --------            -----"},
        {8, 5,
         Placed({{5, " 3 "},
                 {10, "HOME"},
                 {20, Team("Rice")},
                 {40, " 21 "},
                 {50, Team("Duke")},
                 {70, " 14 "}})},
        {9, 40, " 0 "}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh harness for each case keeps the queued keys, snapshots and screen of one view out of
    // the next.
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 3;
    h.ctx.MenuCode = c.code;
    h.keys.Add(key::kEsc);
    ASSERT_TRUE(h.Run(&ViewWeek));
    const platform::Screen& shown = h.keys.Snapshots().at(0);
    for (const Row& r : c.rows) {
      // The expected text sets how many cells are read, so its trailing blanks are checked too.
      // Its byte count serves as the cell count because these strings are plain ASCII.
      EXPECT_EQ(platform::TextAt(shown, r.row, r.col, static_cast<int>(r.text.size())), r.text)
          << "row " << r.row;
    }
    EXPECT_EQ(platform::ColourAt(shown, 6, 5), (platform::Colour{14, 4}));
    // Column 10 of row 8 holds text in all three views: the R of Rice in the schedule, the H of
    // HOME in the other two.
    EXPECT_EQ(platform::ColourAt(shown, 8, 10), (platform::Colour{15, 4}));
  }
}

// A week with a total in GAMEINFO.CSV gets the "Total" column at the right
// of the lines view, inside the window; a week without keeps the written
// layout, and the other views never show it.
TEST(ViewWeekTest, LinesViewShowsTotalsWhereTheWeekHasThem) {
  TempSeason season;
  season.WriteGames({MakeGame({.week = 2, .team1 = "Rice", .team2 = "Duke", .line = -7.0f}),
                     MakeGame({.week = 2, .team1 = "Army", .team2 = "Navy", .line = -3.0f}),
                     MakeGame({.week = 3, .team1 = "Utah", .team2 = "Iowa", .line = -1.0f})});
  // The first row names the teams in the opposite order to the game, Duke before Rice, and must
  // still match it. The week 3 row has an opening line but an empty total, so a row in the file is
  // not enough to bring up the column.
  const std::string info =
      "week,team_a,team_b,no_line,total,open_line\n"
      "2,Duke,Rice,,52.5,\n"
      "3,Utah,Iowa,,,-2\n";
  season.WriteBytes("GAMEINFO.CSV", std::vector<uint8_t>(info.begin(), info.end()));
  struct Case {
    const char* name;
    int week;
    shell::MenuCode code;
    std::string heading;  // row 6 from column 64
    std::string first;    // row 8 from column 64
  };
  // From column 64, "  Total" puts its T at column 66. In the scores view the same stretch ends at
  // column 70, where the S of the second "Score" heading stands.
  const Case kCases[] = {
      {"lines with a total", 2, shell::MenuCode::kViewLines, "  Total", "   52.5 "},
      {"lines without totals", 3, shell::MenuCode::kViewLines, "       ", "        "},
      {"scores never", 2, shell::MenuCode::kViewScores, "      S", "       "}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = static_cast<int16_t>(c.week);
    h.ctx.MenuCode = c.code;
    h.keys.Add(key::kEsc);
    ASSERT_TRUE(h.Run(&ViewWeek));
    const platform::Screen& shown = h.keys.Snapshots().at(0);
    EXPECT_EQ(platform::TextAt(shown, 6, 64, static_cast<int>(c.heading.size())), c.heading);
    EXPECT_EQ(platform::TextAt(shown, 8, 64, static_cast<int>(c.first.size())), c.first);
    // The width is given as 2 cells, since the border glyph takes several bytes in UTF-8 but one
    // cell on the screen. It stands at column 77 whether or not the total is shown.
    EXPECT_EQ(platform::TextAt(shown, 8, 76, 2), " ║");
  }
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 2;
  h.ctx.MenuCode = shell::MenuCode::kViewLines;
  h.keys.Add(key::kEsc);
  ASSERT_TRUE(h.Run(&ViewWeek));
  EXPECT_EQ(h.Text(7, 66, 5), "-----");
  EXPECT_EQ(h.Colour(6, 66), (platform::Colour{14, 4}));
  EXPECT_EQ(h.Text(9, 64, 8), "        ");  // Army-Navy has no total
}

// The unlisted game comes first in the file, so Rice on row 8 shows that a skipped game leaves no
// gap, and the blank row 9 shows that it is not moved further down either.
TEST(ViewWeekTest, GameWithUnknownSiteTakesNoScheduleRow) {
  TempSeason season;
  season.WriteGames({MakeGame({.week = 1, .team1 = "Odd", .team2 = "Site", .site = "XXXX"}),
                     MakeGame({.week = 1, .team1 = "Rice", .team2 = "Duke"})});
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 1;
  h.ctx.MenuCode = shell::MenuCode::kViewSchedule;
  h.keys.Add(key::kEsc);
  ASSERT_TRUE(h.Run(&ViewWeek));
  EXPECT_EQ(h.Text(8, 10, 14), Team("Rice"));
  EXPECT_EQ(h.Text(9, 10, 14), std::string(14, ' '));
}

// The week has games, so the schedule shows its window and headings even
// when none of them can be listed there.
TEST(ViewWeekTest, WeekOfUnlistedGamesShowsTheEmptyWindow) {
  TempSeason season;
  season.WriteGames({MakeGame({.week = 1, .team1 = "Odd", .team2 = "Site", .site = "XXXX"})});
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 1;
  h.ctx.MenuCode = shell::MenuCode::kViewSchedule;
  h.keys.Add(key::kEsc);
  ASSERT_TRUE(h.Run(&ViewWeek));
  EXPECT_EQ(h.Text(6, 5, 14), "Week Home Team");
  // Twenty cells from column 5 cover both the week number and the whole first team field, so a
  // partly drawn row would fail as well.
  EXPECT_EQ(h.Text(8, 5, 20), std::string(20, ' '));
}

TEST(ViewWeekTest, EmptyWeekDrawsNothingAndWaitsForEsc) {
  TempSeason season;
  season.WriteGames({MakeGame(1, "Rice", 0, "Duke", 0)});
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 2;
  h.ctx.MenuCode = shell::MenuCode::kViewSchedule;
  // Marks the spot where the headings would go. The text survives only if the view leaves that
  // spot undrawn.
  h.screen.Put(6, 5, "selector");
  h.keys.Add({key::kDown, key::kUp, key::kEnter, key::kEsc});
  ASSERT_TRUE(h.Run(&ViewWeek));
  EXPECT_EQ(h.Text(6, 5, 8), "selector");
  // Four keys give four waits: Down, Up and Enter each lead to another wait, and Esc ends the last
  // one. Had an earlier key closed the view, there would be fewer snapshots.
  EXPECT_EQ(h.keys.Snapshots().size(), 4u);
}

// Team names "G01".."G25" show which games stand on the page at each wait.
TEST(ViewWeekTest, PagingFollowsTheFullPageAndEndWaits) {
  struct Case {
    const char* name;
    int games;
    std::vector<platform::Key> keys;
    // For each wait: the first and last game on the page (0 for an empty row 19).
    std::vector<std::pair<int, int>> pages;
  };
  // Each list of pages has one entry more than its keys, because the first wait comes before any
  // key and the added Esc is read at the last. With 13 games, Down moves from 1-12 to a page
  // holding just game 13, and Up goes back. Up on the first page and Down on the last leave the
  // page as it is.
  const Case kCases[] = {
      {"12 games: down then up shows the page again",
       12,
       {key::kDown, key::kDown, key::kUp},
       {{1, 12}, {1, 12}, {1, 12}, {1, 12}}},
      {"13 games", 13, {key::kDown, key::kUp}, {{1, 12}, {13, 0}, {1, 12}}},
      {"13 games: down at the end does nothing",
       13,
       {key::kDown, key::kDown, key::kEnter},
       {{1, 12}, {13, 0}, {13, 0}, {13, 0}}},
      {"25 games",
       25,
       {key::kUp, key::kDown, key::kDown, key::kUp, key::kUp, key::kUp},
       {{1, 12}, {1, 12}, {13, 24}, {25, 0}, {13, 24}, {1, 12}, {1, 12}}},
      {"menu letters page", 25, {"P", "P", "H"}, {{1, 12}, {13, 24}, {25, 0}, {13, 24}}},
      {"more than 50 games are all shown",
       60,
       {key::kDown, key::kDown, key::kDown, key::kDown},
       {{1, 12}, {13, 24}, {25, 36}, {37, 48}, {49, 60}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    std::vector<data::GameRecord> games;
    for (int i = 1; i <= c.games; ++i) {
      char name[16];
      // Two digits keep each name at three characters, the width read back below, so a case must
      // stay under 100 games.
      std::snprintf(name, sizeof name, "G%02d", i);
      games.push_back(MakeGame(1, name, 0, "Away", 0));
    }
    season.WriteGames(games);
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 1;
    h.ctx.MenuCode = shell::MenuCode::kViewSchedule;
    for (const platform::Key& k : c.keys) {
      h.keys.Add(k);
    }
    h.keys.Add(key::kEsc);
    ASSERT_TRUE(h.Run(&ViewWeek));
    const auto& snaps = h.keys.Snapshots();
    // Stops here on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(snaps.size(), c.pages.size());
    for (size_t i = 0; i < snaps.size(); ++i) {
      SCOPED_TRACE("wait " + std::to_string(i + 1));
      char first[16];
      std::snprintf(first, sizeof first, "G%02d", c.pages[i].first);
      EXPECT_EQ(platform::TextAt(snaps[i], 8, 10, 3), first);
      // Three blanks are expected when the page ends before row 19, as when game 25 stands alone
      // on the third page.
      std::string last = "   ";
      if (c.pages[i].second > 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "G%02d", c.pages[i].second);
        last = buf;
      }
      EXPECT_EQ(platform::TextAt(snaps[i], 19, 10, 3), last);
    }
  }
}

}  // namespace
}  // namespace schedule

#include <gtest/gtest.h>

#include "platform/colour.h"
#include "platform/screen.h"
#include "support/screen_text.h"
#include "data/game_info.h"
#include "reports/rankings_screen.h"
#include "schedule/schedule.h"
#include "shell/frames.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"

namespace shell {
namespace {

// Each counter at the cells the screens were written with, in (15,4), with
// its box and label.
TEST(ProgressBox, CountersStandWhereTheScreensWantThem) {
  struct Case {
    const char* name;
    const ProgressBox& box;
    int row;
    int n_col, of_col, count_col;
    int label_row, label_col;
  };
  const Case kCases[] = {
      {"records", kRecordProgress, 7, 43, 50, 53, 6, 44},
      {"teams", kTeamProgress, 7, 44, 48, 50, 6, 44},
      {"games", kGameProgress, 15, 8, 13, 16, 14, 8},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    platform::Screen screen;
    c.box.Draw(screen);
    c.box.Count(screen, 7, 120);
    EXPECT_EQ(platform::TextAt(screen, c.row, c.n_col, 3), " 7 ");
    EXPECT_EQ(platform::TextAt(screen, c.row, c.of_col, 2), "Of");
    EXPECT_EQ(platform::TextAt(screen, c.row, c.count_col, 5), " 120 ");
    EXPECT_EQ(platform::ColourAt(screen, c.row, c.n_col), platform::colours::kWindow);
    EXPECT_EQ(
        platform::TextAt(screen, c.label_row, c.label_col, static_cast<int>(c.box.label.size())),
        c.box.label);
    EXPECT_EQ(platform::ColourAt(screen, c.label_row, c.label_col), platform::colours::kHeading);
    EXPECT_EQ(platform::TextAt(screen, c.box.row, c.box.col, 1), "╔");
    EXPECT_EQ(platform::TextAt(screen, c.box.row + 3, c.box.col + 19, 1), "╝");
  }
}

// A season of a million records keeps the counter inside its box: each
// number whole where it fits once its blanks go, else cut before "Of", and
// the border stands.
TEST(ProgressBox, CountersOfLargeSeasonsStayInsideTheBox) {
  struct Case {
    const char* name;
    const ProgressBox& box;
    int n;
    const char* counter;  // the third row, border to border
  };
  const Case kCases[] = {
      {"records", kRecordProgress, 1000000, "║1000000Of  1000000║"},
      {"teams", kTeamProgress, 10000, "║ %10 Of 1000000   ║"},
      {"games", kGameProgress, 100000, "║ %100 Of  1000000 ║"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    platform::Screen screen;
    c.box.Draw(screen);
    c.box.Count(screen, c.n, 1000000);
    EXPECT_EQ(platform::TextAt(screen, c.box.row + 2, c.box.col, 20), c.counter);
  }
}

// Long work shows its progress box while it computes, not only once it
// waits: the screen is shown at the first and the last record at least.
TEST(ProgressBox, LongWorkShowsItsProgressWhileItComputes) {
  testing_support::TempSeason season;
  season.WriteTeams(testing_support::MakeTeams({"Army", "Navy"}));
  std::vector<data::GameRecord> games(3000, testing_support::MakeGame(1, "Army", 21, "Navy", 14));
  season.WriteGames(games);
  testing_support::ScreenHarness h(season.dir());
  h.keys.Add(platform::key::kEsc);
  ShowProgressOn(&h.keys);
  EXPECT_TRUE(h.Run(&reports::ShowSuperPowerRankings));
  ShowProgressOn(nullptr);
  EXPECT_GE(h.keys.Shows(), 4) << "first and last record, first and last team";
  // The last screen shown before the list: the team counter at its end.
  EXPECT_EQ(platform::TextAt(h.keys.LastShown(), 6, 44, 15), "Processing DATA");
  EXPECT_EQ(platform::TextAt(h.keys.LastShown(), 7, 44, 9), " 2  Of 2 ");
}

// A big side file parsed for a screen shows the progress box meanwhile, and
// the screen that follows is the one drawn without it.
TEST(ProgressBox, ABigSideFileParsedShowsTheBoxAndLeavesTheScreenAsItWas) {
  testing_support::TempSeason season;
  season.WriteTeams(testing_support::MakeTeams({"Army", "Navy"}));
  season.WriteGames({testing_support::MakeGame(3, "Army", 21, "Navy", 14, -3.5f)});
  std::string text(data::kGameInfoHeader);
  text += "\n3,Army,Navy,,44.5,\n";
  for (int i = 0; i < 12000; ++i) {
    text += "9,Team " + std::to_string(i) + ",Rival " + std::to_string(i) + ",1,,\n";
  }
  season.WriteBytes("GAMEINFO.CSV", std::vector<uint8_t>(text.begin(), text.end()));
  auto view_lines = [&](bool watched) {
    testing_support::ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 3;
    h.ctx.MenuCode = MenuCode::kViewLines;
    h.keys.Add(platform::key::kEsc);
    if (watched) {
      WatchLongReads(h.ctx);
    }
    h.Run(&schedule::ViewWeek);
    if (watched) {
      EXPECT_EQ(platform::TextAt(h.keys.LastShown(), 14, 32, 15), "Processing DATA");
    }
    return std::make_pair(h.keys.Shows(), h.keys.Snapshots().front());
  };
  // Parsed the first time (shown), taken as parsed the second (not shown).
  const auto [shows, watched] = view_lines(true);
  const auto [no_shows, plain] = view_lines(false);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(no_shows, 0);
  EXPECT_TRUE(watched.Cells() == plain.Cells());
  EXPECT_NE(platform::RowText(plain, 8).find("44.5"), std::string::npos);
}

}  // namespace
}  // namespace shell

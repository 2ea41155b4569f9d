/*
 * Runs the menu bar, its pull-downs, both week selectors, the start-up sequence and the image
 * display with queued keys, and checks the screen and what was started. The fixture's table is the
 * program's own with RecordFeature in place of the real features, so choosing an item only notes
 * its week and code in g_started. That variable is shared: SetUp clears it before each fixture
 * test, and tests that start several features clear it in between. A run either returns or stops
 * when its keys are used up, and many checks read the screen left at that wait.
 */
#include "shell/menus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "app/features.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"

namespace shell {
namespace {

using platform::Colour;
using platform::Key;
namespace key = platform::key;
using testing_support::ScreenHarness;

// Also the colour of box frames, plain items and the cleared image screen. The week selectors swap
// the pair: there the highlighted week is in kBar and the others are in kHighlight.
constexpr Colour kBar{15, 1};
constexpr Colour kHighlight{15, 4};

// What the last feature started by the menus was handed.
struct Started {
  int calls = 0;
  int16_t week = 0;
  MenuCode code = MenuCode::kNone;
};
// Global because a feature is handed nothing but the Context, so the recorder has no other way
// back to the test. calls adds up over runs, hence the resets within a test.
Started g_started;

void RecordFeature(Context& ctx) {
  ++g_started.calls;
  // Week and code are copied at the moment of the call, because entering the bar again sets them
  // back to 0 and kNone.
  g_started.week = ctx.SelectedWeek;
  g_started.code = ctx.MenuCode;
}

// The program's table with every built feature replaced by the recorder,
// and "Delete Game" left unbuilt.
FeatureTable RecordingTable() {
  FeatureTable table = app::Features();
  for (MenuRow& row : table) {
    // Rows without a feature stay that way, so the tests also meet unbuilt items of the program's
    // own table, such as "Print Score Sheet".
    if (row.entry != nullptr) {
      row.entry = row.code == MenuCode::kDeleteGame ? nullptr : &RecordFeature;
    }
  }
  return table;
}

class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override { g_started = {}; }

  // Runs one entry of the main menu bar with the keys; true when it asked
  // for the bar to be entered again.
  bool RunBar(std::initializer_list<Key> keys) {
    h.keys.Add(keys);
    bool again = false;
    // Run gives false when the keys are used up while the menus still wait, and again then stays
    // false. RunBar({}) therefore draws the bar and stops at its first wait.
    ran_out_ = !h.Run([&](Context& ctx) { again = MainMenuBar(ctx, table); });
    return again;
  }
  // The highlighted title on row 2, read from the screen at the last wait.
  std::string HighlightedTitle() const {
    const auto& shot = h.keys.LastSnapshot();
    for (const PullDown& menu : MenuBar(table)) {
      if (platform::ColourAt(shot, 2, menu.bar_col) == kHighlight) {
        return std::string(menu.title);
      }
    }
    return "";
  }

  ScreenHarness h;
  FeatureTable table = RecordingTable();
  bool ran_out_ = false;
};

TEST_F(MenusTest, BarDrawsSevenTitlesAndTheMainTexts) {
  RunBar({});
  const char* titles[] = {"Schedule",  "Lines",  "Scores",   "View Teams",
                          "Predictor", "Trends", "Utilities"};
  const int cols[] = {3, 15, 23, 32, 45, 57, 67};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(titles[i]);
    EXPECT_EQ(h.Text(2, cols[i], static_cast<int>(std::strlen(titles[i]))), titles[i]);
    EXPECT_EQ(h.Colour(2, cols[i]), i == 0 ? kHighlight : kBar);
  }
  EXPECT_EQ(h.Text(23, 15, 9), "Varsitron");
  EXPECT_EQ(h.Colour(23, 15), kBar);
  EXPECT_EQ(h.Text(23, 71, 7), "Ver 2.0");
  EXPECT_EQ(h.Colour(23, 71), (Colour{7, 1}));
}

// On the PC an extended key arrives as a zero and a second code, and that code equals the letter M
// for Right, K for Left and the semicolon for F1. The menus take these characters as the keys
// themselves, unlike the form editor, where menu letters are text.
TEST_F(MenusTest, BarMovesWrapAndTakeLettersAsArrows) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    const char* highlighted;
  };
  const Case kCases[] = {
      {"left wraps to the last title", {key::kLeft}, "Utilities"},
      {"right wraps to the first", {key::kLeft, key::kRight}, "Schedule"},
      {"M acts as Right", {"M"}, "Lines"},
      {"K acts as Left", {"K"}, "Utilities"},
      {"Down opens nothing", {key::kRight, key::kDown}, "Lines"},
      {"other keys only redraw", {key::kRight, "x", key::kF1}, "Lines"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScreenHarness fresh;
    for (const Key& k : c.keys) {
      fresh.keys.Add(k);
    }
    fresh.Run([&](Context& ctx) { MainMenuBar(ctx, table); });
    std::string found;
    for (const PullDown& menu : MenuBar(table)) {
      if (platform::ColourAt(fresh.keys.LastSnapshot(), 2, menu.bar_col) == kHighlight) {
        // Collects instead of stopping at the first hit: two lit titles would give a text such as
        // "ScheduleLines" and none an empty one, and both fail the comparison.
        found += std::string(menu.title);
      }
    }
    EXPECT_EQ(found, c.highlighted);
  }
}

TEST_F(MenusTest, EachPullDownShowsItsBoxAndItems) {
  struct Case {
    int position;  // of the title on the bar
    int width;
    // The items plus a border line above and below: nine Predictor items make 11.
    int rows;
    std::vector<std::string> items;
  };
  const Case kCases[] = {
      {1,
       20,
       7,
       {"View Schedule", "Add Regular Game", "Add NEUT Game", "Add BOWL Game", "Delete Game"}},
      {2, 17, 6, {"View Lines", "Enter Lines", "Enter Totals", "Bets"}},
      {3, 17, 4, {"View Scores", "Enter Scores"}},
      // The five written items, then the four added at the end; the box grows.
      {5,
       22,
       11,
       {"Predict Winners  ", "QUICK Predict    ", "Game Match-UPS   ", "Check Predictions",
        "** POWER PICKS **", "Margin Picks     ", "Season Record    ", "Total Picks      ",
        "Week Board       "}},
      {6,
       25,
       9,
       {"Favorite VS Underdog", "Home VS Away        ", "Line Report         ",
        "Team Report         ", "Power Rankings      ", "Super Power Rankings",
        "Conference Report   "}},
      {7,
       22,
       6,
       {"Setup Program    ", "Print Score Sheet", "Missing Data     ", "Write to File    "}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("title " + std::to_string(c.position));
    ScreenHarness fresh;
    for (int i = 1; i < c.position; ++i) {
      fresh.keys.Add(key::kRight);
    }
    fresh.keys.Add(key::kEnter);
    fresh.Run([&](Context& ctx) { MainMenuBar(ctx, table); });
    const auto& shot = fresh.keys.LastSnapshot();
    // Box corners at row 5, column 5, in (15,1).
    EXPECT_EQ(platform::TextAt(shot, 5, 5, 1), "╔");
    EXPECT_EQ(platform::TextAt(shot, 5, 5 + c.width - 1, 1), "╗");
    EXPECT_EQ(platform::TextAt(shot, 5 + c.rows - 1, 5, 1), "╚");
    EXPECT_EQ(platform::TextAt(shot, 5 + c.rows - 1, 5 + c.width - 1, 1), "╝");
    EXPECT_EQ(platform::ColourAt(shot, 5, 5), kBar);
    for (size_t i = 0; i < c.items.size(); ++i) {
      const int row = 6 + static_cast<int>(i);
      const int len = static_cast<int>(c.items[i].size());
      EXPECT_EQ(platform::TextAt(shot, row, 7, len), c.items[i]);
      // The first item is highlighted over its text only; Power picks is yellow.
      const Colour plain = c.items[i] == "** POWER PICKS **" ? Colour{14, 1} : kBar;
      // Trailing blanks in an item belong to its text. "Predict Winners  " has 17 characters, so
      // the highlight covers columns 7 to 23 and column 24 is back in kBar.
      EXPECT_EQ(platform::ColourAt(shot, row, 7 + len - 1), i == 0 ? kHighlight : plain);
      EXPECT_EQ(platform::ColourAt(shot, row, 7 + len), kBar);
    }
  }
}

TEST(MenuTableTest, EveryRowBelongsToATitleAndCodesAreUnique) {
  const FeatureTable& table = app::Features();
  std::set<MenuCode> codes;
  size_t placed = 0;
  for (const PullDown& menu : MenuBar(table)) {
    // A title that starts a feature itself, as View Teams does, has no item for it, so its row is
    // counted through started. A row placed under no title makes the sum fall short of the table's
    // size.
    placed += menu.items.size() + (menu.started != nullptr ? 1 : 0);
  }
  EXPECT_EQ(placed, table.size()) << "a row names a menu that is not on the bar";
  for (const MenuRow& row : table) {
    SCOPED_TRACE(std::string(row.text));
    EXPECT_TRUE(codes.insert(row.code).second) << "code used twice";
    EXPECT_NE(row.code, MenuCode::kNone);
  }
}

// The written two items keep their codes; "Enter Totals", last, starts code
// 12 through the week selector.
TEST_F(MenusTest, LinesPullDownEndsWithEnterTotalsAndBets) {
  // Right goes to Lines and Enter opens it on "View Lines". Up wraps to "Bets", the second Up
  // reaches "Enter Totals", Enter opens the week selector on Week 1, and Down and Enter choose
  // Week 2.
  RunBar({key::kRight, key::kEnter, key::kUp, key::kUp, key::kEnter, key::kDown, key::kEnter});
  EXPECT_EQ(g_started.calls, 1);
  EXPECT_EQ(g_started.code, MenuCode::kEnterTotals);
  EXPECT_EQ(CodeNumber(MenuCode::kEnterTotals), 12);
  EXPECT_EQ(g_started.week, 2);
  g_started = {};
  ScreenHarness last;
  last.keys.Add({key::kRight, key::kEnter, key::kUp, key::kEnter, key::kEnter});
  last.Run([&](Context& ctx) { MainMenuBar(ctx, table); });
  EXPECT_EQ(g_started.code, MenuCode::kBets);
  EXPECT_EQ(CodeNumber(MenuCode::kBets), 13);
  for (int item = 0; item < 2; ++item) {
    SCOPED_TRACE(item);
    g_started = {};
    ScreenHarness fresh;
    fresh.keys.Add({key::kRight, key::kEnter});
    for (int i = 0; i < item; ++i) {
      fresh.keys.Add(key::kDown);
    }
    fresh.keys.Add({key::kEnter, key::kEnter});
    fresh.Run([&](Context& ctx) { MainMenuBar(ctx, table); });
    EXPECT_EQ(CodeNumber(g_started.code), item == 0 ? 6 : 7);
  }
}

TEST_F(MenusTest, PowerPicksIsYellow) {
  // Down four times from the first item: the fifth, Power picks.
  RunBar({key::kRight, key::kRight, key::kRight, key::kRight, key::kEnter, key::kDown, key::kDown,
          key::kDown, key::kDown});
  EXPECT_EQ(h.Text(10, 7, 17), "** POWER PICKS **");
  // The highlight changes only the second number, so the item keeps its 14 on the highlight's 4.
  EXPECT_EQ(h.Colour(10, 7), (Colour{14, 4}));
  EXPECT_EQ(h.Colour(6, 7), kBar);
  ScreenHarness other;
  other.keys.Add({key::kRight, key::kRight, key::kRight, key::kRight, key::kEnter});
  other.Run([&](Context& ctx) { MainMenuBar(ctx, table); });
  EXPECT_EQ(other.Colour(10, 7), (Colour{14, 1}));
}

TEST_F(MenusTest, PredictorEndsWithMarginPicksSeasonRecordTotalPicksAndWeekBoard) {
  // Nine items stand in rows 6 to 14. Up from the first wraps to row 14, and two more reach row
  // 12.
  RunBar({key::kRight, key::kRight, key::kRight, key::kRight, key::kEnter, key::kUp, key::kUp,
          key::kUp});
  EXPECT_EQ(h.Text(12, 7, 17), "Season Record    ");
  EXPECT_EQ(h.Colour(12, 7), kHighlight);
  EXPECT_EQ(h.Colour(11, 7), kBar);

  // Enter on "Season Record    " starts it at once; "Margin Picks     "
  // goes through the week selector with code 18.
  ScreenHarness record;
  record.keys.Add({key::kRight, key::kRight, key::kRight, key::kRight, key::kEnter, key::kUp,
                   key::kUp, key::kUp, key::kEnter});
  // Run being true shows that the feature started without a further key; a week selector would
  // still be waiting for one.
  EXPECT_TRUE(record.Run([&](Context& ctx) { MainMenuBar(ctx, table); }));
  EXPECT_EQ(g_started.calls, 1);
  g_started = {};
  ScreenHarness picks;
  picks.keys.Add({key::kRight, key::kRight, key::kRight, key::kRight, key::kEnter, key::kUp,
                  key::kUp, key::kUp, key::kUp, key::kEnter, key::kDown, key::kEnter});
  EXPECT_TRUE(picks.Run([&](Context& ctx) { MainMenuBar(ctx, table); }));
  EXPECT_EQ(g_started.calls, 1);
  EXPECT_EQ(g_started.code, MenuCode::kMarginPicks);
  EXPECT_EQ(g_started.week, 2);
  // "Total Picks      " goes through the week selector with code 20, and
  // "Week Board       ", last, with code 14.
  g_started = {};
  ScreenHarness totals;
  totals.keys.Add({key::kRight, key::kRight, key::kRight, key::kRight, key::kEnter, key::kUp,
                   key::kUp, key::kEnter, key::kDown, key::kDown, key::kEnter});
  EXPECT_TRUE(totals.Run([&](Context& ctx) { MainMenuBar(ctx, table); }));
  EXPECT_EQ(g_started.code, MenuCode::kTotalPicks);
  EXPECT_EQ(CodeNumber(MenuCode::kTotalPicks), 20);
  EXPECT_EQ(g_started.week, 3);
  g_started = {};
  ScreenHarness board;
  board.keys.Add({key::kRight, key::kRight, key::kRight, key::kRight, key::kEnter, key::kUp,
                  key::kEnter, key::kDown, key::kEnter});
  EXPECT_TRUE(board.Run([&](Context& ctx) { MainMenuBar(ctx, table); }));
  // The recorder draws nothing, so the pull-down is still on the screen after the feature has
  // returned.
  EXPECT_EQ(board.Text(14, 7, 17), "Week Board       ");
  EXPECT_EQ(g_started.code, MenuCode::kWeekBoard);
  EXPECT_EQ(CodeNumber(MenuCode::kWeekBoard), 14);
  EXPECT_EQ(g_started.week, 2);
}

TEST_F(MenusTest, PullDownWrapsAndIgnoresItemsWithoutAFeature) {
  // Schedule: Up from the first item goes to "Delete Game", Enter there does
  // nothing (the recording table leaves it unbuilt), and Down wraps to the first.
  RunBar({key::kEnter, key::kUp, key::kEnter});
  // The keys ran out, which means that Enter on the unbuilt item neither started a feature nor
  // closed the pull-down.
  EXPECT_TRUE(ran_out_);
  EXPECT_EQ(h.Colour(10, 7), kHighlight);
  EXPECT_EQ(h.Text(10, 7, 11), "Delete Game");
  h.keys.Add({key::kDown});
  ScreenHarness again;
  again.keys.Add({key::kEnter, key::kUp, key::kDown});
  again.Run([&](Context& ctx) { MainMenuBar(ctx, table); });
  EXPECT_EQ(again.Colour(6, 7), kHighlight);
  EXPECT_EQ(g_started.calls, 0);

  ScreenHarness utilities;
  // Left from the first title wraps to Utilities. Enter on its second item has no effect, and Left
  // and Right do not leave an open pull-down, so the highlight is still on that item at the end.
  utilities.keys.Add({key::kLeft, key::kEnter, key::kDown, key::kEnter, key::kLeft, key::kRight});
  EXPECT_FALSE(utilities.Run([&](Context& ctx) { MainMenuBar(ctx, table); }));
  EXPECT_EQ(utilities.Text(7, 7, 17), "Print Score Sheet");
  EXPECT_EQ(utilities.Colour(7, 7), kHighlight);
  EXPECT_EQ(g_started.calls, 0);
}

TEST_F(MenusTest, WeekSelectorMovesAsListed) {
  struct Case {
    const char* name;
    std::vector<Key> moves;  // from "Week 1  "
    int week;
  };
  // The selector has two columns of eight: Weeks 1 to 8 on the left, Weeks 9 to 15 and BOWL,
  // number 16, on the right. Left and Right both cross to the other column in the same row, so 3
  // becomes 11 and 16 becomes 8. Up and Down follow the numbers and wrap between 16 and 1.
  const Case kCases[] = {
      {"Right on Week 3 gives Week 11", {key::kDown, key::kDown, key::kRight}, 11},
      {"Right on BOWL gives Week 8", {key::kUp, key::kRight}, 8},
      {"Left on Week 1 gives Week 9", {key::kLeft}, 9},
      {"Left on Week 8 gives BOWL", {key::kUp, key::kLeft, key::kLeft}, 16},
      {"Up on Week 1 gives BOWL", {key::kUp}, 16},
      {"Down on BOWL gives Week 1", {key::kUp, key::kDown}, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_started = {};
    ScreenHarness fresh;
    fresh.keys.Add(key::kEnter);  // Schedule, "View Schedule"
    fresh.keys.Add(key::kEnter);
    for (const Key& k : c.moves) {
      fresh.keys.Add(k);
    }
    fresh.keys.Add(key::kEnter);
    bool again = false;
    EXPECT_TRUE(fresh.Run([&](Context& ctx) { again = MainMenuBar(ctx, table); }));
    // Once the feature has finished, the bar returns true, which asks the caller to enter it
    // again.
    EXPECT_TRUE(again);
    EXPECT_EQ(g_started.calls, 1);
    EXPECT_EQ(g_started.week, c.week);
    EXPECT_EQ(g_started.code, MenuCode::kViewSchedule);
  }
}

TEST_F(MenusTest, WeekSelectorLayoutAndHighlight) {
  RunBar({key::kRight, key::kEnter, key::kDown, key::kEnter, key::kRight});
  // "Enter Lines" opened the selector: box at row 5, column 29, 27 wide.
  EXPECT_EQ(h.Text(5, 29, 1), "╔");
  EXPECT_EQ(h.Text(5, 55, 1), "╗");
  EXPECT_EQ(h.Text(14, 29, 1), "╚");
  EXPECT_EQ(h.Text(6, 33, 8), "Week 1  ");
  EXPECT_EQ(h.Text(13, 33, 8), "Week 8  ");
  EXPECT_EQ(h.Text(6, 43, 8), "Week 9  ");
  EXPECT_EQ(h.Text(13, 43, 8), " *BOWL* ");
  EXPECT_EQ(h.Colour(6, 43), (Colour{15, 1}));  // Week 9 highlighted
  EXPECT_EQ(h.Colour(6, 33), (Colour{15, 4}));
  // The pull-down stays drawn behind the selector.
  EXPECT_EQ(h.Text(7, 7, 11), "Enter Lines");
}

TEST_F(MenusTest, TrendsSelectorMovesAndF1ChoosesAllGames) {
  struct Case {
    const char* name;
    std::vector<Key> moves;
    Key choose;
    int week;
  };
  // ALL GAMES is passed on as week 17. Sideways moves differ from the other selector: Left on Week
  // 1 gives 10 here but 9 there, and Right on Week 10 gives 1. The first case goes from 1 to 10, 9
  // and then 17. F1 gives 17 even while Week 3 is highlighted.
  const Case kCases[] = {
      {"Right on Week 9 gives ALL GAMES", {key::kLeft, key::kUp, key::kRight}, key::kEnter, 17},
      {"Right on Week 10 gives Week 1", {key::kLeft, key::kRight}, key::kEnter, 1},
      {"Left on Week 1 gives Week 10", {key::kLeft}, key::kEnter, 10},
      {"Left on ALL GAMES gives Week 9", {key::kUp, key::kLeft}, key::kEnter, 9},
      {"Down on ALL GAMES gives Week 1", {key::kUp, key::kDown}, key::kEnter, 1},
      {"F1 anywhere is all games", {key::kDown, key::kDown}, key::kF1, 17},
      {"semicolon acts as F1", {}, ";", 17},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_started = {};
    ScreenHarness fresh;
    fresh.keys.Add({key::kLeft, key::kLeft, key::kEnter, key::kDown, key::kEnter});  // Home VS Away
    for (const Key& k : c.moves) {
      fresh.keys.Add(k);
    }
    fresh.keys.Add(c.choose);
    EXPECT_TRUE(fresh.Run([&](Context& ctx) { MainMenuBar(ctx, table); }));
    EXPECT_EQ(g_started.calls, 1);
    EXPECT_EQ(g_started.week, c.week);
    EXPECT_EQ(g_started.code, MenuCode::kHomeVsAway);
  }
}

TEST_F(MenusTest, TrendsSelectorLayout) {
  RunBar({key::kLeft, key::kLeft, key::kEnter, key::kEnter});
  EXPECT_EQ(h.Text(5, 32, 1), "╔");
  EXPECT_EQ(h.Text(15, 32, 1), "╚");
  EXPECT_EQ(h.Text(6, 36, 8), "Week 1  ");
  EXPECT_EQ(h.Text(6, 46, 8), "Week 9  ");
  EXPECT_EQ(h.Text(14, 36, 14), "(F1) ALL GAMES");
  EXPECT_EQ(h.Colour(6, 36), (Colour{15, 1}));
}

TEST_F(MenusTest, EscAtEveryLevelReturnsToTheBar) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
  };
  const Case kCases[] = {
      {"pull-down", {key::kRight, key::kRight, key::kEnter, key::kEsc}},
      {"week selector", {key::kEnter, key::kEnter, key::kEsc}},
      {"trends selector", {key::kLeft, key::kLeft, key::kEnter, key::kEnter, key::kEsc}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_started = {};
    ScreenHarness fresh;
    for (const Key& k : c.keys) {
      fresh.keys.Add(k);
    }
    bool again = false;
    // A single Esc is enough from a selector too: it does not stop at the pull-down behind it, and
    // the call returns true with nothing started.
    EXPECT_TRUE(fresh.Run([&](Context& ctx) { again = MainMenuBar(ctx, table); }));
    EXPECT_TRUE(again);
    EXPECT_EQ(g_started.calls, 0);
    // Entering the bar again shows "Schedule" highlighted.
    fresh.Run([&](Context& ctx) { MainMenuBar(ctx, table); });
    EXPECT_EQ(fresh.Colour(2, 3), kHighlight);
    EXPECT_EQ(fresh.Colour(2, 57), kBar);
  }
}

TEST_F(MenusTest, ItemsStartedAtOnceAndViewTeams) {
  RunBar({key::kRight, key::kRight, key::kRight, key::kEnter});
  EXPECT_EQ(g_started.calls, 1);  // View Teams, no pull-down
  EXPECT_EQ(g_started.code, MenuCode::kViewTeams);
  g_started = {};
  ScreenHarness trends;
  trends.keys.Add({key::kLeft, key::kLeft, key::kEnter, key::kDown, key::kDown, key::kEnter});
  EXPECT_TRUE(trends.Run([&](Context& ctx) { MainMenuBar(ctx, table); }));
  EXPECT_EQ(g_started.calls, 1);  // Line Report
  EXPECT_EQ(g_started.code, MenuCode::kLineReport);
}

TEST_F(MenusTest, EnteringTheBarResetsTheState) {
  // Values that differ from the reset ones. No key is queued, so the reset has to happen before
  // the first wait.
  h.ctx.SelectedWeek = 6;
  h.ctx.MenuCode = shell::MenuCode::kPredictWinners;
  RunBar({});
  EXPECT_EQ(h.ctx.SelectedWeek, 0);
  EXPECT_EQ(h.ctx.MenuCode, MenuCode::kNone);
}

TEST(ProgramTest, StartUpShowsImagesThenTheBarAndExitsWithTheNotice) {
  ScreenHarness h;  // no images in the folder: each shows a cleared (15,1) screen
  // Four title keys, one for the introduction (left pending and discarded by
  // the bar), Esc on the bar, a key on the exit image.
  h.keys.Add({"a", "b", "c", "d", "e", key::kEsc, "f"});
  // The table is empty, yet "Schedule" is expected below: the bar draws its titles without needing
  // rows for them.
  EXPECT_TRUE(h.Run([&](Context& ctx) { RunProgram(ctx, FeatureTable{}); }));
  const auto& shots = h.keys.Snapshots();
  // One snapshot for each key: 0 to 3 are the title images, 4 the introduction, 5 the bar and 6
  // the exit image.
  ASSERT_EQ(shots.size(), 7u);
  EXPECT_EQ(platform::ColourAt(shots[0], 12, 40), kBar);
  EXPECT_EQ(platform::TextAt(shots[5], 2, 3, 8), "Schedule");
  EXPECT_FALSE(h.screen.CursorState().visible);
  // The exit notice on a cleared (7,0) screen.
  EXPECT_EQ(h.Colour(1, 1), (Colour{7, 0}));
  EXPECT_EQ(h.Text(7, 15, 1), "╔");
  EXPECT_EQ(h.Text(7, 61, 1), "╗");
  EXPECT_EQ(h.Text(19, 15, 1), "╚");
  EXPECT_EQ(h.Text(19, 61, 1), "╝");
  EXPECT_EQ(h.Colour(8, 15), kBar);
  EXPECT_EQ(h.Text(8, 61, 1), "║");
}

TEST(ProgramTest, SkippingTheIntroductionGoesStraightToTheBar) {
  ScreenHarness h;
  h.keys.Add({key::kEsc, "f"});
  EXPECT_TRUE(h.Run([&](Context& ctx) { RunProgram(ctx, FeatureTable{}, {.skip_intro = true}); }));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 2u) << "the first key was not read by the bar";
  EXPECT_EQ(platform::TextAt(shots[0], 2, 3, 8), "Schedule");
  EXPECT_EQ(platform::ColourAt(shots[0], 2, 3), kHighlight);
  EXPECT_EQ(h.Colour(1, 1), (Colour{7, 0})) << "Esc on the bar did not lead to the exit";
}

TEST(ProgramTest, ImagesComeFromTheSeasonFolderFirstThenTheProgramsOwn) {
  const std::filesystem::path sample = VARSITRON_SAMPLE_DIR;
  testing_support::TempSeason season;
  testing_support::TempSeason program;
  std::filesystem::copy_file(sample / "VR1.SCR", program.dir() / "VR1.SCR");
  std::filesystem::copy_file(sample / "VR2.SCR", program.dir() / "VR2.SCR");
  // The season's own VR2.SCR is the sample's VR3.SCR.
  std::filesystem::copy_file(sample / "VR3.SCR", season.dir() / "vr2.scr");
  auto shown = [&](std::string_view name) {
    ScreenHarness h(season.dir());
    // The first folder does not exist, so the search has to pass over it and go on to the
    // program's folder.
    h.ctx.image_folders = {season.dir() / "nowhere", program.dir()};
    ShowImage(h.ctx, name);
    return platform::ScreenText(h.screen);
  };
  auto image_of = [&](const char* file) {
    ScreenHarness h(sample);
    ShowImage(h.ctx, file);
    return platform::ScreenText(h.screen);
  };
  EXPECT_EQ(shown("VR1.SCR"), image_of("VR1.SCR")) << "the program's image was not found";
  // The season's file is named vr2.scr in lower case, so the name must be matched without regard
  // to case, and the season folder must be searched before image_folders.
  EXPECT_EQ(shown("VR2.SCR"), image_of("VR3.SCR")) << "the season's own image did not win";
  // Images that failed to load would all give the same cleared screen and make the comparisons
  // above agree for nothing; two different screens rule that out.
  EXPECT_NE(image_of("VR1.SCR"), image_of("VR3.SCR"));
}

TEST(ProgramTest, MissingImageShowsAClearedBlueScreen) {
  ScreenHarness h;
  // Differs from kBar, so the last check can tell that ShowImage puts the caller's colour back
  // after clearing the screen.
  h.screen.SetColour(Colour{14, 4});
  h.screen.Put(3, 3, "old");
  ShowImage(h.ctx, "VR1.SCR");
  EXPECT_EQ(h.Text(3, 3, 3), "   ");
  EXPECT_EQ(h.Colour(3, 3), kBar);
  EXPECT_EQ(h.screen.CurrentColour(), (Colour{14, 4}));
}

}  // namespace
}  // namespace shell

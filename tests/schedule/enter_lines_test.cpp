/*
 * Runs EnterLines through its three steps: choose a game, choose the favourite, type the points.
 * The file holds the favourite as team 1 with a negative line, so naming team 2 swaps the two
 * sides of the record before the line is stored. After an entry the chooser moves to the next game
 * of the week, which the tests read from later snapshots. Records of other weeks and stray bytes
 * at the end must come through unchanged, and a write that fails must leave a message and not the
 * typed line on the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/season_files.h"
#include "platform/keys.h"
#include "schedule/game_file_run.h"
#include "schedule/hooked_keyboard.h"
#include "schedule/schedule.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"

namespace schedule {
namespace {

using testing_support::GameFileBytes;
using testing_support::MakeGame;
using testing_support::ScreenHarness;
using testing_support::TempSeason;
namespace key = platform::key;

const data::GameRecord kOtherWeek = MakeGame(2, "Utah", 0, "Iowa", 0);
// Both scores and both conferences differ, so a swap that forgets one of the pairs shows up in the
// bytes.
const data::GameRecord kRiceDuke = MakeGame({.week = 3,
                                             .team1 = "Rice",
                                             .score1 = 10,
                                             .team2 = "Duke",
                                             .score2 = 3,
                                             .site = "HOME",
                                             .conf1 = 8,
                                             .conf2 = 1});

TEST(EnterLinesTest, StoresTheLineOfTheNamedFavourite) {
  // The same game seen from Duke's side: teams, scores and conferences change places and HOME
  // becomes AWAY, as Rice, still the home team, is now team 2.
  data::GameRecord turned = MakeGame({.week = 3,
                                      .team1 = "Duke",
                                      .score1 = 3,
                                      .team2 = "Rice",
                                      .score2 = 10,
                                      .line = -3.5f,
                                      .site = "AWAY",
                                      .conf1 = 1,
                                      .conf2 = 8});
  data::GameRecord kept = kRiceDuke;
  struct Case {
    const char* name;
    std::vector<platform::Key> keys;
    data::GameRecord stored;
    std::string favourite;  // under "Favorite:" afterwards
    std::string line;       // under "Line" afterwards
  };
  // Points given by the favourite are stored below zero: 3.5 typed becomes -3.5.
  kept.Line = -3.5f;
  data::GameRecord esc = kRiceDuke;
  // This record serves the case that types minus 3. The case that leaves the field with Esc
  // compares with the unchanged kRiceDuke.
  esc.Line = -3.0f;
  data::GameRecord blank = kRiceDuke;
  // The first Enter takes the game, the second the favourite, the third the line. Right and Left
  // both switch between the two teams and wrap: from Rice, Right gives Duke, Right gives Rice
  // again and Left gives Duke, so that case expects the turned record. A typed minus does not
  // reverse the sign, since 3 and -3 both store -3.0.
  const Case kCases[] = {
      {"team 1 by 3.5",
       {key::kEnter, key::kEnter, "3", ".", "5", key::kEnter},
       kept,
       "Rice",
       " -3.5"},
      {"team 2 turns the game round",
       {key::kEnter, key::kDown, key::kEnter, "3", ".", "5", key::kEnter},
       turned,
       "Duke",
       " -3.5"},
      {"right and left move the choice",
       {key::kEnter, key::kRight, key::kRight, key::kLeft, key::kEnter, "3", ".", "5", key::kEnter},
       turned,
       "Duke",
       " -3.5"},
      {"minus 3 gives 3 points, as 3 does",
       {key::kEnter, key::kEnter, "-", "3", key::kEnter},
       esc,
       "Rice",
       " -3.0"},
      {"esc in the field keeps the stored line",
       {key::kEnter, key::kEnter, "7", key::kEsc},
       kRiceDuke,
       "Rice",
       "  0.0"},
      {"blank field is pick'em", {key::kEnter, key::kEnter, key::kEnter}, blank, "Rice", "  0.0"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The game is record 2 between two records of week 2, so a write at a wrong offset damages a
    // neighbour or the odd byte behind them.
    const GameFileRun run = RunOnGameFile(&EnterLines, {kOtherWeek, kRiceDuke, kOtherWeek}, {0x7F},
                                          3, shell::MenuCode::kEnterLines, c.keys);
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(run.bytes, GameFileWithTail({kOtherWeek, c.stored, kOtherWeek}, {0x7F}));
    // With one game in the week, the step to the next game comes back to the same one, so the last
    // snapshot shows what was just stored.
    EXPECT_EQ(platform::TextAt(run.last, 6, 27, 4), c.favourite);
    EXPECT_EQ(platform::TextAt(run.last, 6, 72, 5), c.line);
  }
}

TEST(EnterLinesTest, FavouriteBoxAndLineField) {
  TempSeason season;
  season.WriteGames({kRiceDuke});
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 3;
  // Snapshots 1 and 2 show the favourite box before and after Down, 3 the empty line field, 5 the
  // field after the refused letter, and 6 the chooser once the line is stored.
  h.keys.Add({key::kEnter, key::kDown, key::kEnter, "1", "a", key::kEnter, key::kEsc});
  ASSERT_TRUE(h.Run(&EnterLines));
  const auto& snaps = h.keys.Snapshots();
  ASSERT_EQ(snaps.size(), 7u);
  // The selection window, then the favourite box with team 1 and then team 2 chosen.
  EXPECT_EQ(platform::TextAt(snaps[0], 8, 3, 72),
            "║ ↑or↓ to Cycle Through Games    (F10) To Enter All Games    (N) No Line");
  EXPECT_EQ(platform::TextAt(snaps[1], 12, 22, 28), "Rice              VS    Duke");
  EXPECT_EQ(platform::TextAt(snaps[1], 12, 63, 17), "◄ Select Favorite");
  EXPECT_EQ(platform::ColourAt(snaps[1], 12, 22), (platform::Colour{14, 4}));
  EXPECT_EQ(platform::ColourAt(snaps[1], 12, 46), (platform::Colour{15, 1}));
  EXPECT_EQ(platform::ColourAt(snaps[2], 12, 22), (platform::Colour{15, 1}));
  EXPECT_EQ(platform::ColourAt(snaps[2], 12, 46), (platform::Colour{14, 4}));
  // The line box after the turn-round: the letter beeps and is not taken.
  EXPECT_EQ(platform::TextAt(snaps[3], 16, 32, 20), "║ Enter Line:      ║");
  EXPECT_EQ(platform::ColourAt(snaps[3], 16, 46), (platform::Colour{12, 0}));
  EXPECT_EQ(platform::TextAt(snaps[5], 16, 46, 4), "1   ");
  EXPECT_EQ(h.keys.Beeps(), 1);
  // Back at the selection, the boxes are shaded away.
  std::string shade;
  // 62 cells from column 18 reach column 79, the whole width of the favourite box with its hint.
  for (int i = 0; i < 62; ++i) {
    shade += "░";
  }
  EXPECT_EQ(platform::TextAt(snaps[6], 12, 18, 62), shade);
  EXPECT_EQ(platform::TextAt(snaps[6], 16, 32, 3), "░░░");
  EXPECT_EQ(platform::TextAt(snaps[6], 6, 27, 4), "Duke");
}

TEST(EnterLinesTest, F10AsksEveryGameInTurnThenShowsTheFirst) {
  TempSeason season;
  const std::vector<data::GameRecord> games = {
      MakeGame(5, "Army", 0, "Navy", 0), MakeGame(4, "Utah", 0, "Iowa", 0),
      MakeGame(5, "Rice", 0, "Duke", 0), MakeGame(5, "Ohio", 0, "Yale", 0)};
  season.WriteGames(games);
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 5;
  // Down first moves to Rice - Duke, which proves that F10 starts from the first game of the week
  // and not from the one shown.
  h.keys.Add({key::kDown, key::kF10});
  for (const char* line : {"1", "2", "3"}) {
    h.keys.Add({key::kEnter, line, key::kEnter});
  }
  h.keys.Add(key::kEsc);
  ASSERT_TRUE(h.Run(&EnterLines));
  // The week's games are records 1, 3 and 4. Utah - Iowa of week 4 lies between them and must be
  // skipped without using up one of the typed lines.
  std::vector<data::GameRecord> want = games;
  want[0].Line = -1.0f;
  want[2].Line = -2.0f;
  want[3].Line = -3.0f;
  EXPECT_EQ(season.ReadBytes(data::kGameFileName), GameFileBytes(want));
  // Each favourite box names the game of its turn; the selection window
  // shows each game that follows the first.
  const auto& snaps = h.keys.Snapshots();
  ASSERT_EQ(snaps.size(), 12u);
  const char* kFavourites[] = {"Army", "Rice", "Ohio"};
  // Two keys come before the first box and each game takes three, so the boxes open at snapshots
  // 2, 5 and 8. In the first of them the chooser behind still shows Rice, the game on which F10
  // was pressed.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(platform::TextAt(snaps[2 + 3 * i], 12, 22, 4), kFavourites[i]);
    EXPECT_EQ(platform::TextAt(snaps[2 + 3 * i], 6, 27, 4), i == 0 ? "Rice" : kFavourites[i]);
  }
  EXPECT_EQ(platform::TextAt(snaps[11], 6, 27, 4), "Army");
  EXPECT_EQ(platform::TextAt(snaps[11], 6, 72, 5), " -1.0");
}

TEST(EnterLinesTest, EnterWalksThroughTheWeekAndWraps) {
  TempSeason season;
  season.WriteGames({MakeGame(5, "Army", 0, "Navy", 0), MakeGame(5, "Rice", 0, "Duke", 0)});
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 5;
  // Up from Army wraps to Rice. The three Enters then take the game, its first team and a blank
  // line, and the step after the last game wraps to Army.
  h.keys.Add({key::kUp, key::kEnter, key::kEnter, key::kEnter});
  h.keys.Add(key::kEsc);
  ASSERT_TRUE(h.Run(&EnterLines));
  const auto& snaps = h.keys.Snapshots();
  EXPECT_EQ(platform::TextAt(snaps[0], 6, 27, 4), "Army");
  EXPECT_EQ(platform::TextAt(snaps[1], 6, 27, 4), "Rice");  // Up from the first game
  EXPECT_EQ(platform::TextAt(h.keys.LastSnapshot(), 6, 27, 4), "Army");
}

TEST(EnterLinesTest, UnknownSiteKeepsTeamOneAsFavourite) {
  TempSeason season;
  // Turning HOME gives AWAY, but XX has no such counterpart, so this game cannot be turned round.
  data::GameRecord odd = MakeGame({.week = 1, .team1 = "Rice", .team2 = "Duke", .site = "XX"});
  season.WriteGames({odd});
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 1;
  // Down offers Duke and Up goes back to Rice before the 4 is typed. The stored record must keep
  // Rice as team 1, the site XX and a line of -4.0.
  h.keys.Add({key::kEnter, key::kDown, key::kEnter, key::kEnter, key::kUp, key::kEnter, "4",
              key::kEnter, key::kEsc});
  ASSERT_TRUE(h.Run(&EnterLines));
  odd.Line = -4.0f;
  EXPECT_EQ(season.ReadBytes(data::kGameFileName), GameFileBytes({odd}));
}

TEST(EnterLinesTest, EmptyWeekReturnsAtOnce) {
  TempSeason season;
  season.WriteGames({kRiceDuke});
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 9;
  // No key is queued, so a screen that waited for one could not return true.
  EXPECT_TRUE(h.Run(&EnterLines));
}

TEST(EnterLinesTest, FailedWriteShowsTheMessageAndGoesOn) {
  TempSeason season;
  season.WriteGames({kRiceDuke});
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 3;
  h.keys.Add({key::kEnter, key::kEnter, "7", key::kEnter, "x", key::kEsc});
  // Another program empties the game file while the line is typed.
  bool returned = RunHooked(
      h, 3, [&] { season.WriteGames({}); }, &EnterLines);
  ASSERT_TRUE(returned);
  const auto& snaps = h.keys.Snapshots();
  // The message, then the week read again has no game left: the screen ends.
  ASSERT_EQ(snaps.size(), 5u);
  const std::string message = platform::ScreenText(snaps[4]);
  EXPECT_NE(message.find("Rice - Duke of week 3 is no longer in"), std::string::npos) << message;
  EXPECT_NE(message.find("was written"), std::string::npos) << message;
  EXPECT_EQ(platform::TextAt(snaps[4], 6, 72, 5), "  0.0") << "the stored line beside the message";
  EXPECT_TRUE(season.ReadBytes(data::kGameFileName).empty());
}

}  // namespace
}  // namespace schedule

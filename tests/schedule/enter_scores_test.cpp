/*
 * Drives EnterScores from the chooser through the two score fields to the bytes in the game file.
 * Enter on a game opens the first field, Enter there goes on to the second, and Enter in the
 * second or F10 stores both scores and moves to the next game, wrapping at the end of the week.
 * Stored scores can be wider than the two-digit fields, so several tests check what is shown and
 * kept then. One test runs the other choosers as well, since they show the line in the same way.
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

// Week 6 owns records 1, 3 and 4, so the number of a game in the week differs from its record from
// the second game on. The stored 100 does not fit a two-digit field, and the -3.5 gives the first
// game a line to show.
const std::vector<data::GameRecord> kSeason = {
    MakeGame(6, "Army", 0, "Navy", 0, -3.5f), MakeGame(5, "Utah", 0, "Iowa", 0),
    MakeGame(6, "Rice", 0, "Duke", 0), MakeGame(6, "Ohio", 100, "Yale", 7)};

TEST(EnterScoresTest, StoresBothScoresWhenTheEditorReturns) {
  struct Case {
    const char* name;
    std::vector<platform::Key> keys;
    int record;  // 1-based record that changes
    int score1;
    int score2;
    int beeps;
  };
  // Up from the first game reaches record 4, as two Downs do. Its 100 opens as a blank field, and
  // Enter on the blank keeps 100 and does not store 0. Letters and the minus beep, hence 2 beeps,
  // while a space or a third digit does not: 1, 0, 0 leaves 10. F10 in the first field keeps the
  // second score as stored.
  const Case kCases[] = {
      {"both scores typed",
       {key::kEnter, "2", "1", key::kEnter, "1", "4", key::kEnter},
       1,
       21,
       14,
       0},
      {"f10 in the first field", {key::kEnter, "9", key::kF10}, 1, 9, 0, 0},
      {"a stored 100 opens blank and Enter keeps it, the other score with its digits",
       {key::kDown, key::kDown, key::kEnter, key::kEnter, key::kEnter},
       4,
       100,
       7,
       0},
      {"only digits are taken", {key::kUp, key::kEnter, "a", "-", "3", key::kF10}, 4, 3, 7, 2},
      {"three digits do not fit", {key::kDown, key::kEnter, "1", "0", "0", key::kF10}, 3, 10, 0, 0},
      {"spaces inside are ignored", {key::kEnter, " ", "6", key::kF10}, 1, 6, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const GameFileRun run =
        RunOnGameFile(&EnterScores, kSeason, {9, 9, 9}, 6, shell::MenuCode::kEnterScores, c.keys);
    ASSERT_TRUE(run.returned);
    std::vector<data::GameRecord> want = kSeason;
    // Records count from 1 and the vector from 0. The rest of the season is compared too, so a
    // score written to a wrong record fails the test.
    want[static_cast<size_t>(c.record - 1)].Score1 = static_cast<int16_t>(c.score1);
    want[static_cast<size_t>(c.record - 1)].Score2 = static_cast<int16_t>(c.score2);
    EXPECT_EQ(run.bytes, GameFileWithTail(want, {9, 9, 9}));
    EXPECT_EQ(run.beeps, c.beeps);
  }
}

TEST(EnterScoresTest, ChooserShowsTheGameAndWraps) {
  TempSeason season;
  season.WriteGames(kSeason);
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 6;
  // Two Ups go from Army over Ohio to Rice, where 24 and 20 are typed. Snapshot 3 is the open
  // first field, 6 the second field, 9 the next game after the entry and 10 the game after Down.
  h.keys.Add({key::kUp, key::kUp, key::kEnter, "2", "4", key::kEnter, "2", "0", key::kEnter});
  h.keys.Add({key::kDown, key::kEsc});
  ASSERT_TRUE(h.Run(&EnterScores));
  const auto& snaps = h.keys.Snapshots();
  ASSERT_EQ(snaps.size(), 11u);
  // Game 1 with its line, then Up from the first game shows the last one.
  EXPECT_EQ(platform::TextAt(snaps[0], 7, 5, 27), "Week: 6     Favorite: Army ");
  EXPECT_EQ(platform::TextAt(snaps[0], 7, 72, 5), " -3.5");
  EXPECT_EQ(platform::TextAt(snaps[0], 9, 5, 10), "Game #: 1 ");
  EXPECT_EQ(platform::TextAt(snaps[0], 11, 37, 17), "(ENTER) To Select");
  EXPECT_EQ(platform::TextAt(snaps[0], 11, 64, 13), "(ESC) To Exit");
  EXPECT_EQ(platform::ColourAt(snaps[0], 7, 5), (platform::Colour{14, 4}));
  EXPECT_EQ(platform::ColourAt(snaps[0], 7, 27), (platform::Colour{15, 4}));
  EXPECT_EQ(platform::TextAt(snaps[1], 7, 27, 4), "Ohio");
  EXPECT_EQ(platform::TextAt(snaps[1], 9, 27, 4), "%100");  // a stored 100 overflows "##"
  EXPECT_EQ(platform::TextAt(snaps[2], 7, 27, 4), "Rice");
  EXPECT_EQ(platform::TextAt(snaps[2], 9, 27, 4), " 0  ");  // no digit of 100 left standing
  // The score fields in (11,0); after the entry the next game, and Down from
  // the last game wraps to game 1.
  EXPECT_EQ(platform::ColourAt(snaps[3], 9, 27), (platform::Colour{11, 0}));
  // A stored 0 opens as an empty field, so the first digit typed does not land beside an old one.
  EXPECT_EQ(platform::TextAt(snaps[6], 9, 52, 2), "  ");
  EXPECT_EQ(platform::TextAt(snaps[9], 7, 27, 4), "Ohio");
  // The number counts within the week: Ohio - Yale is record 4 of the file but game 3 of week 6.
  EXPECT_EQ(platform::TextAt(snaps[9], 9, 5, 10), "Game #: 3 ");
  EXPECT_EQ(platform::TextAt(snaps[10], 7, 27, 4), "Army");
  std::vector<data::GameRecord> want = kSeason;
  want[2].Score1 = 24;
  want[2].Score2 = 20;
  EXPECT_EQ(season.ReadBytes(data::kGameFileName), GameFileBytes(want));
}

// A line of 100 points or more overflows "###.#": it is cut at the window's
// right border with its overflow sign, and the next game's shorter line
// leaves nothing of it standing. The same holds in every chooser.
TEST(EnterScoresTest, ChoosersCutAnOverflowingLineAtTheBorder) {
  struct Case {
    const char* name;
    void (*feature)(shell::Context&);
    int row;  // the row of the shown line
  };
  const Case kCases[] = {
      {"enter scores", &EnterScores, 7},
      {"delete game", &DeleteGame, 7},
      {"enter lines", &EnterLines, 6},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    // In full, %-9999.0 is eight characters and from column 72 would run to column 79, over the
    // border at 78. Cut to the five cells of the field it reads %-999.
    season.WriteGames(
        {MakeGame(6, "Army", 0, "Navy", 0, -9999.0f), MakeGame(6, "Rice", 0, "Duke", 0, -3.5f)});
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 6;
    // These two characters stand just outside the border before the screen is drawn, so anything
    // written past column 78 destroys them.
    h.screen.Put(c.row, 79, "<>");
    h.keys.Add({key::kDown, key::kEsc});
    ASSERT_TRUE(h.Run(c.feature));
    const auto& snaps = h.keys.Snapshots();
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(platform::TextAt(snaps[0], c.row, 72, 9), "%-999 ║<>");
    EXPECT_EQ(platform::TextAt(snaps[1], c.row, 72, 9), " -3.5 ║<>");
    // The border must keep its colour as well; the row below, which the line does not touch, gives
    // the colour to compare with.
    EXPECT_EQ(platform::ColourAt(snaps[0], c.row, 78), platform::ColourAt(snaps[0], c.row + 1, 78));
  }
}

TEST(EnterScoresTest, EntryOnTheLastGameWrapsToTheFirst) {
  TempSeason season;
  season.WriteGames(kSeason);
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 6;
  // F10 straight after Enter stores the game as it was and still counts as an entry, so the
  // chooser moves on from the last game.
  h.keys.Add({key::kUp, key::kEnter, key::kF10, key::kEsc});
  ASSERT_TRUE(h.Run(&EnterScores));
  EXPECT_EQ(platform::TextAt(h.keys.LastSnapshot(), 7, 27, 4), "Army");
  EXPECT_EQ(platform::TextAt(h.keys.LastSnapshot(), 9, 5, 10), "Game #: 1 ");
}

TEST(EnterScoresTest, EmptyWeekShadesAndReturns) {
  TempSeason season;
  season.WriteGames(kSeason);
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 12;
  ASSERT_TRUE(h.Run(&EnterScores));
  // Column 56 is shaded and column 57 is not, which fixes where the shading ends on this row.
  EXPECT_EQ(h.Text(15, 56, 1), "░");
  EXPECT_EQ(h.Text(15, 57, 1), " ");
}

TEST(EnterScoresTest, RestartShowsTheStoredScores) {
  TempSeason season;
  season.WriteGames(kSeason);
  {
    // The first harness is gone before the second is built, so the scores can reach ViewWeek
    // through the season folder alone.
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 6;
    h.keys.Add({key::kEnter, "2", "8", key::kEnter, "1", "7", key::kEnter, key::kEsc});
    ASSERT_TRUE(h.Run(&EnterScores));
  }
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 6;
  h.ctx.MenuCode = shell::MenuCode::kViewScores;
  h.keys.Add(key::kEsc);
  ASSERT_TRUE(h.Run(&ViewWeek));
  EXPECT_EQ(h.Text(8, 20, 24), "Army                 28 ");
  EXPECT_EQ(h.Text(8, 70, 4), " 17 ");
}

TEST(EnterScoresTest, FailedWriteShowsTheMessageAndGoesOn) {
  TempSeason season;
  season.WriteGames(kSeason);
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 6;
  // The hook acts while the first field is open, after the week was read and before F10 writes.
  // The x answers the write message and Esc the read message that follows.
  h.keys.Add({key::kEnter, "3", key::kF10, "x", key::kEsc});
  bool returned = RunHooked(
      h, 2,
      [&] {
        std::filesystem::remove(season.dir() / "VRX94.DAT");
        std::filesystem::create_directory(season.dir() / "VRX94.DAT");
      },
      &EnterScores);
  ASSERT_TRUE(returned);
  const auto& snaps = h.keys.Snapshots();
  ASSERT_EQ(snaps.size(), 5u);
  const std::string message = platform::ScreenText(snaps[3]);
  EXPECT_NE(message.find("VRX94.DAT: cannot be opened for writing"), std::string::npos);
  // The typed 3 was not stored, so the score on the screen has to go back to 0.
  EXPECT_EQ(platform::TextAt(snaps[3], 9, 27, 2), " 0") << "the stored score beside the message";
  // The week is read again to show what is stored; a game file that has
  // become a folder cannot be read, which ends the screen after saying so.
  EXPECT_NE(platform::ScreenText(snaps[4]).find("This file could not be read:"),
            std::string::npos);
}

TEST(EnterScoresTest, GameChangedByAnotherCopyIsNotOverwritten) {
  TempSeason season;
  season.WriteGames(kSeason);
  std::vector<data::GameRecord> theirs = kSeason;
  // The teams and the week stay the same and one score differs, so a check of the names alone
  // would miss the change and write 3 over 35.
  theirs[0].Score1 = 35;
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 6;
  h.keys.Add({key::kEnter, "3", key::kF10, "x", key::kEsc});
  ASSERT_TRUE(RunHooked(
      h, 2, [&] { season.WriteGames(theirs); }, &EnterScores));
  EXPECT_EQ(season.ReadBytes(data::kGameFileName), GameFileBytes(theirs));
  const std::string message = platform::ScreenText(h.keys.Snapshots().at(3));
  EXPECT_NE(message.find("changed by another program"), std::string::npos);
}

}  // namespace
}  // namespace schedule

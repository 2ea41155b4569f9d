/*
 * Plays key sequences into DeleteGame over a temporary season and checks the game file's bytes,
 * the screens drawn and the marks kept in the game info. The week and the stored records are set
 * up before the run, and the files are read back after it. Snapshots follow the key list: the one
 * at index i shows the screen that key i answered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_info.h"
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

// A week 1 game sits between the week 2 games, so a place in the week is not a place in the file:
// Rice-Duke is second in week 2 but third in the file.
const data::GameRecord kA = MakeGame(2, "Army", 0, "Navy", 0);
const data::GameRecord kB = MakeGame(1, "Utah", 0, "Iowa", 0);
const data::GameRecord kC = MakeGame(2, "Rice", 0, "Duke", 0);
const data::GameRecord kD = MakeGame(2, "Ohio", 0, "Yale", 0);

TEST(DeleteGameTest, YesRemovesTheShownGameOnly) {
  struct Case {
    const char* name;
    std::vector<platform::Key> keys;
    std::vector<data::GameRecord> left;
  };
  // In the last case deleting Army-Navy moves Ohio-Yale from the fourth record to the third. Down
  // then goes from Rice-Duke to Ohio-Yale, and the second "y" must remove the record at its new
  // place.
  const Case kCases[] = {
      {"y removes", {key::kDown, key::kEnter, "y"}, {kA, kB, kD}},
      {"Y removes", {key::kEnter, "Y"}, {kB, kC, kD}},
      {"n keeps", {key::kEnter, "n"}, {kA, kB, kC, kD}},
      {"esc keeps", {key::kEnter, key::kEsc}, {kA, kB, kC, kD}},
      {"other keys wait", {key::kEnter, "x", key::kEnter, "y"}, {kB, kC, kD}},
      {"two in a row follow the moved records",
       {key::kEnter, "y", key::kDown, key::kEnter, "y"},
       {kB, kC}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The byte 0x33 follows the last record and must still follow it once the records have moved
    // up.
    const GameFileRun run = RunOnGameFile(&DeleteGame, {kA, kB, kC, kD}, {0x33}, 2,
                                          shell::MenuCode::kDeleteGame, c.keys);
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(run.bytes, GameFileWithTail(c.left, {0x33}));
  }
}

TEST(DeleteGameTest, AsksInABoxAndShowsTheRestOfTheWeek) {
  TempSeason season;
  season.WriteGames({kA, kB, kC});
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 2;
  h.keys.Add({key::kEnter, "y", key::kEnter, "y"});
  ASSERT_TRUE(h.Run(&DeleteGame));  // the week has no game left
  const auto& snaps = h.keys.Snapshots();
  ASSERT_EQ(snaps.size(), 4u);
  EXPECT_EQ(platform::TextAt(snaps[0], 11, 37, 17), "(ENTER) To Delete");
  EXPECT_EQ(platform::TextAt(snaps[1], 15, 29, 23), "Delete this game? (Y/N)");
  // After the first deletion Rice-Duke is on show and the background pattern covers the place of
  // the question.
  EXPECT_EQ(platform::TextAt(snaps[2], 7, 27, 4), "Rice");
  EXPECT_EQ(platform::TextAt(snaps[2], 15, 29, 3), "░░░");
  EXPECT_EQ(season.ReadBytes(data::kGameFileName), GameFileBytes({kB}));
}

TEST(DeleteGameTest, TheDeletedGamesNoLineMarkGoesWithIt) {
  TempSeason season;
  season.WriteGames({kA, kC});
  data::GameInfoTable info;
  info.SetNoLine(kA, true);
  info.SetNoLine(kC, true);
  ASSERT_TRUE(data::SaveGameInfo(data::Season::Open(season.dir()), info));
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 2;
  h.keys.Add({key::kEnter, "y", key::kEsc});
  ASSERT_TRUE(h.Run(&DeleteGame));
  auto left = data::LoadGameInfo(data::Season::Open(season.dir()));
  ASSERT_TRUE(left) << left.error();
  EXPECT_FALSE(left->Find(kA));
  EXPECT_TRUE(left->Find(kC)) << "the other game keeps its mark";
}

TEST(DeleteGameTest, GameChangedByAnotherProgramIsNotRemoved) {
  TempSeason season;
  season.WriteGames({kA, kC});
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 2;
  h.keys.Add({key::kEnter, "y", "x", key::kEsc});
  // Another copy removes the first game while the question is asked.
  bool returned = RunHooked(
      h, 2, [&] { season.WriteGames({kC}); }, &DeleteGame);
  ASSERT_TRUE(returned);
  // Rice-Duke has become the first record, so deleting by the remembered place alone would have
  // removed it.
  EXPECT_EQ(season.ReadBytes(data::kGameFileName), GameFileBytes({kC}));
  const std::string message = platform::ScreenText(h.keys.Snapshots().at(2));
  EXPECT_NE(message.find("Army - Navy of week 2 is no longer in"), std::string::npos) << message;
  EXPECT_NE(message.find("was deleted"), std::string::npos) << message;
}

}  // namespace
}  // namespace schedule

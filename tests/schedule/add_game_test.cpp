/*
 * Drives AddGame with scripted keys on a temporary season folder and checks the screen, its
 * colours and the bytes of the game file. Each test writes the season before it builds the
 * harness, then sets the menu code, queues the keys and runs. A snapshot is taken at each wait for
 * a key, so snapshot i, counted from 0, shows the screen before key i takes effect. Run is
 * expected to give false where the script stops inside a picker and true where Esc leaves the
 * screen.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/season_files.h"
#include "platform/keys.h"
#include "schedule/hooked_keyboard.h"
#include "schedule/schedule.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"

namespace schedule {
namespace {

using testing_support::GameFields;
using testing_support::GameFileBytes;
using testing_support::MakeGame;
using testing_support::MakeTeam;
using testing_support::ScreenHarness;
using testing_support::TempSeason;
namespace key = platform::key;

constexpr platform::Colour kHomeHighlight{14, 1};

// The leading zero keeps the names of teams 1 to 99 three characters long, which the three-cell
// screen reads rely on: 7 gives T07, while 100 would give T100 and be read as T10.
std::string Numbered(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "T%02d", n);
  return name;
}

// Teams count from 1, so a name on the screen tells its place in the list. The remainders spread
// the second argument over 1 to 9 and the third over 1 and 2: team 9 gets 1 and 2.
std::vector<data::TeamRecord> NumberedTeams(int count) {
  std::vector<data::TeamRecord> teams;
  for (int i = 1; i <= count; ++i) {
    teams.push_back(MakeTeam(Numbered(i), i % 9 + 1, i % 2 + 1));
  }
  return teams;
}

TEST(AddGameTest, HomePickerJumpsMovesAndPages) {
  struct Case {
    const char* name;
    int teams;
    std::vector<platform::Key> keys;
    int selected;    // highlighted team after the keys
    int page_start;  // team on row 7
  };
  // Pages hold 13 teams, so 86 teams give pages that start at 1, 14, 27, 40, 53, 66 and 79; team
  // 43 lies on the page from 40. After c the third Down reaches 14 and turns the page. P, P, H
  // goes 1, 2, 3, 2. With 30 teams all names start with T, so t finds team 1 and x finds nothing.
  const Case kCases[] = {
      {"n jumps to 43", 86, {"n"}, 43, 40},
      {"tab wraps by the team count", 86, {"w", key::kUp, key::kTab}, 7, 1},
      {"up on team 1 wraps to the last page", 86, {key::kUp}, 86, 79},
      {"down on 13 turns the page", 86, {"c", key::kDown, key::kDown, key::kDown}, 14, 14},
      {"H and P act as Up and Down", 86, {"P", "P", "H"}, 2, 1},
      {"other upper-case letters do nothing", 86, {"N"}, 1, 1},
      {"letters without a jump do nothing", 86, {"d", "q"}, 16, 14},
      {"other counts jump to the first name", 30, {"t", "x"}, 1, 1},
      {"other counts page by 13", 30, {key::kUp}, 30, 27},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.WriteGames({});
    season.WriteTeams(NumberedTeams(c.teams));
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 1;
    h.ctx.MenuCode = shell::MenuCode::kAddRegularGame;
    for (const platform::Key& k : c.keys) {
      h.keys.Add(k);
    }
    // Without an Esc the run stops in the home picker, and the reads below see the screen as it
    // was left there.
    EXPECT_FALSE(h.Run(&AddGame));
    // Row 7 holds the first team of the page: team 86 on the page from 79 stands on row 7 + 7 =
    // 14.
    const int row = 7 + (c.selected - c.page_start);
    EXPECT_EQ(h.Text(6, 5, 16), "Select Home Team");
    EXPECT_EQ(h.Text(7, 5, 3), Numbered(c.page_start));
    EXPECT_EQ(h.Text(row, 5, 3), Numbered(c.selected));
    // The name would match on an unselected row too; the colour proves that this row is the chosen
    // one.
    EXPECT_EQ(h.Colour(row, 5), kHomeHighlight);
    EXPECT_EQ(h.keys.CapsLockOffCalls(), 1);
  }
}

TEST(AddGameTest, LastPageOfEightySixTeamsBlanksItsLowerRows) {
  TempSeason season;
  season.WriteGames({});
  season.WriteTeams(NumberedTeams(86));
  ScreenHarness h(season.dir());
  h.ctx.MenuCode = shell::MenuCode::kAddRegularGame;
  h.keys.Add(key::kUp);
  EXPECT_FALSE(h.Run(&AddGame));
  EXPECT_EQ(h.Text(14, 5, 3), "T86");
  // Teams 79 to 86 fill rows 7 to 14. The first page had T09 to T13 on rows 15 to 19, and they
  // would stay visible if the page turn did not clear them.
  for (int row = 15; row <= 19; ++row) {
    EXPECT_EQ(h.Text(row, 5, 15), std::string(15, ' ')) << "row " << row;
  }
}

TEST(AddGameTest, EscInTheAwayPickerDropsTheGame) {
  TempSeason season;
  season.WriteGames({});
  season.WriteTeams(NumberedTeams(86));
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 4;
  h.ctx.MenuCode = shell::MenuCode::kAddRegularGame;
  // n and Enter take T43 as the home team, and Down moves in the away picker. The first Esc drops
  // this game and goes back to the home picker, the second leaves the screen.
  h.keys.Add({"n", key::kEnter, key::kDown});
  h.keys.Add({key::kEsc, key::kEsc});
  ASSERT_TRUE(h.Run(&AddGame));
  const auto& snaps = h.keys.Snapshots();
  ASSERT_EQ(snaps.size(), 5u);
  EXPECT_EQ(platform::TextAt(snaps[2], 6, 5, 16), "Select Away Team");
  EXPECT_EQ(platform::TextAt(snaps[2], 5, 5, 13).find("ESC"), std::string::npos);
  EXPECT_EQ(platform::TextAt(snaps[4], 6, 5, 16), "Select Home Team");
  EXPECT_EQ(platform::TextAt(snaps[4], 5, 5, 13), "(ESC) To Exit");
  EXPECT_EQ(platform::ColourAt(snaps[4], 7, 5), kHomeHighlight);  // team 1 selected again
  EXPECT_TRUE(season.ReadBytes(data::kGameFileName).empty());
}

// Each completed game is appended behind the records already there; a
// trailing partial record stays at the end.
TEST(AddGameTest, CompletedGamesAreAppended) {
  const std::vector<data::TeamRecord> teams = {
      MakeTeam("Army", 5, 1), MakeTeam("Boston College", 4, 2), MakeTeam("Clemson", 1, 3)};
  const data::GameRecord existing = MakeGame(1, "Army", 21, "Clemson", 7);
  struct Case {
    const char* name;
    shell::MenuCode code;
    std::vector<platform::Key> keys;
    std::vector<data::GameRecord> added;
  };
  // Both pickers start at Army, and Up from there wraps to Clemson. Boston College brings its own
  // surface, ART; Clemson's 3 brings none, so ART stays from the game before. The surface choice
  // starts at NAT: Down gives ART, Down and Up give NAT again.
  const Case kCases[] = {
      {"regular games take the home surface, or keep the last one",
       shell::MenuCode::kAddRegularGame,
       {key::kDown, key::kEnter, key::kEnter, key::kUp, key::kEnter, key::kEnter},
       {MakeGame({.week = 7,
                  .team1 = "Boston College",
                  .team2 = "Army",
                  .site = "HOME",
                  .surface = "ART",
                  .conf1 = 4,
                  .conf2 = 5}),
        MakeGame({.week = 7,
                  .team1 = "Clemson",
                  .team2 = "Army",
                  .site = "HOME",
                  .surface = "ART",
                  .conf1 = 1,
                  .conf2 = 5})}},
      {"neutral games pick the surface",
       shell::MenuCode::kAddNeutGame,
       {key::kEnter, key::kDown, key::kEnter, key::kDown, key::kEnter},
       {MakeGame({.week = 7,
                  .team1 = "Army",
                  .team2 = "Boston College",
                  .site = "NEUT",
                  .surface = "ART",
                  .conf1 = 5,
                  .conf2 = 4})}},
      {"bowl games pick the surface",
       shell::MenuCode::kAddBowlGame,
       {key::kEnter, key::kDown, key::kEnter, key::kDown, key::kUp, key::kEnter},
       {MakeGame({.week = 7,
                  .team1 = "Army",
                  .team2 = "Boston College",
                  .site = "BOWL",
                  .surface = "NAT",
                  .conf1 = 5,
                  .conf2 = 4})}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    std::vector<uint8_t> bytes = GameFileBytes({existing});
    // One odd byte leaves a partial record at the end. A game written behind it would be read one
    // byte out of step, so it has to go in front.
    bytes.push_back(0x42);
    season.WriteBytes("vrx94.dat", bytes);
    season.WriteTeams(teams);
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 7;
    h.ctx.MenuCode = c.code;
    for (const platform::Key& k : c.keys) {
      h.keys.Add(k);
    }
    h.keys.Add(key::kEsc);
    ASSERT_TRUE(h.Run(&AddGame));
    std::vector<data::GameRecord> expected = {existing};
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    std::vector<uint8_t> want = GameFileBytes(expected);
    want.push_back(0x42);
    EXPECT_EQ(season.ReadBytes("vrx94.dat"), want);
  }
}

TEST(AddGameTest, SurfacePickerShowsTheChoice) {
  TempSeason season;
  season.WriteGames({});
  season.WriteTeams(NumberedTeams(3));
  ScreenHarness h(season.dir());
  h.ctx.MenuCode = shell::MenuCode::kAddNeutGame;
  // The first three keys pick T01 and T02, so snapshot 3 is the surface choice as it opens. The
  // last Down is seen in snapshot 4, taken at the wait where the script has run out.
  h.keys.Add({key::kEnter, key::kDown, key::kEnter, key::kDown});
  EXPECT_FALSE(h.Run(&AddGame));
  const auto& snaps = h.keys.Snapshots();
  ASSERT_EQ(snaps.size(), 5u);
  EXPECT_EQ(platform::TextAt(snaps[3], 7, 51, 20), "Select Surface:  NAT");
  EXPECT_EQ(platform::ColourAt(snaps[3], 7, 68), (platform::Colour{14, 1}));
  EXPECT_EQ(platform::TextAt(snaps[4], 7, 68, 3), "ART");
}

TEST(AddGameTest, FailedAppendShowsTheMessageAndGoesOn) {
  TempSeason season;
  season.WriteGames({});
  season.WriteTeams(NumberedTeams(3));
  ScreenHarness h(season.dir());
  h.ctx.MenuCode = shell::MenuCode::kAddRegularGame;
  h.keys.Add({key::kEnter, key::kDown, key::kEnter, "x", key::kEsc});
  // The game file becomes a folder after it was read.
  bool returned = RunHooked(
      h, 1,
      [&] {
        // A folder cannot be opened for writing, whatever rights the user has. The file must go
        // first because the folder takes over its name.
        std::filesystem::remove(season.dir() / "VRX94.DAT");
        std::filesystem::create_directory(season.dir() / "VRX94.DAT");
      },
      &AddGame);
  ASSERT_TRUE(returned);
  const auto& snaps = h.keys.Snapshots();
  ASSERT_EQ(snaps.size(), 5u);
  const std::string message = platform::ScreenText(snaps[3]);
  EXPECT_NE(message.find("VRX94.DAT: cannot be opened for writing"), std::string::npos);
  // After the key the screen is back and the next game starts.
  EXPECT_EQ(platform::TextAt(snaps[4], 6, 5, 16), "Select Home Team");
}

}  // namespace
}  // namespace schedule

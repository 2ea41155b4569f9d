// Two copies of the program on one season: while this copy's entry screen is
// open, the other deletes, adds or enters. An entry lands on its own game
// wherever that now is, keeps the other copy's other fields, and is refused in
// full words only when its own fields were changed.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/season_import.h"
#include "data/team_edits.h"
#include "platform/keys.h"
#include "schedule/hooked_keyboard.h"
#include "schedule/schedule.h"
#include "support/child_process.h"
#include "support/screen_harness.h"
#include "support/screen_text.h"
#include "support/season_fixture.h"

namespace schedule {
namespace {

using testing_support::GameFileBytes;
using testing_support::MakeGame;
using testing_support::ScreenHarness;
using testing_support::TempSeason;
namespace key = platform::key;

data::GameRecord Game(std::string_view team1, std::string_view team2, int score1 = 0,
                      int score2 = 0, float line = 0.0f, std::string_view site = "HOME",
                      int week = 6) {
  return MakeGame({.week = week, .team1 = team1, .score1 = score1, .team2 = team2,
                   .score2 = score2, .line = line, .site = site});
}

const data::GameRecord kEarlier = Game("Utah", "Iowa", 0, 0, 0.0f, "HOME", 5);
const data::GameRecord kArmy = Game("Army", "Navy");
const data::GameRecord kRice = Game("Rice", "Duke");
const data::GameRecord kOhio = Game("Ohio", "Yale");
const std::vector<data::GameRecord> kSeason = {kEarlier, kArmy, kRice, kOhio};

// The text of a message box on `snap`, its wrapped rows joined again.
std::string MessageText(const platform::Screen& snap) {
  std::string text;
  for (int row = 1; row <= 25; ++row) {
    if (platform::TextAt(snap, row, 10, 1) == "\u2551" &&
        platform::TextAt(snap, row, 71, 1) == "\u2551") {
      std::string line = platform::TextAt(snap, row, 12, 58);
      line.erase(line.find_last_not_of(' ') + 1);
      text += line + " ";
    }
  }
  return text;
}

struct Case {
  const char* name;
  void (*feature)(shell::Context&);
  std::vector<platform::Key> keys;
  int before_wait;                       // when the other copy writes
  std::vector<data::GameRecord> theirs;  // what the other copy leaves
  std::vector<data::GameRecord> after;   // the game file at the end
  const char* refusal;                   // part of the message, or "" for none
};

TEST(TwoCopies, EntriesFollowTheirGameAndKeepTheOtherCopysFields) {
  // Rice - Duke is the second game of week 6. Scores: Down, Enter, 21, 14.
  const std::vector<platform::Key> scores = {key::kDown, key::kEnter, "2", "1", key::kEnter,
                                             "1", "4", key::kEnter, "x", key::kEsc};
  // A line: Down, Enter, Rice the favourite by 7.
  const std::vector<platform::Key> line = {key::kDown, key::kEnter, key::kEnter, "7",
                                           key::kEnter, "x", key::kEsc};
  // F10 over the week: Army by 3, Rice by 7, Ohio by 1.
  const std::vector<platform::Key> all = {key::kF10, key::kEnter, "3", key::kEnter, key::kEnter,
                                          "7", key::kEnter, key::kEnter, "1", key::kEnter,
                                          key::kEsc};
  const Case kCases[] = {
      {"scores after a delete moved the game", &EnterScores, scores, 3,
       {kArmy, kRice, kOhio}, {kArmy, Game("Rice", "Duke", 21, 14), kOhio}, ""},
      {"scores after a game was added before it", &EnterScores, scores, 3,
       {kEarlier, kEarlier, kArmy, kRice, kOhio},
       {kEarlier, kEarlier, kArmy, Game("Rice", "Duke", 21, 14), kOhio}, ""},
      {"scores beside the other copy's line that turned the game round", &EnterScores, scores, 3,
       {kEarlier, kArmy, Game("Duke", "Rice", 0, 0, -3.0f, "AWAY"), kOhio},
       {kEarlier, kArmy, Game("Duke", "Rice", 14, 21, -3.0f, "AWAY"), kOhio}, ""},
      {"scores the other copy entered first", &EnterScores, scores, 3,
       {kEarlier, kArmy, Game("Rice", "Duke", 24, 23), kOhio},
       {kEarlier, kArmy, Game("Rice", "Duke", 24, 23), kOhio},
       "its scores have been changed by another program"},
      {"scores of a deleted game", &EnterScores, scores, 3, {kEarlier, kArmy, kOhio},
       {kEarlier, kArmy, kOhio}, "is no longer in"},
      {"a line after a delete moved the game", &EnterLines, line, 4, {kArmy, kRice, kOhio},
       {kArmy, Game("Rice", "Duke", 0, 0, -7.0f), kOhio}, ""},
      {"a line beside the other copy's scores", &EnterLines, line, 4,
       {kEarlier, kArmy, Game("Rice", "Duke", 21, 14), kOhio},
       {kEarlier, kArmy, Game("Rice", "Duke", 21, 14, -7.0f), kOhio}, ""},
      {"a line the other copy entered first", &EnterLines, line, 4,
       {kEarlier, kArmy, Game("Rice", "Duke", 0, 0, -3.0f), kOhio},
       {kEarlier, kArmy, Game("Rice", "Duke", 0, 0, -3.0f), kOhio},
       "its line has been changed by another program"},
      {"an F10 pass after a delete moved every game", &EnterLines, all, 2,
       {kArmy, kRice, kOhio},
       {Game("Army", "Navy", 0, 0, -3.0f), Game("Rice", "Duke", 0, 0, -7.0f),
        Game("Ohio", "Yale", 0, 0, -1.0f)},
       ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.WriteGames(kSeason);
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 6;
    for (const platform::Key& k : c.keys) {
      h.keys.Add(k);
    }
    EXPECT_TRUE(RunHooked(h, c.before_wait, [&] { season.WriteGames(c.theirs); }, c.feature));
    EXPECT_EQ(season.ReadBytes(data::kGameFileName), GameFileBytes(c.after));
    std::string messages;
    for (const platform::Screen& snap : h.keys.Snapshots()) {
      const std::string text = MessageText(snap);
      if (text.find("could not be stored") != std::string::npos) {
        messages += text;
      }
    }
    if (*c.refusal == '\0') {
      EXPECT_EQ(messages, "");
    } else {
      EXPECT_NE(messages.find(c.refusal), std::string::npos) << messages;
      EXPECT_NE(messages.find("the game Rice - Duke of week 6"), std::string::npos) << messages;
    }
  }
}

// After a refusal the week is read again: the chooser shows the stored
// scores, not the typed ones, and a new entry over them is stored.
TEST(TwoCopies, AfterARefusalTheChooserShowsWhatIsStoredAndEntriesWorkAgain) {
  TempSeason season;
  season.WriteGames(kSeason);
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 6;
  h.keys.Add({key::kDown, key::kEnter, "4", "0", key::kEnter, "1", "0", key::kEnter, "x",
              key::kEnter, "2", "8", key::kEnter, "2", "7", key::kEnter, key::kEsc});
  const auto theirs = std::vector<data::GameRecord>{kEarlier, kArmy, Game("Rice", "Duke", 24, 23), kOhio};
  ASSERT_TRUE(RunHooked(h, 3, [&] { season.WriteGames(theirs); }, &EnterScores));
  const auto& snaps = h.keys.Snapshots();
  ASSERT_GE(snaps.size(), 10u);
  // Wait 10 is the chooser after the message: Rice - Duke with 24 - 23.
  EXPECT_EQ(platform::TextAt(snaps[9], 7, 27, 4), "Rice");
  EXPECT_EQ(platform::TextAt(snaps[9], 9, 27, 2), "24");
  EXPECT_EQ(platform::TextAt(snaps[9], 9, 52, 2), "23");
  EXPECT_EQ(season.ReadBytes(data::kGameFileName),
            GameFileBytes({kEarlier, kArmy, Game("Rice", "Duke", 28, 27), kOhio}));
}

// The other copy as a process of its own, doing `write` on the season
// through the program's own functions; true when it succeeded.
bool InAnotherProcess(const std::function<bool()>& write) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::_exit(write() ? 0 : 1);
  }
  int status = 0;
  return child > 0 && testing_support::WaitForChild(child, &status) && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// Enter Totals while another copy writes: the total follows its game where
// the game file has it now; a game that is gone is refused in full, nothing
// is added to GAMEINFO.CSV, and the chooser goes on with the week as stored.
TEST(TwoCopies, ATotalFollowsItsGameOrIsRefusedInFullWhenItIsGone) {
  const auto row = [](std::string_view a, std::string_view b, float total) {
    return data::GameInfo{6, std::string(a), std::string(b), false, total, std::nullopt, {}, {}};
  };
  struct TotalCase {
    const char* name;
    std::function<bool(const std::filesystem::path&)> theirs;
    std::vector<data::GameInfo> rows;  // GAMEINFO.CSV afterwards
    const char* refusal;               // part of the message, or "" for none
    const char* shown_after;           // the chooser's first team after the entry
  };
  const TotalCase kCases[] = {
      {"an earlier game deleted: the game moved up",
       [](const auto& dir) { return bool(data::Season::Open(dir).DeleteGame(1, &kEarlier)); },
       {row("Army", "Navy", 50.0f), row("Rice", "Duke", 45.0f)}, "", "Ohio"},
      {"the game turned round by the other copy's line",
       [](const auto& dir) {
         return bool(data::Season::Open(dir).WriteEntry(data::EntryKind::kLine, 3, kRice,
                                      Game("Duke", "Rice", 0, 0, -3.0f, "AWAY")));
       },
       {row("Army", "Navy", 50.0f), row("Duke", "Rice", 45.0f)}, "", "Ohio"},
      {"the game's scores entered by the other copy",
       [](const auto& dir) {
         return bool(
             data::Season::Open(dir).WriteEntry(data::EntryKind::kScores, 3, kRice, Game("Rice", "Duke", 21, 14)));
       },
       {row("Army", "Navy", 50.0f), row("Rice", "Duke", 45.0f)}, "", "Ohio"},
      {"the game deleted", [](const auto& dir) { return bool(data::Season::Open(dir).DeleteGame(3, &kRice)); },
       {row("Army", "Navy", 50.0f)}, "is no longer in the file", "Ohio"},
      {"a team of the game renamed",
       [](const auto& dir) {
         return bool(data::RenameTeam(data::Season::Open(dir), "Rice", "Rice Owls", data::TextCodec{}));
       },
       {row("Army", "Navy", 50.0f)}, "is no longer in the file", "Rice Owls"},
  };
  for (const TotalCase& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.WriteGames(kSeason);
    season.WriteTeams(testing_support::MakeTeams({"Army", "Duke", "Iowa", "Navy", "Ohio", "Rice",
                                                  "Utah", "Yale"}));
    const std::string info = "week,team_a,team_b,no_line,total,open_line\n6,Army,Navy,,50,\n";
    season.WriteBytes("GAMEINFO.CSV", std::vector<uint8_t>(info.begin(), info.end()));
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 6;
    // Down to Rice - Duke, Enter, 45, Enter; then the chooser, and Esc.
    h.keys.Add({key::kDown, key::kEnter, "4", "5", key::kEnter, "x", key::kEsc});
    bool written = false;
    // Before wait 3 the total field is open.
    EXPECT_TRUE(RunHooked(h, 3, [&] { written = InAnotherProcess([&] { return c.theirs(season.dir()); }); },
                          &EnterTotals));
    EXPECT_TRUE(written) << "the other copy's write failed";
    auto stored = data::LoadGameInfo(data::Season::Open(season.dir()));
    ASSERT_TRUE(stored) << stored.error();
    EXPECT_EQ(stored->rows(), c.rows);
    std::string messages;
    const auto& snaps = h.keys.Snapshots();
    for (const platform::Screen& snap : snaps) {
      messages += MessageText(snap);
    }
    if (*c.refusal == '\0') {
      EXPECT_EQ(messages, "");
    } else {
      EXPECT_NE(messages.find("VRX94.DAT: the game Rice - Duke of week 6 " + std::string(c.refusal) +
                              " (another program deleted or changed it); nothing was written"),
                std::string::npos)
          << messages;
    }
    // The last wait is the chooser the entry left: after a refusal, game 2 of
    // the week read again (with no total), otherwise the next game.
    ASSERT_FALSE(snaps.empty());
    EXPECT_EQ(platform::TextAt(snaps.back(), 7, 27, std::string(c.shown_after).size()),
              c.shown_after);
    EXPECT_EQ(platform::TextAt(snaps.back(), 9, 62, 15), "Total:         ");
  }
}

}  // namespace
}  // namespace schedule

namespace schedule {
namespace {

// While an entry screen stands on a game, the other copy (an import) changes
// the week: the next time the screen shows a game it shows it as stored —
// turned round with its new line, moved by a game added before it, with its
// new total — not as it was read when the screen opened.
TEST(TwoCopies, EntryScreensShowTheGameAsStoredWhenTheyShowIt) {
  const data::GameRecord turned = Game("Navy", "Army", 0, 0, -3.5f, "AWAY");
  const data::GameRecord added = Game("Utah", "Iowa");
  struct FreshCase {
    const char* name;
    void (*feature)(shell::Context&);
    std::vector<data::GameRecord> theirs;  // the other copy's game file
    const char* total;                     // the other copy's total of Army - Navy, or ""
    int row;                               // the shown game's row (week, teams, line)
    const char* team1;                     // the first team shown after the change
    const char* line;                      // its line as shown, from column 72
    const char* game_number;               // "Game #:" after the change, or "" (none shown)
    const char* shown_total;               // the total shown, from column 72, or ""
  };
  const FreshCase kCases[] = {
      {"Enter Scores: the game turned round with a line", &EnterScores,
       {kEarlier, turned, kRice, kOhio}, "", 7, "Navy", " -3.5", " 1 ", ""},
      {"Enter Scores: a game added before it", &EnterScores,
       {kEarlier, added, kArmy, kRice, kOhio}, "", 7, "Army", "  0.0", " 2 ", ""},
      {"Enter Lines: the game turned round with a line", &EnterLines,
       {kEarlier, turned, kRice, kOhio}, "", 6, "Navy", " -3.5", "", ""},
      {"Enter Totals: a total set by the other copy", &EnterTotals, kSeason, "51.5", 7, "Army",
       "  0.0", " 1 ", " 51.5"},
  };
  for (const FreshCase& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.WriteGames(kSeason);
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 6;
    // A key the screen does nothing with, so it shows the game again; then Esc.
    h.keys.Add({"x", key::kEsc});
    const auto theirs = [&] {
      season.WriteGames(c.theirs);
      if (*c.total != '\0') {
        const std::string info = "week,team_a,team_b,no_line,total,open_line\n6,Army,Navy,," +
                                 std::string(c.total) + ",\n";
        season.WriteBytes("GAMEINFO.CSV", std::vector<uint8_t>(info.begin(), info.end()));
      }
    };
    ASSERT_TRUE(RunHooked(h, 1, theirs, c.feature));
    const auto& snaps = h.keys.Snapshots();
    ASSERT_EQ(snaps.size(), 2u);
    // As read when the screen opened, then as stored when shown again.
    EXPECT_EQ(platform::TextAt(snaps[0], c.row, 27, 4), "Army");
    EXPECT_EQ(platform::TextAt(snaps[1], c.row, 27, 4), c.team1);
    EXPECT_EQ(platform::TextAt(snaps[1], c.row, 72, 5), c.line);
    if (*c.game_number != '\0') {
      EXPECT_EQ(platform::TextAt(snaps[1], 9, 12, 3), c.game_number);
    }
    if (*c.shown_total != '\0') {
      EXPECT_EQ(platform::TextAt(snaps[0], 9, 72, 5), "     ");
      EXPECT_EQ(platform::TextAt(snaps[1], 9, 72, 5), c.shown_total);
    }
  }
}

}  // namespace
}  // namespace schedule

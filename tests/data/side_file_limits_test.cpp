// The season's side files (SEASON.CFG, GAMEINFO.CSV, ALIASES.CSV) are read
// only up to what their format can hold; a longer one, a sparse gigabyte
// among them, is damaged: refused with a message naming it before it is
// read, and never made by a write.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/season_settings.h"
#include "data/team_aliases.h"
#include "data/team_edits.h"
#include "support/child_process.h"
#include "support/season_fixture.h"

namespace data {
namespace {

namespace fs = std::filesystem;
using testing_support::MakeGame;
using testing_support::MakeTeam;
using testing_support::TempSeason;

constexpr uintmax_t kGigabyte = uintmax_t{1} << 30;

std::vector<uint8_t> Bytes(std::string_view text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

struct SideFile {
  std::string_view name;
  std::string text;                                // a sound file, padded out below
  std::function<std::string(const fs::path&)> load;  // empty when it loads, else the message
};

template <typename T>
std::string Outcome(const Result<T>& loaded) {
  return loaded ? "" : loaded.error();
}

const std::vector<SideFile>& SideFiles() {
  static const std::vector<SideFile> kFiles = {
      {kSettingsFileName, "year = 1994\nconference 1 = ACC\n",
       [](const fs::path& dir) { return Outcome(data::Season::Open(dir).Settings()); }},
      {kGameInfoFileName, std::string(kGameInfoHeader) + "\n1,Nebraska,West Virginia,,45,\n",
       [](const fs::path& dir) { return Outcome(LoadGameInfo(data::Season::Open(dir))); }},
      {kAliasesFileName, std::string(kAliasesHeader) + "\nMiss State,Mississippi St\n",
       [](const fs::path& dir) { return Outcome(LoadAliases(data::Season::Open(dir))); }},
  };
  return kFiles;
}

std::string DamagedMessage(std::string_view name, size_t room) {
  return std::string(name) + ": is damaged: it is longer than " + std::to_string(room) +
         " bytes, more than the file can hold";
}

// Each file loads at exactly its room (blank lines fill it out) and is
// damaged one byte past it or as a sparse gigabyte. The gigabyte is loaded in
// a child process, which must hold far less than it (the sanitizers' shadow
// memory counts too).
TEST(SideFileLimits, AFileLoadsUpToItsRoomAndIsDamagedPastIt) {
  for (const SideFile& file : SideFiles()) {
    SCOPED_TRACE(std::string(file.name));
    TempSeason season;
    season.CopySample();
    const size_t room = data::Season::Open(season.dir()).LongestFile(file.name);
    ASSERT_LT(room, size_t{2} << 20) << "the sample's room should be under two megabytes";

    std::string text = file.text;
    text.resize(room, '\n');
    season.WriteBytes(file.name, Bytes(text));
    EXPECT_EQ(file.load(season.dir()), "") << "a file of exactly its room is sound";

    text += '\n';
    season.WriteBytes(file.name, Bytes(text));
    EXPECT_EQ(file.load(season.dir()), DamagedMessage(file.name, room));

    season.WriteBytes(file.name, Bytes(file.text));
    fs::resize_file(season.dir() / std::string(file.name), kGigabyte);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const bool refused = file.load(season.dir()) == DamagedMessage(file.name, room);
      struct rusage usage {};
      ::getrusage(RUSAGE_SELF, &usage);
      ::_exit(refused && usage.ru_maxrss < 256 * 1024 ? 0 : 1);
    }
    int status = 0;
    ASSERT_TRUE(testing_support::WaitForChild(child, &status)) << "the child did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the sparse gigabyte was not refused, or was read";
  }
}

// The room of GAMEINFO.CSV and ALIASES.CSV grows with the game and team
// files: a big season's full side files load, and every game finds its row.
TEST(SideFileLimits, ABigSeasonsFullSideFilesLoad) {
  TempSeason season;
  std::vector<TeamRecord> teams;
  for (int i = 0; i < 2000; ++i) {
    teams.push_back(MakeTeam("Team " + std::to_string(i), 1));
  }
  season.WriteTeams(teams);
  std::vector<GameRecord> games;
  GameInfoTable info;
  for (int i = 0; i < 60000; ++i) {
    const int16_t week = static_cast<int16_t>(1 + i % 15);
    games.push_back(MakeGame(week, "Team " + std::to_string(i % 2000), 0,
                             "Team " + std::to_string((i / 2000 + 1 + i) % 2000), 0));
    info.SetTotal(games.back(), 40.0f + static_cast<float>(i % 30));
  }
  season.WriteGames(games);
  ASSERT_TRUE(SaveGameInfo(data::Season::Open(season.dir()), info));
  ASSERT_GT(fs::file_size(season.dir() / "GAMEINFO.CSV"), 1024u * 1024u) << "past the fixed room";

  AliasTable aliases;
  for (int i = 0; i < 2000; ++i) {
    const std::string team = "Team " + std::to_string(i);
    for (int k = 0; k < 16; ++k) {
      aliases.Put("Spelling " + std::to_string(k) + " of " + team + " Fighting Mascots", team);
    }
  }
  const std::string aliases_text = FormatAliases(aliases);
  season.WriteBytes(kAliasesFileName, {aliases_text.begin(), aliases_text.end()});
  ASSERT_GT(fs::file_size(season.dir() / "ALIASES.CSV"), 1024u * 1024u);

  auto marked = ReadSeasonGames(data::Season::Open(season.dir()));
  ASSERT_TRUE(marked) << marked.error();
  ASSERT_EQ(marked->size(), games.size());
  for (size_t i = 0; i < games.size(); ++i) {
    ASSERT_EQ((*marked)[i].Total, 40.0f + static_cast<float>(i % 30)) << "game " << i;
  }
  auto loaded = LoadAliases(data::Season::Open(season.dir()));
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded->rows().size(), 32000u);
  EXPECT_EQ(loaded->TeamFor("spelling 15 of team 1999 fighting mascots"), "Team 1999");

  // The same side file beside an emptied game file is far past its room.
  season.WriteGames({});
  auto alone = LoadGameInfo(data::Season::Open(season.dir()));
  ASSERT_FALSE(alone);
  EXPECT_EQ(alone.error(), DamagedMessage(kGameInfoFileName, 1024 * 1024));
}

// No write makes a file that would be read as damaged, and an edit of a
// damaged file writes nothing over it.
TEST(SideFileLimits, WritesKeepWithinTheRoomAndLeaveADamagedFileAlone) {
  TempSeason season;
  season.CopySample();
  const size_t room = data::Season::Open(season.dir()).LongestFile(kAliasesFileName);
  const Season opened = data::Season::Open(season.dir());
  const auto aliases_change = [](const AliasTable& table) {
    const std::string text = FormatAliases(table);
    return FileChange{std::string(kAliasesFileName), {text.begin(), text.end()}};
  };
  // A file exactly as long as its room is written, alone or beside another
  // file; a byte more is refused.
  const FileChange teams{std::string(kTeamFileName), season.ReadBytes(kTeamFileName)};
  for (const size_t size : {room, room + 1}) {
    std::string text = std::string(kAliasesHeader) + "\n";
    text.resize(size, '\n');
    const FileChange full{std::string(kAliasesFileName), {text.begin(), text.end()}};
    for (const std::vector<FileChange>& changes : {std::vector{full}, std::vector{teams, full}}) {
      SCOPED_TRACE(testing::Message() << size - room << " past the room, " << changes.size());
      EXPECT_EQ(static_cast<bool>(opened.Commit(changes)), size == room);
    }
  }
  AliasTable small;
  small.Put("Miss State", "Mississippi St");
  ASSERT_TRUE(opened.Commit({aliases_change(small)}));
  const std::vector<uint8_t> before = season.ReadBytes(kAliasesFileName);

  AliasTable huge;
  for (int i = 0; huge.rows().size() * 40 < room; ++i) {
    huge.Put("A spelling of the team number " + std::to_string(i), "Alabama");
  }
  const Status saved = opened.Commit({aliases_change(huge)});
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(), "ALIASES.CSV: would be longer than " + std::to_string(room) +
                               " bytes, more than the file can hold; nothing was written");
  EXPECT_EQ(season.ReadBytes(kAliasesFileName), before);

  fs::resize_file(season.dir() / "ALIASES.CSV", kGigabyte);
  bool called = false;
  const Status edited = data::Season::Open(season.dir()).RewriteFile(kAliasesFileName,
                                          [&called](const std::vector<uint8_t>& current) {
                                            called = true;
                                            return Result<std::vector<uint8_t>>(current);
                                          });
  ASSERT_FALSE(edited);
  EXPECT_EQ(edited.error(), DamagedMessage(kAliasesFileName, room) + "; nothing was written");
  EXPECT_FALSE(called);
  EXPECT_EQ(fs::file_size(season.dir() / "ALIASES.CSV"), kGigabyte);
  const Status renamed =
      RenameTeam(data::Season::Open(season.dir()), "Alabama", "Bama", TextCodec{});
  ASSERT_FALSE(renamed);
  EXPECT_NE(renamed.error().find(DamagedMessage(kAliasesFileName, room)), std::string::npos)
      << renamed.error();
  EXPECT_EQ(fs::file_size(season.dir() / "ALIASES.CSV"), kGigabyte);
}

}  // namespace
}  // namespace data

// A season started in a folder that holds none (the offer made when the
// program starts in such a folder): exactly the season's three files, and a
// refusal that writes nothing when another copy started one there first.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "data/new_season.h"
#include "data/season_files.h"
#include "data/season_settings.h"
#include "support/season_fixture.h"

namespace data {
namespace {

namespace fs = std::filesystem;
using testing_support::MakeTeam;
using testing_support::TempSeason;

// Returned as a set because a directory is listed in no fixed order. Comparing the whole set also
// makes a stray file, such as a leftover temporary copy, fail a test.
std::set<std::string> FileNames(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Settings as a test hands them to StartSeasonHere: the given year with the default conference
// table.
SeasonSettings Year(int year) {
  SeasonSettings settings;
  settings.year = year;
  settings.conferences = ConferenceTable::Default();
  settings.from_file = true;
  return settings;
}

TEST(StartSeasonHere, MakesTheSeasonsThreeFilesAndKeepsWhatElseIsThere) {
  TempSeason folder;
  std::ofstream(folder.dir() / "notes.txt") << "mine\n";
  // The game file takes its name from the year's last two digits, so 2026 must give VRX26.DAT.
  ASSERT_TRUE(StartSeasonHere(data::Season::Open(folder.dir()), Year(2026)));
  EXPECT_EQ(FileNames(folder.dir()),
            (std::set<std::string>{"SEASON.CFG", "VRX26.DAT", "VRXTEAM.LST", "notes.txt"}));
  EXPECT_TRUE(data::Season::Open(folder.dir()).FolderProblem().empty());
  EXPECT_EQ(data::Season::Open(folder.dir()).Settings()->year, 2026);
  // Both lists start as files of zero bytes, and the season must still open without a folder
  // problem.
  EXPECT_EQ(folder.ReadBytes("VRX26.DAT").size(), 0u);
  EXPECT_EQ(folder.ReadBytes("VRXTEAM.LST").size(), 0u);
}

TEST(StartSeasonHere, ASeasonAnotherCopyStartedFirstIsKept) {
  TempSeason folder;
  // The two starts use different years, so a second one that wrote anything would show as
  // VRX26.DAT or as a changed SEASON.CFG.
  ASSERT_TRUE(StartSeasonHere(data::Season::Open(folder.dir()), Year(2025)));
  // With one team stored, the list is no longer empty, so replacing it with a fresh empty file
  // would be noticed.
  folder.WriteTeams({MakeTeam("Rice", 1)});
  const auto teams = folder.ReadBytes("VRXTEAM.LST");
  const auto settings = folder.ReadBytes("SEASON.CFG");
  const Status again = StartSeasonHere(data::Season::Open(folder.dir()), Year(2026));
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error(), "another copy of the program has started a season in " +
                               folder.dir().string() + " meanwhile; nothing was written");
  EXPECT_EQ(folder.ReadBytes("VRXTEAM.LST"), teams);
  EXPECT_EQ(folder.ReadBytes("SEASON.CFG"), settings);
  EXPECT_EQ(FileNames(folder.dir()),
            (std::set<std::string>{"SEASON.CFG", "VRX25.DAT", "VRXTEAM.LST"}));
}

}  // namespace
}  // namespace data

// The files of a season, this one or any other, are never the target of a
// report or an export, whatever name, case, `..` or link reaches them; every
// other file may be.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/season_files.h"
#include "support/season_fixture.h"

namespace data {
namespace {

namespace fs = std::filesystem;
using testing_support::TempSeason;

TEST(SeasonFileGuard, RefusesEveryWayOfReachingASeasonFile) {
  TempSeason season;
  season.CopySample();
  const fs::path dir = season.dir();
  const fs::path outside = dir.parent_path() / "elsewhere";
  fs::create_directory(outside);
  fs::create_directory(dir / "sub");
  fs::create_symlink(dir / "VRX94.DAT", outside / "link.txt");
  fs::create_symlink(dir / "vrxteam.lst", outside / "dangling.txt");  // points at no file
  fs::create_hard_link(dir / "VRXTEAM.LST", outside / "teams-copy.lst");
  std::ofstream(outside / "VRX94.DAT") << "another season's";
  std::ofstream(dir / "rankings.txt") << "an old report";
  const fs::path no_season = dir.parent_path() / "reports";
  fs::create_directory(no_season);

  struct Case {
    fs::path target;
    bool refused;
  };
  const Case kCases[] = {
      {dir / "VRX94.DAT", true},
      {dir / "vrx94.dat", true},
      {dir / "VRX23.DAT", true},  // a second game file would confuse the year
      {dir / "VRXTEAM.LST", true},
      {dir / "vrxteam.lst", true},  // a second team file, differing in case
      {dir / "GAMEINFO.CSV", true},
      {dir / "Aliases.csv", true},
      {dir / "SEASON.CFG", true},
      {dir / "VRX1.SCR", true},
      {dir / "VRXTEAM.LST.vrxtmp-abc123", true},
      {dir / "sub" / ".." / "VRX94.DAT", true},
      {outside / ".." / dir.filename() / "season.cfg", true},
      {outside / "link.txt", true},
      {outside / "dangling.txt", true},
      {outside / "teams-copy.lst", true},
      {dir / "rankings.txt", false},
      {dir / "games.csv", false},
      {dir / "sub" / "VRX94.DAT", false},
      {outside / "VRX94.DAT", true},     // a sibling season's game file
      {outside / "gameinfo.csv", true},  // and its side file, not there yet
      {dir / "sub" / ".." / ".." / outside.filename() / "SEASON.CFG", true},
      {no_season / "VRX94.DAT", false},  // a folder that holds no season
      {dir / "VRX94.DAT.txt", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.target.string());
    const Status s = data::Season::Open(dir).RefuseSeasonFile(c.target);
    EXPECT_EQ(!s, c.refused);
    if (!s) {
      EXPECT_NE(s.error().find(c.target.string()), std::string::npos) << s.error();
    }
  }
}

TEST(SeasonFileGuard, AFailedWriteNamesTheWholePathTyped) {
  const fs::path typed = "/nonexistent/folder/r.txt";
  const Status s = WriteWholeFile(typed, {'x'});
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().rfind(typed.string() + ": ", 0), 0u) << s.error();
}

}  // namespace
}  // namespace data

// The command line on files longer than they can be: a season's damaged
// side file, and the CSV files an import or a new season reads. Each is
// refused with a message naming it and exit status 1, before it is read,
// and nothing is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/command_run.h"
#include "support/season_fixture.h"

namespace cli {
namespace {

namespace fs = std::filesystem;
using testing_support::TempSeason;

// Eight times the largest limit tested below, 134217728 bytes, so one size is too long for every
// kind of file here.
constexpr uintmax_t kGigabyte = uintmax_t{1} << 30;

// The temporary stream is closed at the end of its statement, so the start is on disk before the
// resize. resize_file then extends the file with zero bytes, which take up little disk space where
// the file system supports sparse files.
void SparseFile(const fs::path& path, std::string_view start) {
  std::ofstream(path, std::ios::binary) << start;
  fs::resize_file(path, kGigabyte);
}

TEST(OverlongFiles, AreRefusedByNameAndNothingIsWritten) {
  struct Case {
    const char* name;
    std::function<void(const TempSeason&, const fs::path& spare)> make;
    std::vector<std::string> args;  // after --season; "SPARE/" starts a path in the spare folder
    std::string message;            // the whole of standard error
  };
  const std::string games_csv = "week,first_team,second_team\n";
  const Case kCases[] = {
      {"a sparse SEASON.CFG, read by every subcommand",
       [](const TempSeason& s, const fs::path&) {
         SparseFile(s.dir() / "SEASON.CFG", "year = 1994\n");
       },
       {"report", "rankings"},
       "varsitron report rankings: SEASON.CFG: is damaged: it is longer than 65536 bytes, more "
       "than the file can hold\n"},
      {"a sparse ALIASES.CSV, read by an import",
       [&](const TempSeason& s, const fs::path& spare) {
         SparseFile(s.dir() / "ALIASES.CSV", "alias,team\n");
         std::ofstream(spare / "g.csv") << games_csv;
       },
       {"import", "SPARE/g.csv"},
       "varsitron import: ALIASES.CSV: is damaged: it is longer than 1136640 bytes, more than the "
       "file can hold; nothing was written\n"},
      {"a sparse CSV to import",
       [](const TempSeason&, const fs::path& spare) { SparseFile(spare / "big.csv", ""); },
       {"import", "SPARE/big.csv"},
       "varsitron import: SPARE/big.csv: is longer than 134217728 bytes, more than an import reads; "
       "nothing was written\n"},
      {"an --aliases file longer than the season's ALIASES.CSV can hold",
       [&](const TempSeason&, const fs::path& spare) {
         std::ofstream(spare / "g.csv") << games_csv;
         SparseFile(spare / "more.csv", "alias,team\n");
       },
       {"import", "--aliases", "SPARE/more.csv", "SPARE/g.csv"},
       "varsitron import: SPARE/more.csv: is longer than 1136640 bytes, more than the season's "
       "ALIASES.CSV can hold; nothing was written\n"},
      {"a sparse team CSV for a new season",
       [](const TempSeason&, const fs::path& spare) { SparseFile(spare / "teams.csv", ""); },
       {"new-season", "--year", "1995", "--teams", "SPARE/teams.csv", "SPARE/new"},
       "varsitron new-season: SPARE/teams.csv: is longer than 16777216 bytes, more than a team list "
       "needs; nothing was created\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.CopySample();
    TempSeason spare;
    c.make(season, spare.dir());
    std::vector<std::string> args = {"--season", season.dir().string()};
    for (const std::string& arg : c.args) {
      args.push_back(arg.starts_with("SPARE/") ? (spare.dir() / arg.substr(6)).string() : arg);
    }
    const auto games = season.ReadBytes("VRX94.DAT");
    const auto run = testing_support::RunCli(args);
    EXPECT_EQ(run.status, 1);
    // A file the user named is named as it was given.
    std::string message = c.message;
    if (const size_t at = message.find("SPARE/"); at != std::string::npos) {
      message.replace(at, 6, (spare.dir() / "").string());
    }
    EXPECT_EQ(run.err, message);
    EXPECT_EQ(season.ReadBytes("VRX94.DAT"), games);
    EXPECT_FALSE(fs::exists(spare.dir() / "new"));
    EXPECT_EQ(fs::exists(season.dir() / "ALIASES.CSV"),
              std::string(c.name).find("sparse ALIASES") != std::string::npos)
        << "no aliases are added";
  }
}

}  // namespace
}  // namespace cli

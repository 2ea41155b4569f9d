// `varsitron import` and `varsitron export` on real folders: what is
// written, what is refused, and the round trips through the program's own
// CSV shape.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "cli/command_line.h"
#include "data/game_info.h"
#include "data/records.h"
#include "data/season_files.h"
#include "support/command_run.h"
#include "support/season_fixture.h"

namespace cli {
namespace {

namespace fs = std::filesystem;
using testing_support::MakeTeam;
using testing_support::TempSeason;

using Outcome = testing_support::CommandRun;
using testing_support::RunCli;

// Binary mode keeps the bytes as given, which the tests with odd encodings need. The temporary
// stream closes at the end of the statement, so the text is on disk before the next command runs;
// earlier content is replaced.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Reads raw bytes, so it serves for game files as well as text. A file that cannot be opened gives
// an empty string.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Nine columns, so a full row has eight commas. In "1,,Texas,Nebraska,HOME,21,14,-3," the date and
// the surface are empty.
const char kHeader[] =
    "week,date,first_team,second_team,site,first_score,second_score,line,surface\n";

// `import` with `flags` of a file in the season's folder holding `csv`.
Outcome ImportText(const TempSeason& season,
                   const std::string& csv,
                   const std::vector<std::string>& flags) {
  // The same name is used on each call, so a second import in one season replaces the first one's
  // text.
  const fs::path file = season.dir() / "in.csv";
  WriteText(file, csv);
  std::vector<std::string> args = {"--season", season.dir().string(), "import"};
  args.insert(args.end(), flags.begin(), flags.end());
  args.push_back(file.string());
  return RunCli(args);
}

// Each case starts from a season holding one game in week 9. The imported rows are for weeks 1 and
// 2, so an accepted row adds a record and never updates the existing one.
TEST(ImportCommand, WritesOnlyWhatItShouldAndSaysWhy) {
  struct Case {
    const char* name;
    std::string csv;
    std::vector<std::string> flags;
    int status;
    // A line beginning with "  row " is looked for on standard error, any other on standard
    // output.
    std::vector<const char*> out;  // lines the summary must hold
    int records_after;             // records of the game file afterwards
  };
  const std::string good = "1,,Texas,Nebraska,HOME,21,14,-3,\n";
  // 300 is above the 255 that a score may reach. After the good row this is row 3, since the
  // header counts as row 1.
  const std::string bad = "2,,Texas,Nebraska,HOME,300,14,,\n";
  const Case kCases[] = {
      {"a good file is written",
       kHeader + good,
       {},
       0,
       {"games added                   1", "The game file was rewritten."},
       2},
      {"a dry run writes nothing",
       kHeader + good,
       {"--dry-run"},
       0,
       {"games added                   1", "Nothing was written (dry run)."},
       1},
      {"a refused row stops the whole file",
       kHeader + good + bad,
       {},
       1,
       {"rows refused                  1", "  row 3: score \"300\" is not a whole number 0-255",
        "Nothing was written: 1 row was refused (--skip-bad imports the other rows)."},
       1},
      {"--skip-bad imports the rest",
       kHeader + good + bad,
       {"--skip-bad"},
       0,
       {"games added                   1", "  row 3: score \"300\""},
       2},
      {"a refused row and a dry run",
       kHeader + bad,
       {"--dry-run", "--skip-bad"},
       0,
       {"rows refused                  1", "Nothing was written (dry run)."},
       1},
      {"a new name is quoted with its control characters shown",
       std::string(kHeader) + "1,,Texas,\"Evil\x1b[2JU\",HOME,21,14,-3,\n",
       {},
       0,
       {"  \"Evil^[[2JU\" stored as \"Evil?[2JU\""},
       2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.WriteTeams({MakeTeam("Nebraska", 3, 1), MakeTeam("Texas", 8, 2)});
    season.WriteGames({testing_support::MakeGame(9, "Texas", 0, "Nebraska", 0)});
    const auto before = season.ReadBytes("VRX94.DAT");
    const Outcome run = ImportText(season, c.csv, c.flags);
    EXPECT_EQ(run.status, c.status) << run.err;
    // The counts go to standard output, the refused rows to standard error.
    for (const char* line : c.out) {
      // The two leading spaces are part of the prefix: they tell a refused row's own line from the
      // summary's "rows refused" count.
      const std::string& stream = std::string(line).starts_with("  row ") ? run.err : run.out;
      EXPECT_NE(stream.find(line), std::string::npos) << "missing: " << line << "\n" << stream;
    }
    EXPECT_EQ(run.out.find("  row "), std::string::npos) << run.out;
    // The raw escape byte of the quoted team name would act on a terminal; the summary must show
    // it as ^[ and the stored name holds a question mark in its place.
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "a data byte reached the terminal";
    const auto after = season.ReadBytes("VRX94.DAT");
    // A game record takes 51 bytes, so one game is 51 bytes and two are 102.
    EXPECT_EQ(after.size(), static_cast<size_t>(c.records_after) * 51);
    // An equal size could hide a record rewritten in place, so the cases that must write nothing
    // compare the bytes too.
    if (c.records_after == 1) {
      EXPECT_EQ(after, before) << "the game file changed";
    }
  }
}

TEST(ImportCommand, AFileThatCannotBeReadIsNamedAndNothingIsWritten) {
  TempSeason season;
  season.WriteTeams({MakeTeam("Texas")});
  const fs::path csv = season.dir() / "latin1.csv";
  WriteText(csv, std::string(kHeader) + "1,,Texas,Sm\xF8rland,HOME,1,0,,\n");
  struct Case {
    const char* name;
    std::string file;
    const char* err;
  };
  // The device is tried because /dev/zero never reaches an end: the import has to refuse it by its
  // kind before reading.
  const Case kCases[] = {
      {"not UTF-8", csv.string(), "latin1.csv: line 2: the text is not UTF-8"},
      {"missing", (season.dir() / "gone.csv").string(), "gone.csv"},
      {"a folder", season.dir().string(), "varsitron import: "},
      {"a device, named as given", "/dev/zero",
       "varsitron import: /dev/zero: is neither a regular file nor a pipe"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Outcome run = RunCli({"--season", season.dir().string(), "import", c.file});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    // The season was made without games, so either no game file or an empty one counts as nothing
    // written.
    EXPECT_FALSE(fs::exists(season.dir() / "VRX94.DAT") &&
                 fs::file_size(season.dir() / "VRX94.DAT") > 0);
  }
}

TEST(ImportCommand, TheSharedSeasonAndTheSampleExportRoundTrip) {
  TempSeason sample;
  sample.CopySample();
  TempSeason empty;
  // Only the team list is copied, so the game file compared below can come from nothing but the
  // import.
  fs::copy_file(sample.dir() / "VRXTEAM.LST", empty.dir() / "VRXTEAM.LST");
  const fs::path shared = fs::path(VARSITRON_SOURCE_DIR) / "data" / "season1994_games.csv";
  Outcome run = RunCli({"--season", empty.dir().string(), "import", shared.string()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // Compared byte for byte, so the order of the records and each stored field must match the
  // sample, not just the games' results.
  EXPECT_EQ(empty.ReadBytes("VRX94.DAT"), sample.ReadBytes("VRX94.DAT"));

  // The sample exported and imported into a season with only its teams.
  const fs::path exported = empty.dir() / "games.csv";
  run = RunCli({"--season", sample.dir().string(), "export", "games", exported.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  TempSeason again;
  fs::copy_file(sample.dir() / "VRXTEAM.LST", again.dir() / "VRXTEAM.LST");
  run = RunCli({"--season", again.dir().string(), "import", exported.string()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(again.ReadBytes("VRX94.DAT"), sample.ReadBytes("VRX94.DAT"));
  // Standard output gives the same text as the file.
  run = RunCli({"--season", again.dir().string(), "export", "games", "-"});
  // Exported from the reimported season and not from the sample, so this also shows that the text
  // survives a full round trip.
  EXPECT_EQ(run.out, ReadText(exported));

  run = RunCli({"--season", sample.dir().string(), "export", "teams", "-"});
  EXPECT_EQ(run.status, 0);
  // The header is 28 characters long with its newline at index 28. Searching from 30 therefore
  // finds the end of the first team's row, and the cut holds exactly two lines.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n', 30) + 1),
            "team,conference,home_surface\nAir Force,WAC,NAT\n");
  run = RunCli({"--season", sample.dir().string(), "export", "players", "-"});
  EXPECT_EQ(run.status, 2);
}

}  // namespace
}  // namespace cli

namespace cli {
namespace {

TEST(ImportCommand, TheWhole2023SeasonComesInWithTheAliasesOfItsShortenedNames) {
  TempSeason root;
  const fs::path modern = fs::path(VARSITRON_SOURCE_DIR) / "data" / "modern";
  const fs::path season = root.dir() / "season2023";
  // --shorten lets the team file's long names be cut to what a season can store; the aliases kept
  // for them are what let the games file be matched by its full names.
  Outcome run = RunCli({"new-season", "--year", "2023", "--teams",
                        (modern / "season2023_teams.csv").string(), "--shorten", season.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  run = RunCli({"--season", season.string(), "import", (modern / "season2023_games.csv").string()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("games added                   910"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("rows refused                  0"), std::string::npos) << run.out;
  // Kept apart because run is reused for the export, while the message about a shortened name is
  // checked further down.
  const Outcome imported = run;
  run = RunCli({"--season", season.string(), "export", "games", "-"});
  const std::string games = run.out;
  int bowls = 0;
  int on_campus = 0;
  std::map<std::string, int> team_games;
  // Looking up a team that played no game gives 0, so a misspelt or merged name shows up as a
  // wrong count and not as an error.
  const auto games_of = [&team_games](const std::string& team) { return team_games[team]; };
  std::istringstream rows(games);
  for (std::string row; std::getline(rows, row);) {
    std::vector<std::string> fields;
    std::istringstream cells(row);
    // A plain split at commas is enough for the leading columns read here. The last column is not
    // returned when it is empty, so only the first five fields are required.
    for (std::string cell; std::getline(cells, cell, ',');) {
      fields.push_back(cell);
    }
    ASSERT_GT(fields.size(), 4u);
    // The header is counted as well, under its column names, which no later lookup asks for.
    ++team_games[fields[2]];
    ++team_games[fields[3]];
    // The comma belongs to the prefix, so that only the week column's 16 matches.
    if (row.rfind("16,", 0) == 0) {
      ++(fields[4] == "BOWL" ? bowls : on_campus);
      EXPECT_TRUE(fields[4] == "BOWL" || fields[4] == "HOME" || fields[4] == "AWAY") << row;
    }
  }
  EXPECT_EQ(bowls, 40) << "postseason games on a neutral site in week 16";
  EXPECT_EQ(on_campus, 2) << "postseason games off a neutral site keep their home team's site";
  // Lower-division teams whose names cut to a listed team's are kept apart.
  EXPECT_EQ(games_of("North Carolina"), 13);
  // "North Carolina A&T" cut plainly to 14 characters would read "North Carolina", and its game
  // would be added to that team's 13. The count of 1 for the name with A&T shows that the two stay
  // apart.
  EXPECT_EQ(games_of("South Carolina"), 12);
  EXPECT_EQ(games_of("North Caro A&T"), 1);
  EXPECT_NE(imported.out.find("\"North Carolina A&T\" stored as \"North Caro A&T\""),
            std::string::npos);
  // The export imported into a new season of the same teams gives the same
  // game file byte for byte.
  const fs::path copy = root.dir() / "copy";
  // The copy needs the same team file and the same --shorten, or the names in the export would not
  // be the ones its team list holds.
  ASSERT_EQ(RunCli({"new-season", "--year", "2023", "--teams",
                    (modern / "season2023_teams.csv").string(), "--shorten", copy.string()})
                .status,
            0);
  WriteText(root.dir() / "export.csv", games);
  const Outcome copied =
      RunCli({"--season", copy.string(), "import", (root.dir() / "export.csv").string()});
  ASSERT_EQ(copied.status, 0) << copied.out << copied.err;
  // The export already carries the shortened names, so this also shows that they are found again
  // without their long forms.
  EXPECT_EQ(ReadText(copy / "VRX23.DAT"), ReadText(season / "VRX23.DAT"));
  // A lower-division opponent keeps its name; a name beyond ASCII keeps its letters.
  EXPECT_NE(games.find(",Cal Poly,"), std::string::npos);
  // C3 A9 is the UTF-8 form of an e with an acute accent, so the export writes the name as UTF-8.
  EXPECT_NE(games.find("San Jos\xC3\xA9 State"), std::string::npos);
  // Again: nothing changes.
  run = RunCli({"--season", season.string(), "import", (modern / "season2023_games.csv").string()});
  // The long names of the original file must lead to the stored games; otherwise the second import
  // would add games instead of counting 910 unchanged.
  EXPECT_NE(run.out.find("unchanged                     910"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("The game file is unchanged."), std::string::npos);
}

// Follows one alias through three imports: a dry run that may use it but not store it, a real run
// that stores it, and a run without --aliases that must find it in the season.
TEST(ImportCommand, AliasesOfAFileAreAddedToTheSeasonAndUsed) {
  TempSeason season;
  season.WriteTeams({MakeTeam("Mississippi St", 7, 1), MakeTeam("Nebraska", 3, 1)});
  const fs::path csv = season.dir() / "games.csv";
  WriteText(csv, std::string(kHeader) + "1,,Mississippi State,Nebraska,HOME,1,0,,\n");
  const fs::path aliases = season.dir() / "more.csv";
  WriteText(aliases, "alias,team\nMississippi State,Mississippi St\n");

  Outcome run = RunCli({"--season", season.dir().string(), "import", "--dry-run", "--aliases",
                        aliases.string(), csv.string()});
  EXPECT_EQ(run.status, 0) << run.out;
  // The alias file is part of what an import writes, so --dry-run has to hold it back along with
  // the games.
  EXPECT_FALSE(fs::exists(season.dir() / "ALIASES.CSV")) << "a dry run wrote the aliases";
  run = RunCli(
      {"--season", season.dir().string(), "import", "--aliases", aliases.string(), csv.string()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(ReadText(season.dir() / "ALIASES.CSV"),
            "alias,team\nMississippi State,Mississippi St\n");
  run = RunCli({"--season", season.dir().string(), "export", "games", "-"});
  // The imported row left the surface empty, and the exported one has NAT filled in after the
  // empty line field.
  EXPECT_NE(run.out.find("\n1,,Mississippi St,Nebraska,HOME,1,0,,NAT,,\n"), std::string::npos)
      << "the alias did not name the listed team\n"
      << run.out;
  // The season now knows the name by itself.
  run = RunCli({"--season", season.dir().string(), "import", csv.string()});
  // The file still says "Mississippi State". Without the stored alias the row could not be paired
  // with the game already there, so the count of 1 is the proof.
  EXPECT_NE(run.out.find("unchanged                     1"), std::string::npos) << run.out;
  // An alias file that cannot be read is named as it was given.
  run = RunCli({"--season", season.dir().string(), "import", "--aliases", "/dev/null",
                csv.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("/dev/null: is not a regular file"), std::string::npos) << run.err;
}

// The targets include lower-case spellings, since the program treats a season file's name without
// regard to case: on a case-sensitive disk "vrxteam.lst" would otherwise appear as a second team
// list.
TEST(ExportCommand, NeverWritesOverTheSeasonsOwnFiles) {
  struct Case {
    const char* what;
    const char* file;  // in the season folder
  };
  const Case kCases[] = {
      {"teams", "VRXTEAM.LST"},  {"teams", "vrxteam.lst"}, {"games", "VRX94.DAT"},
      {"games", "GAMEINFO.CSV"}, {"teams", "ALIASES.CSV"}, {"games", "season.cfg"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    TempSeason season;
    season.CopySample();
    // Maps each name in the folder to its contents, so one comparison finds a changed file, a
    // removed one and a newly added one.
    const auto listing = [&season] {
      std::map<std::string, std::string> files;
      for (const auto& entry : fs::directory_iterator(season.dir())) {
        files[entry.path().filename().string()] = ReadText(entry.path());
      }
      return files;
    };
    const auto before = listing();
    const fs::path target = season.dir() / c.file;
    const Outcome run =
        RunCli({"--season", season.dir().string(), "export", c.what, target.string()});
    EXPECT_EQ(run.status, kExitRefused);
    EXPECT_NE(run.err.find(target.string()), std::string::npos) << run.err;
    EXPECT_EQ(listing(), before) << "a season file was written or added";
  }
}

// Another season's files are no more a target than this season's own: a
// sibling season's game file, its team file reached through "..", its side
// file before it exists.
TEST(ExportCommand, NeverWritesAnotherSeasonsFiles) {
  // The second season lies beside the first, under the same parent folder, so it can be reached
  // directly and through "..".
  TempSeason season;
  season.CopySample();
  const fs::path other = season.dir().parent_path() / "other";
  fs::create_directory(other);
  fs::copy_file(season.dir() / "VRX94.DAT", other / "VRX94.DAT");
  fs::copy_file(season.dir() / "VRXTEAM.LST", other / "VRXTEAM.LST");
  const std::string game_file = ReadText(other / "VRX94.DAT");
  // These take three different ways in: an existing file by its own name, an existing file by
  // another spelling and a roundabout path, and a side file not there yet.
  for (const fs::path& target :
       {other / "VRX94.DAT", season.dir() / ".." / "other" / "vrxteam.lst",
        other / "GAMEINFO.CSV"}) {
    SCOPED_TRACE(target.string());
    const Outcome run =
        RunCli({"--season", season.dir().string(), "export", "games", target.string()});
    EXPECT_EQ(run.status, kExitRefused);
    // The message repeats the path as it was typed, with the ".." still in it.
    EXPECT_NE(run.err.find(target.string() + ": is a file of the season in"), std::string::npos)
        << run.err;
  }
  EXPECT_EQ(ReadText(other / "VRX94.DAT"), game_file);
  EXPECT_FALSE(fs::exists(other / "GAMEINFO.CSV"));
  // A folder that holds no season takes a file of any name.
  fs::create_directory(season.dir().parent_path() / "exports");
  // The name alone is no reason to refuse. The same VRX94.DAT is accepted here because the folder
  // around it holds no season.
  const fs::path free_name = season.dir().parent_path() / "exports" / "VRX94.DAT";
  EXPECT_EQ(RunCli({"--season", season.dir().string(), "export", "games", free_name.string()})
                .status,
            kExitOk);
}

TEST(ExportCommand, ReplacesAnotherExistingFileAndWritesDashToStandardOutput) {
  TempSeason season;
  season.CopySample();
  const fs::path target = season.dir().parent_path() / "teams.csv";
  // The old text is there to be replaced: if the export appended or left a remainder, the
  // comparison with standard output would fail.
  WriteText(target, "old text\n");
  Outcome run = RunCli({"--season", season.dir().string(), "export", "teams", target.string()});
  EXPECT_EQ(run.status, kExitOk) << run.err;
  run = RunCli({"--season", season.dir().string(), "export", "teams", "-"});
  EXPECT_EQ(run.status, kExitOk);
  EXPECT_EQ(ReadText(target), run.out);
  EXPECT_NE(run.out.find("team,conference"), std::string::npos);
}

}  // namespace
}  // namespace cli

namespace cli {
namespace {

// The sample with what its export must carry back unchanged: a game met
// twice in one week, a game whose favourite is Team2 (a positive line), and
// a game that stands twice whose first record has a surface the CSV shape
// refuses, so its row is left out and the row after it must still be paired
// with the second record.
TEST(ImportCommand, AnExportImportedIntoItsSeasonChangesNothingThenOnlyWhatDiffers) {
  TempSeason season;
  season.CopySample();
  auto games = data::Season::Open(season.dir()).ReadGames();
  // At least four records are needed, as the first three are changed or copied below.
  ASSERT_TRUE(games && games->size() > 3);
  data::GameRecord rematch = (*games)[0];
  // With the scores swapped the rematch differs from the first game, though teams and week are the
  // same; pairing rows by those alone could not tell the two apart.
  std::swap(rematch.Score1, rematch.Score2);
  rematch.Line = -2.5f;
  games->push_back(rematch);
  (*games)[1].Line = 6.5f;
  // Copied from record 2 and put in front of it: afterwards index 2 is the copy with the refused
  // surface and index 3 is the original.
  data::GameRecord turf = (*games)[2];
  turf.Surface = data::SurfaceText::From("TUR");
  // The different score makes a wrong pairing visible: if the original's row were matched with
  // this copy, a score would be set.
  turf.Score1 = static_cast<int16_t>(turf.Score1 + 7);
  games->insert(games->begin() + 2, turf);
  season.WriteGames(*games);
  // Taken before any import, together with the side file, as the state that both passes must leave
  // as it was.
  const std::vector<uint8_t> stored = season.ReadBytes("VRX94.DAT");
  const std::vector<uint8_t> side_file = season.ReadBytes("GAMEINFO.CSV");

  const fs::path csv = season.dir() / "games.csv";
  Outcome run = RunCli({"--season", season.dir().string(), "export", "games", csv.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // The second pass shows that the first left nothing behind that would make a repeated import act
  // differently.
  for (int pass = 1; pass <= 2; ++pass) {
    // --skip-bad is required: the row with the surface TUR is refused, and one refused row would
    // otherwise stop the whole import.
    run = RunCli({"--season", season.dir().string(), "import", "--skip-bad", csv.string()});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    for (const char* line : {"games added                   0", "lines set                     0",
                             "scores set                    0", "The game file is unchanged."}) {
      EXPECT_NE(run.out.find(line), std::string::npos) << "pass " << pass << ": " << run.out;
    }
    EXPECT_NE(run.out.find("rows refused                  1"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("GAMEINFO.CSV was rewritten"), std::string::npos) << run.out;
    EXPECT_EQ(season.ReadBytes("VRX94.DAT"), stored) << "pass " << pass;
    EXPECT_EQ(season.ReadBytes("GAMEINFO.CSV"), side_file) << "pass " << pass;
  }

  // The rematch's score and the turned game's line changed in the file: the
  // import stores those two and nothing else.
  std::string text = ReadText(csv);
  // The text ends in a newline. Starting the search two characters from the end steps over it, so
  // the newline found is the one before the last row, where the rematch was appended.
  const size_t last_row = text.rfind('\n', text.size() - 2) + 1;
  std::string rematch_row = text.substr(last_row);
  // The pattern is six characters with its commas, which tie the match to a whole field. Changing
  // the line from -2.5 to -3.5 leaves the scores alone.
  const std::string changed_rematch = rematch_row.replace(rematch_row.find(",-2.5,"), 6, ",-3.5,");
  text.replace(last_row, std::string::npos, changed_rematch);
  const size_t turned = text.find(",6.5,");
  ASSERT_NE(turned, std::string::npos) << text;
  // This moves the second game's line from 6.5 to 7.5, still positive and so still favouring the
  // second team.
  text.replace(turned, 5, ",7.5,");
  WriteText(csv, text);
  run = RunCli({"--season", season.dir().string(), "import", "--skip-bad", csv.string()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // Two lines were edited and no score, and the summary must count them that way.
  EXPECT_NE(run.out.find("lines set                     2"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("scores set                    0"), std::string::npos) << run.out;
  auto after = data::Season::Open(season.dir()).ReadGames();
  ASSERT_TRUE(after && after->size() == games->size());
  std::vector<data::GameRecord> expected = *games;
  expected.back().Line = -3.5f;
  for (size_t i = 0; i < expected.size(); ++i) {
    // Record 1 is left out because its teams change places; it is checked field by field after the
    // loop.
    if (i != 1) {
      EXPECT_EQ(data::EncodeGame((*after)[i]), data::EncodeGame(expected[i])) << "record " << i + 1;
    }
  }
  // The turned game's new line is stored with its favourite first.
  EXPECT_EQ((*after)[1].Team1, (*games)[1].Team2);
  EXPECT_EQ((*after)[1].Score1, (*games)[1].Score2);
  // +7.5 seen from the former first team is -7.5 once the favourite stands first, so teams, scores
  // and sign have to turn together.
  EXPECT_EQ((*after)[1].Line, -7.5f);

  // A file of totals alone leaves the game file as it is and says that
  // GAMEINFO.CSV took them (it said only "The game file is unchanged.").
  const std::vector<uint8_t> records = season.ReadBytes("VRX94.DAT");
  const data::GameRecord& first = (*after)[0];
  // Uses other column names than the export does, with neither score nor line, so the only new
  // value in the row is the total.
  WriteText(csv, "week,home_team,away_team,over_under\n" + std::to_string(first.Week) + "," +
                     std::string(first.Team1.Trimmed()) + "," +
                     std::string(first.Team2.Trimmed()) + ",47.5\n");
  run = RunCli({"--season", season.dir().string(), "import", csv.string()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("The game file is unchanged.\nGAMEINFO.CSV was rewritten"),
            std::string::npos)
      << run.out;
  // The total belongs to GAMEINFO.CSV alone; the 51-byte records must not be touched for it.
  EXPECT_EQ(season.ReadBytes("VRX94.DAT"), records);
  auto info = data::LoadGameInfo(data::Season::Open(season.dir()));
  ASSERT_TRUE(info) << info.error();
  const auto row = info->Find(first);
  ASSERT_TRUE(row.has_value());
  // Read back through the game's own record, which shows that the total was filed under the right
  // game and not just written somewhere.
  EXPECT_EQ(row->total, 47.5f);
}

}  // namespace
}  // namespace cli

namespace cli {
namespace {

// Set on each call. The path is made up inside the function, and the test needs it afterwards to
// build the exact error text it expects.
fs::path last_fifo;  // the FIFO of the last ImportThroughAPipe

// `import -` with `text` on standard input, or `import FIFO` with it
// written into a FIFO, each by a writer thread that closes its end.
Outcome ImportThroughAPipe(const TempSeason& season, const std::string& text, bool fifo) {
  // The FIFO gets a folder of its own, so the season's folder holds nothing the import did not put
  // there.
  TempSeason elsewhere;
  const fs::path fifo_path = elsewhere.dir() / "games.fifo";
  int ends[2] = {-1, -1};
  int kept_stdin = -1;
  if (fifo) {
    EXPECT_EQ(::mkfifo(fifo_path.c_str(), 0600), 0);
  } else {
    EXPECT_EQ(::pipe(ends), 0);
    // Descriptor 0 is about to be replaced by the pipe's reading end; this copy is what puts the
    // real standard input back at the end.
    kept_stdin = ::dup(STDIN_FILENO);
    ::dup2(ends[0], STDIN_FILENO);
    ::close(ends[0]);
  }
  // Reading and writing must overlap: the import waits for the end of its input, which comes only
  // when the writing end is closed.
  std::thread writer([&] {
    // A FIFO opens for writing once the import has opened it for reading;
    // an import that never does leaves the writer after ten seconds.
    int fd = ends[1];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Opening a FIFO for writing with O_NONBLOCK fails while nobody reads it, hence the retries.
    // For a pipe the first test is false, so the loop is skipped and fd stays the pipe's writing
    // end.
    while (fifo && (fd = ::open(fifo_path.c_str(), O_WRONLY | O_NONBLOCK)) < 0 &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Reached when no reader came in time. Returning here lets the join below finish, so an import
    // that refuses early fails the test and does not hang it.
    if (fd < 0) {
      return;
    }
    ::fcntl(fd, F_SETFL, 0);
    // At most seven bytes go out per write, so rows and even fields are split between writes and
    // the reader has to put them together.
    for (size_t at = 0; at < text.size();) {
      const ssize_t n = ::write(fd, text.data() + at, std::min<size_t>(text.size() - at, 7));
      if (n <= 0) {
        break;
      }
      at += static_cast<size_t>(n);
    }
    ::close(fd);
  });
  const Outcome run =
      RunCli({"--season", season.dir().string(), "import", fifo ? fifo_path.string() : "-"});
  last_fifo = fifo_path;
  // The thread uses this function's locals by reference, so it has to be finished before they go
  // out of scope.
  writer.join();
  // Without this the later tests in the same process would go on reading from the used-up pipe.
  if (!fifo) {
    ::dup2(kept_stdin, STDIN_FILENO);
    ::close(kept_stdin);
  }
  return run;
}

TEST(ImportCommand, StandardInputAndFifosAreReadAndATextCutShortIsRefused) {
  const std::string whole = std::string(kHeader) + "1,,Texas,Nebraska,HOME,21,14,-3,\n" +
                            "2,,Nebraska,Texas,HOME,,,-7,\n";
  for (bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "standard input");
    TempSeason season;
    season.WriteTeams({MakeTeam("Nebraska", 3, 1), MakeTeam("Texas", 8, 2)});
    // The last four characters are "-7," and the newline, so row 3 breaks off after its empty
    // scores. Row 2 is complete, yet it must not be stored either.
    const Outcome cut = ImportThroughAPipe(season, whole.substr(0, whole.size() - 4), fifo);
    EXPECT_EQ(cut.status, 1);
    // The whole message is compared, so nothing else may be written to standard error, and the
    // source is named by the FIFO's path or as "standard input".
    EXPECT_EQ(cut.err,
              "varsitron import: " + std::string(fifo ? last_fifo.string() : "standard input") +
                  ": the text ended in the middle of row 3; nothing was written\n");
    EXPECT_FALSE(fs::exists(season.dir() / "GAMEINFO.CSV"));

    const Outcome run = ImportThroughAPipe(season, whole, fifo);
    EXPECT_EQ(run.status, 0) << run.err;
    // Run in the same season as the cut text: had the first attempt stored row 2, only one game
    // would be added now.
    EXPECT_NE(run.out.find("games added                   2"), std::string::npos) << run.out;
    EXPECT_EQ(season.ReadBytes("VRX94.DAT").size(), 2u * 51);
  }
  // A device is neither a file nor a pipe.
  TempSeason season;
  season.WriteTeams({MakeTeam("Texas")});
  const Outcome device = RunCli({"--season", season.dir().string(), "import", "/dev/zero"});
  EXPECT_NE(device.err.find("/dev/zero: is neither a regular file nor a pipe"), std::string::npos)
      << device.err;
}

// --delimiter and --provider as the command takes them: the forms of a
// delimiter, and a bad value of either exits 2 writing nothing.
TEST(ImportCommand, DelimiterAndProviderAreTakenAndABadOneExitsTwo) {
  // The last field is -3,5 with a decimal comma. Split at commas it would fall apart, so the
  // delimiter also decides how a number is read.
  const std::string semicolons =
      "week;first_team;second_team;site;first_score;second_score;line\n"
      "1;Texas;Nebraska;HOME;21;14;-3,5\n";
  const std::string tabs =
      "week\tfirst_team\tsecond_team\tsite\tfirst_score\tsecond_score\tline\n"
      "1\tTexas\tNebraska\tHOME\t21\t14\t-3.5\n";
  // Two providers quote the same game at -3 and -4. Without --provider they are merged into one
  // game; with one chosen, the other's row is counted as skipped.
  const std::string providers =
      "provider,week,first_team,second_team,site,first_score,second_score,line\n"
      "Bovada,1,Texas,Nebraska,HOME,21,14,-3\n"
      "ESPN Bet,1,Texas,Nebraska,HOME,21,14,-4\n";
  struct Case {
    const char* name;
    std::string csv;
    std::vector<std::string> flags;
    int status;
    const char* said;  // in standard output (status 0) or standard error
  };
  // A file that does not fit a valid delimiter exits 1, while an option value that cannot be used
  // exits 2. That includes a provider the file does not name, although this shows only once the
  // file is read.
  const Case kCases[] = {
      {"a semicolon file found", semicolons, {}, 0, "fields split at               \";\""},
      {"a semicolon file given", semicolons, {"--delimiter", ";"}, 0, "lines set                     1"},
      {"a tab file given as tab", tabs, {"--delimiter", "tab"}, 0, "fields split at               tab"},
      {"a tab file given as \\t", tabs, {"--delimiter", "\\t"}, 0, "lines set                     1"},
      {"a semicolon file read at commas", semicolons, {"--delimiter", ","}, 1,
       "but it holds \";\" (give --delimiter ';'); nothing was written"},
      {"an unknown delimiter", semicolons, {"--delimiter", "|"}, 2,
       "varsitron import: --delimiter \"|\" is none of \",\" \";\" tab (or \\t)\n"},
      {"the median of two providers", providers, {}, 0, "games of several providers    1"},
      {"one provider", providers, {"--provider", "ESPN Bet"}, 0, "rows of other providers       1"},
      {"an unknown provider", providers, {"--provider", "Caesars"}, 2,
       "varsitron import: --provider \"Caesars\": the file names no such provider; it holds "
       "\"Bovada\", \"ESPN Bet\"; nothing was written\n"},
      {"a provider of a file without providers", tabs, {"--provider", "Bovada"}, 2,
       "the file has no provider column; nothing was written"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.WriteTeams({MakeTeam("Nebraska", 3, 1), MakeTeam("Texas", 8, 2)});
    // The game exists already without score or line, so a successful import fills in this record
    // and the "lines set" count is 1.
    season.WriteGames({testing_support::MakeGame(1, "Texas", 0, "Nebraska", 0)});
    const auto before = season.ReadBytes("VRX94.DAT");
    const Outcome run = ImportText(season, c.csv, c.flags);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    const std::string& said = c.status == 0 ? run.out : run.err;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    const auto after = season.ReadBytes("VRX94.DAT");
    if (c.status != 0) {
      EXPECT_EQ(after, before) << "the game file changed";
      // Checked besides the game file because an import can write the side file on its own.
      EXPECT_FALSE(fs::exists(season.dir() / "GAMEINFO.CSV"));
    } else {
      // Guards against a run that exits 0 with the right words but stores nothing.
      EXPECT_NE(after, before) << "the line and scores were not stored";
    }
  }
  const Outcome help = RunCli({"import", "--help"});
  EXPECT_NE(help.out.find("--delimiter"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find(", or ; or tab (also \\t)"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--provider"), std::string::npos) << help.out;
}

// The 2023 season split at semicolons with decimal commas, as a European
// spreadsheet writes it, gives the same files as the comma file; its lines
// alone change nothing in the imported season and give a new season the
// same lines without a score.
TEST(ImportCommand, The2023SeasonAtSemicolonsAndItsLinesAloneGiveTheSameGames) {
  TempSeason root;
  const fs::path modern = fs::path(VARSITRON_SOURCE_DIR) / "data" / "modern";
  // Makes an empty 2023 season under the given name and returns its folder. It uses EXPECT because
  // googletest's ASSERT macros return without a value, which a lambda returning a path does not
  // allow.
  const auto season_of = [&root, &modern](const char* name) {
    const fs::path dir = root.dir() / name;
    const Outcome made = RunCli({"new-season", "--year", "2023", "--teams",
                                 (modern / "season2023_teams.csv").string(), "--shorten",
                                 dir.string()});
    EXPECT_EQ(made.status, 0) << made.err;
    return dir;
  };
  const std::string text = ReadText(modern / "season2023_games.csv");
  // The rewriting below splits at bare commas; a quoted field could hide a comma and would shift
  // the columns after it.
  ASSERT_EQ(text.find('"'), std::string::npos) << "the file was expected to quote no field";
  // Every field split at ';', a number's point a comma; the lines-only cut
  // keeps the columns that are no points.
  std::string semicolons;
  std::string lines_only;
  std::istringstream rows(text);
  // One flag per column, filled from the header row and then applied to each row after it.
  std::vector<bool> kept;
  for (std::string row; std::getline(rows, row);) {
    std::vector<std::string> fields;
    std::istringstream cells(row);
    for (std::string cell; std::getline(cells, cell, ',');) {
      fields.push_back(cell);
    }
    if (kept.empty()) {
      for (const std::string& f : fields) {
        // Columns with "points" in their name hold the scores; leaving them out makes the
        // lines-only file.
        kept.push_back(f.find("points") == std::string::npos);
      }
    }
    for (size_t i = 0; i < fields.size(); ++i) {
      std::string field = fields[i];
      // Only fields made of digits, minus signs and points are changed, so a point in a team's
      // name stays. For example, -20.5 becomes -20,5, while a date has no point and passes
      // unchanged.
      if (field.find_first_not_of("-0123456789.") == std::string::npos) {
        std::replace(field.begin(), field.end(), '.', ',');
      }
      semicolons += (i == 0 ? "" : ";") + field;
      if (i < kept.size() && kept[i]) {
        // The separator depends on what was written so far and not on i, because the columns
        // before this one may have been dropped.
        lines_only += (lines_only.empty() || lines_only.back() == '\n' ? "" : ",") + fields[i];
      }
    }
    semicolons += "\n";
    lines_only += "\n";
  }
  // Makes sure that a fractional line really got its decimal comma; without one the comparison
  // would prove little.
  ASSERT_NE(semicolons.find(";-20,5;"), std::string::npos);
  WriteText(root.dir() / "semicolons.csv", semicolons);
  WriteText(root.dir() / "lines.csv", lines_only);

  const fs::path commas = season_of("commas");
  Outcome run =
      RunCli({"--season", commas.string(), "import", (modern / "season2023_games.csv").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const fs::path split = season_of("semicolons");
  run = RunCli({"--season", split.string(), "import", (root.dir() / "semicolons.csv").string()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("rows refused                  0"), std::string::npos) << run.out;
  // The side file and the aliases are compared as well, since an import writes more than the game
  // file.
  for (const char* file : {"VRX23.DAT", "GAMEINFO.CSV", "ALIASES.CSV"}) {
    EXPECT_EQ(ReadText(split / file), ReadText(commas / file)) << file;
  }

  // The lines alone into the imported season: nothing changes.
  const std::string games = ReadText(commas / "VRX23.DAT");
  // The rows carry no scores, and that must be read as nothing to say about them: the stored
  // results have to stay.
  run = RunCli({"--season", commas.string(), "import", (root.dir() / "lines.csv").string()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("unchanged                     910"), std::string::npos) << run.out;
  // The three games without a line are reported but still count among the 910 unchanged.
  EXPECT_NE(run.out.find("games without a line          3"), std::string::npos) << run.out;
  EXPECT_EQ(ReadText(commas / "VRX23.DAT"), games);
  // Into a new season: the same games and lines, no score.
  const fs::path fresh = season_of("lines");
  run = RunCli({"--season", fresh.string(), "import", (root.dir() / "lines.csv").string()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("games added                   910"), std::string::npos) << run.out;
  const std::string full_export = RunCli({"--season", commas.string(), "export", "games", "-"}).out;
  const std::string lines_export = RunCli({"--season", fresh.string(), "export", "games", "-"}).out;
  std::istringstream full_rows(full_export);
  std::istringstream line_rows(lines_export);
  int compared = 0;
  // Walks both exports row by row and stops when either ends; the count after the loop shows that
  // neither ended early.
  for (std::string a, b; std::getline(full_rows, a) && std::getline(line_rows, b);) {
    std::vector<std::string> fa;
    std::vector<std::string> fb;
    // Splits both rows with the same code; the pairs hold pointers, so the fields land in fa and
    // fb themselves.
    for (auto [row, out] : {std::pair{&a, &fa}, std::pair{&b, &fb}}) {
      std::istringstream cells(*row);
      for (std::string cell; std::getline(cells, cell, ',');) {
        out->push_back(cell);
      }
    }
    ASSERT_GE(fa.size(), 8u);
    ASSERT_GE(fb.size(), 8u);
    // The header is counted before it is skipped, which is why the final count is 911 for 910
    // games.
    if (compared++ == 0) {
      continue;  // the header
    }
    // week, date, teams, site the same; no scores; the line the same (an
    // unplayed game's line of 0 is written empty, as not yet posted).
    for (size_t i : {0, 1, 4}) {
      EXPECT_EQ(fb[i], fa[i]) << b;
    }
    // Joined, the two scores read "00" only when each is written as 0, the mark of a game not
    // played yet.
    EXPECT_EQ(fb[5] + fb[6], "00") << b;
    // Compared as sets, so the two teams may stand in either order.
    EXPECT_EQ(std::set<std::string>({fb[2], fb[3]}), std::set<std::string>({fa[2], fa[3]})) << b;
    // A line of 0 is the one allowed difference: the played game shows "0" and the unplayed one an
    // empty field. Any other line has to be identical text.
    EXPECT_TRUE(fb[7] == fa[7] || (fb[7].empty() && fa[7] == "0")) << a << " / " << b;
  }
  EXPECT_EQ(compared, 911);
}

}  // namespace
}  // namespace cli

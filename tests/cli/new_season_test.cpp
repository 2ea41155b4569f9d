/*
 * Runs the new-season subcommand through RunCli on temporary folders and checks three things: the
 * exit status, the wording of the messages and the folder that results. WriteText lays down the
 * input, such as a team CSV or the files of an earlier season. What the command made is then read
 * back through data::Season, for the names by way of TeamNames, so a test sees the files as a
 * reader of the season would. A refusal is checked from both sides: the message names the fault,
 * and no new season folder or half-made one stays behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/command_line.h"
#include "cli/team_csv.h"
#include "data/season_files.h"
#include "data/season_settings.h"
#include "data/team_aliases.h"
#include "support/command_run.h"
#include "support/season_fixture.h"

namespace cli {
namespace {

namespace fs = std::filesystem;
using testing_support::TempSeason;

using Outcome = testing_support::CommandRun;
using testing_support::RunCli;

// Opens in binary mode and writes by size, so CRLF, a byte-order mark and zero bytes reach the
// disk just as the test spells them. The assertion returns from this helper only: a file that
// cannot be opened fails the test, but the caller goes on to its next line.
void WriteText(const fs::path& path, std::string_view text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// Gives the names in the order of the records in the team file, so comparing with a list also
// checks the sorting. Padding is trimmed, and each name is an owned string that outlives the
// records read here.
std::vector<std::string> TeamNames(const fs::path& dir) {
  std::vector<std::string> names;
  auto teams = data::Season::Open(dir).ReadTeams();
  EXPECT_TRUE(teams) << teams.error();
  for (const data::TeamRecord& t : *teams) {
    names.emplace_back(t.TeamName.Trimmed());
  }
  return names;
}

// A table of CSV files goes through one loop, and an empty `teams` list picks the refusal branch.
// The file with every fault also holds one good row, Alabama, so a single bad row is enough to
// refuse the whole file, and one run has to report all the faults together.
TEST(NewSeason, TeamFilesAreCreatedOrRefusedWithEveryFaultyRow) {
  struct Case {
    const char* name;
    const char* csv;
    std::vector<std::string> teams;   // empty: refused
    std::vector<std::string> faults;  // each must be in the message
  };
  const Case kCases[] = {
      {"good, sorted without regard to case",
       "team,conference,home_surface\nrice,SWC,ART\nAir Force,WAC,NAT\nBaylor,SWC,nat\n",
       {"Air Force", "Baylor", "rice"},
       {}},
      {"byte-order mark, CRLF, quoted fields and another column order",
       "\xEF\xBB\xBFHome Surface,Team,Conference\r\nNAT,\"Miami, Ohio\",MAC\r\nART,\"Ohio "
       "\"\"U\"\"\",MAC\r\n",
       {"Miami, Ohio", "Ohio \"U\""},
       {}},
      {"every fault of the file",
       "team,conference,home_surface\n"
       "Alabama,SEC,NAT\n"
       "A Name Too Long Here,SEC,NAT\n"
       "ALABAMA,SEC,NAT\n"
       ",SEC,NAT\n"
       "Auburn,,NAT\n"
       "Baylor,SWC,GRASS\n"
       "Boise,Mountain West,NAT\n"
       "Cal,Mountain West,NAT\n"
       "Ala-bama,SEC,NAT\n",
       {},
       {"line 3: \"A Name Too Long Here\" is longer than 14 characters",
        "line 4: \"ALABAMA\" is already the team of line 2", "line 5: the team name is empty",
        "line 6: the conference is empty",
        "line 7: the home surface \"GRASS\" is neither NAT nor ART",
        "line 8: the label \"Mountain West\" is longer than 8 characters (2 rows give it)",
        "line 10: \"Ala-bama\" is the name of line 2 (\"Alabama\") once case, spaces and "
        "punctuation are left out"}},
      {"a character outside code page 437",
       "team,conference\nŁódź,ACC\n",
       {},
       {"line 2: \"Łódź\" holds a character that the team file cannot store"}},
      {"no team column",
       "school_name,conference\nRice,SWC\n",
       {},
       {"line 1: the header must name"}},
      {"not UTF-8", "team,conference\nRic\xE9,SWC\n", {}, {"not UTF-8"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new work folder for each case keeps the count of entries below exact and stops one case
    // from finding the season that another made.
    TempSeason work;
    WriteText(work.dir() / "teams.csv", c.csv);
    const fs::path dir = work.dir() / "season2026";
    const Outcome o = RunCli({"new-season", "--year", "2026", "--teams",
                              (work.dir() / "teams.csv").string(), dir.string()});
    if (c.teams.empty()) {
      EXPECT_EQ(o.status, 1) << o.err;
      for (const std::string& fault : c.faults) {
        // Each expected text is searched for separately, so the order of the faults in the message
        // is left open.
        EXPECT_NE(o.err.find(fault), std::string::npos) << o.err;
      }
      EXPECT_FALSE(fs::exists(dir)) << "a refused file created the season";
      // The one entry is teams.csv itself. A staging folder left beside the season would make it
      // 2, which the check on `dir` alone would miss.
      EXPECT_EQ(std::distance(fs::directory_iterator(work.dir()), fs::directory_iterator()), 1)
          << "something was left beside the season";
      continue;
    }
    // The checks that follow read the season's files, so the test stops here if the command
    // failed.
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(TeamNames(dir), c.teams);
    // The games file carries the last two digits of the year, 26 for 2026, and holds zero bytes
    // because a new season has no games yet.
    EXPECT_TRUE(fs::exists(dir / "VRX26.DAT"));
    EXPECT_EQ(fs::file_size(dir / "VRX26.DAT"), 0u);
    auto settings = data::Season::Open(dir).Settings();
    ASSERT_TRUE(settings) << settings.error();
    EXPECT_EQ(settings->year, 2026);
  }
}

// Builds the 1994 team file from its CSV and compares it with the sample season's own file. One
// byte of difference in the order, padding, conference codes or surfaces fails the test.
TEST(NewSeason, TheSampleTeamListComesOutByteForByte) {
  TempSeason work;
  const fs::path dir = work.dir() / "season1994";
  const fs::path csv = fs::path(VARSITRON_SOURCE_DIR) / "data" / "season1994_teams.csv";
  const Outcome o = RunCli({"new-season", "--year", "1994", "--teams", csv.string(), dir.string()});
  ASSERT_EQ(o.status, 0) << o.err;
  auto made = data::ReadFileBytes(dir / "VRXTEAM.LST");
  auto sample = data::ReadFileBytes(fs::path(VARSITRON_SAMPLE_DIR) / "VRXTEAM.LST");
  // Both reads must have succeeded before the next line dereferences them.
  ASSERT_TRUE(made && sample);
  EXPECT_EQ(*made, *sample);
  auto settings = data::Season::Open(dir).Settings();
  ASSERT_TRUE(settings) << settings.error();
  // The labels of this list leave the default conference table as it is, numbering included.
  // Numbering by first appearance, which the next test covers, must not happen here.
  EXPECT_EQ(settings->conferences, data::ConferenceTable::Default());
}

TEST(NewSeason, LabelsOtherThanTheSeedOnesAreNumberedInOrderOfFirstAppearance) {
  TempSeason work;
  // "SEC" alone is a seed label, but beside "Big Ten" the table starts afresh.
  WriteText(work.dir() / "t.csv", "team,conference\nAlabama,SEC\nIowa,Big Ten\nAuburn,sec\n");
  const fs::path dir = work.dir() / "s";
  const Outcome o = RunCli(
      {"new-season", "--year", "2026", "--teams", (work.dir() / "t.csv").string(), dir.string()});
  ASSERT_EQ(o.status, 0) << o.err;
  // The CSV has no home_surface column, so the command falls back to natural grass and says so on
  // standard output, not as an error. The HomeSurface of 1 checked at the end is that fallback.
  EXPECT_NE(o.out.find("every team plays on natural grass"), std::string::npos) << o.out;
  auto settings = data::Season::Open(dir).Settings();
  ASSERT_TRUE(settings) << settings.error();
  EXPECT_EQ(settings->conferences.labels(), (std::vector<std::string>{"SEC", "Big Ten"}));
  auto teams = data::Season::Open(dir).ReadTeams();
  ASSERT_TRUE(teams);
  // Records are indexed below, so their number is settled first. They stand sorted by name, not in
  // CSV order: Auburn is the third row of the list but record 1 counted from 0.
  ASSERT_EQ(teams->size(), 3u);
  EXPECT_EQ((*teams)[0].Conference, 1);  // Alabama
  EXPECT_EQ((*teams)[1].Conference, 1);  // Auburn
  EXPECT_EQ((*teams)[2].Conference, 2);  // Iowa
  EXPECT_EQ((*teams)[2].HomeSurface, 1);
}

// The first half checks ShortenName by itself, the second the command with --shorten, where
// shortened names also have to be reported, kept as aliases and checked for clashes.
TEST(NewSeason, ShorteningFollowsTheRulesKeepsAliasesAndRefusesAClash) {
  struct Case {
    const char* in;
    size_t width;
    const char* out;
  };
  // Words are abbreviated first and the result is cut only if it is still too long. "Mississippi
  // State" has 17 characters and becomes "Mississippi St" with exactly 14. "Jacksonville State"
  // becomes "Jacksonville St" with 15, so its last character goes. No word of "Florida
  // International" is abbreviated, so it is simply cut at 14.
  const Case kCases[] = {
      {"Mississippi State", 14, "Mississippi St"},
      {"Jacksonville State", 14, "Jacksonville S"},  // still long after "St": cut
      {"Northern Illinois", 14, "N Illinois"},
      {"Georgia Southern", 14, "Georgia S"},
      {"Florida International", 14, "Florida Intern"},
      {"Iowa State", 14, "Iowa State"},            // short names stay as written
      {"Statesboro Central", 14, "Statesboro C"},  // whole words only
      {"Mountain West", 8, "Mountain"},
      {"Mid-American", 8, "Mid-Amer"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(ShortenName(c.in, c.width), c.out);
  }

  TempSeason work;
  // "San José State" has 14 characters but 15 bytes in UTF-8, so it fits only when the width is
  // counted in characters. It is the row that must come through --shorten unchanged.
  WriteText(work.dir() / "t.csv",
            "team,conference\nMississippi State,Southeastern\nSan José State,Mountain West\n");
  const fs::path dir = work.dir() / "s";
  const Outcome o = RunCli({"new-season", "--year", "2023", "--shorten", "--teams",
                            (work.dir() / "t.csv").string(), dir.string()});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("line 2: \"Mississippi State\" -> \"Mississippi St\""), std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("conference \"Mountain West\" -> \"Mountain\""), std::string::npos);
  auto teams = data::Season::Open(dir).ReadTeams();
  ASSERT_TRUE(teams);
  ASSERT_EQ(teams->size(), 2u);
  // In code page 437 the byte 82 hex is é. The name fills all 14 characters, so there is no
  // padding to trim before comparing. The space after the escape also ends it, since a hex digit
  // there would be read as part of it.
  EXPECT_EQ((*teams)[1].TeamName.view(), "San Jos\x82 State") << "not stored in code page 437";
  auto aliases = data::LoadAliases(data::Season::Open(dir));
  ASSERT_TRUE(aliases) << aliases.error();
  // The alias is the full name from the CSV and leads to the shortened one. Looking it up in lower
  // case shows that case does not matter.
  EXPECT_EQ(aliases->TeamFor("mississippi state"), "Mississippi St");
  EXPECT_EQ(aliases->TeamFor("San José State"), std::nullopt) << "a name that fits needs no alias";

  // The two names differ as written and meet only after shortening: Central becomes C, and State
  // becomes St, so both rows give "C Michigan St". The check for duplicates therefore has to run
  // on the shortened names.
  WriteText(work.dir() / "clash.csv",
            "team,conference\nCentral Michigan State,MAC\nCentral Michigan St,MAC\n");
  const Outcome clash = RunCli({"new-season", "--year", "2023", "--shorten", "--teams",
                                (work.dir() / "clash.csv").string(), (work.dir() / "c").string()});
  EXPECT_EQ(clash.status, 1);
  EXPECT_NE(clash.err.find("line 3: \"C Michigan St\" is already the team of line 2"),
            std::string::npos)
      << clash.err;
  EXPECT_FALSE(fs::exists(work.dir() / "c"));
}

// Builds a small 2025 season by hand and starts 2026 from it. Teams, conference labels and aliases
// must come across, the games must not, and the new season must point back at the old one.
TEST(NewSeason, FromAnEarlierSeasonCarriesTeamsConferencesAndAliases) {
  TempSeason work;
  const fs::path old_dir = work.dir() / "season2025";
  fs::create_directory(old_dir);
  WriteText(old_dir / "SEASON.CFG", "year = 2025\nconference 1 = SEC\nconference 2 = Big Ten\n");
  WriteText(old_dir / "ALIASES.CSV", "alias,team\nMississippi State,Mississippi St\n");
  {
    // Conference 1 is SEC in the SEASON.CFG written above. The code has to be in that table,
    // because --from refuses a team file with a code outside it.
    data::TeamRecord team = testing_support::MakeTeam("Mississippi St", 1, 2);
    std::vector<uint8_t> bytes;
    const auto rec = data::EncodeTeam(team);
    bytes.assign(rec.begin(), rec.end());
    // The string is built from a range of bytes, not from a C string, so a zero byte in the record
    // would not cut it short.
    WriteText(old_dir / "VRXTEAM.LST", std::string(bytes.begin(), bytes.end()));
  }
  // The old games file must not be empty, or a copy of it would look just like the empty file
  // expected below.
  WriteText(old_dir / "VRX25.DAT", std::string(51, 'x'));
  const fs::path dir = work.dir() / "season2026";
  const Outcome o =
      RunCli({"new-season", "--year", "2026", "--from", old_dir.string(), dir.string()});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(*data::ReadFileBytes(dir / "VRXTEAM.LST"),
            *data::ReadFileBytes(old_dir / "VRXTEAM.LST"));
  EXPECT_EQ(fs::file_size(dir / "VRX26.DAT"), 0u) << "games were carried over";
  auto settings = data::Season::Open(dir).Settings();
  ASSERT_TRUE(settings) << settings.error();
  // The previous season is stored relative to the new season's folder. The two folders are
  // siblings, so it is one step up and down again.
  EXPECT_EQ(settings->previous, "../season2025");
  // PreviousFolder resolves that relative name against the new season's folder. Paths compare by
  // their text, so the expected one is normalised as well.
  EXPECT_EQ(data::Season::Open(dir).PreviousFolder(*settings), old_dir.lexically_normal());
  EXPECT_EQ(settings->conferences.labels(), (std::vector<std::string>{"SEC", "Big Ten"}));
  EXPECT_EQ(data::LoadAliases(data::Season::Open(dir))->TeamFor("Mississippi State"), "Mississippi St");
}

// Each case feeds --from a team file that breaks a rule and expects the same general message, a
// text of its own naming the record, and no new folder.
TEST(NewSeason, FromASeasonWhoseTeamFileIsDamagedCreatesNothing) {
  TempSeason work;
  const auto team_bytes = [](const std::vector<data::TeamRecord>& teams) {
    std::string bytes;
    for (const data::TeamRecord& t : teams) {
      const auto rec = data::EncodeTeam(t);
      bytes.append(rec.begin(), rec.end());
    }
    return bytes;
  };
  // The length is a whole number of records, so it cannot give the damage away; only a check of
  // the contents can refuse this file.
  std::string noise(55 * data::kTeamRecordSize, '\0');
  // The fixed start value gives the same bytes on every run, so a failure can be repeated.
  uint32_t state = 1994;
  for (char& c : noise) {
    // Unsigned arithmetic wraps around at 32 bits, which this generator relies on. The top byte is
    // taken because the low bits of such a sequence repeat after short periods.
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  data::TeamRecord control = testing_support::MakeTeam("Rice", 8, 1);
  // Overwrites the third character of "Rice" with a control byte and leaves the rest of the record
  // valid, so only the check of the name can refuse it.
  control.TeamName.bytes[2] = '\x1b';
  struct Case {
    const char* name;
    std::string team_file;
    const char* err;
  };
  // Apart from the random bytes, each file is a valid record with one thing changed. Rice with
  // conference 8 and surface 1 is the good form; surface 3 and conference 10 lie just past the
  // accepted values.
  const Case kCases[] = {
      {"random bytes", noise, "record 1: "},
      {"a name twice",
       team_bytes({testing_support::MakeTeam("Rice", 8, 1), testing_support::MakeTeam("RICE", 8, 1)}),
       "record 2: the name is the name of record 1"},
      {"a surface that is neither", team_bytes({testing_support::MakeTeam("Rice", 8, 3)}),
       "record 1: home surface 3 is neither"},
      {"a conference outside the table", team_bytes({testing_support::MakeTeam("Rice", 10, 1)}),
       "record 1: conference code 10 is not in the conference table (1-9)"},
      {"an empty name", team_bytes({testing_support::MakeTeam("", 8, 1)}),
       "record 1: the name is empty"},
      {"a control byte in a name", team_bytes({control}),
       "record 1: the name holds a byte that is no character"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path old_dir = work.dir() / "old";
    // The cases share one folder name, so the files of the case before are removed first.
    fs::remove_all(old_dir);
    fs::create_directory(old_dir);
    // No conference is set here, so the default table with the codes 1 to 9 applies, and 10 is the
    // first code outside it.
    WriteText(old_dir / "SEASON.CFG", "year = 2025\n");
    WriteText(old_dir / "VRXTEAM.LST", c.team_file);
    const fs::path dir = work.dir() / "after";
    const Outcome o =
        RunCli({"new-season", "--year", "2026", "--from", old_dir.string(), dir.string()});
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find("VRXTEAM.LST: the team file is damaged; nothing was created"),
              std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(dir)) << "a season was made from a damaged team file";
  }
}

// Sets up one folder for each obstacle, runs the refused command lines from a table, and ends with
// destinations that must be accepted: empty folders and names with slashes at the end.
TEST(NewSeason, UsageErrorsAndAFolderInTheWay) {
  TempSeason work;
  WriteText(work.dir() / "t.csv", "team,conference\nRice,SWC\n");
  const std::string csv = (work.dir() / "t.csv").string();
  fs::create_directory(work.dir() / "taken");
  WriteText(work.dir() / "taken" / "notes.txt", "mine");
  fs::create_directory(work.dir() / "empty");
  fs::create_directory(work.dir() / "damaged");
  WriteText(work.dir() / "damaged" / "SEASON.CFG", "year = soon\n");
  WriteText(work.dir() / "damaged" / "VRXTEAM.LST", "");
  // Held in a variable of its own because the table below keeps only a pointer to its characters,
  // which has to stay valid until the loop is done.
  const std::string damaged_line = (work.dir() / "damaged" / "SEASON.CFG").string() + " line 1: ";
  // Seasons whose folder names SEASON.CFG could not keep as `previous`.
  const std::vector<std::string> unkeepable = {"w#1", "nl\nconference 1 = X", "space "};
  // Each is a proper season apart from its name, so only the name can be the reason for refusing
  // it. Written out as it stands, the name with the line break would add a conference setting as a
  // second line of SEASON.CFG.
  for (const std::string& name : unkeepable) {
    fs::create_directory(work.dir() / name);
    WriteText(work.dir() / name / "SEASON.CFG", "year = 2025\n");
    WriteText(work.dir() / name / "VRXTEAM.LST", "");
  }
  // These runs all aim at the folder "after", so one check behind the loop shows that none of them
  // made it.
  const auto from = [&](const std::string& name) {
    return std::vector<std::string>{"new-season", "--year",        "2026",
                                    "--from",     (work.dir() / name).string(),
                                    (work.dir() / "after").string()};
  };
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* err;
  };
  // Status 2 answers a command line that cannot be carried out as given, which includes a --from
  // folder holding no season. Status 1 answers arguments that are well formed but meet a damaged,
  // unusable or absent file or folder.
  const Case kCases[] = {
      {"no year", {"new-season", "--teams", csv, "x"}, 2, "--year"},
      {"year out of range", {"new-season", "--year", "1850", "--teams", csv, "x"}, 2, "1850"},
      {"neither teams nor from", {"new-season", "--year", "2026", "x"}, 2, "--teams or --from"},
      {"both", {"new-season", "--year", "2026", "--teams", csv, "--from", ".", "x"}, 2, "excludes"},
      {"from a folder without a season",
       {"new-season", "--year", "2026", "--from", (work.dir() / "empty").string(), "x"},
       2,
       "holds no season"},
      {"from a season whose settings are damaged",
       {"new-season", "--year", "2026", "--from", (work.dir() / "damaged").string(), "x"},
       1,
       damaged_line.c_str()},
      {"a folder that holds files",
       {"new-season", "--year", "2026", "--teams", csv, (work.dir() / "taken").string()},
       1,
       "already holds files"},
      {"from a folder named with a #", from(unkeepable[0]), 1, "cannot be named in SEASON.CFG"},
      {"from a folder named with a line break", from(unkeepable[1]), 1, "nothing was created"},
      {"from a folder named with a space at its end", from(unkeepable[2]), 1, "nothing was"},
      {"no such team file",
       {"new-season", "--year", "2026", "--teams", csv + "x", "x"},
       1,
       "t.csvx"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Outcome o = RunCli(c.args);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
  }
  EXPECT_FALSE(fs::exists(work.dir() / "after")) << "a season naming the wrong previous one";
  // The refusal must also leave the user's own file in the folder as it was.
  EXPECT_EQ(*data::ReadFileBytes(work.dir() / "taken" / "notes.txt"),
            std::vector<uint8_t>({'m', 'i', 'n', 'e'}));
  // An empty folder made beforehand becomes the season, also when named
  // with a slash at its end, as is a new folder named so.
  for (const std::string name : {"empty", "empty2/", "new/", "new2//"}) {
    SCOPED_TRACE(name);
    // Only the names starting with "empty" are created beforehand; the other two must be made by
    // the command. "empty" already exists from the setup above, and creating an existing directory
    // again is no error.
    if (name.starts_with("empty")) {
      fs::create_directory(work.dir() / name);
    }
    // Joined as plain text so that the slashes at the end reach the command as written.
    const std::string dir = work.dir().string() + "/" + name;
    const Outcome o = RunCli({"new-season", "--year", "2026", "--teams", csv, dir});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(TeamNames(dir), std::vector<std::string>{"Rice"});
  }
}

// --previous names the season before beside a team list; a folder that is no
// season, the new season's own folder or a season that is not earlier is
// refused, naming it, and nothing is created.
TEST(NewSeason, APreviousSeasonIsNamedOrRefusedWithNothingCreated) {
  TempSeason work;
  WriteText(work.dir() / "t.csv", "team,conference\nRice,SWC\n");
  const std::string csv = (work.dir() / "t.csv").string();
  // One season lies before 2026 and one after it, so the check on the year is tried from both
  // sides.
  for (const auto& [name, year] : {std::pair{"season2025", 2025}, std::pair{"season2027", 2027}}) {
    fs::create_directory(work.dir() / name);
    WriteText(work.dir() / name / "SEASON.CFG", "year = " + std::to_string(year) + "\n");
    WriteText(work.dir() / name / "VRXTEAM.LST", "");
  }
  fs::create_directory(work.dir() / "plain");
  fs::create_directory(work.dir() / "new");  // an empty folder may take the season
  struct Case {
    const char* name;
    std::string previous;
    int status;
    const char* err;  // with the folder's name; empty when made
  };
  const Case kCases[] = {
      {"an earlier season", (work.dir() / "season2025").string(), 0, ""},
      {"no season there", (work.dir() / "plain").string(), 1, "names no season"},
      {"no folder there", (work.dir() / "gone").string(), 1, "names no season"},
      {"the new season itself", (work.dir() / "new").string(), 1, "is this season itself"},
      {"a later season", (work.dir() / "season2027").string(), 1, "is the season of 2027"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = work.dir() / "new";
    // The first case leaves a season in this folder, so it is cleared each time. It is made again
    // at once because the case naming the new season itself needs the folder to exist.
    fs::remove_all(dir);
    fs::create_directory(dir);
    const Outcome o =
        RunCli({"new-season", "--year", "2026", "--teams", csv, "--previous", c.previous,
                dir.string()});
    EXPECT_EQ(o.status, c.status) << o.err;
    if (c.status != 0) {
      EXPECT_NE(o.err.find("--previous " + c.previous + ": "), std::string::npos) << o.err;
      EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
      EXPECT_NE(o.err.find("nothing was created"), std::string::npos) << o.err;
      // The folder existed before the run, so a refusal shows in its being empty, not in its
      // absence.
      EXPECT_TRUE(fs::is_empty(dir)) << "something was created";
      continue;
    }
    auto settings = data::Season::Open(dir).Settings();
    ASSERT_TRUE(settings) << settings.error();
    EXPECT_EQ(settings->previous, "../season2025");
    EXPECT_EQ(TeamNames(dir), std::vector<std::string>{"Rice"});
  }
  // --from already records the earlier season as the previous one, so giving --previous as well is
  // a usage error, even when both name the same folder.
  const Outcome both = RunCli({"new-season", "--year", "2026", "--from",
                               (work.dir() / "season2025").string(), "--previous",
                               (work.dir() / "season2025").string(), (work.dir() / "x").string()});
  EXPECT_EQ(both.status, 2) << "--previous with --from: " << both.err;
}

// A staging folder that a killed run left beside the new season's folder
// goes when new-season runs again; the season is made.
TEST(NewSeason, AStagingFolderLeftByAKilledRunIsRemoved) {
  TempSeason work;
  WriteText(work.dir() / "t.csv", "team,conference\nRice,SWC\n");
  // The name of the season's folder stands between the leading dot and ".new-", which ties the
  // leftover to the season being made.
  const fs::path left = work.dir() / ".season2026.new-Ab3dE9";
  fs::create_directory(left);
  // With a file inside, the leftover can go only if its contents are removed too.
  WriteText(left / "VRXTEAM.LST", "half");
  const Outcome o = RunCli({"new-season", "--year", "2026", "--teams",
                            (work.dir() / "t.csv").string(), (work.dir() / "season2026").string()});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_FALSE(fs::exists(left));
  EXPECT_EQ(TeamNames(work.dir() / "season2026"), std::vector<std::string>{"Rice"});
  // Looks at the whole work folder, so a staging folder that this run itself left under another
  // ending would be found as well.
  for (const auto& entry : fs::directory_iterator(work.dir())) {
    EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos)
        << entry.path();
  }
}

}  // namespace
}  // namespace cli

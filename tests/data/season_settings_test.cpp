/*
 * Checks the season settings text, first as plain text and then as the file that governs a season
 * folder. The early tests run ParseSeasonSettings on literal text and pass its result through
 * FormatSeasonSettings or UpdateSeasonSettings and back into the parser. The later ones build a
 * TempSeason folder and go through Season::Open, where the year decides which VRXnn.DAT file is
 * read, written or refused. Steps open the season anew rather than sharing one Season object, so
 * the folder on disk is the state they have in common.
 */
#include "data/season_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data/season_files.h"
#include "support/season_fixture.h"

namespace data {
namespace {

namespace fs = std::filesystem;
using testing_support::GameFileBytes;
using testing_support::MakeGame;
using testing_support::TempSeason;

// Copies the characters as they are and adds no line end or terminator, so the file is exactly
// text.size() bytes long. The test of the longest file depends on that.
void WriteText(const TempSeason& season, std::string_view name, std::string_view text) {
  season.WriteBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
}

// One text mixes a byte order mark, CRLF and LF line ends, a comment behind a value, an empty
// line, keys in other letter cases and conference lines out of order. None of these may change the
// values read.
TEST(SeasonSettings, ReadsYearPreviousAndConferences) {
  auto s = ParseSeasonSettings(
      "\xEF\xBB\xBF# my season\r\n"
      "Year = 2026   # the fall of 2026\r\n"
      "previous = ../season2025\n"
      "\n"
      "conference 2 = Big Ten\n"
      "conference 1 = ACC\n"
      "CONFERENCE 3 = Sun Belt\n",
      "SEASON.CFG");
  ASSERT_TRUE(s) << s.error();
  EXPECT_EQ(s->year, 2026);
  EXPECT_EQ(s->previous, "../season2025");
  // Labels come back in code order, not file order: the text gives code 2 before code 1, yet "ACC"
  // stands first.
  EXPECT_EQ(s->conferences.labels(), (std::vector<std::string>{"ACC", "Big Ten", "Sun Belt"}));
  // Lookup ignores letter case. An unknown label gives 0, which cannot clash with a real code
  // because the parser refuses code 0.
  EXPECT_EQ(s->conferences.Code("big ten"), 2);
  EXPECT_EQ(s->conferences.Code("SEC"), 0);
  // A code past the last one gives an empty label instead of failing.
  EXPECT_EQ(s->conferences.Label(4), "");

  // The formatted text is judged by what it parses to, so its layout may change without breaking
  // this test as long as the values survive.
  auto back = ParseSeasonSettings(FormatSeasonSettings(*s), "SEASON.CFG");
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->year, 2026);
  EXPECT_EQ(back->previous, s->previous);
  EXPECT_EQ(back->conferences, s->conferences);
}

// The seed table is taken whole only when the text has no conference line. In the test above three
// such lines leave exactly three labels, with no seed entries mixed in.
TEST(SeasonSettings, WithoutConferenceLinesTheSeedTableStands) {
  auto s = ParseSeasonSettings("year = 1995\n", "SEASON.CFG");
  ASSERT_TRUE(s) << s.error();
  EXPECT_EQ(s->conferences, ConferenceTable::Default());
  EXPECT_EQ(s->conferences.Label(9), "WAC");
}

// Line numbers count from 1 and name the line where the fault shows, so a repeated key is reported
// on its second line. A missing year or a gap in the codes is known only once the whole text is
// read, so those messages carry the file name without a line.
TEST(SeasonSettings, FaultsNameTheLineAndTheReason) {
  struct Case {
    const char* name;
    const char* text;
    // A part of the expected message, searched for anywhere in the error, so a case may give just
    // its telling words.
    const char* message;
  };
  const Case kCases[] = {
      {"no equals sign", "year 2026\n", "SEASON.CFG line 1: expected \"key = value\""},
      {"year not a number", "year = 20x6\n", "line 1: the year must be a number from 1900"},
      {"year before 1900", "year = 1899\n", "line 1: the year must be"},
      {"year after 2099", "year = 2100\n", "line 1: the year must be"},
      {"year twice", "year = 2026\nyear = 2027\n", "line 2: the year is given twice"},
      {"unknown key", "year = 2026\ncolour = red\n", "line 2: unknown key \"colour\""},
      {"code too high", "year = 2026\nconference 21 = X\n", "line 2: a conference needs a code"},
      {"code zero", "year = 2026\nconference 0 = X\n", "line 2: a conference needs a code"},
      {"label too long", "year = 2026\nconference 1 = American\nconference 2 = Athletics\n",
       "line 3: the label \"Athletics\" is longer than 8 characters"},
      {"label empty", "year = 2026\nconference 1 =\n", "line 2: the label is empty"},
      {"same label twice", "year = 2026\nconference 1 = SEC\nconference 2 = sec\n",
       "line 3: the label \"sec\" is already conference 1"},
      {"code twice", "year = 2026\nconference 1 = SEC\nconference 1 = ACC\n",
       "line 3: conference 1 is given twice"},
      {"gap in the codes", "year = 2026\nconference 1 = SEC\nconference 3 = ACC\n",
       "SEASON.CFG: conference 2 is missing"},
      {"no year", "conference 1 = SEC\n", "SEASON.CFG: no \"year = \" line"},
      {"not plain text", "year = 2026\nconference 1 = S\xC3\xA9\n", "line 2: the label holds"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto s = ParseSeasonSettings(c.text, "SEASON.CFG");
    ASSERT_FALSE(s);
    EXPECT_NE(s.error().find(c.message), std::string::npos) << s.error();
  }
  // The range's own ends are years.
  for (const int year : {1900, 2099}) {
    auto edge = ParseSeasonSettings("year = " + std::to_string(year) + "\n", "SEASON.CFG");
    ASSERT_TRUE(edge) << edge.error();
    EXPECT_EQ(edge->year, year);
  }
}

// A value SEASON.CFG could not keep as written (the reader ends a value at a
// "#" or the line's end, without the spaces around it) is refused; every
// value it takes reads back exactly.
TEST(SeasonSettings, OnlyValuesThatReadBackExactlyAreWritten) {
  struct Case {
    const char* name;
    std::string previous;
    // True when the value must be accepted and read back unchanged, false when it must be refused
    // before it is written.
    bool kept;
  };
  // The equals sign inside a folder name is harmless because only the first one on the line
  // separates key from value. The line break case shows the danger of a value that is not refused:
  // its second half would be read as a conference line of its own.
  const Case kCases[] = {
      {"a plain folder", "../1993", true},
      {"a space and an equals sign inside", "../old season=1", true},
      {"an absolute path", "/seasons/1993", true},
      {"a #", "../w#1", false},
      {"a line break with a line of its own", "../w\nconference 1 = EVIL", false},
      {"a carriage return", "../w\r", false},
      {"a tab inside", "../w\t1", false},
      {"a space in front", " ../w", false},
      {"a space at the end", "../w ", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The function returns the reason for a refusal, so an empty string means the value is
    // accepted.
    EXPECT_EQ(PreviousFolderProblem(c.previous).empty(), c.kept);
    if (c.kept) {
      // The year stays at its default. That default has to lie between 1900 and 2099, or the text
      // written from it would not parse below.
      SeasonSettings settings;
      settings.previous = c.previous;
      settings.conferences = ConferenceTable::Default();
      auto back = ParseSeasonSettings(FormatSeasonSettings(settings), "SEASON.CFG");
      ASSERT_TRUE(back) << back.error();
      EXPECT_EQ(back->previous, c.previous);
    }
  }
  // Labels follow the same rule. The search is for the # between its own quotes, so a message that
  // merely quotes the label "MW#C" does not satisfy it.
  EXPECT_NE(ConferenceLabelProblem(ConferenceTable::Default(), "MW#C").find("\"#\""),
            std::string::npos);
  TempSeason season;
  // Known bytes are put on disk first, so that the refused save can be shown to have left the file
  // as it was.
  season.WriteBytes("SEASON.CFG", {'y', 'e', 'a', 'r', '=', '1', '9', '9', '4', '\n'});
  SeasonSettings settings;
  settings.previous = "../w#1";
  EXPECT_FALSE(data::Season::Open(season.dir()).SaveSettings(settings));
  EXPECT_EQ(season.ReadBytes("SEASON.CFG"),
            std::vector<uint8_t>({'y', 'e', 'a', 'r', '=', '1', '9', '9', '4', '\n'}));
}

TEST(SeasonSettings, StakingValuesAreReadKeptAndRefusedWithTheirLine) {
  auto read = ParseSeasonSettings(
      "year = 2023\nBankroll = 250.5\nkelly fraction = 0.5  # half\nlargest stake = 3\n",
      "SEASON.CFG");
  ASSERT_TRUE(read) << read.error();
  // Exact comparison is sound here: 250.5, 0.5 and 3 have exact binary values, so reading them
  // involves no rounding.
  EXPECT_EQ(read->staking.bankroll, 250.5);
  EXPECT_EQ(read->staking.kelly_fraction, 0.5);
  EXPECT_EQ(read->staking.largest_stake, 3.0);
  // A stake without a percent sign is in units. With the sign, as in the 4% written further down,
  // this flag is set.
  EXPECT_FALSE(read->staking.largest_in_percent);
  const StakingSettings defaults;
  EXPECT_EQ(ParseSeasonSettings("year = 2023\n", "SEASON.CFG")->staking, defaults);

  struct Case {
    const char* line;
    const char* why;
  };
  // Zero is outside the range for the bankroll and for the stake, and a percentage may not pass
  // 100. Only the start of each reason is given, since the messages may go on after it.
  const Case kCases[] = {{"bankroll = 0", "the bankroll is units above 0"},
                         {"bankroll = lots", "the bankroll is units above 0"},
                         {"kelly fraction = 1.5", "the Kelly fraction is above 0 and 1 at most"},
                         {"kelly fraction = -0.1", "the Kelly fraction is above 0 and 1 at most"},
                         {"largest stake = 120%", "the largest stake is units above 0"},
                         {"largest stake = 0%", "the largest stake is units above 0"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    auto bad = ParseSeasonSettings("year = 2023\n" + std::string(c.line) + "\n", "SEASON.CFG");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().rfind(std::string("SEASON.CFG line 2: ") + c.why, 0), 0u)
        << bad.error();
  }

  // A change keeps the comments and lines it does not touch, writes the
  // staking lines in place and adds a missing one at the end.
  SeasonSettings changed = *read;
  changed.staking.kelly_fraction = 0.2;
  changed.staking.largest_stake = 4.0;
  changed.staking.largest_in_percent = true;
  const std::string updated = UpdateSeasonSettings(
      "year = 2023\nBankroll = 250.5\nkelly fraction = 0.5  # half\nlargest stake = 3\n", changed);
  // The bankroll line keeps its capital letter because its value did not change. The rewritten
  // Kelly line keeps its comment but has one space before it where there were two, and 4.0 with
  // the percent flag becomes "4%". Whatever follows these four lines is not compared.
  EXPECT_EQ(updated.rfind(
                "year = 2023\nBankroll = 250.5\nkelly fraction = 0.2 # half\nlargest stake = 4%\n",
                0),
            0u)
      << updated;
  SeasonSettings plain;
  plain.year = 2023;
  plain.conferences = ConferenceTable::Default();
  plain.staking.bankroll = 80.0;
  const std::string added = UpdateSeasonSettings("year = 2023 # the season\n", plain);
  EXPECT_EQ(added.rfind("year = 2023 # the season\n", 0), 0u) << added;
  // The line break in front makes sure the new line stands on its own and is not joined to the
  // line before it.
  EXPECT_TRUE(added.ends_with("\nbankroll = 80\n")) << added;
  EXPECT_EQ(ParseSeasonSettings(added, "SEASON.CFG")->staking.bankroll, 80.0);
  // Only the bankroll was moved from its default, so the Kelly fraction must not appear in the
  // text.
  EXPECT_EQ(FormatSeasonSettings(plain).find("kelly"), std::string::npos)
      << "a default is not written";
}

TEST(SeasonSettings, TheGameFileFollowsTheYear) {
  // The name takes the year's last two digits and keeps a leading zero, so 2007 gives 07 and not
  // 7.
  EXPECT_EQ(GameFileName(2026), "VRX26.DAT");
  EXPECT_EQ(GameFileName(1994), "VRX94.DAT");
  EXPECT_EQ(GameFileName(2007), "VRX07.DAT");
  // Two digits 50-99 are the 1900s, 00-49 the 2000s.
  for (const auto& [digits, year] :
       {std::pair{94, 1994}, {50, 1950}, {49, 2049}, {26, 2026}, {0, 2000}, {99, 1999}}) {
    EXPECT_EQ(FullYear(static_cast<int16_t>(digits)), year) << digits;
  }
}

TEST(SeasonSettings, AFolderWithoutTheFileTakesItsYearFromItsGameFile) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    int year;  // 0: refused
  };
  const Case kCases[] = {
      {"the sample's game file", {"VRX94.DAT"}, 1994},
      {"another year, lower case", {"vrx93.dat"}, 1993},
      {"no game file yet", {}, 1994},
      {"several game files", {"VRX93.DAT", "VRX94.DAT"}, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    for (const std::string& name : c.files) {
      // The files are empty: the year comes from the name alone, so no record is needed to
      // recognise a game file.
      season.WriteBytes(name, {});
    }
    auto s = data::Season::Open(season.dir()).Settings();
    if (c.year == 0) {
      ASSERT_FALSE(s);
      // With two candidates the folder gives no single year. The message lists both names, and
      // reading the games must refuse as well instead of picking one.
      EXPECT_NE(s.error().find("VRX93.DAT, VRX94.DAT"), std::string::npos) << s.error();
      EXPECT_FALSE(data::Season::Open(season.dir()).ReadGames()) << "a game file was chosen at random";
      continue;
    }
    ASSERT_TRUE(s) << s.error();
    // Tells a caller that these settings were derived and not read from a SEASON.CFG.
    EXPECT_FALSE(s->from_file);
    EXPECT_EQ(s->year, c.year);
    EXPECT_EQ(s->conferences, ConferenceTable::Default());
  }
}

TEST(SeasonSettings, EveryGameFileAccessUsesTheSeasonsFile) {
  TempSeason season;
  WriteText(season, "season.cfg", "year = 2026\n");
  // A file of another season beside it is left alone.
  season.WriteBytes("VRX94.DAT", GameFileBytes({MakeGame(1, "Old", 1, "Older", 0)}));
  // The empty file has to exist beforehand. With VRX94.DAT in the folder and no file for 2026, the
  // append would be refused, as the next test shows. Its lower case name also shows that writes go
  // into the existing file.
  season.WriteBytes("vrx26.dat", {});
  int32_t record = 0;
  ASSERT_TRUE(data::Season::Open(season.dir()).AppendGame(MakeGame(1, "Texas", 0, "Rice", 0), &record));
  // The arguments are the record number, the game as last seen and the game with its new scores.
  // The second must equal what was just appended, or the write is refused.
  ASSERT_TRUE(testing_support::StoreScores(data::Season::Open(season.dir()), 1,
                                           MakeGame(1, "Texas", 0, "Rice", 0),
                                           MakeGame(1, "Texas", 21, "Rice", 7)));
  auto games = data::Season::Open(season.dir()).ReadGames();
  ASSERT_TRUE(games) << games.error();
  ASSERT_EQ(games->size(), 1u);
  EXPECT_EQ((*games)[0].Score1, 21);
  EXPECT_EQ(season.ReadBytes("vrx26.dat"), GameFileBytes({MakeGame(1, "Texas", 21, "Rice", 7)}));
  EXPECT_EQ(season.ReadBytes("VRX94.DAT"), GameFileBytes({MakeGame(1, "Old", 1, "Older", 0)}));
  ASSERT_TRUE(data::Season::Open(season.dir()).DeleteGame(1));
  EXPECT_TRUE(season.ReadBytes("vrx26.dat").empty());
}

// A year whose game file is missing while another game file is there is a
// mistake in SEASON.CFG, not a new season: reads and writes refuse, naming
// both files, and create nothing. Without the other file the season is
// simply empty until its first game is written.
TEST(SeasonSettings, AYearWithoutItsGameFileBesideAnotherIsRefused) {
  TempSeason season;
  WriteText(season, "SEASON.CFG", "year = 2026\n");
  const std::vector<uint8_t> old = GameFileBytes({MakeGame(1, "Old", 1, "Older", 0)});
  season.WriteBytes("VRX94.DAT", old);
  // Even an empty game file counts as another season's file and is listed in the message.
  season.WriteBytes("VRX93.DAT", {});
  const std::string why = data::Season::Open(season.dir()).OtherGameFileProblem();
  EXPECT_EQ(why, (season.dir() / "SEASON.CFG").string() +
                     ": year = 2026 names the game file VRX26.DAT, which is not in the folder;"
                     " the folder holds VRX93.DAT, VRX94.DAT. Correct the year in SEASON.CFG;"
                     " nothing was created");
  auto games = data::Season::Open(season.dir()).ReadGames();
  ASSERT_FALSE(games);
  EXPECT_EQ(games.error(), why);
  EXPECT_FALSE(data::Season::Open(season.dir()).AppendGame(MakeGame(1, "Texas", 0, "Rice", 0), nullptr));
  // Taking the lock checks the same condition, so a step of several writes is stopped before its
  // first one.
  SeasonLock step;
  EXPECT_FALSE(step.Take(data::Season::Open(season.dir())));
  EXPECT_FALSE(fs::exists(season.dir() / "VRX26.DAT"));
  EXPECT_EQ(season.ReadBytes("VRX94.DAT"), old);

  // Once the other game files are gone, the same missing VRX26.DAT means a new season. A read then
  // gives an empty list and creates nothing, and the first append makes the file.
  fs::remove(season.dir() / "VRX94.DAT");
  fs::remove(season.dir() / "VRX93.DAT");
  EXPECT_EQ(data::Season::Open(season.dir()).OtherGameFileProblem(), "");
  games = data::Season::Open(season.dir()).ReadGames();
  ASSERT_TRUE(games) << games.error();
  EXPECT_TRUE(games->empty());
  EXPECT_FALSE(fs::exists(season.dir() / "VRX26.DAT")) << "a read created the game file";
  ASSERT_TRUE(data::Season::Open(season.dir()).AppendGame(MakeGame(1, "Texas", 0, "Rice", 0), nullptr));
  EXPECT_EQ(season.ReadBytes("VRX26.DAT"), GameFileBytes({MakeGame(1, "Texas", 0, "Rice", 0)}));
}

// VRX94.DAT alone would supply a year if there were no SEASON.CFG. A settings file that is present
// but damaged must not fall back to it, or games could be written to the wrong season.
TEST(SeasonSettings, ADamagedFileStopsEveryGameFileAccessWithItsMessage) {
  TempSeason season;
  WriteText(season, "SEASON.CFG", "year = soon\n");
  season.WriteBytes("VRX94.DAT", GameFileBytes({MakeGame(1, "Old", 1, "Older", 0)}));
  auto games = data::Season::Open(season.dir()).ReadGames();
  ASSERT_FALSE(games);
  EXPECT_EQ(games.error(), (season.dir() / "SEASON.CFG").string() +
                              " line 1: the year must be a number from 1900 to 2099");
  EXPECT_FALSE(data::Season::Open(season.dir()).AppendGame(MakeGame(1, "Texas", 0, "Rice", 0), nullptr));
  EXPECT_EQ(season.ReadBytes("VRX94.DAT"), GameFileBytes({MakeGame(1, "Old", 1, "Older", 0)}));
}

// SEASON.CFG is read up to its longest sensible size: a huge (here sparse)
// file is damaged at once instead of being read whole into memory.
TEST(SeasonSettings, AFileLongerThanSettingsCanBeIsDamaged) {
  TempSeason season;
  std::string text = "year = 1994\n";
  // Pads the text to exactly the limit. The first line has 12 bytes, so 65536 - 12 - 2 = 65522
  // dashes follow, and the 2 stands for the "#" and the closing line break.
  text += "#" + std::string(kSettingsLongest - text.size() - 2, '-') + "\n";
  WriteText(season, "SEASON.CFG", text);
  auto longest = data::Season::Open(season.dir()).Settings();
  ASSERT_TRUE(longest) << longest.error();
  EXPECT_EQ(longest->year, 1994);
  WriteText(season, "SEASON.CFG", text + "\n");
  // One byte over the limit is refused just like a gigabyte. Growing the file by resizing writes
  // no data, so the large case costs little time.
  for (uint64_t size : {uint64_t{kSettingsLongest} + 1, uint64_t{1} << 30}) {
    fs::resize_file(season.dir() / "SEASON.CFG", size);
    auto settings = data::Season::Open(season.dir()).Settings();
    ASSERT_FALSE(settings);
    EXPECT_EQ(settings.error(),
              "SEASON.CFG: is damaged: it is longer than 65536 bytes, more than the file can hold");
  }
}

TEST(SeasonSettings, AFolderIsASeasonWhenItHoldsTeamsOrGames) {
  TempSeason season;
  EXPECT_NE(data::Season::Open(season.dir()).FolderProblem().find("holds no season"), std::string::npos);
  EXPECT_NE(data::Season::Open(season.dir() / "nowhere").FolderProblem().find("does not exist"),
            std::string::npos);
  // An empty team file, here in lower case, is enough to make the folder a season.
  season.WriteBytes("vrxteam.lst", {});
  EXPECT_EQ(data::Season::Open(season.dir()).FolderProblem(), "");
}

// A previous season that is this season, leads back to it or is not an
// earlier year gives no prior: the settings' line is named and the margin
// reports are told that no prior is used.
TEST(SeasonSettings, APreviousSeasonMustBeAnEarlierOtherSeason) {
  TempSeason work;
  const fs::path root = work.dir();
  const auto make = [&](const std::string& name, int year, const std::string& previous) {
    fs::create_directory(root / name);
    std::ofstream(root / name / "VRXTEAM.LST");
    std::ofstream(root / name / "SEASON.CFG")
        << "# the season of " << name << "\nyear = " << year << "\n"
        << (previous.empty() ? "" : "previous = " + previous + "\n");
  };
  make("s1993", 1993, "");
  make("s1992", 1992, "../s1994");  // its own previous is the season below
  make("s1995", 1995, "");
  make("twin", 1994, "");
  struct Case {
    const char* name;
    std::string previous;
    const char* why;  // empty: taken
  };
  // The year rule alone would accept s1992, since 1992 is before 1994. It is refused because
  // following its own previous line arrives at s1994 again.
  const Case kCases[] = {
      {"an earlier season", "../s1993", ""},
      {"the folder itself", ".", "is this season itself"},
      {"itself by another way", "../s1994/../s1994", "is this season itself"},
      {"a later year", "../s1995", "is the season of 1995, not one before 1994"},
      {"the same year", "../twin", "is the season of 1994, not one before 1994"},
      {"a chain that comes back", "../s1992", "leads back to this season"},
      {"no season there", "../nowhere", "names no season"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The season under test is rebuilt for each case. On the first pass there is nothing to
    // remove, which remove_all does not treat as an error.
    fs::remove_all(root / "s1994");
    make("s1994", 1994, c.previous);
    auto previous = Season::Open(root / "s1994").PreviousSeason();
    if (std::string(c.why).empty()) {
      ASSERT_TRUE(previous) << previous.error();
      // The value is resolved against the season's own folder and then normalised, so
      // s1994/../s1993 comes back as s1993.
      EXPECT_EQ(*previous, (root / "s1993").lexically_normal());
      continue;
    }
    ASSERT_FALSE(previous);
    const std::string file = (root / "s1994" / "SEASON.CFG").string();
    EXPECT_EQ(previous.error().rfind(file + " line 3: previous = " + c.previous + " ", 0), 0u)
        << previous.error();
    EXPECT_NE(previous.error().find(c.why), std::string::npos) << previous.error();
    EXPECT_NE(previous.error().find("; no prior is used"), std::string::npos) << previous.error();
  }
}

}  // namespace
}  // namespace data

// Write to File: what is chosen is written whole, under the name given, and
// holds what the command line prints for the same choice.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/command_line.h"
#include "platform/keys.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"
#include "utilities/utilities_screens.h"

namespace utilities {
namespace {

namespace fs = std::filesystem;
namespace key = platform::key;
using testing_support::ScreenHarness;
using testing_support::TempSeason;

// Reads in binary so comparisons are byte for byte, with no translation of line endings. A file
// that cannot be opened gives an empty string and no error, so a caller that needs the file to
// exist must check that separately.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the command line in-process against the given season and returns what it printed to its
// output stream. The arguments are taken by value, so putting --season in front leaves the
// caller's list as it was. A non-zero result fails the test with the error text, but the output is
// still returned, since EXPECT_EQ does not stop the function.
std::string CommandOutput(const fs::path& season, std::vector<std::string> args) {
  args.insert(args.begin(), {"--season", season.string()});
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunCommandLine(args, out, err), 0) << err.str();
  return out.str();
}

TEST(WriteToFileScreen, WritesTheChoiceUnderItsNameWithWhatTheCommandLinePrints) {
  // The keys of a case stop at the file name's field, so the loop can type a name and accept it
  // the same way for every choice, whether or not the choice asks for a week first.
  struct Case {
    const char* name;
    std::vector<platform::Key> keys;  // up to the file name's field
    std::string typed_name;           // typed over the default; empty keeps it
    const char* file;
    std::vector<std::string> command;
  };
  // The list opens on its first choice, so nine Downs land on the tenth. These counts depend on
  // the order of the list: a choice added or moved above one of the targets shifts its count.
  const std::vector<platform::Key> down9(9, key::kDown);
  std::vector<platform::Key> to_rankings = down9;
  to_rankings.push_back(key::kEnter);
  // The margin reports follow the list reports: Margin Picks, Season Record,
  // Total Picks (the last, Up from the first).
  std::vector<platform::Key> to_margin_picks(13, key::kDown);
  // This choice asks for a week before the name: Enter picks it, 6 fills the week, and the second
  // Enter moves on to the name, whose default then carries the week, as in margin-picks-week6.txt.
  to_margin_picks.insert(to_margin_picks.end(), {key::kEnter, "6", key::kEnter});
  // One Down more than Margin Picks. Season Record takes no week, so a single Enter leads straight
  // to the name.
  std::vector<platform::Key> to_season_record(14, key::kDown);
  to_season_record.push_back(key::kEnter);
  const Case kCases[] = {
      {"the games", {key::kEnter}, "", "games.csv", {"export", "games", "-"}},
      {"the teams", {key::kDown, key::kEnter}, "", "teams.csv", {"export", "teams", "-"}},
      {"power rankings", to_rankings, "", "rankings.txt", {"report", "rankings"}},
      {"QUICK Predict of week 7",
       {key::kDown, key::kDown, key::kEnter, "7", key::kEnter},
       "",
       "quick-week7.txt",
       {"report", "quick", "--week", "7"}},
      {"a name typed over the default", {key::kEnter}, "mine.csv", "mine.csv",
       {"export", "games", "-"}},
      {"Margin Picks of week 6", to_margin_picks, "", "margin-picks-week6.txt",
       {"report", "margin-picks", "--week", "6"}},
      {"Season Record", to_season_record, "", "season-record.txt", {"report", "season-record"}},
      {"Total Picks of week 9",
       {key::kUp, key::kEnter, "9", key::kEnter},
       "",
       "total-picks-week9.txt",
       {"report", "total-picks", "--week", "9"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh season folder, so a file written by one case cannot bring up the
    // question about replacing it in the next.
    TempSeason season;
    season.CopySample();
    ScreenHarness h(season.dir());
    for (const platform::Key& k : c.keys) {
      h.keys.Add(k);
    }
    if (!c.typed_name.empty()) {
      h.keys.Add(key::kCtrlF3);  // clears the field of its default
    }
    for (char ch : c.typed_name) {
      h.keys.Add(platform::CharKey(ch));
    }
    h.keys.Add({key::kEnter, key::kEsc});  // accept the name; the message's key
    EXPECT_TRUE(h.Run(&WriteToFile));
    const fs::path written = season.dir() / c.file;
    // Stops here when the file is missing, as ReadText would otherwise return an empty string and
    // hide the real cause.
    ASSERT_TRUE(fs::exists(written)) << "nothing at " << written;
    // The command runs after the screen has written its file, on the same folder, so both outputs
    // come from the same season data.
    EXPECT_EQ(ReadText(written), CommandOutput(season.dir(), c.command));
    // The last snapshot is the screen as it stood when the final key, Esc, was read, which is the
    // closing message.
    EXPECT_NE(platform::ScreenText(h.keys.Snapshots().back()).find(c.file), std::string::npos)
        << "the path is not shown";
  }
}

TEST(WriteToFileScreen, AMarginReportSaysWhenLastSeasonCannotBeRead) {
  struct Case {
    const char* name;
    std::vector<platform::Key> keys;  // up to the file name's field
    const char* file;
    std::vector<std::string> command;
  };
  std::vector<platform::Key> to_margin_picks(13, key::kDown);
  to_margin_picks.insert(to_margin_picks.end(), {key::kEnter, "6", key::kEnter});
  std::vector<platform::Key> to_season_record(14, key::kDown);
  to_season_record.push_back(key::kEnter);
  const Case kCases[] = {
      {"Margin Picks", to_margin_picks, "margin-picks-week6.txt",
       {"report", "margin-picks", "--week", "6"}},
      {"Season Record", to_season_record, "season-record.txt", {"report", "season-record"}},
      {"Total Picks", {key::kUp, key::kEnter, "9", key::kEnter}, "total-picks-week9.txt",
       {"report", "total-picks", "--week", "9"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.CopySample();
    const std::string settings = "year = 1994\nprevious = ../no-such-season\n";
    // Written after the sample is copied, so these are the settings the run reads.
    season.WriteBytes("SEASON.CFG", std::vector<uint8_t>(settings.begin(), settings.end()));
    ScreenHarness h(season.dir());
    for (const platform::Key& k : c.keys) {
      h.keys.Add(k);
    }
    // Accept the name; the warning's key; the last message's key.
    h.keys.Add({key::kEnter, key::kEsc, key::kEsc});
    EXPECT_TRUE(h.Run(&WriteToFile));
    const auto& shots = h.keys.Snapshots();
    // The size is unsigned, so with fewer than two snapshots the subtraction below would wrap
    // around and index far outside the list.
    ASSERT_GE(shots.size(), 2u);
    // The last two keys each close a message, so the snapshot before the last shows the warning
    // and the last one shows where the file went.
    const std::string warning = platform::ScreenText(shots[shots.size() - 2]);
    EXPECT_NE(warning.find("Last season could not be read; ratings start at 0:"),
              std::string::npos)
        << warning;
    EXPECT_NE(warning.find("no-such-season"), std::string::npos) << warning;
    EXPECT_NE(platform::ScreenText(shots.back()).find("Written to"), std::string::npos);
    // The file holds the report as the command line prints it, and the
    // command line warns in the same words.
    std::vector<std::string> args = {"--season", season.dir().string()};
    args.insert(args.end(), c.command.begin(), c.command.end());
    // CommandOutput is not used here because it returns only the output, and this test also needs
    // the text of the error stream.
    std::ostringstream out, err;
    // An unreadable last season is a warning and not a failure: the report is still printed and
    // the result stays 0.
    EXPECT_EQ(cli::RunCommandLine(args, out, err), 0);
    EXPECT_EQ(ReadText(season.dir() / c.file), out.str());
    EXPECT_NE(err.str().find("Last season could not be read; ratings start at 0: " +
                             (season.dir() / "SEASON.CFG").string() +
                             " line 2: previous = ../no-such-season names no season"),
              std::string::npos)
        << err.str();
  }
}

TEST(WriteToFileScreen, EscOrABadWeekWritesNothing) {
  struct Case {
    const char* name;
    std::vector<platform::Key> keys;
  };
  const Case kCases[] = {
      {"Esc on the list", {key::kEsc}},
      {"Esc in the file name", {key::kEnter, key::kEsc}},
      {"week 17 is refused, then Esc",
       {key::kDown, key::kDown, key::kEnter, "1", "7", key::kEnter, key::kEnter, key::kEsc}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.CopySample();
    // Counting the folder's entries catches a new file under any name, not just the expected one.
    // The empty braces make the end iterator.
    const auto before = std::distance(fs::directory_iterator(season.dir()), {});
    ScreenHarness h(season.dir());
    for (const platform::Key& k : c.keys) {
      h.keys.Add(k);
    }
    EXPECT_TRUE(h.Run(&WriteToFile));
    EXPECT_EQ(std::distance(fs::directory_iterator(season.dir()), {}), before);
  }
}

TEST(WriteToFileScreen, RefusesTheSeasonsOwnFilesAndAsksBeforeReplacingAnother) {
  // Every case picks the games, clears the default name and types its own, so the cases differ
  // only in the name and in the keys that answer what the screen then shows.
  struct Case {
    const char* name;
    const char* typed;                 // the file name typed (the games chosen)
    std::vector<platform::Key> after;  // keys after Enter on the name
    const char* shown;                 // on the screen before the last key
    bool replaced;                     // games.csv holds the export afterwards
  };
  const Case kCases[] = {
      {"the game file", "VRX94.DAT", {key::kEsc}, "season's own files", false},
      {"the team file in another case", "vrxteam.lst", {key::kEsc}, "season's own files", false},
      {"a folder above", "../games.csv", {key::kEsc}, "give a plain file name", false},
      {"a folder below", "sub/games.csv", {key::kEsc}, "give a plain file name", false},
      {"a whole path", "/tmp/games.csv", {key::kEsc}, "give a plain file name", false},
      {"an existing file, N", "games.csv", {"n"}, "games.csv exists. Replace it? (Y/N)", false},
      {"an existing file, Y", "games.csv", {"y", key::kEsc}, "Written to", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.CopySample();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // entries are counted and the screen runs. The file is there in every case, though only the
    // last two type its exact name.
    std::ofstream(season.dir() / "games.csv") << "kept\n";
    const auto game_file = season.ReadBytes("VRX94.DAT");
    const auto team_file = season.ReadBytes("VRXTEAM.LST");
    // The count includes games.csv, so it must stay the same even when that file is replaced. It
    // would rise if vrxteam.lst were created beside VRXTEAM.LST, or if a folder named sub
    // appeared.
    const auto count = std::distance(fs::directory_iterator(season.dir()), {});
    ScreenHarness h(season.dir());
    h.keys.Add({key::kEnter, key::kCtrlF3});
    for (const char* ch = c.typed; *ch != 0; ++ch) {
      h.keys.Add(platform::CharKey(*ch));
    }
    h.keys.Add(key::kEnter);
    for (const platform::Key& k : c.after) {
      h.keys.Add(k);
    }
    EXPECT_TRUE(h.Run(&WriteToFile));
    const auto& shots = h.keys.Snapshots();
    // For the N case the last key is the answer itself, so this snapshot shows the question. For
    // the Y case one more key follows, so it shows the closing message.
    EXPECT_NE(platform::ScreenText(shots.back()).find(c.shown), std::string::npos);
    EXPECT_EQ(season.ReadBytes("VRX94.DAT"), game_file);
    EXPECT_EQ(season.ReadBytes("VRXTEAM.LST"), team_file);
    EXPECT_EQ(std::distance(fs::directory_iterator(season.dir()), {}), count);
    // Checks both directions at once: the old text must be gone after Y and must still be there in
    // every other case.
    EXPECT_EQ(ReadText(season.dir() / "games.csv") != "kept\n", c.replaced);
    // This is where ../games.csv would land, outside the folder whose entries are counted.
    EXPECT_FALSE(fs::exists(season.dir().parent_path() / "games.csv")) << "written outside";
  }
}

TEST(WriteToFileScreen, TheChoicesScrollInsideTheWorkArea) {
  TempSeason season;
  season.CopySample();
  ScreenHarness h(season.dir());
  h.keys.Add({key::kUp, key::kEnter, key::kEsc});  // Up from the first: the last choice
  EXPECT_TRUE(h.Run(&WriteToFile));
  const auto& shots = h.keys.Snapshots();
  // One snapshot is taken for each key read, before the key acts: the list as opened, the list
  // after Up, and the screen after Enter.
  ASSERT_EQ(shots.size(), 3u);
  for (const platform::Screen& shot : shots) {
    EXPECT_EQ(platform::RowText(shot, 22).find_first_not_of(' '), std::string::npos)
        << "drawn on the main screen's lower rule: " << platform::RowText(shot, 22);
  }
  const std::string first = platform::ScreenText(shots[0]);
  const std::string last = platform::ScreenText(shots[1]);
  EXPECT_NE(first.find("Games of the Season"), std::string::npos);
  // Neither end of the list is visible together with the other, which shows that the list scrolls
  // and does not fit the area whole.
  EXPECT_EQ(first.find("Total Picks"), std::string::npos);
  EXPECT_EQ(last.find("Games of the Season"), std::string::npos);
  EXPECT_NE(last.find("Total Picks"), std::string::npos);
  // Total Picks asks for a week while the games go straight to the file name, so a week field
  // proves that Enter acted on the last choice and not on the first.
  EXPECT_NE(platform::ScreenText(shots[2]).find("Week     :"), std::string::npos)
      << "Enter did not choose the scrolled-to choice";
}

}  // namespace
}  // namespace utilities

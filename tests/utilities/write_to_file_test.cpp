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

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string CommandOutput(const fs::path& season, std::vector<std::string> args) {
  args.insert(args.begin(), {"--season", season.string()});
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunCommandLine(args, out, err), 0) << err.str();
  return out.str();
}

TEST(WriteToFileScreen, WritesTheChoiceUnderItsNameWithWhatTheCommandLinePrints) {
  struct Case {
    const char* name;
    std::vector<platform::Key> keys;  // up to the file name's field
    std::string typed_name;           // typed over the default; empty keeps it
    const char* file;
    std::vector<std::string> command;
  };
  const std::vector<platform::Key> down9(9, key::kDown);
  std::vector<platform::Key> to_rankings = down9;
  to_rankings.push_back(key::kEnter);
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
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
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
    ASSERT_TRUE(fs::exists(written)) << "nothing at " << written;
    EXPECT_EQ(ReadText(written), CommandOutput(season.dir(), c.command));
    EXPECT_NE(platform::ScreenText(h.keys.Snapshots().back()).find(c.file), std::string::npos)
        << "the path is not shown";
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
    const auto before = std::distance(fs::directory_iterator(season.dir()), {});
    ScreenHarness h(season.dir());
    for (const platform::Key& k : c.keys) {
      h.keys.Add(k);
    }
    EXPECT_TRUE(h.Run(&WriteToFile));
    EXPECT_EQ(std::distance(fs::directory_iterator(season.dir()), {}), before);
  }
}

}  // namespace
}  // namespace utilities

// The score sheet's pages, and Print Score Sheet with and without a printer
// (a stand-in `lp` on the PATH records what it was asked to print).

#include "reports/score_sheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/keys.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"
#include "utilities/printer.h"
#include "utilities/utilities_screens.h"

namespace utilities {
namespace {

namespace fs = std::filesystem;
namespace key = platform::key;
using testing_support::MakeGame;
using testing_support::ScreenHarness;
using testing_support::TempSeason;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ScoreSheet, PagesOfSixtyLinesWithinEightyColumnsAndEveryGameOnce) {
  std::vector<data::WeekGame> games;
  for (int i = 1; i <= 30; ++i) {
    data::GameRecord g = MakeGame(5, "HOME " + std::to_string(i), 0, "AWAY " + std::to_string(i), 0,
                                  i == 2 ? 0.0f : -3.5f);
    g.NoLine = i == 2;
    games.push_back({i, g});
  }
  const std::string sheet = reports::ScoreSheet(5, 1994, games);
  std::vector<std::string> pages;
  std::stringstream in(sheet);
  for (std::string page; std::getline(in, page, '\f');) {
    pages.push_back(page);
  }
  ASSERT_EQ(pages.size(), 2u) << "30 games take two pages of 27";
  for (const std::string& page : pages) {
    std::vector<std::string> lines;
    std::stringstream page_in(page);
    for (std::string line; std::getline(page_in, line);) {
      EXPECT_LE(line.size(), 80u) << line;
      lines.push_back(line);
    }
    EXPECT_EQ(lines.size(), 60u);
  }
  EXPECT_NE(pages[0].find("Score Sheet   Week 5"), std::string::npos);
  EXPECT_NE(pages[1].find("Page 2 of 2"), std::string::npos);
  for (int i = 1; i <= 30; ++i) {
    const std::string team = "HOME " + std::to_string(i) + " ";
    const size_t at = sheet.find(team);
    ASSERT_NE(at, std::string::npos) << team;
    EXPECT_EQ(sheet.find(team, at + 1), std::string::npos) << team << " twice";
  }
  EXPECT_NE(sheet.find(" 1   HOME  HOME 1          [     ]  AWAY 1          [     ]  -3.5\n"),
            std::string::npos);
  EXPECT_NE(sheet.find("AWAY 2          [     ]  none\n"), std::string::npos)
      << "a game without a line";
}

// A week of more than 99 games numbers every game in full: the number
// column widens for the whole sheet, headings too, so game 100 is no second
// "10" and every column stays in line; a damaged season's extreme line
// still fits 80 columns.
TEST(ScoreSheet, NumbersOfAWeekBeyondNinetyNineGamesShowWhole) {
  std::vector<data::WeekGame> games;
  for (int i = 1; i <= 120; ++i) {
    games.push_back({i, MakeGame(5, "HOME", 0, "AWAY", 0, i == 100 ? -3.4028235e38f : -3.5f)});
  }
  const std::string sheet = reports::ScoreSheet(5, 1994, games);
  EXPECT_NE(sheet.find(" #    Site  Team "), std::string::npos);
  EXPECT_NE(sheet.find(" ---  ----  ----"), std::string::npos);
  EXPECT_NE(sheet.find(" 7    HOME  HOME  "), std::string::npos);
  EXPECT_NE(
      sheet.find(" 100  HOME  HOME            [     ]  AWAY            [     ]  -3.4028235e+38\n"),
      std::string::npos);
  std::stringstream in(sheet);
  for (std::string line; std::getline(in, line);) {
    EXPECT_LE(line.size(), 80u) << line;
  }
}

// Puts a stand-in `lp` (and `lpstat` with a default printer) in a folder
// of its own as the whole PATH, for the life of the object.
class FakePrinter {
 public:
  FakePrinter(const fs::path& folder, bool with_lp)
      : FakePrinter(folder, with_lp ? kRecordingLp : "", with_lp ? kDefaultPrinter : "") {}
  // `lp` and `lpstat` with these bodies (none when empty).
  FakePrinter(const fs::path& folder, const std::string& lp, const std::string& lpstat)
      : folder_(folder) {
    const char* path = std::getenv("PATH");
    saved_ = path ? path : "";
    fs::create_directories(folder_);
    if (!lp.empty()) {
      Script("lp", lp);
    }
    if (!lpstat.empty()) {
      Script("lpstat", lpstat);
    }
    setenv("PATH", folder_.c_str(), 1);
    unsetenv("PRINTER");
    unsetenv("LPDEST");
  }
  ~FakePrinter() { setenv("PATH", saved_.c_str(), 1); }
  std::string Args() const { return ReadText(folder_ / "lp.args"); }
  // The processes a hanging stand-in left in lp.pids ("$$ $!"), still running.
  std::string StillRunning() const {
    std::string running;
    std::istringstream pids(ReadText(folder_ / "lp.pids"));
    for (std::string pid; pids >> pid;) {
      std::ifstream stat("/proc/" + pid + "/stat");
      std::string line;
      // A zombie waits only for its parent to note its end.
      if (std::getline(stat, line) && line.find(") Z ") == std::string::npos) {
        running += pid + " ";
      }
    }
    return running;
  }

  // The same, once a stopping signal has had a moment to land.
  std::string StillRunningAfterAMoment() const {
    std::string running = StillRunning();
    for (int i = 0; i < 500 && !running.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      running = StillRunning();
    }
    return running;
  }

  static constexpr const char* kRecordingLp = "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/lp.args\"";
  static constexpr const char* kDefaultPrinter = "echo 'system default destination: office'";
  // A print service that never answers: the script and the sleep it waits
  // for note their process numbers.
  static constexpr const char* kHanging = "sleep 300 & echo $$ $! > \"$(dirname \"$0\")/lp.pids\"; wait";

 private:
  void Script(const std::string& name, const std::string& body) {
    const fs::path file = folder_ / name;
    // The script finds the system's tools, the program only the stand-ins.
    std::ofstream(file) << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << body << "\n";
    fs::permissions(file, fs::perms::owner_all);
  }
  fs::path folder_;
  std::string saved_;
};

// A context that does not let the features print (every test run's, the
// soak's) never starts lp, even with one on the PATH.
TEST(PrintScoreSheetScreen, PrintsWithLpWhenAPrinterIsSetUpElseSaysWhereTheFileIs) {
  struct Case {
    const char* name;
    bool with_lp;
    bool may_print;
  };
  for (const Case& c : {Case{"a printer", true, true}, Case{"no lp", false, true},
                        Case{"printing not allowed", true, false}}) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.CopySample();
    FakePrinter fake(season.dir() / "bin", c.with_lp);
    ScreenHarness h(season.dir());
    h.ctx.may_print = c.may_print;
    h.ctx.SelectedWeek = 7;
    h.keys.Add(key::kEsc);  // the message's key
    EXPECT_TRUE(h.Run(&PrintScoreSheet));
    const fs::path sheet = season.dir() / "scoresheet-week7.txt";
    ASSERT_TRUE(fs::exists(sheet));
    EXPECT_NE(ReadText(sheet).find("Score Sheet   Week 7"), std::string::npos);
    const std::string shown = platform::ScreenText(h.keys.Snapshots().back());
    EXPECT_NE(shown.find("scoresheet-week7.txt"), std::string::npos) << shown;
    if (c.with_lp && c.may_print) {
      EXPECT_EQ(fake.Args(), "--\n" + sheet.string() + "\n");
      EXPECT_NE(shown.find("sent to the printer"), std::string::npos) << shown;
    } else {
      EXPECT_EQ(fake.Args(), "");
      EXPECT_NE(shown.find("No printer is set up"), std::string::npos) << shown;
    }
  }
}

// The sheet's path in the message is the folder's name as it is: a letter
// beyond ASCII shows as that letter, a control character as "^[".
TEST(PrintScoreSheetScreen, ThePathShownIsTheFoldersNameAsItIs) {
  const struct {
    const char* folder;
    const char* shown;
  } kCases[] = {
      {"\u00e9t\u00e9", "/\u00e9t\u00e9/"},
      {"odd\x1b[2J", "/odd^[[2J/"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shown);
    TempSeason root;
    const fs::path folder = root.dir() / c.folder;
    fs::create_directory(folder);
    for (const auto& entry : fs::directory_iterator(testing_support::SampleDir())) {
      fs::copy(entry.path(), folder / entry.path().filename());
    }
    FakePrinter fake(root.dir() / "bin", false);
    ScreenHarness h(folder);
    h.ctx.may_print = true;
    h.ctx.SelectedWeek = 7;
    h.keys.Add(key::kEsc);
    EXPECT_TRUE(h.Run(&PrintScoreSheet));
    ASSERT_TRUE(fs::exists(folder / "scoresheet-week7.txt"));
    const std::string shown = platform::ScreenText(h.keys.Snapshots().back());
    EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
  }
}

// A keyboard that notes the wait box for the printer and, told to, types
// Esc while it shows; otherwise it replays the harness's script.
class EscOnPrinterWait : public platform::Keyboard {
 public:
  EscOnPrinterWait(ScreenHarness& h, bool give_up) : h_(h), give_up_(give_up) {}
  platform::Key Wait() override { return h_.keys.Wait(); }
  void WaitPending() override { h_.keys.WaitPending(); }
  std::optional<platform::Key> Poll() override {
    if (h_.Row(11).find("Sending the sheet to the printer...") != std::string::npos) {
      ++boxes_;
      if (give_up_) {
        return platform::Key(key::kEsc);
      }
      return std::nullopt;  // the script's keys are for the message after
    }
    return h_.keys.Poll();
  }
  void Beep() override {}
  void CapsLockOff() override {}
  void Show() override { h_.keys.Show(); }
  int boxes() const { return boxes_; }

 private:
  ScreenHarness& h_;
  bool give_up_;
  int boxes_ = 0;
};

// Every way the printer's programs can end: the message says what happened
// and where the sheet is; what they print is shown with its control
// characters visible; a program that hangs gets the wait box, Esc gives up
// and the program is stopped with what it started.
TEST(PrintScoreSheetScreen, EachEndingOfThePrintersProgramsIsSaidWithTheSheetsPlace) {
  struct Case {
    const char* name;
    const char* lp;
    const char* lpstat;
    const char* said;
    bool hangs;
  };
  const Case kCases[] = {
      {"lp takes the file", FakePrinter::kRecordingLp, FakePrinter::kDefaultPrinter,
       "sent to the printer", false},
      {"lp refuses it, its message holding control characters",
       "printf '\\033]0;HIJACK\\007 no such queue\\n' >&2; exit 3", FakePrinter::kDefaultPrinter,
       "(exit status 3): ^[]0;HIJACK^G no such queue", false},
      {"lp never answers", FakePrinter::kHanging, FakePrinter::kDefaultPrinter,
       "Printing was given up", true},
      {"lpstat never answers", FakePrinter::kRecordingLp, FakePrinter::kHanging,
       "Printing was given up", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.CopySample();
    FakePrinter fake(season.dir() / "bin", c.lp, c.lpstat);
    ScreenHarness h(season.dir());
    h.keys.Add(key::kEsc);  // the message's key
    EscOnPrinterWait keyboard(h, c.hangs);
    shell::Context ctx{h.screen, keyboard, h.ctx.season, 7, h.ctx.MenuCode};
    ctx.may_print = true;
    PrintScoreSheet(ctx);
    const std::string shown = platform::ScreenText(h.keys.Snapshots().back());
    EXPECT_NE(shown.find(c.said), std::string::npos) << shown;
    EXPECT_NE(shown.find("scoresheet-week7.txt"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Sending the sheet"), std::string::npos) << "the wait box stayed";
    // A program that answers may still take long enough on a busy machine
    // for the box to show (bench/wait_timing times it), so only a hanging
    // one is held to it.
    if (c.hangs) {
      EXPECT_GT(keyboard.boxes(), 0) << "no wait box";
      EXPECT_EQ(fake.StillRunningAfterAMoment(), "") << "the hanging programs were left running";
    }
  }
}

// Without a key the sending ends by itself at its limit, the programs stopped.
TEST(PrintScoreSheetScreen, APrinterThatNeverAnswersIsLeftAtTheLimit) {
  TempSeason season;
  FakePrinter fake(season.dir() / "bin", FakePrinter::kHanging, FakePrinter::kDefaultPrinter);
  std::vector<std::chrono::milliseconds> lefts;
  const Printed printed = SendToPrinter(
      season.dir() / "sheet.txt",
      [&lefts](std::chrono::milliseconds left) {
        lefts.push_back(left);
        return true;
      },
      std::chrono::milliseconds(1000));
  EXPECT_EQ(printed.outcome, Printed::Outcome::kTimedOut);
  ASSERT_FALSE(lefts.empty()) << "the wait was never reported";
  EXPECT_TRUE(std::is_sorted(lefts.rbegin(), lefts.rend())) << "the time left grew";
  EXPECT_LE(lefts.front(), std::chrono::milliseconds(1000));
  EXPECT_EQ(fake.StillRunningAfterAMoment(), "") << "the hanging programs were left running";
}

}  // namespace
}  // namespace utilities

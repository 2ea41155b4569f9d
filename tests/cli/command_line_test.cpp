#include "cli/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "data/records.h"
#include "support/child_process.h"
#include "support/command_run.h"
#include "support/season_fixture.h"

namespace cli {
namespace {

using Outcome = testing_support::CommandRun;
using testing_support::RunCli;

TEST(CommandLine, ExitStatusAndWhereTheWordsGo) {
  testing_support::TempSeason empty;
  const std::string empty_dir = empty.dir().string();
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* out;  // "" when nothing is expected there
    const char* err;
  };
  const Case kCases[] = {
      {"help lists options and subcommands", {"--help"}, 0, "--skip-intro", ""},
      {"help names the subcommands", {"--help"}, 0, "report", ""},
      {"the report's help says what each report prints",
       {"report", "--help"},
       0,
       "\n  frozen-picks    Frozen picks graded",
       ""},
      {"version", {"--version"}, 0, "varsitron 2.0", ""},
      {"unknown option", {"--bogus"}, 2, "", "--bogus"},
      {"unknown subcommand argument", {"report"}, 2, "", "NAME"},
      {"unknown report", {"report", "nothing"}, 2, "", "there is no report \"nothing\""},
      {"--season after the subcommand",
       {"report", "nothing", "--season", empty_dir},
       2,
       "",
       "there is no report"},
      {"missing season folder", {"--season", empty_dir + "/gone"}, 2, "", "does not exist"},
      {"a folder without a season", {"--season", empty_dir}, 2, "", "holds no season"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Outcome run = RunCli(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (*c.out != '\0') {
      EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    }
    if (*c.err != '\0') {
      EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
    if (c.status != 0) {
      EXPECT_EQ(run.out, "") << "a refusal wrote to standard output";
    }
  }
}

// SEASON.CFG's year naming a game file that is not there, beside the one that
// is: every subcommand on the season refuses with status 2, naming both
// files, and none creates the named file (a report once made it empty and
// showed an empty season).
TEST(CommandLine, ASettingsYearWithoutItsGameFileBesideAnotherIsRefused) {
  testing_support::TempSeason season;
  season.CopySample();
  const std::string year_text = "year = 2026\n";
  season.WriteBytes("SEASON.CFG", {year_text.begin(), year_text.end()});
  const std::vector<uint8_t> games = season.ReadBytes("VRX94.DAT");
  const std::string dir = season.dir().string();
  const std::string csv = (season.dir() / "in.csv").string();
  std::ofstream(csv) << "week,home,away\n1,Army,Navy\n";
  const std::vector<std::vector<std::string>> kRuns = {
      {"--season", dir, "report", "rankings"},
      {"--season", dir, "report", "season-record"},
      {"--season", dir, "export", "games", (season.dir() / "out.csv").string()},
      {"--season", dir, "import", csv},
      {"--season", dir, "import", "--dry-run", csv},
  };
  for (const auto& args : kRuns) {
    SCOPED_TRACE(args[2] + " " + args[3]);
    const Outcome run = RunCli(args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("year = 2026 names the game file VRX26.DAT"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("the folder holds VRX94.DAT"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(season.dir() / "VRX26.DAT"));
    EXPECT_EQ(season.ReadBytes("VRX94.DAT"), games);
  }
}

// The status a child process ended with: its exit status, or 128 + the
// signal that ended it, as a shell shows it; -1 when it had not ended within
// the limit (it is killed then).
int ShellStatus(pid_t child) {
  int status = 0;
  if (!testing_support::WaitForChild(child, &status)) {
    ADD_FAILURE() << "the child did not end within the limit";
    return -1;
  }
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// The subcommand names a help text lists under "Subcommands:".
std::vector<std::string> ListedSubcommands(const std::string& help) {
  std::vector<std::string> names;
  std::istringstream lines(help);
  bool listing = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == "Subcommands:") {
      listing = true;
    } else if (listing && line.rfind("  ", 0) == 0) {
      std::istringstream words(line);
      names.emplace_back();
      words >> names.back();
    } else {
      listing = false;
    }
  }
  return names;
}

// Every subcommand, at every level, found from the help texts themselves:
// each lists --season (but new-season, which makes its folder) and its own
// options only, without the program's options or footer.
TEST(CommandLine, EachSubcommandsHelpListsSeasonAndItsOwnOptions) {
  const char* kFooter = "Without a subcommand the full-screen program runs";
  const Outcome program = RunCli({"--help"});
  ASSERT_EQ(program.status, 0);
  EXPECT_NE(program.out.find(kFooter), std::string::npos) << program.out;
  std::vector<std::vector<std::string>> pending;
  for (const std::string& name : ListedSubcommands(program.out)) {
    pending.push_back({name});
  }
  ASSERT_GE(pending.size(), 6u) << program.out;
  int seen = 0;
  while (!pending.empty()) {
    const std::vector<std::string> path = pending.back();
    pending.pop_back();
    std::vector<std::string> args = path;
    args.push_back("--help");
    const Outcome run = RunCli(args);
    SCOPED_TRACE(run.out);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find(kFooter), std::string::npos) << "the program's footer";
    EXPECT_EQ(run.out.find("--skip-intro"), std::string::npos) << "the program's option";
    EXPECT_EQ(run.out.find("--version"), std::string::npos) << "the program's option";
    const bool lists_season = run.out.find("\n  --season DIR ") != std::string::npos;
    EXPECT_EQ(lists_season, path.front() != "new-season");
    for (const std::string& name : ListedSubcommands(run.out)) {
      pending.push_back(path);
      pending.back().push_back(name);
    }
    ++seen;
  }
  EXPECT_GE(seen, 10) << "bet and picks have subcommands of their own";
}

// --season after a subcommand, at any level, is the folder the subcommand
// works on (the tests run in a folder that holds no season); new-season,
// which makes the folder it is given, refuses it and makes nothing.
TEST(CommandLine, SeasonAfterTheSubcommand) {
  testing_support::TempSeason season;
  season.CopySample();
  const std::string dir = season.dir().string();
  struct Case {
    std::vector<std::string> args;
    const char* out;
  };
  const Case kCases[] = {
      {{"report", "rankings", "--season", dir}, "Nebraska"},
      {{"export", "teams", "-", "--season", dir}, "Nebraska"},
      {{"bet", "list", "--season", dir}, ""},
      {{"bet", "--season", dir, "list"}, ""},
      {{"picks", "freeze", "--week", "6", "--season", dir}, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const Outcome run = RunCli(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
  }
  const std::filesystem::path made = season.dir() / "made";
  const Outcome refused =
      RunCli({"new-season", "--year", "2026", "--from", dir, made.string(), "--season", dir});
  EXPECT_EQ(refused.status, kExitUsage);
  EXPECT_NE(refused.err.find("--season"), std::string::npos) << refused.err;
  EXPECT_FALSE(std::filesystem::exists(made));
}

// A report or export whose standard output cannot be written (here a real
// process writing to /dev/full) fails with a message instead of exiting 0.
TEST(CommandLine, StandardOutputThatCannotBeWrittenIsAFailure) {
  testing_support::TempSeason season;
  season.CopySample();
  const std::string dir = season.dir().string();
  const std::vector<std::vector<std::string>> kCommands = {
      {"--season", dir, "report", "rankings"},
      {"--season", dir, "export", "games", "-"},
  };
  for (const auto& args : kCommands) {
    SCOPED_TRACE(args[2]);
    const std::filesystem::path err_file = season.dir() / "err.txt";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (std::freopen("/dev/full", "w", stdout) == nullptr) {
        _exit(99);
      }
      std::ofstream err(err_file);
      const int status = RunCommandLine(args, std::cout, err);
      err.flush();
      _exit(status);
    }
    EXPECT_EQ(ShellStatus(child), kExitRefused);
    std::ifstream err(err_file);
    const std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("standard output: write failed"), std::string::npos) << text;
  }
}

// An import ended by a signal while it rewrites the game file takes its
// temporary file with it and still ends by that signal; a leftover of a copy
// killed outright is removed when a subcommand starts. The game file is
// large, so the rewrite lasts long enough to be caught in the act.
TEST(CommandLine, AnImportEndedBySignalLeavesNoTemporaryFile) {
  testing_support::TempSeason season;
  season.WriteTeams({testing_support::MakeTeam("Home"), testing_support::MakeTeam("Away")});
  std::vector<data::GameRecord> games(200000, testing_support::MakeGame(1, "Home", 0, "Other", 0));
  games[0] = testing_support::MakeGame(1, "Home", 0, "Away", 0);
  season.WriteGames(games);
  const std::string header =
      "week,date,first_team,second_team,site,first_score,second_score,line,surface\n";
  const std::filesystem::path csv_a = season.dir() / "a.csv";
  const std::filesystem::path csv_b = season.dir() / "b.csv";
  std::ofstream(csv_a) << header << "1,,Home,Away,HOME,10,3,,NAT\n";
  std::ofstream(csv_b) << header << "1,,Home,Away,HOME,3,10,,NAT\n";
  const auto temporaries = [&] {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(season.dir())) {
      n += entry.path().filename().string().find(".vrxtmp-") != std::string::npos ? 1 : 0;
    }
    return n;
  };
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGUSR1, SIGALRM}) {
    SCOPED_TRACE(strsignal(sig));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The test may run with the signals ignored (nohup): the child it
      // ends with them must not inherit that.
      testing_support::RestoreEndingSignals();
      std::ostringstream out;
      std::ostringstream err;
      for (int n = 0;; ++n) {
        (void)RunCommandLine(
            {"--season", season.dir().string(), "import", (n % 2 ? csv_a : csv_b).string()}, out,
            err);
        out.str("");
      }
    }
    const bool caught_in_the_act = testing_support::WaitForFileNamed(season.dir(), ".vrxtmp-");
    kill(child, sig);
    EXPECT_EQ(ShellStatus(child), 128 + sig);
    EXPECT_TRUE(caught_in_the_act) << "no rewrite was seen under way";
    EXPECT_EQ(temporaries(), 0);
  }
  // The leftover of a copy killed outright goes when the next subcommand starts.
  std::ofstream(season.dir() / "VRX94.DAT.vrxtmp-a1B2c3") << "x";
  EXPECT_EQ(
      testing_support::RunCli({"--season", season.dir().string(), "export", "teams", "-"}).status,
      kExitOk);
  EXPECT_EQ(temporaries(), 0);
}

}  // namespace
}  // namespace cli

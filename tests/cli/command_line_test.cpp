#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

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

}  // namespace
}  // namespace cli

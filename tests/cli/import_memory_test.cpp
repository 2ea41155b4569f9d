// Commands under a memory limit (the built program, started afresh): a file of 128 MiB is imported as a stream
// (its refused rows counted, not kept); running out of memory ends the
// command with a message and status 1, never an abort, writing nothing; and
// the season record, which grades on threads of its own, gives the same
// figures when no thread can be started.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/child_process.h"
#include "support/season_fixture.h"

namespace cli {
namespace {

namespace fs = std::filesystem;
using testing_support::MakeTeam;
using testing_support::TempSeason;

struct LimitedRun {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

// The built program run with `args` in a child process whose address space
// is at most `limit` bytes; waited for 120 seconds at most. The program is
// started afresh, so nothing this process has mapped counts against it.
LimitedRun RunUnder(size_t limit, const std::vector<std::string>& args, const fs::path& scratch) {
  const fs::path out_file = scratch / "out.txt";
  const fs::path err_file = scratch / "err.txt";
  std::vector<std::string> command = {VARSITRON_PROGRAM};
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : command) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    testing_support::RestoreEndingSignals();
    const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) {
      ::_exit(126);
    }
    const rlimit as{limit, limit};
    ::setrlimit(RLIMIT_AS, &as);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  LimitedRun result;
  int wait_status = 0;
  if (!testing_support::WaitForChild(child, &wait_status, std::chrono::seconds(120))) {
    ADD_FAILURE() << "the command did not end within 120 seconds";
    return result;
  }
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  std::ifstream out(out_file);
  result.out.assign(std::istreambuf_iterator<char>(out), {});
  std::ifstream err(err_file);
  result.err.assign(std::istreambuf_iterator<char>(err), {});
  return result;
}

// The least address space, in whole MiB, in which the program starts and
// prints its help: what it needs before any season is read.
size_t StartingAddressSpace(const fs::path& scratch) {
  for (size_t mib = 2; mib <= 256; ++mib) {
    if (RunUnder(mib << 20, {"--help"}, scratch).status == 0) {
      return mib << 20;
    }
  }
  ADD_FAILURE() << "the program does not start in 256 MiB";
  return size_t{256} << 20;
}

// `varsitron ARGS` in a child process whose address space may grow by
// `room` bytes beyond what the program needs to start.
LimitedRun RunWithin(size_t room, const std::vector<std::string>& args, const fs::path& scratch) {
  static const size_t starting = StartingAddressSpace(scratch);
  return RunUnder(starting + room, args, scratch);
}

TEST(ImportMemory, A128MiBFileAndRunningOutOfMemoryEndWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' shadow memory cannot run under an address-space limit";
#endif
  TempSeason season;
  season.WriteTeams({MakeTeam("Texas"), MakeTeam("Rice")});
  TempSeason scratch;

  // 128 MiB of short rows whose teams are not listed: every row is refused,
  // and only the first hundred are kept for the message.
  const fs::path refused = scratch.dir() / "short.csv";
  {
    std::ofstream csv(refused, std::ios::binary);
    csv << "week,first_team,second_team,site,first_score,second_score\n";
    const std::string row = "1,A,B,HOME,,\n";
    const std::string block = [&] {
      std::string b;
      for (int i = 0; i < 4096; ++i) {
        b += row;
      }
      return b;
    }();
    for (size_t written = 0; written + block.size() < (size_t{128} << 20);
         written += block.size()) {
      csv << block;
    }
  }
  const LimitedRun short_rows =
      RunWithin(size_t{64} << 20, {"--season", season.dir().string(), "import", refused.string()},
                scratch.dir());
  EXPECT_EQ(short_rows.status, 1) << short_rows.err.substr(0, 500);
  EXPECT_NE(short_rows.out.find("rows refused                  10321920"), std::string::npos)
      << short_rows.out;
  EXPECT_NE(short_rows.err.find("  and 10321820 more refused rows"), std::string::npos)
      << short_rows.err.substr(short_rows.err.size() > 300 ? short_rows.err.size() - 300 : 0);

  // 200,000 new games in 16 MiB more than the process has: out of memory.
  const bool had_game_file = fs::exists(season.dir() / "VRX94.DAT");
  const auto games_before = had_game_file ? season.ReadBytes("VRX94.DAT") : std::vector<uint8_t>{};
  const fs::path many = scratch.dir() / "many.csv";
  {
    std::ofstream csv(many, std::ios::binary);
    csv << "week,first_team,second_team,site,first_score,second_score\n";
    for (int i = 0; i < 200000; ++i) {
      csv << (1 + i % 15) << ",Texas,Opponent " << i / 15 << ",HOME,,\n";
    }
  }
  const LimitedRun too_many =
      RunWithin(size_t{16} << 20, {"--season", season.dir().string(), "import", many.string()},
                scratch.dir());
  EXPECT_EQ(too_many.status, 1) << too_many.err;
  EXPECT_NE(too_many.err.find("out of memory"), std::string::npos) << too_many.err;
  ASSERT_EQ(fs::exists(season.dir() / "VRX94.DAT"), had_game_file);
  if (had_game_file) {
    EXPECT_EQ(season.ReadBytes("VRX94.DAT"), games_before) << "nothing is written";
  }
  EXPECT_FALSE(fs::exists(season.dir() / "GAMEINFO.CSV"));
}

TEST(ImportMemory, TheSeasonRecordEndsCleanlyWhateverMemoryItHas) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' shadow memory cannot run under an address-space limit";
#endif
  TempSeason season;
  season.CopySample();
  TempSeason scratch;
  const std::vector<std::string> args = {"--season", season.dir().string(), "report",
                                         "season-record"};
  const LimitedRun unlimited = RunWithin(size_t{1} << 40, args, scratch.dir());
  ASSERT_EQ(unlimited.status, 0) << unlimited.err;

  // A thread's stack takes 8 MiB: below that no worker starts and the weeks
  // are graded where they are taken; lower still the memory itself runs out.
  int whole = 0;
  for (const size_t room : {size_t{64} << 20, size_t{12} << 20, size_t{6} << 20,
                            size_t{3} << 20, size_t{1} << 20}) {
    SCOPED_TRACE("room " + std::to_string(room >> 20) + " MiB");
    const LimitedRun run = RunWithin(room, args, scratch.dir());
    if (run.status == 0) {
      EXPECT_EQ(run.out, unlimited.out);
      ++whole;
    } else {
      EXPECT_EQ(run.status, 1) << run.err.substr(0, 500);
      EXPECT_NE(run.err.find("varsitron: out of memory"), std::string::npos) << run.err;
    }
  }
  EXPECT_GE(whole, 2) << "the record is given whole with room for threads and without";
}

}  // namespace
}  // namespace cli

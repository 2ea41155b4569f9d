// Times the program's waits that the tests check only for what they do: a
// write under another copy's lock with the default limit (it gives up after
// kLockWaitLimit), when such a wait is first reported and how often after,
// and how long a sheet's sending to a stand-in printer that answers at once
// takes beside the 200 ms after which the wait box shows. A timing harness,
// not a test: it prints the times and asserts nothing.
// Run: build/bench/wait_timing [SENDINGS]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/records.h"
#include "data/season.h"
#include "support/lock_holder.h"
#include "utilities/printer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Takes the steady clock's own duration, so a limit given in a coarser unit converts on the way in
// without loss: 1,500 ms comes out as 1.5.
double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// mkdtemp replaces the X's in place, so the pattern has to be a writable string, and afterwards it
// holds the folder's real name. The caller removes the folder.
fs::path MakeFolder() {
  std::string pattern = (fs::temp_directory_path() / "wait-timing-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  return pattern;
}

data::GameRecord Game(int score) {
  data::GameRecord g;
  g.Week = 1;
  g.Team1 = data::NameText::From("RICE");
  g.Team2 = data::NameText::From("DUKE");
  g.Score1 = static_cast<int16_t>(score);
  return g;
}

// Times the same refused write twice, first without a report and then with one. Both clocks start
// before the season is opened, so the opening counts in the figures.
void TimeLockWaits() {
  const fs::path folder = MakeFolder();
  {
    const auto bytes = data::EncodeGame(Game(0));
    // The stream is a temporary that closes at the end of this statement, so the record is on file
    // before the holder locks it.
    std::ofstream(folder / "VRX94.DAT", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  testing_support::LockHolder holder(folder / "VRX94.DAT");
  if (!holder.Holds()) {
    std::fprintf(stderr, "the holder could not take the lock\n");
    std::exit(1);
  }

  auto start = Clock::now();
  const data::Status silent = data::Season::Open(folder).AppendGame(Game(7), nullptr);
  const double gave_up = Seconds(Clock::now() - start);

  std::vector<Clock::time_point> reports;
  data::SeasonOptions options;
  // Keeps only the moment of each call and ignores the duration passed in. The list is captured by
  // reference, so it has to outlive the options moved into the season.
  options.lock_wait.waiting = [&reports](std::chrono::milliseconds) {
    reports.push_back(Clock::now());
    return true;
  };
  start = Clock::now();
  (void)data::Season::Open(folder, std::move(options)).AppendGame(Game(7), nullptr);
  const double reported_gave_up = Seconds(Clock::now() - start);

  std::printf("lock held by another copy, default limit %.1f s:\n",
              Seconds(data::kLockWaitLimit));
  std::printf("  a write without a report gave up after %.3f s (%s)\n", gave_up,
              silent ? "it wrote!" : "nothing written");
  if (reports.empty()) {
    std::printf("  a reported write gave up after %.3f s with no report\n", reported_gave_up);
  } else {
    double longest_gap = 0;
    // Reports at 0.2, 0.5 and 1.1 s give gaps of 0.3 and 0.6, so 0.6 is kept. A single report
    // leaves 0, and the stretch from the last report to giving up is not counted.
    for (size_t i = 1; i < reports.size(); ++i) {
      longest_gap = std::max(longest_gap, Seconds(reports[i] - reports[i - 1]));
    }
    std::printf(
        "  a reported write gave up after %.3f s; first report at %.3f s, %zu reports, "
        "longest gap %.3f s\n",
        reported_gave_up, Seconds(reports.front() - start), reports.size(), longest_gap);
  }
  fs::remove_all(folder);
}

// Needs a count of at least 1, since the median and the longest time are read from the list
// without a check for empty.
void TimeSendings(int count) {
  const fs::path folder = MakeFolder();
  // PATH will hold this folder alone, so both commands are found here. The scripts still run,
  // because they name /bin/sh in full and use only what the shell has built in.
  for (const char* name : {"lp", "lpstat"}) {
    const fs::path script = folder / name;
    std::ofstream(script) << "#!/bin/sh\n"
                          << (std::string(name) == "lp" ? "exit 0\n"
                                                        : "echo 'system default destination: x'\n");
    fs::permissions(script, fs::perms::owner_all);
  }
  std::ofstream(folder / "sheet.txt") << "sheet\n";
  const char* path = std::getenv("PATH");
  // Copied before setenv, which may invalidate the pointer getenv gave.
  const std::string saved = path ? path : "";
  ::setenv("PATH", folder.c_str(), 1);
  ::unsetenv("PRINTER");
  ::unsetenv("LPDEST");
  std::vector<double> times;
  int boxed = 0;
  for (int i = 0; i < count; ++i) {
    // Reset for each sending, so one that reports several times still adds just 1 to the count.
    bool reported = false;
    const auto start = Clock::now();
    (void)utilities::SendToPrinter(folder / "sheet.txt", [&reported](std::chrono::milliseconds) {
      reported = true;
      return true;
    });
    times.push_back(Seconds(Clock::now() - start));
    boxed += reported ? 1 : 0;
  }
  ::setenv("PATH", saved.c_str(), 1);
  std::sort(times.begin(), times.end());
  // With 50 sorted times the median is the one at index 25, the upper of the two middle values.
  std::printf(
      "a sheet sent to a printer that answers at once, %d times: median %.3f s, longest %.3f s; "
      "the wait box would have shown %d times\n",
      count, times[times.size() / 2], times.back(), boxed);
  fs::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
  // atoi gives 0 for text that is no number, so "abc" and "-3" both become 1 sending.
  const int sendings = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  TimeLockWaits();
  TimeSendings(sendings);
  return 0;
}

// Storing games when things go wrong: a writer killed at random moments, a
// full disk (a file size limit, which stops a write part way just as a full
// disk does) and a file or folder that cannot be written. The game file must
// always hold whole records, each with its old or its new value, and a write
// that fails must say so and leave the file as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "data/records.h"
#include "data/season_files.h"
#include "support/child_process.h"
#include "support/season_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::MakeGame;
using testing_support::TempSeason;

constexpr int kRecords = 20;
constexpr int kMostRecords = 40;

data::GameRecord OldValue(int n) {
  return MakeGame(1 + n % 15, "OLD " + std::to_string(n), n, "X", 0);
}
// The same game with the scores Enter Scores stores.
data::GameRecord NewValue(int n) {
  return MakeGame(1 + n % 15, "OLD " + std::to_string(n), 0, "X", n);
}
data::GameRecord Appended() {
  return MakeGame(16, "APPENDED", 7, "BOWL TEAM", 3, -1.0f);
}

std::vector<data::GameRecord> OldGames() {
  std::vector<data::GameRecord> games;
  for (int n = 1; n <= kRecords; ++n) {
    games.push_back(OldValue(n));
  }
  return games;
}

bool SameRecord(const data::GameRecord& a, const data::GameRecord& b) {
  return data::EncodeGame(a) == data::EncodeGame(b);
}

// The writer of the kill trials: it stores each record's old or new scores in
// place, appends games and deletes the last one, until it is killed.
[[noreturn]] void WriteUntilKilled(const fs::path& dir, uint32_t seed) {
  std::mt19937 random(seed);
  for (;;) {
    const uint32_t pick = random() % 10;
    const auto games = data::Season::Open(dir).ReadGames();
    const int count = games ? static_cast<int>(games->size()) : kRecords;
    if (pick == 0 && count < kMostRecords) {
      (void)data::Season::Open(dir).AppendGame(Appended(), nullptr);
    } else if (pick == 1 && count > kRecords) {
      (void)data::Season::Open(dir).DeleteGame(count);
    } else if (games) {
      const int n = 1 + static_cast<int>(random() % kRecords);
      (void)testing_support::StoreScores(data::Season::Open(dir), n,
                                         (*games)[static_cast<size_t>(n - 1)],
                                         random() % 2 ? NewValue(n) : OldValue(n));
    }
  }
}

// What is wrong with the game file after a trial; empty when nothing is.
std::string CheckWholeRecords(const fs::path& dir) {
  const auto bytes = data::ReadFileBytes(dir / "VRX94.DAT");
  if (!bytes) {
    return bytes.error();
  }
  if (bytes->size() % data::kGameRecordSize != 0) {
    return "the file ends in part of a record (" + std::to_string(bytes->size()) + " bytes)";
  }
  const auto games = data::Season::Open(dir).ReadGames();
  const int count = static_cast<int>(games->size());
  if (count < kRecords || count > kMostRecords) {
    return "the file holds " + std::to_string(count) + " records";
  }
  for (int n = 1; n <= count; ++n) {
    const data::GameRecord& g = (*games)[static_cast<size_t>(n - 1)];
    const bool known = n <= kRecords ? SameRecord(g, OldValue(n)) || SameRecord(g, NewValue(n))
                                     : SameRecord(g, Appended());
    if (!known) {
      return "record " + std::to_string(n) + " holds neither its old nor its new value";
    }
  }
  return "";
}

TEST(StoringUnderFaults, AWriterKilledAtAnyMomentLeavesWholeRecordsWithOldOrNewValues) {
  constexpr int kTrials = 200;
  TempSeason season;
  season.WriteGames(OldGames());
  std::mt19937 random(51);
  int failed = 0;
  std::string first_failure;
  for (int trial = 0; trial < kTrials; ++trial) {
    // The moment is counted on the child's clock, from its start.
    const std::chrono::microseconds moment(random() % 15000);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      testing_support::SignalSelfAfter(SIGKILL, moment);
      WriteUntilKilled(season.dir(), static_cast<uint32_t>(trial));
    }
    int status = 0;
    ASSERT_TRUE(testing_support::WaitForChild(child, &status)) << "the child did not end";
    const std::string problem = CheckWholeRecords(season.dir());
    if (!problem.empty()) {
      ++failed;
      if (first_failure.empty()) {
        first_failure = "trial " + std::to_string(trial) + ": " + problem;
      }
      season.WriteGames(OldGames());
    }
  }
  EXPECT_EQ(failed, 0) << first_failure;
}

// Runs `write` in a child process limited as `limit` says and returns its
// outcome: true when the write reported success; *message gets its message.
bool WriteInChild(const std::function<void()>& limit,
                  const std::function<data::Status()>& write,
                  std::string* message) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) {
    ADD_FAILURE() << "no pipe";
    return false;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_fds[0]);
    limit();
    const data::Status status = write();
    const std::string text = status ? "" : status.error();
    (void)!::write(pipe_fds[1], text.data(), text.size());
    _exit(status ? 0 : 1);
  }
  close(pipe_fds[1]);
  message->clear();
  EXPECT_TRUE(testing_support::ReadToEndWithin(pipe_fds[0], message)) << "the writer did not end";
  close(pipe_fds[0]);
  int status = 0;
  EXPECT_TRUE(testing_support::WaitForChild(child, &status)) << "the child did not end";
  EXPECT_TRUE(WIFEXITED(status)) << "the writer died (signal " << WTERMSIG(status) << ")";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The names of the files in `dir` besides the game file, space-separated.
std::string OtherFiles(const fs::path& dir) {
  std::string names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename() != "VRX94.DAT") {
      names += entry.path().filename().string() + " ";
    }
  }
  return names;
}

enum class Write { kAppend, kInPlace, kDelete };

data::Status Perform(Write write, const fs::path& dir) {
  switch (write) {
    case Write::kAppend:
      return data::Season::Open(dir).AppendGame(Appended(), nullptr);
    case Write::kInPlace:
      return testing_support::StoreScores(data::Season::Open(dir), 3, OldValue(3), NewValue(3));
    case Write::kDelete:
      return data::Season::Open(dir).DeleteGame(2);
  }
  return data::Ok();
}

TEST(StoringUnderFaults, AFullDiskGivesAMessageAndLosesNothing) {
  struct Case {
    const char* name;
    Write write;
    size_t trailing;  // bytes of a partial record after the whole ones
    int room;         // bytes the size limit leaves beyond the file's length
    bool succeeds;
  };
  const Case kCases[] = {
      {"append with room for part of the record", Write::kAppend, 0, 20, false},
      {"append with no room at all", Write::kAppend, 0, 0, false},
      {"append behind a partial record", Write::kAppend, 10, 30, false},
      {"append with room for exactly one record", Write::kAppend, 0, 51, true},
      {"rewrite in place needs no room", Write::kInPlace, 0, 0, true},
      {"delete cannot write the new file", Write::kDelete, 0, -500, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    std::vector<uint8_t> before = testing_support::GameFileBytes(OldGames());
    before.insert(before.end(), c.trailing, 0x5A);
    season.WriteBytes("VRX94.DAT", before);
    const auto limit = static_cast<rlim_t>(static_cast<int>(before.size()) + c.room);
    std::string message;
    const bool ok = WriteInChild(
        [limit] {
          std::signal(SIGXFSZ, SIG_IGN);
          const rlimit r{limit, limit};
          setrlimit(RLIMIT_FSIZE, &r);
        },
        [&] { return Perform(c.write, season.dir()); }, &message);
    EXPECT_EQ(ok, c.succeeds) << message;
    if (!c.succeeds) {
      EXPECT_NE(message.find("VRX94.DAT"), std::string::npos) << message;
      EXPECT_EQ(season.ReadBytes("VRX94.DAT"), before) << "the failed write changed the file";
    } else {
      EXPECT_NE(season.ReadBytes("VRX94.DAT"), before);
    }
    EXPECT_EQ(OtherFiles(season.dir()), "") << "a temporary copy was left behind";
  }
}

// Each entry of `dir`: its name, a link's target or a file's bytes.
std::string Listing(const fs::path& dir) {
  std::string out;
  for (const auto& entry : fs::directory_iterator(dir)) {
    out += entry.path().filename().string();
    if (entry.is_symlink()) {
      out += " -> " + fs::read_symlink(entry.path()).string();
    } else {
      const auto bytes = data::ReadFileBytes(entry.path());
      out += " = " + (bytes ? std::string(bytes->begin(), bytes->end()) : bytes.error());
    }
    out += "\n";
  }
  return out;
}

// A whole file written for the user (an export, a report, the score sheet)
// on a disk that cannot take it: the folder stays as it was, with no empty
// file where there was none, and the message fits the file.
TEST(StoringUnderFaults, AWholeFileWriteThatFailsLeavesTheFolderAsItWas) {
  struct Case {
    const char* name;
    const char* old_text;  // nullptr: no file before
    bool through_dangling_link;
    const char* said;
  };
  const Case kCases[] = {
      {"a new file", nullptr, false, ": could not be written (File too large)"},
      {"a new file where a dangling link points", nullptr, true,
       ": could not be written (File too large)"},
      {"a file that was there", "old text", false, ": could not be rewritten (File too large)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    const fs::path out = season.dir() / "out";
    fs::create_directory(out);
    const fs::path path = out / "report.txt";
    if (c.through_dangling_link) {
      fs::create_symlink("sheet.txt", path);
    }
    if (c.old_text != nullptr) {
      season.WriteBytes("out/report.txt", {c.old_text, c.old_text + std::strlen(c.old_text)});
    }
    const std::string before = Listing(out);
    std::string message;
    const bool ok = WriteInChild(
        [] {
          std::signal(SIGXFSZ, SIG_IGN);
          const rlimit r{100, 100};
          setrlimit(RLIMIT_FSIZE, &r);
        },
        [&] { return data::WriteWholeFile(path, std::vector<uint8_t>(4096, 'x')); }, &message);
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, path.string() + c.said);
    EXPECT_EQ(Listing(out), before);
  }
}

// The first write of a side file the season does not have yet (a first
// conference in SEASON.CFG, a first total, a first alias) on a disk that
// cannot take it: no file is left, since an empty side file would make the
// whole season unreadable.
TEST(StoringUnderFaults, AFirstSideFileWriteThatFailsLeavesNoFile) {
  for (const char* name : {"SEASON.CFG", "GAMEINFO.CSV", "ALIASES.CSV"}) {
    SCOPED_TRACE(name);
    TempSeason season;
    season.WriteGames(OldGames());
    const std::string before = Listing(season.dir());
    std::string message;
    const bool ok = WriteInChild(
        [] {
          std::signal(SIGXFSZ, SIG_IGN);
          const rlimit r{100, 100};
          setrlimit(RLIMIT_FSIZE, &r);
        },
        [&] {
          return data::Season::Open(season.dir()).RewriteFile(name, [](const std::vector<uint8_t>& now) {
            EXPECT_TRUE(now.empty());
            return data::Result<std::vector<uint8_t>>(std::vector<uint8_t>(4096, 'x'));
          });
        },
        &message);
    EXPECT_FALSE(ok);
    EXPECT_NE(message.find("File too large"), std::string::npos) << message;
    EXPECT_EQ(Listing(season.dir()), before);

    // A change refused before anything is written leaves no file either.
    const data::Status refused = data::Season::Open(season.dir()).RewriteFile(name, [](const std::vector<uint8_t>&) {
          return data::Result<std::vector<uint8_t>>::Failure("refused");
        });
    EXPECT_FALSE(refused);
    EXPECT_EQ(Listing(season.dir()), before);
  }
}

TEST(StoringUnderFaults, AFileOrFolderThatCannotBeWrittenGivesAMessageAndLosesNothing) {
  struct Case {
    const char* name;
    Write write;
    bool folder_read_only;
    bool file_read_only;
    bool succeeds;
  };
  const Case kCases[] = {
      {"append to a read-only file", Write::kAppend, false, true, false},
      {"rewrite a read-only file", Write::kInPlace, false, true, false},
      {"delete from a read-only file", Write::kDelete, false, true, false},
      {"delete in a read-only folder", Write::kDelete, true, false, false},
      {"rewrite in a read-only folder", Write::kInPlace, true, false, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.WriteGames(OldGames());
    const std::vector<uint8_t> before = season.ReadBytes("VRX94.DAT");
    const fs::path dir = season.dir();
    fs::permissions(dir / "VRX94.DAT", c.file_read_only ? fs::perms(0444) : fs::perms(0666));
    fs::permissions(dir, c.folder_read_only ? fs::perms(0555) : fs::perms(0777));
    std::string message;
    // Root may write any file whatever its mode, so the writer gives up root.
    const bool ok = WriteInChild(
        [] {
          if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(3);
          }
        },
        [&] { return Perform(c.write, dir); }, &message);
    fs::permissions(dir, fs::perms(0700));
    EXPECT_EQ(ok, c.succeeds) << message;
    if (!c.succeeds) {
      EXPECT_NE(message.find("VRX94.DAT"), std::string::npos) << message;
      EXPECT_EQ(season.ReadBytes("VRX94.DAT"), before) << "the failed write changed the file";
    }
  }
}

}  // namespace

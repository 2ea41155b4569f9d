// Two copies of the program writing one game file: while one holds the
// game file's lock the other waits for it, and when the first renames a new
// file over the old one meanwhile, the waiting write goes to the new file or
// is refused with a message; nothing either of them stored is lost.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/records.h"
#include "data/season_files.h"
#include "support/child_process.h"
#include "support/season_fixture.h"

namespace data {
namespace {

namespace fs = std::filesystem;
using testing_support::GameFileBytes;
using testing_support::MakeGame;
using testing_support::TempSeason;

const GameRecord kFirst = MakeGame(1, "Rice", 0, "Duke", 0);
const GameRecord kSecond = MakeGame(1, "Army", 0, "Navy", 0);
const GameRecord kThird = MakeGame(2, "Utah", 0, "Iowa", 0);
const GameRecord kHolders = MakeGame(3, "Holder", 0, "Game", 0);
const GameRecord kWaiters = MakeGame(3, "Waiter", 0, "Game", 0);

// What the other copy does while it holds the lock.
enum class Holder {
  kAppends,           // appends a record in place
  kRenamesNewFileIn,  // writes the file without its first record and renames it over the old one
};

struct Outcome {
  bool stored = false;
  std::string message;
};

// Holds the game file's lock in one child, starts `write` (on the season
// opened with a lock wait that reports) in another, lets
// the holder act once the writer reports that it waits for the lock, and
// returns what the writer was told.
template <typename Write>
Outcome RaceWithHolder(const fs::path& dir, Holder holder, Write write) {
  const fs::path path = dir / "VRX94.DAT";
  int locked[2];
  int go[2];
  int waits[2];
  int told[2];
  EXPECT_EQ(::pipe(locked), 0);
  EXPECT_EQ(::pipe(go), 0);
  EXPECT_EQ(::pipe(waits), 0);
  EXPECT_EQ(::pipe(told), 0);
  const pid_t holder_pid = ::fork();
  if (holder_pid == 0) {
    const int fd = ::open(path.c_str(), O_RDWR);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) {
      _exit(2);
    }
    (void)!::write(locked[1], "L", 1);
    char c = 0;
    (void)!::read(go[0], &c, 1);
    if (holder == Holder::kAppends) {
      const auto record = EncodeGame(kHolders);
      (void)!::pwrite(fd, record.data(), record.size(), ::lseek(fd, 0, SEEK_END));
    } else {
      const fs::path fresh = dir / "replacement";
      const std::vector<uint8_t> bytes = GameFileBytes({kSecond, kThird});
      std::ofstream(fresh, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
      ::rename(fresh.c_str(), path.c_str());
    }
    _exit(0);  // closing the file releases the lock
  }
  EXPECT_TRUE(testing_support::ReadByteWithin(locked[0])) << "the holder could not take the lock";
  const pid_t writer_pid = ::fork();
  if (writer_pid == 0) {
    bool said = false;
    SeasonOptions options;
    options.lock_wait = {[&](std::chrono::milliseconds) {
                           if (!said) {
                             said = true;
                             (void)!::write(waits[1], "W", 1);
                           }
                           return true;
                         },
                         {}};
    const Status s = write(Season::Open(dir, std::move(options)));
    const std::string text = s ? "stored" : s.error();
    (void)!::write(told[1], text.data(), text.size());
    _exit(0);
  }
  ::close(told[1]);
  ::close(waits[1]);
  EXPECT_TRUE(testing_support::ReadByteWithin(waits[0])) << "the writer did not wait for the lock";
  (void)!::write(go[1], "G", 1);
  std::string text;
  EXPECT_TRUE(testing_support::ReadToEndWithin(told[0], &text)) << "the writer did not end";
  int status = 0;
  EXPECT_TRUE(testing_support::WaitForChild(holder_pid, &status)) << "the child did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the holder failed";
  EXPECT_TRUE(testing_support::WaitForChild(writer_pid, &status)) << "the child did not end";
  for (int fd : {locked[0], locked[1], go[0], go[1], waits[0], told[0]}) {
    ::close(fd);
  }
  return {text == "stored", text == "stored" ? "" : text};
}

TEST(SeasonLock, AnAppendWaitsForTheHolderAndLandsAfterItsRecord) {
  TempSeason season;
  season.WriteGames({kFirst, kSecond});
  int32_t record = 0;
  const Outcome out = RaceWithHolder(season.dir(), Holder::kAppends,
                                     [&](const Season& s) { return s.AppendGame(kWaiters, &record); });
  EXPECT_TRUE(out.stored) << out.message;
  EXPECT_EQ(season.ReadBytes("VRX94.DAT"), GameFileBytes({kFirst, kSecond, kHolders, kWaiters}));
}

TEST(SeasonLock, AFileRenamedUnderAWaitingWriterIsTheOneWritten) {
  GameRecord first_scored = kFirst;
  first_scored.Score1 = 14;
  GameRecord second_scored = kSecond;
  second_scored.Score2 = 17;
  struct Case {
    const char* name;
    bool append;  // else the scores of `seen`, read from record `record`
    int32_t record;
    GameRecord seen;
    GameRecord scored;
    bool stored;
    std::vector<GameRecord> after;
    const char* message;
  };
  const Case kCases[] = {
      {"an append goes to the new file", true, 0, {}, {}, true, {kSecond, kThird, kWaiters}, ""},
      {"scores go to the game where the new file holds it",
       false, 2, kSecond, second_scored, true, {second_scored, kThird}, ""},
      {"scores of a game the new file lacks are refused",
       false,
       1,
       kFirst,
       first_scored,
       false,
       {kSecond, kThird},
       "VRX94.DAT: the game Rice - Duke of week 1 is no longer in the file (another program "
       "deleted or changed it); nothing was written"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.WriteGames({kFirst, kSecond, kThird});
    const Outcome out = RaceWithHolder(season.dir(), Holder::kRenamesNewFileIn, [&](const Season& s) {
      if (c.append) {
        return s.AppendGame(kWaiters, nullptr);
      }
      return testing_support::StoreScores(s, c.record, c.seen, c.scored);
    });
    EXPECT_EQ(out.stored, c.stored) << out.message;
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(season.ReadBytes("VRX94.DAT"), GameFileBytes(c.after));
  }
}

}  // namespace
}  // namespace data

/*
 * Checks the appending, scoring and deleting of game records by comparing the game file byte for
 * byte with one encoded from the expected records. Table cases hold their write as a function of
 * the folder, so one loop can build a fresh file, run the write and compare. Where a write to a
 * real game file is refused, the bytes must be the same as before. The last tests involve the
 * operating system: file permissions, leftover files and a process killed while it appends.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "data/season_files.h"
#include "support/child_process.h"
#include "support/season_fixture.h"
#include "support/without_root.h"

namespace data {
namespace {

using testing_support::GameFileBytes;
using testing_support::MakeGame;
using testing_support::StoreScores;
using testing_support::TempSeason;

// Seven loose bytes put behind the records, so that a write which drops, moves or overwrites the
// end of the file shows up in the comparison.
const std::vector<uint8_t> kPartial = {1, 2, 3, 4, 5, 6, 7};

// Takes the vector by value, so the bytes are added to a copy and the caller's own vector stays as
// it was.
std::vector<uint8_t> WithPartial(std::vector<uint8_t> bytes) {
  bytes.insert(bytes.end(), kPartial.begin(), kPartial.end());
  return bytes;
}

TEST(SeasonWritesTest, WritesKeepOtherRecordsAndTheTrailingBytes) {
  const GameRecord a = MakeGame(1, "Rice", 0, "Duke", 0);
  const GameRecord b = MakeGame(1, "Army", 0, "Navy", 0);
  const GameRecord c = MakeGame(2, "Utah", 0, "Iowa", 0);
  const GameRecord scored = MakeGame(1, "Army", 3, "Navy", 10);
  const GameRecord added = MakeGame(3, "Ohio", 0, "Yale", 0);
  struct Case {
    const char* name;
    std::function<Status(const std::filesystem::path&)> write;
    std::vector<GameRecord> expected;
  };
  // Record numbers count from 1, so 2 is b. Deleting it moves c up, and an append to three records
  // reports number 4. The new record goes in front of the loose bytes, which stay at the end.
  const Case kCases[] = {
      {"scores in place",
       [&](const auto& dir) { return StoreScores(data::Season::Open(dir), 2, b, scored); },
       {a, scored, c}},
      {"append",
       [&](const auto& dir) {
         int32_t record = 0;
         Status s = data::Season::Open(dir).AppendGame(added, &record);
         EXPECT_EQ(record, 4);
         return s;
       },
       {a, b, c, added}},
      {"delete the middle", [&](const auto& dir) { return data::Season::Open(dir).DeleteGame(2); }, {a, c}},
      {"delete the last", [&](const auto& dir) { return data::Season::Open(dir).DeleteGame(3); }, {a, b}},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    TempSeason season;
    season.WriteBytes(kGameFileName, WithPartial(GameFileBytes({a, b, c})));
    Status s = k.write(season.dir());
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(season.ReadBytes(kGameFileName), WithPartial(GameFileBytes(k.expected)));
  }
}

TEST(SeasonWritesTest, FailedWritesNameTheFileAndChangeNothing) {
  const GameRecord a = MakeGame(1, "Rice", 0, "Duke", 0);
  TempSeason season;
  season.WriteGames({a});
  const GameRecord gone = MakeGame(1, "Army", 0, "Navy", 0);
  // The file has one record, so number 2 is past its end. The message describes the game the
  // caller expected, because there is no record there to describe.
  EXPECT_EQ(StoreScores(data::Season::Open(season.dir()), 2, gone, gone).error(),
            "VRX94.DAT: the game Army - Navy of week 1 is no longer in the file (another program "
            "deleted or changed it); nothing was written");
  EXPECT_FALSE(data::Season::Open(season.dir()).DeleteGame(2));
  EXPECT_EQ(season.ReadBytes(kGameFileName), GameFileBytes({a}));

  // A game file that is a folder cannot be written, not even by root.
  TempSeason broken;
  std::filesystem::create_directory(broken.dir() / std::string(kGameFileName));
  Status s = data::Season::Open(broken.dir()).AppendGame(a, nullptr);
  ASSERT_FALSE(s);
  EXPECT_NE(s.error().find("VRX94.DAT: cannot be opened for writing ("), std::string::npos)
      << s.error();
}

// Guarded writes go only over the game the caller last saw.
TEST(SeasonWritesTest, GuardedWritesRefuseAChangedRecord) {
  const GameRecord a = MakeGame(1, "Rice", 0, "Duke", 0);
  const GameRecord b = MakeGame(1, "Army", 0, "Navy", 0);
  const GameRecord entry = MakeGame(1, "Rice", 21, "Duke", 7);
  // Given as the expected game while the file still holds 0-0. The two differ, which is enough for
  // the guard to refuse the scores.
  const GameRecord scored_elsewhere = MakeGame(1, "Rice", 3, "Duke", 0);
  struct Case {
    const char* name;
    std::function<Status(const std::filesystem::path&)> write;
    bool ok;
    std::vector<GameRecord> after;
  };
  // Scores need the expected game at the given number. A delete is guarded by the game itself:
  // with b expected at number 1, it finds b at number 2 and removes that one, leaving a. If no
  // record equals the expected game, as with entry, nothing is deleted.
  const Case kCases[] = {
      {"scores over the game as it was read",
       [&](const auto& dir) { return StoreScores(data::Season::Open(dir), 1, a, entry); },
       true,
       {entry, b}},
      {"scores over scores another copy stored meanwhile",
       [&](const auto& dir) {
         return StoreScores(data::Season::Open(dir), 1, scored_elsewhere, entry);
       },
       false,
       {a, b}},
      {"delete the expected game",
       [&](const auto& dir) { return data::Season::Open(dir).DeleteGame(2, &b); },
       true,
       {a}},
      {"delete a game another copy moved",
       [&](const auto& dir) { return data::Season::Open(dir).DeleteGame(1, &b); },
       true,
       {a}},
      {"delete a game another copy changed",
       [&](const auto& dir) { return data::Season::Open(dir).DeleteGame(2, &entry); },
       false,
       {a, b}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.WriteGames({a, b});
    Status s = c.write(season.dir());
    EXPECT_EQ(bool(s), c.ok) << s.error();
    if (!c.ok) {
      // "VRX94.DAT: " is 11 characters long, so this compares the whole prefix with its colon and
      // space.
      EXPECT_EQ(s.error().substr(0, 11), "VRX94.DAT: ") << s.error();
      EXPECT_NE(s.error().find("nothing was"), std::string::npos) << s.error();
    }
    EXPECT_EQ(season.ReadBytes(kGameFileName), GameFileBytes(c.after));
  }
}

TEST(SeasonWritesTest, ReadOnlyGameFileIsRefused) {
  // Root may write a read-only file, so the write is tried without root.
  testing_support::RunWithoutRoot([] {
    TempSeason season;
    season.WriteGames({MakeGame(1, "Rice", 0, "Duke", 0)});
    const auto path = season.dir() / std::string(kGameFileName);
    // Mode 0444 still allows reading, so the unchanged bytes can be checked after the refusal.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    Status s = StoreScores(data::Season::Open(season.dir()), 1, MakeGame(1, "Rice", 0, "Duke", 0),
                           MakeGame(1, "Rice", 7, "Duke", 0));
    EXPECT_EQ(s.error(), "VRX94.DAT: cannot be opened for writing (Permission denied)");
    EXPECT_EQ(season.ReadBytes(kGameFileName), GameFileBytes({MakeGame(1, "Rice", 0, "Duke", 0)}));
  });
}

TEST(SeasonWritesTest, DeleteKeepsTheFilePermissionsAndLeavesNoTemporaryFile) {
  TempSeason season;
  season.WriteGames({MakeGame(1, "Rice", 0, "Duke", 0), MakeGame(1, "Army", 0, "Navy", 0)});
  const auto path = season.dir() / std::string(kGameFileName);
  // With the common umask of 022 a newly made file would get 0644, so finding 0640 afterwards
  // shows that the mode was kept.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(data::Season::Open(season.dir()).DeleteGame(1));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Counting every entry in the folder catches a leftover file whatever its name is.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(season.dir())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

// A copy of the program killed while it appends leaves whole, readable
// records; whatever it managed to append is intact.
TEST(SeasonWritesTest, KilledAppendsLeaveWholeRecords) {
  TempSeason season;
  const GameRecord game = MakeGame(5, "Rice", 0, "Duke", 0);
  season.WriteGames({game});
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child must not leave this loop. If it did, it would run the rest of the test and remove
  // the folder it shares with the parent.
  if (child == 0) {
    for (;;) {
      (void)data::Season::Open(season.dir()).AppendGame(game, nullptr);
    }
  }
  // Let the child append a few records, then kill it mid-stream.
  const auto path = season.dir() / std::string(kGameFileName);
  // Waits until the file holds 20 records, or for 2000 rounds of at least a millisecond, about two
  // seconds. A slow machine may stop short of 20, which does no harm because the checks below hold
  // for any number of records.
  for (int i = 0; i < 2000 && std::filesystem::file_size(path) < 20 * kGameRecordSize; ++i) {
    ::usleep(1000);
  }
  ::kill(child, SIGKILL);
  int status = 0;
  // The child has to be gone before the file is read, or an append still running could change it
  // between the checks.
  EXPECT_TRUE(testing_support::WaitForChild(child, &status)) << "the child did not end";
  auto games = data::Season::Open(season.dir()).ReadGames();
  ASSERT_TRUE(games);
  // The game written before the fork is there even if the child never managed to append.
  EXPECT_GE(games->size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(path) % kGameRecordSize, 0u);
  for (const GameRecord& g : *games) {
    // The child appends the same game each time, so a damaged record shows up as a difference in
    // the encoded bytes.
    EXPECT_EQ(EncodeGame(g), EncodeGame(game));
  }
}

}  // namespace
}  // namespace data

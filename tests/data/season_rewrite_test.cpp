// Whole-file rewrites through links, under a lock another process holds, and
// the temporary files they leave when a copy is killed.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "data/season_files.h"
#include "data/temp_files.h"
#include "support/lock_holder.h"
#include "support/season_fixture.h"

namespace data {
namespace {

namespace fs = std::filesystem;
using testing_support::GameFileBytes;
using testing_support::LockHolder;
using testing_support::MakeGame;
using testing_support::TempSeason;

std::vector<uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> TempNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(kTempMarker) != std::string::npos) {
      names.push_back(entry.path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Every write reaches the file a link names, and the link stays a link: a
// delete rewrites the target beside itself, a hard-linked file is rewritten
// in place so both names keep one file.
TEST(SeasonRewriteTest, WritesThroughLinksReachTheLinkedFile) {
  const GameRecord a = MakeGame(1, "Rice", 0, "Duke", 0);
  const GameRecord b = MakeGame(1, "Army", 0, "Navy", 0);
  const GameRecord scored = MakeGame(1, "Army", 7, "Navy", 3);
  const GameRecord added = MakeGame(2, "Ohio", 0, "Yale", 0);
  enum class Link { kSymbolic, kRelativeChain, kHard };
  struct Op {
    const char* name;
    std::function<Status(const fs::path&)> write;
    std::vector<GameRecord> after;
  };
  const Op kOps[] = {
      {"delete", [&](const fs::path& dir) { return data::Season::Open(dir).DeleteGame(1, &a); }, {b}},
      {"append", [&](const fs::path& dir) { return data::Season::Open(dir).AppendGame(added, nullptr); }, {a, b, added}},
      {"an entry screen's scores",
       [&](const fs::path& dir) {
         return testing_support::StoreScores(data::Season::Open(dir), 2, b, scored);
       },
       {a, scored}},
  };
  const std::pair<Link, const char*> kLinks[] = {
      {Link::kSymbolic, "symbolic link to another folder"},
      {Link::kRelativeChain, "relative link to a link"},
      {Link::kHard, "hard link"}};
  for (const auto& [link, link_name] : kLinks) {
    for (const Op& op : kOps) {
      SCOPED_TRACE(std::string(link_name) + ", " + op.name);
      TempSeason season;
      TempSeason elsewhere;
      const fs::path target = elsewhere.dir() / "games.dat";
      const fs::path name = season.dir() / "VRX94.DAT";
      Put(target, GameFileBytes({a, b}));
      switch (link) {
        case Link::kSymbolic:
          fs::create_symlink(target, name);
          break;
        case Link::kRelativeChain:
          fs::create_symlink(target, season.dir() / "real.dat");
          fs::create_symlink("real.dat", name);
          break;
        case Link::kHard:
          fs::create_hard_link(target, name);
          break;
      }
      Status s = op.write(season.dir());
      ASSERT_TRUE(s) << s.error();
      EXPECT_EQ(Bytes(target), GameFileBytes(op.after));
      EXPECT_EQ(Bytes(name), GameFileBytes(op.after));
      if (link == Link::kHard) {
        EXPECT_TRUE(fs::equivalent(target, name));
        EXPECT_EQ(fs::hard_link_count(target), 2u);
      } else {
        EXPECT_TRUE(fs::is_symlink(name));
      }
      EXPECT_TRUE(TempNames(season.dir()).empty());
      EXPECT_TRUE(TempNames(elsewhere.dir()).empty());
    }
  }
}

// Any season file can be rewritten: the bytes handed over are the file's
// own, a refusal writes nothing and names the file.
TEST(SeasonRewriteTest, RewritesAnySeasonFileOrRefusesWithItsName) {
  TempSeason season;
  season.WriteGames({MakeGame(1, "Rice", 0, "Duke", 0)});
  season.WriteBytes("gameinfo.csv", {'a', '\n'});
  Status s = data::Season::Open(season.dir()).RewriteFile("GAMEINFO.CSV", [](const std::vector<uint8_t>& now) {
    std::vector<uint8_t> next = now;
    next.push_back('b');
    return Result<std::vector<uint8_t>>(next);
  });
  ASSERT_TRUE(s) << s.error();
  EXPECT_EQ(season.ReadBytes("gameinfo.csv"), (std::vector<uint8_t>{'a', '\n', 'b'}));

  s = data::Season::Open(season.dir()).RewriteFile("GAMEINFO.CSV", [](const std::vector<uint8_t>&) {
    return Result<std::vector<uint8_t>>::Failure("holds a damaged row");
  });
  EXPECT_EQ(s.error(), "gameinfo.csv: holds a damaged row");
  EXPECT_EQ(season.ReadBytes("gameinfo.csv"), (std::vector<uint8_t>{'a', '\n', 'b'}));

  // A file that does not exist yet is created by its first rewrite.
  s = data::Season::Open(season.dir()).RewriteFile("ALIASES.CSV", [](const std::vector<uint8_t>& now) {
    EXPECT_TRUE(now.empty());
    return Result<std::vector<uint8_t>>(std::vector<uint8_t>{'x'});
  });
  ASSERT_TRUE(s) << s.error();
  EXPECT_EQ(season.ReadBytes("ALIASES.CSV"), (std::vector<uint8_t>{'x'}));
}

// A write under another copy's lock waits for it: it goes ahead when the
// holder lets go, and gives up, writing nothing, when the user says so or
// the wait reaches its limit, whether or not the wait is reported. How long
// the default limit takes is measured by bench/wait_timing.
TEST(SeasonRewriteTest, AHeldLockIsWaitedForUntilItsHolderLetsGoOrTheWaitEnds) {
  using std::chrono::milliseconds;
  const GameRecord a = MakeGame(1, "Rice", 0, "Duke", 0);
  const GameRecord scored = MakeGame(1, "Rice", 21, "Duke", 7);
  // A limit no wait of these cases reaches: they end on what the holder or
  // the user does.
  constexpr milliseconds kNeverReached{60000};
  struct Case {
    const char* name;
    bool reported;         // a LockWait is set
    int give_up_after;     // reports before the LockWait gives up (0: never)
    int release_after;     // reports before the holder lets go (0: never)
    milliseconds limit;
    bool written;
  };
  const Case kCases[] = {
      {"the holder lets go while the write waits", true, 0, 2, kNeverReached, true},
      {"the user gives up", true, 1, 0, kNeverReached, false},
      {"nobody lets go", false, 0, 0, milliseconds(300), false},
      {"nobody lets go while the wait is reported", true, 0, 0, milliseconds(300), false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.WriteGames({a});
    LockHolder holder(season.dir() / "VRX94.DAT");
    ASSERT_TRUE(holder.Holds()) << "the holder could not take the lock";
    int reports = 0;
    int ends = 0;
    SeasonOptions options;
    options.lock_wait_limit = c.limit;
    if (c.reported) {
      options.lock_wait = {[&](milliseconds waited) {
                             EXPECT_LT(waited, c.limit) << "the wait went on past its limit";
                             if (waited >= c.limit) {
                               return false;
                             }
                             ++reports;
                             if (reports == c.release_after) {
                               holder.Release();
                             }
                             return c.give_up_after == 0 || reports < c.give_up_after;
                           },
                           [&] { ++ends; }};
    }
    const Season opened = Season::Open(season.dir(), std::move(options));
    for (const auto& write : std::vector<std::function<Status()>>{
             [&] { return testing_support::StoreScores(opened, 1, a, scored); },
             [&] { return opened.DeleteGame(1, c.written ? &scored : &a); }}) {
      const int ends_before = ends;
      const int reports_before = reports;
      Status s = write();
      EXPECT_EQ(bool(s), c.written) << s.error();
      if (!c.written) {
        EXPECT_EQ(s.error(), "VRX94.DAT: is locked by another copy of the program; nothing was written");
        EXPECT_EQ(season.ReadBytes("VRX94.DAT"), GameFileBytes({a}));
      }
      // A wait that was reported is said to have ended, once.
      EXPECT_EQ(ends - ends_before, reports > reports_before ? 1 : 0);
    }
    holder.Release();
    if (c.written) {
      EXPECT_TRUE(season.ReadBytes("VRX94.DAT").empty());
      EXPECT_EQ(ends, 1) << "the second write of a released lock does not wait";
    }
    if (c.give_up_after > 0) {
      EXPECT_EQ(reports, 2 * c.give_up_after) << "each write gives up at the user's word";
    }
  }
}

// A temporary file of a copy killed mid-rewrite is removed at the next
// start, in the season folder and where its links point; one that a running
// copy holds, and files that only look alike, stay.
TEST(SeasonRewriteTest, LeftoversOfKilledCopiesAreRemovedAtStart) {
  TempSeason season;
  TempSeason elsewhere;
  season.WriteGames({MakeGame(1, "Rice", 0, "Duke", 0)});
  Put(elsewhere.dir() / "teams.lst", {});
  fs::create_symlink(elsewhere.dir() / "teams.lst", season.dir() / "VRXTEAM.LST");
  const std::vector<uint8_t> some = {1, 2, 3};
  season.WriteBytes("VRX94.DAT.vrxtmp-a1B2c3", some);
  Put(elsewhere.dir() / "teams.lst.vrxtmp-Zz9y8x", some);
  season.WriteBytes("VRX94.DAT.backup", some);
  season.WriteBytes("notes.vrxtmp-toolong", some);
  season.WriteBytes("VRXTEAM.LST.vrxtmp-held00", some);
  LockHolder holder(season.dir() / "VRXTEAM.LST.vrxtmp-held00");
  ASSERT_TRUE(holder.Holds()) << "the holder could not take the lock";

  data::Season::Open(season.dir()).RemoveLeftoverRewrites();
  EXPECT_EQ(TempNames(season.dir()),
            (std::vector<std::string>{"VRXTEAM.LST.vrxtmp-held00", "notes.vrxtmp-toolong"}))
      << "only unlocked files of the temporaries' naming go";
  EXPECT_TRUE(TempNames(elsewhere.dir()).empty());
  EXPECT_TRUE(fs::exists(season.dir() / "VRX94.DAT.backup"));
}

// A signal handler removes the temporary of a rewrite under way.
TEST(SeasonRewriteTest, TemporaryOfARewriteUnderWayIsListedForSignals) {
  TempSeason season;
  TempFile temp;
  ASSERT_TRUE(temp.Create(season.dir() / "VRX94.DAT"));
  ASSERT_TRUE(fs::exists(temp.path()));
  EXPECT_NE(temp.path().filename().string().find("VRX94.DAT.vrxtmp-"), std::string::npos);
  RemoveTempFilesNow();
  EXPECT_FALSE(fs::exists(temp.path()));
}

}  // namespace
}  // namespace data

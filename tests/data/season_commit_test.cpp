// A change of several season files is one commit: killed at any moment
// (SIGKILL, SIGTERM, Ctrl+C) or stopped by a full disk, the season's files
// as a set are the old set or the new one, and no temporary file or journal
// survives the next opening of the season.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "data/game_info.h"
#include "data/season.h"
#include "data/season_files.h"
#include "data/team_aliases.h"
#include "data/team_edits.h"
#include "data/temp_files.h"
#include "support/child_process.h"
#include "support/season_fixture.h"

namespace data {
namespace {

namespace fs = std::filesystem;
using testing_support::MakeGame;
using testing_support::MakeTeam;
using testing_support::TempSeason;

// Every file of the folder by name, with its bytes.
using FileSet = std::map<std::string, std::vector<uint8_t>>;

FileSet Files(const fs::path& dir) {
  FileSet files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (!entry.is_regular_file()) {
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

void PutFiles(const fs::path& dir, const FileSet& files) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    fs::remove_all(entry.path());
  }
  for (const auto& [name, bytes] : files) {
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
}

std::string Names(const FileSet& files) {
  std::string names;
  for (const auto& [name, bytes] : files) {
    names += name + " (" + std::to_string(bytes.size()) + ") ";
  }
  return names;
}

std::vector<uint8_t> Bytes(std::string_view text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// The season the trials change: the game file long enough for a rewrite to
// take a moment, totals on Army's games, an alias of Army.
void MakeTrialSeason(const TempSeason& season, int games) {
  season.WriteTeams({MakeTeam("Army", 1), MakeTeam("Navy", 1), MakeTeam("Rice", 1),
                     MakeTeam("Duke", 1)});
  std::vector<GameRecord> records;
  std::string info = "week,team_a,team_b,no_line,total,open_line\n";
  for (int i = 0; i < games; ++i) {
    const int week = 1 + i % 15;
    records.push_back(i % 2 ? MakeGame(week, "Army", 0, "Navy", 0, -3.0f)
                            : MakeGame(week, "Rice", 0, "Duke", 0, -7.0f));
  }
  for (int week = 1; week <= 15; ++week) {
    info += std::to_string(week) + ",Army,Navy,," + std::to_string(40 + week) + ",\n";
  }
  season.WriteGames(records);
  season.WriteBytes(kGameInfoFileName, Bytes(info));
  season.WriteBytes(kAliasesFileName, Bytes("alias,team\nUS Military Academy,Army\n"));
  season.WriteBytes(kSettingsFileName, Bytes("year = 1994\n"));
  // An import of scores and totals beside the season, with an alias file:
  // the game file, GAMEINFO.CSV and ALIASES.CSV all change.
  const fs::path beside = season.dir().parent_path();
  std::ofstream(beside / "week.csv")
      << "week,first_team,second_team,site,first_score,second_score,line,total\n"
      << "1,Rice,Duke,HOME,21,14,-7,51\n2,Navy,Army,HOME,10,24,3,38\n";
  std::ofstream(beside / "aliases.csv") << "alias,team\nRice Owls,Rice\n";
}

// In a child: the way a subcommand and the full-screen program end on a
// catchable signal (their temporary files removed, then the signal's own
// ending), then a timer of this process that sends `sig` after `delay`, then
// `change`. The child ends with 0 when the change ran to its end first.
pid_t RunKilledAt(int sig, std::chrono::nanoseconds delay, const std::function<void()>& change) {
  const pid_t child = ::fork();
  if (child != 0) {
    return child;
  }
  testing_support::RestoreEndingSignals();
  struct sigaction sa {};
  sa.sa_handler = [](int caught) {
    RemoveTempFilesNow();
    ::signal(caught, SIG_DFL);
    ::raise(caught);
  };
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGINT, &sa, nullptr);
  testing_support::SignalSelfAfter(sig, delay);
  change();
  _exit(0);
}

// A change run in a child to its end; how long it took.
std::chrono::nanoseconds TimeOfChange(const std::function<void()>& change) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    change();
    _exit(0);
  }
  int status = -1;
  EXPECT_TRUE(testing_support::WaitForChild(child, &status)) << "the change did not end";
  EXPECT_EQ(status, 0);
  return std::chrono::steady_clock::now() - start;
}

struct TrialCount {
  int old_set = 0;
  int new_set = 0;
  int torn = 0;
};

// Kills `change` at random moments with each signal; after each trial the
// season is opened as the next copy opens it, and its files must be the old
// set or the new one, with no temporary file and no journal left.
void KillTrials(const std::string& what, const std::function<void(const fs::path&)>& change,
                int trials_per_signal) {
  TempSeason season;
  MakeTrialSeason(season, 20000);
  const fs::path dir = season.dir();
  const FileSet before = Files(dir);
  const auto took = TimeOfChange([&] { change(dir); });
  (void)Season::Open(dir);
  const FileSet after = Files(dir);
  ASSERT_NE(before, after) << what << " changed nothing";
  std::mt19937 random(1994);
  for (int sig : {SIGKILL, SIGTERM, SIGINT}) {
    TrialCount count;
    for (int trial = 0; trial < trials_per_signal; ++trial) {
      PutFiles(dir, before);
      // From the change's start to its end, as long as the whole run took.
      std::uniform_int_distribution<int64_t> moment(0, took.count());
      const pid_t child = RunKilledAt(sig, std::chrono::nanoseconds(moment(random)),
                                      [&] { change(dir); });
      int status = 0;
      ASSERT_TRUE(testing_support::WaitForChild(child, &status))
          << what << ": the changing copy did not end";
      const Season opened = Season::Open(dir);
      const FileSet now = Files(dir);
      if (now == before) {
        ++count.old_set;
      } else if (now == after) {
        ++count.new_set;
      } else {
        ++count.torn;
        ADD_FAILURE() << what << ", " << strsignal(sig) << ", trial " << trial
                      << ": the files are neither the old set nor the new one: " << Names(now)
                      << (opened.Recovered().empty() ? "" : "; " + opened.Recovered());
        return;
      }
    }
    ::testing::Test::RecordProperty(what + " " + strsignal(sig),
                   std::to_string(count.old_set) + " old, " + std::to_string(count.new_set) +
                       " new, " + std::to_string(count.torn) + " torn");
    EXPECT_EQ(count.torn, 0);
    EXPECT_GT(count.old_set + count.new_set, 0);
  }
}

TEST(SeasonCommit, RenameTeamKilledAtAnyMomentLeavesTheOldFilesOrTheNew) {
  KillTrials("Rename Team",
             [](const fs::path& dir) {
               (void)RenameTeam(Season::Open(dir), "Army", "Army West", TextCodec{});
             },
             50);
}

TEST(SeasonCommit, AnImportKilledAtAnyMomentLeavesTheOldFilesOrTheNew) {
  KillTrials("import",
             [](const fs::path& dir) {
               const fs::path csv = dir.parent_path() / "week.csv";
               std::ostringstream out, err;
               (void)cli::RunCommandLine({"--season", dir.string(), "import", "--aliases",
                                          (dir.parent_path() / "aliases.csv").string(),
                                          csv.string()},
                                         out, err);
             },
             50);
}

// FNV-1a of the bytes, as the journal names each new file's contents.
uint64_t Fingerprint(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (uint8_t b : bytes) {
    hash = (hash ^ b) * 1099511628211ull;
  }
  return hash;
}

// The journal a commit writes once its new files are all on disk.
std::string Journal(const std::vector<std::pair<fs::path, fs::path>>& temp_and_real,
                    const std::vector<std::vector<uint8_t>>& contents) {
  std::string text = "varsitron commit 1\n";
  for (size_t i = 0; i < temp_and_real.size(); ++i) {
    const std::string temp = temp_and_real[i].first.string();
    const std::string real = temp_and_real[i].second.string();
    text += "rename " + std::to_string(contents[i].size()) + " " +
            std::to_string(Fingerprint(contents[i])) + " " + std::to_string(temp.size()) + ":" +
            temp + " " + std::to_string(real.size()) + ":" + real + "\n";
  }
  return text + "end " + std::to_string(temp_and_real.size()) + "\n";
}

void Put(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Where a kill can leave a commit of two files (the team file and the game
// file), and what the next opening makes of it.
TEST(SeasonCommit, AJournalLeftBehindIsFinishedOrDroppedWhenTheSeasonIsOpened) {
  enum class Left { kNewFilesOnly, kJournalAndNewFiles, kOneRenamed, kNewFileCut, kJournalCut };
  struct Case {
    const char* name;
    Left left;
    bool new_set;        // else the old set
    const char* said;    // in what the opening says; empty: nothing said
  };
  const Case kCases[] = {
      {"killed before the journal", Left::kNewFilesOnly, false, ""},
      {"killed just after the journal", Left::kJournalAndNewFiles, true, "was finished"},
      {"killed between the renames", Left::kOneRenamed, true, "was finished"},
      {"a new file cut short", Left::kNewFileCut, false, "was dropped"},
      {"a journal cut short", Left::kJournalCut, false, "was damaged and has been removed"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.WriteTeams({MakeTeam("Army"), MakeTeam("Navy")});
    season.WriteGames({MakeGame(1, "Army", 0, "Navy", 0)});
    const FileSet before = Files(season.dir());
    const std::vector<uint8_t> teams = Season::TeamFileBytes({MakeTeam("Army W"), MakeTeam("Navy")});
    const std::vector<uint8_t> games =
        testing_support::GameFileBytes({MakeGame(1, "Army W", 0, "Navy", 0)});
    const fs::path dir = season.dir();
    const std::vector<std::pair<fs::path, fs::path>> files = {
        {dir / "VRXTEAM.LST.vrxtmp-aaaaaa", dir / "VRXTEAM.LST"},
        {dir / "VRX94.DAT.vrxtmp-bbbbbb", dir / "VRX94.DAT"}};
    Put(files[0].first, teams);
    Put(files[1].first, games);
    std::string journal = Journal(files, {teams, games});
    if (c.left == Left::kOneRenamed) {
      fs::rename(files[0].first, files[0].second);
    }
    if (c.left == Left::kNewFileCut) {
      Put(files[1].first, {games.begin(), games.begin() + 20});
    }
    if (c.left == Left::kJournalCut) {
      journal.resize(journal.size() - 4);
    }
    if (c.left != Left::kNewFilesOnly) {
      Put(dir / "SEASON.JNL", Bytes(journal));
    }
    const Season opened = Season::Open(dir);
    if (std::string(c.said).empty()) {
      EXPECT_EQ(opened.Recovered(), "");
    } else {
      EXPECT_NE(opened.Recovered().find(c.said), std::string::npos) << opened.Recovered();
    }
    FileSet expected = before;
    if (c.new_set) {
      expected["VRXTEAM.LST"] = teams;
      expected["VRX94.DAT"] = games;
    }
    EXPECT_EQ(Files(dir), expected) << Names(Files(dir));
    // Said once: the next opening finds nothing to do.
    EXPECT_EQ(Season::Open(dir).Recovered(), "");
  }
}

// A commit's new file that cannot be written (a read-only file among the
// targets) stops it before the journal: no file changes, and the message
// names the file and says so.
TEST(SeasonCommit, AFileThatCannotBeWrittenChangesNoFile) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root writes a read-only file";
  }
  TempSeason season;
  MakeTrialSeason(season, 30);
  const FileSet before = Files(season.dir());
  fs::permissions(season.dir() / kAliasesFileName, fs::perms::owner_read);
  const Status renamed = RenameTeam(Season::Open(season.dir()), "Army", "Army West", TextCodec{});
  ASSERT_FALSE(renamed);
  EXPECT_NE(renamed.error().find("ALIASES.CSV"), std::string::npos) << renamed.error();
  EXPECT_NE(renamed.error().find("nothing was changed"), std::string::npos) << renamed.error();
  EXPECT_EQ(Files(season.dir()), before);
}

// A file of a commit that has another name too (a hard link) is written in
// place, so both names hold the new bytes.
TEST(SeasonCommit, AFileWithAnotherNameIsChangedUnderBoth) {
  TempSeason season;
  MakeTrialSeason(season, 30);
  const fs::path other = season.dir().parent_path() / "aliases-link.csv";
  fs::create_hard_link(season.dir() / kAliasesFileName, other);
  ASSERT_TRUE(RenameTeam(Season::Open(season.dir()), "Army", "Army West", TextCodec{}));
  const std::vector<uint8_t> aliases = season.ReadBytes(kAliasesFileName);
  EXPECT_NE(std::string(aliases.begin(), aliases.end()).find(",Army West"), std::string::npos);
  EXPECT_EQ(*ReadFileBytes(other), aliases);
  EXPECT_EQ(fs::hard_link_count(other), 2u);
  EXPECT_EQ(Files(season.dir()).size(), 5u) << Names(Files(season.dir()));
}

// Sets or clears the immutable flag of `path`: even root then cannot rename
// a file over it. False where this process or the file system cannot.
bool SetImmutable(const fs::path& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

// A file that cannot be replaced once the journal is on disk (ALIASES.CSV,
// renamed before the game file) stops the commit part way: the files already
// renamed stay, the new ones still waiting are kept for the journal, and the
// next opening finishes the change, the game file included.
TEST(SeasonCommit, ARenameThatFailsAfterTheJournalIsFinishedAtTheNextOpening) {
  TempSeason wanted;
  MakeTrialSeason(wanted, 30);
  ASSERT_TRUE(RenameTeam(Season::Open(wanted.dir()), "Army", "Army West", TextCodec{}));
  const FileSet after = Files(wanted.dir());

  TempSeason season;
  MakeTrialSeason(season, 30);
  const fs::path aliases = season.dir() / kAliasesFileName;
  if (!SetImmutable(aliases, true)) {
    GTEST_SKIP() << "no file can be made immutable here (needs root and a file system that can)";
  }
  struct Cleared {
    fs::path path;
    ~Cleared() { SetImmutable(path, false); }
  } cleared{aliases};
  const Status renamed = RenameTeam(Season::Open(season.dir()), "Army", "Army West", TextCodec{});
  ASSERT_FALSE(renamed);
  EXPECT_NE(renamed.error().find("ALIASES.CSV"), std::string::npos) << renamed.error();
  EXPECT_NE(renamed.error().find("the change is finished when the season is next opened"),
            std::string::npos)
      << renamed.error();
  ASSERT_TRUE(SetImmutable(aliases, false));
  const Season opened = Season::Open(season.dir());
  EXPECT_NE(opened.Recovered().find("was finished"), std::string::npos) << opened.Recovered();
  EXPECT_EQ(Files(season.dir()), after) << Names(Files(season.dir()));
}

// The program run with `args` under strace, its flushes and renames logged
// to `log` with each descriptor's path; false when strace cannot run or
// trace here.
bool TracedRun(const std::vector<std::string>& args, const fs::path& log) {
  const std::string calls = "trace=fsync,fdatasync,rename,renameat,renameat2";
  std::vector<std::string> command = {"strace", "-f", "-qq", "-y", "-o", log.string(), "-e", calls};
  command.push_back("--");
  command.push_back(VARSITRON_PROGRAM);
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : command) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int spawned = ::posix_spawnp(&child, "strace", &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  int status = 0;
  return spawned == 0 && testing_support::WaitForChild(child, &status) && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// A new file is flushed to the disk before it is renamed into its place,
// and its folder after, so a crash leaves the old file or the whole new one:
// an import that changes only the game file (one file replaced) and one that
// changes three (a commit, with its journal).
TEST(SeasonCommit, EveryNewFileIsOnDiskBeforeItTakesItsPlace) {
  TempSeason season;
  MakeTrialSeason(season, 30);
  const fs::path beside = season.dir().parent_path();
  std::ofstream(beside / "scores.csv")
      << "week,first_team,second_team,site,first_score,second_score\n3,Rice,Duke,HOME,28,3\n";
  const fs::path log = beside / "trace.log";
  if (!TracedRun({"--version"}, log)) {
    GTEST_SKIP() << "strace cannot run the program here";
  }
  struct Run {
    const char* name;
    std::vector<std::string> args;
    size_t renames;  // temporary files renamed into place
  };
  const std::string dir = season.dir().string();
  const Run kRuns[] = {
      {"one file", {"--season", dir, "import", (beside / "scores.csv").string()}, 1},
      {"a commit",
       {"--season", dir, "import", "--aliases", (beside / "aliases.csv").string(),
        (beside / "week.csv").string()},
       4},
  };
  const std::regex quoted("\"([^\"]*)\"");
  const std::regex flushed(R"(f(data)?sync\(\d+<([^>]*)>\) = 0)");
  for (const Run& run : kRuns) {
    SCOPED_TRACE(run.name);
    ASSERT_TRUE(TracedRun(run.args, log));
    std::ifstream in(log);
    std::vector<std::string> on_disk;  // the paths flushed so far
    std::string renamed;               // the folder of the last rename, until it is flushed
    size_t renames = 0;
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_search(line, m, flushed)) {
        on_disk.push_back(m[2]);
        if (m[2] == renamed) {
          renamed.clear();
        }
        continue;
      }
      if (line.find("rename") == std::string::npos || !line.ends_with("= 0")) {
        continue;
      }
      std::vector<std::string> paths;
      for (std::sregex_iterator it(line.begin(), line.end(), quoted), end; it != end; ++it) {
        paths.push_back((*it)[1]);
      }
      ASSERT_EQ(paths.size(), 2u) << line;
      if (paths[0].find(".vrxtmp-") == std::string::npos) {
        continue;
      }
      ++renames;
      EXPECT_TRUE(renamed.empty()) << "the folder was not flushed after renaming into " << renamed;
      EXPECT_NE(std::find(on_disk.begin(), on_disk.end(), paths[0]), on_disk.end())
          << paths[0] << " was renamed before it was flushed";
      renamed = fs::path(paths[1]).parent_path().string();
    }
    EXPECT_TRUE(renamed.empty()) << "the folder was not flushed after renaming into " << renamed;
    EXPECT_EQ(renames, run.renames);
  }
}

// In a child with its own small tmpfs: the disk filled to `free_bytes` of
// room before each change. A change that fails leaves the old files and says
// which file failed and that nothing was changed; one that succeeds leaves
// the new ones. Each failure of the rule is one line on `report`.
void FullDiskTrials(const fs::path& disk, int report) {
  const auto say = [report](const std::string& line) {
    (void)!::write(report, (line + "\n").data(), line.size() + 1);
  };
  struct Change {
    const char* name;
    std::function<Status(const fs::path&)> run;
  };
  const Change kChanges[] = {
      {"Rename Team",
       [](const fs::path& dir) {
         return RenameTeam(Season::Open(dir), "Army", "Army West", TextCodec{});
       }},
      {"import",
       [](const fs::path& dir) {
         std::ostringstream out, err;
         const int status = cli::RunCommandLine(
             {"--season", dir.string(), "import", "--aliases",
              (dir.parent_path() / "aliases.csv").string(),
              (dir.parent_path() / "week.csv").string()},
             out, err);
         return status == 0 ? Ok() : Status::Failure(err.str());
       }},
  };
  int failed = 0;
  int done = 0;
  for (const Change& change : kChanges) {
    // The new set, made where there is room.
    FileSet after;
    {
      TempSeason roomy;
      MakeTrialSeason(roomy, 2000);
      if (Status s = change.run(roomy.dir()); !s) {
        say(std::string(change.name) + " failed with room: " + s.error());
        return;
      }
      after = Files(roomy.dir());
    }
    for (int free_kib = 0; free_kib <= 160; free_kib += 8) {
      for (const auto& entry : fs::directory_iterator(disk)) {
        fs::remove_all(entry.path());
      }
      const fs::path dir = disk / "season";
      fs::create_directory(dir);
      // The season's files, then the rest of the disk filled but the room.
      TempSeason made;  // outside the tmpfs; copied in
      MakeTrialSeason(made, 2000);
      for (const auto& entry : fs::directory_iterator(made.dir())) {
        fs::copy_file(entry.path(), dir / entry.path().filename());
      }
      for (const char* beside : {"week.csv", "aliases.csv"}) {
        fs::copy_file(made.dir().parent_path() / beside, disk / beside);
      }
      const FileSet before = Files(dir);
      {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::vector<char> block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
      }
      std::error_code ec;
      const uintmax_t full = fs::file_size(disk / "filler", ec);
      fs::resize_file(disk / "filler", full > uintmax_t(free_kib) * 1024 ? full - free_kib * 1024 : 0,
                      ec);
      const Status s = change.run(dir);
      (void)Season::Open(dir);
      const FileSet now = Files(dir);
      const std::string where = std::string(change.name) + " with " + std::to_string(free_kib) +
                                " KiB free: ";
      if (s) {
        ++done;
        if (now != after) {
          say(where + "succeeded but the files are not the new set: " + Names(now));
        }
      } else {
        ++failed;
        if (now != before) {
          say(where + "failed (" + s.error() + ") but changed the files: " + Names(now));
        }
        if (s.error().find("nothing was changed") == std::string::npos ||
            s.error().find("No space left on device") == std::string::npos) {
          say(where + "the message does not say what failed and that nothing changed: " +
              s.error());
        }
      }
    }
  }
  if (failed == 0 || done == 0) {
    say("the disk never stopped a change, or always did: " + std::to_string(failed) +
        " failed, " + std::to_string(done) + " done");
  }
}

TEST(SeasonCommit, AFullDiskLeavesTheOldFilesAndSaysWhatFailed) {
  TempSeason holder;
  const fs::path disk = holder.dir().parent_path() / "disk";
  fs::create_directory(disk);
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    // A mount of its own, gone with the child; without root, through a user
    // namespace where the system allows one.
    const bool root = ::geteuid() == 0;
    if (::unshare(root ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0) {
      _exit(77);
    }
    FullDiskTrials(disk, report[1]);
    _exit(0);
  }
  ::close(report[1]);
  std::string told;
  EXPECT_TRUE(testing_support::ReadToEndWithin(report[0], &told)) << "the trials did not end";
  ::close(report[0]);
  int status = 0;
  ASSERT_TRUE(testing_support::WaitForChild(child, &status)) << "the trials did not end";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
    GTEST_SKIP() << "no small tmpfs can be mounted here (needs root or user namespaces)";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(told, "");
}

}  // namespace
}  // namespace data

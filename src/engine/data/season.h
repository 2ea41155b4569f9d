#pragma once

// The season: one folder and the files in it, opened once. The object knows
// the folder, reads the settings (again only when SEASON.CFG changes), finds
// each file by its name without regard to case, takes the game file's lock
// and writes every file; nothing else builds the path of a season file. A
// change that writes several files is one commit (Commit): a reader, another
// copy or a copy started after a crash sees the files of before or the files
// of after, never a mix. A season opened with the journal of an unfinished
// commit finishes it first (or, when the commit never got that far, drops it).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "data/game_identity.h"
#include "data/records.h"
#include "data/result.h"
#include "data/season_settings.h"
#include "data/season_stamp.h"

namespace data {

// The game file of a folder that holds no game file and no settings yet.
inline constexpr std::string_view kGameFileName = "VRX94.DAT";
inline constexpr std::string_view kTeamFileName = "VRXTEAM.LST";
inline constexpr std::string_view kGameInfoFileName = "GAMEINFO.CSV";
inline constexpr std::string_view kAliasesFileName = "ALIASES.CSV";
// The journal of a commit under way: it names the new files staged beside
// their targets; while it exists the commit is not finished.
inline constexpr std::string_view kJournalFileName = "SEASON.JNL";

// How long a write waits for another copy's lock before it gives up.
inline constexpr std::chrono::milliseconds kLockWaitLimit{5000};

// What a waiting write reports, so a screen can say so and keep reading keys.
struct LockWait {
  // Called about every 100 ms once a wait has lasted a moment, with the time
  // waited so far; returning false gives up at once (nothing is written).
  std::function<bool(std::chrono::milliseconds waited)> waiting;
  // Called once when a wait that was reported ends, however it ends.
  std::function<void()> ended;
};

// What the one who opens a season decides about its reads and writes.
struct SeasonOptions {
  // How a wait for another copy's lock is reported (empty: silently).
  LockWait lock_wait;
  // The longest such a wait lasts before the write gives up.
  std::chrono::milliseconds lock_wait_limit = kLockWaitLimit;
  // Called with the path of every season file just read, when set (a test
  // starts a second writer between a step's reads and its writes there).
  std::function<void(const std::filesystem::path&)> after_read;
  // Called with true before a big side file is parsed and with false after
  // (over a second for a million rows), so a screen can show a progress box.
  std::function<void(bool begun)> long_read;
};

// The new bytes of a file from its current bytes, or the reason why there
// are none (it is said after the file's name, and nothing is written).
using Rewrite = std::function<Result<std::vector<uint8_t>>(const std::vector<uint8_t>& current)>;

// One file of a commit: its name in the season folder and its new bytes.
struct FileChange {
  std::string name;
  std::vector<uint8_t> bytes;
};

// Where an entry was stored: the game's record now, and what it holds.
struct StoredGame {
  int32_t record_number = 0;
  GameRecord game;
};

class Season {
 public:
  // The season in `dir` (made absolute). Nothing is refused here: a folder
  // that holds no season or damaged settings says so through FolderProblem
  // and each read. A journal left by a commit that did not finish is
  // finished (or dropped) and temporary files of killed copies are removed
  // first; Recovered() tells what was done.
  static Season Open(const std::filesystem::path& dir, SeasonOptions options = {});
  // Another season read beside this one (the previous season): as Open, but
  // nothing in its folder is finished or removed.
  static Season Peek(const std::filesystem::path& dir);

  const std::filesystem::path& folder() const { return folder_; }
  SeasonOptions& options() { return shared_->options; }
  const SeasonOptions& options() const { return shared_->options; }
  // The one line to say about a commit that Open finished or dropped; empty
  // when there was none.
  const std::string& Recovered() const { return recovered_; }

  // Why the folder is not a season: it does not exist, is not a folder, or
  // holds neither the team file nor a game file. Empty when it is a season.
  std::string FolderProblem() const;
  // The message naming both files when SEASON.CFG's year names a game file
  // that is missing while another "VRX??.DAT" is there; empty otherwise.
  std::string OtherGameFileProblem() const;
  // The settings: SEASON.CFG when present (a damaged file gives its message,
  // which names the folder), otherwise the year of the folder's one game
  // file (1994 when there is none) and the seed table. Read again only
  // when the file or the folder changed since the last read.
  Result<SeasonSettings> Settings() const;
  // The settings read from the file now, whatever was read before: what a
  // step that changes them reads under the lock.
  Result<SeasonSettings> ReadSettings() const;
  // Writes the settings into SEASON.CFG as UpdateSeasonSettings changes it;
  // refused when `previous` cannot be kept.
  Status SaveSettings(const SeasonSettings& settings) const;
  // Changes the settings in one locked step: `change` is handed them as
  // SEASON.CFG holds them under the lock, and either refuses (nothing is
  // written) or changes them, and they are saved as SaveSettings saves them.
  Status ChangeSettings(const std::function<Status(SeasonSettings&)>& change) const;
  // The previous season's folder the settings name; an empty path for none.
  std::filesystem::path PreviousFolder(const SeasonSettings& settings) const;
  // The previous season to take a prior from: an empty path when the
  // settings name none; refused, with SEASON.CFG's line and "no prior is
  // used", when it is this season itself, is no season, is not an earlier
  // year, or its chain of previous seasons leads back to this one.
  Result<std::filesystem::path> PreviousSeason() const;

  // The path of the season's file `name` (found without regard to case;
  // the folder / name when there is none), for messages and links.
  std::filesystem::path FilePath(std::string_view name) const;
  bool HasFile(std::string_view name) const;
  // The game file's path; SEASON.CFG naming a missing one beside another
  // gives OtherGameFileProblem's message.
  Result<std::filesystem::path> GameFilePath() const;
  // The longest the file `name` can be, from what its format holds:
  // SEASON.CFG 64 KiB; GAMEINFO.CSV 1 MiB and 256 bytes for each game
  // record; ALIASES.CSV 1 MiB and 1 KiB for each team record; any other
  // file no limit. A longer file is damaged and never written.
  size_t LongestFile(std::string_view name) const;
  // The bytes of the file `name`, refused as damaged (naming it) when it is
  // longer than LongestFile allows.
  Result<std::vector<uint8_t>> ReadFile(std::string_view name) const;

  // All whole records of the game file in record order (record n at index
  // n - 1). A missing file gives no records and is not created.
  Result<std::vector<GameRecord>> ReadGames() const;
  // All whole records of the team file; a missing file is created empty.
  Result<std::vector<TeamRecord>> ReadTeams() const;

  // Stores an entry of kind `kind`: `seen` is the game as the screen read it
  // from record `record_number`, `edited` what the entry made of it. Under
  // the lock the game is looked for at its record and, when another copy
  // moved it, where it is now (FindGame); only the entry's own fields are
  // written over what the file holds (MergeEntry). Refused, naming the game,
  // when it is gone or its own fields changed meanwhile.
  Result<StoredGame> WriteEntry(EntryKind kind, int32_t record_number, const GameRecord& seen,
                                const GameRecord& edited) const;
  // Appends a game as record count + 1, the count read again under the lock.
  Status AppendGame(const GameRecord& game, int32_t* record_number) const;
  // The game file's bytes without record `record_number`; with `expected`,
  // only while the record still holds exactly that game (or the nearest
  // record that does, when another copy moved it), else a message.
  Result<std::vector<uint8_t>> GameBytesWithout(int32_t record_number,
                                                const GameRecord* expected) const;
  // Removes game record `record_number` (the file rewritten whole); with
  // `expected`, as GameBytesWithout finds it.
  Status DeleteGame(int32_t record_number, const GameRecord* expected = nullptr) const;
  // The game file's new bytes with each record `change` returns true for
  // changed: only changed records are encoded again, so every other byte (a
  // trailing partial record included) stays. *changed is how many changed.
  Result<std::vector<uint8_t>> ChangedGameBytes(const std::function<bool(GameRecord&)>& change,
                                                int* changed) const;
  // The team file's bytes for `teams`, in the order given.
  static std::vector<uint8_t> TeamFileBytes(const std::vector<TeamRecord>& teams);
  // Replaces the team file with `teams`, in the order given.
  Status WriteTeams(const std::vector<TeamRecord>& teams) const;

  // Rewrites the file `name` (created when missing) whole under the game
  // file's lock, `rewrite` handed its bytes as they are under the lock. A
  // symbolic link is followed (the temporary goes beside the file it points
  // to); a file with more than one hard link is written in place, catchable
  // signals held off meanwhile, so every name keeps the same file.
  Status RewriteFile(std::string_view name, const Rewrite& rewrite) const;
  // Replaces the file `name` with `bytes` the same way.
  Status RewriteFile(std::string_view name, const std::vector<uint8_t>& bytes) const;
  // Writes the files of `changes` as one change, under the game file's lock:
  // each new file is written and flushed beside its target, the journal
  // naming them is written and flushed, the new files take their targets'
  // places, and the journal goes. A failure before the journal is written
  // leaves every file as it was, and says what failed and that nothing was
  // changed; once it is written the change is finished, here or by the next
  // copy that opens the season.
  Status Commit(const std::vector<FileChange>& changes) const;

  // Refuses, naming `target`, a file to be written (an export, a report)
  // that is a season file of this folder or of any season folder: its name
  // is a season file's beside a team file or a game file, reached directly,
  // through `..` or a symbolic link, or the same file under another name.
  Status RefuseSeasonFile(const std::filesystem::path& target) const;
  // Removes leftover temporary files of killed copies beside the season's
  // files: in the folder and in the folders its linked files point into.
  void RemoveLeftoverRewrites() const;
  // The identity, size and change times of the settings, team list, game
  // file and GAMEINFO.CSV.
  SeasonStamp Stamp() const;

  // Finishes (or drops) a commit whose journal is in the folder, under the
  // lock; the line to say about it, empty when there was none.
  std::string FinishCommit() const;

 private:
  // What copies of one opened season share: the options and the settings as
  // last read, with the stamps of SEASON.CFG and the folder they were read at.
  struct Shared {
    SeasonOptions options;
    std::mutex mutex;
    bool read = false;
    FileStamp settings_file;
    FileStamp folder;
    Result<SeasonSettings> settings = SeasonSettings{};
  };

  std::filesystem::path folder_;
  std::shared_ptr<Shared> shared_;
  std::string recovered_;
};

// One step of reads and writes of a season that no other copy of the
// program can come between. While it lives this copy holds the game file's
// lock; every read made in the step sees the files as they are under it,
// and every write of the season made in the step (by this thread) uses that
// lock instead of taking it again. Another copy's writes wait for the step
// to end, so a plan made from what the step read is never stored over
// something written meanwhile. Steps nest: an inner one on the same season
// only joins the outer. A child started by fork() holds no step.
// Why the season in `previous` cannot be the previous season of the season
// of `year` in `self`: it is that season itself, is no season or cannot be
// read, is not an earlier year, or the chain of seasons before it leads back
// to `self`. Empty when it can.
std::string PreviousSeasonProblem(const std::filesystem::path& self, int year,
                                  const std::filesystem::path& previous);

class SeasonLock {
 public:
  SeasonLock() = default;
  ~SeasonLock();
  SeasonLock(const SeasonLock&) = delete;
  SeasonLock& operator=(const SeasonLock&) = delete;

  // Takes the lock of the season's game file (created when missing, as
  // every write does), waiting as a write waits; nothing held on failure.
  Status Take(const Season& season);

  struct Held;  // a lock held for steps, kept where the locks are taken

 private:
  Held* held_ = nullptr;  // the lock this step holds or shares
};

}  // namespace data

#pragma once

// Access to the season's files in one folder: the game file ("VRX94.DAT" for
// the 1994 season; its name follows the season's year, see season_settings.h)
// and the team file "VRXTEAM.LST". File names match without regard to case. A
// file is read whole; only whole records count, and bytes after the last
// whole record are never destroyed. Writes hold an advisory lock on the game
// file and reach the disk before they return. A write that finds the lock
// held by another copy waits a few seconds at most, then writes nothing.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "data/game_identity.h"
#include "data/records.h"
#include "data/result.h"

namespace data {

// The game file of a folder that holds no game file and no settings yet.
inline constexpr std::string_view kGameFileName = "VRX94.DAT";
inline constexpr std::string_view kTeamFileName = "VRXTEAM.LST";

// The path of the file in `dir` whose name equals `name` without regard to
// case; dir / name when there is none.
std::filesystem::path FindFile(const std::filesystem::path& dir, std::string_view name);

// True when `dir` is a folder that has been deleted while it was still in
// use (the current folder of the program, for one): it has no name left.
bool FolderDeleted(const std::filesystem::path& dir);

// True for a game file's name: "VRX", two digits, ".DAT", without regard to
// case.
bool IsGameFileName(std::string_view name);

// The two-digit season year of a game file name ("VRX94.DAT" gives 94); 0
// when the name holds no two digits before its extension.
int16_t SeasonYear(std::string_view file_name);

// The bytes of the regular file `path`. A folder, a named pipe, a device or a
// file that cannot be read gives a message naming the file: a pipe would
// wait for ever, and a device never ends or swallows what is written to it.
// At most `max_bytes` are read: a longer file is a failure ("is longer
// than N bytes", and *too_long set when given), told from its size before
// anything is read, so a huge or sparse file costs no more than that.
Result<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                           size_t max_bytes = SIZE_MAX,
                                           bool* too_long = nullptr);

// The longest the season file `name` of `dir` can be, from what its format
// holds: SEASON.CFG 64 KiB (20 conferences and one folder need a few
// hundred bytes); GAMEINFO.CSV 1 MiB and 256 bytes for each record of the
// game file (a row names one game and is never 130 bytes long as written;
// the 1 MiB holds some 25,000 rows more, for games not in the file);
// ALIASES.CSV 1 MiB and 1 KiB for each record of the team file. A longer
// file is damaged: it is refused before it is read, and no rewrite makes
// one. The game file, the team file and any other name: no limit (SIZE_MAX).
size_t LongestSeasonFile(const std::filesystem::path& dir, std::string_view name);

// The bytes of the season file `name` of `dir` (found without regard to
// case), refused as damaged, with a message naming it, when it is longer
// than LongestSeasonFile allows.
Result<std::vector<uint8_t>> ReadSeasonFile(const std::filesystem::path& dir, std::string_view name);

// All whole records of the game file in record order (record n at index
// n - 1). A missing file gives no records and is not created (the first
// write creates it); SEASON.CFG naming a game file that is not there while
// another is gives GameFilePath's message.
Result<std::vector<GameRecord>> ReadGames(const std::filesystem::path& dir);
// All whole records of the team file in file order. A missing file is
// created empty and gives no records.
Result<std::vector<TeamRecord>> ReadTeams(const std::filesystem::path& dir);

// Writes game record `record_number` (1-based) in place. Records that are
// not written stay byte-identical. With `expected`, the record is written
// only while it still holds exactly that game (checked under the lock), so an
// entry never lands on a game another copy of the program changed or moved.
Status WriteGame(const std::filesystem::path& dir, int32_t record_number, const GameRecord& game,
                 const GameRecord* expected = nullptr);
// Where an entry was stored: the game's record now, and what it holds.
struct StoredGame {
  int32_t record_number = 0;
  GameRecord game;
};
// Stores an entry of kind `kind`: `seen` is the game as the screen read it
// from record `record_number`, `edited` what the entry made of it. Under the
// lock the game is looked for at its record and, when another copy has moved
// it, where it is now (FindGame); only the entry's own fields are written
// over what the file holds (MergeEntry). Refused, with a message that names
// the game, when the game is gone or its own fields changed meanwhile.
Result<StoredGame> WriteEntry(const std::filesystem::path& dir, EntryKind kind,
                              int32_t record_number, const GameRecord& seen,
                              const GameRecord& edited);
// Appends a game as record count + 1, the count being read again under the
// lock, so two running copies never write the same record. On success
// *record_number holds the new record's number.
Status AppendGame(const std::filesystem::path& dir, const GameRecord& game, int32_t* record_number);
// Removes game record `record_number`; the records after it move up by one.
// The file is rewritten whole (see RewriteSeasonFile).
// With `expected`, only while the record still holds exactly that game.
Status DeleteGame(const std::filesystem::path& dir, int32_t record_number,
                  const GameRecord* expected = nullptr);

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
// Sets the report of every later wait (an empty LockWait: wait silently).
void SetLockWait(LockWait wait);

// One step of reads and writes of a season that no other copy of the
// program can come between. While it lives this copy holds the game file's
// lock; every read made in the step sees the files as they are under it, and
// every write of the season made in the step (by this thread) uses that lock
// instead of taking it again. Another copy's writes wait for the step to end
// (kLockWaitLimit at most), so a plan made from what the step read is never
// stored over something written meanwhile. Steps nest: an inner one on the
// same season only joins the outer. A child started by fork() holds no step.
class SeasonLock {
 public:
  SeasonLock() = default;
  ~SeasonLock();
  SeasonLock(const SeasonLock&) = delete;
  SeasonLock& operator=(const SeasonLock&) = delete;

  // Takes the lock of the game file of `dir` (created when missing, as every
  // write does), waiting as a write waits; nothing is held on failure.
  Status Take(const std::filesystem::path& dir);

  struct Held;  // a lock held for steps, kept where the locks are taken

 private:
  Held* held_ = nullptr;  // the lock this step holds or shares
};

// Called with the path of every file ReadFileBytes has just read, when set:
// tests use it to start a second writer between a step's reads and its
// writes. An empty function removes it.
void SetAfterReadHook(std::function<void(const std::filesystem::path&)> hook);

// The new bytes of a file from its current bytes, or the reason why there
// are none (it is said after the file's name, and nothing is written).
using Rewrite = std::function<Result<std::vector<uint8_t>>(const std::vector<uint8_t>& current)>;

// Rewrites the season file named `name` in `dir` (found without regard to
// case; created when missing) whole, under the game file's lock (two copies
// of the program never rewrite one file at once): `rewrite`
// is handed the bytes as they are under the lock. A symbolic link is
// followed, so the file it points to is replaced, with the temporary file in
// that file's own folder. A file with more than one hard link is written in
// place instead (catchable signals held off meanwhile), so every name keeps
// the same file; a failed write puts the old bytes back. Every file of the
// season (game file, team file, side files) is rewritten through this.
Status RewriteSeasonFile(const std::filesystem::path& dir, std::string_view name,
                         const Rewrite& rewrite);

// Removes the leftover temporary files of killed copies beside the season's
// files: in `dir` and in the folders that its linked files point into.
void RemoveLeftoverRewrites(const std::filesystem::path& dir);

// Replaces the whole season file `name` of `dir` with `bytes`, the same way
// (links followed, hard links kept): a reader sees the old file or the new
// one, never a part.
Status RewriteSeasonFile(const std::filesystem::path& dir, std::string_view name,
                         const std::vector<uint8_t>& bytes);

// Writes `bytes` as the whole file `path` that belongs to no season (an
// export, a report written to a file): beside the old file, flushed and
// renamed over it, so the path holds the old text or the new, never a part.
// A new file is made the same way: a write that fails (a full disk) leaves
// no file where there was none. Failures name the whole path, as it was
// given ("could not be written" for a new file, "rewritten" for an old one).
Status WriteWholeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// True when `name` is the name of one of a season folder's own files, without
// regard to case: a game file (VRX??.DAT), the team file, GAMEINFO.CSV,
// ALIASES.CSV, SEASON.CFG, a screen image (.SCR) or a rewrite's temporary file.
bool IsSeasonFileName(std::string_view name);

// Refuses, with a message naming `target`, a file to be written that is one
// of the season's own files in `dir`: the same name without regard to case in
// that folder, reached directly, through `..` or through a symbolic link (a
// dangling one too), or the same file under another name (a hard link). A
// report or an export written there would destroy the season, or make a
// second file that the case-blind lookup could take for the real one.
Status RefuseSeasonFile(const std::filesystem::path& dir, const std::filesystem::path& target);

// Changes game records in one rewrite of the game file, under its lock:
// `change` sees every whole record in order and returns true when it changed
// it. Only changed records are encoded again, so every other byte of the
// file (a trailing partial record included) stays as it was. *changed (when
// given) is the number of records changed; with none the file is not
// written.
Status ChangeGames(const std::filesystem::path& dir,
                   const std::function<bool(GameRecord&)>& change,
                   int* changed = nullptr);

// Replaces the team file with `teams`, in the order given.
Status WriteTeams(const std::filesystem::path& dir, const std::vector<TeamRecord>& teams);

}  // namespace data

#include "data/season_files.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "data/game_info.h"
#include "data/new_season.h"
#include "data/season_settings.h"
#include "data/team_aliases.h"
#include "data/temp_files.h"
#include "text/cp437.h"
#include "text/plain_text.h"

namespace data {

namespace fs = std::filesystem;

namespace {

std::string Reason() {
  return std::strerror(errno);
}

std::string Describe(const fs::path& path, const std::string& reason) {
  return path.filename().string() + ": " + reason;
}

Result<std::vector<uint8_t>> ReadBytesShown(const fs::path& path, const std::string& shown,
                                            size_t max_bytes, bool* too_long);

// Reads the whole file, creating it empty (unless `create` is false) when
// it does not exist; at most `max_bytes`, as ReadFileBytes.
Result<std::vector<uint8_t>> ReadWhole(const fs::path& path, bool create = true,
                                       size_t max_bytes = SIZE_MAX, bool* too_long = nullptr) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    // A season folder deleted while the program runs is not an empty season.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec) || FolderDeleted(folder)) {
      return Result<std::vector<uint8_t>>::Failure(folder.string() +
                                                   ": the season folder no longer exists");
    }
    // A missing data file is created empty; where that is impossible (a
    // read-only folder) the file simply has no records. A missing game file
    // is not: reading it has no records, and the first write creates it, so
    // a report on a season gives it no file it did not have.
    if (create) {
      std::ofstream made(path, std::ios::binary);
    }
    return std::vector<uint8_t>{};
  }
  return ReadBytesShown(path, path.filename().string(), max_bytes, too_long);
}

// Every whole record of the file at `path`, decoded in record order; a
// missing file gives none (and is created empty when `create` says so).
template <typename Record, size_t kSize, Record (*Decode)(std::span<const uint8_t, kSize>)>
Result<std::vector<Record>> ReadRecords(const fs::path& path, bool create,
                                        const SeasonOptions& options) {
  auto bytes = ReadWhole(path, create);
  if (!bytes) {
    return Result<std::vector<Record>>::Failure(bytes.error());
  }
  if (options.after_read) {
    options.after_read(path);
  }
  std::vector<Record> records;
  const size_t count = bytes->size() / kSize;
  records.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    records.push_back(Decode(std::span<const uint8_t, kSize>(bytes->data() + i * kSize, kSize)));
  }
  return records;
}

// True when the record at byte `offset` of `bytes` is exactly `game`.
bool HoldsGame(const std::vector<uint8_t>& bytes, size_t offset, const GameRecord& game) {
  const auto record = EncodeGame(game);
  return offset + kGameRecordSize <= bytes.size() &&
         std::equal(record.begin(), record.end(), bytes.begin() + static_cast<ptrdiff_t>(offset));
}

// A season file longer than its format can hold.
std::string Damaged(const fs::path& path, size_t longest) {
  return Describe(path, "is damaged: it is longer than " + std::to_string(longest) +
                            " bytes, more than the file can hold");
}

}  // namespace

// A game file locked for the SeasonLock steps that share it.
struct SeasonLock::Held {
  int fd = -1;  // the open file that holds the lock
  dev_t dev = 0;
  ino_t ino = 0;
  int steps = 0;
};

namespace {

using HeldLocks = std::vector<std::unique_ptr<SeasonLock::Held>>;

void ForgetHeldLocksInChild();

// The locks this copy holds for its steps (one, unless steps on two seasons
// are under way at once).
HeldLocks& StepLocks() {
  static HeldLocks* held = [] {
    ::pthread_atfork(nullptr, nullptr, &ForgetHeldLocksInChild);
    return new HeldLocks;
  }();
  return *held;
}

// A forked child shares the open files but takes part in no step of its
// parent: its own writes must wait for the lock like any other copy's.
void ForgetHeldLocksInChild() {
  for (const auto& held : StepLocks()) {
    ::close(held->fd);
  }
  StepLocks().clear();
}

// The step's lock on the file `st` describes, if one holds it.
SeasonLock::Held* HeldFor(const struct stat& st) {
  for (const auto& held : StepLocks()) {
    if (held->dev == st.st_dev && held->ino == st.st_ino) {
      return held.get();
    }
  }
  return nullptr;
}

// The step's lock `held`, on a file just replaced, moves to the new file:
// `kept` is its descriptor, locked before the rename.
void MoveHeldLock(SeasonLock::Held* held, int kept) {
  struct stat now {};
  (void)::fstat(kept, &now);
  ::close(held->fd);
  held->fd = kept;
  held->dev = now.st_dev;
  held->ino = now.st_ino;
}

// Renames `temp` over `real`. A step that holds the lock of the file
// replaced keeps it: the new file is locked by its writer from before the
// rename, and that lock stays.
Status RenameKeepingStepLock(TempFile& temp, const fs::path& real) {
  struct stat replaced {};
  SeasonLock::Held* held = ::stat(real.c_str(), &replaced) == 0 ? HeldFor(replaced) : nullptr;
  int kept = -1;
  if (Status s = temp.RenameOver(real, held != nullptr ? &kept : nullptr); !s) {
    return s;
  }
  if (held != nullptr) {
    MoveHeldLock(held, kept);
  }
  return Ok();
}

// Takes the exclusive lock on `fd`, waiting at most the options' limit for
// a copy that holds it, and telling their LockWait about a wait that lasts.
Status TakeLock(int fd, const fs::path& path, const SeasonOptions& options) {
  const LockWait& wait = options.lock_wait;
  using Clock = std::chrono::steady_clock;
  constexpr auto kQuiet = std::chrono::milliseconds(200);
  constexpr auto kStep = std::chrono::milliseconds(50);
  const auto start = Clock::now();
  bool reported = false;
  struct EndReport {
    bool& reported;
    const LockWait& wait;
    ~EndReport() {
      if (reported && wait.ended) {
        wait.ended();
      }
    }
  } end_report{reported, wait};
  auto last_report = start;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      return Ok();
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      return Status::Failure(Describe(path, "cannot be locked (" + Reason() + ")"));
    }
    const auto now = Clock::now();
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - start);
    if (waited >= options.lock_wait_limit) {
      return Status::Failure(
          Describe(path, "is locked by another copy of the program; nothing was written"));
    }
    if (waited >= kQuiet && wait.waiting &&
        (!reported || now - last_report >= std::chrono::milliseconds(100))) {
      reported = true;
      last_report = now;
      if (!wait.waiting(waited)) {
        return Status::Failure(
            Describe(path, "is locked by another copy of the program; nothing was written"));
      }
    }
    std::this_thread::sleep_for(kStep);
  }
}

// An open, exclusively locked game file. The lock is taken on the file that
// the path names at the moment of locking: if another copy of the program
// renamed a new file over it meanwhile, the new file is opened and locked.
class LockedFile {
 public:
  explicit LockedFile(const SeasonOptions& options) : options_(options) {}
  ~LockedFile() {
    if (fd_ >= 0) {
      ::close(fd_);  // closing releases the lock
    }
  }
  Status Open(const fs::path& path) {
    path_ = path;
    for (int attempt = 0; attempt < 100; ++attempt) {
      fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
      if (fd_ < 0) {
        return Status::Failure(Describe(path, "cannot be opened for writing (" + Reason() + ")"));
      }
      struct stat kind {};
      if (::fstat(fd_, &kind) != 0 || !S_ISREG(kind.st_mode)) {
        return Status::Failure(Describe(path, "is not a regular file"));
      }
      if (HeldFor(kind) != nullptr) {
        return Ok();  // a step of this copy holds the lock: no other can write
      }
      if (Status locked = TakeLock(fd_, path, options_); !locked) {
        return locked;
      }
      struct stat held {};
      struct stat named {};
      if (::fstat(fd_, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
          held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
        return Ok();
      }
      ::close(fd_);
      fd_ = -1;
    }
    return Status::Failure(Describe(path, "keeps being replaced by another program"));
  }
  // Opens and locks the game file of `dir` and, with `size`, measures it
  // under the lock.
  Status OpenGameFile(const Season& season, off_t* size = nullptr) {
    auto game_path = season.GameFilePath();
    if (!game_path) {
      return Status::Failure(game_path.error());
    }
    if (Status s = Open(*game_path); !s) {
      return s;
    }
    if (size != nullptr) {
      auto measured = Size();
      if (!measured) {
        return Status::Failure(measured.error());
      }
      *size = *measured;
    }
    return Ok();
  }
  const fs::path& path() const { return path_; }
  int fd() const { return fd_; }
  // The open file, handed over with its lock; closing it is the caller's.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  Result<off_t> Size() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
      return Result<off_t>::Failure(Describe(path_, "cannot be measured (" + Reason() + ")"));
    }
    return st.st_size;
  }
  // Writes all bytes at `offset` and flushes them to the disk.
  Status WriteAt(off_t offset, const uint8_t* bytes, size_t len) {
    size_t done = 0;
    while (done < len) {
      const ssize_t n = ::pwrite(fd_, bytes + done, len - done, offset + static_cast<off_t>(done));
      if (n < 0) {
        if (errno == EINTR) {
          continue;
        }
        return Status::Failure(Describe(path_, "write failed (" + Reason() + ")"));
      }
      done += static_cast<size_t>(n);
    }
    if (::fdatasync(fd_) != 0) {
      return Status::Failure(Describe(path_, "could not be flushed to disk (" + Reason() + ")"));
    }
    return Ok();
  }
  // Puts the file back to `length` bytes ending in `tail`, after a write
  // that failed part way through. Shortening needs no space and the tail
  // goes back over bytes the file already had, so this works on a full disk.
  void Restore(off_t length, const std::vector<uint8_t>& tail) {
    if (::ftruncate(fd_, length) != 0) {
      return;
    }
    const off_t at = length - static_cast<off_t>(tail.size());
    for (size_t done = 0; done < tail.size();) {
      const ssize_t n =
          ::pwrite(fd_, tail.data() + done, tail.size() - done, at + static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n <= 0) {
        return;
      }
      done += static_cast<size_t>(n);
    }
    (void)::fdatasync(fd_);
  }
  Result<std::vector<uint8_t>> ReadFrom(off_t offset, size_t len) const {
    std::vector<uint8_t> bytes(len);
    size_t done = 0;
    while (done < len) {
      const ssize_t n =
          ::pread(fd_, bytes.data() + done, len - done, offset + static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n <= 0) {
        return Result<std::vector<uint8_t>>::Failure(Describe(path_, "read failed"));
      }
      done += static_cast<size_t>(n);
    }
    return bytes;
  }

 private:
  const SeasonOptions& options_;
  fs::path path_;
  int fd_ = -1;
};

// Reads all of the open file `fd` from its start.
Result<std::vector<uint8_t>> ReadAll(int fd, const fs::path& path) {
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      return Result<std::vector<uint8_t>>::Failure(
          Describe(path, "read failed (" + Reason() + ")"));
    }
    if (n == 0) {
      return bytes;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
    at += n;
  }
}

// Writes all of `bytes` to `fd` at `offset`; false with errno set on failure.
bool WriteAllAt(int fd, const uint8_t* bytes, size_t len, off_t offset) {
  for (size_t done = 0; done < len;) {
    const ssize_t n = ::pwrite(fd, bytes + done, len - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      if (n == 0) {
        errno = EIO;
      }
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Holds off every signal that can be held off while it lives, so a rewrite
// in place is not left half done by Ctrl+C, a hang-up or a stray signal.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &saved_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &saved_, nullptr); }

 private:
  sigset_t saved_;
};

// Writes `after` over the open file that holds `before`, from the first byte
// that differs, and cuts it to length; on failure the old bytes go back.
Status RewriteInPlace(int fd, const fs::path& path, const std::vector<uint8_t>& before,
                      const std::vector<uint8_t>& after) {
  const size_t common = std::min(before.size(), after.size());
  const size_t from = static_cast<size_t>(
      std::mismatch(before.begin(), before.begin() + static_cast<ptrdiff_t>(common), after.begin())
          .first -
      before.begin());
  SignalsHeld held;
  if (WriteAllAt(fd, after.data() + from, after.size() - from, static_cast<off_t>(from)) &&
      ::ftruncate(fd, static_cast<off_t>(after.size())) == 0 && ::fdatasync(fd) == 0) {
    return Ok();
  }
  const std::string reason = Reason();
  // The old bytes fit where they were, so putting them back needs no space.
  (void)WriteAllAt(fd, before.data() + from, before.size() - from, static_cast<off_t>(from));
  (void)::ftruncate(fd, static_cast<off_t>(before.size()));
  (void)::fdatasync(fd);
  return Status::Failure(Describe(path, "could not be rewritten (" + reason + ")"));
}

// The path a write of `path` reaches: each symbolic link followed, a dangling
// one to where it points (the path itself when it is no link).
fs::path LinksFollowed(const fs::path& path) {
  std::error_code ec;
  fs::path reached = fs::absolute(path, ec);
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(reached, ec)); ++hops) {
    const fs::path to = fs::read_symlink(reached, ec);
    if (ec) {
      break;
    }
    reached = to.is_absolute() ? to : reached.parent_path() / to;
  }
  return reached;
}

// Writes `after` to a new file beside `real` and renames it over `real`.
Status RewriteByRename(const fs::path& real, const std::vector<uint8_t>& after) {
  TempFile temp;
  if (Status s = temp.Create(real); !s) {
    return s;
  }
  if (!WriteAllAt(temp.fd(), after.data(), after.size(), 0) || ::fsync(temp.fd()) != 0) {
    return Status::Failure(Describe(real, std::string("could not be ") + temp.Done() + " (" +
                                              Reason() + ")"));
  }
  if (Status s = RenameKeepingStepLock(temp, real); !s) {
    return s;
  }
  // The folder is flushed too, so the rename itself survives a crash.
  const fs::path folder = real.parent_path();
  if (const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir_fd >= 0) {
    (void)::fsync(dir_fd);
    ::close(dir_fd);
  }
  return Ok();
}

// Replaces the whole file `path` with `bytes`, following its links. A file
// with one name gets a new file of its own in the real file's folder (never
// an existing file or link) with the old file's permissions; it is flushed,
// renamed over the old one, and the folder is flushed after the rename so the
// rename itself survives a crash. A file with more names is written in place
// so they all keep it. On failure the old file is as it was. A missing file
// (a dangling link: where it points) is made the same way, so a write that
// fails leaves no file that was not there before.
Status ReplaceFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    return RewriteByRename(LinksFollowed(path), bytes);
  }
  if (fd < 0) {
    return Status::Failure(Describe(path, "cannot be opened for writing (" + Reason() + ")"));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    return Status::Failure(Describe(path, "is not a regular file"));
  }
  if (st.st_nlink > 1) {
    auto before = ReadAll(fd, path);
    if (!before) {
      return Status::Failure(before.error());
    }
    return RewriteInPlace(fd, path, *before, bytes);
  }
  std::error_code ec;
  const fs::path real = fs::canonical(path, ec);
  if (ec) {
    return Status::Failure(Describe(path, "cannot be rewritten (" + ec.message() + ")"));
  }
  return RewriteByRename(real, bytes);
}

}  // namespace

namespace {

// ReadFileBytes, its messages naming the file as `shown`.
Result<std::vector<uint8_t>> ReadBytesShown(const fs::path& path, const std::string& shown,
                                            size_t max_bytes, bool* too_long) {
  using R = Result<std::vector<uint8_t>>;
  const auto Describe = [&shown](const fs::path&, const std::string& reason) {
    return shown + ": " + reason;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == EISDIR) {
      return R::Failure(Describe(path, "is a folder, not a data file"));
    }
    return R::Failure(Describe(path, "cannot be read (" + Reason() + ")"));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const std::string reason = Reason();
    ::close(fd);
    return R::Failure(Describe(path, "cannot be read (" + reason + ")"));
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return R::Failure(Describe(path, "is a folder, not a data file"));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return R::Failure(Describe(path, "is not a regular file"));
  }
  const auto longer = [&] {
    ::close(fd);
    if (too_long) {
      *too_long = true;
    }
    return R::Failure(Describe(path, "is longer than " + std::to_string(max_bytes) + " bytes"));
  };
  // A sparse file is refused by its size alone; the count below catches a
  // file that grows while it is read.
  if (static_cast<uintmax_t>(st.st_size) > max_bytes) {
    return longer();
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  uint8_t buffer[65536];
  for (;;) {
    if (bytes.size() > max_bytes) {
      return longer();
    }
    // One byte past the limit is enough to tell a file that is too long.
    const size_t left = max_bytes - bytes.size();
    const size_t want = left >= sizeof buffer ? sizeof buffer : left + 1;
    const ssize_t n = ::read(fd, buffer, want);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      const std::string reason = Reason();
      ::close(fd);
      return R::Failure(Describe(path, "read failed (" + reason + ")"));
    }
    if (n == 0) {
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

}  // namespace

Result<std::vector<uint8_t>> ReadFileBytes(const fs::path& path, size_t max_bytes,
                                           bool* too_long, std::string_view shown) {
  return ReadBytesShown(path, shown.empty() ? path.string() : std::string(shown), max_bytes,
                        too_long);
}

namespace {

// The room of a side file: 1 MiB, and `per_record` bytes for each of
// `records` records of the file it follows.
size_t SideFileRoom(size_t per_record, size_t records) {
  constexpr size_t kFixed = size_t{1} << 20;
  return records > (SIZE_MAX - kFixed) / per_record ? SIZE_MAX : kFixed + per_record * records;
}

}  // namespace

size_t Season::LongestFile(std::string_view name) const {
  // Whole records of a season file, from its size alone.
  const auto records = [](const fs::path& file, size_t record_size) -> size_t {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : static_cast<size_t>(size / record_size);
  };
  if (text::EqualIgnoringCase(name, kSettingsFileName)) {
    return kSettingsLongest;
  }
  if (text::EqualIgnoringCase(name, kGameInfoFileName)) {
    auto game_file = GameFilePath();
    return SideFileRoom(256, game_file ? records(*game_file, kGameRecordSize) : 0);
  }
  if (text::EqualIgnoringCase(name, kAliasesFileName)) {
    return SideFileRoom(1024, records(FilePath(kTeamFileName), kTeamRecordSize));
  }
  return SIZE_MAX;
}

Result<std::vector<uint8_t>> Season::ReadFile(std::string_view name) const {
  const fs::path path = FilePath(name);
  const size_t longest = LongestFile(name);
  bool too_long = false;
  auto bytes = ReadBytesShown(path, path.filename().string(), longest, &too_long);
  if (too_long) {
    return Result<std::vector<uint8_t>>::Failure(Damaged(path, longest));
  }
  if (bytes && options().after_read) {
    options().after_read(path);
  }
  return bytes;
}

fs::path Season::FilePath(std::string_view name) const {
  return FindFile(folder_, name);
}

bool Season::HasFile(std::string_view name) const {
  std::error_code ec;
  const fs::path path = FilePath(name);
  return fs::exists(fs::symlink_status(path, ec)) || fs::exists(path, ec);
}

bool FolderDeleted(const fs::path& dir) {
  struct stat st {};
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_nlink == 0;
}

fs::path FindFile(const fs::path& dir, std::string_view name) {
  std::error_code ec;
  const fs::path exact = dir / std::string(name);
  if (fs::exists(exact, ec)) {
    return exact;
  }
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (text::EqualIgnoringCase(it->path().filename().string(), name)) {
      return it->path();
    }
  }
  return exact;
}

int16_t SeasonYear(std::string_view file_name) {
  const size_t dot = file_name.rfind('.');
  const std::string_view stem = file_name.substr(0, dot);
  if (stem.size() < 2) {
    return 0;
  }
  const char tens = stem[stem.size() - 2];
  const char ones = stem[stem.size() - 1];
  if (!std::isdigit(static_cast<unsigned char>(tens)) ||
      !std::isdigit(static_cast<unsigned char>(ones))) {
    return 0;
  }
  return static_cast<int16_t>((tens - '0') * 10 + (ones - '0'));
}

Result<std::vector<GameRecord>> Season::ReadGames() const {
  auto path = GameFilePath();
  if (!path) {
    return Result<std::vector<GameRecord>>::Failure(path.error());
  }
  return ReadRecords<GameRecord, kGameRecordSize, &DecodeGame>(*path, false, options());
}

Result<std::vector<TeamRecord>> Season::ReadTeams() const {
  return ReadRecords<TeamRecord, kTeamRecordSize, &DecodeTeam>(FilePath(kTeamFileName), true,
                                                               options());
}

Status Season::AppendGame(const GameRecord& game, int32_t* record_number) const {
  LockedFile file(options());
  off_t size = 0;
  if (Status s = file.OpenGameFile(*this, &size); !s) {
    return s;
  }
  const off_t whole =
      size / static_cast<off_t>(kGameRecordSize) * static_cast<off_t>(kGameRecordSize);
  // Bytes after the last whole record move behind the new record in the same
  // write, so the records stay aligned and those bytes are kept.
  auto trailing = file.ReadFrom(whole, static_cast<size_t>(size - whole));
  if (!trailing) {
    return Status::Failure(trailing.error());
  }
  const auto record = EncodeGame(game);
  std::vector<uint8_t> out(record.begin(), record.end());
  out.insert(out.end(), trailing->begin(), trailing->end());
  if (Status s = file.WriteAt(whole, out.data(), out.size()); !s) {
    // A full disk or a size limit can stop the write part way; the file
    // goes back to what it held, so it never ends in half a new record.
    file.Restore(size, *trailing);
    return s;
  }
  if (record_number != nullptr) {
    *record_number = static_cast<int32_t>(whole / static_cast<off_t>(kGameRecordSize)) + 1;
  }
  return Ok();
}

namespace {

std::vector<GameRecord> DecodeGames(const std::vector<uint8_t>& bytes) {
  std::vector<GameRecord> games;
  games.reserve(bytes.size() / kGameRecordSize);
  for (size_t at = 0; at + kGameRecordSize <= bytes.size(); at += kGameRecordSize) {
    games.push_back(DecodeGame(std::span<const uint8_t, kGameRecordSize>(bytes.data() + at,
                                                                         kGameRecordSize)));
  }
  return games;
}

}  // namespace

Result<StoredGame> Season::WriteEntry(EntryKind kind, int32_t record_number,
                                      const GameRecord& seen, const GameRecord& edited) const {
  using R = Result<StoredGame>;
  LockedFile file(options());
  off_t size = 0;
  if (Status s = file.OpenGameFile(*this, &size); !s) {
    return R::Failure(s.error());
  }
  const fs::path& path = file.path();
  const auto count = static_cast<int64_t>(size / static_cast<off_t>(kGameRecordSize));
  std::optional<int32_t> found;
  GameRecord now;
  if (record_number >= 1 && record_number <= count) {
    auto held = file.ReadFrom(
        static_cast<off_t>(record_number - 1) * static_cast<off_t>(kGameRecordSize),
        kGameRecordSize);
    if (!held) {
      return R::Failure(held.error());
    }
    if (HoldsGame(*held, 0, seen)) {
      found = record_number;
      now = seen;
    }
  }
  if (!found) {
    // Moved, changed or gone: the whole file tells which.
    auto bytes = file.ReadFrom(0, static_cast<size_t>(count) * kGameRecordSize);
    if (!bytes) {
      return R::Failure(bytes.error());
    }
    const std::vector<GameRecord> games = DecodeGames(*bytes);
    found = FindGame(games, record_number, seen);
    if (!found) {
      return R::Failure(Describe(path, GoneText(seen)));
    }
    now = games[static_cast<size_t>(*found - 1)];
  }
  const MergedEntry merged = MergeEntry(kind, seen, edited, now);
  if (!merged.clash.empty()) {
    return R::Failure(Describe(path, GameText(seen) + ": " + merged.clash + "; nothing was written"));
  }
  const auto record = EncodeGame(merged.game);
  const off_t offset = static_cast<off_t>(*found - 1) * static_cast<off_t>(kGameRecordSize);
  if (Status s = file.WriteAt(offset, record.data(), record.size()); !s) {
    return R::Failure(s.error());
  }
  return StoredGame{*found, merged.game};
}

Result<std::vector<uint8_t>> Season::GameBytesWithout(int32_t record_number,
                                                      const GameRecord* expected) const {
  using R = Result<std::vector<uint8_t>>;
  LockedFile file(options());
  off_t size = 0;
  if (Status s = file.OpenGameFile(*this, &size); !s) {
    return R::Failure(s.error());
  }
  const fs::path& path = file.path();
  auto bytes = file.ReadFrom(0, static_cast<size_t>(size));
  if (!bytes) {
    return bytes;
  }
  const auto count = static_cast<int64_t>(bytes->size() / kGameRecordSize);
  int32_t number = record_number;
  if (expected != nullptr &&
      (record_number < 1 || record_number > count ||
       !HoldsGame(*bytes, static_cast<size_t>(record_number - 1) * kGameRecordSize, *expected))) {
    // Another copy has moved, changed or deleted the game: the nearest
    // record holding exactly it is the one to remove.
    const std::optional<int32_t> found = FindGame(DecodeGames(*bytes), record_number, *expected);
    if (!found) {
      return R::Failure(Describe(path, GoneText(*expected, "nothing was deleted")));
    }
    if (!HoldsGame(*bytes, static_cast<size_t>(*found - 1) * kGameRecordSize, *expected)) {
      return R::Failure(Describe(
          path, GameText(*expected) + " has been changed by another program; nothing was deleted"));
    }
    number = *found;
  }
  if (number < 1 || number > count) {
    return R::Failure(Describe(path, "has no record " + std::to_string(number)));
  }
  const auto from = static_cast<size_t>(number - 1) * kGameRecordSize;
  bytes->erase(bytes->begin() + static_cast<ptrdiff_t>(from),
               bytes->begin() + static_cast<ptrdiff_t>(from + kGameRecordSize));
  return bytes;
}

Status Season::DeleteGame(int32_t record_number, const GameRecord* expected) const {
  SeasonLock lock;
  if (Status s = lock.Take(*this); !s) {
    return s;
  }
  auto bytes = GameBytesWithout(record_number, expected);
  if (!bytes) {
    return Status::Failure(bytes.error());
  }
  auto path = GameFilePath();
  if (!path) {
    return Status::Failure(path.error());
  }
  return ReplaceFile(*path, *bytes);
}

namespace {

// The rewrite of both forms: the new bytes from `rewrite` (handed the file's
// current bytes) or, without one, `bytes`.
Status RewriteLocked(const Season& season, std::string_view name, const Rewrite& rewrite,
                     const std::vector<uint8_t>* bytes) {
  LockedFile lock(season.options());
  if (Status s = lock.OpenGameFile(season); !s) {
    return s;
  }
  const fs::path path = season.FilePath(name);
  // Measured under the lock: a side file's room follows the game and team
  // files, which are rewritten under the same lock.
  const size_t longest = season.LongestFile(name);
  Result<std::vector<uint8_t>> after = Result<std::vector<uint8_t>>::Failure("");
  if (rewrite) {
    bool too_long = false;
    // A missing file is handed over empty but not made: it comes into being
    // only when its new bytes are renamed into place, so a failed first
    // write leaves the folder as it was (an empty side file is damaged).
    auto before = ReadWhole(path, false, longest, &too_long);
    if (too_long) {
      return Status::Failure(Damaged(path, longest) + "; nothing was written");
    }
    if (!before) {
      return Status::Failure(before.error());
    }
    after = rewrite(*before);
  } else {
    after = *bytes;
  }
  if (!after) {
    return Status::Failure(Describe(path, after.error()));
  }
  if (after->size() > longest) {
    return Status::Failure(Describe(path, "would be longer than " + std::to_string(longest) +
                                              " bytes, more than the file can hold; nothing "
                                              "was written"));
  }
  return ReplaceFile(path, *after);
}

}  // namespace

Status Season::RewriteFile(std::string_view name, const Rewrite& rewrite) const {
  return RewriteLocked(*this, name, rewrite, nullptr);
}

Status Season::RewriteFile(std::string_view name, const std::vector<uint8_t>& bytes) const {
  // The new bytes do not depend on the old ones, which are not read.
  return RewriteLocked(*this, name, nullptr, &bytes);
}

SeasonLock::~SeasonLock() {
  if (held_ == nullptr) {
    return;
  }
  HeldLocks& held = StepLocks();
  // A forked child forgot its parent's locks; its copy of the object holds none.
  const auto it = std::find_if(held.begin(), held.end(),
                               [this](const auto& entry) { return entry.get() == held_; });
  if (it != held.end() && --(*it)->steps == 0) {
    ::close((*it)->fd);  // closing releases the lock
    held.erase(it);
  }
}

Status SeasonLock::Take(const Season& season) {
  if (held_ != nullptr) {
    return Ok();
  }
  LockedFile file(season.options());
  if (Status s = file.OpenGameFile(season); !s) {
    return s;
  }
  struct stat st {};
  if (::fstat(file.fd(), &st) != 0) {
    return Status::Failure(Describe(file.path(), "cannot be measured (" + Reason() + ")"));
  }
  held_ = HeldFor(st);
  if (held_ == nullptr) {
    auto entry = std::make_unique<Held>();
    entry->fd = file.Release();
    entry->dev = st.st_dev;
    entry->ino = st.st_ino;
    held_ = entry.get();
    StepLocks().push_back(std::move(entry));
  }
  ++held_->steps;
  return Ok();
}

void Season::RemoveLeftoverRewrites() const {
  if (HasFile(kJournalFileName)) {
    return;  // the new files of an unfinished commit look like leftovers
  }
  std::error_code ec;
  std::vector<fs::path> folders{folder_};
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code link_ec;
    if (!it->is_symlink(link_ec)) {
      continue;
    }
    const fs::path real = fs::canonical(it->path(), link_ec);
    if (!link_ec && std::find(folders.begin(), folders.end(), real.parent_path()) == folders.end()) {
      folders.push_back(real.parent_path());
    }
  }
  for (const fs::path& folder : folders) {
    (void)RemoveLeftoverTempFiles(folder);
  }
}

Status WriteWholeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  Status written = ReplaceFile(path, bytes);
  if (written) {
    return written;
  }
  // The messages below name a season file by its name alone (or the name a
  // link leads to); a file the user named is named as typed, since its
  // folder may be what is wrong.
  for (const fs::path& name : {path.filename(), LinksFollowed(path).filename()}) {
    const std::string short_name = name.string() + ": ";
    if (written.error().rfind(short_name, 0) == 0) {
      return Status::Failure(path.string() + ": " + written.error().substr(short_name.size()));
    }
  }
  return written;
}

bool IsGameFileName(std::string_view name) {
  return name.size() == kGameFileName.size() && text::EqualIgnoringCase(name.substr(0, 3), "VRX") &&
         text::EqualIgnoringCase(name.substr(5), ".DAT") && name[3] >= '0' && name[3] <= '9' &&
         name[4] >= '0' && name[4] <= '9';
}

bool IsSeasonFileName(std::string_view name) {
  for (std::string_view own :
       {kTeamFileName, kGameInfoFileName, kAliasesFileName, kSettingsFileName, kJournalFileName,
        std::string_view("BETS.DB"), std::string_view("BETS.DB-journal"),
        std::string_view("BETS.DB-wal"), std::string_view("BETS.DB-shm")}) {
    if (text::EqualIgnoringCase(name, own)) {
      return true;
    }
  }
  const auto ends_with = [name](std::string_view end) {
    return name.size() >= end.size() &&
           text::EqualIgnoringCase(name.substr(name.size() - end.size()), end);
  };
  return IsGameFileName(name) || ends_with(".SCR") ||
         name.find(kTempMarker) != std::string_view::npos;
}

namespace {

// True when `folder` holds a season: the team file or a game file.
bool HoldsSeason(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (text::EqualIgnoringCase(name, kTeamFileName) || IsGameFileName(name)) {
      return true;
    }
  }
  return false;
}

}  // namespace

Status Season::RefuseSeasonFile(const fs::path& target) const {
  std::error_code ec;
  const fs::path season = fs::weakly_canonical(folder_, ec);
  const fs::path reached = LinksFollowed(target);
  const fs::path folder = fs::weakly_canonical(reached.parent_path(), ec);
  if (IsSeasonFileName(reached.filename().string())) {
    if (folder == season) {
      return Status::Failure(target.string() +
                             ": is one of the season's own files; nothing was written");
    }
    if (HoldsSeason(folder)) {
      return Status::Failure(target.string() + ": is a file of the season in " +
                             folder.string() + "; nothing was written");
    }
  }
  // The same file under another name: compare it with every season file.
  if (fs::exists(reached, ec)) {
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code same_ec;
      if (IsSeasonFileName(it->path().filename().string()) &&
          fs::equivalent(it->path(), reached, same_ec)) {
        return Status::Failure(target.string() +
                               ": is one of the season's own files; nothing was written");
      }
    }
  }
  return Ok();
}

Result<std::vector<uint8_t>> Season::ChangedGameBytes(
    const std::function<bool(GameRecord&)>& change, int* changed) const {
  *changed = 0;
  LockedFile file(options());
  off_t size = 0;
  if (Status s = file.OpenGameFile(*this, &size); !s) {
    return Result<std::vector<uint8_t>>::Failure(s.error());
  }
  auto bytes = file.ReadFrom(0, static_cast<size_t>(size));
  if (!bytes) {
    return bytes;
  }
  int count = 0;
  for (size_t at = 0; at + kGameRecordSize <= bytes->size(); at += kGameRecordSize) {
    GameRecord game =
        DecodeGame(std::span<const uint8_t, kGameRecordSize>(bytes->data() + at, kGameRecordSize));
    if (change(game)) {
      const auto record = EncodeGame(game);
      std::copy(record.begin(), record.end(), bytes->begin() + static_cast<ptrdiff_t>(at));
      ++count;
    }
  }
  *changed = count;
  return bytes;
}

std::vector<uint8_t> Season::TeamFileBytes(const std::vector<TeamRecord>& teams) {
  std::vector<uint8_t> bytes;
  bytes.reserve(teams.size() * kTeamRecordSize);
  for (const TeamRecord& team : teams) {
    const auto record = EncodeTeam(team);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

Status Season::WriteTeams(const std::vector<TeamRecord>& teams) const {
  return RewriteFile(kTeamFileName, TeamFileBytes(teams));
}

Season Season::Peek(const fs::path& dir) {
  Season season;
  std::error_code ec;
  season.folder_ = dir.empty() ? dir : fs::absolute(dir, ec);
  if (ec) {
    season.folder_ = dir;
  }
  season.shared_ = std::make_shared<Shared>();
  return season;
}

Season Season::Open(const fs::path& dir, SeasonOptions options) {
  Season season = Peek(dir);
  season.shared_->options = std::move(options);
  // A commit a killed copy left half done is finished before anything is
  // read, and only then are the leftovers of killed rewrites removed (a
  // commit's new files look like them until it is finished).
  std::error_code exists_ec;
  if (fs::is_directory(season.folder_, exists_ec) && season.HasFile(kJournalFileName)) {
    season.recovered_ = season.FinishCommit();
  }
  if (fs::is_directory(season.folder_, exists_ec)) {
    season.RemoveLeftoverRewrites();
    // A new-season run killed while it wrote this folder left its staging
    // folder beside it.
    (void)RemoveLeftoverStaging(season.folder_);
  }
  return season;
}

namespace {

// FNV-1a over the bytes: tells a complete new file from one cut short.
uint64_t Fingerprint(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (uint8_t b : bytes) {
    hash = (hash ^ b) * 1099511628211ull;
  }
  return hash;
}

void SyncFolder(const fs::path& folder) {
  if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
    (void)::fsync(fd);
    ::close(fd);
  }
}

// One file of a commit as its journal names it: the new file written beside
// the real file (links followed), whether it goes in place (a file with
// several hard links keeps its identity) and what it must hold.
struct JournalEntry {
  fs::path temp;
  fs::path real;
  bool in_place = false;
  uint64_t size = 0;
  uint64_t fingerprint = 0;
};

// The journal's text: a first line, one line per file with its paths given
// by length (a path may hold any byte but NUL), and a last line that counts
// the entries, so a journal cut short is told from a whole one.
std::string JournalText(const std::vector<JournalEntry>& entries) {
  std::string text = "varsitron commit 1\n";
  for (const JournalEntry& e : entries) {
    text += std::string(e.in_place ? "in-place" : "rename") + " " + std::to_string(e.size) + " " +
            std::to_string(e.fingerprint) + " " + std::to_string(e.temp.native().size()) + ":" +
            e.temp.native() + " " + std::to_string(e.real.native().size()) + ":" +
            e.real.native() + "\n";
  }
  text += "end " + std::to_string(entries.size()) + "\n";
  return text;
}

std::optional<std::vector<JournalEntry>> ParseJournal(std::string_view text) {
  const auto take_word = [&text]() -> std::optional<std::string> {
    const size_t space = text.find_first_of(" \n");
    if (space == std::string_view::npos) {
      return std::nullopt;
    }
    std::string word(text.substr(0, space));
    text.remove_prefix(space + 1);
    return word;
  };
  const auto take_number = [&]() -> std::optional<uint64_t> {
    auto word = take_word();
    if (!word || word->empty() || word->size() > 20 ||
        !std::all_of(word->begin(), word->end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    return std::stoull(*word);
  };
  const auto take_path = [&]() -> std::optional<fs::path> {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 10) {
      return std::nullopt;
    }
    const std::string_view digits = text.substr(0, colon);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    const size_t length = std::stoul(std::string(digits));
    if (text.size() < colon + 1 + length + 1) {
      return std::nullopt;
    }
    fs::path path(std::string(text.substr(colon + 1, length)));
    const char after = text[colon + 1 + length];
    if (after != ' ' && after != '\n') {
      return std::nullopt;
    }
    text.remove_prefix(colon + 1 + length + 1);
    return path;
  };
  const std::string_view first = "varsitron commit 1\n";
  if (text.substr(0, first.size()) != first) {
    return std::nullopt;
  }
  text.remove_prefix(first.size());
  std::vector<JournalEntry> entries;
  for (;;) {
    auto kind = take_word();
    if (!kind) {
      return std::nullopt;
    }
    if (*kind == "end") {
      auto count = take_number();
      if (!count || *count != entries.size() || !text.empty()) {
        return std::nullopt;
      }
      return entries;
    }
    if (*kind != "rename" && *kind != "in-place") {
      return std::nullopt;
    }
    JournalEntry e;
    e.in_place = *kind == "in-place";
    auto size = take_number();
    auto print = take_number();
    auto temp = take_path();
    auto real = temp ? take_path() : std::nullopt;
    if (!size || !print || !temp || !real) {
      return std::nullopt;
    }
    e.size = *size;
    e.fingerprint = *print;
    e.temp = *temp;
    e.real = *real;
    entries.push_back(std::move(e));
  }
}

// Puts the new file of `e`, already complete on disk, in its place: renamed
// over the real file, or its bytes written into it. The step's lock on the
// game file moves to the new file when it replaces the locked one.
Status PutInPlace(const JournalEntry& e, const std::vector<uint8_t>& bytes) {
  if (e.in_place) {
    const int fd = ::open(e.real.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      return Status::Failure(Describe(e.real, "cannot be opened for writing (" + Reason() + ")"));
    }
    auto before = ReadAll(fd, e.real);
    Status s = before ? RewriteInPlace(fd, e.real, *before, bytes) : Status::Failure(before.error());
    ::close(fd);
    return s;
  }
  struct stat replaced {};
  SeasonLock::Held* held = ::stat(e.real.c_str(), &replaced) == 0 ? HeldFor(replaced) : nullptr;
  int kept = -1;
  if (held != nullptr) {
    // The new file is locked before it takes the old one's place, so no
    // other copy finds it unlocked in between.
    kept = ::open(e.temp.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (kept >= 0 && ::flock(kept, LOCK_EX | LOCK_NB) != 0) {
      ::close(kept);
      kept = -1;
    }
  }
  if (::rename(e.temp.c_str(), e.real.c_str()) != 0) {
    const std::string reason = Reason();
    if (kept >= 0) {
      ::close(kept);
    }
    return Status::Failure(Describe(e.real, "could not be replaced (" + reason + ")"));
  }
  if (held != nullptr && kept >= 0) {
    MoveHeldLock(held, kept);
  }
  SyncFolder(e.real.parent_path());
  return Ok();
}

// The names of the files of a commit, for its messages ("VRX94.DAT and GAMEINFO.CSV").
std::string NamesOf(const std::vector<JournalEntry>& entries) {
  std::string names;
  for (size_t i = 0; i < entries.size(); ++i) {
    names += (i == 0 ? "" : i + 1 == entries.size() ? " and " : ", ") +
             entries[i].real.filename().string();
  }
  return names;
}

}  // namespace

Status Season::Commit(const std::vector<FileChange>& changes) const {
  if (changes.empty()) {
    return Ok();
  }
  if (changes.size() == 1) {
    return RewriteFile(changes.front().name, changes.front().bytes);
  }
  SeasonLock lock;
  if (Status s = lock.Take(*this); !s) {
    return s;
  }
  const auto nothing_changed = [](const std::string& message) {
    return Status::Failure(message + "; nothing was changed");
  };
  // The game file last: until it is replaced, the step's lock stays on the
  // file every other copy waits for.
  std::vector<const FileChange*> order;
  for (const FileChange& change : changes) {
    order.push_back(&change);
  }
  const auto game_file = GameFilePath();
  std::stable_partition(order.begin(), order.end(), [&](const FileChange* change) {
    return !(game_file && text::EqualIgnoringCase(change->name, game_file->filename().string()));
  });
  // A side file's room follows the game and team files as the commit leaves
  // them: an import that adds games brings room for their rows.
  size_t games_after = SIZE_MAX;
  size_t teams_after = SIZE_MAX;
  for (const FileChange& change : changes) {
    if (game_file && text::EqualIgnoringCase(change.name, game_file->filename().string())) {
      games_after = change.bytes.size() / kGameRecordSize;
    } else if (text::EqualIgnoringCase(change.name, kTeamFileName)) {
      teams_after = change.bytes.size() / kTeamRecordSize;
    }
  }
  std::vector<JournalEntry> entries;
  std::vector<std::unique_ptr<TempFile>> temps;
  for (const FileChange* change : order) {
    const fs::path path = FilePath(change->name);
    size_t longest = LongestFile(change->name);
    if (text::EqualIgnoringCase(change->name, kGameInfoFileName) && games_after != SIZE_MAX) {
      longest = std::max(longest, SideFileRoom(256, games_after));
    } else if (text::EqualIgnoringCase(change->name, kAliasesFileName) &&
               teams_after != SIZE_MAX) {
      longest = std::max(longest, SideFileRoom(1024, teams_after));
    }
    if (change->bytes.size() > longest) {
      return nothing_changed(Describe(path, "would be longer than " + std::to_string(longest) +
                                                " bytes, more than the file can hold"));
    }
    JournalEntry e;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
      if (!S_ISREG(st.st_mode)) {
        return nothing_changed(Describe(path, "is not a regular file"));
      }
      if (::access(path.c_str(), W_OK) != 0 && ::geteuid() != 0) {
        return nothing_changed(Describe(path, "cannot be written (" + Reason() + ")"));
      }
      e.in_place = st.st_nlink > 1;
      std::error_code ec;
      e.real = fs::canonical(path, ec);
      if (ec) {
        return nothing_changed(Describe(path, "cannot be rewritten (" + ec.message() + ")"));
      }
    } else {
      e.real = LinksFollowed(path);
    }
    auto temp = std::make_unique<TempFile>();
    if (Status s = temp->Create(e.real); !s) {
      return nothing_changed(s.error());
    }
    if (!WriteAllAt(temp->fd(), change->bytes.data(), change->bytes.size(), 0) ||
        ::fsync(temp->fd()) != 0) {
      return nothing_changed(Describe(e.real, std::string("could not be ") + temp->Done() + " (" +
                                                  Reason() + ")"));
    }
    e.temp = temp->path();
    e.size = change->bytes.size();
    e.fingerprint = Fingerprint(change->bytes);
    entries.push_back(std::move(e));
    temps.push_back(std::move(temp));
  }
  const std::string journal_text = JournalText(entries);
  const fs::path journal = folder_ / std::string(kJournalFileName);
  TempFile journal_temp;
  if (Status s = journal_temp.Create(journal); !s) {
    return nothing_changed(s.error());
  }
  if (!WriteAllAt(journal_temp.fd(), reinterpret_cast<const uint8_t*>(journal_text.data()),
                  journal_text.size(), 0) ||
      ::fsync(journal_temp.fd()) != 0) {
    return nothing_changed(Describe(journal, "could not be written (" + Reason() + ")"));
  }
  // From the journal's rename on, the change is made: signals wait until
  // every file is in place and the journal is gone, and a kill meanwhile
  // leaves the journal for the next copy to finish.
  SignalsHeld held_off;
  if (Status s = journal_temp.RenameOver(journal); !s) {
    return nothing_changed(s.error());  // the new files go with their objects
  }
  SyncFolder(folder_);
  for (size_t i = 0; i < entries.size(); ++i) {
    const JournalEntry& e = entries[i];
    Status s = Ok();
    if (e.in_place) {
      // The new file stays until the journal is gone: it is what the next
      // copy would write again.
      s = PutInPlace(e, order[i]->bytes);
    } else {
      s = RenameKeepingStepLock(*temps[i], e.real);
      SyncFolder(e.real.parent_path());
    }
    if (!s) {
      // The journal names the new files still waiting: they stay for it.
      for (auto& temp : temps) {
        temp->Keep();
      }
      return Status::Failure(s.error() + "; the change is finished when the season is next opened");
    }
  }
  (void)::unlink(journal.c_str());
  SyncFolder(folder_);
  return Ok();
}

std::string Season::FinishCommit() const {
  SeasonLock lock;
  if (Status s = lock.Take(*this); !s) {
    return "an unfinished change of the season could not be finished now (" + s.error() + ")";
  }
  const fs::path journal = FilePath(kJournalFileName);
  std::error_code ec;
  if (!fs::exists(journal, ec)) {
    return {};  // another copy finished it while this one waited for the lock
  }
  auto bytes = ReadFileBytes(journal, 1 << 20);
  const auto entries =
      bytes ? ParseJournal(std::string_view(reinterpret_cast<const char*>(bytes->data()),
                                            bytes->size()))
            : std::nullopt;
  if (!entries) {
    (void)::unlink(journal.c_str());
    SyncFolder(folder_);
    return journal.string() + " was damaged and has been removed; the season's files are as " +
           "they were";
  }
  // Each file is either waiting beside its target, whole, or already in place.
  std::vector<std::vector<uint8_t>> news(entries->size());
  bool whole = true;
  for (size_t i = 0; i < entries->size() && whole; ++i) {
    const JournalEntry& e = (*entries)[i];
    auto temp = ReadFileBytes(e.temp);
    if (temp && temp->size() == e.size && Fingerprint(*temp) == e.fingerprint) {
      news[i] = std::move(*temp);
      continue;
    }
    auto real = ReadFileBytes(e.real);
    whole = !temp && real && real->size() == e.size && Fingerprint(*real) == e.fingerprint;
  }
  if (!whole) {
    for (const JournalEntry& e : *entries) {
      (void)::unlink(e.temp.c_str());
    }
    (void)::unlink(journal.c_str());
    SyncFolder(folder_);
    return "an unfinished change of " + NamesOf(*entries) +
           " was dropped: one of its new files was incomplete";
  }
  for (size_t i = 0; i < entries->size(); ++i) {
    const JournalEntry& e = (*entries)[i];
    if (news[i].empty() && e.size != 0) {
      continue;  // already in place
    }
    std::error_code temp_ec;
    if (!fs::exists(e.temp, temp_ec)) {
      continue;
    }
    if (Status s = PutInPlace(e, news[i]); !s) {
      return "an unfinished change of " + NamesOf(*entries) + " could not be finished (" +
             s.error() + ")";
    }
  }
  (void)::unlink(journal.c_str());
  SyncFolder(folder_);
  for (const JournalEntry& e : *entries) {
    (void)::unlink(e.temp.c_str());  // an in-place file's copy
  }
  return "an unfinished change of " + NamesOf(*entries) + " was finished";
}

}  // namespace data

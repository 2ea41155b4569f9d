#include "data/season_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "data/season_settings.h"

namespace data {

namespace fs = std::filesystem;

namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string Reason() {
  return std::strerror(errno);
}

std::string Describe(const fs::path& path, const std::string& reason) {
  return path.filename().string() + ": " + reason;
}

// Reads the whole file, creating it empty when it does not exist.
Result<std::vector<uint8_t>> ReadWhole(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    // A missing data file is created empty; where that is impossible (a
    // read-only folder) the file simply has no records.
    std::ofstream create(path, std::ios::binary);
    return std::vector<uint8_t>{};
  }
  return ReadFileBytes(path);
}

// Every whole record of the file at `path`, decoded in record order; a
// missing file is created empty and gives none.
template <typename Record, size_t kSize, Record (*Decode)(std::span<const uint8_t, kSize>)>
Result<std::vector<Record>> ReadRecords(const fs::path& path) {
  auto bytes = ReadWhole(path);
  if (!bytes) {
    return Result<std::vector<Record>>::Failure(bytes.error());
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

std::string ChangedElsewhere(int32_t record_number) {
  return "record " + std::to_string(record_number) +
         " has been changed by another program; nothing was written";
}

// An open, exclusively locked game file. The lock is taken on the file that
// the path names at the moment of locking: if another copy of the program
// renamed a new file over it meanwhile, the new file is opened and locked.
class LockedFile {
 public:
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
      if (::flock(fd_, LOCK_EX) != 0) {
        return Status::Failure(Describe(path, "cannot be locked (" + Reason() + ")"));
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
  // Opens and locks the file, and measures it under the lock.
  Status OpenMeasured(const fs::path& path, off_t& size) {
    if (Status s = Open(path); !s) {
      return s;
    }
    auto measured = Size();
    if (!measured) {
      return Status::Failure(measured.error());
    }
    size = *measured;
    return Ok();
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
  fs::path path_;
  int fd_ = -1;
};

// Replaces the whole file `path` with `bytes`. The new file gets a name of
// its own in the same folder (never an existing file or link) and the old
// file's permissions; it is flushed, renamed over the old one, and the folder
// is flushed after the rename so the rename itself survives a crash. On
// failure the old file is untouched.
Status ReplaceFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::string temp_name = path.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp_name.data());
  if (fd < 0) {
    return Status::Failure(Describe(path, "cannot be rewritten (" + Reason() + ")"));
  }
  const fs::path temp = temp_name;
  struct stat old_stat {};
  if (::stat(path.c_str(), &old_stat) == 0) {
    (void)::fchmod(fd, old_stat.st_mode & 07777);
  }
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  std::string reason = ok ? "" : Reason();
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    reason = Reason();
  }
  ::close(fd);
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    if (reason.empty()) {
      reason = Reason();
    }
    ::unlink(temp.c_str());
    return Status::Failure(Describe(path, "could not be rewritten (" + reason + ")"));
  }
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir_fd >= 0) {
    (void)::fsync(dir_fd);
    ::close(dir_fd);
  }
  return Ok();
}

}  // namespace

Result<std::vector<uint8_t>> ReadFileBytes(const fs::path& path) {
  using R = Result<std::vector<uint8_t>>;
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
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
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

fs::path FindFile(const fs::path& dir, std::string_view name) {
  std::error_code ec;
  const fs::path exact = dir / std::string(name);
  if (fs::exists(exact, ec)) {
    return exact;
  }
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (SameNameIgnoringCase(it->path().filename().string(), name)) {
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

Result<std::vector<GameRecord>> ReadGames(const fs::path& dir) {
  auto path = GameFilePath(dir);
  if (!path) {
    return Result<std::vector<GameRecord>>::Failure(path.error());
  }
  return ReadRecords<GameRecord, kGameRecordSize, &DecodeGame>(*path);
}

Result<std::vector<TeamRecord>> ReadTeams(const fs::path& dir) {
  return ReadRecords<TeamRecord, kTeamRecordSize, &DecodeTeam>(FindFile(dir, kTeamFileName));
}

Status WriteGame(const fs::path& dir,
                 int32_t record_number,
                 const GameRecord& game,
                 const GameRecord* expected) {
  auto game_path = GameFilePath(dir);
  if (!game_path) {
    return Status::Failure(game_path.error());
  }
  const fs::path path = *game_path;
  LockedFile file;
  off_t size = 0;
  if (Status s = file.OpenMeasured(path, size); !s) {
    return s;
  }
  const auto count = static_cast<int64_t>(size / static_cast<off_t>(kGameRecordSize));
  if (record_number < 1 || record_number > count) {
    return Status::Failure(Describe(path, "has no record " + std::to_string(record_number) +
                                              " (another program may have changed it)"));
  }
  const off_t offset = static_cast<off_t>(record_number - 1) * static_cast<off_t>(kGameRecordSize);
  if (expected != nullptr) {
    auto held = file.ReadFrom(offset, kGameRecordSize);
    if (!held) {
      return Status::Failure(held.error());
    }
    if (!HoldsGame(*held, 0, *expected)) {
      return Status::Failure(Describe(path, ChangedElsewhere(record_number)));
    }
  }
  const auto bytes = EncodeGame(game);
  return file.WriteAt(offset, bytes.data(), bytes.size());
}

Status AppendGame(const fs::path& dir, const GameRecord& game, int32_t* record_number) {
  auto game_path = GameFilePath(dir);
  if (!game_path) {
    return Status::Failure(game_path.error());
  }
  const fs::path path = *game_path;
  LockedFile file;
  off_t size = 0;
  if (Status s = file.OpenMeasured(path, size); !s) {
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

Status DeleteGame(const fs::path& dir, int32_t record_number, const GameRecord* expected) {
  auto game_path = GameFilePath(dir);
  if (!game_path) {
    return Status::Failure(game_path.error());
  }
  const fs::path path = *game_path;
  LockedFile file;
  off_t size = 0;
  if (Status s = file.OpenMeasured(path, size); !s) {
    return s;
  }
  auto bytes = file.ReadFrom(0, static_cast<size_t>(size));
  if (!bytes) {
    return Status::Failure(bytes.error());
  }
  const auto count = static_cast<int64_t>(bytes->size() / kGameRecordSize);
  if (record_number < 1 || record_number > count) {
    return Status::Failure(Describe(path, "has no record " + std::to_string(record_number)));
  }
  const auto from = static_cast<size_t>(record_number - 1) * kGameRecordSize;
  if (expected != nullptr && !HoldsGame(*bytes, from, *expected)) {
    return Status::Failure(Describe(path, ChangedElsewhere(record_number)));
  }
  bytes->erase(bytes->begin() + static_cast<ptrdiff_t>(from),
               bytes->begin() + static_cast<ptrdiff_t>(from + kGameRecordSize));

  return ReplaceFile(path, *bytes);
}

Status RewriteSeasonFile(const fs::path& dir, std::string_view name,
                         const std::vector<uint8_t>& bytes) {
  // Every whole-file rewrite of the season waits for the game file's lock,
  // so two copies of the program never rewrite one file at once.
  auto game_path = GameFilePath(dir);
  if (!game_path) {
    return Status::Failure(game_path.error());
  }
  LockedFile lock;
  if (Status s = lock.Open(*game_path); !s) {
    return s;
  }
  return ReplaceFile(FindFile(dir, name), bytes);
}

Status ChangeGames(const fs::path& dir, const std::function<bool(GameRecord&)>& change,
                   int* changed) {
  if (changed != nullptr) {
    *changed = 0;
  }
  auto game_path = GameFilePath(dir);
  if (!game_path) {
    return Status::Failure(game_path.error());
  }
  const fs::path path = *game_path;
  LockedFile file;
  off_t size = 0;
  if (Status s = file.OpenMeasured(path, size); !s) {
    return s;
  }
  auto bytes = file.ReadFrom(0, static_cast<size_t>(size));
  if (!bytes) {
    return Status::Failure(bytes.error());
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
  if (count == 0) {
    return Ok();
  }
  if (Status s = ReplaceFile(path, *bytes); !s) {
    return s;
  }
  if (changed != nullptr) {
    *changed = count;
  }
  return Ok();
}

Status WriteTeams(const fs::path& dir, const std::vector<TeamRecord>& teams) {
  std::vector<uint8_t> bytes;
  bytes.reserve(teams.size() * kTeamRecordSize);
  for (const TeamRecord& team : teams) {
    const auto record = EncodeTeam(team);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return RewriteSeasonFile(dir, kTeamFileName, bytes);
}

}  // namespace data

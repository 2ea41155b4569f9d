#include "data/temp_files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace data {

namespace fs = std::filesystem;

namespace {

// The list a signal handler reads: fixed storage, a flag per slot. A copy of
// the program has at most one rewrite under way, so a few slots are plenty;
// a temporary without a slot is still removed on every ordinary way out.
constexpr int kSlots = 8;
char g_paths[kSlots][PATH_MAX];
volatile std::sig_atomic_t g_listed[kSlots] = {};

int List(const fs::path& path) {
  const std::string& text = path.native();
  if (text.size() >= PATH_MAX) {
    return -1;
  }
  for (int i = 0; i < kSlots; ++i) {
    if (!g_listed[i]) {
      std::memcpy(g_paths[i], text.c_str(), text.size() + 1);
      g_listed[i] = 1;
      return i;
    }
  }
  return -1;
}

void Unlist(int slot) {
  if (slot >= 0) {
    g_listed[slot] = 0;
  }
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True for "<name>.vrxtmp-XXXXXX": the marker, then the six characters
// mkstemp chose, at the end of the name.
bool IsTempName(const std::string& name) {
  const size_t marker = name.rfind(kTempMarker);
  return marker != std::string::npos && marker > 0 &&
         name.size() == marker + std::strlen(kTempMarker) + 6;
}

std::string Describe(const fs::path& path, const std::string& reason) {
  return path.filename().string() + ": " + reason;
}

}  // namespace

TempFile::~TempFile() {
  Remove();
}

void TempFile::Remove() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!path_.empty()) {
    ::unlink(path_.c_str());
    path_.clear();
  }
  Unlist(slot_);
  slot_ = -1;
}

Status TempFile::Create(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  struct stat existing {};
  replaces_ = ::stat(target.c_str(), &existing) == 0;
  for (int attempt = 0; attempt < 10; ++attempt) {
    std::string name = (folder / (target.filename().string() + kTempMarker + "XXXXXX")).string();
    // Signals wait from before the file exists until its chosen name is in
    // its slot, so no moment passes in which a handler would leave it
    // behind unlisted.
    sigset_t all;
    sigset_t saved;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &saved);
    slot_ = List(name);
    const int fd = ::mkstemp(name.data());
    const int made = errno;
    if (fd >= 0 && slot_ >= 0) {
      std::memcpy(g_paths[slot_], name.c_str(), name.size() + 1);
    }
    ::sigprocmask(SIG_SETMASK, &saved, nullptr);
    if (fd < 0) {
      const std::string reason = std::strerror(made);
      Unlist(slot_);
      slot_ = -1;
      return Status::Failure(Describe(target, std::string("cannot be ") + Done() + " (" + reason + ")"));
    }
    fd_ = fd;
    path_ = name;
    // Locked at once: a copy starting up removes only unlocked leftovers. If
    // one removed this file before the lock was taken, start again.
    struct stat held {};
    struct stat named {};
    if (::flock(fd_, LOCK_EX) == 0 && ::fstat(fd_, &held) == 0 &&
        ::stat(path_.c_str(), &named) == 0 && SameFile(held, named)) {
      struct stat old {};
      if (::stat(target.c_str(), &old) == 0) {
        (void)::fchmod(fd_, old.st_mode & 07777);
        // Only root can give the file away; for anyone else the owner stays
        // who writes it, as with any new file.
        (void)::fchown(fd_, old.st_uid, old.st_gid);
      } else {
        // A new file gets the permissions a plain create would give it.
        const mode_t mask = ::umask(022);
        ::umask(mask);
        (void)::fchmod(fd_, 0644 & ~mask);
      }
      return Ok();
    }
    ::close(fd_);
    fd_ = -1;
    path_.clear();
    Unlist(slot_);
    slot_ = -1;
  }
  return Status::Failure(
      Describe(target, std::string("cannot be ") + Done() + " (its temporary file keeps vanishing)"));
}

Status TempFile::RenameOver(const fs::path& target, int* kept_fd) {
  if (::rename(path_.c_str(), target.c_str()) != 0) {
    return Status::Failure(Describe(target, std::string("could not be ") + Done() + " (" +
                                                std::strerror(errno) + ")"));
  }
  path_.clear();
  if (kept_fd != nullptr) {
    (void)::fcntl(fd_, F_SETFD, FD_CLOEXEC);
    *kept_fd = fd_;
    fd_ = -1;
  }
  Remove();
  return Ok();
}

void TempFile::Keep() {
  path_.clear();
  Remove();
}

void RemoveTempFilesNow() {
  for (int i = 0; i < kSlots; ++i) {
    if (g_listed[i]) {
      ::unlink(g_paths[i]);
      g_listed[i] = 0;
    }
  }
}

int RemoveLeftoverTempFiles(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path path = it->path();
    if (!IsTempName(path.filename().string())) {
      continue;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      continue;
    }
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && SameFile(held, named) &&
        ::unlink(path.c_str()) == 0) {
      ++removed;
    }
    ::close(fd);
  }
  return removed;
}

}  // namespace data

#pragma once

// Another process holding a file's lock (flock) until told to let go, for
// tests and timing harnesses of the waits on another copy's lock.

#include <sys/types.h>

#include <filesystem>

namespace testing_support {

class LockHolder {
 public:
  // Starts the holder and returns once it holds the lock of `file`, or once
  // it failed or did not answer within a minute (`Holds()` is then false).
  // A holder never told to let go lets go by itself after a minute, so a
  // wait that never gives up fails its test rather than hangs it.
  explicit LockHolder(const std::filesystem::path& file);
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  ~LockHolder() { Release(); }

  bool Holds() const { return holds_; }
  // Lets go of the lock and waits for the holder to end.
  void Release();

 private:
  pid_t pid_ = -1;
  int release_ = -1;  // the parent's end of the pipe the holder waits on
  bool holds_ = false;
};

}  // namespace testing_support

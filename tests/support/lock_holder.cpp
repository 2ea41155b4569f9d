/*
 * Forks a child that takes an exclusive flock on the file and reports with one byte on the `ready`
 * pipe. The parent keeps the write end of `release`; closing it ends the child's blocking read,
 * and the child's exit drops the lock.
 */
#include "support/lock_holder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>

#include "support/child_process.h"

namespace testing_support {

LockHolder::LockHolder(const std::filesystem::path& file) {
  int ready[2];
  int release[2];
  if (::pipe(ready) != 0) {
    return;
  }
  if (::pipe(release) != 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    return;
  }
  pid_ = ::fork();
  // The child closes its copy of release[1], or its own read would never see end of file.
  if (pid_ == 0) {
    ::close(ready[0]);
    ::close(release[1]);
    const int fd = ::open(file.c_str(), O_RDWR);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) {
      ::_exit(1);
    }
    char c = 1;
    (void)!::write(ready[1], &c, 1);
    ::signal(SIGALRM, SIG_DFL);
    ::alarm(60);
    (void)!::read(release[0], &c, 1);  // returns when the parent closes its end
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  release_ = release[1];
  holds_ = pid_ > 0 && ReadByteWithin(ready[0]).has_value();
  ::close(ready[0]);
}

void LockHolder::Release() {
  if (release_ >= 0) {
    ::close(release_);
    release_ = -1;
  }
  if (pid_ > 0) {
    int status = 0;
    (void)WaitForChild(pid_, &status);
    pid_ = -1;
  }
  holds_ = false;
}

}  // namespace testing_support

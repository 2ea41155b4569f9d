/*
 * Gives tests bounded waits on child processes, pipes and folders, plus two helpers that run
 * inside a forked child. The timed waits fix a steady-clock deadline once on entry and ask
 * MillisecondsLeft for the remainder before each poll, so a retry after an interrupted call never
 * restarts the limit. RestoreEndingSignals and SignalSelfAfter work together in the child: the
 * first makes sure the signal can end it, the second arranges for the signal to arrive.
 */
#include "support/child_process.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

// Clamps at 0 because poll takes a negative timeout as "wait forever". The cast drops fractions,
// so 0.4 ms left also counts as 0.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

bool WaitForChild(pid_t child, int* status, std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  // A pidfd becomes readable when the child ends: no polling of waitpid.
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  // waitpid alone decides whether the child has ended, and poll only sleeps until asking again is
  // worthwhile. That is why poll's result can be ignored: a timeout or an interrupting signal just
  // leads to another look.
  for (;;) {
    // Asked before the deadline is checked, so a child that has already ended is reported as ended
    // even with a limit of 0.
    const pid_t ended = ::waitpid(child, status, WNOHANG);
    if (ended == child) {
      if (pidfd >= 0) {
        ::close(pidfd);
      }
      return true;
    }
    const int left = MillisecondsLeft(deadline);
    if (ended < 0 || left == 0) {
      break;
    }
    if (pidfd >= 0) {
      pollfd ready{pidfd, POLLIN, 0};
      (void)::poll(&ready, 1, left);
    } else {
      ::usleep(1000);  // no pidfds on this kernel: look again shortly
    }
  }
  // Reached when time ran out or waitpid failed. SIGKILL cannot be caught or ignored, so the
  // blocking waitpid below can collect the child and leave no zombie. It writes to *status too, so
  // after a false return the status may tell of this kill.
  if (pidfd >= 0) {
    ::close(pidfd);
  }
  ::kill(child, SIGKILL);
  (void)::waitpid(child, status, 0);
  return false;
}

void RestoreEndingSignals() {
  for (int sig : {SIGINT, SIGHUP, SIGTERM, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGQUIT}) {
    std::signal(sig, SIG_DFL);
  }
  // A forked child inherits the signal mask as well as the ignored signals. A blocked signal would
  // stay pending even with its default action restored, so the mask is emptied too.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

std::optional<char> ReadByteWithin(int fd, std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    // With no time left this is poll with timeout 0, which still reports a byte that is already
    // waiting.
    const int polled = ::poll(&ready, 1, MillisecondsLeft(deadline));
    if (polled < 0 && errno == EINTR) {
      continue;
    }
    if (polled <= 0) {
      return std::nullopt;
    }
    char c = 0;
    const ssize_t n = ::read(fd, &c, 1);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    // A closed pipe also wakes poll; read then returns 0, which gives nothing, just as a read
    // error does.
    return n == 1 ? std::optional<char>(c) : std::nullopt;
  }
}

// Appends to *text without clearing it, and whatever arrived before a timeout or an error stays
// there when false is returned.
bool ReadToEndWithin(int fd, std::string* text, std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  char buffer[4096];
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, MillisecondsLeft(deadline));
    if (polled < 0 && errno == EINTR) {
      continue;
    }
    if (polled <= 0) {
      return false;
    }
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    // Only a read of 0 bytes, the end of the pipe, is success; a negative count is a read error.
    if (n <= 0) {
      return n == 0;
    }
    text->append(buffer, static_cast<size_t>(n));
  }
}

void SignalSelfAfter(int sig, std::chrono::nanoseconds delay) {
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = sig;
  timer_t timer{};
  // _exit skips the exit handlers and stream flushing that the forked child has inherited from the
  // test process.
  if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) {
    ::_exit(3);
  }
  // The interval stays zero, so the timer fires once. It is not deleted here, since that would
  // disarm it before the signal is sent.
  itimerspec when{};
  // The nanosecond field must stay below one second: a delay of 2500000000 ns becomes 2 s and
  // 500000000 ns.
  when.it_value.tv_sec = static_cast<time_t>(delay.count() / 1000000000);
  when.it_value.tv_nsec = static_cast<long>(delay.count() % 1000000000);
  if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0) {
    when.it_value.tv_nsec = 1;  // a zero time would disarm the timer
  }
  if (::timer_settime(timer, 0, &when, nullptr) != 0) {
    ::_exit(3);
  }
}

bool WaitForFileNamed(const std::filesystem::path& dir,
                      std::string_view marker,
                      std::chrono::milliseconds limit) {
  // The watch is set up before the folder is listed. A file that appears in between is then caught
  // by the events, while the other order would leave a gap in which it could be missed.
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch < 0 || ::inotify_add_watch(watch, dir.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
    if (watch >= 0) {
      ::close(watch);
    }
    return false;
  }
  const Clock::time_point deadline = Clock::now() + limit;
  bool seen = false;
  // One already there counts too.
  std::error_code ec;
  // The error_code forms keep the listing from throwing. If it fails, the loop ends and the events
  // alone decide.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    seen = seen || it->path().filename().string().find(marker) != std::string::npos;
  }
  // The events are read in place through a cast pointer, so the buffer needs the alignment of
  // inotify_event.
  alignas(inotify_event) char buffer[4096];
  while (!seen) {
    const int left = MillisecondsLeft(deadline);
    if (left == 0) {
      break;
    }
    pollfd ready{watch, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the deadline check, which ends the loop once
    // no time is left.
    if (::poll(&ready, 1, left) <= 0) {
      continue;
    }
    const ssize_t got = ::read(watch, buffer, sizeof buffer);
    for (ssize_t at = 0; got > 0 && at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // The name is padded with null bytes up to len, and building the view from a char pointer
      // stops at the first of them. A len of 0 means the event carries no name.
      if (event->len > 0 && std::string_view(event->name).find(marker) != std::string_view::npos) {
        seen = true;
      }
      // Events vary in length and one read can return several: a 16-byte header with len 16 puts
      // the next event 32 bytes on.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  ::close(watch);
  return seen;
}

}  // namespace testing_support

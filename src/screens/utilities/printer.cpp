#include "utilities/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace utilities {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The program `name` in one of the PATH's folders; empty when there is none.
fs::path FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) {
    return {};
  }
  std::string folders = path;
  size_t start = 0;
  while (start <= folders.size()) {
    const size_t end = folders.find(':', start);
    const std::string folder = folders.substr(start, end == std::string::npos ? end : end - start);
    if (!folder.empty()) {
      const fs::path candidate = fs::path(folder) / name;
      if (::access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) {
        return candidate;
      }
    }
    if (end == std::string::npos) {
      break;
    }
    start = end + 1;
  }
  return {};
}

// What a program of the sending did, with what it printed (the first
// kKept bytes of each stream).
struct Ran {
  enum class End { kNotStarted, kExited, kSignalled, kGivenUp, kTimedOut };
  End end = End::kNotStarted;
  int code = 0;  // the exit status, or the signal
  std::string out;
  std::string err;
};
constexpr size_t kKept = 16384;

// One sending: its deadline and the wait's report, shared by its programs.
struct Sending {
  Clock::time_point started;
  Clock::time_point deadline;
  const PrinterWait& wait;
  Clock::time_point last_report{};
};

// Stops the program and whatever it started (its own session and group):
// asked first, then killed; reaped when it goes within a moment.
void Stop(pid_t child) {
  for (int sig : {SIGTERM, SIGKILL}) {
    (void)::kill(-child, sig);
    for (int i = 0; i < 25; ++i) {
      int status = 0;
      const pid_t done = ::waitpid(child, &status, WNOHANG);
      if (done == child || (done < 0 && errno == ECHILD)) {
        return;
      }
      std::this_thread::sleep_for(milliseconds(20));
    }
  }
}

// Appends what `fd` holds now; false at its end (or a failure).
bool ReadSome(int fd, std::string& into) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<size_t>(std::min(static_cast<size_t>(n),
                                                       kKept - std::min(kKept, into.size()))));
      continue;
    }
    if (n < 0 && errno == EINTR) {
      continue;
    }
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

Ran Run(const fs::path& program, const std::vector<std::string>& args, Sending& sending) {
  Ran ran;
  int out_pipe[2];
  int err_pipe[2];
  if (::pipe2(out_pipe, O_CLOEXEC) != 0) {
    return ran;
  }
  if (::pipe2(err_pipe, O_CLOEXEC) != 0) {
    ::close(out_pipe[0]);
    ::close(out_pipe[1]);
    return ran;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  // A session of its own: no controlling terminal to write to or be
  // stopped by, and one group to stop with all it started. Signals as a
  // program expects them, whatever the screen's handlers are.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::vector<std::string> words = {program.filename().string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  if (spawned != 0) {
    ::close(out_pipe[0]);
    ::close(err_pipe[0]);
    return ran;
  }
  for (int fd : {out_pipe[0], err_pipe[0]}) {
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  pollfd streams[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* kept[2] = {&ran.out, &ran.err};
  constexpr milliseconds kQuiet{200};
  constexpr milliseconds kStep{100};
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) {
      // What it printed before it ended is kept; a program it left behind
      // holding the pipes open is not waited for.
      for (int i = 0; i < 2; ++i) {
        if (streams[i].fd >= 0) {
          (void)ReadSome(streams[i].fd, *kept[i]);
        }
      }
      ran.end = WIFEXITED(status) ? Ran::End::kExited : Ran::End::kSignalled;
      ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status);
      break;
    }
    const auto now = Clock::now();
    if (now >= sending.deadline) {
      Stop(child);
      ran.end = Ran::End::kTimedOut;
      break;
    }
    if (sending.wait && now - sending.started >= kQuiet && now - sending.last_report >= kStep) {
      sending.last_report = now;
      if (!sending.wait(std::chrono::duration_cast<milliseconds>(sending.deadline - now))) {
        Stop(child);
        ran.end = Ran::End::kGivenUp;
        break;
      }
    }
    const auto until = std::min(sending.deadline - now, Clock::duration(kStep));
    const int timeout =
        static_cast<int>(std::chrono::duration_cast<milliseconds>(until).count()) + 1;
    if (::poll(streams, 2, timeout) > 0) {
      for (int i = 0; i < 2; ++i) {
        if (streams[i].fd >= 0 && streams[i].revents != 0 && !ReadSome(streams[i].fd, *kept[i])) {
          ::close(streams[i].fd);
          streams[i].fd = -1;  // poll passes over it from now on
        }
      }
    }
  }
  for (const pollfd& stream : streams) {
    if (stream.fd >= 0) {
      ::close(stream.fd);
    }
  }
  return ran;
}

// The first line of what a program said, for a message.
std::string FirstLine(const Ran& ran) {
  for (const std::string* said : {&ran.err, &ran.out}) {
    const size_t start = said->find_first_not_of(" \t\r\n");
    if (start != std::string::npos) {
      const size_t end = said->find_first_of("\r\n", start);
      return said->substr(start, std::min<size_t>(end - start, 200));
    }
  }
  return {};
}

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

Printed SendToPrinter(const fs::path& path, const PrinterWait& wait, milliseconds limit) {
  using Outcome = Printed::Outcome;
  const fs::path lp = FindOnPath("lp");
  if (lp.empty()) {
    return {};
  }
  const auto started = Clock::now();
  Sending sending{started, started + limit, wait};
  const auto ended_early = [](const Ran& ran) -> std::optional<Printed> {
    if (ran.end == Ran::End::kGivenUp) {
      return Printed{Outcome::kGivenUp, {}};
    }
    if (ran.end == Ran::End::kTimedOut) {
      return Printed{Outcome::kTimedOut, {}};
    }
    return std::nullopt;
  };
  if (!Named("PRINTER") && !Named("LPDEST")) {
    const fs::path lpstat = FindOnPath("lpstat");
    if (lpstat.empty()) {
      return {};
    }
    const Ran asked = Run(lpstat, {"-d"}, sending);
    if (auto early = ended_early(asked)) {
      return *early;
    }
    if (asked.end != Ran::End::kExited || asked.code != 0 ||
        asked.out.find("destination:") == std::string::npos) {
      return {};
    }
  }
  std::error_code ec;
  const fs::path file = fs::absolute(path, ec);
  const Ran ran = Run(lp, {"--", ec ? path.string() : file.string()}, sending);
  if (auto early = ended_early(ran)) {
    return *early;
  }
  const std::string said = FirstLine(ran);
  const std::string after = said.empty() ? "" : ": " + said;
  switch (ran.end) {
    case Ran::End::kNotStarted:
      return {Outcome::kRefused, "lp could not be started"};
    case Ran::End::kSignalled:
      return {Outcome::kRefused, "lp ended by signal " + std::to_string(ran.code) + after};
    default:
      break;
  }
  if (ran.code != 0) {
    return {Outcome::kRefused,
            "lp did not take the file (exit status " + std::to_string(ran.code) + ")" + after};
  }
  return {Outcome::kSent, {}};
}

}  // namespace utilities

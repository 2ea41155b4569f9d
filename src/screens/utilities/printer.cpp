#include "utilities/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace utilities {

namespace {

namespace fs = std::filesystem;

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

struct Ran {
  bool started = false;
  int status = -1;  // the exit status; -1 when it did not exit by itself
  std::string out;
};

// Runs `program` with `args`, its standard input from /dev/null and its
// error output dropped; its standard output is kept.
Ran Run(const fs::path& program, const std::vector<std::string>& args) {
  Ran ran;
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) {
    return ran;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
  std::vector<std::string> words = {program.filename().string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  if (spawned == 0) {
    ran.started = true;
    char buffer[512];
    ssize_t n = 0;
    while ((n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
      if (n > 0) {
        ran.out.append(buffer, static_cast<size_t>(n));
      }
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ::close(pipe_fds[0]);
  return ran;
}

bool printing_off = false;

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

void AllowPrinting(bool allowed) {
  printing_off = !allowed;
}

bool PrinterReady() {
  if (printing_off || FindOnPath("lp").empty()) {
    return false;
  }
  if (Named("PRINTER") || Named("LPDEST")) {
    return true;
  }
  const fs::path lpstat = FindOnPath("lpstat");
  if (lpstat.empty()) {
    return false;
  }
  const Ran ran = Run(lpstat, {"-d"});
  return ran.status == 0 && ran.out.find("destination:") != std::string::npos;
}

data::Status PrintFile(const fs::path& path) {
  const fs::path lp = FindOnPath("lp");
  if (lp.empty()) {
    return data::Status::Failure("the lp program is not on the PATH");
  }
  const Ran ran = Run(lp, {"--", path.string()});
  if (!ran.started) {
    return data::Status::Failure("lp could not be started");
  }
  if (ran.status != 0) {
    return data::Status::Failure("lp did not take the file (exit status " +
                                 std::to_string(ran.status) + ")");
  }
  return data::Ok();
}

}  // namespace utilities

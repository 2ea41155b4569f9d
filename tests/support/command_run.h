#pragma once

// Runs the command line in process, as the program's main does, and keeps
// what it printed on each stream, so tests can check exit status and text.

#include <string>
#include <vector>

namespace testing_support {

struct CommandRun {
  int status = 0;
  std::string out;
  std::string err;
};

// The exit status and both streams of `varsitron ARGS...`.
CommandRun RunCli(const std::vector<std::string>& args);

}  // namespace testing_support

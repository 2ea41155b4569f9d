/*
 * Hands the arguments to the command line with two string streams as its outputs, then returns the
 * status with the collected text.
 */
#include "support/command_run.h"

#include <sstream>

#include "cli/command_line.h"

namespace testing_support {

CommandRun RunCli(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  CommandRun run;
  run.status = cli::RunCommandLine(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace testing_support

// Varsitron: handicapping one college-football season in the terminal.

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/features.h"
#include "cli/command_line.h"
#include "cli/standard_output.h"
#include "cli/visible_errors.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Messages quote names and data from outside: none reaches the terminal raw.
  cli::VisibleLines visible(std::cerr);
  std::ostream err(&visible);
  // Reports and exports keep the reason a write of standard output failed.
  cli::DescriptorOutput output(STDOUT_FILENO);
  std::ostream out(&output);
  return cli::RunCommandLine(args, out, err, app::Features());
}

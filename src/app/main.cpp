// Varsitron: handicapping one college-football season in the terminal.

#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/visible_errors.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Messages quote names and data from outside: none reaches the terminal raw.
  cli::VisibleLines visible(std::cerr);
  std::ostream err(&visible);
  return cli::RunCommandLine(args, std::cout, err);
}

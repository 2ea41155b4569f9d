// Varsitron: handicapping one college-football season in the terminal.

#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return cli::RunCommandLine(args, std::cout, std::cerr);
}

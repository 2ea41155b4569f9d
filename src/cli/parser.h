#pragma once

// The parser of the whole command line, built in one place so the program,
// its bash completion and its man page all read the same definitions: the
// program's options, then each subcommand of `Subcommands()` with its own
// options and, where it works on a season, `--season`.

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "cli/subcommand.h"

namespace cli {

// What parsing a command line leaves behind: the options that stand before
// any subcommand, and the chosen subcommand's run (empty without one).
struct ParsedLine {
  std::string season = ".";  // --season DIR
  bool skip_intro = false;   // --skip-intro
  CommandRun run;
};

// The program's parser, its options bound to `line`, which must outlive it.
std::unique_ptr<CLI::App> MakeParser(ParsedLine& line);

}  // namespace cli

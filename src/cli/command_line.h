#pragma once

// The command line: `varsitron [--season DIR] [--skip-intro]` runs the
// full-screen program; a subcommand (`new-season`, `report NAME`, ...) does
// one job and ends. Exit status 0 on success, 1 when an input is refused
// (the message names the file, row and reason), 2 on a usage error.

#include <iosfwd>
#include <string>
#include <vector>

#include "shell/feature_table.h"

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

// Parses `args` (without the program name) and runs what they ask for,
// writing to `out` and `err`; without a subcommand, the full-screen program
// over `features` (the program's feature table, handed down by main).
// Returns the exit status.
int RunCommandLine(const std::vector<std::string>& args,
                   std::ostream& out,
                   std::ostream& err,
                   const shell::FeatureTable& features = {});

// The program's version as `--version` prints it.
const char* VersionText();

}  // namespace cli

#pragma once

// The full-screen program: start-up, the menu bar and every feature, on the
// terminal, for the season folder of the command line.

#include "cli/subcommand.h"

namespace cli {

// Runs the program until the user leaves it; returns the exit status.
int RunFullScreen(CommandContext& cmd);

}  // namespace cli

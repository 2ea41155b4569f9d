#pragma once

// The full-screen program: start-up, the menu bar and every feature, on the
// terminal, for the season folder of the command line.

#include "cli/subcommand.h"
#include "shell/feature_table.h"

namespace cli {

// Runs the program over `features` until the user leaves it; returns the
// exit status.
int RunFullScreen(CommandContext& cmd, const shell::FeatureTable& features);

}  // namespace cli

#pragma once

// The check every subcommand that works on an existing season makes first.

#include "cli/subcommand.h"

namespace cli {

// True when --season names a folder that holds a season (and, when its
// SEASON.CFG names a game file, that file or no other), which it opens in
// ctx.opened (a change a killed copy left unfinished is finished then, and
// said on ctx.err); otherwise writes the message that says why to ctx.err
// and returns false (exit status 2).
bool RequireSeason(CommandContext& ctx);

}  // namespace cli

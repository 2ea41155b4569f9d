#pragma once

// Setup Program (Utilities): the season at a glance, its team list and
// conference table edited in place, and a new season started beside it.
// Every change is written at once; a write that fails shows its reason and
// changes nothing.

#include "shell/context.h"

namespace utilities {

// The Setup Program screen; returns on Esc. After a new season is made and
// the user chooses to switch, ctx.season is the new season.
void SetupProgram(shell::Context& ctx);

// For a folder that holds no season: says so, naming the folder, and offers
// to start an empty season of a chosen year there (its teams are then added
// in Setup Program). True when a season was started.
bool OfferNewSeason(shell::Context& ctx);

}  // namespace utilities

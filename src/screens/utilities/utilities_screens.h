#pragma once

// The Utilities items of the program: Missing Data, Write to File and Print
// Score Sheet.

#include "shell/context.h"

namespace utilities {

// Lists the games of the weeks before ctx.SelectedWeek that have no score and
// the week's games that have no line, a page of twelve at a time; Enter
// opens the score or line entry of the highlighted game, Esc leaves.
void MissingData(shell::Context& ctx);

}  // namespace utilities

#pragma once

// The Utilities items of the program: Missing Data, Write to File and Print
// Score Sheet.

#include "shell/context.h"

namespace utilities {

// Lists the games of the weeks before ctx.SelectedWeek that have no score and
// the week's games that have no line, a page of twelve at a time; Enter
// opens the score or line entry of the highlighted game, Esc leaves.
void MissingData(shell::Context& ctx);

// Asks what to write (the games or the team list as CSV, or a report with
// what it needs) and a file name, by default in the season folder; writes
// the file whole and shows its path.
void WriteToFile(shell::Context& ctx);

// Writes the score sheet of ctx.SelectedWeek beside the season's files and
// prints it with `lp` when a printer is set up; says where the file is.
void PrintScoreSheet(shell::Context& ctx);

}  // namespace utilities

#pragma once

// The system's printer, reached through its `lp` program. Programs are
// started directly (no shell), so no file name is ever read as a command.

#include <filesystem>

#include "data/result.h"

namespace utilities {

// True when `lp` is on the PATH and a printer is set up: PRINTER or LPDEST
// names one, or `lpstat -d` reports a default destination. Always false once
// printing is turned off.
bool PrinterReady();

// Turns printing off or back on for the process: the test runs, the key soak
// and the fuzzers drive Print Score Sheet and must never reach a real printer.
void AllowPrinting(bool allowed);

// Sends the file to the default printer with `lp`; a message when `lp`
// cannot be started or reports a failure.
data::Status PrintFile(const std::filesystem::path& path);

}  // namespace utilities

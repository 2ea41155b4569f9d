#pragma once

// The system's printer, reached through its `lp` program. Programs are
// started directly (no shell, so no file name is ever read as a command),
// in a session of their own with standard input from /dev/null; what they
// print is kept, never shown raw. A program that does not finish in time,
// or whose wait the user gives up, is stopped.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace utilities {

// The longest a sheet's sending (`lpstat -d`, then `lp`) may take.
inline constexpr std::chrono::milliseconds kPrinterWaitLimit{20000};

// Called about every 100 ms once the sending has lasted a moment, with the
// time left; returning false gives up at once.
using PrinterWait = std::function<bool(std::chrono::milliseconds left)>;

struct Printed {
  enum class Outcome {
    kNoPrinter,  // no `lp` on the PATH, or no printer set up
    kSent,       // `lp` took the file
    kRefused,    // `lp` could not be started or reported a failure (`why`)
    kGivenUp,    // the wait was given up
    kTimedOut,   // not done within the limit
  };
  Outcome outcome = Outcome::kNoPrinter;
  std::string why;
};

// Sends the file to the default printer when `lp` is on the PATH and a
// printer is set up: PRINTER or LPDEST names one, or `lpstat -d` reports a
// default destination. The file is named by its absolute path after "--",
// so no name is taken for an option.
Printed SendToPrinter(const std::filesystem::path& path,
                      const PrinterWait& wait = {},
                      std::chrono::milliseconds limit = kPrinterWaitLimit);

}  // namespace utilities

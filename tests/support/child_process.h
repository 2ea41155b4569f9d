#pragma once

// Waits on child processes and files with a deadline, so a test that goes
// wrong fails with a message instead of hanging the suite.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

// How long a test waits for a child or a file before it fails.
inline constexpr std::chrono::milliseconds kChildWaitLimit{60000};

// Waits at most `limit` for `child` to end and stores its wait status in
// *status. A child still running then is killed and reaped, and false is
// returned.
bool WaitForChild(pid_t child, int* status, std::chrono::milliseconds limit = kChildWaitLimit);

// In a forked child: the ending signals back to their default actions, so a
// test run started with them ignored (under nohup, as a background job)
// still ends its children with them.
void RestoreEndingSignals();

// Reads one byte from `fd` (a pipe a child writes to), waiting at most
// `limit`: the byte, or nothing at the pipe's end or when the time ran out.
std::optional<char> ReadByteWithin(int fd, std::chrono::milliseconds limit = kChildWaitLimit);

// Reads what `fd` (a pipe a child writes to) holds until its end, waiting
// at most `limit` in all; false when the time ran out first.
bool ReadToEndWithin(int fd, std::string* text, std::chrono::milliseconds limit = kChildWaitLimit);

// In a forked child: sends `sig` to this process once `delay` has passed on
// its own clock, counted from this call, so a kill trial picks its moment
// inside the child's work and no parent sleeps to give the child time. A
// delay of 0 sends it at once. The child ends with exit status 3 when no
// timer can be made.
void SignalSelfAfter(int sig, std::chrono::nanoseconds delay);

// Waits at most `limit` for a file whose name holds `marker` to be created
// in (or renamed into) `dir`, watching the folder's events; true when one
// was.
bool WaitForFileNamed(const std::filesystem::path& dir,
                      std::string_view marker,
                      std::chrono::milliseconds limit = kChildWaitLimit);

}  // namespace testing_support

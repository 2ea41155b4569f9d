#pragma once

// Files on their own: a name found in a folder without regard to case, a
// regular file read whole with a limit, a file outside any season written
// whole. The season's own files are read and written through data::Season
// (season.h): only whole records count, bytes after the last whole record
// are never destroyed, and writes hold an advisory lock on the game file and
// reach the disk before they return.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "data/result.h"
#include "data/season.h"

namespace data {

// The path of the file in `dir` whose name equals `name` without regard to
// case; dir / name when there is none.
std::filesystem::path FindFile(const std::filesystem::path& dir, std::string_view name);

// True when `dir` is a folder that has been deleted while it was still in
// use (the current folder of the program, for one): it has no name left.
bool FolderDeleted(const std::filesystem::path& dir);

// True for a game file's name: "VRX", two digits, ".DAT", without regard to
// case.
bool IsGameFileName(std::string_view name);

// The two-digit season year of a game file name ("VRX94.DAT" gives 94); 0
// when the name holds no two digits before its extension.
int16_t SeasonYear(std::string_view file_name);

// The bytes of the regular file `path`. A folder, a named pipe, a device or a
// file that cannot be read gives a message naming the file by `path` as it
// was given ("/dev/zero: is not a regular file"): a pipe would
// wait for ever, and a device never ends or swallows what is written to it.
// At most `max_bytes` are read: a longer file is a failure ("is longer
// than N bytes", and *too_long set when given), told from its size before
// anything is read, so a huge or sparse file costs no more than that.
// `shown`, when given, is what messages name the file instead (a program
// image by its name alone).
Result<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                           size_t max_bytes = SIZE_MAX,
                                           bool* too_long = nullptr,
                                           std::string_view shown = {});

// Writes `bytes` as the whole file `path` that belongs to no season (an
// export, a report written to a file): beside the old file, flushed and
// renamed over it, so the path holds the old text or the new, never a part.
// A new file is made the same way: a write that fails (a full disk) leaves
// no file where there was none. Failures name the whole path, as it was
// given ("could not be written" for a new file, "rewritten" for an old one).
Status WriteWholeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// True when `name` is the name of one of a season folder's own files, without
// regard to case: a game file (VRX??.DAT), the team file, GAMEINFO.CSV,
// ALIASES.CSV, SEASON.CFG, a screen image (.SCR) or a rewrite's temporary file.
bool IsSeasonFileName(std::string_view name);

}  // namespace data

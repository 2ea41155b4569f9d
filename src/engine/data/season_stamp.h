#pragma once

// What the season's files are on disk (identity, size, change times), to
// tell whether something read from them is still what they hold without
// reading them again.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace data {

struct FileStamp {
  bool present = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modified_ns = 0;
  int64_t changed_ns = 0;

  bool operator==(const FileStamp&) const = default;
};

// The settings file, the team list, the game file (the one the settings
// name) and GAMEINFO.CSV of a season (Season::Stamp). Two stamps are equal
// only when none of these files was replaced, written or touched in between.
struct SeasonStamp {
  std::vector<FileStamp> files;

  bool operator==(const SeasonStamp&) const = default;
};

// The stamp of the file `path` (links followed); not present when missing.
FileStamp StampFile(const std::filesystem::path& path);

}  // namespace data

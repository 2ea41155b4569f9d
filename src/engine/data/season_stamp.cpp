#include "data/season_stamp.h"

#include <sys/stat.h>

#include <string>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/season_settings.h"

namespace data {

namespace {

namespace fs = std::filesystem;

int64_t Nanoseconds(const struct timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

FileStamp Stamp(const fs::path& path) {
  FileStamp stamp;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    return stamp;
  }
  stamp.present = true;
  stamp.device = static_cast<uint64_t>(st.st_dev);
  stamp.inode = static_cast<uint64_t>(st.st_ino);
  stamp.size = static_cast<int64_t>(st.st_size);
  stamp.modified_ns = Nanoseconds(st.st_mtim);
  stamp.changed_ns = Nanoseconds(st.st_ctim);
  return stamp;
}

}  // namespace

SeasonStamp StampSeason(const fs::path& dir) {
  SeasonStamp stamp;
  stamp.files.push_back(Stamp(dir / kSettingsFileName));
  stamp.files.push_back(Stamp(dir / kTeamFileName));
  stamp.files.push_back(Stamp(dir / kGameInfoFileName));
  // The game file is named by the settings' year; a season whose settings
  // cannot be read stamps no game file (the settings' own stamp shows a
  // change to them).
  auto game_file = GameFilePath(dir);
  stamp.files.push_back(game_file ? Stamp(*game_file) : FileStamp{});
  return stamp;
}

}  // namespace data

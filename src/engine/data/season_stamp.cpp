#include "data/season_stamp.h"

#include <sys/stat.h>

#include <string>

#include "data/game_info.h"
#include "data/season.h"
#include "data/season_settings.h"

namespace data {

namespace fs = std::filesystem;

namespace {

int64_t Nanoseconds(const struct timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

FileStamp StampFile(const fs::path& path) {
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

SeasonStamp Season::Stamp() const {
  SeasonStamp stamp;
  stamp.files.push_back(StampFile(FilePath(kSettingsFileName)));
  stamp.files.push_back(StampFile(FilePath(kTeamFileName)));
  stamp.files.push_back(StampFile(FilePath(kGameInfoFileName)));
  // The game file is named by the settings' year; a season whose settings
  // cannot be read stamps no game file (the settings' own stamp shows a
  // change to them).
  auto game_file = GameFilePath();
  stamp.files.push_back(game_file ? StampFile(*game_file) : FileStamp{});
  return stamp;
}

}  // namespace data

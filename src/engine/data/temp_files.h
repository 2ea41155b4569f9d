#pragma once

// The temporary files of whole-file rewrites. Each is named after the file it
// will replace ("VRXTEAM.LST.vrxtmp-XXXXXX"), lives in that file's folder,
// is locked by the copy of the program that writes it, and is listed here so
// a signal handler can remove it. A leftover of a killed copy is recognised
// by its name and by nobody holding its lock.

#include <filesystem>

#include "data/result.h"

namespace data {

// The marker between a file's name and the random part of its temporary.
inline constexpr const char* kTempMarker = ".vrxtmp-";

// A temporary file beside `target`, open for writing, locked and listed
// for removal on a signal. Removed when destroyed unless it was renamed.
class TempFile {
 public:
  TempFile() = default;
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Creates the file in target's folder with target's permissions.
  Status Create(const std::filesystem::path& target);
  int fd() const { return fd_; }
  // "rewritten" when the target existed as the temporary was made, else
  // "written": the word of a failure's message about the target.
  const char* Done() const { return replaces_ ? "rewritten" : "written"; }
  const std::filesystem::path& path() const { return path_; }
  // Renames the file over `target`; afterwards there is nothing to remove.
  // With `kept_fd`, the open file and its lock are handed over in *kept_fd
  // instead of being closed, so the new file is locked from its first moment.
  Status RenameOver(const std::filesystem::path& target, int* kept_fd = nullptr);
  // Leaves the file where it is, closed and off the signal handlers' list:
  // a commit's journal names it, so the next copy to open the season needs it.
  void Keep();

 private:
  void Remove();
  std::filesystem::path path_;
  int fd_ = -1;
  int slot_ = -1;
  bool replaces_ = true;
};

// Removes every listed temporary file with async-signal-safe calls only;
// for signal handlers and the fatal path.
void RemoveTempFilesNow();

// Removes from `folder` the temporaries of this program's naming that no
// running copy holds locked, and returns how many were removed.
int RemoveLeftoverTempFiles(const std::filesystem::path& folder);

}  // namespace data

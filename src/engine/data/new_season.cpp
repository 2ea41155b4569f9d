/*
 * Builds the contents of a new season from an earlier one and puts a season's files on disk,
 * either as a new folder or inside a folder that exists already. SeasonAfter gathers and checks
 * the teams, aliases and conferences without writing; CreateSeason takes such a NewSeason, writes
 * it into a locked staging folder beside the target and renames that into place, so the target
 * name appears with its files complete. StartSeasonHere writes directly into the season's own
 * folder under a lock on that folder. The link to the previous season is kept as text relative to
 * the new folder, made by PreviousFolderText.
 */
#include "data/new_season.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "data/season_files.h"
#include "text/plain_text.h"

namespace data {

namespace fs = std::filesystem;

namespace {

// Every fault of a team list read from a season's team file, one line each
// naming its record; empty when the list can be copied as it is. A team file
// of random bytes still decodes into records, so each field is checked as a
// team list written by this program would hold it.
std::string TeamFileFaults(const std::vector<TeamRecord>& teams, const ConferenceTable& table) {
  std::string faults;
  // Each fault starts with a newline, so the list can follow the colon of SeasonAfter's message.
  // Records are numbered from 1, hence the index plus one at each call.
  auto fault = [&](size_t record, const std::string& why) {
    faults += "\n  record " + std::to_string(record) + ": " + why;
  };
  for (size_t i = 0; i < teams.size(); ++i) {
    const TeamRecord& t = teams[i];
    const std::string_view name = text::Trim(t.TeamName.view());
    if (name.empty()) {
      fault(i + 1, "the name is empty");
    } else if (std::any_of(t.TeamName.bytes.begin(), t.TeamName.bytes.end(), [](char c) {
                 const auto b = static_cast<unsigned char>(c);
                 // The cast matters where char is signed: a code page 437 letter such as 0x82
                 // would be negative there, and would pass as less than 0x20.
                 return b < 0x20 || b == 0x7F || b == 0xFF;
               })) {
      fault(i + 1, "the name holds a byte that is no character");
    } else {
      // Only earlier records are compared, so a pair of equal names is reported once, on the later
      // record. An empty name never gets here, so two of them are not called duplicates.
      for (size_t j = 0; j < i; ++j) {
        if (text::EqualIgnoringCase(name, text::Trim(teams[j].TeamName.view()))) {
          fault(i + 1, "the name is the name of record " + std::to_string(j + 1));
          break;
        }
      }
    }
    if (t.HomeSurface != 1 && t.HomeSurface != 2) {
      fault(i + 1, "home surface " + std::to_string(t.HomeSurface) +
                       " is neither 1 (natural) nor 2 (artificial)");
    }
    if (t.Conference < 1 || t.Conference > table.Count()) {
      fault(i + 1, "conference code " + std::to_string(t.Conference) +
                       " is not in the conference table (1-" + std::to_string(table.Count()) +
                       ")");
    }
  }
  return faults;
}


std::string Reason() {
  return std::strerror(errno);
}

// Writes a new file and flushes it to the disk.
Status WriteNewFile(const fs::path& path, const std::string& bytes) {
  // O_EXCL makes the open fail when the name is already taken, so an existing file is never
  // truncated or overwritten.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    return Status::Failure(path.filename().string() + ": cannot be created (" + Reason() + ")");
  }
  size_t done = 0;
  // A write may take only part of the bytes, so the loop goes on from what is done. Empty text
  // skips it and still leaves a flushed, empty file.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      // The reason is taken before the close, which may change errno.
      const std::string reason = Reason();
      ::close(fd);
      return Status::Failure(path.filename().string() + ": write failed (" + reason + ")");
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const std::string reason = Reason();
    ::close(fd);
    return Status::Failure(path.filename().string() + ": could not be flushed (" + reason + ")");
  }
  ::close(fd);
  return Ok();
}

// Flushes the folder's own entries, since fsync on a file does not promise that its name has
// reached the disk. It is a best effort: a failure is not reported.
void SyncFolder(const fs::path& folder) {
  if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
    (void)::fsync(fd);
    ::close(fd);
  }
}

// The encoded records stand back to back, without header or separator, so an empty list gives an
// empty file.
std::string TeamFileText(const std::vector<TeamRecord>& teams) {
  std::string bytes;
  for (const TeamRecord& team : teams) {
    const auto record = EncodeTeam(team);
    bytes.append(record.begin(), record.end());
  }
  return bytes;
}

// Stops at the first file that fails and leaves the earlier ones where they are; CreateSeason then
// removes the whole staging folder.
Status WriteSeasonFiles(const fs::path& folder, const NewSeason& season) {
  if (Status s = WriteNewFile(folder / std::string(kTeamFileName), TeamFileText(season.teams));
      !s) {
    return s;
  }
  if (Status s = WriteNewFile(folder / GameFileName(season.settings.year), ""); !s) {
    return s;
  }
  if (Status s = WriteNewFile(folder / std::string(kSettingsFileName),
                              FormatSeasonSettings(season.settings));
      !s) {
    return s;
  }
  // Without aliases no alias file is made at all.
  if (!season.aliases.empty()) {
    if (Status s =
            WriteNewFile(folder / std::string(kAliasesFileName), FormatAliases(season.aliases));
        !s) {
      return s;
    }
  }
  SyncFolder(folder);
  return Ok();
}

// The hidden folder a new season is written in before it takes its name:
// ".NAME.new-XXXXXX" beside it.
std::string StagingPrefix(const fs::path& dir) {
  // CreateSeason makes its staging folders with this prefix and RemoveLeftoverStaging finds them
  // by it, so both must pass the folder without a trailing slash.
  return "." + dir.filename().string() + ".new-";
}

}  // namespace

int RemoveLeftoverStaging(const fs::path& given) {
  fs::path dir = given;
  // The second condition ends the loop at the root: "/" has no file name, and its parent is
  // itself.
  while (!dir.has_filename() && dir.has_relative_path()) {
    dir = dir.parent_path();
  }
  std::error_code ec;
  fs::path parent = dir.parent_path();
  if (parent.empty()) {
    parent = ".";
  }
  const std::string prefix = StagingPrefix(dir);
  int removed = 0;
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code kind_ec;
    // The 6 stands for the characters mkdtemp puts in place of the X's. For season2026 the prefix
    // ".season2026.new-" has 16 characters, so only names of 22 match. symlink_status does not
    // follow a link, so a link to a folder is passed over.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0 ||
        !fs::is_directory(fs::symlink_status(it->path(), kind_ec))) {
      continue;
    }
    // A copy still writing its staging folder holds its lock.
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      continue;
    }
    // The system drops a flock when its holder dies, so a killed copy's folder can be locked here,
    // while LOCK_NB makes a busy one fail at once instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      std::error_code remove_ec;
      fs::remove_all(it->path(), remove_ec);
      // A folder that could be removed only in part is not counted.
      removed += remove_ec ? 0 : 1;
    }
    ::close(fd);
  }
  return removed;
}

Status CreateSeason(const fs::path& given, const NewSeason& season) {
  std::error_code ec;
  const std::string shown = given.string();
  if (std::string why = PreviousFolderProblem(season.settings.previous); !why.empty()) {
    return Status::Failure("the folder " + season.settings.previous + " cannot be named in " +
                           std::string(kSettingsFileName) + " (" + why + "); nothing was created");
  }
  // "season2026/" (as completion types it) names the folder season2026.
  fs::path dir = given;
  while (!dir.has_filename() && dir.has_relative_path()) {
    dir = dir.parent_path();
  }
  // The link itself is looked at, not its target, so a symbolic link under this name is refused
  // even when it leads to an empty folder.
  if (fs::exists(fs::symlink_status(dir, ec))) {
    if (!fs::is_directory(fs::symlink_status(dir, ec))) {
      return Status::Failure(shown + " already exists and is not a folder; nothing was created");
    }
    if (!fs::is_empty(dir, ec)) {
      return Status::Failure("the folder " + shown + " already holds files; nothing was created");
    }
  }
  fs::path parent = dir.parent_path();
  // A bare name such as "season2026" has no parent path; its parent is the current folder.
  if (parent.empty()) {
    parent = ".";
  }
  if (!fs::is_directory(parent, ec)) {
    return Status::Failure("the folder " + parent.string() +
                           " does not exist; nothing was created");
  }
  // A staging folder a killed copy left goes first.
  (void)RemoveLeftoverStaging(dir);
  // The staging folder lies in the same parent as the target, because rename cannot move a folder
  // to another file system. mkdtemp writes the final name into temp_name itself.
  std::string temp_name = (parent / (StagingPrefix(dir) + "XXXXXX")).string();
  if (::mkdtemp(temp_name.data()) == nullptr) {
    return Status::Failure("cannot create a folder beside " + shown + " (" + Reason() +
                           "); nothing was created");
  }
  const fs::path temp = temp_name;
  // Locked while it is written, so no other copy takes it for a leftover.
  const int staging_lock = ::open(temp.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (staging_lock >= 0) {
    (void)::flock(staging_lock, LOCK_EX);
  }
  // Closes the folder on every return, so the lock lasts through the rename or, after a failure,
  // through the removal of the staging folder.
  struct Closer {
    int fd;
    ~Closer() {
      if (fd >= 0) {
        ::close(fd);
      }
    }
  } closer{staging_lock};
  Status written = WriteSeasonFiles(temp, season);
  // mkdtemp creates the folder for its owner alone (0700), so the mode is widened before the
  // folder takes its final name.
  if (written) {
    (void)::chmod(temp.c_str(), 0755);
    // Renaming onto an empty folder replaces it; anything else fails here.
    if (::rename(temp.c_str(), dir.c_str()) != 0) {
      written =
          Status::Failure("cannot create " + shown + " (" + Reason() + "); nothing was created");
    }
  }
  if (!written) {
    fs::remove_all(temp, ec);
    return written;
  }
  // The rename changed the parent's entries, so the parent is flushed too.
  SyncFolder(parent);
  return Ok();
}

Status StartSeasonHere(const Season& season, const SeasonSettings& settings) {
  const fs::path& dir = season.folder();
  const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    return Status::Failure(dir.string() + ": cannot be opened (" + Reason() + ")");
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }  // closing releases the lock
  } closer{folder};
  // Only a copy starting a season here takes this lock, for a moment.
  while (::flock(folder, LOCK_EX) != 0) {
    if (errno != EINTR) {
      return Status::Failure(dir.string() + ": cannot be locked (" + Reason() + ")");
    }
  }
  // An empty problem text means that the folder now holds a season. The test has to come after the
  // lock, or two copies could both find the folder free and both start one.
  if (season.FolderProblem().empty()) {
    return Status::Failure("another copy of the program has started a season in " +
                           dir.string() + " meanwhile; nothing was written");
  }
  // A settings file there on its own is replaced; the files of the season
  // are new, so nothing of another copy can be written over.
  const std::string text = FormatSeasonSettings(settings);
  if (Status s = WriteWholeFile(season.FilePath(kSettingsFileName), {text.begin(), text.end()});
      !s) {
    return s;
  }
  if (Status s = WriteNewFile(dir / GameFileName(settings.year), ""); !s) {
    return s;
  }
  if (Status s = WriteNewFile(dir / std::string(kTeamFileName), ""); !s) {
    return s;
  }
  SyncFolder(dir);
  return Ok();
}

// Gives the text to store for the previous folder: for /data/season2025 seen from /data/season2026
// it is "../season2025". weakly_canonical accepts a path whose last parts do not exist, which dir
// may not yet. When no relative path can be formed, the full target is used.
Result<std::string> PreviousFolderText(const fs::path& previous, const fs::path& dir) {
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(fs::absolute(dir, ec), ec);
  const fs::path target = fs::weakly_canonical(fs::absolute(previous, ec), ec);
  const fs::path relative = target.lexically_relative(base);
  std::string text = (relative.empty() ? target : relative).string();
  if (std::string why = PreviousFolderProblem(text); !why.empty()) {
    return Result<std::string>::Failure("the folder " + text + " cannot be named in " +
                                        std::string(kSettingsFileName) + " (" + why + ")");
  }
  return text;
}

Result<std::string> PreviousSeasonFor(const fs::path& previous, const fs::path& dir, int year) {
  if (std::string why = PreviousSeasonProblem(dir, year, previous); !why.empty()) {
    return Result<std::string>::Failure(previous.string() + ": " + why);
  }
  return PreviousFolderText(previous, dir);
}

// An empty folder clears the link to the previous season; otherwise the folder must pass
// PreviousSeasonProblem before its text is stored. The staking is replaced in both cases, but only
// once the folder has been accepted.
Status SetSeasonSettings(const Season& season, std::string_view folder,
                         const StakingSettings& staking) {
  return season.ChangeSettings([&](SeasonSettings& settings) {
    settings.previous.clear();
    if (!folder.empty()) {
      const fs::path typed{std::string(folder)};
      // A relative folder is taken from the season's folder, not from the working directory, which
      // matches how PreviousFolderText writes it.
      const fs::path previous = typed.is_absolute() ? typed : season.folder() / typed;
      if (std::string why = PreviousSeasonProblem(season.folder(), settings.year, previous);
          !why.empty()) {
        return Status::Failure(std::string(folder) + ": " + why);
      }
      auto text = PreviousFolderText(previous, season.folder());
      if (!text) {
        return Status::Failure(text.error());
      }
      settings.previous = std::move(*text);
    }
    settings.staking = staking;
    return Ok();
  });
}

// Reads everything from the earlier season and writes nothing, so any failure leaves the disk as
// it was. Teams, aliases and conferences carry over; the staking settings are not copied.
Result<NewSeason> SeasonAfter(const Season& from, const fs::path& dir, int year) {
  using R = Result<NewSeason>;
  if (std::string why = from.FolderProblem(); !why.empty()) {
    return R::Failure(why);
  }
  auto settings = from.Settings();
  if (!settings) {
    return R::Failure(settings.error());
  }
  auto teams = from.ReadTeams();
  if (!teams) {
    return R::Failure(teams.error());
  }
  // The conference codes are checked against the same table the new season receives, so the copied
  // teams fit it.
  if (std::string faults = TeamFileFaults(*teams, settings->conferences); !faults.empty()) {
    return R::Failure((from.folder() / kTeamFileName).string() +
                      ": the team file is damaged; nothing was created:" + faults);
  }
  auto aliases = LoadAliases(from);
  if (!aliases) {
    return R::Failure(aliases.error());
  }
  NewSeason season;
  season.settings.year = year;
  season.settings.conferences = settings->conferences;
  season.settings.from_file = true;
  auto previous = PreviousFolderText(from.folder(), dir);
  if (!previous) {
    return R::Failure(previous.error() + "; nothing was created");
  }
  season.settings.previous = std::move(*previous);
  season.teams = std::move(*teams);
  season.aliases = std::move(*aliases);
  return season;
}

}  // namespace data

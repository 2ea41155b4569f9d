#pragma once

// Starting a season: a new folder holding the team file, an empty game file
// named from the year, SEASON.CFG and, when there are any, the aliases. The
// folder appears whole or not at all.

#include <filesystem>
#include <vector>

#include "data/records.h"
#include "data/result.h"
#include "data/season.h"
#include "data/season_settings.h"
#include "data/team_aliases.h"

namespace data {

struct NewSeason {
  SeasonSettings settings;        // year, previous season, conference table
  std::vector<TeamRecord> teams;  // in the order the team file is to hold
  AliasTable aliases;
};

// Creates `dir` holding `season`. `dir` must not exist yet, or be an empty
// folder. The files are written and flushed in a new folder beside `dir`
// that is then renamed to `dir`; on failure nothing is left behind.
Status CreateSeason(const std::filesystem::path& dir, const NewSeason& season);

// Removes the staging folders of `dir` ("." + its name + ".new-XXXXXX"
// beside it) that killed copies left; one a copy is still writing is kept
// (it holds the folder's lock). Returns how many went.
int RemoveLeftoverStaging(const std::filesystem::path& dir);

// Starts a season in the folder of `season`, a folder that holds no season yet (no team file
// and no game file, see SeasonFolderProblem): SEASON.CFG with `settings`, an
// empty game file named from the year and an empty team file. No other file
// is made (a game file named by the default year would be a second one).
// Two copies starting a season in one folder take turns on the folder's lock,
// and the second is refused, with nothing written, because the folder then
// holds the first one's season; so no team the first one added is lost.
Status StartSeasonHere(const Season& season, const SeasonSettings& settings);

// The folder `previous` as SEASON.CFG's `previous` names it from the season
// folder `dir`: relative to it where it can be; refused when the text could
// not be read back (PreviousFolderProblem).
Result<std::string> PreviousFolderText(const std::filesystem::path& previous,
                                       const std::filesystem::path& dir);
// PreviousFolderText for a previous season of the season of `year` in
// `dir`, refused with a message naming `previous` as given when it cannot
// be that (PreviousSeasonProblem).
Result<std::string> PreviousSeasonFor(const std::filesystem::path& previous,
                                      const std::filesystem::path& dir,
                                      int year);

// Names `previous` (typed relative to the season's folder, or absolute;
// empty for none) as the season's previous season in SEASON.CFG and sets its
// staking values, read and written in one locked step: all or nothing. A
// folder is refused, naming it as typed, as PreviousSeasonFor refuses it.
Status SetSeasonSettings(const Season& season, std::string_view previous,
                         const StakingSettings& staking);

// The season of `year` that follows the season in `from`: its team list,
// conference table and aliases, with `previous` naming `from` as seen from
// `dir`. No games are carried over.
Result<NewSeason> SeasonAfter(const Season& from, const std::filesystem::path& dir, int year);

}  // namespace data

#pragma once

// Starting a season: a new folder holding the team file, an empty game file
// named from the year, SEASON.CFG and, when there are any, the aliases. The
// folder appears whole or not at all.

#include <filesystem>
#include <vector>

#include "data/records.h"
#include "data/result.h"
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

// The season of `year` that follows the season in `from`: its team list,
// conference table and aliases, with `previous` naming `from` as seen from
// `dir`. No games are carried over.
Result<NewSeason> SeasonAfter(const std::filesystem::path& from,
                              const std::filesystem::path& dir,
                              int year);

}  // namespace data

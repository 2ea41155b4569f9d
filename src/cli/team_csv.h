#pragma once

// A season's team list from a CSV file with the header
// `team,conference,home_surface` (read by the columns' names, in any order;
// without `home_surface` every team plays on natural grass). Names are
// stored in the team file's character set, code page 437. Every faulty row
// is named, and a file with any fault gives no list at all.
//
// Shortening, when asked for, turns a name longer than 14 characters into
// one that fits: first "State" becomes "St"; if still too long, "Northern",
// "Southern", "Eastern", "Western" and "Central" become "N", "S", "E", "W"
// and "C"; then the name is cut to 14. A label longer than 8 characters goes
// through the same steps and is cut to 8. Two names (or labels) that come
// out the same refuse the file. Each shortened name keeps its original as an
// alias.

#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "data/result.h"
#include "data/season_settings.h"
#include "data/team_aliases.h"
#include "data/team_names.h"

namespace cli {

// The longest team CSV read: 10^5 teams, ten times the largest team list
// the program is built for, at 160 bytes a row. A longer file is refused
// before it is read.
inline constexpr size_t kLongestTeamCsv = size_t{16} << 20;

struct TeamCsv {
  std::vector<data::TeamRecord> teams;  // in alphabetical order, without regard to case
  data::ConferenceTable conferences;
  data::AliasTable aliases;          // original name -> stored name, for shortened names
  std::vector<std::string> changes;  // what was shortened or assumed, one line each
};

// The team list of `text`. `file_name` starts every message; a refusal
// lists every faulty row on its own line ("FILE line N: reason").
data::Result<TeamCsv> ReadTeamCsv(std::string_view text, std::string_view file_name, bool shorten);

// The shortening rule of data/team_names.h.
using data::ShortenName;

}  // namespace cli

#pragma once

// Other spellings of the season's team names, in ALIASES.CSV of the season
// folder (`alias,team` rows): the names a data source gives ("Mississippi
// State") beside the 14-character names of the team file ("Mississippi St").
// Both columns are UTF-8 text, the team column being the team's name as the
// screen shows it. A folder without the file has no aliases.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/result.h"
#include "data/season.h"

namespace data {

inline constexpr std::string_view kAliasesHeader = "alias,team";

struct TeamAlias {
  std::string alias;
  std::string team;
  friend bool operator==(const TeamAlias&, const TeamAlias&) = default;
};

class AliasTable {
 public:
  // The team `alias` names, compared without regard to case and to leading
  // and trailing spaces; none when the table does not know it.
  std::optional<std::string> TeamFor(std::string_view alias) const;
  // Gives `alias` the team `team`, in place of what it named before.
  void Put(std::string_view alias, std::string_view team);
  // Forgets `alias` (compared as by TeamFor).
  void Remove(std::string_view alias);
  // Makes every alias of `old_team` name `new_team`; the number changed.
  int RenameTeam(std::string_view old_team, std::string_view new_team);
  // After the team `old_team` was renamed `new_team`: its aliases name the new
  // name, the old name becomes one of them, and the new name is no alias.
  void TeamRenamed(std::string_view old_team, std::string_view new_team);
  const std::vector<TeamAlias>& rows() const { return rows_; }
  bool empty() const { return rows_.empty(); }

 private:
  std::vector<TeamAlias> rows_;
  // Each row's place by its alias as compared, so a long file is read in
  // time that grows with it.
  std::unordered_map<std::string, size_t> index_;
};

// The table that the file's text holds (header `alias,team`, read by its
// names), or a message naming the file and the line at fault.
Result<AliasTable> ParseAliases(std::string_view text);
// The file's text: the header and one row per alias.
std::string FormatAliases(const AliasTable& table);

// The season's aliases; an empty table when the folder has no ALIASES.CSV.
Result<AliasTable> LoadAliases(const Season& season);

}  // namespace data

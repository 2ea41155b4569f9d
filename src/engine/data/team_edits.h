#pragma once

// Changes to a season's team list and conference table, each checked and
// written at once: the team file stays in alphabetical order (without regard
// to case), a rename reaches every game record and both side files, and a
// team or conference still in use cannot be removed. Every change reads,
// checks and writes in one locked step (SeasonLock), so it never writes over
// another copy's change with stale data, and a check (a team no game names)
// still holds when the change is written.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "data/result.h"
#include "data/season.h"
#include "data/season_import.h"

namespace data {

inline constexpr size_t kTeamNameWidth = 14;

// Why `name` cannot be a team's name among `teams`: empty, longer than 14
// characters, or the name of another team (without regard to case; the team
// at index `except` does not count). Empty when the name is fine.
std::string TeamNameProblem(const std::vector<TeamRecord>& teams,
                            std::string_view name,
                            int except = -1);

// The number of game records that name `name` as either team.
int GamesNaming(const std::vector<GameRecord>& games, const NameText& name);

// Adds a team; refused when its name is a problem or its conference is not
// in the season's table.
Status AddTeam(const Season& season, const TeamRecord& team);

// Renames team `old_name` to `new_name` in one commit: every game record
// naming it, the team file, GAMEINFO.CSV and the aliases (whose UTF-8 names
// `codec` gives), where the old name stays as an alias of the new one.
// Refused when the new name is a problem or game records already name it
// (they would become this team's games); a failed write changes no file.
Status RenameTeam(const Season& season,
                  std::string_view old_name,
                  std::string_view new_name,
                  const TextCodec& codec,
                  int* games_changed = nullptr);

// Gives a team conference `code`; with `in_games`, Conf1/Conf2 of its games
// too, the team file and the game file in one commit.
Status SetTeamConference(const Season& season,
                         std::string_view name,
                         int16_t code,
                         bool in_games,
                         int* games_changed = nullptr);
// Gives a team home surface 1 (natural grass) or 2 (artificial turf).
Status SetTeamSurface(const Season& season, std::string_view name, int16_t surface);
// Removes a team; refused while a game record names it.
Status DeleteTeam(const Season& season, std::string_view name);

// Adds a conference as the next code; *code (when given) is that code.
Status AddConference(const Season& season, std::string_view label, int16_t* code);
// Gives conference `code` a new label.
Status RenameConference(const Season& season, int code, std::string_view label);
// Removes the last conference of the table; refused while a team or a game
// record has its code, and for any code but the last (codes run from 1
// without gaps).
Status DeleteConference(const Season& season, int code);

}  // namespace data

#include "data/team_edits.h"

#include <algorithm>

#include "data/bet_log.h"
#include "data/game_info.h"
#include "data/season.h"
#include "data/season_settings.h"
#include "data/team_aliases.h"
#include "data/team_list.h"
#include "text/cp437.h"
#include "text/plain_text.h"

namespace data {

namespace {

// A name of the team list quoted in a message: UTF-8, as every message is.
std::string Shown(std::string_view name) {
  return text::Cp437NameForMessage(text::TrimEnd(name));
}

// The index of the team named `name` (its field, padding ignored); -1.
int IndexOf(const std::vector<TeamRecord>& teams, std::string_view name) {
  const NameText field = NameText::From(text::TrimEnd(name));
  for (size_t i = 0; i < teams.size(); ++i) {
    if (teams[i].TeamName == field) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

Status SortedWrite(const Season& season, std::vector<TeamRecord> teams) {
  SortTeams(teams);
  return season.WriteTeams(teams);
}

// The teams and the index of `name` among them, or a message.
Status FindTeam(const Season& season,
                std::string_view name,
                std::vector<TeamRecord>& teams,
                int& index) {
  auto read = season.ReadTeams();
  if (!read) {
    return Status::Failure(read.error());
  }
  teams = std::move(*read);
  index = IndexOf(teams, name);
  if (index < 0) {
    return Status::Failure("\"" + Shown(name) + "\" is no longer in the team list");
  }
  return Ok();
}

bool ConferenceInUse(const std::vector<TeamRecord>& teams,
                     const std::vector<GameRecord>& games,
                     int code) {
  return std::any_of(teams.begin(), teams.end(),
                     [&](const TeamRecord& t) { return t.Conference == code; }) ||
         std::any_of(games.begin(), games.end(),
                     [&](const GameRecord& g) { return g.Conf1 == code || g.Conf2 == code; });
}

}  // namespace

std::string TeamNameProblem(const std::vector<TeamRecord>& teams,
                            std::string_view name,
                            int except) {
  const std::string trimmed(text::TrimEnd(name));
  if (trimmed.empty() || trimmed.find_first_not_of(' ') == std::string::npos) {
    return "a team needs a name";
  }
  if (trimmed.front() == ' ') {
    return "a name cannot start with a space";
  }
  if (trimmed.size() > kTeamNameWidth) {
    return "\"" + Shown(trimmed) + "\" is longer than 14 characters";
  }
  for (size_t i = 0; i < teams.size(); ++i) {
    if (static_cast<int>(i) != except && SameTeamName(teams[i].TeamName.view(), trimmed)) {
      return "\"" + Shown(teams[i].TeamName.Trimmed()) + "\" is already in the team list";
    }
  }
  // An import matches names without case, spaces and punctuation: "Texas
  // AM" beside "Texas A&M" would take its games.
  const std::string loose = text::LooseName(trimmed);
  for (size_t i = 0; i < teams.size() && !loose.empty(); ++i) {
    if (static_cast<int>(i) != except && text::LooseName(teams[i].TeamName.Trimmed()) == loose) {
      return "\"" + Shown(trimmed) + "\" is \"" + Shown(teams[i].TeamName.Trimmed()) +
             "\" once case, spaces and punctuation are left out";
    }
  }
  return {};
}

int GamesNaming(const std::vector<GameRecord>& games, const NameText& name) {
  return static_cast<int>(std::count_if(games.begin(), games.end(), [&](const GameRecord& g) {
    return g.Team1 == name || g.Team2 == name;
  }));
}

Status AddTeam(const Season& season, const TeamRecord& team) {
  SeasonLock lock;
  if (Status s = lock.Take(season); !s) {
    return s;
  }
  auto teams = season.ReadTeams();
  if (!teams) {
    return Status::Failure(teams.error());
  }
  if (std::string why = TeamNameProblem(*teams, team.TeamName.view()); !why.empty()) {
    return Status::Failure(why);
  }
  auto settings = season.ReadSettings();
  if (!settings) {
    return Status::Failure(settings.error());
  }
  if (settings->conferences.Label(team.Conference).empty()) {
    return Status::Failure("conference " + std::to_string(team.Conference) +
                           " is not in the season's table");
  }
  teams->push_back(team);
  return SortedWrite(season, std::move(*teams));
}

Status RenameTeam(const Season& season,
                  std::string_view old_name,
                  std::string_view new_name,
                  const TextCodec& codec,
                  int* games_changed) {
  if (games_changed != nullptr) {
    *games_changed = 0;
  }
  SeasonLock lock;
  if (Status s = lock.Take(season); !s) {
    return s;
  }
  std::vector<TeamRecord> teams;
  int index = -1;
  if (Status s = FindTeam(season, old_name, teams, index); !s) {
    return s;
  }
  if (std::string why = TeamNameProblem(teams, new_name, index); !why.empty()) {
    return Status::Failure(why);
  }
  const NameText from = teams[static_cast<size_t>(index)].TeamName;
  const NameText to = NameText::From(text::TrimEnd(new_name));
  if (from == to) {
    return Ok();
  }
  if (Status bets = RefuseWhileBetsOnTeam(season, from.view()); !bets) {
    return bets;
  }
  // A name that is another team's alias would take that alias from it (the
  // rename makes the new name no alias of anything): refused, naming the row.
  {
    auto aliases = LoadAliases(season);
    if (!aliases) {
      return Status::Failure(aliases.error());
    }
    const std::string to_text = codec.Utf8(to.Trimmed());
    const std::string from_text = codec.Utf8(from.Trimmed());
    const std::vector<TeamAlias>& rows = aliases->rows();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (text::FoldedName(rows[i].alias) == text::FoldedName(to_text) &&
          rows[i].team != from_text) {
        return Status::Failure("\"" + Shown(new_name) + "\" is an alias of \"" +
                               text::VisibleText(rows[i].team) + "\" (" +
                               std::string(kAliasesFileName) + " line " + std::to_string(i + 2) +
                               "); remove that row first");
      }
    }
  }
  auto games = season.ReadGames();
  if (!games) {
    return Status::Failure(games.error());
  }
  if (const int already = GamesNaming(*games, to); already > 0) {
    return Status::Failure(std::to_string(already) + " games already name \"" + Shown(new_name) +
                           "\"; they would become this team's games");
  }
  auto swap_names = [](const NameText& a, const NameText& b) {
    return [a, b](GameRecord& g) {
      bool changed = false;
      if (g.Team1 == a) {
        g.Team1 = b;
        changed = true;
      }
      if (g.Team2 == a) {
        g.Team2 = b;
        changed = true;
      }
      return changed;
    };
  };
  int changed = 0;
  auto game_bytes = season.ChangedGameBytes(swap_names(from, to), &changed);
  if (!game_bytes) {
    return Status::Failure(game_bytes.error());
  }
  auto game_file = season.GameFilePath();
  if (!game_file) {
    return Status::Failure(game_file.error());
  }
  teams[static_cast<size_t>(index)].TeamName = to;
  SortTeams(teams);
  std::vector<FileChange> changes;
  if (changed > 0) {
    changes.push_back({game_file->filename().string(), std::move(*game_bytes)});
  }
  changes.push_back({std::string(kTeamFileName), Season::TeamFileBytes(teams)});
  auto info = LoadGameInfo(season);
  if (!info) {
    return Status::Failure(info.error());
  }
  if (info->RenameTeam(from.Trimmed(), to.Trimmed()) > 0) {
    const std::string text = FormatGameInfo(*info);
    changes.push_back({std::string(kGameInfoFileName), {text.begin(), text.end()}});
  }
  auto aliases = LoadAliases(season);
  if (!aliases) {
    return Status::Failure(aliases.error());
  }
  const std::vector<TeamAlias> aliases_before = aliases->rows();
  const std::string old_utf8 = codec.Utf8(from.Trimmed());
  const std::string new_utf8 = codec.Utf8(to.Trimmed());
  aliases->TeamRenamed(old_utf8, new_utf8);
  if (!(aliases->rows() == aliases_before)) {
    const std::string text = FormatAliases(*aliases);
    changes.push_back({std::string(kAliasesFileName), {text.begin(), text.end()}});
  }
  if (Status s = season.Commit(changes); !s) {
    return s;
  }
  if (games_changed != nullptr) {
    *games_changed = changed;
  }
  return Ok();
}

Status SetTeamConference(const Season& season,
                         std::string_view name,
                         int16_t code,
                         bool in_games,
                         int* games_changed) {
  if (games_changed != nullptr) {
    *games_changed = 0;
  }
  SeasonLock lock;
  if (Status s = lock.Take(season); !s) {
    return s;
  }
  std::vector<TeamRecord> teams;
  int index = -1;
  if (Status s = FindTeam(season, name, teams, index); !s) {
    return s;
  }
  auto settings = season.ReadSettings();
  if (!settings) {
    return Status::Failure(settings.error());
  }
  if (settings->conferences.Label(code).empty()) {
    return Status::Failure("conference " + std::to_string(code) + " is not in the season's table");
  }
  TeamRecord& team = teams[static_cast<size_t>(index)];
  team.Conference = code;
  const NameText field = team.TeamName;
  SortTeams(teams);
  if (!in_games) {
    return season.WriteTeams(teams);
  }
  int changed = 0;
  auto game_bytes = season.ChangedGameBytes(
      [&](GameRecord& g) {
        bool any = false;
        if (g.Team1 == field && g.Conf1 != code) {
          g.Conf1 = code;
          any = true;
        }
        if (g.Team2 == field && g.Conf2 != code) {
          g.Conf2 = code;
          any = true;
        }
        return any;
      },
      &changed);
  if (!game_bytes) {
    return Status::Failure(game_bytes.error());
  }
  auto game_file = season.GameFilePath();
  if (!game_file) {
    return Status::Failure(game_file.error());
  }
  std::vector<FileChange> changes = {{std::string(kTeamFileName), Season::TeamFileBytes(teams)}};
  if (changed > 0) {
    changes.push_back({game_file->filename().string(), std::move(*game_bytes)});
  }
  if (Status s = season.Commit(changes); !s) {
    return s;
  }
  if (games_changed != nullptr) {
    *games_changed = changed;
  }
  return Ok();
}

Status SetTeamSurface(const Season& season, std::string_view name, int16_t surface) {
  SeasonLock lock;
  if (Status s = lock.Take(season); !s) {
    return s;
  }
  std::vector<TeamRecord> teams;
  int index = -1;
  if (Status s = FindTeam(season, name, teams, index); !s) {
    return s;
  }
  teams[static_cast<size_t>(index)].HomeSurface = surface;
  return SortedWrite(season, teams);
}

Status DeleteTeam(const Season& season, std::string_view name) {
  SeasonLock lock;
  if (Status s = lock.Take(season); !s) {
    return s;
  }
  std::vector<TeamRecord> teams;
  int index = -1;
  if (Status s = FindTeam(season, name, teams, index); !s) {
    return s;
  }
  auto games = season.ReadGames();
  if (!games) {
    return Status::Failure(games.error());
  }
  if (const int named = GamesNaming(*games, teams[static_cast<size_t>(index)].TeamName);
      named > 0) {
    return Status::Failure("\"" + Shown(name) + "\" is named by " + std::to_string(named) +
                           (named == 1 ? " game" : " games") + "; it stays in the team list");
  }
  if (Status bets = RefuseWhileBetsOnTeam(season, teams[static_cast<size_t>(index)].TeamName.view());
      !bets) {
    return bets;
  }
  teams.erase(teams.begin() + index);
  return SortedWrite(season, teams);
}

Status AddConference(const Season& season, std::string_view label, int16_t* code) {
  SeasonLock lock;
  if (Status s = lock.Take(season); !s) {
    return s;
  }
  auto settings = season.ReadSettings();
  if (!settings) {
    return Status::Failure(settings.error());
  }
  if (settings->conferences.Count() >= kMaxConferences) {
    return Status::Failure("the table holds 20 conferences, as many as it can");
  }
  if (std::string why = ConferenceLabelProblem(settings->conferences, label); !why.empty()) {
    return Status::Failure(why);
  }
  const int16_t added = settings->conferences.Add(std::string(label));
  if (Status s = season.SaveSettings(*settings); !s) {
    return s;
  }
  if (code != nullptr) {
    *code = added;
  }
  return Ok();
}

Status RenameConference(const Season& season, int code, std::string_view label) {
  SeasonLock lock;
  if (Status s = lock.Take(season); !s) {
    return s;
  }
  auto settings = season.ReadSettings();
  if (!settings) {
    return Status::Failure(settings.error());
  }
  if (settings->conferences.Label(code).empty()) {
    return Status::Failure("conference " + std::to_string(code) + " is not in the table");
  }
  if (std::string why = ConferenceLabelProblem(settings->conferences, label, code); !why.empty()) {
    return Status::Failure(why);
  }
  settings->conferences.Rename(code, std::string(label));
  return season.SaveSettings(*settings);
}

Status DeleteConference(const Season& season, int code) {
  SeasonLock lock;
  if (Status s = lock.Take(season); !s) {
    return s;
  }
  auto settings = season.ReadSettings();
  if (!settings) {
    return Status::Failure(settings.error());
  }
  const int count = settings->conferences.Count();
  if (count == 1 && code == 1) {
    return Status::Failure("the table keeps at least one conference");
  }
  if (code < 1 || code > count) {
    return Status::Failure("conference " + std::to_string(code) + " is not in the table");
  }
  auto teams = season.ReadTeams();
  if (!teams) {
    return Status::Failure(teams.error());
  }
  auto games = season.ReadGames();
  if (!games) {
    return Status::Failure(games.error());
  }
  const std::string label(settings->conferences.Label(code));
  if (ConferenceInUse(*teams, *games, code)) {
    return Status::Failure(label + " (code " + std::to_string(code) +
                           ") is in use by teams or games; it cannot be removed");
  }
  if (code != count) {
    return Status::Failure("only the last conference (code " + std::to_string(count) +
                           ") can be removed, as codes run from 1 without gaps; rename " + label +
                           " instead");
  }
  std::vector<std::string> labels = settings->conferences.labels();
  labels.pop_back();
  settings->conferences = ConferenceTable(std::move(labels));
  return season.SaveSettings(*settings);
}

}  // namespace data

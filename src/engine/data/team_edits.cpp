#include "data/team_edits.h"

#include <algorithm>

#include "data/game_info.h"
#include "data/season_files.h"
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

Status SortedWrite(const std::filesystem::path& dir, std::vector<TeamRecord> teams) {
  SortTeams(teams);
  return WriteTeams(dir, teams);
}

// The teams and the index of `name` among them, or a message.
Status FindTeam(const std::filesystem::path& dir,
                std::string_view name,
                std::vector<TeamRecord>& teams,
                int& index) {
  auto read = ReadTeams(dir);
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
  return {};
}

int GamesNaming(const std::vector<GameRecord>& games, const NameText& name) {
  return static_cast<int>(std::count_if(games.begin(), games.end(), [&](const GameRecord& g) {
    return g.Team1 == name || g.Team2 == name;
  }));
}

Status AddTeam(const std::filesystem::path& dir, const TeamRecord& team) {
  SeasonLock lock;
  if (Status s = lock.Take(dir); !s) {
    return s;
  }
  auto teams = ReadTeams(dir);
  if (!teams) {
    return Status::Failure(teams.error());
  }
  if (std::string why = TeamNameProblem(*teams, team.TeamName.view()); !why.empty()) {
    return Status::Failure(why);
  }
  auto settings = LoadSeasonSettings(dir);
  if (!settings) {
    return Status::Failure(settings.error());
  }
  if (settings->conferences.Label(team.Conference).empty()) {
    return Status::Failure("conference " + std::to_string(team.Conference) +
                           " is not in the season's table");
  }
  teams->push_back(team);
  return SortedWrite(dir, std::move(*teams));
}

Status RenameTeam(const std::filesystem::path& dir,
                  std::string_view old_name,
                  std::string_view new_name,
                  const TextCodec& codec,
                  int* games_changed) {
  if (games_changed != nullptr) {
    *games_changed = 0;
  }
  SeasonLock lock;
  if (Status s = lock.Take(dir); !s) {
    return s;
  }
  std::vector<TeamRecord> teams;
  int index = -1;
  if (Status s = FindTeam(dir, old_name, teams, index); !s) {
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
  auto games = ReadGames(dir);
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
  if (Status s = ChangeGames(dir, swap_names(from, to), &changed); !s) {
    return s;
  }
  teams[static_cast<size_t>(index)].TeamName = to;
  Status rest = SortedWrite(dir, teams);
  if (rest) {
    rest = RenameTeamInGameInfo(dir, from.Trimmed(), to.Trimmed());
  }
  if (rest) {
    rest = RenameTeamInAliases(dir, codec.Utf8(from.Trimmed()), codec.Utf8(to.Trimmed()));
  }
  if (!rest) {
    // The files that were written go back, so the season stays as it was.
    if (changed > 0) {
      (void)ChangeGames(dir, swap_names(to, from));
    }
    auto now = ReadTeams(dir);
    if (now && IndexOf(*now, to.view()) >= 0) {
      teams[static_cast<size_t>(index)].TeamName = from;
      (void)SortedWrite(dir, teams);
      (void)RenameTeamInGameInfo(dir, to.Trimmed(), from.Trimmed());
    }
    return rest;
  }
  if (games_changed != nullptr) {
    *games_changed = changed;
  }
  return Ok();
}

Status SetTeamConference(const std::filesystem::path& dir,
                         std::string_view name,
                         int16_t code,
                         bool in_games,
                         int* games_changed) {
  if (games_changed != nullptr) {
    *games_changed = 0;
  }
  SeasonLock lock;
  if (Status s = lock.Take(dir); !s) {
    return s;
  }
  std::vector<TeamRecord> teams;
  int index = -1;
  if (Status s = FindTeam(dir, name, teams, index); !s) {
    return s;
  }
  auto settings = LoadSeasonSettings(dir);
  if (!settings) {
    return Status::Failure(settings.error());
  }
  if (settings->conferences.Label(code).empty()) {
    return Status::Failure("conference " + std::to_string(code) + " is not in the season's table");
  }
  TeamRecord& team = teams[static_cast<size_t>(index)];
  const int16_t before = team.Conference;
  team.Conference = code;
  if (Status s = SortedWrite(dir, teams); !s) {
    return s;
  }
  if (!in_games) {
    return Ok();
  }
  const NameText field = team.TeamName;
  Status s = ChangeGames(
      dir,
      [&](GameRecord& g) {
        bool changed = false;
        if (g.Team1 == field && g.Conf1 != code) {
          g.Conf1 = code;
          changed = true;
        }
        if (g.Team2 == field && g.Conf2 != code) {
          g.Conf2 = code;
          changed = true;
        }
        return changed;
      },
      games_changed);
  if (!s) {
    // The games were left alone: the team goes back to its conference too.
    team.Conference = before;
    (void)SortedWrite(dir, teams);
  }
  return s;
}

Status SetTeamSurface(const std::filesystem::path& dir, std::string_view name, int16_t surface) {
  SeasonLock lock;
  if (Status s = lock.Take(dir); !s) {
    return s;
  }
  std::vector<TeamRecord> teams;
  int index = -1;
  if (Status s = FindTeam(dir, name, teams, index); !s) {
    return s;
  }
  teams[static_cast<size_t>(index)].HomeSurface = surface;
  return SortedWrite(dir, teams);
}

Status DeleteTeam(const std::filesystem::path& dir, std::string_view name) {
  SeasonLock lock;
  if (Status s = lock.Take(dir); !s) {
    return s;
  }
  std::vector<TeamRecord> teams;
  int index = -1;
  if (Status s = FindTeam(dir, name, teams, index); !s) {
    return s;
  }
  auto games = ReadGames(dir);
  if (!games) {
    return Status::Failure(games.error());
  }
  if (const int named = GamesNaming(*games, teams[static_cast<size_t>(index)].TeamName);
      named > 0) {
    return Status::Failure("\"" + Shown(name) + "\" is named by " + std::to_string(named) +
                           (named == 1 ? " game" : " games") + "; it stays in the team list");
  }
  teams.erase(teams.begin() + index);
  return SortedWrite(dir, teams);
}

Status AddConference(const std::filesystem::path& dir, std::string_view label, int16_t* code) {
  SeasonLock lock;
  if (Status s = lock.Take(dir); !s) {
    return s;
  }
  auto settings = LoadSeasonSettings(dir);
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
  if (Status s = SaveSeasonSettings(dir, *settings); !s) {
    return s;
  }
  if (code != nullptr) {
    *code = added;
  }
  return Ok();
}

Status RenameConference(const std::filesystem::path& dir, int code, std::string_view label) {
  SeasonLock lock;
  if (Status s = lock.Take(dir); !s) {
    return s;
  }
  auto settings = LoadSeasonSettings(dir);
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
  return SaveSeasonSettings(dir, *settings);
}

Status DeleteConference(const std::filesystem::path& dir, int code) {
  SeasonLock lock;
  if (Status s = lock.Take(dir); !s) {
    return s;
  }
  auto settings = LoadSeasonSettings(dir);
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
  auto teams = ReadTeams(dir);
  if (!teams) {
    return Status::Failure(teams.error());
  }
  auto games = ReadGames(dir);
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
  return SaveSeasonSettings(dir, *settings);
}

}  // namespace data

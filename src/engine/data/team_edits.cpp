/*
 * Changes a season's team list and conference table, refusing an edit with a message when it
 * clashes with what the season already holds. Team edits take the season lock first, read the
 * files under it, run their checks on that data and only then write, so the checks still hold at
 * the write. A change that reaches several files is built in memory and handed to one Commit.
 * Conference edits do their checking inside the callback they give to ChangeSettings.
 */
#include "data/team_edits.h"

#include <algorithm>
#include <functional>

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
  // The name is put into the same field form as the records, so the match is exact, case included.
  const NameText field = NameText::From(text::TrimEnd(name));
  for (size_t i = 0; i < teams.size(); ++i) {
    if (teams[i].TeamName == field) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

Status SortedWrite(const Season& season, std::vector<TeamRecord> teams) {
  // Sorting can move any team, so an index found earlier must not be used on the sorted list.
  SortTeams(teams);
  return season.WriteTeams(teams);
}

// An edit of one team, one locked step: the lock, the team list as it is
// under it, and the team's place in it.
struct TeamStep {
  // Held as long as the step object lives, which in the edits below is until they return, after
  // their write.
  SeasonLock lock;
  std::vector<TeamRecord> teams;
  // Valid only until `teams` is sorted or a team is erased; team() goes through it, so callers
  // finish with team() before they sort.
  size_t index = 0;

  // Takes the lock, reads the teams and finds `name` among them, or a message.
  Status Begin(const Season& season, std::string_view name) {
    // The lock comes before the read; a list read first could be out of date by the time it is
    // written back, undoing someone else's edit.
    if (Status s = lock.Take(season); !s) {
      return s;
    }
    auto read = season.ReadTeams();
    if (!read) {
      return Status::Failure(read.error());
    }
    teams = std::move(*read);
    const int found = IndexOf(teams, name);
    if (found < 0) {
      return Status::Failure("\"" + Shown(name) + "\" is no longer in the team list");
    }
    index = static_cast<size_t>(found);
    return Ok();
  }
  TeamRecord& team() { return teams[index]; }
};

// Refuses a conference code that the season's table, read under the step's
// lock, does not hold.
Status RefuseUnknownConference(const Season& season, int code) {
  auto settings = season.ReadSettings();
  if (!settings) {
    return Status::Failure(settings.error());
  }
  // Label is empty for a code outside 1..Count(), so with the nine seed labels both 0 and 10 are
  // refused here.
  if (settings->conferences.Label(code).empty()) {
    return Status::Failure("conference " + std::to_string(code) + " is not in the season's table");
  }
  return Ok();
}

// Commits `changes` and, when `change` changes any game record, the game
// file with them, as one change. *games_changed (when given) is how many
// records changed once everything is written.
Status CommitWithGames(const Season& season,
                       std::vector<FileChange> changes,
                       const std::function<bool(GameRecord&)>& change,
                       int* games_changed) {
  int changed = 0;
  auto game_bytes = season.ChangedGameBytes(change, &changed);
  if (!game_bytes) {
    return Status::Failure(game_bytes.error());
  }
  // With no record changed the game file stays out of the commit and is not rewritten.
  if (changed > 0) {
    auto game_file = season.GameFilePath();
    if (!game_file) {
      return Status::Failure(game_file.error());
    }
    changes.push_back({game_file->filename().string(), std::move(*game_bytes)});
  }
  if (Status s = season.Commit(changes); !s) {
    return s;
  }
  // Reached only after a successful commit; on a failure the caller's number keeps the value it
  // had.
  if (games_changed != nullptr) {
    *games_changed = changed;
  }
  return Ok();
}

bool ConferenceInUse(const std::vector<TeamRecord>& teams,
                     const std::vector<GameRecord>& games,
                     int code) {
  // Games carry conference codes of their own, so a code can still be in use by a game after the
  // last team has left that conference.
  return std::any_of(teams.begin(), teams.end(),
                     [&](const TeamRecord& t) { return t.Conference == code; }) ||
         std::any_of(games.begin(), games.end(),
                     [&](const GameRecord& g) { return g.Conf1 == code || g.Conf2 == code; });
}

}  // namespace

std::string TeamNameProblem(const std::vector<TeamRecord>& teams,
                            std::string_view name,
                            int except) {
  // `name` is in the team file's own encoding, one byte per character, which is why the size check
  // below can count bytes. `except` is the index of a team to leave out of the comparisons: a
  // rename passes the team's own place, so that a new name close to its old one does not clash
  // with itself.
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
  // A name with no letters or digits left in its loose form skips this check, since an empty form
  // would match other empty ones.
  for (size_t i = 0; i < teams.size() && !loose.empty(); ++i) {
    if (static_cast<int>(i) != except && text::LooseName(teams[i].TeamName.Trimmed()) == loose) {
      return "\"" + Shown(trimmed) + "\" is \"" + Shown(teams[i].TeamName.Trimmed()) +
             "\" once case, spaces and punctuation are left out";
    }
  }
  return {};
}

int GamesNaming(const std::vector<GameRecord>& games, const NameText& name) {
  // Counts games, not sides: a record naming the team on both sides adds one.
  return static_cast<int>(std::count_if(games.begin(), games.end(), [&](const GameRecord& g) {
    return g.Team1 == name || g.Team2 == name;
  }));
}

Status AddTeam(const Season& season, const TeamRecord& team) {
  // Takes the lock itself rather than through TeamStep, whose Begin fails unless the named team is
  // already in the list.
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
  if (Status s = RefuseUnknownConference(season, team.Conference); !s) {
    return s;
  }
  teams->push_back(team);
  return SortedWrite(season, std::move(*teams));
}

Status RenameTeam(const Season& season,
                  std::string_view old_name,
                  std::string_view new_name,
                  const TextCodec& codec,
                  int* games_changed) {
  // Refusals come first, then the new contents of the team list, game info, aliases and games are
  // made in memory, and the commit at the end writes them together. A failure on the way leaves
  // the files naming the team as before.
  TeamStep step;
  if (Status s = step.Begin(season, old_name); !s) {
    return s;
  }
  if (std::string why = TeamNameProblem(step.teams, new_name, static_cast<int>(step.index));
      !why.empty()) {
    return Status::Failure(why);
  }
  // A copy, because the record's own name is overwritten further down while the old one is still
  // needed to find the team's games.
  const NameText from = step.team().TeamName;
  const NameText to = NameText::From(text::TrimEnd(new_name));
  // Nothing is written for an unchanged name, and *games_changed is left as it was.
  if (from == to) {
    return Ok();
  }
  if (Status bets = RefuseWhileBetsOnTeam(season, from.view()); !bets) {
    return bets;
  }
  auto aliases = LoadAliases(season);
  if (!aliases) {
    return Status::Failure(aliases.error());
  }
  // The alias file holds UTF-8 while the team list and game records hold the code page's bytes, so
  // each name is needed in both forms.
  const std::string old_utf8 = codec.Utf8(from.Trimmed());
  const std::string new_utf8 = codec.Utf8(to.Trimmed());
  // A name that is another team's alias would take that alias from it (the
  // rename makes the new name no alias of anything): refused, naming the row.
  const std::vector<TeamAlias> aliases_before = aliases->rows();
  for (size_t i = 0; i < aliases_before.size(); ++i) {
    // An alias that already names this same team is no obstacle. Renaming "Miami" to "Miami FL"
    // when "Miami FL" is its alias goes through, and TeamRenamed then drops that row and adds
    // "Miami".
    if (text::FoldedName(aliases_before[i].alias) == text::FoldedName(new_utf8) &&
        aliases_before[i].team != old_utf8) {
      return Status::Failure("\"" + Shown(new_name) + "\" is an alias of \"" +
                             text::VisibleText(aliases_before[i].team) + "\" (" +
                             std::string(kAliasesFileName) + " line " + std::to_string(i + 2) +
                             "); remove that row first");
    }
  }
  auto games = season.ReadGames();
  if (!games) {
    return Status::Failure(games.error());
  }
  // Games can name a team that is not in the list. Once renamed, this team's games could no longer
  // be told apart from those.
  if (const int already = GamesNaming(*games, to); already > 0) {
    return Status::Failure(std::to_string(already) + " games already name \"" + Shown(new_name) +
                           "\"; they would become this team's games");
  }
  step.team().TeamName = to;
  // From here step.index may point at another team, so the code below uses only `from` and `to`.
  SortTeams(step.teams);
  std::vector<FileChange> changes = {{std::string(kTeamFileName), Season::TeamFileBytes(step.teams)}};
  auto info = LoadGameInfo(season);
  if (!info) {
    return Status::Failure(info.error());
  }
  if (info->RenameTeam(from.Trimmed(), to.Trimmed()) > 0) {
    const std::string text = FormatGameInfo(*info);
    changes.push_back({std::string(kGameInfoFileName), {text.begin(), text.end()}});
  }
  aliases->TeamRenamed(old_utf8, new_utf8);
  // The rows can come out unchanged: a rename that alters only case, for a team without aliases,
  // adds the old name and removes it again. The file is then left alone.
  if (!(aliases->rows() == aliases_before)) {
    const std::string text = FormatAliases(*aliases);
    changes.push_back({std::string(kAliasesFileName), {text.begin(), text.end()}});
  }
  return CommitWithGames(
      season, std::move(changes),
      [&](GameRecord& g) {
        const bool first = g.Team1 == from;
        const bool second = g.Team2 == from;
        g.Team1 = first ? to : g.Team1;
        g.Team2 = second ? to : g.Team2;
        // True marks the record as changed, which is what gets counted; a record with both sides
        // renamed still counts once.
        return first || second;
      },
      games_changed);
}

Status SetTeamConference(const Season& season,
                         std::string_view name,
                         int16_t code,
                         bool in_games,
                         int* games_changed) {
  TeamStep step;
  if (Status s = step.Begin(season, name); !s) {
    return s;
  }
  if (Status s = RefuseUnknownConference(season, code); !s) {
    return s;
  }
  step.team().Conference = code;
  // Copied before the sort, after which step.team() may be a different team.
  const NameText field = step.team().TeamName;
  SortTeams(step.teams);
  // Without `in_games` the games keep the codes they were recorded with, and *games_changed is not
  // set.
  if (!in_games) {
    return season.WriteTeams(step.teams);
  }
  return CommitWithGames(
      season, {{std::string(kTeamFileName), Season::TeamFileBytes(step.teams)}},
      [&](GameRecord& g) {
        bool any = false;
        // Only the side the team plays on is touched, and only if its code differs. Moving a team
        // from 2 to 3 changes a record with Conf1 2, while one that already holds 3 is not
        // counted.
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
      games_changed);
}

Status SetTeamSurface(const Season& season, std::string_view name, int16_t surface) {
  TeamStep step;
  if (Status s = step.Begin(season, name); !s) {
    return s;
  }
  step.team().HomeSurface = surface;
  // Only the team list is written; game records are neither read nor changed.
  return SortedWrite(season, step.teams);
}

Status DeleteTeam(const Season& season, std::string_view name) {
  TeamStep step;
  if (Status s = step.Begin(season, name); !s) {
    return s;
  }
  auto games = season.ReadGames();
  if (!games) {
    return Status::Failure(games.error());
  }
  // Deleting a team that games still name would leave records pointing at a name the list does not
  // hold.
  if (const int named = GamesNaming(*games, step.team().TeamName); named > 0) {
    return Status::Failure("\"" + Shown(name) + "\" is named by " + std::to_string(named) +
                           (named == 1 ? " game" : " games") + "; it stays in the team list");
  }
  if (Status bets = RefuseWhileBetsOnTeam(season, step.team().TeamName.view()); !bets) {
    return bets;
  }
  // The list is still in the order Begin read it, so the index is good for the erase; sorting
  // follows in SortedWrite.
  step.teams.erase(step.teams.begin() + static_cast<ptrdiff_t>(step.index));
  return SortedWrite(season, step.teams);
}

Status AddConference(const Season& season, std::string_view label, int16_t* code) {
  // Filled in by the callback and passed on only when the whole change succeeded, so a refused or
  // failed one leaves *code alone. Added to the nine seed labels, a new conference gets code 10.
  int16_t added = 0;
  Status s = season.ChangeSettings([&](SeasonSettings& settings) {
    if (settings.conferences.Count() >= kMaxConferences) {
      return Status::Failure("the table holds 20 conferences, as many as it can");
    }
    if (std::string why = ConferenceLabelProblem(settings.conferences, label); !why.empty()) {
      return Status::Failure(why);
    }
    added = settings.conferences.Add(std::string(label));
    return Ok();
  });
  if (s && code != nullptr) {
    *code = added;
  }
  return s;
}

Status RenameConference(const Season& season, int code, std::string_view label) {
  return season.ChangeSettings([&](SeasonSettings& settings) {
    if (settings.conferences.Label(code).empty()) {
      return Status::Failure("conference " + std::to_string(code) + " is not in the table");
    }
    // `code` is excepted from the duplicate check, so a label may be changed in case alone. The
    // code itself stays the same, and the teams and games that hold it need no edit.
    if (std::string why = ConferenceLabelProblem(settings.conferences, label, code);
        !why.empty()) {
      return Status::Failure(why);
    }
    settings.conferences.Rename(code, std::string(label));
    return Ok();
  });
}

Status DeleteConference(const Season& season, int code) {
  return season.ChangeSettings([&](SeasonSettings& settings) {
    const int count = settings.conferences.Count();
    // Looks for code 1 as well, so that another code on a table of one gets the message that it is
    // not in the table.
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
    const std::string label(settings.conferences.Label(code));
    // Checked before the position, so a conference in the middle that is in use is reported as in
    // use and not with the advice to rename it.
    if (ConferenceInUse(*teams, *games, code)) {
      return Status::Failure(label + " (code " + std::to_string(code) +
                             ") is in use by teams or games; it cannot be removed");
    }
    // A code is a label's place in the table; taking one from the middle would shift the later
    // labels onto codes that teams and games use for others. Of nine, an unused 5 is refused,
    // while an unused 9 goes and leaves eight.
    if (code != count) {
      return Status::Failure("only the last conference (code " + std::to_string(count) +
                             ") can be removed, as codes run from 1 without gaps; rename " +
                             label + " instead");
    }
    // The table has no operation to remove a label, so a new one is made from a shortened copy of
    // its labels.
    std::vector<std::string> labels = settings.conferences.labels();
    labels.pop_back();
    settings.conferences = ConferenceTable(std::move(labels));
    return Ok();
  });
}

}  // namespace data

#include "predict/margin_season.h"

#include "data/game_info.h"
#include "data/season.h"
#include "data/team_aliases.h"
#include "text/cp437.h"

namespace predict {

data::Result<MarginSeason> LoadMarginSeason(const data::Season& folder,
                                            const MarginSettings& settings) {
  using R = data::Result<MarginSeason>;
  const auto season_settings = folder.Settings();
  if (!season_settings.ok()) {
    return R::Failure(season_settings.error());
  }
  auto team_records = folder.ReadTeams();
  if (!team_records.ok()) {
    return R::Failure(team_records.error());
  }
  auto games = data::ReadSeasonGames(folder);
  if (!games.ok()) {
    return R::Failure(games.error());
  }
  const auto aliases = data::LoadAliases(folder);
  if (!aliases.ok()) {
    return R::Failure(aliases.error());
  }
  MarginSeason season;
  season.team_records = std::move(*team_records);
  season.teams = data::TeamList(season.team_records);
  season.games = std::move(*games);
  season.prior = NeutralPrior(season.teams, season.games, settings);
  PointsSettings points_settings;
  points_settings.margin = settings;
  season.points_prior = NeutralPointsPrior(season.teams, season.games, points_settings);
  season.previous = folder.PreviousFolder(*season_settings);
  if (season.previous.empty()) {
    return season;
  }
  // A previous season that is this one, leads back to it or is no earlier
  // year is refused (a folder that is no season too: reading it would
  // create empty files in it).
  if (auto previous = folder.PreviousSeason(); !previous) {
    season.prior_warning = previous.error();
    return season;
  }
  const data::Season last = data::Season::Peek(season.previous);
  // A damaged file of last season is named with its folder.
  const auto in_previous = [&season](const std::string& error) {
    return season.previous.string() + ": " + error;
  };
  const auto last_teams = last.ReadTeams();
  if (!last_teams.ok()) {
    season.prior_warning = in_previous(last_teams.error());
    return season;
  }
  const auto last_games = data::ReadSeasonGames(last);
  if (!last_games.ok()) {
    season.prior_warning = in_previous(last_games.error());
    return season;
  }
  const auto last_aliases = data::LoadAliases(last);
  if (!last_aliases.ok()) {
    season.prior_warning = in_previous(last_aliases.error());
    return season;
  }
  season.points_prior =
      PointsPriorFromLastSeason(season.teams, season.games, data::TeamList(*last_teams),
                                *last_games, points_settings, PriorNames(*aliases, *last_aliases));
  season.prior = season.points_prior.margin;
  return season;
}

std::string WithoutPriorText(const MarginSeason& season) {
  if (!season.prior.from_last_season) {
    return "";
  }
  const size_t n = season.prior.without_prior.size();
  return std::to_string(n) + (n == 1 ? " listed team has no prior" : " listed teams have no prior");
}

std::string WithoutPriorNames(const MarginSeason& season) {
  std::string names;
  for (int t : season.prior.without_prior) {
    names += (names.empty() ? "" : ", ") + text::Cp437ToUtf8(season.teams.Name(t).Trimmed());
  }
  return names;
}

}  // namespace predict

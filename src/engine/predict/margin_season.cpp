#include "predict/margin_season.h"

#include "data/game_info.h"
#include "data/season.h"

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
  MarginSeason season;
  season.team_records = std::move(*team_records);
  season.teams = data::TeamList(season.team_records);
  season.games = std::move(*games);
  season.prior = NeutralPrior(season.teams.size(), settings);
  PointsSettings points_settings;
  points_settings.margin = settings;
  season.points_prior = NeutralPointsPrior(season.teams.size(), points_settings);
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
  season.points_prior = PointsPriorFromLastSeason(season.teams, data::TeamList(*last_teams),
                                                  *last_games, points_settings);
  season.prior = season.points_prior.margin;
  return season;
}

}  // namespace predict

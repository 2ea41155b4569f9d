#include "predict/margin_season.h"

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/season_settings.h"

namespace predict {

data::Result<MarginSeason> LoadMarginSeason(const std::filesystem::path& folder,
                                            const MarginSettings& settings) {
  using R = data::Result<MarginSeason>;
  const auto season_settings = data::LoadSeasonSettings(folder);
  if (!season_settings.ok()) {
    return R::Failure(season_settings.error());
  }
  auto team_records = data::ReadTeams(folder);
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
  season.prior = NeutralPrior(season.teams, season.games, settings);
  PointsSettings points_settings;
  points_settings.margin = settings;
  season.points_prior = NeutralPointsPrior(season.teams, season.games, points_settings);
  season.previous = data::PreviousSeasonFolder(folder, *season_settings);
  if (season.previous.empty()) {
    return season;
  }
  // Reading a folder that is no season would create empty files in it.
  const std::string problem = data::SeasonFolderProblem(season.previous);
  if (!problem.empty()) {
    season.prior_warning = problem;
    return season;
  }
  const auto last_teams = data::ReadTeams(season.previous);
  if (!last_teams.ok()) {
    season.prior_warning = last_teams.error();
    return season;
  }
  const auto last_games = data::ReadSeasonGames(season.previous);
  if (!last_games.ok()) {
    season.prior_warning = last_games.error();
    return season;
  }
  season.points_prior = PointsPriorFromLastSeason(season.teams, season.games, data::TeamList(*last_teams),
                                                  *last_games, points_settings);
  season.prior = season.points_prior.margin;
  return season;
}

}  // namespace predict

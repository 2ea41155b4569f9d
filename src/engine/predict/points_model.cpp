#include "predict/points_model.h"

#include <array>
#include <cassert>

#include "predict/ridge_fit.h"

namespace predict {

namespace {

// Moves the listed teams' mean pace into the average, so a pace reads as
// points above an average listed team's games; no projected total changes.
void CentreOnListedMean(PointsModel& m) {
  if (m.pace.empty()) {
    return;
  }
  double sum = 0.0;
  for (float p : m.pace) {
    sum += p;
  }
  const float mean = static_cast<float>(sum / static_cast<double>(m.pace.size()));
  for (float& p : m.pace) {
    p -= mean;
  }
  m.others_pace -= mean;
  m.average_points += mean;
}

}  // namespace

PointsPrior NeutralPointsPrior(int team_count, const PointsSettings& settings) {
  PointsPrior prior;
  prior.margin = NeutralPrior(team_count, settings.margin);
  prior.pace.assign(prior.margin.rating.size(), 0.0f);
  return prior;
}

PointsPrior PointsPriorFromLastSeason(const data::TeamList& teams,
                                      const data::TeamList& last_teams,
                                      const std::vector<data::GameRecord>& last_games,
                                      const PointsSettings& settings) {
  const PointsModel last =
      FitPointsModel(last_teams, last_games, kFinalRatings,
                     NeutralPointsPrior(last_teams.size(), settings), settings);
  PointsPrior prior = NeutralPointsPrior(teams.size(), settings);
  prior.margin = PriorFromLastSeason(teams, last_teams, last_games, settings.margin);
  const float keep = settings.margin.prior_keep;
  for (int t = 1; t <= teams.size(); ++t) {
    const int was = last_teams.Find(teams.Name(t));
    if (was > 0) {
      prior.pace[static_cast<size_t>(t - 1)] = keep * last.Pace(was);
    }
  }
  prior.others_pace = keep * last.others_pace;
  return prior;
}

PointsModel FitPointsModel(const data::TeamList& teams,
                           const std::vector<data::GameRecord>& games,
                           int16_t week,
                           const PointsPrior& prior,
                           const PointsSettings& settings) {
  const int n = teams.size();
  assert(prior.pace.size() == static_cast<size_t>(n));
  PointsModel model;
  model.margins = FitMarginRatings(teams, games, week, prior.margin, settings.margin);

  // Parameters: the N listed paces, the unlisted opponents' pace, then the
  // mean total, which nothing pulls.
  const int others = n;
  const int mean = n + 1;
  RidgeFit fit(n + 2);
  for (int t = 0; t < n; ++t) {
    fit.SetPrior(t, prior.pace[static_cast<size_t>(t)], settings.pace_ridge);
  }
  fit.SetPrior(others, prior.others_pace, settings.pace_ridge);
  for (const data::GameRecord& g : games) {
    if (g.Week >= week || !data::IsPlayed(g)) {
      continue;
    }
    const int a = teams.Find(g.Team1);
    const int b = teams.Find(g.Team2);
    const int pa = a > 0 ? a - 1 : others;
    const int pb = b > 0 ? b - 1 : others;
    // Two unlisted teams, or one team on both sides, are left out as the
    // margin ratings leave them out.
    if (pa == pb) {
      continue;
    }
    const std::array<RidgeTerm, 3> terms = {RidgeTerm{pa, 1.0}, RidgeTerm{pb, 1.0},
                                            RidgeTerm{mean, 1.0}};
    fit.Add(terms, static_cast<double>(g.Score1) + static_cast<double>(g.Score2));
    ++model.totals_fitted;
  }
  // Without a game the mean is not determined: the priors stand and the
  // average stays 0, so a model with no totals fitted projects no total.
  const auto solved = fit.Solve();
  if (solved) {
    model.pace.resize(static_cast<size_t>(n));
    for (int t = 0; t < n; ++t) {
      model.pace[static_cast<size_t>(t)] = static_cast<float>((*solved)[static_cast<size_t>(t)]);
    }
    model.others_pace = static_cast<float>((*solved)[static_cast<size_t>(others)]);
    model.average_points = static_cast<float>((*solved)[static_cast<size_t>(mean)] / 2.0);
  } else {
    model.pace = prior.pace;
    model.others_pace = prior.others_pace;
  }
  CentreOnListedMean(model);
  return model;
}

ScoreForecast ForecastScore(const PointsModel& model,
                            const data::TeamList& teams,
                            const data::GameRecord& game) {
  const int a = teams.Find(game.Team1);
  const int b = teams.Find(game.Team2);
  const float half_edge = model.margins.home_edge * static_cast<float>(HomeSide(game)) / 2.0f;
  ScoreForecast f;
  f.points1 = model.average_points + half_edge + model.Offense(a) - model.Defense(b);
  f.points2 = model.average_points - half_edge + model.Offense(b) - model.Defense(a);
  f.margin = ProjectedMargin(model.margins, teams, game);
  f.total = f.points1 + f.points2;
  return f;
}

}  // namespace predict

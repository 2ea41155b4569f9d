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
  for (UnlistedValue& u : m.unlisted_pace) {
    u.value -= mean;
  }
  m.others_pace -= mean;
  m.average_points += mean;
}

}  // namespace

float PointsModel::Pace(int team, const data::NameText& name) const {
  if (team > 0) {
    return pace[static_cast<size_t>(team - 1)];
  }
  const UnlistedValue* own = FindUnlisted(unlisted_pace, name);
  return own ? own->value : others_pace;
}

PointsPrior NeutralPointsPrior(const data::TeamList& teams,
                               const std::vector<data::GameRecord>& games,
                               const PointsSettings& settings) {
  PointsPrior prior;
  prior.margin = NeutralPrior(teams, games, settings.margin);
  prior.pace.assign(prior.margin.rating.size(), 0.0f);
  prior.unlisted_pace = prior.margin.unlisted;
  for (UnlistedValue& u : prior.unlisted_pace) {
    u.value = 0.0f;
  }
  return prior;
}

PointsPrior PointsPriorFromLastSeason(const data::TeamList& teams,
                                      const std::vector<data::GameRecord>& games,
                                      const data::TeamList& last_teams,
                                      const std::vector<data::GameRecord>& last_games,
                                      const PointsSettings& settings,
                                      const PriorNames& names) {
  const PointsModel last =
      FitPointsModel(last_teams, last_games, kFinalRatings,
                     NeutralPointsPrior(last_teams, last_games, settings), settings);
  PointsPrior prior = NeutralPointsPrior(teams, games, settings);
  prior.margin =
      PriorFromLastSeason(teams, games, last_teams, last_games, settings.margin, names);
  const float keep = settings.margin.prior_keep;
  prior.others_pace = keep * last.others_pace;
  CarryOver(teams, last_teams, names, last.pace, last.unlisted_pace, keep, prior.others_pace,
            prior.pace, prior.unlisted_pace);
  return prior;
}

// Parameters: the N listed paces, the U unlisted names' paces, the shared
// unlisted pace, then the mean total, which nothing pulls.
PaceFit::PaceFit(const PointsPrior& prior, const PointsSettings& settings)
    : prior_pace_(prior.pace),
      prior_unlisted_(prior.unlisted_pace),
      prior_others_pace_(prior.others_pace),
      fit_(std::make_unique<RidgeFit>(
          static_cast<int>(prior.pace.size() + prior.unlisted_pace.size()) + 2,
          settings.margin.dense_limit)) {
  const int n = static_cast<int>(prior.pace.size());
  const int u_count = static_cast<int>(prior_unlisted_.size());
  const int others = n + u_count;
  for (int t = 0; t < n; ++t) {
    fit_->SetPrior(t, prior.pace[static_cast<size_t>(t)], settings.pace_ridge);
  }
  for (int u = 0; u < u_count; ++u) {
    const std::array<RidgeTerm, 2> pull = {RidgeTerm{n + u, 1.0}, RidgeTerm{others, -1.0}};
    const double distance =
        static_cast<double>(prior_unlisted_[static_cast<size_t>(u)].value) - prior.others_pace;
    fit_->Add(pull, distance, settings.unlisted_pace_ridge);
  }
  fit_->SetPrior(others, prior.others_pace, settings.pace_ridge);
}

int PaceFit::ParameterOf(int team, const data::NameText& name) const {
  if (team > 0) {
    return team - 1;
  }
  const int n = static_cast<int>(prior_pace_.size());
  const UnlistedValue* own = FindUnlisted(prior_unlisted_, name);
  return own ? n + static_cast<int>(own - prior_unlisted_.data())
             : n + static_cast<int>(prior_unlisted_.size());
}

PaceFit::~PaceFit() = default;
PaceFit::PaceFit(PaceFit&&) noexcept = default;
PaceFit& PaceFit::operator=(PaceFit&&) noexcept = default;

void PaceFit::AddGame(const data::GameRecord& g, int a, int b) {
  const int n = static_cast<int>(prior_pace_.size());
  const int mean = n + static_cast<int>(prior_unlisted_.size()) + 1;
  // Two unlisted teams, or one team on both sides, are left out as the
  // margin ratings leave them out.
  if (a == 0 && b == 0) {
    return;
  }
  const int pa = ParameterOf(a, g.Team1);
  const int pb = ParameterOf(b, g.Team2);
  if (pa == pb) {
    return;
  }
  const std::array<RidgeTerm, 3> terms = {RidgeTerm{pa, 1.0}, RidgeTerm{pb, 1.0},
                                          RidgeTerm{mean, 1.0}};
  fit_->Add(terms, static_cast<double>(g.Score1) + static_cast<double>(g.Score2));
  ++totals_fitted_;
}

PointsModel PaceFit::Solve(MarginRatings margins) const {
  const int n = static_cast<int>(prior_pace_.size());
  const int u_count = static_cast<int>(prior_unlisted_.size());
  const int others = n + u_count;
  const int mean = others + 1;
  PointsModel model;
  model.margins = std::move(margins);
  model.totals_fitted = totals_fitted_;
  // Without a game the mean is not determined: the priors stand and the
  // average stays 0, so a model with no totals fitted projects no total.
  const auto solved = fit_->Solve();
  model.unlisted_pace = prior_unlisted_;
  if (solved) {
    for (int u = 0; u < u_count; ++u) {
      model.unlisted_pace[static_cast<size_t>(u)].value =
          static_cast<float>((*solved)[static_cast<size_t>(n + u)]);
    }
    model.pace.resize(static_cast<size_t>(n));
    for (int t = 0; t < n; ++t) {
      model.pace[static_cast<size_t>(t)] = static_cast<float>((*solved)[static_cast<size_t>(t)]);
    }
    model.others_pace = static_cast<float>((*solved)[static_cast<size_t>(others)]);
    model.average_points = static_cast<float>((*solved)[static_cast<size_t>(mean)] / 2.0);
  } else {
    model.pace = prior_pace_;
    model.others_pace = prior_others_pace_;
  }
  CentreOnListedMean(model);
  return model;
}

PointsModel FitPointsModel(const data::TeamList& teams,
                           const std::vector<data::GameRecord>& games,
                           int16_t week,
                           const PointsPrior& prior,
                           const PointsSettings& settings) {
  assert(prior.pace.size() == static_cast<size_t>(teams.size()));
  PaceFit fit(prior, settings);
  for (const data::GameRecord& g : games) {
    if (g.Week < week && data::IsPlayed(g)) {
      fit.AddGame(g, teams.Find(g.Team1), teams.Find(g.Team2));
    }
  }
  return fit.Solve(FitMarginRatings(teams, games, week, prior.margin, settings.margin));
}

WeekPointsModels FitWeekPointsModels(const data::TeamList& teams,
                                     const std::vector<data::GameRecord>& games,
                                     int16_t week,
                                     const PointsPrior& prior,
                                     const PointsSettings& settings) {
  const WeekMarginRatings margins =
      FitWeekMarginRatings(teams, games, week, prior.margin, settings.margin);
  PaceFit fit(prior, settings);
  for (const data::GameRecord& g : games) {
    if (g.Week < week && data::IsPlayed(g)) {
      fit.AddGame(g, teams.Find(g.Team1), teams.Find(g.Team2));
    }
  }
  WeekPointsModels out;
  out.before = fit.Solve(margins.before);
  const std::vector<size_t> dated = DatedPlayedGames(games, week);
  for (size_t k = 0; k < dated.size(); ++k) {
    const data::GameRecord& g = games[dated[k]];
    fit.AddGame(g, teams.Find(g.Team1), teams.Find(g.Team2));
    if (k + 1 == dated.size() || *games[dated[k + 1]].Date != *g.Date) {
      // The margin half has a fit for the same date, in the same place.
      out.dated.emplace_back(*g.Date, fit.Solve(margins.dated[out.dated.size()].second));
    }
  }
  return out;
}

ScoreForecast ForecastScore(const PointsModel& model,
                            const data::TeamList& teams,
                            const data::GameRecord& game) {
  return ForecastScore(model, teams.Find(game.Team1), teams.Find(game.Team2), game);
}

ScoreForecast ForecastScore(const PointsModel& model, int a, int b,
                            const data::GameRecord& game) {
  const float half_edge = model.margins.home_edge * static_cast<float>(HomeSide(game)) / 2.0f;
  ScoreForecast f;
  const data::NameText& n1 = game.Team1;
  const data::NameText& n2 = game.Team2;
  f.points1 = model.average_points + half_edge + model.Offense(a, n1) - model.Defense(b, n2);
  f.points2 = model.average_points - half_edge + model.Offense(b, n2) - model.Defense(a, n1);
  f.margin = ProjectedMargin(model.margins, a, b, game);
  f.total = f.points1 + f.points2;
  return f;
}

}  // namespace predict

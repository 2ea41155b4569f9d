/*
 * Fits how many points each listed team's games bring, its pace, and joins that to the margin
 * ratings so that one model can project both sides' scores. FitPointsModel passes played games of
 * earlier weeks to a PaceFit, whose Solve packs the fitted paces beside margin ratings fitted to
 * the same week limit. ForecastScore then reads the finished model. Last season runs through the
 * same fit from a neutral start, and its shrunken paces become this season's prior. Team numbers
 * start at 1, with 0 for unlisted, while fit parameters start at 0.
 */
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
  // The unlisted pace moves too, although it is not part of the mean; otherwise totals against
  // unlisted opponents would shift. A total is twice the average plus both paces: paces 2 and 4
  // with an average of 20 give 46, and after the shift -1 and 1 with 23 still give 46.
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
    // Team numbers can differ between the two lists, so teams are matched by name. With a keep of
    // 0.5, a pace of 4 last season starts at 2; a name not found keeps the neutral 0.
    const int was = last_teams.Find(teams.Name(t));
    if (was > 0) {
      prior.pace[static_cast<size_t>(t - 1)] = keep * last.Pace(was);
    }
  }
  prior.others_pace = keep * last.others_pace;
  return prior;
}

PaceFit::PaceFit(const PointsPrior& prior, const PointsSettings& settings)
    : prior_pace_(prior.pace),
      prior_others_pace_(prior.others_pace),
      fit_(std::make_unique<RidgeFit>(static_cast<int>(prior.pace.size()) + 2,
                                      settings.margin.dense_limit)) {
  // Parameters: the N listed paces, the unlisted opponents' pace, then the
  // mean total, which nothing pulls.
  const int n = static_cast<int>(prior.pace.size());
  for (int t = 0; t < n; ++t) {
    fit_->SetPrior(t, prior.pace[static_cast<size_t>(t)], settings.pace_ridge);
  }
  fit_->SetPrior(n, prior.others_pace, settings.pace_ridge);
}

// Defined here, where ridge_fit.h is included, because destroying a unique_ptr needs the complete
// RidgeFit type.
PaceFit::~PaceFit() = default;
PaceFit::PaceFit(PaceFit&&) noexcept = default;
PaceFit& PaceFit::operator=(PaceFit&&) noexcept = default;

void PaceFit::AddGame(const data::GameRecord& g, int a, int b) {
  const int n = static_cast<int>(prior_pace_.size());
  const int others = n;
  const int mean = n + 1;
  const int pa = a > 0 ? a - 1 : others;
  const int pb = b > 0 ? b - 1 : others;
  // Two unlisted teams, or one team on both sides, are left out as the
  // margin ratings leave them out.
  if (pa == pb) {
    return;
  }
  // One equation per game: pace a plus pace b plus the mean equals the combined score, so a 24-17
  // game states that the three sum to 41.
  const std::array<RidgeTerm, 3> terms = {RidgeTerm{pa, 1.0}, RidgeTerm{pb, 1.0},
                                          RidgeTerm{mean, 1.0}};
  fit_->Add(terms, static_cast<double>(g.Score1) + static_cast<double>(g.Score2));
  ++totals_fitted_;
}

PointsModel PaceFit::Solve(MarginRatings margins) const {
  const int n = static_cast<int>(prior_pace_.size());
  const int others = n;
  const int mean = n + 1;
  PointsModel model;
  model.margins = std::move(margins);
  model.totals_fitted = totals_fitted_;
  // Without a game the mean is not determined: the priors stand and the
  // average stays 0, so a model with no totals fitted projects no total.
  const auto solved = fit_->Solve();
  if (solved) {
    model.pace.resize(static_cast<size_t>(n));
    for (int t = 0; t < n; ++t) {
      model.pace[static_cast<size_t>(t)] = static_cast<float>((*solved)[static_cast<size_t>(t)]);
    }
    model.others_pace = static_cast<float>((*solved)[static_cast<size_t>(others)]);
    // The fitted mean is a whole game's total, while average_points is one side's share: 44
    // becomes 22.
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
  // PaceFit takes its size from the prior, but AddGame gets indexes from the team list. With a
  // prior one entry short, the last team would land on the unlisted opponents' parameter.
  assert(prior.pace.size() == static_cast<size_t>(teams.size()));
  PaceFit fit(prior, settings);
  for (const data::GameRecord& g : games) {
    if (g.Week < week && data::IsPlayed(g)) {
      fit.AddGame(g, teams.Find(g.Team1), teams.Find(g.Team2));
    }
  }
  return fit.Solve(FitMarginRatings(teams, games, week, prior.margin, settings.margin));
}

ScoreForecast ForecastScore(const PointsModel& model,
                            const data::TeamList& teams,
                            const data::GameRecord& game) {
  return ForecastScore(model, teams.Find(game.Team1), teams.Find(game.Team2), game);
}

ScoreForecast ForecastScore(const PointsModel& model, int a, int b,
                            const data::GameRecord& game) {
  // Each side takes half the edge with opposite signs, so an edge of 3 moves the margin by 3 and
  // leaves the total alone.
  const float half_edge = model.margins.home_edge * static_cast<float>(HomeSide(game)) / 2.0f;
  ScoreForecast f;
  f.points1 = model.average_points + half_edge + model.Offense(a) - model.Defense(b);
  f.points2 = model.average_points - half_edge + model.Offense(b) - model.Defense(a);
  // Algebraically this equals points1 - points2, because offense plus defense is the rating.
  // Ratings 6 and -2, paces 2 and 0, an average of 22 and no edge give 27 to 19: margin 8, total
  // 46.
  f.margin = ProjectedMargin(model.margins, a, b, game);
  f.total = f.points1 + f.points2;
  return f;
}

}  // namespace predict

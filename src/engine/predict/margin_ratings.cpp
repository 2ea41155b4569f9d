#include "predict/margin_ratings.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

#include "predict/ridge_fit.h"


namespace predict {

namespace {

// Subtracts the listed teams' mean from every rating, the unlisted one too,
// so a rating reads as points above an average listed team; differences,
// and so every projection, stay as they are.
void CentreOnListedMean(MarginRatings& r) {
  if (r.rating.empty()) {
    return;
  }
  double sum = 0.0;
  for (float x : r.rating) {
    sum += x;
  }
  const float mean = static_cast<float>(sum / static_cast<double>(r.rating.size()));
  for (float& x : r.rating) {
    x -= mean;
  }
  r.others -= mean;
}

}  // namespace

MarginPrior NeutralPrior(int team_count, const MarginSettings& settings) {
  MarginPrior prior;
  prior.rating.assign(static_cast<size_t>(std::max(team_count, 0)), 0.0f);
  prior.home_edge = settings.home_prior;
  return prior;
}

MarginPrior PriorFromLastSeason(const data::TeamList& teams,
                                const data::TeamList& last_teams,
                                const std::vector<data::GameRecord>& last_games,
                                const MarginSettings& settings) {
  const MarginRatings last = FitMarginRatings(last_teams, last_games, kFinalRatings,
                                              NeutralPrior(last_teams.size(), settings), settings);
  MarginPrior prior = NeutralPrior(teams.size(), settings);
  prior.from_last_season = true;
  // Last season's ratings already average 0 over its list.
  for (int t = 1; t <= teams.size(); ++t) {
    const int was = last_teams.Find(teams.Name(t));
    if (was > 0) {
      prior.rating[static_cast<size_t>(t - 1)] = settings.prior_keep * last.Of(was);
    }
  }
  prior.others = settings.prior_keep * last.others;
  prior.home_edge = last.home_edge;
  return prior;
}

int HomeSide(const data::GameRecord& game) {
  // Compared as four bytes: called per game of every fit.
  if (std::memcmp(game.Site.bytes.data(), "HOME", 4) == 0) {
    return 1;
  }
  if (std::memcmp(game.Site.bytes.data(), "AWAY", 4) == 0) {
    return -1;
  }
  return 0;
}

static_assert(MarginSettings{}.dense_limit == kRidgeDenseLimit);

MarginFit::MarginFit(const MarginPrior& prior, const MarginSettings& settings)
    : prior_(prior),
      margin_cap_(settings.margin_cap),
      fit_(std::make_unique<RidgeFit>(static_cast<int>(prior.rating.size()) + 2,
                                      settings.dense_limit)) {
  const int n = static_cast<int>(prior.rating.size());
  // Parameters: the N listed teams, then the unlisted opponents, then the
  // home edge.
  for (int t = 0; t < n; ++t) {
    fit_->SetPrior(t, prior.rating[static_cast<size_t>(t)], settings.ridge);
  }
  fit_->SetPrior(n, prior.others, settings.ridge);
  fit_->SetPrior(n + 1, prior.home_edge, settings.home_ridge);
  counts_.games.assign(static_cast<size_t>(n), 0);
  counts_.from_last_season = prior.from_last_season;
}

MarginFit::~MarginFit() = default;
MarginFit::MarginFit(MarginFit&&) noexcept = default;
MarginFit& MarginFit::operator=(MarginFit&&) noexcept = default;

void MarginFit::AddGame(const data::GameRecord& g, int a, int b) {
  const int n = static_cast<int>(prior_.rating.size());
  const int others = n;
  const int home = n + 1;
  if (a == 0 && b == 0) {
    return;  // two unlisted teams: the shared rating cancels out
  }
  const int pa = a > 0 ? a - 1 : others;
  const int pb = b > 0 ? b - 1 : others;
  if (pa == pb) {
    return;  // a team listed twice over, or the same name on both sides
  }
  const double cap = margin_cap_;
  const double margin =
      std::clamp(static_cast<double>(g.Score1) - static_cast<double>(g.Score2), -cap, cap);
  const std::array<RidgeTerm, 3> terms = {RidgeTerm{pa, 1.0}, RidgeTerm{pb, -1.0},
                                          RidgeTerm{home, static_cast<double>(HomeSide(g))}};
  fit_->Add(terms, margin);
  ++counts_.games_fitted;
  for (int t : {a, b}) {
    if (t > 0) {
      counts_.games[static_cast<size_t>(t - 1)] =
          data::Add16(counts_.games[static_cast<size_t>(t - 1)], 1);
    } else {
      ++counts_.others_games;
    }
  }
}

MarginRatings MarginFit::Solve() const {
  const int n = static_cast<int>(prior_.rating.size());
  const int others = n;
  const int home = n + 1;
  MarginRatings out = counts_;
  // Every parameter has a positive pull, so the system is definite; without
  // one (a zero ridge and a team without games) the prior stands.
  const auto solved = fit_->Solve();
  out.rating.resize(static_cast<size_t>(n));
  if (solved) {
    for (int t = 0; t < n; ++t) {
      out.rating[static_cast<size_t>(t)] = static_cast<float>((*solved)[static_cast<size_t>(t)]);
    }
    out.others = static_cast<float>((*solved)[static_cast<size_t>(others)]);
    out.home_edge = static_cast<float>((*solved)[static_cast<size_t>(home)]);
  } else {
    out.rating = prior_.rating;
    out.others = prior_.others;
    out.home_edge = prior_.home_edge;
  }
  CentreOnListedMean(out);
  return out;
}

MarginRatings FitMarginRatings(const data::TeamList& teams,
                               const std::vector<data::GameRecord>& games,
                               int16_t week,
                               const MarginPrior& prior,
                               const MarginSettings& settings) {
  assert(prior.rating.size() == static_cast<size_t>(teams.size()));
  MarginFit fit(prior, settings);
  for (const data::GameRecord& g : games) {
    if (g.Week < week && data::IsPlayed(g)) {
      fit.AddGame(g, teams.Find(g.Team1), teams.Find(g.Team2));
    }
  }
  return fit.Solve();
}

float ProjectedMargin(const MarginRatings& ratings,
                      const data::TeamList& teams,
                      const data::GameRecord& game) {
  return ProjectedMargin(ratings, teams.Find(game.Team1), teams.Find(game.Team2), game);
}

float ProjectedMargin(const MarginRatings& ratings, int team1, int team2,
                      const data::GameRecord& game) {
  const float r1 = ratings.Of(team1);
  const float r2 = ratings.Of(team2);
  const float difference = r1 - r2;
  const float edge = ratings.home_edge * static_cast<float>(HomeSide(game));
  return difference + edge;
}

}  // namespace predict

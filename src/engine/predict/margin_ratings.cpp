/*
 * Fits a rating for each team and a home edge to game margins by ridge regression, starting from a
 * prior. The prior comes from NeutralPrior or PriorFromLastSeason; MarginFit loads it as pulls,
 * AddGame adds readings from each game, and Solve returns centred ratings. Solve leaves the fit
 * usable, so a week can be solved again after each date. The constructor, ParameterOf, AddGame and
 * Solve all rely on the same parameter order, and name lookups rely on the unlisted names being
 * sorted by their bytes.
 */
#include "predict/margin_ratings.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <optional>

#include "predict/ridge_fit.h"


namespace predict {

namespace {

// Subtracts the listed teams' mean from every rating, the unlisted one too,
// so a rating reads as points above an average listed team; differences,
// and so every projection, stay as they are.
void CentreOnListedMean(MarginRatings& r) {
  // Without listed teams there is no mean, and the division below would be by zero.
  if (r.rating.empty()) {
    return;
  }
  double sum = 0.0;
  for (float x : r.rating) {
    sum += x;
  }
  // Ratings of 6, 1 and -1 have a mean of 2 and become 4, -1 and -3; the first is still 5 above
  // the second.
  const float mean = static_cast<float>(sum / static_cast<double>(r.rating.size()));
  for (float& x : r.rating) {
    x -= mean;
  }
  for (UnlistedValue& u : r.unlisted) {
    u.value -= mean;
  }
  // The home edge is added to a difference of ratings, so it is not shifted.
  r.others -= mean;
}

// Must order names exactly as the sort in UnlistedNames does, or the binary search misses entries.
bool NameBefore(const UnlistedValue& a, const data::NameText& b) {
  return a.name.bytes < b.bytes;
}

}  // namespace

// Needs `values` sorted by name bytes. Returns a pointer into `values`, null when the name is
// absent; ParameterOf turns that pointer into an index.
const UnlistedValue* FindUnlisted(const std::vector<UnlistedValue>& values,
                                  const data::NameText& name) {
  const auto at = std::lower_bound(values.begin(), values.end(), name, NameBefore);
  return at != values.end() && at->name.bytes == name.bytes ? &*at : nullptr;
}

// Takes names from all the games given, played or not, so a name can have a parameter before its
// first game is fitted. The order of the result fixes each name's parameter position.
std::vector<UnlistedValue> UnlistedNames(const data::TeamList& teams,
                                         const std::vector<data::GameRecord>& games) {
  std::vector<UnlistedValue> names;
  for (const data::GameRecord& g : games) {
    for (const data::NameText* name : {&g.Team1, &g.Team2}) {
      if (teams.Find(*name) == 0) {
        names.push_back({*name, 0.0f, 0});
      }
    }
  }
  std::sort(names.begin(), names.end(),
            [](const UnlistedValue& a, const UnlistedValue& b) { return a.name.bytes < b.name.bytes; });
  // unique drops only neighbouring duplicates, so it depends on the sort before it.
  names.erase(std::unique(names.begin(), names.end(),
                          [](const UnlistedValue& a, const UnlistedValue& b) {
                            return a.name.bytes == b.name.bytes;
                          }),
              names.end());
  return names;
}

// A listed team reads its own entry; an unlisted one its own value if it has one, else the shared
// rating.
float MarginRatings::Of(int team, const data::NameText& name) const {
  if (team > 0) {
    return rating[static_cast<size_t>(team - 1)];
  }
  const UnlistedValue* own = FindUnlisted(unlisted, name);
  return own ? own->value : others;
}

// The binary search needs `without_prior` in rising order, which CarryOver gives by walking the
// list from entry 1 up.
bool MarginPrior::HasPrior(int team) const {
  return from_last_season &&
         !std::binary_search(without_prior.begin(), without_prior.end(), team);
}

// Writes into `listed`, which must already have an entry for each team, and returns the teams
// without a value last season. Their entries keep what the caller put there. With `keep` at 0.5, a
// team rated 8 last season starts at 4.
std::vector<int> CarryOver(const data::TeamList& teams,
                           const data::TeamList& last_teams,
                           const PriorNames& names,
                           const std::vector<float>& last_listed,
                           const std::vector<UnlistedValue>& last_unlisted,
                           float keep,
                           float shared,
                           std::vector<float>& listed,
                           std::vector<UnlistedValue>& unlisted) {
  auto last_value = [&](const data::NameText& name) -> std::optional<float> {
    // The first candidate name with a value wins. Both the list and the unlisted names are tried,
    // so a team that has moved between the two still carries its rating over.
    for (const data::NameText& was_named : names.Candidates(name)) {
      const int was = last_teams.Find(was_named);
      if (was > 0) {
        return last_listed[static_cast<size_t>(was - 1)];
      }
      if (const UnlistedValue* own = FindUnlisted(last_unlisted, was_named)) {
        return own->value;
      }
    }
    return std::nullopt;
  };
  std::vector<int> missing;
  for (int t = 1; t <= teams.size(); ++t) {
    if (const auto was = last_value(teams.Name(t))) {
      listed[static_cast<size_t>(t - 1)] = keep * *was;
    } else {
      missing.push_back(t);
    }
  }
  for (UnlistedValue& u : unlisted) {
    const auto was = last_value(u.name);
    // The shared value is used as given, without `keep`: PriorFromLastSeason has already applied
    // it.
    u.value = was ? keep * *was : shared;
  }
  return missing;
}

MarginPrior NeutralPrior(const data::TeamList& teams, const std::vector<data::GameRecord>& games,
                         const MarginSettings& settings) {
  MarginPrior prior;
  // The max keeps a negative size from turning into a huge unsigned one.
  prior.rating.assign(static_cast<size_t>(std::max(teams.size(), 0)), 0.0f);
  prior.unlisted = UnlistedNames(teams, games);
  prior.others = settings.unlisted_prior;
  for (UnlistedValue& u : prior.unlisted) {
    u.value = settings.unlisted_prior;
  }
  prior.home_edge = settings.home_prior;
  return prior;
}

MarginPrior PriorFromLastSeason(const data::TeamList& teams,
                                const std::vector<data::GameRecord>& games,
                                const data::TeamList& last_teams,
                                const std::vector<data::GameRecord>& last_games,
                                const MarginSettings& settings,
                                const PriorNames& names) {
  // Last season is itself fitted from a neutral prior, so nothing from earlier seasons reaches
  // this one.
  const MarginRatings last =
      FitMarginRatings(last_teams, last_games, kFinalRatings,
                       NeutralPrior(last_teams, last_games, settings), settings);
  MarginPrior prior = NeutralPrior(teams, games, settings);
  prior.from_last_season = true;
  const float keep = settings.prior_keep;
  // Has to be set before CarryOver, which receives it as the value for unlisted names not found
  // last season.
  prior.others = keep * last.others;
  // Last season's ratings already average 0 over its list.
  prior.without_prior = CarryOver(teams, last_teams, names, last.rating, last.unlisted, keep,
                                  prior.others, prior.rating, prior.unlisted);
  // Carried over whole, unlike the ratings, which shrink by `keep`.
  prior.home_edge = last.home_edge;
  return prior;
}

// Seen from Team1: 1 at home, -1 away, and 0 for any other text, which leaves the home edge out of
// the game.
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

// Stops the build if the settings' default and the solver's own limit drift apart.
static_assert(MarginSettings{}.dense_limit == kRidgeDenseLimit);

// Parameters: the N listed teams, the U unlisted names, the shared unlisted
// rating, then the home edge.
MarginFit::MarginFit(const MarginPrior& prior, const MarginSettings& settings)
    : prior_(prior),
      margin_cap_(settings.margin_cap),
      line_weight_(settings.line_weight),
      fit_(std::make_unique<RidgeFit>(
          static_cast<int>(prior.rating.size() + prior.unlisted.size()) + 2,
          settings.dense_limit)) {
  // With 3 listed teams and 2 unlisted names, the listed are parameters 0 to 2, the names 3 and 4,
  // the shared rating 5 and the home edge 6: seven in all, hence the 2 added to the size above.
  const int n = static_cast<int>(prior.rating.size());
  const int u_count = static_cast<int>(prior.unlisted.size());
  const int others = n + u_count;
  for (int t = 0; t < n; ++t) {
    fit_->SetPrior(t, prior.rating[static_cast<size_t>(t)], settings.ridge);
  }
  // Each unlisted name is pulled toward the shared rating plus its own
  // distance from it in the prior: one reading of that difference.
  for (int u = 0; u < u_count; ++u) {
    const std::array<RidgeTerm, 2> pull = {RidgeTerm{n + u, 1.0}, RidgeTerm{others, -1.0}};
    // A name at -10 with the shared rating at -14 is read as 4 above it. Because the reading ties
    // the two together, games that move the shared rating also pull along names that have not
    // played.
    const double distance =
        static_cast<double>(prior.unlisted[static_cast<size_t>(u)].value) - prior.others;
    fit_->Add(pull, distance, settings.unlisted_ridge);
  }
  fit_->SetPrior(others, prior.others, settings.ridge);
  fit_->SetPrior(others + 1, prior.home_edge, settings.home_ridge);
  // `counts_` is the template Solve copies: it holds the names and the game counts, while the
  // values are filled in at each solve.
  counts_.games.assign(static_cast<size_t>(n), 0);
  counts_.unlisted = prior.unlisted;
  for (UnlistedValue& u : counts_.unlisted) {
    // Counts that came with the prior are cleared, so only games added to this fit are counted.
    u.games = 0;
  }
  counts_.from_last_season = prior.from_last_season;
}

// The position in the sorted prior list gives the index after the listed teams. A name the prior
// does not hold falls back to the shared parameter, which comes right after the last name.
int MarginFit::ParameterOf(int team, const data::NameText& name) const {
  if (team > 0) {
    return team - 1;
  }
  const int n = static_cast<int>(prior_.rating.size());
  const UnlistedValue* own = FindUnlisted(prior_.unlisted, name);
  return own ? n + static_cast<int>(own - prior_.unlisted.data())
             : n + static_cast<int>(prior_.unlisted.size());
}

// Defaulted here, where RidgeFit is a complete type, as destroying the unique_ptr to it requires.
// A moved-from fit has no solver and must not be used until assigned again.
MarginFit::~MarginFit() = default;
MarginFit::MarginFit(MarginFit&&) noexcept = default;
MarginFit& MarginFit::operator=(MarginFit&&) noexcept = default;

// `a` and `b` are the team-list entries of Team1 and Team2, 0 for an unlisted team. The scores are
// taken as they are, so the caller must pass only played games.
void MarginFit::AddGame(const data::GameRecord& g, int a, int b) {
  const int n = static_cast<int>(prior_.rating.size());
  const int home = n + static_cast<int>(prior_.unlisted.size()) + 1;
  if (a == 0 && b == 0) {
    return;  // two unlisted teams: nothing here says how they stand to the list
  }
  const int pa = ParameterOf(a, g.Team1);
  const int pb = ParameterOf(b, g.Team2);
  // The two rating terms would cancel, leaving a reading of the home edge alone.
  if (pa == pb) {
    return;  // a team listed twice over, or the same name on both sides
  }
  const double cap = margin_cap_;
  // Keeps a rout from dominating the fit: with a cap of 28, a 45-3 win counts as 28.
  const double margin =
      std::clamp(static_cast<double>(g.Score1) - static_cast<double>(g.Score2), -cap, cap);
  // The reading says Team1's rating less Team2's, plus or minus the home edge, equals the margin.
  // At a neutral site the last factor is 0.
  const std::array<RidgeTerm, 3> terms = {RidgeTerm{pa, 1.0}, RidgeTerm{pb, -1.0},
                                          RidgeTerm{home, static_cast<double>(HomeSide(g))}};
  fit_->Add(terms, margin);
  // A line that is not a number says nothing (and would spoil every
  // rating); the others count up to the cap, as the scores do.
  if (!g.NoLine && line_weight_ > 0.0f && std::isfinite(g.Line)) {
    // The line is given by the favourite (Team1): Team1 by -Line.
    const double by_line = std::clamp(-static_cast<double>(g.Line), -cap, cap);
    // A second reading on the same terms, weighted by the setting: a line of -7 says Team1 by 7.
    fit_->Add(terms, by_line, line_weight_);
  }
  // Reached only by games that were fitted, so the early returns above leave all counts untouched.
  ++counts_.games_fitted;
  for (int side = 0; side < 2; ++side) {
    const int t = side == 0 ? a : b;
    const int p = side == 0 ? pa : pb;
    if (t > 0) {
      counts_.games[static_cast<size_t>(t - 1)] =
          data::Add16(counts_.games[static_cast<size_t>(t - 1)], 1);
      continue;
    }
    ++counts_.others_games;
    // A side on the shared parameter has no entry of its own, and the index would run past the
    // end; it counts in others_games only.
    if (p < n + static_cast<int>(counts_.unlisted.size())) {
      int16_t& games = counts_.unlisted[static_cast<size_t>(p - n)].games;
      games = data::Add16(games, 1);
    }
  }
}

// Changes nothing in the fit, so more games can be added afterwards and solved again.
MarginRatings MarginFit::Solve() const {
  const int n = static_cast<int>(prior_.rating.size());
  const int u_count = static_cast<int>(prior_.unlisted.size());
  const int others = n + u_count;
  const int home = others + 1;
  MarginRatings out = counts_;
  // Every parameter has a positive pull, so the system is definite; without
  // one (a zero ridge and a team without games) the prior stands.
  const auto solved = fit_->Solve();
  out.rating.resize(static_cast<size_t>(n));
  if (solved) {
    for (int t = 0; t < n; ++t) {
      out.rating[static_cast<size_t>(t)] = static_cast<float>((*solved)[static_cast<size_t>(t)]);
    }
    for (int u = 0; u < u_count; ++u) {
      out.unlisted[static_cast<size_t>(u)].value =
          static_cast<float>((*solved)[static_cast<size_t>(n + u)]);
    }
    out.others = static_cast<float>((*solved)[static_cast<size_t>(others)]);
    out.home_edge = static_cast<float>((*solved)[static_cast<size_t>(home)]);
  } else {
    // The ratings fall back to the prior while the game counts still show what was added.
    out.rating = prior_.rating;
    for (int u = 0; u < u_count; ++u) {
      out.unlisted[static_cast<size_t>(u)].value = prior_.unlisted[static_cast<size_t>(u)].value;
    }
    out.others = prior_.others;
    out.home_edge = prior_.home_edge;
  }
  // Done for the fallback too, so ratings average 0 over the list whichever branch supplied them.
  CentreOnListedMean(out);
  return out;
}

namespace {

// The fit of every played game before `week`, not solved yet.
MarginFit FitOfGamesBefore(const data::TeamList& teams,
                           const std::vector<data::GameRecord>& games,
                           int16_t week,
                           const MarginPrior& prior,
                           const MarginSettings& settings) {
  // Team-list entries index the prior's ratings, so a prior built for another list could be read
  // out of bounds.
  assert(prior.rating.size() == static_cast<size_t>(teams.size()));
  MarginFit fit(prior, settings);
  for (const data::GameRecord& g : games) {
    // Strictly before: a game of `week` itself must not shape the ratings its own week is
    // projected from.
    if (g.Week < week && data::IsPlayed(g)) {
      fit.AddGame(g, teams.Find(g.Team1), teams.Find(g.Team2));
    }
  }
  return fit;
}

}  // namespace

MarginRatings FitMarginRatings(const data::TeamList& teams,
                               const std::vector<data::GameRecord>& games,
                               int16_t week,
                               const MarginPrior& prior,
                               const MarginSettings& settings) {
  return FitOfGamesBefore(teams, games, week, prior, settings).Solve();
}

// Returns indexes into `games`, oldest date first and in record order within a date. Undated games
// are dropped, which lets the sort dereference the dates.
std::vector<size_t> DatedPlayedGames(const std::vector<data::GameRecord>& games, int16_t week) {
  std::vector<size_t> dated;
  for (size_t i = 0; i < games.size(); ++i) {
    if (games[i].Week == week && games[i].Date && data::IsPlayed(games[i])) {
      dated.push_back(i);
    }
  }
  std::stable_sort(dated.begin(), dated.end(),
                   [&games](size_t a, size_t b) { return *games[a].Date < *games[b].Date; });
  return dated;
}

WeekMarginRatings FitWeekMarginRatings(const data::TeamList& teams,
                                       const std::vector<data::GameRecord>& games,
                                       int16_t week,
                                       const MarginPrior& prior,
                                       const MarginSettings& settings) {
  // One fit is carried through the week and only gains games, so earlier weeks are not added again
  // for each date.
  MarginFit fit = FitOfGamesBefore(teams, games, week, prior, settings);
  WeekMarginRatings out;
  out.before = fit.Solve();
  const std::vector<size_t> dated = DatedPlayedGames(games, week);
  for (size_t k = 0; k < dated.size(); ++k) {
    const data::GameRecord& g = games[dated[k]];
    fit.AddGame(g, teams.Find(g.Team1), teams.Find(g.Team2));
    // Solves once a date's last game is in: one game on one day and two on the next give two
    // entries, not three. The size test comes first because it guards the look at the next game.
    if (k + 1 == dated.size() || *games[dated[k + 1]].Date != *g.Date) {
      out.dated.emplace_back(*g.Date, fit.Solve());
    }
  }
  return out;
}

float ProjectedMargin(const MarginRatings& ratings,
                      const data::TeamList& teams,
                      const data::GameRecord& game) {
  return ProjectedMargin(ratings, teams.Find(game.Team1), teams.Find(game.Team2), game);
}

// Takes entries already looked up; the game still supplies the names for unlisted teams. Ratings
// of 5 and 2 with a home edge of 2.5 and Team1 away give 3 - 2.5 = 0.5. The result is not capped,
// unlike the margins fitted.
float ProjectedMargin(const MarginRatings& ratings, int team1, int team2,
                      const data::GameRecord& game) {
  const float r1 = ratings.Of(team1, game.Team1);
  const float r2 = ratings.Of(team2, game.Team2);
  const float difference = r1 - r2;
  const float edge = ratings.home_edge * static_cast<float>(HomeSide(game));
  return difference + edge;
}

}  // namespace predict

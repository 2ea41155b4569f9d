#include "support/reference_fits.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <Eigen/Dense>

namespace testing_support {

namespace {

std::string Key(const data::NameText& name) {
  return std::string(name.view());
}

bool Played(const data::GameRecord& g) {
  return g.Score1 + g.Score2 > 0;
}

// The home edge counts for Team1 at HOME, against it at AWAY, not at all at
// NEUT and BOWL.
double HomeSign(const data::GameRecord& g) {
  const std::string_view site = g.Site.view();
  return site == "HOME" ? 1.0 : site == "AWAY" ? -1.0 : 0.0;
}

double Capped(double points, double cap) {
  return std::max(-cap, std::min(cap, points));
}

// The prior of an unlisted name: its own, else the shared one.
double PriorOf(const ReferencePrior& prior, const std::string& name) {
  const auto at = prior.unlisted.find(name);
  return at != prior.unlisted.end() ? at->second : prior.others;
}

// One row of the stacked system: the sum of coefficient * parameter should
// equal `value`, counted `weight` times.
struct Row {
  std::vector<std::pair<size_t, double>> terms;
  double value = 0.0;
  double weight = 1.0;
};

// A fit's parameters: the listed entries, each unlisted name of a fitted
// game, the shared unlisted value and the level (home edge or mean total).
struct Parameters {
  size_t listed = 0;
  std::map<std::string, size_t> unlisted;
  size_t Others() const { return listed + unlisted.size(); }
  size_t Level() const { return Others() + 1; }
  size_t Count() const { return Others() + 2; }
};

// A side of a game: its team-list entry, or 0 and its unlisted name.
struct Side {
  int entry = 0;
  std::string name;
  bool operator==(const Side&) const = default;
};

// The played games of the weeks before `week` that the fits take (one team
// listed at least, not one team on both sides), each with its two sides.
struct FittedGames {
  Parameters parameters;
  std::vector<std::pair<const data::GameRecord*, std::pair<Side, Side>>> games;
};

FittedGames GamesBefore(const std::vector<data::NameText>& teams,
                        const std::vector<data::GameRecord>& games,
                        int week) {
  FittedGames out;
  out.parameters.listed = teams.size();
  for (const data::GameRecord& g : games) {
    if (g.Week >= week || !Played(g)) {
      continue;
    }
    const int a = EntryOf(teams, g.Team1);
    const int b = EntryOf(teams, g.Team2);
    if (a == 0 && b == 0) {
      continue;  // nothing ties two unlisted names to the list
    }
    const Side side1{a, a > 0 ? "" : Key(g.Team1)};
    const Side side2{b, b > 0 ? "" : Key(g.Team2)};
    if (side1 == side2) {
      continue;  // one team on both sides says nothing
    }
    out.games.push_back({&g, {side1, side2}});
    for (const Side* side : {&side1, &side2}) {
      if (side->entry == 0) {
        out.parameters.unlisted.emplace(side->name, 0);
      }
    }
  }
  // The unlisted names in name order, after the listed entries.
  size_t column = teams.size();
  for (auto& [name, at] : out.parameters.unlisted) {
    at = column++;
  }
  return out;
}

size_t ColumnOf(const Parameters& p, const Side& side) {
  return side.entry > 0 ? static_cast<size_t>(side.entry - 1) : p.unlisted.at(side.name);
}

// The pulls toward the prior: each listed value and the shared one with
// `ridge`, each unlisted name toward the shared value plus its distance
// from it in the prior with `unlisted_ridge`, the level with `level_ridge`
// (none at 0).
void AddPulls(std::vector<Row>& rows,
              const Parameters& p,
              const ReferencePrior& prior,
              double ridge,
              double unlisted_ridge,
              double level_ridge) {
  for (size_t t = 0; t < p.listed; ++t) {
    rows.push_back({{{t, 1.0}}, prior.listed[t], ridge});
  }
  for (const auto& [name, column] : p.unlisted) {
    rows.push_back(
        {{{column, 1.0}, {p.Others(), -1.0}}, PriorOf(prior, name) - prior.others, unlisted_ridge});
  }
  rows.push_back({{{p.Others(), 1.0}}, prior.others, ridge});
  if (level_ridge > 0.0) {
    rows.push_back({{{p.Level(), 1.0}}, prior.home_edge, level_ridge});
  }
}

// The least-squares solution of the rows, each scaled by the square root of
// its weight, from a column-pivoting QR factorisation of the whole matrix.
Eigen::VectorXd SolveStacked(const std::vector<Row>& rows, size_t columns) {
  Eigen::MatrixXd a = Eigen::MatrixXd::Zero(static_cast<Eigen::Index>(rows.size()),
                                            static_cast<Eigen::Index>(columns));
  Eigen::VectorXd b(static_cast<Eigen::Index>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const double scale = std::sqrt(rows[i].weight);
    for (const auto& [column, coefficient] : rows[i].terms) {
      a(static_cast<Eigen::Index>(i), static_cast<Eigen::Index>(column)) += scale * coefficient;
    }
    b(static_cast<Eigen::Index>(i)) = scale * rows[i].value;
  }
  const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(a);
  if (qr.rank() != static_cast<Eigen::Index>(columns)) {
    throw std::logic_error("the reference fit leaves a parameter undetermined");
  }
  return qr.solve(b);
}

// The solution as values, the listed ones centred on their mean; the
// level's change with the mean is `level_shift` times it.
ReferenceValues ValuesOf(const Eigen::VectorXd& x,
                         const Parameters& p,
                         int games,
                         double level_shift) {
  ReferenceValues v;
  double sum = 0.0;
  for (size_t t = 0; t < p.listed; ++t) {
    v.listed.push_back(x(static_cast<Eigen::Index>(t)));
    sum += v.listed.back();
  }
  const double mean = p.listed > 0 ? sum / static_cast<double>(p.listed) : 0.0;
  for (double& value : v.listed) {
    value -= mean;
  }
  for (const auto& [name, column] : p.unlisted) {
    v.unlisted[name] = x(static_cast<Eigen::Index>(column)) - mean;
  }
  v.others = x(static_cast<Eigen::Index>(p.Others())) - mean;
  v.level = x(static_cast<Eigen::Index>(p.Level())) + level_shift * mean;
  v.games = games;
  return v;
}

long double Logistic(long double z) {
  return 1.0L / (1.0L + std::exp(-z));
}

}  // namespace

ReferencePrior NeutralMarginPrior(size_t teams) {
  ReferencePrior prior;
  prior.listed.assign(teams, 0.0);
  prior.others = -25.0;
  prior.home_edge = 2.0;
  return prior;
}

ReferencePrior NeutralPacePrior(size_t teams) {
  ReferencePrior prior;
  prior.listed.assign(teams, 0.0);
  return prior;
}

int EntryOf(const std::vector<data::NameText>& teams, const data::NameText& name) {
  int entry = 0;
  for (size_t t = 0; t < teams.size(); ++t) {
    entry = teams[t] == name ? static_cast<int>(t + 1) : entry;
  }
  return entry;
}

double ReferenceValues::Of(const std::vector<data::NameText>& teams,
                           const data::NameText& name,
                           const ReferencePrior& prior) const {
  const int entry = EntryOf(teams, name);
  if (entry > 0) {
    return listed[static_cast<size_t>(entry - 1)];
  }
  const auto own = unlisted.find(Key(name));
  return own != unlisted.end() ? own->second : others + PriorOf(prior, Key(name)) - prior.others;
}

ReferenceValues ReferenceMarginRatings(const std::vector<data::NameText>& teams,
                                       const std::vector<data::GameRecord>& games,
                                       int week,
                                       const ReferencePrior& prior,
                                       const ReferenceRules& rules) {
  const FittedGames fitted = GamesBefore(teams, games, week);
  const Parameters& p = fitted.parameters;
  std::vector<Row> rows;
  for (const auto& [g, sides] : fitted.games) {
    const std::vector<std::pair<size_t, double>> terms = {{ColumnOf(p, sides.first), 1.0},
                                                          {ColumnOf(p, sides.second), -1.0},
                                                          {p.Level(), HomeSign(*g)}};
    // Team1's margin, and the closing line's reading of it (Team1 by -Line).
    rows.push_back(
        {terms, Capped(static_cast<double>(g->Score1) - g->Score2, rules.margin_cap), 1.0});
    if (!g->NoLine && std::isfinite(g->Line) && rules.line_weight > 0.0) {
      rows.push_back(
          {terms, Capped(-static_cast<double>(g->Line), rules.margin_cap), rules.line_weight});
    }
  }
  AddPulls(rows, p, prior, rules.ridge, rules.unlisted_ridge, rules.home_ridge);
  return ValuesOf(SolveStacked(rows, p.Count()), p, static_cast<int>(fitted.games.size()), 0.0);
}

double ReferenceMargin(const ReferenceValues& ratings,
                       const std::vector<data::NameText>& teams,
                       const ReferencePrior& prior,
                       const data::GameRecord& game) {
  return ratings.Of(teams, game.Team1, prior) - ratings.Of(teams, game.Team2, prior) +
         ratings.level * HomeSign(game);
}

ReferenceValues ReferencePaces(const std::vector<data::NameText>& teams,
                               const std::vector<data::GameRecord>& games,
                               int week,
                               const ReferencePrior& prior,
                               const ReferenceRules& rules) {
  const FittedGames fitted = GamesBefore(teams, games, week);
  const Parameters& p = fitted.parameters;
  std::vector<Row> rows;
  for (const auto& [g, sides] : fitted.games) {
    rows.push_back(
        {{{ColumnOf(p, sides.first), 1.0}, {ColumnOf(p, sides.second), 1.0}, {p.Level(), 1.0}},
         static_cast<double>(g->Score1) + g->Score2,
         1.0});
  }
  // The mean total is free: nothing pulls it, so without a game nothing
  // sets it and the priors stand beside a mean total of 0.
  if (fitted.games.empty()) {
    Eigen::VectorXd x = Eigen::VectorXd::Zero(static_cast<Eigen::Index>(p.Count()));
    for (size_t t = 0; t < p.listed; ++t) {
      x(static_cast<Eigen::Index>(t)) = prior.listed[t];
    }
    x(static_cast<Eigen::Index>(p.Others())) = prior.others;
    return ValuesOf(x, p, 0, 2.0);
  }
  AddPulls(rows, p, prior, rules.pace_ridge, rules.unlisted_pace_ridge, 0.0);
  // A total holds two paces, so centring them moves the mean total twice.
  return ValuesOf(SolveStacked(rows, p.Count()), p, static_cast<int>(fitted.games.size()), 2.0);
}

double ReferenceTotal(const ReferenceValues& paces,
                      const std::vector<data::NameText>& teams,
                      const ReferencePrior& prior,
                      const data::GameRecord& game) {
  return paces.level + paces.Of(teams, game.Team1, prior) + paces.Of(teams, game.Team2, prior);
}

double ReferenceCurve::At(double edge) const {
  const double x = std::max(0.0, std::min(edge, top_edge));
  return static_cast<double>(Logistic(level + slope * static_cast<long double>(x)));
}

// The log-likelihood of picks at even odds has curvature 1/4 a pick in the
// level, so "as strongly as N picks" is the penalty N/8 a^2, and N/8 (10 b)^2
// on the slope per 10 points. The likelihood is maximised by Newton steps,
// each halved until the penalised likelihood rises.
ReferenceCurve ReferenceChanceCurve(const std::vector<ReferencePick>& picks, double ridge_picks) {
  ReferenceCurve curve;
  for (const ReferencePick& p : picks) {
    curve.top_edge = std::max(curve.top_edge, p.edge);
  }
  const long double pull_level = static_cast<long double>(ridge_picks) / 8.0L;
  const long double pull_slope = pull_level * 100.0L;
  const auto objective = [&](long double a, long double b) {
    long double sum = -pull_level * a * a - pull_slope * b * b;
    for (const ReferencePick& p : picks) {
      const long double z = a + b * std::min(p.edge, curve.top_edge);
      // log q = -log(1 + e^-z), log(1 - q) = -log(1 + e^z)
      sum -= p.weight * std::log1p(std::exp(p.came_true ? -z : z));
    }
    return sum;
  };
  long double a = 0.0L, b = 0.0L;
  for (int step = 0; step < 200; ++step) {
    long double ga = -2.0L * pull_level * a, gb = -2.0L * pull_slope * b;
    long double haa = 2.0L * pull_level, hab = 0.0L, hbb = 2.0L * pull_slope;
    for (const ReferencePick& p : picks) {
      const long double x = std::min(p.edge, curve.top_edge);
      const long double q = Logistic(a + b * x);
      const long double miss = (p.came_true ? 1.0L : 0.0L) - q;
      ga += p.weight * miss;
      gb += p.weight * miss * x;
      const long double spread = p.weight * q * (1.0L - q);
      haa += spread;
      hab += spread * x;
      hbb += spread * x * x;
    }
    const long double det = haa * hbb - hab * hab;
    long double da = (hbb * ga - hab * gb) / det;
    long double db = (haa * gb - hab * ga) / det;
    const long double before = objective(a, b);
    while (objective(a + da, b + db) < before && std::fabs(da) + std::fabs(db) > 1e-18L) {
      da /= 2.0L;
      db /= 2.0L;
    }
    a += da;
    b += db;
    if (std::fabs(da) + std::fabs(db) < 1e-15L) {
      break;
    }
  }
  curve.level = a;
  curve.slope = b;
  return curve;
}

long double ReferenceTail(int won, int lost, long double share) {
  const int n = won + lost;
  // P(k) = C(n, k) s^k (1 - s)^(n - k), from P(0) = (1 - s)^n by
  // P(k + 1) = P(k) (n - k) / (k + 1) s / (1 - s).
  long double term = std::pow(1.0L - share, static_cast<long double>(n));
  long double tail = 0.0L;
  for (int k = 0; k <= n; ++k) {
    if (k >= won) {
      tail += term;
    }
    term *=
        static_cast<long double>(n - k) / static_cast<long double>(k + 1) * share / (1.0L - share);
  }
  return tail;
}

}  // namespace testing_support

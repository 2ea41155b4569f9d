/*
 * Fits one ridge problem to the score margins and one to the score totals of the same games, then
 * combines both solutions into the offense and defense figures that a forecast adds up. Both
 * problems share one column layout, which the priors, the observations and the reading of the
 * results must all keep: the listed teams in list order, then one column for all outsiders, then
 * the home edge or the mean total.
 */
#include "predict/points_model.h"

#include <algorithm>

#include "predict/ridge_fit.h"

namespace predict {

namespace {

// +1 when Team1 is at home, -1 when Team2 is, 0 on neutral ground.
int HomeSign(const data::GameRecord& game) {
  if (game.Site == "HOME") {
    return 1;
  }
  if (game.Site == "AWAY") {
    return -1;
  }
  return 0;
}

// The fit's column of a name: its team list entry's position, or the last
// column, shared by every opponent outside the list.
int Column(const data::TeamList& list, const data::NameText& name) {
  // List positions start at 1 and columns at 0: in a list of 100 names, position 1 is column 0 and
  // an unknown name gets column 100.
  const int index = list.Find(name);
  return index > 0 ? index - 1 : list.size();
}

// Starting values for each team column, already scaled by the share that is kept; the home edge
// and mean total have no entry.
struct Priors {
  std::vector<double> rating;
  std::vector<double> pace;
};

Priors PriorsFrom(const data::TeamList& list, float keep, const PointsModel* last) {
  const size_t columns = static_cast<size_t>(list.size()) + 1;
  Priors priors{std::vector<double>(columns, 0.0), std::vector<double>(columns, 0.0)};
  if (last == nullptr) {
    return priors;
  }
  for (size_t c = 0; c < columns; ++c) {
    // The last column takes last season's outsiders; the others are looked up by name, since a
    // team's position may differ between the two lists.
    const TeamPoints* before = &last->outsiders;
    if (c + 1 < columns) {
      const data::NameText& name = list.Name(static_cast<int>(c) + 1);
      // Searching from the back makes the last of several equal names win.
      auto it = std::find_if(last->teams.rbegin(), last->teams.rend(),
                             [&](const TeamPoints& t) { return t.name == name; });
      before = it != last->teams.rend() ? &*it : nullptr;
    }
    if (before != nullptr) {
      // With a share of 0.5, a rating of 12 last season gives a prior of 6.
      priors.rating[c] = static_cast<double>(keep) * before->rating;
      priors.pace[c] = static_cast<double>(keep) * before->pace;
    }
  }
  return priors;
}

}  // namespace

// The position in `list` is used directly as an index into `teams`, so `list` must have the order
// the model was fitted with. The reference points into the model and is valid only as long as its
// teams stay in place.
const TeamPoints& PointsModel::Find(const data::TeamList& list, const data::NameText& name) const {
  const int index = list.Find(name);
  return index > 0 && static_cast<size_t>(index) <= teams.size()
             ? teams[static_cast<size_t>(index - 1)]
             : outsiders;
}

PointsModel FitPointsModel(const std::vector<data::GameRecord>& games,
                           const data::TeamList& list,
                           int16_t week,
                           const PointsModelSettings& settings,
                           const PointsModel* last_season) {
  const int team_columns = list.size() + 1;
  const Priors priors = PriorsFrom(list, settings.prior_keep, last_season);

  // Margins: margin = rating1 - rating2 + home edge * home sign.
  RidgeProblem margins{team_columns, 1, priors.rating, settings.margin_penalty, {}};
  // Totals: total = pace1 + pace2 + mean total.
  RidgeProblem totals{team_columns, 1, priors.pace, settings.total_penalty, {}};
  std::vector<int16_t> counted(static_cast<size_t>(team_columns), 0);
  int16_t fitted = 0;
  const int outsider = team_columns - 1;
  for (const data::GameRecord& game : games) {
    // Leaving out `week` itself keeps the results being predicted from entering their own
    // forecast.
    if (game.Week >= week || !data::IsPlayed(game)) {
      continue;
    }
    const int a = Column(list, game.Team1);
    const int b = Column(list, game.Team2);
    // Two outside opponents tell nothing about a listed team, and a team
    // against itself tells nothing at all.
    if (a == b) {
      continue;
    }
    // With a cap of 28, a 56-7 win counts as a margin of 28, while its total below stays 63.
    const double margin = std::clamp(static_cast<double>(game.Score1) - game.Score2,
                                     -static_cast<double>(settings.margin_cap),
                                     static_cast<double>(settings.margin_cap));
    const double total = static_cast<double>(game.Score1) + game.Score2;
    RidgeObservation m;
    m.terms[0] = {a, 1.0};
    m.terms[1] = {b, -1.0};
    // On neutral ground the coefficient is 0, so the game says nothing about the home edge.
    m.terms[2] = {team_columns, static_cast<double>(HomeSign(game))};
    m.term_count = 3;
    m.target = margin;
    margins.observations.push_back(m);
    RidgeObservation t;
    t.terms[0] = {a, 1.0};
    t.terms[1] = {b, 1.0};
    t.terms[2] = {team_columns, 1.0};
    t.term_count = 3;
    t.target = total;
    totals.observations.push_back(t);
    counted[static_cast<size_t>(a)] = data::Add16(counted[static_cast<size_t>(a)], 1);
    counted[static_cast<size_t>(b)] = data::Add16(counted[static_cast<size_t>(b)], 1);
    fitted = data::Add16(fitted, 1);
  }

  const std::vector<double> ratings = SolveRidge(margins);
  const std::vector<double> paces = SolveRidge(totals);
  PointsModel model;
  model.home_edge = static_cast<float>(ratings[static_cast<size_t>(team_columns)]);
  // The fitted constant covers both sides' points, so a mean total of 50 is 25 for one side.
  model.average_points = static_cast<float>(paces[static_cast<size_t>(team_columns)] / 2.0);
  model.games = fitted;
  auto entry = [&](int column, const data::NameText& name) {
    TeamPoints t;
    t.name = name;
    const size_t c = static_cast<size_t>(column);
    t.rating = static_cast<float>(ratings[c]);
    t.pace = static_cast<float>(paces[c]);
    // Solves rating = offense + defense and pace = offense - defense: a rating of 10 and a pace of
    // 4 give offense 7 and defense 3.
    t.offense = static_cast<float>((ratings[c] + paces[c]) / 2.0);
    t.defense = static_cast<float>((ratings[c] - paces[c]) / 2.0);
    t.games = counted[c];
    return t;
  };
  model.teams.reserve(static_cast<size_t>(list.size()));
  for (int i = 1; i <= list.size(); ++i) {
    model.teams.push_back(entry(i - 1, list.Name(i)));
  }
  // The outsiders' entry has a blank name, and its game count adds up the games of all unlisted
  // opponents.
  model.outsiders = entry(outsider, data::NameText());
  return model;
}

ScoreForecast ForecastScore(const PointsModel& model,
                            const data::TeamList& list,
                            const data::GameRecord& game) {
  const TeamPoints& a = model.Find(list, game.Team1);
  const TeamPoints& b = model.Find(list, game.Team2);
  // Each side gets half the edge with opposite signs, so the margin moves by the full edge and the
  // total not at all.
  const float half_edge = model.home_edge * static_cast<float>(HomeSign(game)) / 2.0f;
  ScoreForecast f;
  f.points1 = model.average_points + half_edge + a.offense - b.defense;
  f.points2 = model.average_points - half_edge + b.offense - a.defense;
  // The average cancels out, leaving the rating difference plus the signed edge: ratings of 10 and
  // 4 with a home edge of 3 give Team1 a margin of 9 at home.
  f.margin = f.points1 - f.points2;
  f.total = f.points1 + f.points2;
  return f;
}

}  // namespace predict

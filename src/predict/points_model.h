#pragma once

// The points model: each team's offense (points it scores above an average
// team) and defense (points it keeps an average team below its average),
// fitted to the played games before the week being predicted. A game's
// projected points are the average plus half the home edge, plus the side's
// offense, minus the opponent's defense.
//
// The fit splits into two independent ridge problems: the margins give each
// team's rating (offense + defense) and the home edge, the totals give each
// team's pace (offense - defense) and the average. Margins and totals are
// the same least squares as fitting every team's points scored, so the
// margin the model implies is the margin ratings' margin.

#include <cstdint>
#include <vector>

#include "data/records.h"
#include "data/team_list.h"

namespace predict {

struct PointsModelSettings {
  float margin_cap = 28.0f;       // a margin counts at most this many points either way
  float margin_penalty = 3.0f;    // pull of each team's rating toward its prior, in games
  float total_penalty = 6.0f;     // pull of each team's pace toward its prior, in games
  float prior_keep = 0.5f;        // share of last season's final value kept as the prior
  float recency = 1.0f;           // EXPERIMENT weight factor per week back
  float score_cap = 1000.0f;      // EXPERIMENT
};

struct TeamPoints {
  data::NameText name;
  float rating = 0.0f;   // points better than an average team: offense + defense
  float pace = 0.0f;     // points its games run above the average: offense - defense
  float offense = 0.0f;  // points scored above the average
  float defense = 0.0f;  // points allowed below the average
  int16_t games = 0;     // played games that went into the fit
};

struct PointsModel {
  float average_points = 0.0f;  // one side's points in an average game on neutral ground
  float home_edge = 0.0f;       // the home side's margin edge
  std::vector<TeamPoints> teams;  // team list order
  TeamPoints outsiders;           // one entry for every opponent outside the team list
  int16_t games = 0;              // games in the fit

  // The entry of `name`: its team list entry (last match) or the outsiders.
  const TeamPoints& Find(const data::TeamList& list, const data::NameText& name) const;
};

// Fits the model to the played games whose Week is below `week` (17 takes
// every game), on the team list `list`. With `last_season` (its final model),
// each team's prior is prior_keep times its rating and pace there (0 for a
// team it does not hold); otherwise every prior is 0. Games between two
// opponents outside the list are left out.
PointsModel FitPointsModel(const std::vector<data::GameRecord>& games,
                           const data::TeamList& list,
                           int16_t week,
                           const PointsModelSettings& settings,
                           const PointsModel* last_season = nullptr);

struct ScoreForecast {
  float points1 = 0.0f;  // Team1's projected points
  float points2 = 0.0f;
  float margin = 0.0f;  // points1 - points2
  float total = 0.0f;   // points1 + points2
};

// The projected score of `game` (home edge by its Site: HOME gives it to
// Team1, AWAY to Team2, NEUT and BOWL to neither).
ScoreForecast ForecastScore(const PointsModel& model,
                            const data::TeamList& list,
                            const data::GameRecord& game);

}  // namespace predict

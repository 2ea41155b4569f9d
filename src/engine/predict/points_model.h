#pragma once

// The points model: each team's offense (points it scores above an average
// listed team) and defense (points it keeps an average team below its
// average), as they stand before the week being predicted. A side's
// projected points are the average, plus half the home edge at home (minus
// it away), plus its offense, minus the opponent's defense.
//
// Fitting every side's points by ridge least squares splits into two
// independent fits: the margins give each team's rating (offense + defense)
// and the home edge, the totals give its pace (offense - defense) and the
// average. The margin half is the margin ratings themselves, so the margin
// the points model implies is always the margin ratings' margin; the totals
// half is fitted here the same way: played games of earlier weeks only, a
// pace for each unlisted name pulled toward one shared by all of them, a
// pull toward last season.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/records.h"
#include "data/team_list.h"
#include "predict/margin_ratings.h"

namespace predict {

struct PointsSettings {
  MarginSettings margin;  // the rating half, and the share of last season kept
  // Pull of each team's pace toward its prior, counted in games.
  float pace_ridge = 6.0f;
  // Pull of each unlisted name's pace toward the shared unlisted pace.
  float unlisted_pace_ridge = 6.0f;
};

// Where each value starts: the margin ratings' prior, and one pace per
// team-list entry (element t - 1 for team t), per unlisted name of the
// season (the margin prior's names) and the shared unlisted pace.
struct PointsPrior {
  MarginPrior margin;
  std::vector<float> pace;
  std::vector<UnlistedValue> unlisted_pace;  // sorted by name
  float others_pace = 0.0f;
};

// Every pace 0 and the margin ratings' neutral prior.
PointsPrior NeutralPointsPrior(const data::TeamList& teams,
                               const std::vector<data::GameRecord>& games,
                               const PointsSettings& settings);
// Last season's final ratings and paces (less their listed means) times the
// margin settings' prior_keep, matched to this season's names as the margin
// prior matches them; a listed team new to both starts at 0, an unlisted
// one at the shared pace.
PointsPrior PointsPriorFromLastSeason(const data::TeamList& teams,
                                      const std::vector<data::GameRecord>& games,
                                      const data::TeamList& last_teams,
                                      const std::vector<data::GameRecord>& last_games,
                                      const PointsSettings& settings,
                                      const PriorNames& names = {});

struct PointsModel {
  MarginRatings margins;        // ratings, home edge, games per team
  std::vector<float> pace;      // element t - 1 for team t; listed teams average 0
  std::vector<UnlistedValue> unlisted_pace;  // each unlisted name's, sorted by name
  float others_pace = 0.0f;     // the pace every unlisted name is pulled toward
  float average_points = 0.0f;  // one side's points between two average listed teams
  int totals_fitted = 0;        // games in the totals fit

  // Team-list entry `team` (1..N), or the unlisted opponents for 0.
  float Rating(int team) const { return margins.Of(team); }
  float Pace(int team) const {
    return team > 0 ? pace[static_cast<size_t>(team - 1)] : others_pace;
  }
  float Offense(int team) const { return (Rating(team) + Pace(team)) / 2.0f; }
  float Defense(int team) const { return (Rating(team) - Pace(team)) / 2.0f; }
  // The same for team-list entry `team`, or for 0 the unlisted `name`'s own
  // (the shared one for a name the fit did not know).
  float Rating(int team, const data::NameText& name) const { return margins.Of(team, name); }
  float Pace(int team, const data::NameText& name) const;
  float Offense(int team, const data::NameText& name) const {
    return (Rating(team, name) + Pace(team, name)) / 2.0f;
  }
  float Defense(int team, const data::NameText& name) const {
    return (Rating(team, name) - Pace(team, name)) / 2.0f;
  }
};

// The totals half fed one game at a time, as MarginFit feeds the margin
// half: FitPointsModel's paces over the games it takes, in any order (its
// sums are whole points and counts).
class PaceFit {
 public:
  PaceFit(const PointsPrior& prior, const PointsSettings& settings);
  ~PaceFit();
  PaceFit(PaceFit&&) noexcept;
  PaceFit& operator=(PaceFit&&) noexcept;
  // A played game whose teams are team-list entries `a` and `b` (0 unlisted).
  void AddGame(const data::GameRecord& game, int a, int b);
  // The model of the games added so far beside `margins`, the margin
  // ratings of the same games.
  PointsModel Solve(MarginRatings margins) const;

 private:
  int ParameterOf(int team, const data::NameText& name) const;

  std::vector<float> prior_pace_;
  std::vector<UnlistedValue> prior_unlisted_;
  float prior_others_pace_ = 0.0f;
  std::unique_ptr<RidgeFit> fit_;
  int totals_fitted_ = 0;
};

// The model as it stands before `week` (kFinalRatings for every game): the
// margin ratings of the same games, and the paces fitted to the totals of
// every played game of an earlier week in which at least one team is listed.
PointsModel FitPointsModel(const data::TeamList& teams,
                           const std::vector<data::GameRecord>& games,
                           int16_t week,
                           const PointsPrior& prior,
                           const PointsSettings& settings);

using WeekPointsModels = ByDate<PointsModel>;
// The models each game of `week` is predicted from: FitPointsModel before
// the week, and after each date of the week's dated played games.
WeekPointsModels FitWeekPointsModels(const data::TeamList& teams,
                                     const std::vector<data::GameRecord>& games,
                                     int16_t week,
                                     const PointsPrior& prior,
                                     const PointsSettings& settings);

struct ScoreForecast {
  float points1 = 0.0f;  // Team1's projected points
  float points2 = 0.0f;
  float margin = 0.0f;  // points1 - points2: the margin ratings' projected margin
  float total = 0.0f;   // points1 + points2
};

// The projected score of `game`; the home edge by its Site as the margin
// ratings take it.
ScoreForecast ForecastScore(const PointsModel& model,
                            const data::TeamList& teams,
                            const data::GameRecord& game);
// The same with the game's team-list entries already found (0 unlisted).
ScoreForecast ForecastScore(const PointsModel& model, int team1, int team2,
                            const data::GameRecord& game);

}  // namespace predict

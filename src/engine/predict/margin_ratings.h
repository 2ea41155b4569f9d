#pragma once

// Margin ratings: each listed team's rating is the number of points it is
// better than an average listed team, fitted by ridge least squares to the
// capped margins of the played games of the weeks before the week being
// predicted, beside a home-field edge (none at NEUT and BOWL sites) and one
// rating shared by every opponent outside the team list. Each team is pulled
// toward a prior: last season's final rating regressed part way to the mean
// when there is a last season, else 0. Games of the predicted week and later
// never enter the fit.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "data/records.h"
#include "data/team_list.h"

namespace predict {

class RidgeFit;

// Called by the week-by-week gradings before each graded week: the n-th of
// `count` weeks.
using WeekProgress = std::function<void(int n, int count)>;

// The week that counts every game of the season: the final ratings.
inline constexpr int16_t kFinalRatings = std::numeric_limits<int16_t>::max();

struct MarginSettings {
  // A game's margin counts at most this many points either way.
  float margin_cap = 56.0f;
  // Pull of each rating toward its prior, counted in games.
  float ridge = 3.0f;
  // Share of last season's rating (less its mean) kept in the prior.
  float prior_keep = 0.8f;
  // Pull of the home edge toward its prior, counted in games.
  float home_ridge = 50.0f;
  // The home edge's prior without a last season.
  float home_prior = 2.0f;
  // Fits of more parameters than this (teams + 2) are solved iteratively
  // (RidgeFit, kRidgeDenseLimit); the points model's pace fit follows it too.
  int dense_limit = 400;
};

// Where each fitted value starts: one rating per team-list entry (element
// t - 1 for team t), the rating of the unlisted opponents and the home edge.
struct MarginPrior {
  std::vector<float> rating;
  float others = 0.0f;
  float home_edge = 0.0f;
  bool from_last_season = false;
};

struct MarginRatings {
  std::vector<float> rating;   // element t - 1 for team t; listed teams average 0
  std::vector<int16_t> games;  // the played games fitted, per team
  float others = 0.0f;         // every opponent outside the team list
  int others_games = 0;
  float home_edge = 0.0f;  // points the home team gains at a HOME or AWAY site
  int games_fitted = 0;
  bool from_last_season = false;

  // The rating of team-list entry `team` (1..N), or the unlisted rating for 0.
  float Of(int team) const { return team > 0 ? rating[static_cast<size_t>(team - 1)] : others; }
};

// The prior without a last season: every rating 0, the home edge from the
// settings.
MarginPrior NeutralPrior(int team_count, const MarginSettings& settings);

// The prior from last season's games: its final ratings, less their mean,
// times `prior_keep`, matched to this season's list by the whole name field
// (a team new to the list starts at 0); the unlisted rating likewise, and
// last season's home edge.
MarginPrior PriorFromLastSeason(const data::TeamList& teams,
                                const data::TeamList& last_teams,
                                const std::vector<data::GameRecord>& last_games,
                                const MarginSettings& settings);

// The margin fit fed one game at a time: FitMarginRatings over the games it
// takes, in any order (its sums are exact: whole points, the cap and counts),
// so a walk over the weeks can add each week's games and solve again.
class MarginFit {
 public:
  MarginFit(const MarginPrior& prior, const MarginSettings& settings);
  ~MarginFit();
  MarginFit(MarginFit&&) noexcept;
  MarginFit& operator=(MarginFit&&) noexcept;
  // A played game whose teams are team-list entries `a` and `b` (0 for an
  // unlisted name), as TeamList::Find gives them.
  void AddGame(const data::GameRecord& game, int a, int b);
  // The ratings of the games added so far.
  MarginRatings Solve() const;

 private:
  MarginPrior prior_;
  float margin_cap_;
  std::unique_ptr<RidgeFit> fit_;
  MarginRatings counts_;  // games per team, others' games, games fitted
};

// The ratings as they stand before `week`: every played game with a Week
// below `week` (kFinalRatings for all of them) in which at least one team is
// listed.
MarginRatings FitMarginRatings(const data::TeamList& teams,
                               const std::vector<data::GameRecord>& games,
                               int16_t week,
                               const MarginPrior& prior,
                               const MarginSettings& settings);

// +1 when Team1 is at home (HOME), -1 when Team2 is (AWAY), 0 elsewhere.
int HomeSide(const data::GameRecord& game);

// Team1's projected margin: rating(Team1) - rating(Team2) plus the home edge
// for the home side.
float ProjectedMargin(const MarginRatings& ratings,
                      const data::TeamList& teams,
                      const data::GameRecord& game);
// The same with the game's team-list entries already found (0 unlisted).
float ProjectedMargin(const MarginRatings& ratings, int team1, int team2,
                      const data::GameRecord& game);

}  // namespace predict

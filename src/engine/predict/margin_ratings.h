#pragma once

// Margin ratings: each listed team's rating is the number of points it is
// better than an average listed team, fitted by ridge least squares to the
// capped margins of the played games of the weeks before the week being
// predicted, beside a home-field edge (none at NEUT and BOWL sites). Each
// opponent outside the team list (each unlisted name) has a rating of its
// own, pulled toward one rating shared by all of them. The closing line of
// each of those played games counts too, as one more reading of its margin
// with a weight of its own. Each listed team and the shared rating are
// pulled toward a prior: last season's final rating regressed part way to
// the mean when there is a last season, else 0; an unlisted name keeps last
// season's distance from the shared rating, regressed the same way. Games of
// the predicted week and later never enter the fit.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "data/records.h"
#include "data/team_list.h"
#include "predict/prior_names.h"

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
  float ridge = 2.0f;
  // Share of last season's rating (less its mean) kept in the prior.
  float prior_keep = 0.8f;
  // Pull of the home edge toward its prior, counted in games.
  float home_ridge = 50.0f;
  // The home edge's prior without a last season.
  float home_prior = 2.0f;
  // Fits of more parameters than this (teams + 2) are solved iteratively
  // (RidgeFit, kRidgeDenseLimit); the points model's pace fit follows it too.
  int dense_limit = 400;
  // The shared unlisted rating's prior without a last season: opponents
  // from outside the list are mostly far weaker than a listed team.
  float unlisted_prior = -25.0f;
  // Pull of each unlisted name's rating toward the shared unlisted rating,
  // counted in games.
  float unlisted_ridge = 1.0f;
  // What a played game's closing line counts for beside its score, in
  // games: 0 leaves the lines out.
  float line_weight = 4.0f;
};

// A value kept for one name outside the team list: its rating (or pace),
// and the games it was fitted to.
struct UnlistedValue {
  data::NameText name;
  float value = 0.0f;
  int16_t games = 0;
  bool operator==(const UnlistedValue&) const = default;
};
// The entry of `name` in `values` (sorted by name bytes), or nullptr.
const UnlistedValue* FindUnlisted(const std::vector<UnlistedValue>& values,
                                  const data::NameText& name);
// Every name of `games` that is not in the team list, once, sorted by its
// bytes; each value 0.
std::vector<UnlistedValue> UnlistedNames(const data::TeamList& teams,
                                         const std::vector<data::GameRecord>& games);

// Where each fitted value starts: one rating per team-list entry (element
// t - 1 for team t), one per unlisted name of the season, the shared rating
// of the unlisted opponents and the home edge.
struct MarginPrior {
  std::vector<float> rating;
  std::vector<UnlistedValue> unlisted;  // sorted by name; a name not here takes `others`
  float others = 0.0f;
  float home_edge = 0.0f;
  bool from_last_season = false;
  // With a last season: the listed teams (entries 1..N, in list order) it
  // did not have, which start at 0.
  std::vector<int> without_prior;

  // Whether listed team `team` (1..N) starts from a rating of last season.
  bool HasPrior(int team) const;
};

struct MarginRatings {
  std::vector<float> rating;   // element t - 1 for team t; listed teams average 0
  std::vector<int16_t> games;  // the played games fitted, per team
  // Each unlisted name's own rating and games, sorted by name.
  std::vector<UnlistedValue> unlisted;
  float others = 0.0f;  // the rating every unlisted name is pulled toward
  int others_games = 0;  // games against unlisted opponents
  float home_edge = 0.0f;  // points the home team gains at a HOME or AWAY site
  int games_fitted = 0;
  bool from_last_season = false;

  // The rating of team-list entry `team` (1..N), or the shared unlisted rating for 0.
  float Of(int team) const { return team > 0 ? rating[static_cast<size_t>(team - 1)] : others; }
  // The rating of team-list entry `team`, or for 0 the own rating of the
  // unlisted `name` (the shared one for a name the fit did not know).
  float Of(int team, const data::NameText& name) const;
};

// Last season's values carried to this season's names, `keep` of each:
// element t - 1 of `listed` for team t, and each name of `unlisted`, found
// through `names` among last season's listed teams (`last_listed`) and
// unlisted names (`last_unlisted`), a listed team of one season being the
// same team as an unlisted name of the other. A listed team last season did
// not have keeps its value; an unlisted one gets `shared`. Gives the listed
// teams (entries 1..N) last season did not have, in list order.
std::vector<int> CarryOver(const data::TeamList& teams,
                           const data::TeamList& last_teams,
                           const PriorNames& names,
                           const std::vector<float>& last_listed,
                           const std::vector<UnlistedValue>& last_unlisted,
                           float keep,
                           float shared,
                           std::vector<float>& listed,
                           std::vector<UnlistedValue>& unlisted);

// The prior without a last season: every listed rating 0, the shared
// unlisted rating and each unlisted name of `games` at the settings'
// unlisted prior, the home edge from the settings.
MarginPrior NeutralPrior(const data::TeamList& teams, const std::vector<data::GameRecord>& games,
                         const MarginSettings& settings);

// The prior from last season's games: its final ratings, less their mean,
// times `prior_keep`, carried to this season's names (the list's and the
// unlisted names of `games`) found through `names` (CarryOver); a listed
// team last season did not have starts at 0, an unlisted one at the shared
// rating. The shared unlisted rating likewise, and last season's home edge.
MarginPrior PriorFromLastSeason(const data::TeamList& teams,
                                const std::vector<data::GameRecord>& games,
                                const data::TeamList& last_teams,
                                const std::vector<data::GameRecord>& last_games,
                                const MarginSettings& settings,
                                const PriorNames& names = {});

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
  // The parameter of one side: its team-list entry's, its own unlisted
  // name's, or the shared unlisted rating's.
  int ParameterOf(int team, const data::NameText& name) const;

  MarginPrior prior_;
  float margin_cap_;
  float line_weight_;
  std::unique_ptr<RidgeFit> fit_;
  MarginRatings counts_;  // games per team, others' games, games fitted
};

// The ratings as they stand before `week`: every played game with a Week
// below `week` (kFinalRatings for all of them) in which at least one team is
// listed, with its closing line when it has one.
MarginRatings FitMarginRatings(const data::TeamList& teams,
                               const std::vector<data::GameRecord>& games,
                               int16_t week,
                               const MarginPrior& prior,
                               const MarginSettings& settings);

// What the games of one week are predicted from when some of them have
// dates: a game with a date uses every played game of an earlier date, so
// a week's later games (the postseason's later rounds) see its earlier ones.
// `before` is the fit of the weeks before; `dated` holds, for each date of
// the week's played games that have one, the fit with every played game of
// the week dated up to that day added, dates ascending.
template <typename Fitted>
struct ByDate {
  Fitted before;
  std::vector<std::pair<std::chrono::year_month_day, Fitted>> dated;

  // What a game of the week is predicted from: the fit of the last date
  // before its own, else `before` (always for a game without a date).
  const Fitted& For(const data::GameRecord& game) const {
    if (!game.Date) {
      return before;
    }
    const auto after = std::lower_bound(
        dated.begin(), dated.end(), *game.Date,
        [](const auto& entry, const std::chrono::year_month_day& day) { return entry.first < day; });
    return after == dated.begin() ? before : std::prev(after)->second;
  }
};

// The played games of `week` that have a date, in date order (record order
// within a day): the games ByDate adds after the weeks before.
std::vector<size_t> DatedPlayedGames(const std::vector<data::GameRecord>& games, int16_t week);

using WeekMarginRatings = ByDate<MarginRatings>;
// The ratings each game of `week` is predicted from: FitMarginRatings before
// the week, and after each date of the week's dated played games.
WeekMarginRatings FitWeekMarginRatings(const data::TeamList& teams,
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

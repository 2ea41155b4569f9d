#pragma once

// The margin ratings, the points model's totals, the chance curves and the
// season record's p-values worked out a second way, from the README's
// definitions, with none of the engine's fitting code called:
// - the two ridge fits as one stacked least-squares system, every
//   observation and every pull a row of the full design matrix scaled by the
//   square root of its weight, solved by a column-pivoting QR factorisation
//   (the program sums the normal equations and factors those);
// - a chance curve by a damped Newton's method on the penalised
//   log-likelihood, in long double;
// - a p-value as the exact binomial tail, its terms found one from the next
//   by their ratio in long double (the program sums log-gamma terms).
// Slow on purpose and meant for seasons of real size.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/records.h"

namespace testing_support {

// The fits' settings as the README states them.
struct ReferenceRules {
  double margin_cap = 56.0;          // a margin (or line) counts at most this far either way
  double ridge = 2.0;                // each rating and the shared unlisted one toward its prior
  double home_ridge = 50.0;          // the home edge toward its prior
  double unlisted_ridge = 1.0;       // each unlisted name toward the shared rating
  double line_weight = 4.0;          // a closing line as one more reading of the margin
  double pace_ridge = 6.0;           // each pace and the shared unlisted one toward its prior
  double unlisted_pace_ridge = 6.0;  // each unlisted name's pace toward the shared pace
};

// Where the fitted values start: each team-list entry's (element t - 1 for
// entry t), each unlisted name's (a name not here starts at `others`), the
// shared unlisted value's and, for the margins, the home edge's.
struct ReferencePrior {
  std::vector<double> listed;
  std::map<std::string, double> unlisted;  // by the name's 14 bytes
  double others = 0.0;
  double home_edge = 0.0;
};
// Without a last season: every rating 0, the unlisted ones -25, the home edge 2.
ReferencePrior NeutralMarginPrior(size_t teams);
// Without a last season: every pace 0.
ReferencePrior NeutralPacePrior(size_t teams);

// A fit's values with the listed ones centred on their mean (the unlisted
// ones moved with them): ratings and the home edge, or paces and the mean
// total of two average listed teams' games.
struct ReferenceValues {
  std::vector<double> listed;
  std::map<std::string, double> unlisted;  // every unlisted name of a fitted game
  double others = 0.0;
  double level = 0.0;  // the home edge, or the mean total
  int games = 0;       // the games fitted

  // A side's value: its team-list entry's, else its own as an unlisted
  // name, else (a name no fitted game had) the shared one plus the name's
  // distance from it in `prior`.
  double Of(const std::vector<data::NameText>& teams,
            const data::NameText& name,
            const ReferencePrior& prior) const;
};

// The team-list entry (1..N) of `name`, the last one when several match;
// 0 for an unlisted name.
int EntryOf(const std::vector<data::NameText>& teams, const data::NameText& name);

// The margin ratings before `week` (the played games of earlier weeks with
// a listed team) and Team1's projected margin from them.
ReferenceValues ReferenceMarginRatings(const std::vector<data::NameText>& teams,
                                       const std::vector<data::GameRecord>& games,
                                       int week,
                                       const ReferencePrior& prior,
                                       const ReferenceRules& rules = {});
double ReferenceMargin(const ReferenceValues& ratings,
                       const std::vector<data::NameText>& teams,
                       const ReferencePrior& prior,
                       const data::GameRecord& game);

// The points model's paces before `week` and a game's projected total.
ReferenceValues ReferencePaces(const std::vector<data::NameText>& teams,
                               const std::vector<data::GameRecord>& games,
                               int week,
                               const ReferencePrior& prior,
                               const ReferenceRules& rules = {});
double ReferenceTotal(const ReferenceValues& paces,
                      const std::vector<data::NameText>& teams,
                      const ReferencePrior& prior,
                      const data::GameRecord& game);

// A graded pick for a chance curve: its edge, whether it came true, its weight.
struct ReferencePick {
  double edge = 0.0;
  bool came_true = false;
  double weight = 1.0;
};
struct ReferenceCurve {
  long double level = 0.0L, slope = 0.0L;
  double top_edge = 0.0;  // the largest edge fitted on
  // 1 / (1 + e^-(level + slope x)), x the edge held to 0..top_edge.
  double At(double edge) const;
};
// The curve of largest penalised likelihood, the penalty holding the level,
// and the slope per 10 points, as `ridge_picks` picks at even odds would.
ReferenceCurve ReferenceChanceCurve(const std::vector<ReferencePick>& picks, double ridge_picks);

// The chance of `won` or more wins in `won + lost` picks that each win with
// chance `share`.
long double ReferenceTail(int won, int lost, long double share);

}  // namespace testing_support

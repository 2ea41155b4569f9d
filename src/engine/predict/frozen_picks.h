#pragma once

// Frozen picks: every method's picks of a week as they stand when the week
// is frozen, kept in BETS.DB with the numbers they were made against, and
// graded later at those numbers, whatever the line or total became. The
// methods are the Season Record's: QUICK Predict's and Power Picks' spread
// picks, Margin Picks' spread and straight-up picks, and the points model's
// over/under picks, each where it makes a pick.

#include <chrono>
#include <string>
#include <vector>

#include "data/bet_log.h"
#include "predict/bet_grading.h"
#include "predict/margin_season.h"
#include "predict/season_record.h"

namespace predict {

// The picks of `week` from the games of the weeks before it, each stamped
// `frozen` (Bet::placed's form).
std::vector<data::FrozenPick> PicksToFreeze(const MarginSeason& season, int16_t week,
                                            const std::string& frozen);

// Freezes the picks of `week` as they stand at `when` in the BETS.DB of
// `files` (PicksToFreeze, then data::FreezeWeek): a week frozen before
// keeps its first picks unless `replace`. Returns the number stored; fails
// when the week has no pick to freeze ("week 6 has no picks to freeze") or
// with data::FreezeWeek's message.
data::Result<int> FreezePicks(const data::Season& files,
                              const MarginSeason& season,
                              int16_t week,
                              std::chrono::system_clock::time_point when,
                              bool replace);

struct GradedFrozenPick {
  data::FrozenPick pick;
  BetResult result = BetResult::kOpen;  // open until its game has both scores
};
std::vector<GradedFrozenPick> GradeFrozenPicks(const std::vector<data::GameRecord>& games,
                                         const std::vector<data::FrozenPick>& picks);

// One method's frozen picks of one kind: its record and the units won
// staking to win 1 at -110 (+1 a win, -1.1 a loss).
struct FrozenRecord {
  std::string method;
  data::PickKind kind = data::PickKind::kSpread;
  int won = 0, lost = 0, push = 0, open = 0;
  double Units() const;
};
// In the order the picks first name each method and kind.
std::vector<FrozenRecord> TotalFrozenPicks(const std::vector<GradedFrozenPick>& graded);

// Each method's frozen record beside its walk-forward record (the Season
// Record's) over the weeks it has frozen picks of: against the spread, over
// and under, or straight up.
struct FrozenBeside {
  FrozenRecord frozen;
  int weeks = 0;  // weeks with frozen picks of the method and kind
  int won = 0, lost = 0, push = 0;  // the walk-forward record of those weeks
  bool has_walk_forward = false;    // false for a method the records do not grade
  double Units() const;
};
std::vector<FrozenBeside> FrozenBesideWalkForward(const std::vector<GradedFrozenPick>& graded,
                                                  const SeasonRecords& records);

}  // namespace predict

#pragma once

// The chances of one week's picks, walk-forward: every method's curves
// fitted to the picks graded in the season's weeks before the week (the
// season record's walk stopped there), with last season's graded picks
// joining them while the season is young (see pick_chances.h).
//
//   const PickHistory last = LastSeasonPicks(season);
//   const ChanceCurves curves = WeekChanceCurves(season, week, last);
//   MarginPickChances c = ChancesOf(curves, margin_pick);  // c.cover, c.win
//   std::optional<double> ou = ChanceOf(curves, total_pick);

#include <cstdint>
#include <optional>

#include "predict/margin_picks.h"
#include "predict/margin_season.h"
#include "predict/pick_chances.h"
#include "predict/total_picks.h"

namespace predict {

// Last season's picks of every method, graded over its whole season from
// the folder `season.previous` names; none when it names none or it cannot
// be read (the season's prior warning says why).
PickHistory LastSeasonPicks(const MarginSeason& season);

// The curves for week `week`: fitted to the season's picks of the weeks
// before it and to `last_season`'s.
ChanceCurves WeekChanceCurves(const MarginSeason& season,
                              int16_t week,
                              const PickHistory& last_season);

// A margin pick's chances: that its spread pick covers (none without a
// spread pick) and that its straight-up pick wins (none without one).
struct MarginPickChances {
  std::optional<double> cover;
  std::optional<double> win;
};
MarginPickChances ChancesOf(const ChanceCurves& curves, const MarginPick& pick);

// The chance that the points model's over/under pick comes true; none
// without a pick.
std::optional<double> ChanceOf(const ChanceCurves& curves, const TotalPick& pick);

}  // namespace predict

#pragma once

// What a pick is worth at its price: the price it is offered at (the game's
// stored price from GAMEINFO.CSV, -110 for a spread or total pick when none
// is stored), the fair price of its chance, the expected value of a unit
// staked at the price, its edge in probability (its chance less the chance
// the price breaks even at) and its suggested stake (staking.h). A pick's
// chance leaves pushes out, so its expected value is that of a bet that is
// decided; a push returns the stake.
//
//   const StakeBasis basis = SeasonStakeBasis(season, settings->staking);
//   const MarginPickValue v = ValueOf(curves, margin_pick, basis);
//   if (v.spread) { v.spread->price, v.spread->fair_price, v.spread->suggested_stake ... }
//   if (v.moneyline) { v.moneyline->side, v.moneyline->value.expected_value ... }
//   const std::optional<PickValue> ou = ValueOf(curves, total_pick, basis);

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/season.h"
#include "data/season_settings.h"
#include "predict/margin_picks.h"
#include "predict/pick_chances.h"
#include "predict/projection.h"
#include "predict/total_picks.h"
#include "predict/week_chances.h"

namespace predict {

// The fair American price of `chance`: -100 p / (1 - p) for a favourite,
// +100 (1 - p) / p otherwise, rounded to the nearest whole point; an even
// chance is +100. None for a chance of 0 or 1 (or outside), which no price
// states.
std::optional<int> FairPrice(double chance);

// What a unit staked at American odds `price` returns on average when the
// bet comes true with `chance`: chance times the win, less the stake lost.
double ExpectedValue(double chance, int price);

// The staking settings and the bankroll the stakes are sized from (the
// starting bankroll plus what the settled bets have won).
struct StakeBasis {
  data::StakingSettings staking;
  double bankroll = 0.0;
};
// The basis of `season`'s picks: its staking settings and the bankroll
// after its settled bets (graded against `games`). A bet log that cannot
// be read leaves the starting bankroll, with `problem` saying why.
struct SeasonBasis {
  StakeBasis basis;
  std::string problem;  // empty when the bet log was read (or there is none)
};
SeasonBasis SeasonStakeBasis(const data::Season& season,
                             const data::StakingSettings& staking,
                             const std::vector<data::GameRecord>& games);
// The same with the season's own staking settings (the defaults, with
// `problem` saying why, when SEASON.CFG cannot be read).
SeasonBasis SeasonStakeBasis(const data::Season& season,
                             const std::vector<data::GameRecord>& games);
// What the screens and the command line say before `problem`.
inline constexpr std::string_view kStakeBasisLead =
    "Stakes are sized from the starting bankroll:";

struct PickValue {
  double chance = 0.5;   // the pick's chance of coming true (pushes left out)
  int price = -110;      // the price the pick is valued at
  bool price_stored = false;  // false: no stored price, -110 assumed
  std::optional<int> fair_price;
  double expected_value = 0.0;    // per unit staked at `price`
  double probability_edge = 0.0;  // chance - the chance `price` breaks even at
  double suggested_stake = 0.0;   // units; 0 when the chance does not beat the price
};

// The value of a pick with `chance` at `stored` (none: -110 assumed).
PickValue ValueAt(double chance, std::optional<int> stored, const StakeBasis& basis);

// The side of a game that a moneyline bet is best placed on: the side whose
// chance of winning beats its stored moneyline by the most. Only sides
// with a stored moneyline are weighed, and none is offered when no side's
// chance beats its price.
struct MoneylinePick {
  Side side = Side::kNone;
  PickValue value;  // at the side's moneyline (price_stored true)
};

// A margin pick's chances and what its picks are worth: the spread pick at
// its side's spread price (none without a spread pick), and the moneyline
// pick from the straight-up chance (none without one, or without a stored
// moneyline that the chance beats).
struct MarginPickValue {
  MarginPickChances chances;
  std::optional<PickValue> spread;
  std::optional<MoneylinePick> moneyline;
};
MarginPickValue ValueOf(const ChanceCurves& curves, const MarginPick& pick,
                        const StakeBasis& basis);

// The points model's over/under pick at its side's stored price; none
// without a pick.
std::optional<PickValue> ValueOf(const ChanceCurves& curves, const TotalPick& pick,
                                 const StakeBasis& basis);

}  // namespace predict

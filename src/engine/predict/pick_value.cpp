/*
 * Puts a betting value on picks by setting the curves' chance against a price. SeasonStakeBasis
 * supplies the staking settings and bankroll that stakes are sized from; the ValueOf overloads
 * then look up a pick's chance and stored price and pass both to ValueAt, which works out the
 * figures.
 */
#include "predict/pick_value.h"

#include <cmath>

#include "data/bet_log.h"
#include "predict/bet_grading.h"
#include "predict/staking.h"
#include "predict/week_chances.h"

namespace predict {

namespace {

// Any side but kTeam1 yields Team2's name, so callers rule out kNone first.
std::string SideText(const data::GameRecord& game, Side side) {
  return std::string((side == Side::kTeam1 ? game.Team1 : game.Team2).Trimmed());
}

}  // namespace

// The American price at which a bet breaks even: 0.6 gives -150 and 0.4 gives +150. Chances of 0
// or 1, and NaN, have no such price.
std::optional<int> FairPrice(double chance) {
  if (!(chance > 0.0 && chance < 1.0)) {
    return std::nullopt;
  }
  // Past a million either way the price says nothing more (and stays an int).
  constexpr double kLongest = 1e6;
  const double odds =
      chance > 0.5 ? -100.0 * chance / (1.0 - chance) : 100.0 * (1.0 - chance) / chance;
  const double rounded = std::round(std::fmax(-kLongest, std::fmin(kLongest, odds)));
  // -100 and +100 are the same price; the even one is written +100.
  return rounded == -100.0 ? 100 : static_cast<int>(rounded);
}

// Mean profit per unit staked, a loss costing the whole unit: a 0.6 chance at a price paying one
// for one is worth 0.2.
double ExpectedValue(double chance, int price) {
  return chance * WinPerUnit(price) - (1.0 - chance);
}

SeasonBasis SeasonStakeBasis(const data::Season& season,
                             const data::StakingSettings& staking,
                             const std::vector<data::GameRecord>& games) {
  SeasonBasis out;
  out.basis.staking = staking;
  out.basis.bankroll = staking.bankroll;
  auto bets = data::LoadBets(season);
  // When the bets cannot be read, the starting bankroll set above stands and `problem` says why.
  if (!bets) {
    out.problem = bets.error();
    return out;
  }
  out.basis.bankroll = CurrentBankroll(GradeBets(games, *bets), staking.bankroll);
  return out;
}

SeasonBasis SeasonStakeBasis(const data::Season& season,
                             const std::vector<data::GameRecord>& games) {
  auto settings = season.Settings();
  if (!settings) {
    SeasonBasis out;
    // Without readable settings the basis falls back to the default staking values.
    out.basis.bankroll = out.basis.staking.bankroll;
    out.problem = settings.error();
    return out;
  }
  return SeasonStakeBasis(season, settings->staking, games);
}

PickValue ValueAt(double chance, std::optional<int> stored, const StakeBasis& basis) {
  PickValue v;
  v.chance = chance;
  v.price = stored.value_or(data::kDefaultPrice);
  // Lets a reader tell a real price from the default filled in above.
  v.price_stored = stored.has_value();
  v.fair_price = FairPrice(chance);
  v.expected_value = ExpectedValue(chance, v.price);
  v.probability_edge = chance - ImpliedChance(v.price);
  v.suggested_stake = SuggestedStake(chance, v.price, basis.staking, basis.bankroll);
  return v;
}

MarginPickValue ValueOf(const ChanceCurves& curves, const MarginPick& pick,
                        const StakeBasis& basis) {
  MarginPickValue out;
  out.chances = ChancesOf(curves, pick);
  const data::GameRecord& g = pick.game;
  if (pick.ats != Side::kNone && out.chances.cover) {
    out.spread = ValueAt(*out.chances.cover,
                         StoredPrice(g, data::BetKind::kSpread, SideText(g, pick.ats)), basis);
  }
  if (pick.su != Side::kNone && out.chances.win) {
    const Side other = pick.su == Side::kTeam1 ? Side::kTeam2 : Side::kTeam1;
    // Both sides are tried, so the value may lie against the straight-up pick: at 0.6 against an
    // implied 0.65 it has none, while the other side's 0.4 against 0.35 does.
    for (const auto& [side, chance] :
         {std::pair{pick.su, *out.chances.win}, std::pair{other, 1.0 - *out.chances.win}}) {
      const auto price = StoredPrice(g, data::BetKind::kMoneyline, SideText(g, side));
      // No default price is assumed for a moneyline, unlike the spread and total.
      if (!price || WinPerUnit(*price) <= 0.0) {
        continue;
      }
      const PickValue v = ValueAt(chance, price, basis);
      // The strict comparison keeps the picked side on a tie, as it is tried first.
      if (v.probability_edge > 0.0 &&
          (!out.moneyline || v.probability_edge > out.moneyline->value.probability_edge)) {
        out.moneyline = MoneylinePick{side, v};
      }
    }
  }
  return out;
}

std::optional<PickValue> ValueOf(const ChanceCurves& curves, const TotalPick& pick,
                                 const StakeBasis& basis) {
  const std::optional<double> chance = ChanceOf(curves, pick);
  if (pick.side == TotalSide::kNone || !chance) {
    return std::nullopt;
  }
  const std::string side(pick.side == TotalSide::kOver ? data::kOverSide : data::kUnderSide);
  return ValueAt(*chance, StoredPrice(pick.game, data::BetKind::kTotal, side), basis);
}

}  // namespace predict

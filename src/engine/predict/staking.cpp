#include "predict/staking.h"

#include <algorithm>
#include <cmath>

namespace predict {

double KellyShare(double chance, int price) {
  const double per_unit = WinPerUnit(price);
  if (!(per_unit > 0.0)) {
    return 0.0;
  }
  const double edge = per_unit * chance - (1.0 - chance);
  return edge / per_unit;
}

double LargestStake(const data::StakingSettings& staking, double bankroll) {
  return staking.largest_in_percent ? bankroll * staking.largest_stake / 100.0
                                    : staking.largest_stake;
}

double SuggestedStake(double chance, int price, const data::StakingSettings& staking,
                      double bankroll) {
  const double share = KellyShare(chance, price);
  if (!(share > 0.0) || !(bankroll > 0.0)) {
    // No stake when the price is no bet, or the bankroll is gone.
    return 0.0;
  }
  const double kelly = staking.kelly_fraction * share * bankroll;
  const double stake = std::min(kelly, LargestStake(staking, bankroll));
  return std::floor(stake * 100.0 + 1e-9) / 100.0;
}

std::vector<BankrollStep> BankrollSteps(const std::vector<GradedBet>& graded, double starting) {
  std::vector<const GradedBet*> settled;
  for (const GradedBet& g : graded) {
    if (g.result != BetResult::kOpen) {
      settled.push_back(&g);
    }
  }
  std::stable_sort(settled.begin(), settled.end(), [](const GradedBet* a, const GradedBet* b) {
    return a->bet.week != b->bet.week ? a->bet.week < b->bet.week : a->bet.id < b->bet.id;
  });
  std::vector<BankrollStep> steps;
  double bankroll = starting;
  for (const GradedBet* g : settled) {
    bankroll += g->profit;
    steps.push_back({g->bet.id, g->bet.week, bankroll});
  }
  return steps;
}

double CurrentBankroll(const std::vector<GradedBet>& graded, double starting) {
  double bankroll = starting;
  for (const GradedBet& g : graded) {
    if (g.result != BetResult::kOpen) {
      bankroll += g.profit;
    }
  }
  return bankroll;
}

}  // namespace predict

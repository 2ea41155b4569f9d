#pragma once

// Staking: a pick's suggested stake is the season's fraction of the Kelly
// stake of its chance at its price, never above the largest stake, and 0
// when the chance does not beat the price. The Kelly stake of a chance p at
// a price paying b a unit is (b p - (1 - p)) / b of the bankroll. The
// bankroll is the starting one plus what the settled bets have won.

#include <optional>
#include <vector>

#include "data/season.h"
#include "data/season_settings.h"
#include "predict/bet_grading.h"
#include "predict/margin_season.h"

namespace predict {

// The Kelly share of the bankroll for `chance` (0..1) at American odds
// `price`; 0 or below when the chance does not beat the price (0 for a
// price no book offers).
double KellyShare(double chance, int price);

// The most one bet stakes with `bankroll` units.
double LargestStake(const data::StakingSettings& staking, double bankroll);

// The suggested stake in units, rounded down to hundredths (what the form
// and the reports show): 0 when the chance does not beat the price.
double SuggestedStake(double chance, int price, const data::StakingSettings& staking,
                      double bankroll);

// The chance that `bet` comes true, from the margin picks' and the points
// model's chances of its week (walk-forward): its side's cover chance (the
// pick's, or one less it when the bet takes the other side), its win chance
// for a moneyline bet, its over/under chance for a total. None when the week
// has no pick of that kind on the game or no chance for it.
std::optional<double> BetChance(const MarginSeason& season, const data::Bet& bet);

// The suggested stake of `bet` (its kind, side and price) with the chance
// it comes from, as the week's picks and the season's bankroll now give
// them; none when the season, its settings or its bet log cannot be read,
// or the week gives the bet no chance.
struct BetStake {
  double stake = 0.0;
  double chance = 0.0;
};
std::optional<BetStake> SuggestedBetStake(const data::Season& season, const data::Bet& bet);

// The bankroll after each settled bet, in the order of their games' weeks
// and then their ids: the starting bankroll plus each profit in turn.
struct BankrollStep {
  int64_t bet_id = 0;
  int16_t week = 0;
  double bankroll = 0.0;
};
std::vector<BankrollStep> BankrollSteps(const std::vector<GradedBet>& graded, double starting);

// The bankroll now: the starting one plus every settled bet's profit.
double CurrentBankroll(const std::vector<GradedBet>& graded, double starting);

}  // namespace predict

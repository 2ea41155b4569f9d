/*
 * Sizes bets from estimated chances and follows the bankroll as bets settle. SuggestedBetStake
 * loads the season's data, gets a chance from BetChance and the present bankroll from
 * CurrentBankroll, then passes both to SuggestedStake, which caps the Kelly amount and rounds it
 * down. A missing input or chance ends that path with no value, whereas a chance that fails to
 * beat the price yields a stake of 0.
 */
#include "predict/staking.h"

#include <algorithm>
#include <cmath>

#include "data/bet_log.h"
#include "data/week_table.h"
#include "predict/margin_picks.h"
#include "predict/total_picks.h"
#include "predict/week_chances.h"

namespace predict {

// At -110 a unit pays about 0.909, so a chance of 0.55 has an edge of 0.5 - 0.45 = 0.05 and a
// share of 0.055.
double KellyShare(double chance, int price) {
  const double per_unit = WinPerUnit(price);
  // The negated test also catches NaN, and it keeps the division below away from zero.
  if (!(per_unit > 0.0)) {
    return 0.0;
  }
  const double edge = per_unit * chance - (1.0 - chance);
  return edge / per_unit;
}

double LargestStake(const data::StakingSettings& staking, double bankroll) {
  // A percentage cap moves with the bankroll: 5 percent of 200 units is 10. A flat cap ignores it.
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
  // The small nudge offsets binary error: 0.29 * 100 comes out just under 29 and would otherwise
  // floor to 0.28.
  return std::floor(stake * 100.0 + 1e-9) / 100.0;
}

std::optional<double> BetChance(const MarginSeason& season, const data::Bet& bet) {
  const std::vector<data::WeekGame> week_games = data::LoadWeekTable(season.games, bet.week);
  std::vector<data::WeekGame> game;
  for (const data::WeekGame& w : week_games) {
    // One game is tested against one bet, so front() answers for that pair.
    if (data::FindBetGames({w.game}, {bet}).front()) {
      game.push_back(w);
      break;
    }
  }
  if (game.empty()) {
    return std::nullopt;
  }
  const ChanceCurves curves = WeekChanceCurves(season, bet.week, LastSeasonPicks(season));
  const auto side_of = [&](const data::GameRecord& g, Side side) {
    return std::string((side == Side::kTeam1 ? g.Team1 : g.Team2).Trimmed());
  };
  // The pick's chance, or its complement when the bet takes the other side.
  const auto for_bet = [](std::optional<double> chance, bool same_side) {
    // If the pick has a 0.58 chance, a bet against it gets 0.42; a missing chance stays missing.
    return chance ? std::optional<double>(same_side ? *chance : 1.0 - *chance) : std::nullopt;
  };
  if (bet.kind == data::BetKind::kTotal) {
    const PointsModel model =
        FitPointsModel(season.teams, season.games, bet.week, season.points_prior, PointsSettings{});
    // The model is fitted from the season's games, but picks are requested for the single matched
    // game, so front() is its pick.
    const auto picks = MakeTotalPicks(season.teams, model, season.games, bet.week, game);
    if (picks.empty() || picks.front().side == TotalSide::kNone) {
      return std::nullopt;
    }
    const bool over = picks.front().side == TotalSide::kOver;
    // Comparing the two booleans also matches an under pick with an under bet.
    return for_bet(ChanceOf(curves, picks.front()), over == (bet.side == data::kOverSide));
  }
  const WeekMarginRatings ratings =
      FitWeekMarginRatings(season.teams, season.games, bet.week, season.prior, MarginSettings{});
  const auto picks = MakeMarginPicks(season.teams, ratings, game);
  if (picks.empty()) {
    return std::nullopt;
  }
  const MarginPick& pick = picks.front();
  const MarginPickChances chances = ChancesOf(curves, pick);
  if (bet.kind == data::BetKind::kSpread) {
    if (pick.ats == Side::kNone) {
      return std::nullopt;
    }
    return for_bet(chances.cover, side_of(pick.game, pick.ats) == bet.side);
  }
  // Any kind other than total or spread lands here and is treated as a straight-up bet.
  if (pick.su == Side::kNone) {
    return std::nullopt;
  }
  return for_bet(chances.win, side_of(pick.game, pick.su) == bet.side);
}

std::optional<BetStake> SuggestedBetStake(const data::Season& season, const data::Bet& bet) {
  auto margin = LoadMarginSeason(season);
  auto settings = season.Settings();
  auto bets = data::LoadBets(season);
  if (!margin || !settings || !bets) {
    return std::nullopt;
  }
  const std::optional<double> chance = BetChance(*margin, bet);
  if (!chance) {
    return std::nullopt;
  }
  const double bankroll =
      CurrentBankroll(GradeBets(margin->games, *bets), settings->staking.bankroll);
  // A stake of 0 is still returned with its chance, so callers can tell a poor price from an
  // unavailable chance.
  return BetStake{SuggestedStake(*chance, bet.price, settings->staking, bankroll), *chance};
}

std::vector<BankrollStep> BankrollSteps(const std::vector<GradedBet>& graded, double starting) {
  // These pointers refer into `graded`, which avoids copying the bets and is valid while the
  // caller's vector stands unchanged.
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
  // Order does not matter to a sum, so no sort is needed here; with no settled bets the starting
  // amount comes back.
  return bankroll;
}

}  // namespace predict

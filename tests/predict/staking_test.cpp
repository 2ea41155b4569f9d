/*
 * Checks the stake suggested for a chance at a price, and the bankroll that settled bets leave,
 * against figures worked by hand. The first test calls SuggestedStake and KellyShare directly. The
 * second takes bets through GradeBets, then BankrollSteps and CurrentBankroll, both starting from
 * the same 50 units.
 */
#include "predict/staking.h"

#include <gtest/gtest.h>

#include "support/season_fixture.h"

namespace predict {
namespace {

TEST(Staking, SuggestedStakeIsTheKellyFractionCappedAndZeroWithoutAnEdge) {
  const data::StakingSettings defaults;  // 100 units, a quarter Kelly, 5% at most
  data::StakingSettings in_units = defaults;
  in_units.largest_stake = 1.5;
  in_units.largest_in_percent = false;
  struct Case {
    const char* name;
    double chance;
    int price;
    // Held by reference, so the settings declared above must outlive the table.
    const data::StakingSettings& staking;
    double bankroll;
    double stake;
  };
  const Case kCases[] = {
      // 55% at -110: Kelly (0.9091 * 0.55 - 0.45) / 0.9091 = 5.5% of 100; a quarter 1.375.
      {"an edge at -110", 0.55, -110, defaults, 100.0, 1.37},
      // 40% at +200: (2 * 0.4 - 0.6) / 2 = 10%; a quarter of 200 = 5, the cap 5% = 10.
      {"plus money", 0.40, +200, defaults, 200.0, 5.0},
      // 70% at +100: 40% Kelly, a quarter 10 units, capped at 5% of 100.
      {"capped at 5% of the bankroll", 0.70, +100, defaults, 100.0, 5.0},
      {"capped in units", 0.70, +100, in_units, 100.0, 1.5},
      {"a chance on the price", 110.0 / 210.0, -110, defaults, 100.0, 0.0},
      {"a chance below the price", 0.45, -110, defaults, 100.0, 0.0},
      {"no bankroll left", 0.60, -110, defaults, -3.0, 0.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // This allows only a few units in the last place, so the unrounded 1.375 would fail where 1.37
    // passes: the rounding to hundredths is tested too.
    EXPECT_DOUBLE_EQ(SuggestedStake(c.chance, c.price, c.staking, c.bankroll), c.stake);
  }
  // The full Kelly share, 0.055, before the quarter, the cap and the rounding.
  EXPECT_NEAR(KellyShare(0.55, -110), (100.0 / 110.0 * 0.55 - 0.45) / (100.0 / 110.0), 1e-12);
}

TEST(Staking, TheBankrollStepsThroughTheSettledBetsInWeekOrder) {
  using testing_support::MakeGame;
  // The price stays at the Bet's default, which the expected winnings take as -110.
  auto bet = [](int64_t id, int16_t week, float line) {
    data::Bet b;
    b.id = id;
    b.week = week;
    b.team1 = "Rice";
    b.team2 = "Baylor";
    b.side = "Rice";
    b.taken = line;
    b.stake = 2.0;
    return b;
  };
  // Rice won week 3 by 7 and week 2 by 1; week 4 is not played.
  const std::vector<data::GameRecord> games = {MakeGame(2, "Rice", 21, "Baylor", 20, -3.0f),
                                               MakeGame(3, "Rice", 27, "Baylor", 20, -3.0f),
                                               MakeGame(4, "Rice", 0, "Baylor", 0, -3.0f)};
  // The bets come in out of order: ids 2 and 4 of week 2 must be settled before id 1 of week 3,
  // and id 3, on the unplayed game, gives no step.
  const auto graded =
      GradeBets(games, {bet(1, 3, -3.0f), bet(2, 2, -3.0f), bet(3, 4, -3.0f), bet(4, 2, +1.0f)});
  const auto steps = BankrollSteps(graded, 50.0);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].bet_id, 2);
  EXPECT_DOUBLE_EQ(steps[0].bankroll, 48.0);  // lost 2
  EXPECT_EQ(steps[1].bet_id, 4);
  EXPECT_DOUBLE_EQ(steps[1].bankroll, 48.0 + 2.0 * 100 / 110);
  EXPECT_EQ(steps[2].bet_id, 1);
  EXPECT_DOUBLE_EQ(steps[2].bankroll, 48.0 + 4.0 * 100 / 110);
  EXPECT_DOUBLE_EQ(CurrentBankroll(graded, 50.0), steps[2].bankroll);
}

}  // namespace
}  // namespace predict

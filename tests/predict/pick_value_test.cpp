/*
 * Checks how the chance of a pick becomes a fair price, an expected value, an edge over the
 * price's break-even chance and a stake. ValueAt does this for one chance and one price, while
 * ValueOf takes a spread, moneyline or over/under pick, reads its chance from the curves and
 * chooses which side's stored price applies. SeasonStakeBasis supplies the bankroll those stakes
 * are cut from, by adding the results of logged bets to the configured amount.
 */
#include "predict/pick_value.h"

#include <gtest/gtest.h>

#include "data/bet_log.h"
#include "predict/season_record.h"
#include "predict/week_chances.h"
#include "support/season_fixture.h"

namespace predict {
namespace {

using testing_support::MakeGame;

// PickHistory and ChanceCurves are both indexed by this number, so the history filled in WinCurves
// and the curve read back must use the same one.
constexpr int kMargin = static_cast<int>(Method::kMarginPicks);

// A chance p above one half is priced at -100p/(1-p), one below at +100(1-p)/p: 0.6 gives -150 and
// 0.2 gives +400. Near even, 0.5001 rounds to 100 and must be written +100, not -100. Certainty
// either way has no price, and a chance just short of 1 stops at -1000000.
TEST(PickValue, FairPricesAreTheChancesOddsRoundedAndEvenIsPlus100) {
  struct Case {
    double chance;
    std::optional<int> price;
  };
  const Case kCases[] = {
      {0.6, -150},     {0.4, +150},      {0.75, -300},     {0.2, +400},
      {0.5, +100},     {0.5001, +100},   {0.4999, +100},   {0.55, -122},
      {0.0, std::nullopt}, {1.0, std::nullopt}, {1.0 - 1e-12, -1000000},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.chance);
    EXPECT_EQ(FairPrice(c.chance), c.price);
  }
}

TEST(PickValue, AValueIsAtTheStoredPriceOrMinus110) {
  const StakeBasis basis{data::StakingSettings{}, 100.0};
  const PickValue assumed = ValueAt(0.55, std::nullopt, basis);
  EXPECT_EQ(assumed.price, -110);
  EXPECT_FALSE(assumed.price_stored);
  // At -110 a stake of 1 wins 100/110, so the value is 0.5 - 0.45 = 0.05 per unit staked. The
  // break-even chance is 110/210, about 0.524, which leaves an edge of about 0.026.
  EXPECT_NEAR(assumed.expected_value, 0.55 * 100.0 / 110.0 - 0.45, 1e-12);
  EXPECT_NEAR(assumed.probability_edge, 0.55 - 110.0 / 210.0, 1e-12);
  // The full Kelly stake is 0.05 / (100/110) = 5.5% of the bankroll, or 5.50 here. The default
  // settings must give about a quarter of that, in whole cents.
  EXPECT_DOUBLE_EQ(assumed.suggested_stake, 1.37);

  // The same chance at a worse stored price is no bet.
  const PickValue stored = ValueAt(0.55, -125, basis);
  EXPECT_TRUE(stored.price_stored);
  EXPECT_EQ(stored.price, -125);
  // At -125 a win pays 0.8, so the value is 0.44 - 0.45 = -0.01 and the stake must be 0 rather
  // than negative. The fair price depends on the chance alone and stays at -122.
  EXPECT_LT(stored.expected_value, 0.0);
  EXPECT_NEAR(stored.probability_edge, 0.55 - 125.0 / 225.0, 1e-12);
  EXPECT_DOUBLE_EQ(stored.suggested_stake, 0.0);
  EXPECT_EQ(stored.fair_price, -122);
}

// Curves whose Margin Picks straight-up chance grows with the projected
// margin (favourites of 10 points won 4 in 5).
ChanceCurves WinCurves() {
  // At a margin of 10 there are 160 wins and 40 losses, at a margin of 1 an even 100 each.
  PickHistory history;
  for (int i = 0; i < 200; ++i) {
    history.Add(kMargin, ChanceKind::kWin, 10.0f, i % 5 == 0 ? Outcome::kLoss : Outcome::kWin);
    history.Add(kMargin, ChanceKind::kWin, 1.0f, i % 2 == 0 ? Outcome::kLoss : Outcome::kWin);
  }
  return ChanceCurves(history, PickHistory{});
}

MarginPick PickWith(float margin, float line, data::GamePrices prices) {
  // The 0-0 score leaves the game unplayed, and a negative line means that team 1 (Rice) gives
  // points.
  data::GameRecord g = MakeGame(5, "Rice", 0, "Baylor", 0, line);
  g.Prices = prices;
  return MarginPickOf({1, g}, margin);
}

TEST(PickValue, TheSpreadPickIsValuedAtItsOwnSidesPrice) {
  const StakeBasis basis{data::StakingSettings{}, 100.0};
  // Curves built from no history give every pick here a chance of one half, so the expected values
  // follow from the price alone.
  const ChanceCurves coin;
  // Baylor covers (Rice projected by 2, giving 7): Baylor's spread price.
  data::GamePrices prices;
  prices.spread_price1 = -120;
  prices.spread_price2 = +105;
  const MarginPickValue v = ValueOf(coin, PickWith(2.0f, -7.0f, prices), basis);
  ASSERT_TRUE(v.spread);
  EXPECT_EQ(v.spread->price, 105);
  EXPECT_TRUE(v.spread->price_stored);
  // At +105 a win pays 1.05, so an even chance is worth 0.525 - 0.5 = 0.025.
  EXPECT_NEAR(v.spread->expected_value, 0.5 * 1.05 - 0.5, 1e-12);

  // On the line there is no spread pick, so no value.
  EXPECT_FALSE(ValueOf(coin, PickWith(7.0f, -7.0f, prices), basis).spread);
}

TEST(PickValue, TheMoneylinePickIsTheSideThatBeatsItsPriceByTheMost) {
  const StakeBasis basis{data::StakingSettings{}, 100.0};
  const ChanceCurves curves = WinCurves();
  const double favourite = curves.Of(kMargin, ChanceKind::kWin).At(10.0f);
  // The cases below rely on this bound. Above 0.7 the favourite clears the 0.524 that -110 needs
  // by more than 0.17, while the underdog clears the 0.25 that +300 needs by less than 0.05.
  ASSERT_GT(favourite, 0.7);
  auto moneylines = [](int rice, int baylor) {
    data::GamePrices p;
    p.moneyline1 = rice;
    p.moneyline2 = baylor;
    return p;
  };
  // Rice projected by 10.
  {
    SCOPED_TRACE("the favourite at a short price");
    const auto v = ValueOf(curves, PickWith(10.0f, -10.0f, moneylines(-110, +300)), basis);
    ASSERT_TRUE(v.moneyline);
    EXPECT_EQ(v.moneyline->side, Side::kTeam1);
    EXPECT_NEAR(v.moneyline->value.chance, favourite, 1e-12);
    EXPECT_EQ(v.moneyline->value.price, -110);
  }
  {
    SCOPED_TRACE("the underdog at a long price");
    const auto v = ValueOf(curves, PickWith(10.0f, -10.0f, moneylines(-900, +900)), basis);
    ASSERT_TRUE(v.moneyline);
    EXPECT_EQ(v.moneyline->side, Side::kTeam2);
    EXPECT_NEAR(v.moneyline->value.chance, 1.0 - favourite, 1e-12);
    // +900 breaks even at 100/1000 = 0.1. With a favourite's chance of 0.8, Rice falls 0.1 short
    // of the 0.9 that -900 needs and Baylor is 0.1 ahead.
    EXPECT_NEAR(v.moneyline->value.probability_edge, (1.0 - favourite) - 0.1, 1e-12);
  }
  {
    SCOPED_TRACE("the underdog projected to win");
    const auto v = ValueOf(curves, PickWith(-10.0f, 3.0f, moneylines(-900, +900)), basis);
    ASSERT_TRUE(v.moneyline);
    EXPECT_EQ(v.moneyline->side, Side::kTeam2);
    // The chance follows the projected margin, not the price: Baylor is projected by 10 and so
    // gets the favourite's chance even at +900.
    EXPECT_NEAR(v.moneyline->value.chance, favourite, 1e-12);
  }
  {
    SCOPED_TRACE("neither side beats its price");
    const double fair = 1.0 - favourite;
    // This is 20 below Baylor's fair price. With a chance of 0.2 the fair price is +400, and +380
    // needs 100/480, about 0.208. Rice at -1000 needs about 0.909, so both edges are negative.
    const int baylor = static_cast<int>(100.0 * (1.0 - fair) / fair) - 20;
    EXPECT_FALSE(ValueOf(curves, PickWith(10.0f, -10.0f, moneylines(-1000, baylor)), basis)
                     .moneyline);
  }
  {
    SCOPED_TRACE("only one side's moneyline stored");
    data::GamePrices p;
    p.moneyline2 = +900;
    // A missing moneyline is not replaced by -110 as a missing spread price is. If it were, Rice
    // at 0.8 against 0.524 would have the larger edge and be picked.
    const auto v = ValueOf(curves, PickWith(10.0f, -10.0f, p), basis);
    ASSERT_TRUE(v.moneyline);
    EXPECT_EQ(v.moneyline->side, Side::kTeam2);
  }
  EXPECT_FALSE(ValueOf(curves, PickWith(10.0f, -10.0f, {}), basis).moneyline);
}

TEST(PickValue, TheOverUnderPickIsValuedAtItsSidesPrice) {
  const StakeBasis basis{data::StakingSettings{}, 100.0};
  const ChanceCurves coin;
  TotalPick pick;
  pick.game = MakeGame(5, "Rice", 0, "Baylor", 0, -3.0f);
  pick.game.Prices.over_price = -105;
  pick.game.Prices.under_price = -115;
  // Only the side changes between the three checks, so the side alone must select the price, and
  // kNone must give no value even with an edge set.
  pick.side = TotalSide::kUnder;
  pick.edge = 4.0f;
  const auto under = ValueOf(coin, pick, basis);
  ASSERT_TRUE(under);
  EXPECT_EQ(under->price, -115);
  pick.side = TotalSide::kOver;
  EXPECT_EQ(ValueOf(coin, pick, basis)->price, -105);
  pick.side = TotalSide::kNone;
  EXPECT_FALSE(ValueOf(coin, pick, basis));
}

TEST(PickValue, TheSeasonsBankrollCountsItsSettledBetsAndSurvivesADamagedLog) {
  testing_support::TempSeason season;
  const std::vector<data::GameRecord> games = {MakeGame(2, "Rice", 21, "Baylor", 20, -3.0f)};
  season.WriteTeams(testing_support::MakeTeams({"Rice", "Baylor"}));
  season.WriteGames(games);
  data::StakingSettings staking;
  staking.bankroll = 50.0;
  const data::Season folder = data::Season::Open(season.dir());

  // With no bet logged yet, the bankroll is the configured one and no problem is reported.
  SeasonBasis none = SeasonStakeBasis(folder, staking, games);
  EXPECT_EQ(none.problem, "");
  EXPECT_DOUBLE_EQ(none.basis.bankroll, 50.0);

  data::Bet bet;
  bet.week = 2;
  bet.team1 = "Rice";
  bet.team2 = "Baylor";
  bet.side = "Baylor";
  bet.taken = 3.0f;
  bet.stake = 2.0;
  // The same arguments give a new bankroll after this, so SeasonStakeBasis must read the log on
  // each call. The bet sets no price, which is why it settles at -110.
  ASSERT_TRUE(data::PlaceBet(folder, bet));
  // Baylor lost by 1, getting 3: won 2 at -110.
  EXPECT_NEAR(SeasonStakeBasis(folder, staking, games).basis.bankroll, 50.0 + 2.0 / 1.1, 1e-9);

  // Overwriting the log after a good read shows that the 1.82 won is dropped too: the bankroll
  // falls back to the configured 50 and the problem names the file.
  season.WriteBytes("BETS.DB", std::vector<uint8_t>(4096, 'x'));
  const SeasonBasis damaged = SeasonStakeBasis(folder, staking, games);
  EXPECT_NE(damaged.problem.find("BETS.DB"), std::string::npos) << damaged.problem;
  EXPECT_DOUBLE_EQ(damaged.basis.bankroll, 50.0);
}

}  // namespace
}  // namespace predict

#include "predict/bet_grading.h"

#include <gtest/gtest.h>

#include "support/season_fixture.h"

namespace predict {
namespace {

using testing_support::MakeGame;

data::Bet MakeBet(data::BetKind kind, std::string side, float taken, int price = -110,
                  double stake = 2.0) {
  data::Bet bet;
  bet.week = 4;
  bet.team1 = "Rice";
  bet.team2 = "Baylor";
  bet.kind = kind;
  bet.side = std::move(side);
  bet.taken = taken;
  bet.price = price;
  bet.stake = stake;
  return bet;
}

// Rice beat Baylor 24-20 (Rice by 4) with Rice giving 6 at the close, the
// total closing at 47.
data::GameRecord Played() {
  data::GameRecord game = MakeGame(4, "Rice", 24, "Baylor", 20, -6.0f);
  game.Total = 47.0f;
  return game;
}

TEST(BetGrading, SettlesAtTheNumberTakenAndPaysAtItsPrice) {
  using data::BetKind;
  struct Case {
    const char* name;
    data::Bet bet;
    BetResult result;
    double profit;
    std::optional<float> closing;
    std::optional<float> clv_points;
  };
  const Case kCases[] = {
      // Rice -3.5 covers though the close (-6) did not: graded at the number taken.
      {"favourite at a better number", MakeBet(BetKind::kSpread, "Rice", -3.5f), BetResult::kWon,
       2.0 * 100.0 / 110.0, -6.0f, 2.5f},
      {"push on the number", MakeBet(BetKind::kSpread, "Rice", -4.0f), BetResult::kPush, 0.0,
       -6.0f, 2.0f},
      {"underdog at a worse number", MakeBet(BetKind::kSpread, "Baylor", 3.0f, +105),
       BetResult::kLost, -2.0, 6.0f, -3.0f},
      {"underdog at plus money", MakeBet(BetKind::kSpread, "Baylor", 6.5f, +120),
       BetResult::kWon, 2.4, 6.0f, 0.5f},
      {"over below the close", MakeBet(BetKind::kTotal, "over", 43.5f), BetResult::kWon,
       2.0 * 100.0 / 110.0, 47.0f, 3.5f},
      {"under below the close", MakeBet(BetKind::kTotal, "under", 43.5f), BetResult::kLost, -2.0,
       47.0f, -3.5f},
      {"under on the number", MakeBet(BetKind::kTotal, "under", 44.0f), BetResult::kPush, 0.0,
       47.0f, -3.0f},
      {"moneyline underdog loses", MakeBet(BetKind::kMoneyline, "Baylor", 180.0f, 180),
       BetResult::kLost, -2.0, std::nullopt, std::nullopt},
      {"moneyline favourite wins", MakeBet(BetKind::kMoneyline, "Rice", -250.0f, -250),
       BetResult::kWon, 0.8, std::nullopt, std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto graded = GradeBets({Played()}, {c.bet});
    ASSERT_EQ(graded.size(), 1u);
    const GradedBet& g = graded[0];
    EXPECT_TRUE(g.game_found);
    EXPECT_EQ(g.result, c.result);
    EXPECT_NEAR(g.profit, c.profit, 1e-9);
    EXPECT_EQ(g.closing, c.closing);
    EXPECT_EQ(g.clv_points, c.clv_points);
  }
}

TEST(BetGrading, OpenUntilBothScoresAndFollowsAGameTurnedRound) {
  const data::Bet bet = MakeBet(data::BetKind::kSpread, "Baylor", 7.0f);
  // Not played yet: open, though the close is known.
  data::GameRecord scheduled = MakeGame(4, "Rice", 0, "Baylor", 0, -6.5f);
  auto graded = GradeBets({scheduled}, {bet});
  EXPECT_EQ(graded[0].result, BetResult::kOpen);
  EXPECT_EQ(graded[0].profit, 0.0);
  EXPECT_EQ(graded[0].clv_points, std::optional<float>(0.5f));

  // A line entry turned the game round: Baylor is Team1, giving 2.
  data::GameRecord turned = MakeGame(4, "Baylor", 17, "Rice", 24, -2.0f);
  graded = GradeBets({turned}, {bet});
  EXPECT_EQ(graded[0].result, BetResult::kPush) << "Baylor +7 lost by 7";
  EXPECT_EQ(graded[0].closing, std::optional<float>(-2.0f));
  EXPECT_EQ(graded[0].clv_points, std::optional<float>(9.0f));

  // A bet whose game the file no longer holds stays open.
  graded = GradeBets({MakeGame(5, "Rice", 24, "Baylor", 20, -6.0f)}, {bet});
  EXPECT_FALSE(graded[0].game_found);
  EXPECT_EQ(graded[0].result, BetResult::kOpen);
}

TEST(BetGrading, ClosingLineValueInProbabilityComesFromTheSeasonsResultsAgainstTheClose) {
  // Twenty played games whose favourite's margin plus its line runs -10 to
  // 9; seen from both sides that is 40 results, two of them exactly 0.
  std::vector<data::GameRecord> games;
  for (int i = 0; i < 20; ++i) {
    games.push_back(MakeGame(2, "Rice", 30 + (i - 10), "Baylor", 20, -10.0f));
  }
  data::GameRecord open = MakeGame(4, "Rice", 0, "Baylor", 0, -6.0f);
  games.push_back(open);
  // Rice -5 against a close of -6: it wins where the result against the
  // close is above -1 and the close's does not, above 0: the two results of 0.
  const auto graded = GradeBets(games, {MakeBet(data::BetKind::kSpread, "Rice", -5.0f)});
  ASSERT_TRUE(graded[0].clv_probability.has_value());
  EXPECT_NEAR(*graded[0].clv_probability, 2.0 / 40.0, 1e-12);

  // Fewer than twenty results give no chance at the close.
  games.erase(games.begin());
  const auto few = GradeBets(games, {MakeBet(data::BetKind::kSpread, "Rice", -5.0f)});
  EXPECT_FALSE(few[0].clv_probability.has_value());
}

TEST(BetGrading, AMoneylineBetsCloseIsItsSidesClosingPrice) {
  data::GameRecord game = Played();
  game.Prices.moneyline1 = -250;
  game.Prices.moneyline2 = +200;
  // Baylor taken at +240, closing +200: 1/3.4 taken against 1/3 at the close.
  const auto graded = GradeBets({game}, {MakeBet(data::BetKind::kMoneyline, "Baylor", 240.0f, 240)});
  EXPECT_EQ(graded[0].closing, std::optional<float>(200.0f));
  EXPECT_FALSE(graded[0].clv_points.has_value());
  ASSERT_TRUE(graded[0].clv_probability.has_value());
  EXPECT_NEAR(*graded[0].clv_probability, 1.0 / 3.0 - 1.0 / 3.4, 1e-12);
  EXPECT_EQ(StoredPrice(game, data::BetKind::kMoneyline, "Rice"), std::optional<int>(-250));
  EXPECT_EQ(StoredPrice(game, data::BetKind::kSpread, "Rice"), std::nullopt);
}

TEST(BetGrading, TotalsAndOrder) {
  using data::BetKind;
  std::vector<data::Bet> bets = {MakeBet(BetKind::kSpread, "Rice", -3.5f),       // won +1.82
                                 MakeBet(BetKind::kSpread, "Baylor", 3.0f),      // lost -2
                                 MakeBet(BetKind::kSpread, "Rice", -4.0f),       // push
                                 MakeBet(BetKind::kMoneyline, "Rice", 150.0f, 150)};  // won +3
  for (size_t i = 0; i < bets.size(); ++i) {
    bets[i].id = static_cast<int64_t>(i + 1);
  }
  data::Bet later = MakeBet(BetKind::kSpread, "Rice", -1.0f);
  later.id = 5;
  later.week = 5;
  bets.push_back(later);
  data::GameRecord next = MakeGame(5, "Rice", 0, "Baylor", 0, -3.0f);
  const auto graded = GradeBets({Played(), next}, bets);
  const BetTotals t = TotalBets(graded);
  EXPECT_EQ(t.won, 2);
  EXPECT_EQ(t.lost, 1);
  EXPECT_EQ(t.push, 1);
  EXPECT_EQ(t.open, 1);
  EXPECT_DOUBLE_EQ(t.staked, 8.0);
  EXPECT_NEAR(t.units, 200.0 / 110.0 - 2.0 + 3.0, 1e-9);
  EXPECT_NEAR(*t.return_on_stake, (200.0 / 110.0 + 1.0) / 8.0, 1e-9);
  // Closing-line values: +2.5, -3, +2 and the open bet's +2.
  EXPECT_EQ(t.with_close, 4);
  EXPECT_DOUBLE_EQ(*t.mean_clv_points, 3.5 / 4.0);
  EXPECT_DOUBLE_EQ(*t.beat_close_share, 0.75);

  const auto ordered = OpenFirst(graded);
  std::vector<int64_t> ids;
  for (const GradedBet& g : ordered) {
    ids.push_back(g.bet.id);
  }
  EXPECT_EQ(ids, (std::vector<int64_t>{5, 1, 2, 3, 4}));
  EXPECT_FALSE(TotalBets({}).return_on_stake.has_value());
}

TEST(BetGrading, PricesAsWinningsAndChances) {
  struct Case {
    int price;
    double per_unit;
    double chance;
  };
  const Case kCases[] = {{-110, 100.0 / 110.0, 110.0 / 210.0},
                         {+150, 1.5, 100.0 / 250.0},
                         {-100, 1.0, 0.5},
                         {+100, 1.0, 0.5},
                         {50, 0.0, 0.0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.price);
    EXPECT_DOUBLE_EQ(WinPerUnit(c.price), c.per_unit);
    EXPECT_DOUBLE_EQ(ImpliedChance(c.price), c.chance);
  }
}

}  // namespace
}  // namespace predict

/*
 * Builds the board of one week from a small season written to disk and checks its picks, stakes,
 * bankroll and report table. Each test starts from a BoardSeason and can add bets, a freeze or a
 * damaged log to the same directory. Bets reach the board through the bet log, so they count only
 * if placed before the board is made or refreshed. KellyStake works out the expected stakes
 * separately from the code under test.
 */
#include "predict/week_board.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/bet_log.h"
#include "predict/frozen_picks.h"
#include "reports/margin_rows.h"
#include "support/season_fixture.h"

namespace predict {
namespace {

using testing_support::GameFields;
using testing_support::MakeGame;
using testing_support::MakeTeam;
using testing_support::TempSeason;

// Week 1 is played; week 2 holds Army at home to Navy (Navy's and Army's
// spread at +150, a total of 41 without a price) and Duke - Rice on a
// neutral field without prices.
struct BoardSeason {
  TempSeason season;
  BoardSeason() {
    season.WriteTeams({MakeTeam("Army"), MakeTeam("Duke"), MakeTeam("Navy"), MakeTeam("Rice")});
    GameFields neutral;
    neutral.week = 2;
    neutral.team1 = "Duke";
    neutral.team2 = "Rice";
    neutral.line = -1.0f;
    neutral.site = "NEUT";
    // The tests index the board by this order: Army - Navy must stay the first game of week 2 and
    // Duke - Rice the second.
    season.WriteGames({MakeGame(1, "Army", 21, "Duke", 14, -3.0f),
                       MakeGame(1, "Rice", 10, "Navy", 20, -3.0f),
                       MakeGame(2, "Army", 0, "Navy", 0, -7.0f), MakeGame(neutral)});
    // Both sides carry +150, so the expected price holds whichever side the spread pick takes. The
    // over and under prices are blank, which makes the total pick fall back to -110.
    const std::string info =
        "week,team_a,team_b,no_line,total,open_line,date,moneyline_a,moneyline_b,"
        "spread_price_a,spread_price_b,over_price,under_price\n"
        "2,Army,Navy,,41,-6.5,,,,150,150,,\n";
    season.WriteBytes("GAMEINFO.CSV", {info.begin(), info.end()});
  }
  data::Bet Bet(int16_t week,
                const char* team1,
                const char* team2,
                const char* side,
                float taken) const {
    data::Bet bet;
    bet.placed = "2027-01-02 10:00:00";
    bet.week = week;
    bet.team1 = team1;
    bet.team2 = team2;
    bet.side = side;
    bet.taken = taken;
    // At +100 a stake of 1 wins or loses exactly 1, which gives the bankrolls of 101 and 99 the
    // tests expect.
    bet.price = 100;
    bet.stake = 1.0;
    return bet;
  }
  WeekBoard Board(int16_t week) const {
    const data::Season files = data::Season::Open(season.dir());
    auto margin = LoadMarginSeason(files);
    EXPECT_TRUE(margin.ok()) << margin.error();
    auto board = MakeWeekBoard(files, *margin, week);
    EXPECT_TRUE(board.ok()) << board.error();
    return *board;
  }
};

// The suggested stake as the README defines it, from the chance and the
// price: a quarter of the Kelly share of the bankroll, at most 5% of it,
// rounded down to hundredths.
double KellyStake(double chance, int price, double bankroll) {
  // Winnings per unit staked: +150 pays 1.5, -110 pays about 0.909. The price must not be 0.
  const double paid = price > 0 ? price / 100.0 : 100.0 / -price;
  // At a chance of 0.5 and +150 the share is (0.75 - 0.5) / 1.5, about 0.167; a quarter of that on
  // 101 is 4.208, under the cap of 5.05, so the stake is 4.20.
  const double share = (paid * chance - (1.0 - chance)) / paid;
  const double stake = std::fmin(0.25 * share * bankroll, 0.05 * bankroll);
  // A bet with no edge gives a negative share and so a stake of 0. The 1e-9 keeps a product such
  // as 28.999999999999996 from losing a whole hundredth to floor.
  return stake > 0.0 ? std::floor(stake * 100.0 + 1e-9) / 100.0 : 0.0;
}

TEST(WeekBoard, ValuesEachPickAtItsStoredPriceFromTheBankrollNow) {
  BoardSeason s;
  const data::Season files = data::Season::Open(s.season.dir());
  // A won bet of week 1 (Army -3, won by 7, at +100) makes the bankroll
  // 101; two bets on Duke - Rice mark that game.
  ASSERT_TRUE(data::PlaceBet(files, s.Bet(1, "Army", "Duke", "Army", -3.0f)));
  // Week 2 has no results, so these two bets stay open: they raise the game's count to 2 while the
  // bankroll stays at 101.
  ASSERT_TRUE(data::PlaceBet(files, s.Bet(2, "Duke", "Rice", "Rice", 1.0f)));
  ASSERT_TRUE(data::PlaceBet(files, s.Bet(2, "Duke", "Rice", "Duke", -1.0f)));

  const WeekBoard board = s.Board(2);
  EXPECT_DOUBLE_EQ(board.basis.bankroll, 101.0);
  ASSERT_EQ(board.games.size(), 2u);
  const BoardGame& army = board.games[0];
  EXPECT_EQ(army.game.Team1.Trimmed(), "Army") << "record order";
  EXPECT_EQ(army.bets, 0);
  EXPECT_EQ(board.games[1].bets, 2);
  ASSERT_TRUE(army.margin_value.spread) << "Army - Navy has a line, so a spread pick";
  const PickValue& spread = *army.margin_value.spread;
  EXPECT_EQ(spread.price, 150) << "the side's stored spread price";
  // The chance comes from the board itself, so this checks the stake arithmetic and not the
  // model's forecast.
  EXPECT_NEAR(spread.suggested_stake, KellyStake(spread.chance, 150, 101.0), 1e-9);
  // The break-even chance at +150 is 1 / 2.5 = 0.4.
  EXPECT_GT(spread.suggested_stake, 0.0) << "a chance near 0.5 beats +150";
  ASSERT_TRUE(army.total_value) << "a closing total gives an over/under pick";
  // At -110 break-even is about 0.524, so a stake of 0 is possible here and no positive stake is
  // demanded.
  EXPECT_EQ(army.total_value->price, -110) << "no stored total price";
  EXPECT_NEAR(army.total_value->suggested_stake, KellyStake(army.total_value->chance, -110, 101.0),
              1e-9);

  const reports::ReportTable t = reports::WeekBoardTable(board);
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(reports::CellString(t.At(0, "team1_site")), "HOME");
  EXPECT_EQ(reports::CellString(t.At(0, "team2_site")), "AWAY");
  EXPECT_EQ(reports::CellString(t.At(1, "team1_site")), "NEUT");
  EXPECT_EQ(reports::CellString(t.At(1, "team2_site")), "NEUT");
  EXPECT_EQ(std::get<float>(t.At(0, "opening_line")), -6.5f);
  EXPECT_EQ(std::get<float>(t.At(0, "total")), 41.0f);
  EXPECT_EQ(std::get<int64_t>(t.At(1, "bets")), 2);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(t.At(1, "total_pick")))
      << "Duke - Rice has no total";
  EXPECT_TRUE(reports::CellString(t.Summary("frozen")).empty());
}

TEST(WeekBoard, ABetAndAFreezeAreReadAgainWithoutTheirPicksChanging) {
  BoardSeason s;
  const data::Season files = data::Season::Open(s.season.dir());
  auto margin = LoadMarginSeason(files);
  ASSERT_TRUE(margin.ok());
  auto board = MakeWeekBoard(files, *margin, 2);
  ASSERT_TRUE(board.ok());
  // Saved before the losing bet, because the refresh below updates this same board in place.
  const double stake = board->games[0].margin_value.spread->suggested_stake;
  ASSERT_TRUE(data::PlaceBet(files, s.Bet(1, "Rice", "Navy", "Rice", -3.0f)));  // lost: 99 left
  ASSERT_TRUE(FreezePicks(files, *margin, 2, std::chrono::system_clock::now(), false));
  ASSERT_TRUE(RefreshWeekBoard(files, *margin, *board));
  EXPECT_DOUBLE_EQ(board->basis.bankroll, 99.0);
  // The drop survives rounding: at a chance of 0.5, a bankroll of 100 gives 4.16 and 99 gives
  // 4.12.
  EXPECT_LT(board->games[0].margin_value.spread->suggested_stake, stake);
  EXPECT_FALSE(board->frozen.empty());
  // A second freeze keeps the first picks and says when they were frozen.
  const auto again = FreezePicks(files, *margin, 2, std::chrono::system_clock::now(), false);
  ASSERT_FALSE(again);
  EXPECT_NE(again.error().find("was frozen at " + board->frozen), std::string::npos)
      << again.error();
}

TEST(WeekBoard, ADamagedBetLogIsNamedAndLeftAsItWas) {
  BoardSeason s;
  const std::vector<uint8_t> junk(600, 'x');
  s.season.WriteBytes("BETS.DB", junk);
  const data::Season files = data::Season::Open(s.season.dir());
  auto margin = LoadMarginSeason(files);
  // The margin season loads despite the damaged log; the error is expected only once the board
  // needs the bets.
  ASSERT_TRUE(margin.ok());
  const auto board = MakeWeekBoard(files, *margin, 2);
  ASSERT_FALSE(board);
  EXPECT_NE(board.error().find("BETS.DB"), std::string::npos) << board.error();
  // Comparing every byte catches a reader that would recreate, truncate or repair the file.
  EXPECT_EQ(s.season.ReadBytes("BETS.DB"), junk);
}

}  // namespace
}  // namespace predict

/*
 * Runs the bets screen from scripted keys against a season written to a temporary folder, then
 * checks the stored bets and the cells on the screen. The fixture writes one unplayed and one
 * finished game, so a bet can stay open or settle at once. Run plays a whole session in one call,
 * so bets a test needs beforehand are placed through the data layer first. Afterwards the final
 * screen shows the list, while boxes that came and went are looked for in the snapshots taken
 * along the way.
 */
#include "bets/bets_screen.h"

#include <gtest/gtest.h>

#include "data/bet_log.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"

namespace bets {
namespace {

using testing_support::MakeGame;
using testing_support::MakeTeam;
using testing_support::ScreenHarness;
using testing_support::TempSeason;
namespace key = platform::key;

// Week 6: Army giving 3.5 to Navy (not played, total 41 and Navy at +105 on
// the spread), Rice beat Duke 30-20 with Rice giving 7.
struct BetsSeason {
  TempSeason season;
  BetsSeason() {
    season.WriteTeams({MakeTeam("Army"), MakeTeam("Duke"), MakeTeam("Navy"), MakeTeam("Rice")});
    season.WriteGames({MakeGame(6, "Army", 0, "Navy", 0, -3.5f),
                       MakeGame(6, "Rice", 30, "Duke", 20, -7.0f)});
    // The prices go by side: -115 belongs to Army as team_a and 105 to Navy as team_b. Rice and
    // Duke get no row, so a bet on their total has to have the number typed in.
    const std::string info =
        "week,team_a,team_b,no_line,total,open_line,date,moneyline_a,moneyline_b,"
        "spread_price_a,spread_price_b,over_price,under_price\n"
        "6,Army,Navy,,41,,,,,-115,105,,\n";
    season.WriteBytes("GAMEINFO.CSV", {info.begin(), info.end()});
  }
  // Plays `keys` in order and hands back the harness, so its last screen and its snapshots can
  // still be read.
  std::unique_ptr<ScreenHarness> Run(const std::vector<platform::Key>& keys) const {
    auto h = std::make_unique<ScreenHarness>(season.dir());
    // Has to match the week of the fixture's games and bets.
    h->ctx.SelectedWeek = 6;
    for (const platform::Key& k : keys) {
      h->keys.Add(k);
    }
    // This Esc is the one that leaves the list, so a script has to close its own boxes and end
    // with the list showing.
    h->keys.Add({key::kEsc});
    // EXPECT and not ASSERT, because gtest's fatal checks return without a value and this function
    // returns one.
    EXPECT_TRUE(h->Run(&Bets)) << "the list did not leave on Esc";
    return h;
  }
};

TEST(BetsScreen, PlacesABetWithTheStoredLineAndPriceOffered) {
  BetsSeason s;
  // Enter: a new bet; the first game; Spread; Right to Navy; the line and
  // price as offered, a stake of 2 typed over the 1 the field opens with.
  const auto h = s.Run({key::kEnter, key::kEnter, key::kEnter, key::kRight, key::kEnter,
                        key::kEnter, key::kEnter, "2", key::kF10});
  auto bets = data::LoadBets(data::Season::Open(s.season.dir()));
  ASSERT_TRUE(bets) << bets.error();
  ASSERT_EQ(bets->size(), 1u);
  const data::Bet& bet = bets->front();
  EXPECT_EQ(bet.kind, data::BetKind::kSpread);
  EXPECT_EQ(bet.side, "Navy");
  // The game is stored with -3.5 for Army, so Navy's side of the same line is +3.5.
  EXPECT_EQ(bet.taken, 3.5f);
  EXPECT_EQ(bet.price, 105) << "Navy's stored spread price";
  EXPECT_EQ(bet.stake, 2.0);

  // The list came back with the bet, open, before the final Esc.
  EXPECT_EQ(h->Text(5, 5, 4), "Bets");
  EXPECT_EQ(h->Text(8, 13, 14), "Navy          ");
  EXPECT_EQ(h->Text(8, 28, 3), "ATS");
  EXPECT_EQ(h->Text(8, 34, 6), "  +3.5");
  EXPECT_EQ(h->Text(8, 41, 5), " +105");
  EXPECT_EQ(h->Text(8, 53, 6), "  +3.5");
  EXPECT_EQ(h->Text(8, 66, 4), "Open");
  EXPECT_EQ(h->Colour(8, 13), platform::colours::kWindow);
}

TEST(BetsScreen, ARefusedStakeIsSaidAndTheFormOpensAgain) {
  BetsSeason s;
  // Rice - Duke, Total, Under at the total typed (none stored): 52; stake 0.
  const auto h = s.Run({key::kEnter, key::kDown, key::kEnter, key::kRight, key::kEnter,
                        key::kRight, key::kEnter, "5", "2", key::kEnter, key::kEnter, "0",
                        key::kF10, key::kEnter, key::kEnter, key::kEnter, "1", key::kF10});
  bool said = false;
  // The final screen is the list again, so the message can only be found in the snapshots.
  for (const auto& shot : h->keys.Snapshots()) {
    said = said || platform::ScreenText(shot).find("stake must be above 0") != std::string::npos;
  }
  EXPECT_TRUE(said) << "the refusal was not shown";
  auto bets = data::LoadBets(data::Season::Open(s.season.dir()));
  // One bet from two passes through the form: the refused stake of 0 stored nothing.
  ASSERT_EQ(bets->size(), 1u);
  EXPECT_EQ(bets->front().side, data::kUnderSide);
  EXPECT_EQ(bets->front().taken, 52.0f);
  EXPECT_EQ(bets->front().stake, 1.0);
  // Played: 50 points under 52, won at -110.
  EXPECT_EQ(h->Text(8, 28, 5), "UNDER");
  EXPECT_EQ(h->Text(8, 66, 4), "Won ");
  // A win at -110 pays 100/110 of the stake: 1 unit brings 0.909, shown as +0.91.
  EXPECT_EQ(h->Text(8, 71, 6), " +0.91");
}

TEST(BetsScreen, F1ShowsTheTotalsAndEscLeavesTheFormWithNothingStored) {
  BetsSeason s;
  data::Bet won;
  won.placed = "2027-01-02 10:00:00";
  won.week = 6;
  won.team1 = "Rice";
  won.team2 = "Duke";
  won.side = "Rice";
  won.taken = -7.5f;
  // Rice won by 10 and covers the 7.5. The price keeps its default, and at -110 a stake of 1.1
  // wins exactly the 1.00 expected in the totals.
  won.stake = 1.1;
  ASSERT_TRUE(data::PlaceBet(data::Season::Open(s.season.dir()), won));
  // Esc in the kind box: back to the list; then F1.
  const auto h = s.Run({key::kEnter, key::kEnter, key::kEsc, key::kF1, key::kEsc});
  // Still only the bet placed above, as the abandoned form added none.
  EXPECT_EQ(data::LoadBets(data::Season::Open(s.season.dir()))->size(), 1u);
  const platform::Screen* totals = nullptr;
  for (const platform::Screen& shot : h->keys.Snapshots()) {
    if (platform::TextAt(shot, 8, 56, 10) == "Bet Totals") {
      totals = &shot;
    }
  }
  ASSERT_NE(totals, nullptr) << "F1 showed no totals";
  EXPECT_EQ(platform::TextAt(*totals, 9, 39, 9), "1 - 0 - 0");
  EXPECT_EQ(platform::TextAt(*totals, 11, 39, 8), "   +1.00");
  EXPECT_EQ(platform::ColourAt(*totals, 9, 15), platform::colours::kPanelHeading);
  // The list stands again after the box.
  EXPECT_EQ(h->Text(8, 13, 4), "Rice");
}

// A stake is shown whole in its five cells whatever its size, in the
// picture every other screen gives a stake.
TEST(BetsScreen, EveryStakeIsShownWholeInItsField) {
  BetsSeason s;
  data::Bet bet;
  bet.placed = "2027-01-02 10:00:00";
  bet.week = 6;
  bet.team1 = "Army";
  bet.team2 = "Navy";
  bet.side = "Army";
  bet.taken = -3.5f;
  bet.price = -110;
  // The cases cover two decimals, one decimal and none. 99.996 sits on the edge: with two decimals
  // it would round to 100.00, six characters for five cells.
  const std::vector<std::pair<double, std::string>> cases = {
      {2.0, " 2.00"}, {99.996, "100.0"}, {500.0, "500.0"}, {12345.0, "12345"}};
  for (const auto& [stake, shown] : cases) {
    bet.stake = stake;
    ASSERT_TRUE(data::PlaceBet(data::Season::Open(s.season.dir()), bet));
  }
  // No keys of its own: the list opens and Run's Esc leaves it, with the rows still on the screen.
  const auto h = s.Run({});
  // Relies on the list showing the bets in the order they were placed, the first on row 8.
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(h->Text(8 + static_cast<int>(i), 47, 5), cases[i].second)
        << "a stake of " << cases[i].first;
  }
}

TEST(BetsScreen, F2ChartsTheBankrollAfterEachSettledBet) {
  BetsSeason s;
  // The chart starts from this bankroll: 10 + 5 gives 15 after the first bet, and 15 - 10 gives 5
  // after the second.
  const std::string cfg = "year = 1994\nbankroll = 10\n";
  s.season.WriteBytes("SEASON.CFG", {cfg.begin(), cfg.end()});
  data::Bet bet;
  bet.placed = "2027-01-02 10:00:00";
  bet.week = 6;
  bet.team1 = "Rice";
  bet.team2 = "Duke";
  bet.side = "Rice";
  bet.taken = -7.5f;
  bet.price = 100;
  bet.stake = 5.0;  // won: 15 units, three quarters of the bar's twenty cells
  ASSERT_TRUE(data::PlaceBet(data::Season::Open(s.season.dir()), bet));
  bet.side = "Duke";
  bet.taken = 7.5f;
  bet.stake = 10.0;  // lost: 5 units, a quarter
  ASSERT_TRUE(data::PlaceBet(data::Season::Open(s.season.dir()), bet));
  // Line and stake carry over from the Duke bet; they don't matter here, since this game has no
  // result to settle against.
  bet.team1 = "Army";
  bet.team2 = "Navy";
  bet.side = "Army";
  ASSERT_TRUE(data::PlaceBet(data::Season::Open(s.season.dir()), bet)) << "open: not on the chart";
  const auto h = s.Run({key::kF2, key::kEsc});
  const platform::Screen* chart = nullptr;
  for (const platform::Screen& shot : h->keys.Snapshots()) {
    if (platform::TextAt(shot, 5, 5, 8) == "Bankroll") {
      chart = &shot;
    }
  }
  ASSERT_NE(chart, nullptr) << "F2 showed no chart";
  EXPECT_EQ(platform::TextAt(*chart, 5, 5, 46), "Bankroll After Each Settled Bet, From 10 Units");
  EXPECT_EQ(platform::TextAt(*chart, 8, 41, 8), "   15.00");
  std::string blocks;
  for (int i = 0; i < 15; ++i) {
    // The block is several bytes in UTF-8, so the bar is built by appending strings, not by
    // repeating one char.
    blocks += "\u2588";
  }
  // Reads one cell more than the bar, so a bar that is too long fails as well.
  EXPECT_EQ(platform::TextAt(*chart, 8, 57, 16), blocks + " ")
      << "15 of 20 units a cell: fifteen cells";
  EXPECT_EQ(platform::ColourAt(*chart, 8, 57), platform::colours::kHeading) << "above the start";
  EXPECT_EQ(platform::TextAt(*chart, 9, 41, 8), "    5.00");
  // 5 units is below the starting 10, so this bar has the plain window colour.
  EXPECT_EQ(platform::ColourAt(*chart, 9, 57), platform::colours::kWindow);
  // A third charted bet would put its name on row 10; the blanks show that the open one was passed
  // over.
  EXPECT_EQ(platform::TextAt(*chart, 10, 13, 14), std::string(14, ' '));
}

}  // namespace
}  // namespace bets

#pragma once

// Bets graded at the number taken. A bet is settled once its game has both
// scores: won, lost or push at its own number, its profit at its own price
// (a push returns the stake). Its closing-line value is the closing number
// against the number taken, from the bet's side, in points (positive when
// the bet beat the close) and in probability at the close: the share of the
// season's played games whose result against their own closing number lands
// where the taken number wins and the closing one does not, less the
// reverse. A moneyline bet's closing-line value is the closing price's
// implied chance less the taken price's.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/bet_log.h"
#include "data/records.h"

namespace predict {

enum class BetResult { kOpen, kWon, kLost, kPush };
// "open", "won", "lost", "push".
std::string_view BetResultText(BetResult result);

// What a winning stake of 1 unit wins at American odds `price` (+150: 1.5,
// -110: 0.909...); 0 for a price between -100 and +100, which no book offers.
double WinPerUnit(int price);
// The chance a price implies, before the book's margin (-110: 0.524).
double ImpliedChance(int price);

// The price `game` stores for a bet of `kind` on `side` (a team of the game,
// or data::kOverSide / kUnderSide): its moneyline, its spread price or the
// over or under price; none when GAMEINFO.CSV gives none.
std::optional<int> StoredPrice(const data::GameRecord& game, data::BetKind kind,
                               const std::string& side);

// The season's played games against their closing numbers, sorted, for the
// closing-line value in probability: each game's margin plus its line from
// both sides (the spread), and its points less its closing total.
struct CloseResults {
  std::vector<float> spread;  // a side's margin plus its closing line
  std::vector<float> total;   // points scored less the closing total
};
CloseResults MakeCloseResults(const std::vector<data::GameRecord>& games);

struct GradedBet {
  data::Bet bet;
  bool game_found = false;  // false when the game file no longer holds its game
  data::GameRecord game;    // the game as the file holds it now
  BetResult result = BetResult::kOpen;
  double profit = 0.0;  // units won (negative when lost); 0 while open
  // The closing number from the bet's side (its line, the total, or the
  // closing moneyline), when the game has one.
  std::optional<float> closing;
  std::optional<float> clv_points;       // spread and total bets with a closing number
  std::optional<double> clv_probability;  // when the close's results or prices allow it
};

// Grades every bet against the games as they stand.
std::vector<GradedBet> GradeBets(const std::vector<data::GameRecord>& games,
                                 const std::vector<data::Bet>& bets);

struct BetTotals {
  int won = 0;
  int lost = 0;
  int push = 0;
  int open = 0;
  double staked = 0.0;  // the settled bets' stakes
  double units = 0.0;   // their profit
  // units / staked; none before a bet is settled.
  std::optional<double> return_on_stake;
  int with_close = 0;  // bets with a closing-line value in points
  std::optional<double> mean_clv_points;
  std::optional<double> beat_close_share;  // of with_close, those above 0
};
BetTotals TotalBets(const std::vector<GradedBet>& graded);

// The graded bets in the order the Bets screen and the report list them:
// open bets first, then the settled ones, each by id.
std::vector<GradedBet> OpenFirst(std::vector<GradedBet> graded);

}  // namespace predict

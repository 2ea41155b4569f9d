/*
 * Grades bets against the season's games: what each one won or lost, and how its number or price
 * compares with the closing one. GradeBets first turns the played games into sorted lists of
 * results against the close, then matches each bet to its game and lets Grade fill in the closing
 * comparison and the outcome. TotalBets sums up the graded bets and OpenFirst reorders them for
 * display. The sorted lists matter because the shares are found by binary search.
 */
#include "predict/bet_grading.h"

#include <algorithm>

#include "predict/settlement.h"
#include "predict/total_picks.h"

namespace predict {

namespace {

// The share of `sorted` above `x`.
double ShareAbove(const std::vector<float>& sorted, float x) {
  // Values equal to x count neither here nor in ShareBelow, so a push helps no side: in -3, 0, 0,
  // 4 the share above 0 is 1/4, and so is the share below. The list must not be empty, which the
  // callers ensure by their minimum counts.
  const auto above = sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), x);
  return static_cast<double>(above) / static_cast<double>(sorted.size());
}

double ShareBelow(const std::vector<float>& sorted, float x) {
  const auto below = std::lower_bound(sorted.begin(), sorted.end(), x) - sorted.begin();
  return static_cast<double>(below) / static_cast<double>(sorted.size());
}

// The fewest played games against a closing number that give a chance at
// the close; with fewer, the closing-line value in probability is left out.
// A game gives two spread results, one from each side.
constexpr size_t kFewestCloseGames = 20;

// Callers take a false result to mean Team2, without comparing the side with that name.
bool IsTeam1(const data::GameRecord& game, const std::string& side) {
  return game.Team1.Trimmed() == side;
}

// Works in two independent parts: the comparison with the close, which needs only a stored line,
// total or price, and the settlement, which needs a played game. For a total bet, team1 and the
// two scores picked by it go unused.
void Grade(GradedBet& g, const CloseResults& close) {
  const data::Bet& bet = g.bet;
  const data::GameRecord& game = g.game;
  const bool team1 = IsTeam1(game, bet.side);
  const int16_t score = team1 ? game.Score1 : game.Score2;
  const int16_t opponent_score = team1 ? game.Score2 : game.Score1;
  const bool over = bet.side == data::kOverSide;
  switch (bet.kind) {
    case data::BetKind::kSpread:
      if (!game.NoLine) {
        // The line is turned to the bet's side before the comparison. Taking +7 when the close is
        // +3 gains 4 points, and so does taking -3 when the close is -7. The probability gained
        // for these is the share of results above -4 less the share above 0.
        g.closing = team1 ? game.Line : OpponentLine(game.Line);
        // A bigger line from the bet's side is a better number.
        const float gained = bet.taken - *g.closing;
        g.clv_points = gained;
        if (close.spread.size() >= 2 * kFewestCloseGames) {
          // The side covers the number x when its margin plus the close,
          // distributed as the season's results, is above closing - x.
          g.clv_probability =
              ShareAbove(close.spread, *g.closing - bet.taken) - ShareAbove(close.spread, 0.0f);
        }
      }
      break;
    case data::BetKind::kTotal:
      if (game.Total) {
        g.closing = *game.Total;
        // An over gains from a lower number and an under from a higher one: over 44 with a close
        // of 47 gains 3, as does under 47 with a close of 44.
        const float gained = over ? *g.closing - bet.taken : bet.taken - *g.closing;
        g.clv_points = gained;
        if (close.total.size() >= kFewestCloseGames) {
          // The results are stored relative to the close, so the taken number has to be as well:
          // over 44 against 47 counts the results above -3.
          const float shift = bet.taken - *g.closing;
          g.clv_probability = over ? ShareAbove(close.total, shift) - ShareAbove(close.total, 0.0f)
                                   : ShareBelow(close.total, shift) - ShareBelow(close.total, 0.0f);
        }
      }
      break;
    case data::BetKind::kMoneyline:
      // This `close` is the closing price and hides the parameter of that name. A bet at +150
      // implies 0.4 and a close at +120 about 0.455, a gain of about 0.055. clv_points stays
      // unset, so TotalBets leaves moneylines out of its closing figures.
      if (const auto close = StoredPrice(game, bet.kind, bet.side)) {
        g.closing = static_cast<float>(*close);
        g.clv_probability = ImpliedChance(*close) - ImpliedChance(bet.price);
      }
      break;
  }
  // An unplayed game keeps the closing comparison made above, while result and profit stay as the
  // new GradedBet had them.
  if (!data::IsPlayed(game)) {
    return;
  }
  Outcome outcome = Outcome::kPush;
  switch (bet.kind) {
    case data::BetKind::kSpread:
      // Settled at the number the bet was taken at, not the close, so a spread bet is graded even
      // when the game has no line.
      outcome = Settle(score, opponent_score, bet.taken);
      break;
    case data::BetKind::kTotal:
      outcome = SettleTotal(over ? TotalSide::kOver : TotalSide::kUnder, game.Score1,
                            game.Score2, bet.taken);
      break;
    case data::BetKind::kMoneyline:
      outcome = StraightUp(score, opponent_score);
      break;
  }
  switch (outcome) {
    case Outcome::kWin:
      g.result = BetResult::kWon;
      // Profit leaves out the returned stake: 2 units won at -110 give about 1.82.
      g.profit = bet.stake * WinPerUnit(bet.price);
      break;
    case Outcome::kLoss:
      g.result = BetResult::kLost;
      g.profit = -bet.stake;
      break;
    case Outcome::kPush:
      g.result = BetResult::kPush;
      g.profit = 0.0;
      break;
  }
}

}  // namespace

std::string_view BetResultText(BetResult result) {
  switch (result) {
    case BetResult::kOpen:
      return "open";
    case BetResult::kWon:
      return "won";
    case BetResult::kLost:
      return "lost";
    case BetResult::kPush:
      return "push";
  }
  return "";
}

// The profit on a stake of 1: +150 gives 1.5 and -110 about 0.91. Prices between -100 and 100,
// zero included, give 0, which ImpliedChance takes as no price.
double WinPerUnit(int price) {
  if (price >= 100) {
    return static_cast<double>(price) / 100.0;
  }
  if (price <= -100) {
    return 100.0 / static_cast<double>(-price);
  }
  return 0.0;
}

// The chance at which a bet at this price breaks even: +150 gives 1 / 2.5 = 0.4 and -150 gives
// 0.6.
double ImpliedChance(int price) {
  const double per_unit = WinPerUnit(price);
  // A price no book offers implies nothing; 0 keeps a sum of chances sound.
  return per_unit > 0.0 ? 1.0 / (1.0 + per_unit) : 0.0;
}

std::optional<int> StoredPrice(const data::GameRecord& game, data::BetKind kind,
                               const std::string& side) {
  const data::GamePrices& p = game.Prices;
  std::optional<int32_t> price;
  switch (kind) {
    case data::BetKind::kSpread:
      price = IsTeam1(game, side) ? p.spread_price1 : p.spread_price2;
      break;
    case data::BetKind::kTotal:
      price = side == data::kOverSide ? p.over_price : p.under_price;
      break;
    case data::BetKind::kMoneyline:
      price = IsTeam1(game, side) ? p.moneyline1 : p.moneyline2;
      break;
  }
  if (!price) {
    return std::nullopt;
  }
  return static_cast<int>(*price);
}

CloseResults MakeCloseResults(const std::vector<data::GameRecord>& games) {
  CloseResults close;
  for (const data::GameRecord& game : games) {
    if (!data::IsPlayed(game)) {
      continue;
    }
    if (!game.NoLine) {
      const float margin = static_cast<float>(game.Score1) - static_cast<float>(game.Score2);
      // The line is added to Team1's margin: a 27-20 win with a line of -3 gives 4. Storing -4 too
      // covers the other side, so one list serves bets on either team.
      const float against = margin + game.Line;
      close.spread.push_back(against);
      close.spread.push_back(-against);
    }
    if (game.Total) {
      const float points = static_cast<float>(game.Score1) + static_cast<float>(game.Score2);
      close.total.push_back(points - *game.Total);
    }
  }
  std::sort(close.spread.begin(), close.spread.end());
  std::sort(close.total.begin(), close.total.end());
  return close;
}

std::vector<GradedBet> GradeBets(const std::vector<data::GameRecord>& games,
                                 const std::vector<data::Bet>& bets) {
  const CloseResults close = MakeCloseResults(games);
  const auto found = data::FindBetGames(games, bets);
  std::vector<GradedBet> graded;
  graded.reserve(bets.size());
  for (size_t i = 0; i < bets.size(); ++i) {
    GradedBet g;
    g.bet = bets[i];
    // A bet without a game is still returned, ungraded, so the result has one entry per bet in the
    // order of `bets`.
    if (found[i]) {
      g.game_found = true;
      g.game = games[*found[i]];
      Grade(g, close);
    }
    graded.push_back(std::move(g));
  }
  return graded;
}

BetTotals TotalBets(const std::vector<GradedBet>& graded) {
  BetTotals totals;
  int beat = 0;
  double clv_sum = 0.0;
  for (const GradedBet& g : graded) {
    switch (g.result) {
      case BetResult::kOpen:
        ++totals.open;
        break;
      case BetResult::kWon:
        ++totals.won;
        break;
      case BetResult::kLost:
        ++totals.lost;
        break;
      case BetResult::kPush:
        ++totals.push;
        break;
    }
    // A push adds its stake but no profit, so it pulls the return towards zero: one unit won at
    // +100 and one pushed give 1 / 2 = 0.5.
    if (g.result != BetResult::kOpen) {
      totals.staked += g.bet.stake;
      totals.units += g.profit;
    }
    // Counted whatever the result, so open bets with a closing number are included. Matching the
    // close exactly does not count as beating it.
    if (g.clv_points) {
      ++totals.with_close;
      clv_sum += *g.clv_points;
      beat += *g.clv_points > 0.0f ? 1 : 0;
    }
  }
  // Without stakes or closing numbers there is nothing to divide by, and the ratios keep their
  // initial values.
  if (totals.staked > 0.0) {
    totals.return_on_stake = totals.units / totals.staked;
  }
  if (totals.with_close > 0) {
    totals.mean_clv_points = clv_sum / totals.with_close;
    totals.beat_close_share = static_cast<double>(beat) / totals.with_close;
  }
  return totals;
}

// Open bets compare as 1 > 0 and so come first; the stable sort keeps the given order within both
// groups.
std::vector<GradedBet> OpenFirst(std::vector<GradedBet> graded) {
  std::stable_sort(graded.begin(), graded.end(), [](const GradedBet& a, const GradedBet& b) {
    return (a.result == BetResult::kOpen) > (b.result == BetResult::kOpen);
  });
  return graded;
}

}  // namespace predict

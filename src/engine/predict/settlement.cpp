/*
 * Compares scores to reach an outcome, then turns that outcome into a displayed result or a step
 * on one of three counters. Nothing here checks that a game was played: a stored 0-0 comes out as
 * a tie straight up, so callers have to recognise unplayed games themselves.
 */
#include "predict/settlement.h"

#include "data/records.h"

namespace predict {

Outcome Settle(int16_t score, int16_t opponent_score, float line) {
  // With a line of -3.5, a 24-21 winner is reduced to 20.5 and loses; at -3 it lands on 21 and
  // pushes. Whole and half points are exact in a float, so the equality left for a push is
  // reliable.
  const float covered = static_cast<float>(score) + line;
  const auto opponent = static_cast<float>(opponent_score);
  if (covered > opponent) {
    return Outcome::kWin;
  }
  if (covered < opponent) {
    return Outcome::kLoss;
  }
  return Outcome::kPush;
}

Outcome StraightUp(int16_t score, int16_t opponent_score) {
  if (score > opponent_score) {
    return Outcome::kWin;
  }
  if (score < opponent_score) {
    return Outcome::kLoss;
  }
  return Outcome::kPush;
}

Settled SettledAs(Outcome outcome) {
  switch (outcome) {
    case Outcome::kWin:
      return Settled::kWin;
    case Outcome::kLoss:
      return Settled::kLoss;
    case Outcome::kPush:
      return Settled::kPush;
  }
  return Settled::kNone;
}

void CountOutcome(Outcome outcome, int16_t& win, int16_t& loss, int16_t& push) {
  switch (outcome) {
    case Outcome::kWin:
      win = data::Add16(win, 1);
      break;
    case Outcome::kLoss:
      loss = data::Add16(loss, 1);
      break;
    case Outcome::kPush:
      push = data::Add16(push, 1);
      break;
  }
}

void CountOutcome(Outcome outcome, int& win, int& loss, int& push) {
  switch (outcome) {
    case Outcome::kWin:
      ++win;
      break;
    case Outcome::kLoss:
      ++loss;
      break;
    case Outcome::kPush:
      ++push;
      break;
  }
}

}  // namespace predict

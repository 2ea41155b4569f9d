/*
 * Decides games from final scores and tallies the outcomes. SideRecord::Add sends one game through
 * StraightUp and, when it has a line, Settle, and hands each Outcome to the 16-bit CountOutcome.
 * The deciding functions keep no state, so the running totals live solely in the counters the
 * caller passes or the record owns.
 */
#include "predict/settlement.h"

#include "data/records.h"

namespace predict {

// With score 20 and opponent 17, a line of -3.5 gives 16.5, a loss, while -3 gives exactly 17, a
// push. Whole and half-point lines of ordinary size are exact in float, so equality is reliable
// for them.
Outcome Settle(int16_t score, int16_t opponent_score, float line) {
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
  // Reached only by a value outside the three enumerators.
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

void SideRecord::Add(int16_t score, int16_t opponent_score, float line, bool no_line) {
  CountOutcome(StraightUp(score, opponent_score), su_wins, su_losses, su_ties);
  // Without a line the spread counters stay put, so they can total fewer games than the
  // straight-up ones.
  if (!no_line) {
    CountOutcome(Settle(score, opponent_score, line), ats_wins, ats_losses, ats_pushes);
  }
  points_for = data::Add16(points_for, score);
  points_against = data::Add16(points_against, opponent_score);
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

/*
 * Grades one side's score as win, loss or push, with or without a line.
 */
#include "predict/settlement.h"

namespace predict {

// 20 with -3.5 makes 16.5, a loss to 17; with -3 it pushes.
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

}  // namespace predict

#pragma once

// Settlement against the line, used by every pick and report. A side's line
// is added to its score in single precision and the sum compared with the
// opponent's score.

#include <cstdint>

namespace predict {

enum class Outcome { kWin, kLoss, kPush };

// What a pick or a team's game shows as its result: its settlement (kPush is
// a tie straight up), kNotPlayed for a game not played yet (Score1 + Score2
// is 0), or kNone when there is nothing to settle (no pick, no line).
enum class Settled { kNone, kWin, kLoss, kPush, kNotPlayed };

// The result of a settled game.
Settled SettledAs(Outcome outcome);

// Against the spread: kWin when score + line > opponent_score, kLoss when
// smaller, kPush when equal. `line` is the side's own line (Line for Team1,
// Line * -1 for Team2).
Outcome Settle(int16_t score, int16_t opponent_score, float line);

// Straight up: kWin for the higher score, kLoss for the lower, kPush (a tie)
// for equal scores.
Outcome StraightUp(int16_t score, int16_t opponent_score);

// Adds 1, with the 16-bit wrap, to the counter that `outcome` names: `win`,
// `loss`, or `push` (the tie of a straight-up outcome).
void CountOutcome(Outcome outcome, int16_t& win, int16_t& loss, int16_t& push);

// The same for the season records' full-width counters (no wrap).
void CountOutcome(Outcome outcome, int& win, int& loss, int& push);

// One side's record over its games: straight up (won, lost, tied), against
// the spread (won, lost, pushed), and its points for and against, each a
// 16-bit counter with the wrap.
struct SideRecord {
  int16_t su_wins = 0, su_losses = 0, su_ties = 0;
  int16_t ats_wins = 0, ats_losses = 0, ats_pushes = 0;
  int16_t points_for = 0, points_against = 0;

  // Adds a game seen from the side: `score` against `opponent_score`, with
  // the side's own `line`; a game without a line counts straight up only.
  void Add(int16_t score, int16_t opponent_score, float line, bool no_line);
};

// The line seen from Team2's side: Line * -1, in single precision.
inline float OpponentLine(float line) {
  return line * -1.0f;
}

}  // namespace predict

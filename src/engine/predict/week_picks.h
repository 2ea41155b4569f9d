#pragma once

// The against-the-line picks of one week from the score projection: one row
// per game that could be projected, in the order of the week's records, and
// the weekly totals with the three best bets. A game whose two sides are
// exactly level keeps its row with no pick, no result and zero numbers: it
// counts among the games predicted but never as won, lost, pushed or a best
// bet.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/records.h"
#include "data/week_table.h"
#include "predict/projection.h"
#include "predict/settlement.h"

namespace predict {

struct QuickRow {
  data::NameText pick, opponent;  // blank when neither side is picked
  float line = 0.0f;              // the line seen from the pick's side
  float points = 0.0f;            // the pick's expected points
  float opponent_points = 0.0f;
  float rating = 0.0f;  // expected margin by which the pick covers
};

struct CheckRow {
  data::NameText pick, opponent;
  int16_t score = 0;  // the game's stored scores, seen from the pick's side
  int16_t opponent_score = 0;
  float line = 0.0f;
  Settled result = Settled::kNone;  // kNone without a pick
  float rating = 0.0f;
};

// Called with (game, games of the week) after each game is projected.
using GameProgress = std::function<void(int m, int count)>;

// One row per projected game of `week_games`, from the records of earlier
// weeks in `games`.
std::vector<QuickRow> QuickPicks(const std::vector<data::GameRecord>& games,
                                 int16_t week,
                                 const std::vector<data::WeekGame>& week_games,
                                 const GameProgress& progress = {});
std::vector<CheckRow> CheckPicks(const std::vector<data::GameRecord>& games,
                                 int16_t week,
                                 const std::vector<data::WeekGame>& week_games,
                                 const GameProgress& progress = {});

// A best bet: the largest margin so far and the row holding it (1-based;
// 0 while no row has a positive margin).
struct BestBet {
  float margin = 0.0f;
  int index = 0;
};

// The three trackers. A row becomes the best only with a margin strictly
// above the best so far, so among equal margins the earliest row stays; a
// line of exactly 0 is neither a favourite's nor an underdog's.
struct BestBets {
  BestBet overall, favourite, underdog;
  void Offer(int index, float margin, float line);
};

// A share of the games: count / of in single precision, 0 when `of` is 0.
float Share(int16_t count, int16_t of);

struct CheckTotals {
  int16_t predicted = 0;  // every row, unplayed ones included
  int16_t won = 0, lost = 0, pushed = 0;
  BestBets best;
};
// Counts the rows of played games (result other than kNotPlayed).
CheckTotals TallyCheck(const std::vector<CheckRow>& rows);

}  // namespace predict

#pragma once

// The week board: every game of one week in record order with its site, its
// opening and closing line and its total, the margin pick against the
// spread and the points model's over/under pick, each with its edge, its
// walk-forward chance and what it is worth at the game's stored price
// (pick_value.h: the suggested stake from the bankroll now), and the bets
// placed on the game. Computed once here; the Week Board screen and
// `report board` show the same rows.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/records.h"
#include "data/result.h"
#include "data/season.h"
#include "predict/margin_picks.h"
#include "predict/margin_season.h"
#include "predict/pick_chances.h"
#include "predict/pick_value.h"
#include "predict/total_picks.h"

namespace predict {

struct BoardGame {
  int32_t record = 0;  // 1-based record number in the game file
  data::GameRecord game;
  MarginPick margin;  // the margin pick (projected from the ratings of the game's date)
  TotalPick total;    // the points model's over/under pick
  // The margin pick's chances and its spread pick at its price; the
  // over/under pick at its price (none without a pick).
  MarginPickValue margin_value;
  std::optional<PickValue> total_value;
  int bets = 0;  // bets in BETS.DB on the game
};

struct WeekBoard {
  int16_t week = 0;
  std::vector<BoardGame> games;  // the week's games in record order
  ChanceCurves chances;          // fitted on the picks graded before the week
  StakeBasis basis;              // the staking settings and the bankroll now
  // When the week's picks were first frozen (UTC, as BETS.DB keeps it);
  // empty when they never were.
  std::string frozen;
};

// The board of `week` of `season` (read from `files`): the picks and their
// chances, then the bets, the bankroll and the frozen state from BETS.DB.
// Fails with the message of a settings file or a BETS.DB that cannot be
// read (naming the file; nothing is changed). A week without games gives
// a board without games.
data::Result<WeekBoard> MakeWeekBoard(const data::Season& files,
                                      const MarginSeason& season,
                                      int16_t week);

// Reads the bets, the bankroll and the frozen state again and values the
// picks anew (after a bet is placed or the week frozen); the picks and
// their chances stay. Fails as MakeWeekBoard, leaving `board` as it was.
data::Status RefreshWeekBoard(const data::Season& files,
                              const MarginSeason& season,
                              WeekBoard& board);

}  // namespace predict

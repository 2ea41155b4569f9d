#pragma once

// The power picks of one week: a three-stage rating from the games of the
// weeks before it (points margin, then two corrections by the opponents'
// ratings), and a pick against the line for every game of the week whose two
// teams both rate above 0. Every sum is formed in the order of a pass over
// the records per team, so the figures do not depend on how they are read.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/records.h"
#include "data/team_list.h"
#include "data/week_table.h"
#include "predict/power_rating.h"
#include "predict/settlement.h"
#include "predict/week_picks.h"

namespace predict {

// One entry per team-list entry (element t - 1 for team t).
struct PickRatings {
  std::vector<TeamTotals> tallies;  // games and points of the weeks before the week
  std::vector<float> PickBase;
  std::vector<OpponentTotals> opponents;  // sums of the opponents' PickBase
  std::vector<float> PickAdjusted;
  std::vector<OpponentTotals> adjusted_opponents;  // sums of their PickAdjusted
  std::vector<float> PickRating;
};

// Progress of the three passes: (record, R) before each record of the first,
// and (team, N) before each team of the second and of the third.
struct PickProgress {
  Progress records;
  Progress first_teams;
  Progress second_teams;
};

// PickBase: 100 plus the average margin, or the undivided margin (0 when all
// its earlier games are unplayed) for a team without a played game.
// PickAdjusted and PickRating: the rating before, plus the opponents'
// average of it less 100; 0 for a team without an earlier-week opponent.
PickRatings ComputePickRatings(const data::TeamList& teams,
                               const std::vector<data::GameRecord>& games,
                               int16_t week,
                               const PickProgress& progress = {});

// The same ratings from the week's tallies already made and a function that
// sums the opponents' values over the same records (SumOpponents' sums).
using OpponentSums = std::function<std::vector<OpponentTotals>(const std::vector<float>& values)>;
PickRatings PickRatingsFrom(std::vector<TeamTotals> tallies,
                            const OpponentSums& sum_opponents,
                            const PickProgress& progress = {});

struct PowerPick {
  data::NameText PickTeam, PickOpponent;  // blank when the sides are level
  float PickLine = 0.0f;                  // the line seen from the picked side
  float PickMargin = 0.0f;                // points by which the pick should cover
  Settled PickResult = Settled::kNone;    // kNone when the sides are level
  // The side picked, kNone when level: the pick's name alone cannot say it
  // when both teams bear the same name.
  Side side = Side::kNone;
};

// One pick per game of `week_games` whose two teams both have a rating
// above 0, in week order.
std::vector<PowerPick> MakePowerPicks(const data::TeamList& teams,
                                      const std::vector<float>& pick_rating,
                                      const std::vector<data::WeekGame>& week_games);

// The pick of one game from the two ratings (the worked cases of the rules).
PowerPick PickGame(const data::GameRecord& game, float r1, float r2);

struct PowerTotals {
  int16_t predicted = 0;  // every pick, unplayed ones included
  int16_t wins = 0, losses = 0, pushes = 0;
  // Picks with a margin of 10 or more.
  int16_t over10_games = 0, over10_wins = 0, over10_losses = 0, over10_pushes = 0;
  BestBets best;
};
// Counts the picks of played games (result other than kNotPlayed).
PowerTotals TallyPowerPicks(const std::vector<PowerPick>& picks);

}  // namespace predict

/*
 * Builds the trend reports' counters, each tally in one pass over the game records. A record is
 * filtered first, by played state and then by week, site, line or conference, and what passes goes
 * to a shared helper. AddSides serves the three two-sided tallies and decides which side's
 * counters Team1 feeds; AddConferenceSide serves the conference table, once for each team's view.
 * Results live in locals returned by value, so calls share no state.
 */
#include "reports/trend_tally.h"

#include <algorithm>

#include "predict/settlement.h"

namespace reports {

namespace {

using data::Add16;
using predict::Outcome;

void Count(int16_t& counter) {
  counter = Add16(counter, 1);
}

bool Selected(const data::GameRecord& game, int16_t week) {
  return week == kAllGames || game.Week == week;
}

// Adds one played game to the side A / side B counters; `a_is_team1` says
// whether Team1 stands on side A.
void AddSides(TrendTally& tally, const data::GameRecord& game, bool a_is_team1) {
  const Outcome straight = predict::StraightUp(game.Score1, game.Score2);
  // References bind Team1 and Team2 to a side once, so the counting below needs no branches. With
  // `a_is_team1` false, a 24-17 score adds a win and 24 points to side B and 17 points to side A.
  int16_t& team1_wins = a_is_team1 ? tally.side_a_wins : tally.side_b_wins;
  int16_t& team2_wins = a_is_team1 ? tally.side_b_wins : tally.side_a_wins;
  int16_t& team1_covers = a_is_team1 ? tally.side_a_covers : tally.side_b_covers;
  int16_t& team2_covers = a_is_team1 ? tally.side_b_covers : tally.side_a_covers;
  int16_t& team1_points = a_is_team1 ? tally.side_a_points : tally.side_b_points;
  int16_t& team2_points = a_is_team1 ? tally.side_b_points : tally.side_a_points;
  // Team1's loss is Team2's win, so Team2's win counter stands in the loss position; the covers
  // below work the same way.
  predict::CountOutcome(straight, team1_wins, team2_wins, tally.ties);
  if (!game.NoLine) {
    Count(tally.spread_games);
    predict::CountOutcome(predict::Settle(game.Score1, game.Score2, game.Line), team1_covers,
                          team2_covers, tally.pushes);
  }
  team1_points = Add16(team1_points, game.Score1);
  team2_points = Add16(team2_points, game.Score2);
}

void AddFavoriteGame(TrendTally& tally, const data::GameRecord& game) {
  Count(tally.games);
  AddSides(tally, game, true);
}

// Adds one side's view of a game to its conference's record.
void AddConferenceSide(ConferenceTally& row,
                       int16_t score,
                       int16_t opponent_score,
                       float line,
                       bool no_line) {
  // `games` belongs to ConferenceTally and not to its SideRecord base, so it is counted apart from
  // Add.
  Count(row.games);
  row.Add(score, opponent_score, line, no_line);
}

}  // namespace

TrendTally TallyFavoriteVsUnderdog(const std::vector<data::GameRecord>& games, int16_t week) {
  TrendTally tally;
  for (const data::GameRecord& game : games) {
    if (Selected(game, week) && data::IsPlayed(game)) {
      AddFavoriteGame(tally, game);
    }
  }
  return tally;
}

TrendTally TallyHomeVsAway(const std::vector<data::GameRecord>& games, int16_t week) {
  TrendTally tally;
  for (const data::GameRecord& game : games) {
    if (!Selected(game, week) || !data::IsPlayed(game)) {
      continue;
    }
    if (game.Site == "NEUT" || game.Site == "BOWL") {
      continue;
    }
    // Counted before the site is matched, so `games` can exceed the wins and ties together.
    Count(tally.games);
    if (game.Site == "HOME") {
      AddSides(tally, game, true);
    } else if (game.Site == "AWAY") {
      AddSides(tally, game, false);
    }
  }
  return tally;
}

TrendTally TallyLineRange(const std::vector<data::GameRecord>& games,
                          float low_line,
                          float high_line) {
  TrendTally tally;
  for (const data::GameRecord& game : games) {
    // Both bounds are inclusive and run downwards: with low_line -3 and high_line -7, a line of
    // -4.5 is in and -7.5 is out. Bounds passed the other way round select nothing unless they are
    // equal.
    if (data::IsPlayed(game) && !game.NoLine && game.Line <= low_line && game.Line >= high_line) {
      AddFavoriteGame(tally, game);
    }
  }
  return tally;
}

std::vector<ConferenceTally> TallyConferences(const std::vector<data::GameRecord>& games,
                                              int conference_count) {
  // A negative count becomes 0 before the cast, which would otherwise turn it into an enormous
  // size.
  std::vector<ConferenceTally> rows(static_cast<size_t>(std::max(conference_count, 0)));
  // Codes start at 1 and rows at 0, so this test must come before the `- 1` indexing: code 0 would
  // index far outside the vector.
  auto in_table = [&](int16_t code) { return code >= 1 && code <= conference_count; };
  for (const data::GameRecord& game : games) {
    if (!data::IsPlayed(game) || game.Conf1 == game.Conf2) {
      continue;
    }
    if (in_table(game.Conf1)) {
      AddConferenceSide(rows[static_cast<size_t>(game.Conf1 - 1)], game.Score1, game.Score2,
                        game.Line, game.NoLine);
    }
    if (in_table(game.Conf2)) {
      AddConferenceSide(rows[static_cast<size_t>(game.Conf2 - 1)], game.Score2, game.Score1,
                        predict::OpponentLine(game.Line), game.NoLine);
    }
  }
  return rows;
}

}  // namespace reports

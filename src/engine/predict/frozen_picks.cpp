/*
 * Gathers one week's picks from four methods into a flat list for storage, and later grades stored
 * picks against the games and tallies them. PicksToFreeze builds the list and FreezePicks stores
 * it; picks read back go through GradeFrozenPicks, whose result feeds both TotalFrozenPicks and
 * FrozenBesideWalkForward. Grading takes the scores from the game as it stands but the number from
 * the pick. The method's name text is the key that joins a stored pick to its record, so changing
 * a name separates old picks from new ones.
 */
#include "predict/frozen_picks.h"

#include <algorithm>

#include "data/week_table.h"
#include "predict/margin_picks.h"
#include "predict/power_picks.h"
#include "predict/season_record.h"
#include "predict/settlement.h"
#include "predict/total_picks.h"
#include "predict/totals_record.h"
#include "predict/week_chances.h"
#include "predict/week_picks.h"

namespace predict {

namespace {

std::string Trimmed(const data::NameText& name) {
  return std::string(name.Trimmed());
}

// Fills only what every pick shares; the caller sets the side, the edge and, where the kind has
// them, the number and chance. Callers pass the teams in the game's own order, so the pair
// identifies the game and `side` alone says who was picked.
data::FrozenPick Pick(const std::string& frozen, int16_t week, std::string_view method,
                      data::PickKind kind, const data::NameText& team1,
                      const data::NameText& team2) {
  data::FrozenPick pick;
  pick.frozen = frozen;
  pick.week = week;
  pick.method = std::string(method);
  pick.kind = kind;
  pick.team1 = Trimmed(team1);
  pick.team2 = Trimmed(team2);
  return pick;
}

// The game of the week between the two teams; nullptr when none.
const data::GameRecord* WeekGameOf(const std::vector<data::WeekGame>& week_games,
                                   const data::NameText& a, const data::NameText& b) {
  // Either order matches, because the callers name the picked team first while the game may list
  // it second. The pointer points into `week_games` and lasts only as long as that vector stays
  // unchanged.
  for (const data::WeekGame& w : week_games) {
    if ((w.game.Team1 == a && w.game.Team2 == b) || (w.game.Team1 == b && w.game.Team2 == a)) {
      return &w.game;
    }
  }
  return nullptr;
}

}  // namespace

std::vector<data::FrozenPick> PicksToFreeze(const MarginSeason& season, int16_t week,
                                            const std::string& frozen) {
  std::vector<data::FrozenPick> picks;
  const std::vector<data::WeekGame> week_games = data::LoadWeekTable(season.games, week);
  // Stops before any ratings are fitted; FreezePicks turns the empty list into its failure
  // message.
  if (week_games.empty()) {
    return picks;
  }
  // QUICK Predict: the projected scores' side against the line.
  // A game without a line has no spread pick to freeze.
  for (const QuickRow& row : QuickPicks(season.games, week, week_games)) {
    const data::GameRecord* game = WeekGameOf(week_games, row.pick, row.opponent);
    // The null test has to come before the NoLine test, which reads through the pointer.
    if (row.pick.Trimmed().empty() || game == nullptr || game->NoLine) {
      continue;
    }
    data::FrozenPick pick = Pick(frozen, week, MethodName(Method::kQuickPredict),
                                 data::PickKind::kSpread, game->Team1, game->Team2);
    pick.side = Trimmed(row.pick);
    // Must be the number as the picked side holds it: grading hands it to Settle with that side's
    // score first.
    pick.number = row.line;
    pick.edge = row.rating;
    picks.push_back(std::move(pick));
  }
  // Power Picks.
  const PickRatings ratings = ComputePickRatings(season.teams, season.games, week);
  for (const PowerPick& p : MakePowerPicks(season.teams, ratings.PickRating, week_games)) {
    const data::GameRecord* game = WeekGameOf(week_games, p.PickTeam, p.PickOpponent);
    if (p.PickTeam.Trimmed().empty() || game == nullptr || game->NoLine) {
      continue;
    }
    data::FrozenPick pick = Pick(frozen, week, MethodName(Method::kPowerPicks),
                                 data::PickKind::kSpread, game->Team1, game->Team2);
    pick.side = Trimmed(p.PickTeam);
    pick.number = p.PickLine;
    pick.edge = p.PickMargin;
    picks.push_back(std::move(pick));
  }
  // Margin Picks: against the spread where the game has a line, and straight
  // up; as Margin Picks and the Week Board show them (each game projected
  // from the ratings of its date) with their walk-forward chances.
  const ChanceCurves curves = WeekChanceCurves(season, week, LastSeasonPicks(season));
  const WeekMarginRatings margin =
      FitWeekMarginRatings(season.teams, season.games, week, season.prior, MarginSettings{});
  for (const MarginPick& p : MakeMarginPicks(season.teams, margin, week_games)) {
    const MarginPickChances chances = ChancesOf(curves, p);
    const data::GameRecord& g = p.game;
    // One game can give two picks on different teams. With Team1 projected to win by 3 and a line
    // of -4.5, cover is -1.5: the spread pick is Team2 at +4.5 with an edge of 1.5, and the
    // straight-up pick is Team1 with an edge of 3.
    if (p.ats != Side::kNone) {
      data::FrozenPick pick = Pick(frozen, week, MethodName(Method::kMarginPicks),
                                   data::PickKind::kSpread, g.Team1, g.Team2);
      const bool first = p.ats == Side::kTeam1;
      pick.side = Trimmed(first ? g.Team1 : g.Team2);
      // The game stores Team1's line, so a pick of Team2 needs it turned round.
      pick.number = first ? g.Line : OpponentLine(g.Line);
      pick.edge = p.Edge();
      pick.chance = chances.cover;
      picks.push_back(std::move(pick));
    }
    if (p.su != Side::kNone) {
      data::FrozenPick pick = Pick(frozen, week, MethodName(Method::kMarginPicks),
                                   data::PickKind::kStraightUp, g.Team1, g.Team2);
      const bool first = p.su == Side::kTeam1;
      pick.side = Trimmed(first ? g.Team1 : g.Team2);
      // The margin is Team1's and is below 0 when Team2 is picked, so the sign change keeps the
      // edge positive. No number is set, and grading a straight-up pick reads none.
      pick.edge = first ? p.margin : -p.margin;
      pick.chance = chances.win;
      picks.push_back(std::move(pick));
    }
  }
  // The points model's over/under picks against the closing total, as Total
  // Picks shows them.
  const WeekPointsModels models =
      FitWeekPointsModels(season.teams, season.games, week, season.points_prior, PointsSettings{});
  for (const TotalPick& t : MakeTotalPicks(season.teams, models, season.games, week, week_games)) {
    // The total is optional; this test is what allows it to be dereferenced below.
    if (t.side == TotalSide::kNone || !t.game.Total) {
      continue;
    }
    data::FrozenPick pick = Pick(frozen, week, TotalsMethodName(TotalsMethod::kPointsModel),
                                 data::PickKind::kTotal, t.game.Team1, t.game.Team2);
    // A total pick's side is one of the two constants instead of a team, and grading compares
    // against the same constants.
    pick.side = std::string(t.side == TotalSide::kOver ? data::kOverSide : data::kUnderSide);
    pick.number = *t.game.Total;
    pick.edge = t.edge;
    pick.chance = ChanceOf(curves, t);
    picks.push_back(std::move(pick));
  }
  return picks;
}

data::Result<int> FreezePicks(const data::Season& files,
                              const MarginSeason& season,
                              int16_t week,
                              std::chrono::system_clock::time_point when,
                              bool replace) {
  // The time becomes text once, so all picks of one freeze carry the same stamp.
  const std::vector<data::FrozenPick> picks = PicksToFreeze(season, week, data::PlacedText(when));
  // Failing before FreezeWeek is called means that `replace` with nothing to store leaves the
  // week's stored picks alone.
  if (picks.empty()) {
    return data::Result<int>::Failure("week " + std::to_string(week) + " has no picks to freeze");
  }
  return data::FreezeWeek(files, week, picks, replace);
}

std::vector<GradedFrozenPick> GradeFrozenPicks(const std::vector<data::GameRecord>& games,
                                         const std::vector<data::FrozenPick>& picks) {
  // Runs parallel to `picks`: found[i], when set, is an index into `games`.
  const auto found = data::FindPickGames(games, picks);
  std::vector<GradedFrozenPick> graded;
  graded.reserve(picks.size());
  for (size_t i = 0; i < picks.size(); ++i) {
    // Starts open and stays so when the game is not found or not played, so the result has one
    // entry for each pick, in the same order.
    GradedFrozenPick g{picks[i], BetResult::kOpen};
    if (found[i] && data::IsPlayed(games[*found[i]])) {
      const data::GameRecord& game = games[*found[i]];
      const data::FrozenPick& pick = picks[i];
      // Decided from the game as it stands now, so a game whose teams have since swapped places
      // still gives the picked side its own score. For a total pick this is false and the two
      // scores derived from it go unused.
      const bool first = game.Team1.Trimmed() == pick.side;
      const int16_t score = first ? game.Score1 : game.Score2;
      const int16_t against = first ? game.Score2 : game.Score1;
      Outcome outcome = Outcome::kPush;
      switch (pick.kind) {
        case data::PickKind::kSpread:
          // With the picked side losing 20-24 at +4.5, its 24.5 beats 24 and the pick wins. A
          // missing number counts as 0.
          outcome = Settle(score, against, pick.number.value_or(0.0f));
          break;
        case data::PickKind::kTotal:
          outcome = SettleTotal(pick.side == data::kOverSide ? TotalSide::kOver : TotalSide::kUnder,
                                game.Score1, game.Score2, pick.number.value_or(0.0f));
          break;
        case data::PickKind::kStraightUp:
          outcome = StraightUp(score, against);
          break;
      }
      // Whatever is neither a win nor a loss ends as a push.
      g.result = outcome == Outcome::kWin    ? BetResult::kWon
                 : outcome == Outcome::kLoss ? BetResult::kLost
                                             : BetResult::kPush;
    }
    graded.push_back(std::move(g));
  }
  return graded;
}

// Pushes and open picks add nothing. Six wins and five losses give 6 - 5.5 = 0.5 units.
double FrozenRecord::Units() const {
  return UnitsAtMinus110(won, lost);
}

std::vector<FrozenRecord> TotalFrozenPicks(const std::vector<GradedFrozenPick>& graded) {
  std::vector<FrozenRecord> records;
  for (const GradedFrozenPick& g : graded) {
    // Method and kind together make the key, so Margin Picks gets separate records for its spread
    // and straight-up picks.
    auto it = std::find_if(records.begin(), records.end(), [&](const FrozenRecord& r) {
      return r.method == g.pick.method && r.kind == g.pick.kind;
    });
    if (it == records.end()) {
      records.push_back({g.pick.method, g.pick.kind});
      // push_back may move the records, which would leave the old iterator dangling, so it is
      // taken afresh.
      it = records.end() - 1;
    }
    switch (g.result) {
      case BetResult::kOpen:
        ++it->open;
        break;
      case BetResult::kWon:
        ++it->won;
        break;
      case BetResult::kLost:
        ++it->lost;
        break;
      case BetResult::kPush:
        ++it->push;
        break;
    }
  }
  return records;
}

// Counts the walk-forward wins and losses; the frozen side has its own Units in `frozen`.
double FrozenBeside::Units() const {
  return UnitsAtMinus110(won, lost);
}

std::vector<FrozenBeside> FrozenBesideWalkForward(const std::vector<GradedFrozenPick>& graded,
                                                  const SeasonRecords& records) {
  std::vector<FrozenBeside> rows;
  for (const FrozenRecord& r : TotalFrozenPicks(graded)) {
    FrozenBeside row;
    row.frozen = r;
    // Each week is kept once: picks of weeks 5, 5 and 6 give two weeks. A week counts even while
    // its picks are open.
    std::vector<int16_t> weeks;
    for (const GradedFrozenPick& g : graded) {
      if (g.pick.method == r.method && g.pick.kind == r.kind &&
          std::find(weeks.begin(), weeks.end(), g.pick.week) == weeks.end()) {
        weeks.push_back(g.pick.week);
      }
    }
    row.weeks = static_cast<int>(weeks.size());
    const auto frozen_week = [&](int16_t week) {
      return std::find(weeks.begin(), weeks.end(), week) != weeks.end();
    };
    // Totals methods have their own enum and record list, so the kind decides which list is
    // searched by name.
    if (r.kind == data::PickKind::kTotal) {
      for (const TotalsMethodRecord& m : records.totals.methods) {
        if (m.picks && TotalsMethodName(m.method) == r.method) {
          // Set on the name match alone, before the weeks are looked at, so a graded method with
          // no matching week shows 0-0-0 instead of counting as ungraded.
          row.has_walk_forward = true;
          for (const TotalsWeek& w : m.weeks) {
            if (frozen_week(w.week)) {
              row.won += w.figures.won;
              row.lost += w.figures.lost;
              row.push += w.figures.pushed;
            }
          }
        }
      }
    } else {
      for (const MethodRecord& m : records.spread.methods) {
        if (MethodName(m.method) != r.method) {
          continue;
        }
        row.has_walk_forward = true;
        for (const RecordWeek& w : m.weeks) {
          if (!frozen_week(w.week)) {
            continue;
          }
          const RecordFigures& f = w.figures;
          // The same weekly figures hold both records; the kind picks the against-the-spread or
          // the straight-up columns, where a tie counts as a push.
          if (r.kind == data::PickKind::kSpread) {
            row.won += f.ats_won;
            row.lost += f.ats_lost;
            row.push += f.ats_pushed;
          } else {
            row.won += f.su_won;
            row.lost += f.su_lost;
            row.push += f.su_tied;
          }
        }
      }
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace predict

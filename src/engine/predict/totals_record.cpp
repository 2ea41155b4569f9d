/*
 * Grades one week's totals for the points model, the score projection and the closing total, and
 * adds the result to a season record. GradeTotalsWeek builds the picks with TotalPickOf, visits
 * them in TotalPickBefore order and sends each method's number through Grade. AddTotalsWeek then
 * stores the three figures by week and sums them into the season. The three methods are matched by
 * position alone: 0 is the points model, 1 is E1 + E2 and 2 is the closing total.
 */
#include "predict/totals_record.h"

#include <algorithm>
#include <cmath>

#include "predict/record_walk.h"
#include "predict/season_record.h"
#include "predict/total_picks.h"

namespace predict {

namespace {

// One projection's over/under pick of a played game with a total, and its
// error; a projection that equals the total picks nothing but still misses.
void Grade(TotalsFigures& f, const data::GameRecord& g, float projected, bool picks) {
  const float total = *g.Total;
  const double final_total = static_cast<double>(g.Score1) + static_cast<double>(g.Score2);
  // The error is added before the pick is looked at. A projection of 48.5 against a total of 45
  // and a 24-20 final adds 4.5 and then counts as a lost over.
  f.abs_error += std::fabs(static_cast<double>(projected) - final_total);
  ++f.error_games;
  const TotalSide side = picks ? PickTotal(projected, total) : TotalSide::kNone;
  if (side == TotalSide::kNone) {
    return;
  }
  ++f.picked;
  CountOutcome(SettleTotal(side, g.Score1, g.Score2, total), f.won, f.lost, f.pushed);
}

}  // namespace

void TotalsFigures::Add(const TotalsFigures& o) {
  // Only sums and counts are added, so season shares and mean errors are worked out from all games
  // together and not averaged from weekly averages.
  picked += o.picked;
  won += o.won;
  lost += o.lost;
  pushed += o.pushed;
  abs_error += o.abs_error;
  error_games += o.error_games;
}

double TotalsFigures::Share() const {
  return DecidedShare(won, lost);
}

double TotalsFigures::Units() const {
  // Pushes are left out because they return the stake. A 6-5 record is 6 - 5 x 1.1 = 0.5 units.
  return UnitsAtMinus110(won, lost);
}

double TotalsFigures::PValue() const {
  return BreakEvenPValue(won, lost);
}

double TotalsFigures::CoinPValue() const {
  return SpreadPValue(won, lost);
}

double TotalsFigures::MeanError() const {
  return MeanAbsError(abs_error, error_games);
}

std::string_view TotalsMethodName(TotalsMethod method) {
  switch (method) {
    case TotalsMethod::kPointsModel:
      return "Points Model";
    case TotalsMethod::kScoreProjection:
      return "E1 + E2";
    case TotalsMethod::kClosingTotal:
      return "Closing Total";
  }
  return "";
}

TotalsRecord EmptyTotalsRecord() {
  TotalsRecord record;
  // This order must match the indices GradeTotalsWeek fills, because AddTotalsWeek pairs
  // methods[m] with f[m].
  for (TotalsMethod m :
       {TotalsMethod::kPointsModel, TotalsMethod::kScoreProjection, TotalsMethod::kClosingTotal}) {
    TotalsMethodRecord r;
    r.method = m;
    r.picks = m != TotalsMethod::kClosingTotal;
    record.methods.push_back(r);
  }
  return record;
}

std::array<TotalsFigures, 3> GradeTotalsWeek(const RecordWalk& walk,
                                             const std::vector<int32_t>& week_games,
                                             const std::vector<Projection>& projections,
                                             const PointsModel& model,
                                             std::vector<WeekPick>* graded) {
  // The picks in the order of the Total Picks screen.
  std::vector<TotalPick> picks;
  picks.reserve(week_games.size());
  // `projections` runs parallel to `week_games`, and `picks` is filled in the same order, so one
  // index k serves all three.
  for (size_t k = 0; k < week_games.size(); ++k) {
    const int32_t i = week_games[k];
    const ScoreForecast forecast = model.totals_fitted > 0
                                       ? ForecastScore(model, walk.Team1(i), walk.Team2(i), walk.Game(i))
                                       : ScoreForecast{};
    picks.push_back(TotalPickOf(walk.WeekGameOf(i), model, forecast, projections[k]));
  }
  std::array<TotalsFigures, 3> week;
  std::vector<TotalPickKey> keys;
  keys.reserve(picks.size());
  for (const TotalPick& p : picks) {
    keys.push_back(TotalPickKeyOf(p));
  }
  // The keys are sorted as indices and `picks` stays in place, which keeps week_games[k] valid for
  // finding the game's record.
  for (uint32_t k : InOrder(keys, TotalPickBefore)) {
    const TotalPick& p = picks[k];
    if (!data::IsPlayed(p.game) || !p.game.Total) {
      continue;
    }
    if (p.modelled) {
      Grade(week[0], p.game, p.model.total, true);
      if (graded && p.side != TotalSide::kNone) {
        // The address stored below is that of the walk's record, since p.game is a copy that goes
        // away with `picks` on return.
        const data::GameRecord& g = walk.Game(week_games[k]);
        graded->push_back({kPointsModelChances, ChanceKind::kOverUnder, p.edge,
                           SettleTotal(p.side, g.Score1, g.Score2, *g.Total), &g, Side::kNone});
      }
    }
    if (p.projection) {
      Grade(week[1], p.game, *p.projection, true);
      const TotalSide side = PickTotal(*p.projection, *p.game.Total);
      if (graded && side != TotalSide::kNone) {
        const data::GameRecord& g = walk.Game(week_games[k]);
        const float edge = *p.projection - *g.Total;
        // The edge is stored without its sign: 41 against 44.5 is -3.5, kept as 3.5 with the under
        // as the side.
        graded->push_back({kScoreProjectionChances, ChanceKind::kOverUnder, edge < 0 ? -edge : edge,
                           SettleTotal(side, g.Score1, g.Score2, *g.Total), &g, Side::kNone});
      }
    }
    Grade(week[2], p.game, *p.game.Total, false);
  }
  return week;
}

void AddTotalsWeek(TotalsRecord& record, int16_t week, const std::array<TotalsFigures, 3>& f) {
  for (size_t m = 0; m < record.methods.size(); ++m) {
    TotalsMethodRecord& r = record.methods[m];
    // A method's weeks start at its first week with a graded game.
    if (r.weeks.empty() && f[m].error_games == 0) {
      continue;
    }
    // Once a method has started, a week without graded games is still added with zero figures.
    // Weeks are appended in call order, so call this in week order.
    r.weeks.push_back({week, f[m]});
    r.season.Add(f[m]);
  }
}

}  // namespace predict

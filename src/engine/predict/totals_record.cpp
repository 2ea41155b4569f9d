#include "predict/totals_record.h"

#include <algorithm>
#include <cmath>

#include "data/week_table.h"
#include "predict/season_record.h"
#include "predict/total_picks.h"

namespace predict {

namespace {

// One projection's over/under pick of a played game with a total, and its
// error; a projection that equals the total picks nothing but still misses.
void Grade(TotalsFigures& f, const data::GameRecord& g, float projected, bool picks) {
  const float total = *g.Total;
  const double final_total = static_cast<double>(g.Score1) + static_cast<double>(g.Score2);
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
  return UnitsAtMinus110(won, lost);
}

double TotalsFigures::PValue() const {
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

TotalsRecord ComputeTotalsRecord(const data::TeamList& teams,
                                 const std::vector<data::GameRecord>& games,
                                 const PointsPrior& prior,
                                 const PointsSettings& settings,
                                 int16_t from_week,
                                 const WeekProgress& progress) {
  TotalsRecord record;
  for (TotalsMethod m :
       {TotalsMethod::kPointsModel, TotalsMethod::kScoreProjection, TotalsMethod::kClosingTotal}) {
    TotalsMethodRecord r;
    r.method = m;
    r.picks = m != TotalsMethod::kClosingTotal;
    record.methods.push_back(r);
  }
  // The graded weeks are the program's weeks, 1-15 and the bowls (16); a
  // record with a week outside them is never any week's game.
  constexpr int16_t kLastWeek = 16;
  int16_t last_played = 0;
  for (const data::GameRecord& g : games) {
    if (data::IsPlayed(g) && g.Week <= kLastWeek) {
      last_played = std::max(last_played, g.Week);
    }
  }
  const int16_t first = std::max<int16_t>(from_week, 2);
  if (last_played < first) {
    return record;
  }
  record.first_week = first;
  record.last_week = last_played;
  for (int16_t w = first; w <= last_played; w = static_cast<int16_t>(w + 1)) {
    if (progress) {
      progress(w - first + 1, last_played - first + 1);
    }
    const PointsModel model = FitPointsModel(teams, games, w, prior, settings);
    TotalsFigures week[3];
    for (const TotalPick& p :
         MakeTotalPicks(teams, model, games, w, data::LoadWeekTable(games, w))) {
      if (!data::IsPlayed(p.game) || !p.game.Total) {
        continue;
      }
      if (p.modelled) {
        Grade(week[0], p.game, p.model.total, true);
      }
      if (p.projection) {
        Grade(week[1], p.game, *p.projection, true);
      }
      Grade(week[2], p.game, *p.game.Total, false);
    }
    for (size_t m = 0; m < record.methods.size(); ++m) {
      TotalsMethodRecord& r = record.methods[m];
      // A method's weeks start at its first week with a graded game.
      if (r.weeks.empty() && week[m].error_games == 0) {
        continue;
      }
      r.weeks.push_back({w, week[m]});
      r.season.Add(week[m]);
    }
  }
  return record;
}

}  // namespace predict

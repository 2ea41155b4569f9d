#include "support/week_by_week_records.h"

#include <algorithm>
#include <cmath>

#include "data/week_table.h"
#include "predict/margin_picks.h"
#include "predict/power_picks.h"
#include "predict/projection.h"
#include "predict/settlement.h"
#include "predict/total_picks.h"
#include "predict/week_picks.h"

namespace testing_support {

using namespace predict;

namespace {

constexpr int16_t kLastWeek = 16;

void CountSu(RecordFigures& f, const data::GameRecord& g, Side side) {
  const bool first = side == Side::kTeam1;
  CountOutcome(first ? StraightUp(g.Score1, g.Score2) : StraightUp(g.Score2, g.Score1), f.su_won,
               f.su_lost, f.su_tied);
}

void CountAts(RecordFigures& f, const data::GameRecord& g, Side side) {
  const Outcome o = side == Side::kTeam1 ? Settle(g.Score1, g.Score2, g.Line)
                                         : Settle(g.Score2, g.Score1, OpponentLine(g.Line));
  CountOutcome(o, f.ats_won, f.ats_lost, f.ats_pushed);
}

// The closing-line value of a spread pick of a played game.
void CountMove(RecordFigures& f, const data::GameRecord& g, Side ats) {
  const std::optional<float> moved = LineMoveTowardPick(g, ats);
  if (!moved || !data::IsPlayed(g)) {
    return;
  }
  ++f.moves_known;
  f.moved_toward += *moved > 0.0f ? 1 : 0;
  f.points_moved += *moved;
}

void CountError(RecordFigures& f, const data::GameRecord& g, double projected) {
  const double final_margin = static_cast<double>(g.Score1) - static_cast<double>(g.Score2);
  f.abs_error += std::fabs(projected - final_margin);
  ++f.margin_games;
}

// One method's picks of a played game: straight up, against the spread
// (kNone for no pick) and the projected margin when it has one.
void Grade(RecordFigures& f,
           const data::GameRecord& g,
           Side su,
           Side ats,
           bool has_margin,
           double margin) {
  if (!data::IsPlayed(g)) {
    return;
  }
  if (g.NoLine) {
    ats = Side::kNone;
    has_margin = false;
  }
  if (su == Side::kNone && ats == Side::kNone) {
    return;
  }
  ++f.picked;
  if (su != Side::kNone) {
    CountSu(f, g, su);
  }
  if (ats != Side::kNone) {
    CountAts(f, g, ats);
    CountMove(f, g, ats);
  }
  if (has_margin) {
    CountError(f, g, margin);
  }
}

Side SideOf(float difference) {
  return difference > 0.0f ? Side::kTeam1 : difference < 0.0f ? Side::kTeam2 : Side::kNone;
}

struct WeekFigures {
  RecordFigures quick, power, winners, margin, line;
};

WeekFigures GradeWeek(const data::TeamList& teams,
                      const std::vector<data::GameRecord>& games,
                      int16_t week,
                      const MarginPrior& prior,
                      const MarginSettings& settings) {
  WeekFigures out;
  std::vector<data::WeekGame> week_games = data::LoadWeekTable(games, week);
  std::vector<data::WeekGame> lined = week_games;
  std::erase_if(lined, [](const data::WeekGame& w) { return w.game.NoLine; });

  // QUICK Predict: its spread record is Check Predictions' for the week's
  // games with a line; its margin is the score projection's E1 - E2.
  const CheckTotals check = TallyCheck(CheckPicks(games, week, lined));
  out.quick.ats_won = check.won;
  out.quick.ats_lost = check.lost;
  out.quick.ats_pushed = check.pushed;
  out.quick.picked = check.won + check.lost + check.pushed;
  std::vector<data::NameText> names;
  for (const data::WeekGame& w : week_games) {
    names.push_back(w.game.Team1);
    names.push_back(w.game.Team2);
  }
  const EarlierGames earlier(games, week, names);
  for (const data::WeekGame& w : week_games) {
    const data::GameRecord& g = w.game;
    const WinnerSheet sheet = MakeWinnerSheet(earlier, g);
    if (!sheet.projection.projected) {
      continue;
    }
    const float e1 = sheet.projection.E1;
    const float e2 = sheet.projection.E2;
    if (data::IsPlayed(g) && !g.NoLine) {
      CountError(out.quick, g, static_cast<double>(e1) - static_cast<double>(e2));
      // QUICK Predict's pick is the projection's side against the line.
      CountMove(out.quick, g, PickAgainstLine(e1, e2, g.Line).side);
    }
    // Predict Winners: its straight-up and spread winners.
    Grade(out.winners, g, SideOf(e1 - e2), PickAgainstLine(e1, e2, g.Line).side, true,
          static_cast<double>(e1) - static_cast<double>(e2));
  }

  // Power picks: the totals of its F1 screen for the week's games with a line;
  // its projected margin is the difference of the two pick ratings.
  const PickRatings ratings = ComputePickRatings(teams, games, week);
  const PowerTotals power = TallyPowerPicks(MakePowerPicks(teams, ratings.PickRating, lined));
  out.power.ats_won = power.wins;
  out.power.ats_lost = power.losses;
  out.power.ats_pushed = power.pushes;
  out.power.picked = power.wins + power.losses + power.pushes;
  for (const data::WeekGame& w : lined) {
    const int i = teams.Find(w.game.Team1);
    const int j = teams.Find(w.game.Team2);
    const float r1 = i > 0 ? ratings.PickRating[static_cast<size_t>(i - 1)] : 0.0f;
    const float r2 = j > 0 ? ratings.PickRating[static_cast<size_t>(j - 1)] : 0.0f;
    if (r1 > 0.0f && r2 > 0.0f && data::IsPlayed(w.game)) {
      CountError(out.power, w.game, static_cast<double>(r1) - static_cast<double>(r2));
      const PowerPick pick = PickGame(w.game, r1, r2);
      // Level sides leave the pick's name blank: no pick.
      const Side side = pick.PickResult == Settled::kNone ? Side::kNone
                        : pick.PickTeam == w.game.Team1   ? Side::kTeam1
                                                          : Side::kTeam2;
      CountMove(out.power, w.game, side);
    }
  }

  // Margin Picks.
  const MarginRatings margin = FitMarginRatings(teams, games, week, prior, settings);
  for (const MarginPick& p : MakeMarginPicks(teams, margin, week_games)) {
    Grade(out.margin, p.game, p.su, p.ats, true, p.margin);
  }

  // The closing line: the favourite straight up, and its spread as the margin.
  for (const data::WeekGame& w : lined) {
    Grade(out.line, w.game, SideOf(-w.game.Line), Side::kNone, true,
          -static_cast<double>(w.game.Line));
  }
  return out;
}

namespace totals {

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

}  // namespace totals

}  // namespace

SeasonRecord WeekByWeekSeasonRecord(const data::TeamList& teams,
                                 const std::vector<data::GameRecord>& games,
                                 const MarginPrior& prior,
                                 const MarginSettings& settings,
                                 int16_t from_week) {
  SeasonRecord record;
  const Method kMethods[] = {Method::kQuickPredict, Method::kPowerPicks, Method::kPredictWinners,
                             Method::kMarginPicks, Method::kClosingLine};
  for (Method m : kMethods) {
    MethodRecord r;
    r.method = m;
    r.picks_su =
        m == Method::kPredictWinners || m == Method::kMarginPicks || m == Method::kClosingLine;
    r.picks_ats = m != Method::kClosingLine;
    r.projects_margin = true;
    record.methods.push_back(r);
  }
  // The graded weeks are the program's weeks, 1-15 and the bowls (16); a
  // record with a week outside them is never any week's game.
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
  for (int w = first; w <= last_played; ++w) {
    const WeekFigures f = GradeWeek(teams, games, static_cast<int16_t>(w), prior, settings);
    const RecordFigures* by_method[] = {&f.quick, &f.power, &f.winners, &f.margin, &f.line};
    for (size_t m = 0; m < record.methods.size(); ++m) {
      MethodRecord& r = record.methods[m];
      // A method's weeks start at its first week with a pick.
      if (r.weeks.empty() && by_method[m]->picked == 0) {
        continue;
      }
      r.weeks.push_back({static_cast<int16_t>(w), *by_method[m]});
      r.season.Add(*by_method[m]);
    }
  }
  return record;
}

TotalsRecord WeekByWeekTotalsRecord(const data::TeamList& teams,
                                 const std::vector<data::GameRecord>& games,
                                 const PointsPrior& prior,
                                 const PointsSettings& settings,
                                 int16_t from_week) {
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
    const PointsModel model = FitPointsModel(teams, games, w, prior, settings);
    TotalsFigures week[3];
    for (const TotalPick& p :
         MakeTotalPicks(teams, model, games, w, data::LoadWeekTable(games, w))) {
      if (!data::IsPlayed(p.game) || !p.game.Total) {
        continue;
      }
      if (p.modelled) {
        totals::Grade(week[0], p.game, p.model.total, true);
      }
      if (p.projection) {
        totals::Grade(week[1], p.game, *p.projection, true);
      }
      totals::Grade(week[2], p.game, *p.game.Total, false);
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

}  // namespace testing_support

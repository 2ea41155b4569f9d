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

void CountMove(RecordFigures& f, const data::GameRecord& g, Side opening_pick) {
  const float moved_toward_team1 = *g.OpenLine - g.Line;
  const float moved = opening_pick == Side::kTeam1 ? moved_toward_team1 : -moved_toward_team1;
  ++f.moves_known;
  f.moved_toward += moved > 0.0f ? 1 : 0;
  f.points_moved += moved;
}

void CountError(RecordFigures& f, const data::GameRecord& g, double projected) {
  const double final_margin = static_cast<double>(g.Score1) - static_cast<double>(g.Score2);
  f.abs_error += std::fabs(projected - final_margin);
  ++f.margin_games;
}

// A method's picks of one game: straight up, against the closing and the
// opening line (kNone for no pick), and its projected margin.
struct Pick {
  Side su = Side::kNone, ats = Side::kNone, opening = Side::kNone;
  double margin = 0.0;
};

struct WeekFigures {
  RecordFigures quick, power, margin, line;
  int games = 0;
};

Side PowerSide(const data::GameRecord& g, const PowerPick& pick) {
  if (pick.PickResult == Settled::kNone) {
    return Side::kNone;
  }
  return pick.PickTeam == g.Team1 ? Side::kTeam1 : Side::kTeam2;
}

// The week's picks of every method from the weekly screens' own functions,
// then each row graded on the games every method picks.
WeekFigures GradeWeek(const data::TeamList& teams,
                      const std::vector<data::GameRecord>& games,
                      int16_t week,
                      const MarginPrior& prior,
                      const MarginSettings& settings) {
  WeekFigures out;
  const std::vector<data::WeekGame> week_games = data::LoadWeekTable(games, week);
  std::vector<data::NameText> names;
  for (const data::WeekGame& w : week_games) {
    names.push_back(w.game.Team1);
    names.push_back(w.game.Team2);
  }
  const EarlierGames earlier(games, week, names);
  const PickRatings ratings = ComputePickRatings(teams, games, week);
  const MarginRatings margin_ratings = FitMarginRatings(teams, games, week, prior, settings);
  const std::vector<MarginPick> margin_picks = MakeMarginPicks(teams, margin_ratings, week_games);

  for (const data::WeekGame& w : week_games) {
    const data::GameRecord& g = w.game;
    if (!data::IsPlayed(g) || g.NoLine) {
      continue;
    }
    data::GameRecord opening = g;
    opening.Line = g.OpenLine.value_or(g.Line);
    // QUICK Predict and Predict Winners: the match-up sheet's winners.
    Pick quick;
    const WinnerSheet sheet = MakeWinnerSheet(earlier, g);
    if (sheet.projection.projected) {
      const float e1 = sheet.projection.E1;
      const float e2 = sheet.projection.E2;
      quick.su = e1 > e2 ? Side::kTeam1 : e1 < e2 ? Side::kTeam2 : Side::kNone;
      quick.ats = PickAgainstLine(e1, e2, g.Line).side;
      quick.opening = PickAgainstLine(e1, e2, opening.Line).side;
      quick.margin = static_cast<double>(e1) - static_cast<double>(e2);
    }
    // Power picks, for teams with a rating above 0.
    Pick power;
    const int i = teams.Find(g.Team1);
    const int j = teams.Find(g.Team2);
    const float r1 = i > 0 ? ratings.PickRating[static_cast<size_t>(i - 1)] : 0.0f;
    const float r2 = j > 0 ? ratings.PickRating[static_cast<size_t>(j - 1)] : 0.0f;
    if (r1 > 0.0f && r2 > 0.0f) {
      power.ats = PowerSide(g, PickGame(g, r1, r2));
      power.opening = PowerSide(opening, PickGame(opening, r1, r2));
      power.margin = static_cast<double>(r1) - static_cast<double>(r2);
    }
    // Margin Picks: the screen's pick of this record.
    Pick margin;
    for (const MarginPick& p : margin_picks) {
      if (p.record == w.record) {
        margin.su = p.su;
        margin.ats = p.ats;
        margin.margin = p.margin;
        margin.opening = MarginPickOf({w.record, opening}, p.margin).ats;
      }
    }
    // The closing line: the favourite straight up, its spread the margin.
    Pick line;
    line.su = g.Line < 0.0f ? Side::kTeam1 : g.Line > 0.0f ? Side::kTeam2 : Side::kNone;
    line.margin = -static_cast<double>(g.Line);

    if (quick.ats != Side::kNone && power.ats != Side::kNone && margin.ats != Side::kNone) {
      ++out.games;
      const std::pair<RecordFigures*, const Pick*> rows[] = {
          {&out.quick, &quick}, {&out.power, &power}, {&out.margin, &margin}, {&out.line, &line}};
      for (const auto& [f, pick] : rows) {
        ++f->picked;
        if (pick->su != Side::kNone) {
          CountSu(*f, g, pick->su);
        }
        if (f != &out.line) {
          CountAts(*f, g, pick->ats);
        }
        CountError(*f, g, pick->margin);
      }
    }
    // Each method's picks against the opening line, where there is one.
    if (g.OpenLine) {
      const std::pair<RecordFigures*, Side> moves[] = {
          {&out.quick, quick.opening}, {&out.power, power.opening}, {&out.margin, margin.opening}};
      for (const auto& [f, side] : moves) {
        if (side != Side::kNone) {
          CountMove(*f, g, side);
        }
      }
    }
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
  for (Method m :
       {Method::kQuickPredict, Method::kPowerPicks, Method::kMarginPicks, Method::kClosingLine}) {
    MethodRecord r;
    r.method = m;
    r.picks_su = m != Method::kPowerPicks;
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
    // Every method's weeks start at the first week with a graded game or a
    // line move.
    const bool moves = f.quick.moves_known + f.power.moves_known + f.margin.moves_known > 0;
    if (record.methods.front().weeks.empty() && f.games == 0 && !moves) {
      continue;
    }
    if (f.games > 0) {
      if (record.games == 0) {
        record.games_first_week = static_cast<int16_t>(w);
      }
      record.games_last_week = static_cast<int16_t>(w);
      record.games += f.games;
    }
    const RecordFigures* by_method[] = {&f.quick, &f.power, &f.margin, &f.line};
    for (size_t m = 0; m < record.methods.size(); ++m) {
      record.methods[m].weeks.push_back({static_cast<int16_t>(w), *by_method[m]});
      record.methods[m].season.Add(*by_method[m]);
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

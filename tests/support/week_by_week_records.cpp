#include "support/week_by_week_records.h"

#include <algorithm>
#include <cmath>

#include "data/week_table.h"
#include "predict/margin_picks.h"
#include "predict/power_picks.h"
#include "predict/projection.h"
#include "predict/total_picks.h"

namespace testing_support {

using predict::RecordFigures;
using predict::TotalsFigures;

namespace {

// Week 1 has no earlier games to predict it from; week 16 is the bowls, the
// last week of a season.
constexpr int kFirstWeek = 2;
constexpr int kLastWeek = 16;

// A game is played once it has points: a 0-0 record is a game not played yet.
bool Played(const data::GameRecord& g) {
  return g.Score1 + g.Score2 > 0;
}

// The side a number from Team1's point of view favours: +1 Team1, -1 Team2,
// 0 neither.
int SideOf(double team1_view) {
  return team1_view > 0.0 ? 1 : team1_view < 0.0 ? -1 : 0;
}

// Adds one game to a won-lost-level count from the picked side's lead at
// the end: over the other side's points straight up, over the number against
// the spread or the total.
void Count(double lead, int& won, int& lost, int& level) {
  if (lead > 0.0) {
    ++won;
  } else if (lead < 0.0) {
    ++lost;
  } else {
    ++level;
  }
}

// One method's picks of one game: straight up, against the closing line and
// against the opening line as sides (+1 Team1, -1 Team2, 0 no pick), and the
// margin it projects for Team1.
struct Pick {
  int su = 0, ats = 0, opening = 0;
  double margin = 0.0;
};

// A method that projects Team1's margin `m` picks the side it favours
// straight up, and against a line the side that the margin plus Team1's
// line favours.
Pick FromMargin(const data::GameRecord& g, double m, bool picks_su) {
  Pick p;
  p.margin = m;
  p.su = picks_su ? SideOf(m) : 0;
  p.ats = SideOf(m + static_cast<double>(g.Line));
  if (g.OpenLine) {
    p.opening = SideOf(m + static_cast<double>(*g.OpenLine));
  }
  return p;
}

struct Methods {
  Pick quick, power, margin, line;
};

// QUICK Predict and Predict Winners pick by the score projection, when there
// is one; Power Picks by the difference of the two pick ratings, when both
// teams are rated above 0; Margin Picks by the projected margin; the closing
// line names its favourite straight up (nobody on a pick'em) and its spread
// is its margin.
Methods PicksOf(const data::GameRecord& g, const GameProjections& p) {
  Methods m;
  if (p.score) {
    m.quick = FromMargin(
        g, static_cast<double>(p.score->first) - static_cast<double>(p.score->second), true);
  }
  if (p.power1 > 0.0f && p.power2 > 0.0f) {
    m.power = FromMargin(g, static_cast<double>(p.power1) - static_cast<double>(p.power2), false);
  }
  m.margin = FromMargin(g, static_cast<double>(p.margin), true);
  m.line.margin = -static_cast<double>(g.Line);
  m.line.su = SideOf(m.line.margin);
  return m;
}

// Every row on the same games: those all three methods pick against the
// spread.
bool AllPickAgainstTheSpread(const Methods& m) {
  return m.quick.ats != 0 && m.power.ats != 0 && m.margin.ats != 0;
}

void Sum(RecordFigures& to, const RecordFigures& f) {
  to.picked += f.picked;
  to.su_won += f.su_won;
  to.su_lost += f.su_lost;
  to.su_tied += f.su_tied;
  to.ats_won += f.ats_won;
  to.ats_lost += f.ats_lost;
  to.ats_pushed += f.ats_pushed;
  to.abs_error += f.abs_error;
  to.margin_games += f.margin_games;
  to.moves_known += f.moves_known;
  to.moved_toward += f.moved_toward;
  to.points_moved += f.points_moved;
}

void Sum(TotalsFigures& to, const TotalsFigures& f) {
  to.picked += f.picked;
  to.won += f.won;
  to.lost += f.lost;
  to.pushed += f.pushed;
  to.abs_error += f.abs_error;
  to.error_games += f.error_games;
}

// One graded game in a method's row: it counts as picked whatever the
// method picks, its straight-up pick (if any) wins when the picked side
// scored more, its spread pick covers when the side's score plus its line
// beats the other's, and its projected margin misses the final one.
void GradeGame(RecordFigures& f, const data::GameRecord& g, const Pick& pick, bool picks_ats) {
  const double final_margin = static_cast<double>(g.Score1) - g.Score2;
  ++f.picked;
  if (pick.su != 0) {
    Count(pick.su * final_margin, f.su_won, f.su_lost, f.su_tied);
  }
  if (picks_ats) {
    Count(pick.ats * (final_margin + static_cast<double>(g.Line)), f.ats_won, f.ats_lost,
          f.ats_pushed);
  }
  f.abs_error += std::fabs(pick.margin - final_margin);
  ++f.margin_games;
}

// A pick made against the opening line: the line moved toward it when the
// picked side gave more (or took fewer) points at the close.
void CountMove(RecordFigures& f, const data::GameRecord& g, int opening_side) {
  if (opening_side == 0) {
    return;
  }
  // A Team1 line going from -3 to -5 moved 2 points toward Team1.
  const double moved = opening_side * (static_cast<double>(*g.OpenLine) - g.Line);
  ++f.moves_known;
  f.moved_toward += moved > 0.0 ? 1 : 0;
  f.points_moved += moved;
}

// The last week up to the bowls with a played game; 0 without one.
int LastPlayedWeek(const std::vector<data::GameRecord>& games) {
  int last = 0;
  for (const data::GameRecord& g : games) {
    if (Played(g) && g.Week <= kLastWeek) {
      last = std::max<int>(last, g.Week);
    }
  }
  return last;
}

}  // namespace

predict::SeasonRecord HandGradedSeasonRecord(const std::vector<data::GameRecord>& games,
                                             const std::vector<GameProjections>& projections,
                                             int16_t from_week) {
  using predict::Method;
  predict::SeasonRecord record;
  for (Method m :
       {Method::kQuickPredict, Method::kPowerPicks, Method::kMarginPicks, Method::kClosingLine}) {
    predict::MethodRecord r;
    r.method = m;
    r.picks_su = m != Method::kPowerPicks;
    r.picks_ats = m != Method::kClosingLine;
    r.projects_margin = true;
    record.methods.push_back(r);
  }
  const int first = std::max<int>(from_week, kFirstWeek);
  const int last = LastPlayedWeek(games);
  if (last < first) {
    return record;
  }
  record.first_week = static_cast<int16_t>(first);
  record.last_week = static_cast<int16_t>(last);
  bool started = false;
  for (int week = first; week <= last; ++week) {
    RecordFigures f[4];  // QUICK/Winners, Power Picks, Margin Picks, Closing Line
    int graded = 0;
    for (size_t i = 0; i < games.size(); ++i) {
      const data::GameRecord& g = games[i];
      // Only a played game with a closing line (a pick'em is a line) is graded.
      if (g.Week != week || !Played(g) || g.NoLine) {
        continue;
      }
      const Methods m = PicksOf(g, projections[i]);
      if (AllPickAgainstTheSpread(m)) {
        ++graded;
        GradeGame(f[0], g, m.quick, true);
        GradeGame(f[1], g, m.power, true);
        GradeGame(f[2], g, m.margin, true);
        GradeGame(f[3], g, m.line, false);
      }
      if (g.OpenLine) {
        CountMove(f[0], g, m.quick.opening);
        CountMove(f[1], g, m.power.opening);
        CountMove(f[2], g, m.margin.opening);
      }
    }
    // The weeks start at the first one with a graded game or a line move;
    // from there every week is listed, empty or not.
    started = started || graded > 0 || f[0].moves_known + f[1].moves_known + f[2].moves_known > 0;
    if (!started) {
      continue;
    }
    if (graded > 0) {
      if (record.games == 0) {
        record.games_first_week = static_cast<int16_t>(week);
      }
      record.games_last_week = static_cast<int16_t>(week);
      record.games += graded;
    }
    for (size_t k = 0; k < 4; ++k) {
      record.methods[k].weeks.push_back({static_cast<int16_t>(week), f[k]});
      Sum(record.methods[k].season, f[k]);
    }
  }
  return record;
}

std::vector<size_t> HandGradedGames(const std::vector<data::GameRecord>& games,
                                    const std::vector<GameProjections>& projections,
                                    int16_t week) {
  std::vector<size_t> graded;
  for (size_t i = 0; i < games.size(); ++i) {
    const data::GameRecord& g = games[i];
    if (week >= kFirstWeek && week <= kLastWeek && g.Week == week && Played(g) && !g.NoLine &&
        AllPickAgainstTheSpread(PicksOf(g, projections[i]))) {
      graded.push_back(i);
    }
  }
  return graded;
}

predict::TotalsRecord HandGradedTotalsRecord(const std::vector<data::GameRecord>& games,
                                             const std::vector<GameProjections>& projections,
                                             int16_t from_week) {
  using predict::TotalsMethod;
  predict::TotalsRecord record;
  for (TotalsMethod m :
       {TotalsMethod::kPointsModel, TotalsMethod::kScoreProjection, TotalsMethod::kClosingTotal}) {
    predict::TotalsMethodRecord r;
    r.method = m;
    r.picks = m != TotalsMethod::kClosingTotal;
    record.methods.push_back(r);
  }
  const int first = std::max<int>(from_week, kFirstWeek);
  const int last = LastPlayedWeek(games);
  if (last < first) {
    return record;
  }
  record.first_week = static_cast<int16_t>(first);
  record.last_week = static_cast<int16_t>(last);
  // A projected total misses the final one by their difference, and picks
  // over when it is above the closing total, under when below, nothing when
  // equal; the pick wins when the final total is on its side of the number.
  const auto grade = [](TotalsFigures& f, const data::GameRecord& g, float projected, bool picks) {
    const double final_total = static_cast<double>(g.Score1) + g.Score2;
    f.abs_error += std::fabs(static_cast<double>(projected) - final_total);
    ++f.error_games;
    const int side = picks ? SideOf(static_cast<double>(projected) - *g.Total) : 0;
    if (side != 0) {
      ++f.picked;
      Count(side * (final_total - static_cast<double>(*g.Total)), f.won, f.lost, f.pushed);
    }
  };
  for (int week = first; week <= last; ++week) {
    TotalsFigures f[3];  // Points Model, E1 + E2, Closing Total
    for (size_t i = 0; i < games.size(); ++i) {
      const data::GameRecord& g = games[i];
      if (g.Week != week || !Played(g) || !g.Total) {
        continue;
      }
      const GameProjections& p = projections[i];
      if (p.model_total) {
        grade(f[0], g, *p.model_total, true);
      }
      if (p.score) {
        grade(f[1], g, p.score->first + p.score->second, true);
      }
      grade(f[2], g, *g.Total, false);
    }
    // Each method's weeks start at its own first week with a game.
    for (size_t k = 0; k < 3; ++k) {
      predict::TotalsMethodRecord& r = record.methods[k];
      if (r.weeks.empty() && f[k].error_games == 0) {
        continue;
      }
      r.weeks.push_back({static_cast<int16_t>(week), f[k]});
      Sum(r.season, f[k]);
    }
  }
  return record;
}

std::vector<GameProjections> WeeklyScreenProjections(
    const data::TeamList& teams,
    const std::vector<data::GameRecord>& games,
    const predict::MarginPrior& prior,
    const predict::MarginSettings& settings,
    const predict::PointsPrior& points_prior,
    const predict::PointsSettings& points_settings) {
  std::vector<GameProjections> out(games.size());
  for (int16_t week = kFirstWeek; week <= kLastWeek; ++week) {
    const std::vector<data::WeekGame> week_games = data::LoadWeekTable(games, week);
    if (week_games.empty()) {
      continue;
    }
    const auto of = [&out](int32_t record) -> GameProjections& {
      return out[static_cast<size_t>(record - 1)];
    };
    std::vector<data::NameText> names;
    for (const data::WeekGame& w : week_games) {
      names.push_back(w.game.Team1);
      names.push_back(w.game.Team2);
    }
    const predict::EarlierGames earlier(games, week, names);
    const predict::PickRatings ratings = predict::ComputePickRatings(teams, games, week);
    const auto rating = [&](const data::NameText& name) {
      const int entry = teams.Find(name);
      return entry > 0 ? ratings.PickRating[static_cast<size_t>(entry - 1)] : 0.0f;
    };
    for (const data::WeekGame& w : week_games) {
      const predict::WinnerSheet sheet = predict::MakeWinnerSheet(earlier, w.game);
      if (sheet.projection.projected) {
        of(w.record).score = {sheet.projection.E1, sheet.projection.E2};
      }
      of(w.record).power1 = rating(w.game.Team1);
      of(w.record).power2 = rating(w.game.Team2);
    }
    const predict::WeekMarginRatings margins =
        predict::FitWeekMarginRatings(teams, games, week, prior, settings);
    for (const predict::MarginPick& p : predict::MakeMarginPicks(teams, margins, week_games)) {
      of(p.record).margin = p.margin;
    }
    const predict::WeekPointsModels models =
        predict::FitWeekPointsModels(teams, games, week, points_prior, points_settings);
    for (const predict::TotalPick& p :
         predict::MakeTotalPicks(teams, models, games, week, week_games)) {
      if (p.modelled) {
        of(p.record).model_total = p.model.total;
      }
    }
  }
  return out;
}

}  // namespace testing_support

#include "predict/season_record.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <future>
#include <optional>
#include <span>
#include <system_error>

#include "predict/margin_picks.h"
#include "predict/pick_chances.h"
#include "predict/power_picks.h"
#include "predict/projection.h"
#include "predict/record_walk.h"
#include "predict/settlement.h"
#include "predict/week_picks.h"

namespace predict {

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

// The closing-line value of a pick made against the opening line.
void CountMove(RecordFigures& f, const data::GameRecord& g, Side opening_pick) {
  const std::optional<float> moved = LineMoveTowardPick(g, opening_pick);
  if (!moved) {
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

Side SideOf(float difference) {
  return difference > 0.0f ? Side::kTeam1 : difference < 0.0f ? Side::kTeam2 : Side::kNone;
}

// One method's picks of one game: straight up and against the spread (kNone
// for no pick), its projected margin, and its spread pick had the opening
// line been the line.
struct MethodPick {
  Side su = Side::kNone;
  Side ats = Side::kNone;
  double margin = 0.0;
  Side opening_ats = Side::kNone;
  // The sizes the picks' chances go by: the spread pick's edge over the
  // line, and the straight-up pick's projected margin.
  float ats_edge = 0.0f;
  float su_edge = 0.0f;
};

// Every method's picks of one game of the week.
struct GamePicks {
  MethodPick quick, power, margin, line;
};

// One method's record of a graded game: every graded game counts, a pick
// that is kNone (a pick'em for the closing line) is neither won nor lost.
void Grade(RecordFigures& f, const data::GameRecord& g, const MethodPick& pick, bool picks_ats) {
  ++f.picked;
  if (pick.su != Side::kNone) {
    CountSu(f, g, pick.su);
  }
  if (picks_ats) {
    CountAts(f, g, pick.ats);
  }
  CountError(f, g, pick.margin);
}

// The game with its opening line as the line, for the picks made against it.
data::GameRecord AtOpeningLine(const data::GameRecord& g) {
  data::GameRecord opening = g;
  opening.Line = g.OpenLine.value_or(g.Line);
  return opening;
}

struct WeekFigures {
  RecordFigures quick, power, margin, line;
  int games = 0;  // the games graded
  bool moves = false;  // a method has a line move
  std::vector<WeekPick> picks;  // every method's picks of the graded games, for their chances
};

static_assert(static_cast<int>(Method::kClosingLine) == kClosingLineChances);

// A method's picks of a graded game as calibration data: its spread pick
// with the edge, its straight-up pick with the margin (kNone for none).
void CollectPicks(std::vector<WeekPick>& out, Method method, const data::GameRecord& g,
                  const MethodPick& pick, bool picks_ats) {
  const int m = static_cast<int>(method);
  if (pick.su != Side::kNone) {
    const bool first = pick.su == Side::kTeam1;
    out.push_back({m, ChanceKind::kWin, std::fabs(pick.su_edge),
                   first ? StraightUp(g.Score1, g.Score2) : StraightUp(g.Score2, g.Score1), &g,
                   pick.su});
  }
  if (picks_ats && pick.ats != Side::kNone) {
    const Outcome o = pick.ats == Side::kTeam1 ? Settle(g.Score1, g.Score2, g.Line)
                                               : Settle(g.Score2, g.Score1, OpponentLine(g.Line));
    out.push_back({m, ChanceKind::kCover, std::fabs(pick.ats_edge), o, &g, pick.ats});
  }
}

// One week's figures of every method, from the walk standing at `week`:
// `week_games` are the week's games in record order with their score
// projections; `power_ratings` and `margin_ratings` give the power picks'
// ratings and the margin ratings of the games before the week.
WeekFigures GradeWeek(const RecordWalk& walk,
                      const std::vector<int32_t>& week_games,
                      const std::vector<Projection>& projections,
                      const std::function<PickRatings()>& power_ratings,
                      const std::function<const WeekMarginRatings&()>& margin_ratings) {
  std::vector<GamePicks> picks(week_games.size());
  // QUICK Predict and Predict Winners: the score projection's side against
  // the line and straight up, its E1 - E2 as the margin. A game without a
  // projection has no pick.
  for (size_t k = 0; k < week_games.size(); ++k) {
    const data::GameRecord& g = walk.Game(week_games[k]);
    const Projection& p = projections[k];
    if (!p.projected) {
      continue;
    }
    const float e1 = p.E1;
    const float e2 = p.E2;
    MethodPick& quick = picks[k].quick;
    const LinePick line_pick = PickAgainstLine(e1, e2, g.Line);
    quick.su = SideOf(e1 - e2);
    quick.ats = line_pick.side;
    quick.margin = static_cast<double>(e1) - static_cast<double>(e2);
    quick.ats_edge = line_pick.rating;
    quick.su_edge = e1 - e2;
    if (g.OpenLine) {
      quick.opening_ats = PickAgainstLine(e1, e2, *g.OpenLine).side;
    }
  }

  // Power picks: the pick of its screen when both teams have a rating; its
  // projected margin is the difference of the two pick ratings. Level sides
  // have no pick. The side is the pick's own, not found by its name: a team
  // that plays itself would be graded on the wrong side.
  const PickRatings ratings = power_ratings();
  const auto rating_of = [&ratings](int entry) {
    return entry > 0 ? ratings.PickRating[static_cast<size_t>(entry - 1)] : 0.0f;
  };
  for (size_t k = 0; k < week_games.size(); ++k) {
    const int32_t i = week_games[k];
    const data::GameRecord& g = walk.Game(i);
    const float r1 = rating_of(walk.Team1(i));
    const float r2 = rating_of(walk.Team2(i));
    if (!(r1 > 0.0f && r2 > 0.0f)) {
      continue;
    }
    MethodPick& power = picks[k].power;
    const PowerPick power_pick = PickGame(g, r1, r2);
    power.ats = power_pick.side;
    power.margin = static_cast<double>(r1) - static_cast<double>(r2);
    power.ats_edge = power_pick.PickMargin;
    if (g.OpenLine) {
      const data::GameRecord opening = AtOpeningLine(g);
      power.opening_ats = PickGame(opening, r1, r2).side;
    }
  }

  // Margin Picks.
  const WeekMarginRatings& margin = margin_ratings();
  for (size_t k = 0; k < week_games.size(); ++k) {
    const int32_t i = week_games[k];
    const data::GameRecord& g = walk.Game(i);
    const float projected = ProjectedMargin(margin.For(g), walk.Team1(i), walk.Team2(i), g);
    const MarginPick p = MarginPickOf(walk.WeekGameOf(i), projected);
    MethodPick& pick = picks[k].margin;
    pick.su = p.su;
    pick.ats = p.ats;
    pick.margin = p.margin;
    pick.ats_edge = p.Edge();
    pick.su_edge = p.margin;
    if (g.OpenLine && !g.NoLine) {
      pick.opening_ats = MarginPickOf({walk.WeekGameOf(i).record, AtOpeningLine(g)}, projected).ats;
    }
  }

  // The closing line: the favourite straight up (none on a pick'em), its
  // spread as the margin.
  for (size_t k = 0; k < week_games.size(); ++k) {
    const data::GameRecord& g = walk.Game(week_games[k]);
    picks[k].line.su = SideOf(-g.Line);
    picks[k].line.margin = -static_cast<double>(g.Line);
    picks[k].line.su_edge = g.Line;
  }

  // The games every row is graded on, in record order: played, with a
  // closing line, and picked against it by every method. The line moves
  // take each method's picks against the opening line of the played games
  // with both lines.
  WeekFigures out;
  for (size_t k = 0; k < week_games.size(); ++k) {
    const data::GameRecord& g = walk.Game(week_games[k]);
    const GamePicks& p = picks[k];
    if (!data::IsPlayed(g) || g.NoLine) {
      continue;
    }
    if (p.quick.ats != Side::kNone && p.power.ats != Side::kNone && p.margin.ats != Side::kNone) {
      ++out.games;
      Grade(out.quick, g, p.quick, true);
      Grade(out.power, g, p.power, true);
      Grade(out.margin, g, p.margin, true);
      Grade(out.line, g, p.line, false);
      CollectPicks(out.picks, Method::kQuickPredict, g, p.quick, true);
      CollectPicks(out.picks, Method::kPowerPicks, g, p.power, true);
      CollectPicks(out.picks, Method::kMarginPicks, g, p.margin, true);
      CollectPicks(out.picks, Method::kClosingLine, g, p.line, false);
    }
    CountMove(out.quick, g, p.quick.opening_ats);
    CountMove(out.power, g, p.power.opening_ats);
    CountMove(out.margin, g, p.margin.opening_ats);
  }
  out.moves = out.quick.HasMoves() || out.power.HasMoves() || out.margin.HasMoves();
  return out;
}

SeasonRecord EmptySeasonRecord() {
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
  return record;
}

// Adds a graded week; the methods' weeks start at the first week with a
// graded game or a line move, the same for every method.
void AddWeek(SeasonRecord& record, int16_t week, const WeekFigures& f) {
  const bool started = !record.methods.front().weeks.empty();
  if (!started && f.games == 0 && !f.moves) {
    return;
  }
  if (f.games > 0) {
    record.games_first_week = record.games == 0 ? week : record.games_first_week;
    record.games_last_week = week;
    record.games += f.games;
  }
  const RecordFigures* by_method[] = {&f.quick, &f.power, &f.margin, &f.line};
  for (size_t m = 0; m < record.methods.size(); ++m) {
    MethodRecord& r = record.methods[m];
    r.weeks.push_back({week, *by_method[m]});
    r.season.Add(*by_method[m]);
  }
}

bool SameMarginFit(const MarginPrior& a, const MarginSettings& sa, const MarginPrior& b,
                   const MarginSettings& sb) {
  return a.rating == b.rating && a.unlisted == b.unlisted && a.others == b.others &&
         a.home_edge == b.home_edge && a.from_last_season == b.from_last_season &&
         sa.margin_cap == sb.margin_cap && sa.ridge == sb.ridge &&
         sa.prior_keep == sb.prior_keep && sa.home_ridge == sb.home_ridge &&
         sa.home_prior == sb.home_prior && sa.unlisted_prior == sb.unlisted_prior &&
         sa.unlisted_ridge == sb.unlisted_ridge &&
         sa.line_weight == sb.line_weight;
}

// `task` run on a thread of its own, or, when no thread can be started (the
// process is out of threads or of memory for a stack), run where its result
// is first waited for.
template <typename Task>
auto StartTask(Task task) -> std::future<decltype(task())> {
  try {
    return std::async(std::launch::async, task);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, std::move(task));
  }
}

// A computation of every graded week in turn on its own thread, each week's
// result handed over when it is ready. A step that throws passes its
// exception to that week and every later one. When no thread can be
// started, each week is computed in turn as it is taken.
template <typename Result>
class WeekByWeek {
 public:
  // `step(index)` gives week `index`'s result, called for 0, 1, ... in turn.
  template <typename Step>
  WeekByWeek(int weeks, Step step) : promises_(static_cast<size_t>(weeks)) {
    for (std::promise<Result>& p : promises_) {
      futures_.push_back(p.get_future());
    }
    auto work = [this, step = std::make_shared<Step>(std::move(step))](size_t until) {
      for (until = std::min(until, promises_.size()); next_ < until && !stop_; ++next_) {
        try {
          promises_[next_].set_value((*step)(static_cast<int>(next_)));
        } catch (...) {
          for (size_t j = next_; j < promises_.size(); ++j) {
            promises_[j].set_exception(std::current_exception());
          }
          next_ = promises_.size();
          return;
        }
      }
    };
    try {
      worker_ = std::async(std::launch::async, [work] { work(SIZE_MAX); });
    } catch (const std::system_error&) {
      in_turn_ = std::move(work);
    }
  }
  WeekByWeek(const WeekByWeek&) = delete;
  WeekByWeek& operator=(const WeekByWeek&) = delete;
  // Left before the last week (the grading ended early): the thread stops
  // after the week it is on.
  ~WeekByWeek() { stop_ = true; }

  // The result of week `index`, waited for; each is taken once.
  Result Take(int index) {
    if (in_turn_) {
      in_turn_(static_cast<size_t>(index) + 1);
    }
    return futures_[static_cast<size_t>(index)].get();
  }

 private:
  std::vector<std::promise<Result>> promises_;
  std::vector<std::future<Result>> futures_;
  size_t next_ = 0;  // the next week to compute
  std::atomic<bool> stop_{false};
  std::function<void(size_t)> in_turn_;  // set when no thread could be started
  std::future<void> worker_;  // last: joined before the promises go
};

// What a fit walking the weeks has had: the walk's games offered so far,
// and the games of a week it took early, by their dates.
struct Fed {
  int32_t next = 0;
  std::vector<bool> early;  // per walk game
};

// The fit of `week` as ByDate holds it: `fit` fed the played games of the
// weeks below `week` it has not had and solved, then the week's dated played
// games added a day at a time, solved after each day (those games are then
// not offered again).
template <typename Fit, typename Solve>
auto FitWeek(const RecordWalk& walk, Fit& fit, Fed& fed, int16_t week, Solve solve) {
  for (const int32_t end = walk.GamesBefore(week); fed.next < end; ++fed.next) {
    const data::GameRecord& g = walk.Game(fed.next);
    const bool early = static_cast<size_t>(fed.next) < fed.early.size() &&
                       fed.early[static_cast<size_t>(fed.next)];
    if (data::IsPlayed(g) && !early) {
      fit.AddGame(g, walk.Team1(fed.next), walk.Team2(fed.next));
    }
  }
  ByDate<decltype(solve(fit))> out;
  out.before = solve(fit);
  std::vector<int32_t> dated;
  for (int32_t k : walk.WeekGames(week)) {
    if (walk.Game(k).Date && data::IsPlayed(walk.Game(k))) {
      dated.push_back(k);
    }
  }
  std::stable_sort(dated.begin(), dated.end(), [&walk](int32_t a, int32_t b) {
    return *walk.Game(a).Date < *walk.Game(b).Date;
  });
  for (size_t n = 0; n < dated.size(); ++n) {
    const int32_t k = dated[n];
    fit.AddGame(walk.Game(k), walk.Team1(k), walk.Team2(k));
    fed.early.resize(std::max(fed.early.size(), static_cast<size_t>(k) + 1), false);
    fed.early[static_cast<size_t>(k)] = true;
    const auto day = *walk.Game(k).Date;
    if (n + 1 == dated.size() || *walk.Game(dated[n + 1]).Date != day) {
      out.dated.emplace_back(day, solve(fit));
    }
  }
  return out;
}

}  // namespace

// Both records from one walk over the weeks. The totals' margin half is the
// spread record's own fit when both start from the same prior and settings.
SeasonRecords ComputeSeasonRecords(const data::TeamList& teams,
                                   const std::vector<data::GameRecord>& games,
                                   const MarginPrior& prior,
                                   const MarginSettings& settings,
                                   const PointsPrior& points_prior,
                                   const PointsSettings& points_settings,
                                   int16_t from_week,
                                   const WeekProgress& progress,
                                   const PickHistory& last_season,
                                   int16_t before_week,
                                   GradedGames graded) {
  SeasonRecords out{EmptySeasonRecord(), EmptyTotalsRecord(), {}, {}, {}};
  // The graded weeks are the program's weeks, 1-15 and the bowls (16); a
  // record with a week outside them is never any week's game.
  int16_t last_played = 0;
  for (const data::GameRecord& g : games) {
    if (data::IsPlayed(g) && g.Week <= kLastWeek) {
      last_played = std::max(last_played, g.Week);
    }
  }
  const int16_t first = std::max<int16_t>(from_week, 2);
  if (before_week > 0) {
    last_played = std::min<int16_t>(last_played, static_cast<int16_t>(before_week - 1));
  }
  if (last_played < first) {
    return out;
  }
  out.spread.first_week = out.totals.first_week = first;
  out.spread.last_week = out.totals.last_week = last_played;

  const bool shared = SameMarginFit(prior, settings, points_prior.margin, points_settings.margin);
  const int weeks = last_played - first + 1;
  const auto week_of = [first](int index) { return static_cast<int16_t>(first + index); };
  if (progress) {
    progress(1, weeks);
  }
  RecordWalk walk(teams, games);
  // Each fit walks the weeks on its own thread, taking in the played games
  // before each graded week and solving; this thread grades meanwhile and
  // takes each week's fit when it needs it.
  const auto solve_margins = [](const MarginFit& fit) { return fit.Solve(); };
  WeekByWeek<WeekMarginRatings> spread_margins(
      weeks, [&walk, &week_of, &solve_margins, fit = MarginFit(prior, settings),
              fed = Fed{}](int index) mutable {
        return FitWeek(walk, fit, fed, week_of(index), solve_margins);
      });
  std::optional<WeekByWeek<WeekMarginRatings>> totals_margins;
  if (!shared) {
    totals_margins.emplace(weeks, [&walk, &week_of, &solve_margins,
                                   fit = MarginFit(points_prior.margin, points_settings.margin),
                                   fed = Fed{}](int index) mutable {
      return FitWeek(walk, fit, fed, week_of(index), solve_margins);
    });
  }
  WeekByWeek<WeekPointsModels> paces(
      weeks, [&walk, &week_of, fit = PaceFit(points_prior, points_settings),
              fed = Fed{}](int index) mutable {
        return FitWeek(walk, fit, fed, week_of(index),
                       [](const PaceFit& f) { return f.Solve(MarginRatings{}); });
      });

  std::vector<Projection> projections;
  for (int index = 0; index < weeks; ++index) {
    const int16_t w = week_of(index);
    if (progress && index > 0) {
      progress(index + 1, weeks);
    }
    walk.AdvanceTo(w);
    // The power ratings' opponent sums beside the score projections.
    std::future<PickRatings> power = StartTask([&walk] { return walk.PowerRatings(); });
    std::vector<int32_t> week_games = walk.WeekGames(w);
    if (graded == GradedGames::kListedOnly) {
      std::erase_if(week_games, [&walk](int32_t k) { return walk.Team1(k) == 0 || walk.Team2(k) == 0; });
    }
    projections.clear();
    for (int32_t k : week_games) {
      projections.push_back(walk.ProjectGame(k));
    }
    std::optional<WeekMarginRatings> margins;
    WeekFigures figures = GradeWeek(
        walk, week_games, projections, [&power] { return power.get(); },
        [&]() -> const WeekMarginRatings& {
          margins = spread_margins.Take(index);
          return *margins;
        });
    std::vector<WeekPick> picks = std::move(figures.picks);
    AddWeek(out.spread, w, figures);
    WeekPointsModels models = paces.Take(index);
    WeekMarginRatings halves = shared ? std::move(*margins) : totals_margins->Take(index);
    // Both fits took the same games on the same days.
    models.before.margins = std::move(halves.before);
    for (size_t d = 0; d < models.dated.size(); ++d) {
      models.dated[d].second.margins = std::move(halves.dated[d].second);
    }
    AddTotalsWeek(out.totals, w, GradeTotalsWeek(walk, week_games, projections, models, &picks));
    // The week's picks are graded at the chances the weeks before give
    // them, then join those weeks' picks.
    GradeWeekChances(picks, ChanceCurves(out.history, last_season), out.chances, out.history);
    CutByEdge(picks, out.by_edge);
  }
  return out;
}


void RecordFigures::Add(const RecordFigures& o) {
  picked += o.picked;
  su_won += o.su_won;
  su_lost += o.su_lost;
  su_tied += o.su_tied;
  ats_won += o.ats_won;
  ats_lost += o.ats_lost;
  ats_pushed += o.ats_pushed;
  abs_error += o.abs_error;
  margin_games += o.margin_games;
  moves_known += o.moves_known;
  moved_toward += o.moved_toward;
  points_moved += o.points_moved;
}

double RecordFigures::SuShare() const {
  return DecidedShare(su_won, su_lost);
}

double RecordFigures::AtsShare() const {
  return DecidedShare(ats_won, ats_lost);
}

double RecordFigures::Units() const {
  return UnitsAtMinus110(ats_won, ats_lost);
}

double RecordFigures::MoveShare() const {
  return moves_known > 0 ? static_cast<double>(moved_toward) / moves_known : 0.0;
}

double RecordFigures::AverageMove() const {
  return moves_known > 0 ? points_moved / moves_known : 0.0;
}

double UnitsAtMinus110(int won, int lost) {
  return static_cast<double>(won) - 1.1 * static_cast<double>(lost);
}

double DecidedShare(int won, int lost) {
  const int decided = won + lost;
  return decided > 0 ? static_cast<double>(won) / decided : 0.0;
}

double MeanAbsError(double abs_error, int games) {
  return games > 0 ? abs_error / games : 0.0;
}

std::optional<float> LineMoveTowardPick(const data::GameRecord& game, Side side) {
  if (!game.OpenLine || game.NoLine || side == Side::kNone) {
    return std::nullopt;
  }
  // A smaller Line is a dearer Team1: the move toward Team1 is open - close.
  const float toward_team1 = *game.OpenLine - game.Line;
  return side == Side::kTeam1 ? toward_team1 : toward_team1 * -1.0f;
}

double RecordFigures::MeanError() const {
  return MeanAbsError(abs_error, margin_games);
}

std::string_view MethodName(Method method) {
  switch (method) {
    case Method::kQuickPredict:
      return "QUICK/Winners";
    case Method::kPowerPicks:
      return "Power Picks";
    case Method::kMarginPicks:
      return "Margin Picks";
    case Method::kClosingLine:
      return "Closing Line";
  }
  return "";
}

namespace {

// The chance of at least `won` wins in `won + lost` picks that each win with
// chance `share`: the sum of C(n, k) share^k (1 - share)^(n - k) for k =
// won .. n, each term from lgamma so large seasons neither overflow nor lose
// the small tail. 1 without a decided pick.
double TailChance(int won, int lost, double share) {
  const int n = won + lost;
  if (n <= 0 || won <= 0) {
    return 1.0;
  }
  const double log_win = std::log(share);
  const double log_loss = std::log(1.0 - share);
  double p = 0.0;
  for (int k = won; k <= n; ++k) {
    p += std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) +
                  k * log_win + (n - k) * log_loss);
  }
  return std::min(p, 1.0);
}

}  // namespace

double SpreadPValue(int won, int lost) {
  return TailChance(won, lost, 0.5);
}

double BreakEvenPValue(int won, int lost) {
  return TailChance(won, lost, kBreakEvenShare);
}

std::string GradedGamesText(const SeasonRecord& record) {
  if (record.games == 0) {
    return "No game with a closing line that every method picks";
  }
  const std::string weeks =
      record.games_first_week == record.games_last_week
          ? "week " + std::to_string(record.games_first_week)
          : "weeks " + std::to_string(record.games_first_week) + "-" +
                std::to_string(record.games_last_week);
  return std::to_string(record.games) + (record.games == 1 ? " game" : " games") +
         " with a closing line, " + weeks;
}

}  // namespace predict

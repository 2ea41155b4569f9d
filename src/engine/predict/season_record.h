#pragma once

// The season record of every method that picks games, and of the closing
// line as the baseline: week by week and over the season, the games graded,
// the straight-up and against-the-spread records, the units won at -110 and
// the mean absolute error of the projected margin. Each week is predicted
// from the games of the weeks before it only, exactly as the weekly screens
// predict it. Every row is graded on the same games: the played games with a
// closing line (pick'ems included) that every method picks against the
// spread, so the rows' figures compare like with like. QUICK Predict and
// Predict Winners pick the same sides from the same score projection, so
// they make one row.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "data/team_list.h"
#include "predict/margin_ratings.h"
#include "predict/pick_chances.h"
#include "predict/points_model.h"
#include "predict/projection.h"
#include "predict/totals_record.h"

namespace predict {

// QUICK Predict's row holds Predict Winners' straight-up picks too.
enum class Method { kQuickPredict, kPowerPicks, kMarginPicks, kClosingLine };

// The share of decided spread picks that breaks even at -110: 1.1 / 2.1.
inline constexpr double kBreakEvenShare = 1.1 / 2.1;

struct RecordFigures {
  int picked = 0;  // games graded: the record's games of the week or season
  int su_won = 0, su_lost = 0, su_tied = 0;
  int ats_won = 0, ats_lost = 0, ats_pushed = 0;
  double abs_error = 0.0;  // sum of |projected margin - final margin|
  int margin_games = 0;
  // Closing-line value of the method's spread picks made against the
  // opening line, of played games with both lines: the picks, those where
  // the close moved toward the pick (the picked side was dearer at the
  // close), and the points it moved, counted positive toward the pick.
  int moves_known = 0;
  int moved_toward = 0;
  double points_moved = 0.0;

  void Add(const RecordFigures& other);
  // Whether a share has any game to be taken over (ties and pushes left
  // out), a mean error any margin, and the line moves any known move.
  bool HasSuShare() const { return su_won + su_lost > 0; }
  bool HasAtsShare() const { return ats_won + ats_lost > 0; }
  bool HasError() const { return margin_games > 0; }
  bool HasMoves() const { return moves_known > 0; }
  // Shares of the decided games; 0 without any.
  double SuShare() const;
  double AtsShare() const;
  // Units won staking to win 1 at -110: +1 a win, -1.1 a loss, 0 a push.
  double Units() const;
  // Mean absolute error of the projected margin; 0 without a margin.
  double MeanError() const;
  // Share of the known moves toward the pick, and their average points; 0
  // without a known move.
  double MoveShare() const;
  double AverageMove() const;
};

struct RecordWeek {
  int16_t week = 0;
  RecordFigures figures;
};

struct MethodRecord {
  Method method = Method::kQuickPredict;
  bool picks_su = false, picks_ats = false, projects_margin = false;
  std::vector<RecordWeek> weeks;  // the weeks SeasonRecord says, the same for every method
  RecordFigures season;
};

struct SeasonRecord {
  std::vector<MethodRecord> methods;      // in the order of Method
  int16_t first_week = 0, last_week = 0;  // 0, 0 when no week is graded
  // The games every row is graded on, and the first and last week that has
  // one (0, 0 without any). Each method's weeks run from the first week
  // with a graded game or a line move to the last graded week.
  int games = 0;
  int16_t games_first_week = 0, games_last_week = 0;
};

// "459 games with a closing line, weeks 4-16": the games every row of
// `record` is graded on, as the screens and the text report say it.
std::string GradedGamesText(const SeasonRecord& record);

// The method's name as the screens and the command line show it.
std::string_view MethodName(Method method);

// Both records of the Season Record screen from one walk over the weeks,
// grading every week from `from_week` (at least 2) to the last week, at most
// 16 (the bowls), with a played game: the spread record from the margin
// ratings' `prior` and `settings`, the over/under record from the points
// model's, the margin fit made once for both when the two priors and
// settings agree. `progress` is called before each graded week.
// Beside them, every method's picks graded at the chances the weeks before
// each week gave them (`last_season`'s picks joining this season's while it
// is young), and the graded picks themselves. `before_week` above 0 grades
// only the weeks below it: the picks a week's chances are fitted to.
// `by_edge` cuts every method's graded picks by the size of their edge.
struct SeasonRecords {
  SeasonRecord spread;
  TotalsRecord totals;
  SeasonChances chances;
  PickHistory history;
  EdgeCut by_edge;
};

// Which games a record grades: every game, or only the games between two
// teams of the team list (every game still rates the teams).
enum class GradedGames { kAll, kListedOnly };
SeasonRecords ComputeSeasonRecords(const data::TeamList& teams,
                                   const std::vector<data::GameRecord>& games,
                                   const MarginPrior& prior,
                                   const MarginSettings& settings,
                                   const PointsPrior& points_prior,
                                   const PointsSettings& points_settings,
                                   int16_t from_week = 2,
                                   const WeekProgress& progress = {},
                                   const PickHistory& last_season = {},
                                   int16_t before_week = 0,
                                   GradedGames graded = GradedGames::kAll);

// Units won staking to win 1 at the usual -110 price: +1 a win, -1.1 a loss.
double UnitsAtMinus110(int won, int lost);

// Share of the decided picks, `won` of `won + lost`; 0 without any.
double DecidedShare(int won, int lost);

// Mean absolute error from its sum over `games`; 0 without a game.
double MeanAbsError(double abs_error, int games);

// The points the line moved toward `side`'s pick between the opening line
// and the close (both from Team1's side): above 0 when the picked side was
// dearer at the close. Nothing without an opening line, without a line, or
// without a pick.
std::optional<float> LineMoveTowardPick(const data::GameRecord& game, Side side);

// The chance that a fair coin wins at least `won` of `won + lost` tosses:
// the one-sided p-value of a record against a coin. 1 without a decided
// game.
double SpreadPValue(int won, int lost);

// The chance of at least `won` wins in `won + lost` decided picks that each
// win with the break-even share at -110 (52.38%): the one-sided p-value of
// a record against a bettor who only breaks even. 1 without a decided game.
double BreakEvenPValue(int won, int lost);

}  // namespace predict

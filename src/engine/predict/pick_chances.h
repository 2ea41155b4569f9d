#pragma once

// The chance that a pick comes true, calibrated on how earlier picks of the
// same method and kind fared: the chance of covering from the spread picks'
// edges against the line, of winning from the straight-up picks' projected
// margins, of the over/under pick from its edge against the total. Each
// chance is a logistic curve in the pick's edge fitted by weighted maximum
// likelihood to the graded picks of the weeks before (pushes and ties left
// out), with a ridge penalty that pulls both its level and its slope to a
// coin's 0.5 when few picks are known. Last season's picks join this
// season's while this season has few of its own, fading out as they come.
// The closing line's own chance of winning is fitted the same way, from how
// often favourites of each spread won.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "predict/projection.h"
#include "predict/settlement.h"

namespace predict {

enum class ChanceKind { kCover, kWin, kOverUnder };

// A chance as the screens and the text reports show it: a whole percent,
// held to 1-99 (no stated chance is a certainty): 0.543 -> "54%".
std::string ChancePercent(double chance);

// The methods with chances, in the order of the season record's methods
// (QUICK Predict with Predict Winners' straight-up picks, Power Picks,
// Margin Picks, Closing Line) and then the over/under picks of the points
// model and of E1 + E2.
inline constexpr int kSpreadChanceMethods = 4;
inline constexpr int kPointsModelChances = kSpreadChanceMethods;
// The score projection's E1 + E2 over/under picks, for the cut by edge.
inline constexpr int kScoreProjectionChances = kSpreadChanceMethods + 1;
inline constexpr int kChanceMethods = kSpreadChanceMethods + 2;
inline constexpr int kClosingLineChances = kSpreadChanceMethods - 1;

// A graded pick as calibration data: its edge (points) and whether it came
// true, counted with `weight`.
struct GradedPick {
  float edge = 0.0f;
  bool came_true = false;
  double weight = 1.0;
};

// The ridge penalty of a fit: its level, and its slope per 10 points of
// edge, are pulled toward 0 (a coin) as strongly as this many picks at even
// odds would hold them there. A pick against a market number (the spread or
// the total) is close to a coin by that number's making, so its curve leans
// only on long, steady evidence; winning straight up follows the margin
// strongly and needs little holding back. (Chosen on the walk-forward Brier
// scores of the 1993, 1994 and 2023 seasons.)
inline constexpr double kAgainstTheNumberRidgePicks = 400.0;
inline constexpr double kStraightUpRidgePicks = 10.0;
double RidgePicksOf(ChanceKind kind);

// The chance of a pick at each edge: 1 / (1 + exp(-(level + slope * edge))),
// the edge held to the largest one fitted on (no reach beyond what was seen).
class ChanceCurve {
 public:
  ChanceCurve() = default;  // no picks: a coin's 0.5 at every edge
  static ChanceCurve Fit(std::span<const GradedPick> picks, double ridge_picks);
  double At(float edge) const;

 private:
  double level_ = 0.0, slope_ = 0.0;
  float top_edge_ = 0.0f;
};

// The graded picks of every method by kind: what the curves are fitted to.
struct PickHistory {
  std::array<std::vector<GradedPick>, kChanceMethods> cover, win, over_under;

  std::vector<GradedPick>& Of(int method, ChanceKind kind);
  const std::vector<GradedPick>& Of(int method, ChanceKind kind) const;
  // Adds a settled pick; a push or tie is left out.
  void Add(int method, ChanceKind kind, float edge, Outcome outcome);
  void Append(const PickHistory& other);
};

// This season's picks until it has this many of a method and kind: last
// season's picks of that method and kind count with weight 1 - n / this.
inline constexpr int kYoungSeasonPicks = 300;

// The curves of every method and kind for one week, from the picks graded
// before it (`season`) and last season's (`last`, faded).
class ChanceCurves {
 public:
  ChanceCurves() = default;
  ChanceCurves(const PickHistory& season, const PickHistory& last);
  const ChanceCurve& Of(int method, ChanceKind kind) const;

 private:
  std::array<ChanceCurve, kChanceMethods>& Kind(ChanceKind kind);
  std::array<ChanceCurve, kChanceMethods> cover_, win_, over_under_;
};

// Picks grouped by their stated chance in bands of 5 points (0-5%, ...,
// 95-100%), and the Brier score of the stated chances.
struct ChanceBand {
  int count = 0;
  double stated = 0.0;  // sum of the stated chances
  int came_true = 0;
  double MeanStated() const { return count > 0 ? stated / count : 0.0; }
  double TrueShare() const { return count > 0 ? static_cast<double>(came_true) / count : 0.0; }
};
inline constexpr int kChanceBands = 20;
int ChanceBandOf(double chance);

struct ChanceCalibration {
  std::array<ChanceBand, kChanceBands> bands{};
  int count = 0;
  double squared_error = 0.0;  // sum of (chance - outcome)^2
  // The closing line's own chance of the same picks' sides winning, on the
  // picks where it has one (winning only).
  int line_count = 0;
  double line_squared_error = 0.0;
  double method_on_line_games = 0.0;  // this method's squared errors on those picks

  void Add(double chance, bool came_true);
  void AddLine(double method_chance, double line_chance, bool came_true);
  void Merge(const ChanceCalibration& other);
  // Mean squared error of the stated chances; 0 without a pick.
  double Brier() const;
  double LineBrier() const;
  double BrierOnLineGames() const;
};

// The records cut by edge: each method's picks by kind in the bands 0-3,
// 3-6, 6-10 and 10 or more points of edge (for winning straight up, of
// projected margin; for the closing line, of spread), with their pushes.
inline constexpr int kEdgeBands = 4;
int EdgeBandOf(float edge);
// "0-3", "3-6", "6-10", "10+".
std::string_view EdgeBandName(int band);
struct EdgeBandRecord {
  int won = 0, lost = 0, pushed = 0;
  int Picks() const { return won + lost + pushed; }
};
struct EdgeCut {
  std::array<std::array<EdgeBandRecord, kEdgeBands>, kChanceMethods> cover{}, win{}, over_under{};
  std::array<EdgeBandRecord, kEdgeBands>& Of(int method, ChanceKind kind);
  const std::array<EdgeBandRecord, kEdgeBands>& Of(int method, ChanceKind kind) const;
};

// A coin's Brier score: every chance stated as 0.5.
inline constexpr double kCoinBrier = 0.25;

// The closing line's own chance that `side` of `game` wins: its
// favourite's from the curve of favourites by spread, the underdog's the
// rest, 0.5 at a pick'em. The game has a line.
double LineWinChance(const ChanceCurves& curves, const data::GameRecord& game, Side side);

// One graded pick of a week, kept until the week is done: the method and
// kind, its edge, its outcome, and for a straight-up pick its game and side
// (for the closing line's chance beside it).
struct WeekPick {
  int method = 0;
  ChanceKind kind = ChanceKind::kCover;
  float edge = 0.0f;
  Outcome outcome = Outcome::kPush;
  const data::GameRecord* game = nullptr;
  Side side = Side::kNone;
};

// Each method's calibration over the graded weeks, by kind.
struct SeasonChances {
  std::array<ChanceCalibration, kChanceMethods> cover, win, over_under;
  ChanceCalibration& Of(int method, ChanceKind kind);
  const ChanceCalibration& Of(int method, ChanceKind kind) const;
};

// Grades one week's picks at the chances `curves` (fitted on the weeks
// before) give them, then adds the picks to `history` for the weeks after.
void GradeWeekChances(const std::vector<WeekPick>& picks,
                      const ChanceCurves& curves,
                      SeasonChances& chances,
                      PickHistory& history);

// Adds one week's picks to the cut by edge.
void CutByEdge(const std::vector<WeekPick>& picks, EdgeCut& cut);

}  // namespace predict

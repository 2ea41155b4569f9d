/*
 * Turns graded picks into chances and keeps score of how well those chances held up. A
 * ChanceCurves object fits one logistic curve per method and kind from two PickHistory objects;
 * GradeWeekChances reads a week's chances off such curves, scores them in SeasonChances and then
 * adds the week to the history that later curves can be built from. Nothing here refits a curve
 * after that, so the caller must build new ones for the next week. Methods are used directly as
 * array indexes and must lie in 0 to kChanceMethods - 1.
 */
#include "predict/pick_chances.h"

#include <algorithm>
#include <cmath>

namespace predict {

std::string ChancePercent(double chance) {
  // Rounding a NaN gives no defined integer, so it is replaced by even odds first.
  if (std::isnan(chance)) {
    chance = 0.5;
  }
  // The clamp comes after the rounding: 0.998 rounds to 100 and is shown as 99%, 0.003 rounds to 0
  // and is shown as 1%.
  const int percent = std::clamp(static_cast<int>(std::lround(chance * 100.0)), 1, 99);
  return std::to_string(percent) + "%";
}

namespace {

constexpr double kSlopeScale = 10.0;
// An upper bound only; the loop in Fit ends sooner once both steps are tiny.
constexpr int kNewtonSteps = 50;

double Logistic(double x) {
  return 1.0 / (1.0 + std::exp(-x));
}

}  // namespace

// Cover and over/under picks share the strong penalty, since both are made against a market
// number.
double RidgePicksOf(ChanceKind kind) {
  return kind == ChanceKind::kWin ? kStraightUpRidgePicks : kAgainstTheNumberRidgePicks;
}

// Climbs from a coin's curve (a = b = 0) by Newton steps on level and slope together. Without a
// usable pick the first gradient is zero, the loop ends at once and the curve stays at 0.5.
ChanceCurve ChanceCurve::Fit(std::span<const GradedPick> all, double ridge_picks) {
  ChanceCurve curve;
  // A pick whose edge is no number (a damaged line) tells nothing.
  std::vector<GradedPick> picks;
  picks.reserve(all.size());
  for (const GradedPick& p : all) {
    // Filtering before the maximum is taken matters: one infinite edge would otherwise become
    // top_edge_ and lift the limit that At relies on.
    if (std::isfinite(p.edge) && std::isfinite(p.weight) && p.weight > 0.0) {
      picks.push_back(p);
      curve.top_edge_ = std::max(curve.top_edge_, p.edge);
    }
  }
  // Newton's method on the penalised log-likelihood. Near even odds each
  // pick carries information 1/4, so `ridge_picks` picks make a penalty of
  // ridge_picks / 4 on the level, and the same on the slope per kSlopeScale.
  const double ridge_level = ridge_picks / 4.0;
  // The slope is penalised per 10 points, so its raw penalty is 100 times the level's: 10 ridge
  // picks give 2.5 on the level and 250 on the slope.
  const double ridge_slope = ridge_level * kSlopeScale * kSlopeScale;
  double a = 0.0, b = 0.0;
  for (int step = 0; step < kNewtonSteps; ++step) {
    // Gradient and curvature both start from the penalty's share. With a positive ridge the matrix
    // stays invertible even when every pick has the same edge.
    double ga = -ridge_level * a, gb = -ridge_slope * b;
    double haa = ridge_level, hab = 0.0, hbb = ridge_slope;
    for (const GradedPick& p : picks) {
      const double x = std::min(p.edge, curve.top_edge_);
      const double q = Logistic(a + b * x);
      const double r = (p.came_true ? 1.0 : 0.0) - q;
      // Curvature of one pick, largest at even odds: weight 1 and q = 0.5 give 0.25, the figure
      // the ridge is scaled by.
      const double w = p.weight * q * (1.0 - q);
      ga += p.weight * r;
      gb += p.weight * r * x;
      haa += w;
      hab += w * x;
      hbb += w * x * x;
    }
    const double det = haa * hbb - hab * hab;
    // Written as a negated test so that a NaN determinant stops the loop as well.
    if (!(det > 0.0)) {
      break;
    }
    // Solves the 2 by 2 system by Cramer's rule. The h terms hold the negated second derivatives,
    // which is why the steps are added.
    const double da = (hbb * ga - hab * gb) / det;
    const double db = (haa * gb - hab * ga) / det;
    a += da;
    b += db;
    if (std::fabs(da) < 1e-10 && std::fabs(db) < 1e-10) {
      break;
    }
  }
  // Edges too large to square (a damaged season) leave a coin's curve.
  if (std::isfinite(a) && std::isfinite(b)) {
    curve.level_ = a;
    curve.slope_ = b;
  }
  return curve;
}

double ChanceCurve::At(float edge) const {
  if (std::isnan(edge)) {
    return 0.5;
  }
  // Edges outside 0 to top_edge_ take the chance at the nearer end. With level 0, slope 0.05 and a
  // top edge of 20, an edge of 30 is read as 20 and gives about 0.73.
  const double x = std::min(std::max(edge, 0.0f), top_edge_);
  return Logistic(level_ + slope_ * x);
}

std::vector<GradedPick>& PickHistory::Of(int method, ChanceKind kind) {
  auto& by_kind = kind == ChanceKind::kCover ? cover : kind == ChanceKind::kWin ? win : over_under;
  return by_kind[static_cast<size_t>(method)];
}

const std::vector<GradedPick>& PickHistory::Of(int method, ChanceKind kind) const {
  // The lookup changes nothing, so const can be cast away to share it; the result goes back out as
  // const.
  return const_cast<PickHistory*>(this)->Of(method, kind);
}

// Stored at full weight; fading is applied later, to copies, when ChanceCurves is built.
void PickHistory::Add(int method, ChanceKind kind, float edge, Outcome outcome) {
  if (outcome == Outcome::kPush) {
    return;
  }
  Of(method, kind).push_back({edge, outcome == Outcome::kWin, 1.0});
}

// `other` must be a different object, because a vector may not insert a range of its own elements.
void PickHistory::Append(const PickHistory& other) {
  for (int m = 0; m < kChanceMethods; ++m) {
    for (ChanceKind kind : {ChanceKind::kCover, ChanceKind::kWin, ChanceKind::kOverUnder}) {
      const auto& from = other.Of(m, kind);
      auto& to = Of(m, kind);
      to.insert(to.end(), from.begin(), from.end());
    }
  }
}

ChanceCurves::ChanceCurves(const PickHistory& season, const PickHistory& last) {
  std::vector<GradedPick> picks;
  for (int m = 0; m < kChanceMethods; ++m) {
    for (ChanceKind kind : {ChanceKind::kCover, ChanceKind::kWin, ChanceKind::kOverUnder}) {
      const auto& own = season.Of(m, kind);
      picks.assign(own.begin(), own.end());
      // With 75 own picks last season's count 0.75 each; from 300 on the fade is zero or negative
      // and they are left out.
      const double fade =
          1.0 - static_cast<double>(own.size()) / static_cast<double>(kYoungSeasonPicks);
      if (fade > 0.0) {
        // Taken by value, so scaling the weight leaves `last` as it was.
        for (GradedPick p : last.Of(m, kind)) {
          p.weight *= fade;
          picks.push_back(p);
        }
      }
      Kind(kind)[static_cast<size_t>(m)] = ChanceCurve::Fit(picks, RidgePicksOf(kind));
    }
  }
}

std::array<ChanceCurve, kChanceMethods>& ChanceCurves::Kind(ChanceKind kind) {
  return kind == ChanceKind::kCover ? cover_ : kind == ChanceKind::kWin ? win_ : over_under_;
}

const ChanceCurve& ChanceCurves::Of(int method, ChanceKind kind) const {
  return const_cast<ChanceCurves*>(this)->Kind(kind)[static_cast<size_t>(method)];
}

int ChanceBandOf(double chance) {
  // Catches NaN as well as negative chances, before the conversion to int.
  if (!(chance >= 0.0)) {
    return 0;
  }
  const int band = static_cast<int>(std::floor(chance * kChanceBands));
  // A chance of 0.54 falls in band 10 (50-55%); exactly 1.0 would give 20 and is held to band 19.
  return std::clamp(band, 0, kChanceBands - 1);
}

void ChanceCalibration::Add(double chance, bool came_true) {
  ChanceBand& band = bands[static_cast<size_t>(ChanceBandOf(chance))];
  ++band.count;
  band.stated += chance;
  band.came_true += came_true ? 1 : 0;
  ++count;
  // A stated 0.7 adds 0.09 when the pick comes true and 0.49 when it does not.
  const double miss = chance - (came_true ? 1.0 : 0.0);
  squared_error += miss * miss;
}

// Scores both chances on the same picks under one count, so LineBrier and BrierOnLineGames can be
// compared directly. It leaves the bands and `count` to Add.
void ChanceCalibration::AddLine(double method_chance, double line_chance, bool came_true) {
  const double outcome = came_true ? 1.0 : 0.0;
  ++line_count;
  line_squared_error += (line_chance - outcome) * (line_chance - outcome);
  method_on_line_games += (method_chance - outcome) * (method_chance - outcome);
}

// Only sums and counts are stored, never means, so adding them field by field weights each pick
// equally.
void ChanceCalibration::Merge(const ChanceCalibration& o) {
  for (size_t i = 0; i < bands.size(); ++i) {
    bands[i].count += o.bands[i].count;
    bands[i].stated += o.bands[i].stated;
    bands[i].came_true += o.bands[i].came_true;
  }
  count += o.count;
  squared_error += o.squared_error;
  line_count += o.line_count;
  line_squared_error += o.line_squared_error;
  method_on_line_games += o.method_on_line_games;
}

double ChanceCalibration::Brier() const {
  return count > 0 ? squared_error / count : 0.0;
}

double ChanceCalibration::LineBrier() const {
  return line_count > 0 ? line_squared_error / line_count : 0.0;
}

double ChanceCalibration::BrierOnLineGames() const {
  return line_count > 0 ? method_on_line_games / line_count : 0.0;
}

double LineWinChance(const ChanceCurves& curves, const data::GameRecord& game, Side side) {
  if (game.Line == 0.0f || side == Side::kNone) {
    return 0.5;
  }
  const double favourite =
      curves.Of(kClosingLineChances, ChanceKind::kWin).At(std::fabs(game.Line));
  // A negative line favours Team1. At -7 the curve is read at 7; if it gives 0.7, Team1 gets 0.7
  // and Team2 0.3.
  const Side favoured = game.Line < 0.0f ? Side::kTeam1 : Side::kTeam2;
  return side == favoured ? favourite : 1.0 - favourite;
}

ChanceCalibration& SeasonChances::Of(int method, ChanceKind kind) {
  auto& by_kind = kind == ChanceKind::kCover ? cover : kind == ChanceKind::kWin ? win : over_under;
  return by_kind[static_cast<size_t>(method)];
}

const ChanceCalibration& SeasonChances::Of(int method, ChanceKind kind) const {
  return const_cast<SeasonChances*>(this)->Of(method, kind);
}

void GradeWeekChances(const std::vector<WeekPick>& picks,
                      const ChanceCurves& curves,
                      SeasonChances& chances,
                      PickHistory& history) {
  for (const WeekPick& p : picks) {
    if (p.outcome == Outcome::kPush) {
      continue;
    }
    const bool came_true = p.outcome == Outcome::kWin;
    const double chance = curves.Of(p.method, p.kind).At(p.edge);
    ChanceCalibration& c = chances.Of(p.method, p.kind);
    c.Add(chance, came_true);
    // The closing line is not compared with itself, and a game marked NoLine has no spread to read
    // a chance from.
    if (p.kind == ChanceKind::kWin && p.method != kClosingLineChances && p.game && !p.game->NoLine) {
      c.AddLine(chance, LineWinChance(curves, *p.game, p.side), came_true);
    }
  }
  for (const WeekPick& p : picks) {
    history.Add(p.method, p.kind, p.edge, p.outcome);
  }
}

int EdgeBandOf(float edge) {
  const float size = edge < 0.0f ? -edge : edge;
  // Lower bounds belong to the higher band: 3.0 is band 1 and 10.0 is band 3. The sign is dropped
  // first, so -7 lands in band 2.
  if (!(size >= 3.0f)) {
    return 0;  // a pick without a number is counted with the smallest
  }
  return size < 6.0f ? 1 : size < 10.0f ? 2 : 3;
}

std::string_view EdgeBandName(int band) {
  constexpr std::string_view kNames[kEdgeBands] = {"0-3", "3-6", "6-10", "10+"};
  // The views point at string literals, so they outlive the local array.
  return kNames[static_cast<size_t>(std::clamp(band, 0, kEdgeBands - 1))];
}

std::array<EdgeBandRecord, kEdgeBands>& EdgeCut::Of(int method, ChanceKind kind) {
  auto& by_kind = kind == ChanceKind::kCover ? cover : kind == ChanceKind::kWin ? win : over_under;
  return by_kind[static_cast<size_t>(method)];
}

const std::array<EdgeBandRecord, kEdgeBands>& EdgeCut::Of(int method, ChanceKind kind) const {
  return const_cast<EdgeCut*>(this)->Of(method, kind);
}

// Pushes are counted here, unlike in the calibration and the history.
void CutByEdge(const std::vector<WeekPick>& picks, EdgeCut& cut) {
  for (const WeekPick& p : picks) {
    EdgeBandRecord& band = cut.Of(p.method, p.kind)[static_cast<size_t>(EdgeBandOf(p.edge))];
    CountOutcome(p.outcome, band.won, band.lost, band.pushed);
  }
}

}  // namespace predict

#include "predict/pick_chances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/season.h"
#include "predict/margin_season.h"
#include "predict/season_record.h"
#include "predict/week_chances.h"
#include "support/season_fixture.h"
#include "support/walked_records.h"

namespace predict {
namespace {

double Logistic(double x) {
  return 1.0 / (1.0 + std::exp(-x));
}

// `count` picks at each whole edge from 0 to `top`, of which the share
// `truth(edge)` came true (rounded to whole picks).
template <typename Truth>
std::vector<GradedPick> PicksAt(int top, int count, Truth truth) {
  std::vector<GradedPick> picks;
  for (int e = 0; e <= top; ++e) {
    const int won = static_cast<int>(std::lround(truth(e) * count));
    for (int k = 0; k < count; ++k) {
      picks.push_back({static_cast<float>(e), k < won, 1.0});
    }
  }
  return picks;
}

TEST(ChanceCurve, FollowsHowPicksOfEachEdgeFared) {
  // No picks: a coin at every edge.
  const ChanceCurve none;
  EXPECT_EQ(none.At(0.0f), 0.5);
  EXPECT_EQ(ChanceCurve::Fit({}, 10.0).At(12.0f), 0.5);

  // Edges that tell nothing: every edge covered half the time.
  const ChanceCurve flat = ChanceCurve::Fit(PicksAt(20, 40, [](int) { return 0.5; }), 10.0);
  for (float e : {0.0f, 5.0f, 20.0f}) {
    EXPECT_NEAR(flat.At(e), 0.5, 0.005) << e;
  }

  // A strong link (straight-up winners by projected margin) is found again.
  const auto truth = [](int e) { return Logistic(0.12 * e); };
  const ChanceCurve steep = ChanceCurve::Fit(PicksAt(30, 200, truth), kStraightUpRidgePicks);
  for (int e : {3, 12, 25}) {
    EXPECT_NEAR(steep.At(static_cast<float>(e)), truth(e), 0.01) << e;
  }

  // Bigger edges that covered less give a falling chance, not a rising one.
  const ChanceCurve falling =
      ChanceCurve::Fit(PicksAt(20, 50, [](int e) { return e < 10 ? 0.56 : 0.44; }), 10.0);
  EXPECT_GT(falling.At(2.0f), 0.52);
  EXPECT_LT(falling.At(18.0f), 0.48);

  // Beyond the largest edge seen the chance stays where it was.
  EXPECT_EQ(steep.At(100.0f), steep.At(30.0f));

  // A damaged season's edges that are no numbers are left out of the fit,
  // and a pick without a number is a coin.
  std::vector<GradedPick> damaged = PicksAt(30, 200, truth);
  damaged.push_back({std::nanf(""), true, 1.0});
  damaged.push_back({INFINITY, false, 1.0});
  const ChanceCurve kept = ChanceCurve::Fit(damaged, kStraightUpRidgePicks);
  EXPECT_EQ(kept.At(12.0f), steep.At(12.0f));
  EXPECT_EQ(kept.At(std::nanf("")), 0.5);
  EXPECT_EQ(ChanceBandOf(std::nan("")), 0);
}

TEST(ChanceCurve, FewPicksArePulledTowardACoin) {
  // Fifty picks at an edge of 5, 35 of them covered: against the spread
  // that is far from enough to state 70%.
  std::vector<GradedPick> fifty;
  for (int k = 0; k < 50; ++k) {
    fifty.push_back({5.0f, k < 35, 1.0});
  }
  const double cover = ChanceCurve::Fit(fifty, RidgePicksOf(ChanceKind::kCover)).At(5.0f);
  EXPECT_GT(cover, 0.5);
  EXPECT_LT(cover, 0.56);
  // Straight up the same record is believed much more.
  const double win = ChanceCurve::Fit(fifty, RidgePicksOf(ChanceKind::kWin)).At(5.0f);
  EXPECT_GT(win, 0.62);
  // Thousands of picks outweigh any ridge.
  std::vector<GradedPick> many;
  for (int k = 0; k < 5000; ++k) {
    many.push_back({5.0f, k % 10 < 7, 1.0});
  }
  EXPECT_NEAR(ChanceCurve::Fit(many, RidgePicksOf(ChanceKind::kCover)).At(5.0f), 0.7, 0.02);
}

TEST(ChanceCurves, LastSeasonFadesAsThisSeasonsPicksCome) {
  const int kMargin = static_cast<int>(Method::kMarginPicks);
  PickHistory last;
  for (int k = 0; k < 400; ++k) {
    last.Add(kMargin, ChanceKind::kCover, 5.0f, k % 10 < 7 ? Outcome::kWin : Outcome::kLoss);
  }
  // Early: last season's 70% is all there is, counted in full.
  const ChanceCurves young(PickHistory{}, last);
  const double lasts =
      ChanceCurve::Fit(last.Of(kMargin, ChanceKind::kCover), RidgePicksOf(ChanceKind::kCover))
          .At(5.0f);
  EXPECT_GT(lasts, 0.55);
  EXPECT_EQ(young.Of(kMargin, ChanceKind::kCover).At(5.0f), lasts);
  // Other methods and kinds know nothing from it.
  EXPECT_EQ(young.Of(kMargin, ChanceKind::kWin).At(5.0f), 0.5);

  // With a full young season of 40% picks, last season no longer counts.
  PickHistory season;
  for (int k = 0; k < kYoungSeasonPicks; ++k) {
    season.Add(kMargin, ChanceKind::kCover, 5.0f, k % 10 < 4 ? Outcome::kWin : Outcome::kLoss);
  }
  const ChanceCurves grown(season, last);
  EXPECT_EQ(grown.Of(kMargin, ChanceKind::kCover).At(5.0f),
            ChanceCurve::Fit(season.Of(kMargin, ChanceKind::kCover), RidgePicksOf(ChanceKind::kCover))
                .At(5.0f));
  // Pushes are no calibration data.
  season.Add(kMargin, ChanceKind::kCover, 5.0f, Outcome::kPush);
  EXPECT_EQ(season.Of(kMargin, ChanceKind::kCover).size(), static_cast<size_t>(kYoungSeasonPicks));
}

TEST(ChanceCalibration, BandsAndBrierScores) {
  EXPECT_EQ(ChanceBandOf(0.0), 0);
  EXPECT_EQ(ChanceBandOf(0.0499), 0);
  EXPECT_EQ(ChanceBandOf(0.05), 1);
  EXPECT_EQ(ChanceBandOf(0.97), 19);
  EXPECT_EQ(ChanceBandOf(1.0), 19);

  ChanceCalibration c;
  c.Add(0.52, true);
  c.Add(0.53, false);
  c.Add(0.97, true);
  EXPECT_EQ(c.bands[10].count, 2);
  EXPECT_NEAR(c.bands[10].MeanStated(), 0.525, 1e-12);
  EXPECT_EQ(c.bands[10].TrueShare(), 0.5);
  EXPECT_EQ(c.bands[19].count, 1);
  EXPECT_NEAR(c.Brier(), (0.48 * 0.48 + 0.53 * 0.53 + 0.03 * 0.03) / 3, 1e-12);
  EXPECT_EQ(ChanceCalibration{}.Brier(), 0.0);

  c.AddLine(0.8, 0.6, true);
  c.AddLine(0.8, 0.6, false);
  EXPECT_NEAR(c.LineBrier(), (0.16 + 0.36) / 2, 1e-12);
  EXPECT_NEAR(c.BrierOnLineGames(), (0.04 + 0.64) / 2, 1e-12);
}

TEST(ChanceCalibration, TheLinesChanceIsItsFavouritesByTheSpread) {
  PickHistory history;
  for (int k = 0; k < 1000; ++k) {
    history.Add(kClosingLineChances, ChanceKind::kWin, 7.0f,
                k % 4 != 0 ? Outcome::kWin : Outcome::kLoss);
  }
  const ChanceCurves curves(history, PickHistory{});
  data::GameRecord g;
  g.Line = -7.0f;  // Team1 gives 7
  const double favourite = LineWinChance(curves, g, Side::kTeam1);
  EXPECT_NEAR(favourite, 0.75, 0.01);
  EXPECT_DOUBLE_EQ(LineWinChance(curves, g, Side::kTeam2), 1.0 - favourite);
  g.Line = 7.0f;  // Team2 gives 7
  EXPECT_DOUBLE_EQ(LineWinChance(curves, g, Side::kTeam2), favourite);
  g.Line = 0.0f;
  EXPECT_EQ(LineWinChance(curves, g, Side::kTeam1), 0.5);
}

// The season's walk grades every decided pick once, each at the chance the
// weeks before it gave; a week's curves never see that week or a later one.
TEST(WeekChances, WalkForwardOnTheSampleSeason) {
  testing_support::TempSeason season;
  season.CopySample();
  auto loaded = LoadMarginSeason(data::Season::Open(season.dir()));
  ASSERT_TRUE(loaded.ok());
  const SeasonRecords records =
      ComputeSeasonRecords(loaded->teams, loaded->games, loaded->prior, {}, loaded->points_prior, {});
  for (const MethodRecord& m : records.spread.methods) {
    SCOPED_TRACE(MethodName(m.method));
    const int method = static_cast<int>(m.method);
    const RecordFigures& f = m.season;
    if (m.picks_su) {
      EXPECT_EQ(records.chances.Of(method, ChanceKind::kWin).count, f.su_won + f.su_lost);
    }
    if (m.method == Method::kMarginPicks) {
      EXPECT_EQ(records.chances.Of(method, ChanceKind::kCover).count, f.ats_won + f.ats_lost);
      EXPECT_GT(records.chances.Of(method, ChanceKind::kWin).line_count, 0);
    }
  }

  const ChanceCurves before = WeekChanceCurves(*loaded, 8, {});
  const ChanceCurves later = WeekChanceCurves(*loaded, 12, {});
  // Every result from week 8 on turned round.
  for (data::GameRecord& g : loaded->games) {
    if (g.Week >= 8) {
      std::swap(g.Score1, g.Score2);
    }
  }
  const ChanceCurves before_again = WeekChanceCurves(*loaded, 8, {});
  const ChanceCurves later_again = WeekChanceCurves(*loaded, 12, {});
  // A curve as its chances read it: at no edge (its level alone) and along
  // the edges picks have (its slope, up to the largest edge fitted on).
  const auto chances_of = [](const ChanceCurve& curve) {
    std::vector<double> at;
    for (float edge : {0.0f, 1.0f, 3.0f, 7.0f, 15.0f}) {
      at.push_back(curve.At(edge));
    }
    return at;
  };
  bool later_changed = false;
  for (int m = 0; m < kChanceMethods; ++m) {
    for (ChanceKind kind : {ChanceKind::kCover, ChanceKind::kWin, ChanceKind::kOverUnder}) {
      EXPECT_EQ(chances_of(before.Of(m, kind)), chances_of(before_again.Of(m, kind)));
      later_changed |= later.Of(m, kind).At(0.0f) != later_again.Of(m, kind).At(0.0f);
    }
  }
  EXPECT_TRUE(later_changed);
}

TEST(EdgeCut, BandsAndTheSeasonCutByEdge) {
  const struct {
    float edge;
    int band;
  } kCases[] = {{0.0f, 0}, {2.99f, 0}, {3.0f, 1}, {5.9f, 1}, {6.0f, 2},
                {9.99f, 2}, {10.0f, 3}, {25.0f, 3}, {-7.0f, 2}, {std::nanf(""), 0}};
  for (const auto& c : kCases) {
    EXPECT_EQ(EdgeBandOf(c.edge), c.band) << c.edge;
  }

  // Each method's bands add up to its season record, against the spread and
  // straight up; the games between listed teams are some of the games.
  testing_support::TempSeason season;
  season.CopySample();
  auto loaded = LoadMarginSeason(data::Season::Open(season.dir()));
  ASSERT_TRUE(loaded.ok());
  const auto walk = [&](GradedGames graded) {
    return testing_support::WalkedRecords(*loaded, graded);
  };
  const SeasonRecords all = walk(GradedGames::kAll);
  for (const MethodRecord& m : all.spread.methods) {
    SCOPED_TRACE(MethodName(m.method));
    EdgeBandRecord ats, su;
    for (int b = 0; b < kEdgeBands; ++b) {
      const auto& a = all.by_edge.Of(static_cast<int>(m.method), ChanceKind::kCover)[b];
      const auto& w = all.by_edge.Of(static_cast<int>(m.method), ChanceKind::kWin)[b];
      ats = {ats.won + a.won, ats.lost + a.lost, ats.pushed + a.pushed};
      su = {su.won + w.won, su.lost + w.lost, su.pushed + w.pushed};
    }
    const RecordFigures& f = m.season;
    if (m.picks_ats) {
      EXPECT_EQ(ats.won, f.ats_won);
      EXPECT_EQ(ats.lost, f.ats_lost);
      EXPECT_EQ(ats.pushed, f.ats_pushed);
    }
    if (m.picks_su) {
      EXPECT_EQ(su.won, f.su_won);
      EXPECT_EQ(su.lost, f.su_lost);
      EXPECT_EQ(su.pushed, f.su_tied);
    }
  }
  // The spread rows already need Power Picks' ratings, which only listed
  // teams have, so there the listed teams' games are all the graded games.
  const SeasonRecords listed = walk(GradedGames::kListedOnly);
  EXPECT_GT(listed.spread.games, 0);
  EXPECT_LE(listed.spread.games, all.spread.games);
  // Every week grades no more games than with all the games graded.
  for (size_t w = 0; w < listed.spread.methods[0].weeks.size(); ++w) {
    const RecordWeek& lw = listed.spread.methods[0].weeks[w];
    for (const RecordWeek& aw : all.spread.methods[0].weeks) {
      if (aw.week == lw.week) {
        EXPECT_LE(lw.figures.picked, aw.figures.picked) << lw.week;
      }
    }
  }
}

}  // namespace
}  // namespace predict

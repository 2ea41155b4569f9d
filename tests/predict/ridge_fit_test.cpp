#include "predict/ridge_fit.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "data/team_list.h"
#include "predict/margin_ratings.h"
#include "predict/points_model.h"
#include "support/random_season.h"

namespace predict {
namespace {

// Both solves: the exact one (small fits) and the iterative one, forced by a
// dense limit of 0. The iterative one's error on these fits is at most
// kRidgeTolerance * |b| / (least pull), well below its tolerance here.
struct SolvePath {
  const char* name;
  int dense_limit;
  double tolerance;
};
constexpr SolvePath kPaths[] = {{"dense", kRidgeDenseLimit, 1e-9}, {"iterative", 0, 1e-7}};

TEST(RidgeFit, SolvesAndRefusesAnUndeterminedParameterOnBothPaths) {
  for (const SolvePath& path : kPaths) {
    SCOPED_TRACE(path.name);
    // A level and two offsets: y = level + offset_k, with the offsets pulled
    // toward 0 and observations 10 (offset 0) and 20, 22 (offset 1).
    RidgeFit fit(3, path.dense_limit);
    fit.SetPrior(1, 0.0, 1.0);
    fit.SetPrior(2, 0.0, 1.0);
    const RidgeTerm first[] = {{0, 1.0}, {1, 1.0}};
    const RidgeTerm second[] = {{0, 1.0}, {2, 1.0}};
    fit.Add(first, 10.0);
    fit.Add(second, 20.0);
    fit.Add(second, 22.0);
    const auto x = fit.Solve();
    ASSERT_TRUE(x.has_value());
    // Normal equations [3 1 2; 1 2 0; 2 0 3] x = [52 10 42], solved by hand.
    EXPECT_NEAR((*x)[0], 114.0 / 7, path.tolerance);
    EXPECT_NEAR((*x)[1], -22.0 / 7, path.tolerance);
    EXPECT_NEAR((*x)[2], 22.0 / 7, path.tolerance);

    // More observations after a solve count in the next one: with the
    // second offset's games weighted twice, [5 1 4; 1 2 0; 4 0 5] x = [94 10 84].
    fit.Add(second, 20.0);
    fit.Add(second, 22.0);
    const auto again = fit.Solve();
    ASSERT_TRUE(again.has_value());
    EXPECT_NEAR((*again)[0], 218.0 / 13, path.tolerance);
    EXPECT_NEAR((*again)[1], -44.0 / 13, path.tolerance);
    EXPECT_NEAR((*again)[2], 44.0 / 13, path.tolerance);

    // A parameter that nothing names cannot be fitted.
    RidgeFit open(2, path.dense_limit);
    const RidgeTerm only[] = {{0, 1.0}};
    open.Add(only, 5.0);
    EXPECT_FALSE(open.Solve().has_value());
    open.SetPrior(1, 4.0, 0.5);
    const auto fixed = open.Solve();
    ASSERT_TRUE(fixed.has_value());
    EXPECT_NEAR((*fixed)[0], 5.0, path.tolerance);
    EXPECT_NEAR((*fixed)[1], 4.0, path.tolerance);

    // Beside pulled ones, a free parameter that nothing names, and two free
    // ones that only ever appear together, are undetermined, also when their
    // blend (0.1 and 0.3) leaves a pivot that rounds to a tiny positive
    // number instead of 0.
    for (const auto& [weight2, weight3] : {std::pair{1.0, 0.0}, {1.0, 1.0}, {0.1, 0.3}}) {
      SCOPED_TRACE(testing::Message() << weight2 << " and " << weight3);
      RidgeFit part(4, path.dense_limit);
      part.SetPrior(0, 1.0, 2.0);
      part.SetPrior(1, -1.0, 2.0);
      const RidgeTerm game[] = {{0, 1.0}, {1, -1.0}, {2, weight2}, {3, weight3}};
      part.Add(game, 3.0);
      part.Add(game, 5.0);
      part.Add(game, 4.0);
      EXPECT_FALSE(part.Solve().has_value());
    }

    // A value that is not a number (a damaged record's line) gives no fit,
    // never ratings that are not numbers.
    RidgeFit damaged(3, path.dense_limit);
    damaged.SetPrior(0, 0.0, 1.0);
    damaged.SetPrior(1, 0.0, 1.0);
    damaged.SetPrior(2, 0.0, 1.0);
    damaged.Add(first, std::numeric_limits<double>::quiet_NaN());
    damaged.Add(second, 20.0);
    EXPECT_FALSE(damaged.Solve().has_value());
  }
}

// A large fit returns parameters only when the residual of its normal
// equations is within kRidgeTolerance of their right-hand side. Checked on a
// level pulled toward a prior and a free offset seen once (offset - level =
// 1): pulled firmly toward 0 the fit is answered; pulled weakly toward 2e8 the
// equations are nearly singular, and a level more than about 0.015 from 2e8
// misses the tolerance. The fit may then return nothing, never such a level.
TEST(RidgeFit, ALargeFitReturnsOnlyParametersThatMeetItsTolerance) {
  struct Case {
    const char* name;
    double prior, strength;
    bool answered;  // else it may or may not be
  };
  const Case kCases[] = {{"well determined", 0.0, 1.0, true},
                         {"nearly singular", 2e8, 1e-8, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    RidgeFit fit(2, 0);
    fit.SetPrior(0, c.prior, c.strength);
    const RidgeTerm seen[] = {{1, 1.0}, {0, -1.0}};
    fit.Add(seen, 1.0);
    const auto x = fit.Solve();
    if (c.answered) {
      ASSERT_TRUE(x.has_value());
    }
    if (x) {
      // A = [1, -1; -1, 1] + diag(s, 0), b = [s * prior - 1, 1]; the pull's
      // part apart, so its small terms are not lost beside the large ones.
      const double level = (*x)[0];
      const double offset = (*x)[1];
      const double r0 = c.strength * (c.prior - level) - 1.0 - (level - offset);
      const double r1 = 1.0 - (offset - level);
      const double b0 = c.strength * c.prior - 1.0;
      EXPECT_LE(std::hypot(r0, r1), kRidgeTolerance * std::hypot(b0, 1.0))
          << "level " << level << ", offset " << offset;
    }
  }
}

void ExpectNear(const std::vector<float>& dense, const std::vector<float>& iterative,
                const char* what) {
  ASSERT_EQ(dense.size(), iterative.size()) << what;
  for (size_t i = 0; i < dense.size(); ++i) {
    ASSERT_NEAR(dense[i], iterative[i], 1e-4) << what << " " << i;
  }
}

// The large-fit path gives the ratings, paces and forecasts of the exact one
// to within the float figures' rounding: a few hundred teams (some listed
// twice, some never playing, unlisted opponents) with a last season's prior,
// at an early week, a late one and the final ratings. The pace fit's mean
// level is free, so the free-parameter block is used as well.
TEST(RidgeFit, IterativePathAgreesWithTheExactOneOnARandomSeason) {
  const testing_support::RandomSeason last = testing_support::MakeRandomSeason(3, 300, 4000);
  const testing_support::RandomSeason now = testing_support::MakeRandomSeason(5, 320, 5000);
  const data::TeamList last_teams(last.teams);
  const data::TeamList teams(now.teams);
  const PointsSettings settings;
  PointsSettings iterative = settings;
  iterative.margin.dense_limit = 0;
  const PointsPrior prior =
      PointsPriorFromLastSeason(teams, now.games, last_teams, last.games, settings);
  ASSERT_TRUE(prior.margin.from_last_season);
  for (const int16_t week : {int16_t{3}, int16_t{9}, kFinalRatings}) {
    SCOPED_TRACE(week);
    const PointsModel exact = FitPointsModel(teams, now.games, week, prior, settings);
    const PointsModel fast = FitPointsModel(teams, now.games, week, prior, iterative);
    ASSERT_GT(exact.totals_fitted, 100);
    ExpectNear(exact.margins.rating, fast.margins.rating, "rating");
    ExpectNear(exact.pace, fast.pace, "pace");
    EXPECT_NEAR(exact.margins.home_edge, fast.margins.home_edge, 1e-4);
    EXPECT_NEAR(exact.margins.others, fast.margins.others, 1e-4);
    EXPECT_NEAR(exact.others_pace, fast.others_pace, 1e-4);
    EXPECT_NEAR(exact.average_points, fast.average_points, 1e-4);
    for (const data::GameRecord& game : now.games) {
      const ScoreForecast a = ForecastScore(exact, teams, game);
      const ScoreForecast b = ForecastScore(fast, teams, game);
      ASSERT_NEAR(a.margin, b.margin, 1e-3);
      ASSERT_NEAR(a.total, b.total, 1e-3);
    }
  }
}

}  // namespace
}  // namespace predict

#include "predict/ridge_fit.h"

#include <gtest/gtest.h>

namespace predict {
namespace {

TEST(RidgeFit, SolvesExactlyAndRefusesAnUndeterminedParameter) {
  // A level and two offsets: y = level + offset_k, with the offsets pulled
  // toward 0 and observations 10 (offset 0) and 20, 22 (offset 1).
  RidgeFit fit(3);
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
  EXPECT_NEAR((*x)[0], 114.0 / 7, 1e-9);
  EXPECT_NEAR((*x)[1], -22.0 / 7, 1e-9);
  EXPECT_NEAR((*x)[2], 22.0 / 7, 1e-9);

  // A parameter that nothing names cannot be fitted.
  RidgeFit open(2);
  const RidgeTerm only[] = {{0, 1.0}};
  open.Add(only, 5.0);
  EXPECT_FALSE(open.Solve().has_value());
  open.SetPrior(1, 4.0, 0.5);
  const auto fixed = open.Solve();
  ASSERT_TRUE(fixed.has_value());
  EXPECT_NEAR((*fixed)[0], 5.0, 1e-12);
  EXPECT_NEAR((*fixed)[1], 4.0, 1e-12);
}

}  // namespace
}  // namespace predict

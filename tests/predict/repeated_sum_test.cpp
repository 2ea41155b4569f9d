/*
 * Checks that AddRepeatedly returns, bit for bit, the float that a plain loop of single additions
 * returns. The loop, AddOneByOne, is the reference for both tests: one runs chosen edge cases, the
 * other 4000 pseudo-random ones.
 */
#include "predict/repeated_sum.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

namespace predict {
namespace {

// Comparing bit patterns tells -0.0f from 0.0f, which compare equal as floats.
uint32_t Bits(float f) {
  return std::bit_cast<uint32_t>(f);
}

// Storing into a float on each pass rounds once per addition. With times 0 the sum comes back
// untouched.
float AddOneByOne(float sum, float value, int64_t times) {
  for (int64_t k = 0; k < times; ++k) {
    sum = sum + value;
  }
  return sum;
}

TEST(AddRepeatedly, SameBitsAsOneAdditionAtATime) {
  constexpr float kTwo24 = 16777216.0f;  // from here the spacing of floats is 2
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float sum;
    float value;
    int64_t times;
  };
  // Ties round to the even multiple of the spacing. From 2^24, adding 3 lands halfway between +2
  // and +4 and goes to +4, so the sum climbs by 4; from 2^24 + 2 the first step reaches +4, a
  // climb of only 2.
  const Case kCases[] = {
      {"nothing added", 12.5f, 3.0f, 0},
      {"one addition", 12.5f, 3.0f, 1},
      {"whole numbers, then spacing past 2, then absorbed", 0.0f, 100.0f, 30000000},
      {"a rating among many entries at 100", 107.8333f, 100.0f, 99999},
      {"a tie from an even multiple stays put", kTwo24, 1.0f, 10},
      {"ties from an odd multiple", kTwo24 + 2.0f, 3.0f, 5000},
      {"ties from an even multiple", kTwo24, 3.0f, 5000},
      {"ties of a negative sum", -kTwo24 - 2.0f, -3.0f, 5000},
      {"a tenth, through many binades", 0.0f, 0.1f, 3000000},
      {"falling through zero", 1000.0f, -0.3f, 10000},
      {"rising through zero", -5.0f, 0.1f, 100000},
      {"absorbed at once", 1.0e8f, 1.0f, 1000},
      {"minus zero and zero", -0.0f, 0.0f, 3},
      {"minus zero and minus zero", -0.0f, -0.0f, 3},
      {"subnormal steps into normal floats", 0.0f, 1.0e-45f, 20000000},
      {"the last binade of finite floats", 1.0e38f, 1.0e36f, 1000},
      {"overflow to infinity", 3.0e38f, 1.0e37f, 100},
      {"infinity stays", kInfinity, 1.0f, 10},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Bits(AddRepeatedly(c.sum, c.value, c.times)),
              Bits(AddOneByOne(c.sum, c.value, c.times)));
  }
}

TEST(AddRepeatedly, SameBitsOnRandomSumsAndValues) {
  // The fixed seed repeats the same cases on every run, so the traced k identifies a failing one.
  std::mt19937 rng(41);
  auto below = [&rng](uint32_t n) { return rng() % n; };
  for (int k = 0; k < 4000; ++k) {
    SCOPED_TRACE(k);
    // A sum of either sign over a wide range of sizes, and a value from far
    // below its spacing to a few times its size.
    const float sum = std::ldexp(1.0f + static_cast<float>(below(1u << 23)) / 8388608.0f,
                                 static_cast<int>(below(70)) - 30) *
                      (below(2) == 0 ? 1.0f : -1.0f);
    // The sum is a normal float, so its spacing is 2^(sum_exponent - 23) and half of that is
    // 2^(sum_exponent - 24).
    const int sum_exponent = std::ilogb(sum);
    float value = 0.0f;
    switch (below(3)) {
      case 0:  // any size
        value = std::ldexp(1.0f + static_cast<float>(below(1u << 23)) / 8388608.0f,
                           sum_exponent - static_cast<int>(below(34)) + 3);
        break;
      case 1:  // an odd number of half spacings: every addition a tie
        value = std::ldexp(static_cast<float>(2 * below(8) + 1), sum_exponent - 24);
        break;
      default:  // a whole number of spacings
        value = std::ldexp(static_cast<float>(1 + below(64)), sum_exponent - 23);
        break;
    }
    // Opposite signs make the sum shrink and perhaps cross zero, where the spacing gets finer.
    if (below(2) == 0) {
      value = -value;
    }
    const int64_t times = below(6000);
    EXPECT_EQ(Bits(AddRepeatedly(sum, value, times)), Bits(AddOneByOne(sum, value, times)))
        << sum << " + " << value << " x " << times;
  }
}

}  // namespace
}  // namespace predict

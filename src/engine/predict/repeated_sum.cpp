#include "predict/repeated_sum.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace predict {

namespace {

bool SameBits(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Rounding to nearest, ties to even, is symmetric about zero, so a falling
// sum is the mirror of a rising one: everything is negated when t1 < 0 and
// the reasoning below is made for a positive t1.
//
// Let s and t1 = s + value lie in one binade [lo, hi) = [2^e, 2^(e+1)) of
// normal floats. The floats of [lo, hi] are exactly the multiples of the
// spacing u = 2^(e-23) there, so for a float t of [lo, hi) whose sum
// t + value lies in [lo, hi], that sum is rounded to the nearest multiple of
// u, a tie to the even multiple. With value / u = q + f (q whole, 0 <= f < 1)
// the multiple t / u = m becomes m + q when f < 1/2, m + q + 1 when f > 1/2,
// and the even one of the two when f = 1/2. So every such addition adds the
// same step, except that a tie depends on the parity of m: but a tie always
// ends on an even multiple, and from an even multiple the step is even, so
// the sum stays even. t1 was rounded that way from the multiple s, so from
// t1 on every addition whose sum stays in [lo, hi] adds the step t2 - t1.
//
// The additions from a_j = t1 + j * step (j = 0 made t2) are alike while a_j
// and a_j + value stay in range; both are monotone in j, so the j that pass
// form one interval from 0, whose end is found by bisection. The checks are
// made in double with a margin of one spacing, which covers the rounding of
// the double sums, so a check passed in double holds exactly.
//
// Returns how many of the `limit` additions after t2 are alike.
int64_t AdditionsAlike(float s, float t1, float t2, float value, int64_t limit) {
  if (std::signbit(t1)) {
    s = -s;
    t1 = -t1;
    t2 = -t2;
    value = -value;
  }
  if (!std::isnormal(t1) || !std::isfinite(s) || !std::isfinite(t2) || !std::isfinite(value)) {
    return 0;
  }
  int exponent = 0;
  (void)std::frexp(t1, &exponent);  // t1 = fraction * 2^exponent, fraction in [1/2, 1)
  const double lo = std::ldexp(1.0, exponent - 1);
  const double hi = 2.0 * lo;
  const double u = std::ldexp(1.0, exponent - 1 - 23);
  const double add = value;
  auto rounds_in_range = [&](double sum) {
    const double exact = sum + add;
    return exact >= lo + u && exact <= hi - u;
  };
  auto in_range = [&](double t) { return t >= lo && t <= hi - u && rounds_in_range(t); };
  if (!in_range(s) || !in_range(t1)) {
    return 0;
  }
  const double step = static_cast<double>(t2) - static_cast<double>(t1);
  auto alike = [&](int64_t j) { return in_range(static_cast<double>(t1) + static_cast<double>(j) * step); };
  if (alike(limit)) {
    return limit;
  }
  int64_t good = 0;  // alike(0): t1 was checked above
  int64_t bad = limit;
  while (bad - good > 1) {
    const int64_t middle = good + (bad - good) / 2;
    if (alike(middle)) {
      good = middle;
    } else {
      bad = middle;
    }
  }
  return good;
}

}  // namespace

float AddRepeatedly(float sum, float value, int64_t times) {
  // Far more than any list holds, and few enough that every j is exact in
  // double.
  constexpr int64_t kLongestJump = int64_t{1} << 40;
  while (times > 0) {
    const float t1 = sum + value;
    --times;
    if (SameBits(t1, sum)) {
      return sum;  // every further addition gives the same sum again
    }
    if (times == 0) {
      return t1;
    }
    const float t2 = t1 + value;
    --times;
    const int64_t alike = AdditionsAlike(sum, t1, t2, value, std::min(times, kLongestJump));
    if (alike == 0) {
      sum = t2;
      continue;
    }
    // A multiple of the spacing inside the binade: exact in double and in
    // single precision.
    const double step = static_cast<double>(t2) - static_cast<double>(t1);
    sum = static_cast<float>(static_cast<double>(t1) + static_cast<double>(alike + 1) * step);
    times -= alike;
  }
  return sum;
}

}  // namespace predict

#pragma once

// One single-precision value added to a sum many times over, one rounded
// addition after another, without making every addition: the result is
// bit-identical to the loop
//
//   for (times) sum = sum + value;
//
// but the cost grows with the number of binades the sum passes through, not
// with `times`.

#include <cstdint>

namespace predict {

float AddRepeatedly(float sum, float value, int64_t times);

}  // namespace predict

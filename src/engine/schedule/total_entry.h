#pragma once

// Reading a typed over/under total. A total is a number of points above 0
// and at most kMostTotalPoints; a blank field says the total is not known
// (the stored one is cleared). Anything else is refused and asked again.

#include <optional>
#include <string>
#include <string_view>

#include "schedule/field_opening.h"

namespace schedule {

inline constexpr float kMostTotalPoints = 200.0f;

struct TypedTotal {
  bool refused = false;
  std::optional<float> total;  // none for a blank field
};

// The typed text with its spaces ignored: blank, a number in (0, 200], or
// refused (a sign, two points, no digit, 0, above 200).
TypedTotal TotalFromField(std::string_view text);

// The text a total field of `width` characters opens with: the stored total
// ("52.5", "61"), rounded when it does not fit ("52.33" for 52.333 in five);
// blank without one, and blank but not exact for a total below 0.
FieldOpening TotalText(const std::optional<float>& total, int width);

}  // namespace schedule

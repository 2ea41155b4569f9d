/*
 * Turns the typed text of a total field into a value, a blank or a refusal, and a stored total
 * back into the text its field opens with.
 */
#include "schedule/total_entry.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace schedule {

TypedTotal TotalFromField(std::string_view text) {
  // Inner spaces go too, so "5 2.5" reads as 52.5.
  std::string digits;
  for (char c : text) {
    if (c != ' ') {
      digits += c;
    }
  }
  TypedTotal typed;
  if (digits.empty()) {
    return typed;
  }
  float value = 0.0f;
  const char* end = digits.data() + digits.size();
  // Fixed format leaves an exponent unread, so "1e2" stops short of `end` and is refused.
  const auto res = std::from_chars(digits.data(), end, value, std::chars_format::fixed);
  // from_chars takes a leading minus; a total has no sign at all.
  if (res.ec != std::errc() || res.ptr != end || digits.front() == '-' ||
      !(value > 0.0f && value <= kMostTotalPoints)) {
    typed.refused = true;
    return typed;
  }
  typed.total = value;
  return typed;
}

FieldOpening TotalText(const std::optional<float>& total, int width) {
  if (!total) {
    return {};
  }
  if (!std::isfinite(*total) || *total < 0.0f) {
    return {"", false};
  }
  return FigureOpening(*total, width);
}

}  // namespace schedule

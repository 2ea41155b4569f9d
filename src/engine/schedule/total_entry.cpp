#include "schedule/total_entry.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace schedule {

TypedTotal TotalFromField(std::string_view text) {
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

std::string TotalText(const std::optional<float>& total, int width) {
  if (!total || !std::isfinite(*total) || *total < 0.0f) {
    return "";
  }
  char buffer[32];
  const auto res = std::to_chars(buffer, buffer + sizeof buffer, *total, std::chars_format::fixed);
  std::string text(buffer, res.ptr);
  return static_cast<int>(text.size()) <= width ? text : "";
}

}  // namespace schedule

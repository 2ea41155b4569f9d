/*
 * Turns a stored number into text that fits a field, noting whether the text is exact, and later
 * uses that note to tell an untouched rounded field from a typed one.
 */
#include "schedule/field_opening.h"

#include <charconv>

namespace schedule {

FieldOpening FigureOpening(float value, int width) {
  const size_t most = width > 0 ? static_cast<size_t>(width) : 0;
  char buffer[64];
  auto res = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (res.ec == std::errc() && static_cast<size_t>(res.ptr - buffer) <= most) {
    return {std::string(buffer, res.ptr), true};
  }
  // Tries fewer decimals until the text fits: 7.3333 in five characters fails at 5 and 4 decimals
  // and gives "7.333" at 3.
  for (int decimals = width; decimals >= 0; --decimals) {
    res = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (res.ec != std::errc() || static_cast<size_t>(res.ptr - buffer) > most) {
      continue;
    }
    std::string text(buffer, res.ptr);
    // Without a decimal point the zeros are part of the number: "100" must not become "1".
    if (text.find('.') != std::string::npos) {
      text.erase(text.find_last_not_of('0') + 1);
      if (text.back() == '.') {
        text.pop_back();
      }
    }
    return {text, false};
  }
  return {"", false};
}

bool KeepsStored(const FieldOpening& opening, std::string_view accepted) {
  return !opening.exact && accepted == opening.text;
}

}  // namespace schedule

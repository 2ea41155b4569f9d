#include "shell/field_number.h"

#include <charconv>
#include <limits>
#include <string>

namespace shell {

float FieldNumber(std::string_view text) {
  // Collect the longest prefix (spaces left out) that forms a number.
  std::string number;
  bool seen_point = false;
  for (char c : text) {
    if (c == ' ') {
      continue;
    }
    if ((c == '-' || c == '+') && number.empty()) {
      number += c;
    } else if (c >= '0' && c <= '9') {
      number += c;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
      number += c;
    } else {
      break;
    }
  }
  bool negative = !number.empty() && number.front() == '-';
  std::string_view digits(number);
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    digits.remove_prefix(1);
  }
  if (digits.find_first_of("0123456789") == std::string_view::npos) {
    return 0.0f;
  }
  // from_chars wants at least one digit before the end; "5." and ".5" both
  // parse, and the sign is applied afterwards.
  float value = 0.0f;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    // Too large when a non-zero digit stands before the point, else too small.
    std::string_view whole = digits.substr(0, digits.find('.'));
    bool large = whole.find_first_not_of('0') != std::string_view::npos;
    value = large ? std::numeric_limits<float>::max() : 0.0f;
  }
  return negative ? -value : value;
}

}  // namespace shell

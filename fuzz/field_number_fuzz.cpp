// Reads arbitrary typed text as an entry field's number. Whatever the text,
// the reading gives a number, and the same text always gives the same one.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "shell/field_number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const float first = shell::FieldNumber(text);
  const float again = shell::FieldNumber(text);
  if (std::memcmp(&first, &again, sizeof first) != 0) {
    std::abort();
  }
  return 0;
}

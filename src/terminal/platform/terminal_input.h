#pragma once

// Turning the bytes a terminal sends into keys of the PC keyboard. Pure, so
// a table of byte sequences tests it.

#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace platform {

struct ParsedInput {
  std::vector<Key> keys;
  size_t consumed = 0;     // bytes used; the rest is an unfinished sequence
  bool interrupt = false;  // Ctrl+C was typed: the program is to end
  bool suspend = false;    // Ctrl+Z was typed: the program is to stop until `fg`
};

// Parses as many whole keys as `bytes` holds. An escape sequence that may
// still be incomplete is left unconsumed unless `flush` is set (no more
// bytes came within the escape delay), in which case a lone ESC is the Esc
// key. Unknown sequences are dropped whole; NUL and bytes above 127 are
// dropped. Ctrl+C gives no key but sets `interrupt`, Ctrl+Z none but sets
// `suspend`.
ParsedInput ParseTerminalInput(std::string_view bytes, bool flush);

}  // namespace platform

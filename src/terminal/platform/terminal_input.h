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

// Parses as many whole keys as `bytes` holds. An escape sequence or a UTF-8
// character that may still be incomplete is left unconsumed unless `flush`
// is set (no more bytes came within the escape delay), in which case a lone
// ESC is the Esc key and a part of a character is dropped. Unknown
// sequences are dropped whole, and so are NUL and bytes that are not UTF-8.
// A character beyond ASCII is the key of its code page 437 byte (é is 0x82)
// when the code page holds it from 0x80 up, and `key::kForeignCharacter`
// otherwise. Ctrl+C gives no key but sets `interrupt`, Ctrl+Z none but sets
// `suspend`.
ParsedInput ParseTerminalInput(std::string_view bytes, bool flush);

// How long, in milliseconds, the rest of an escape sequence may take before
// its ESC is the Esc key: the ESCDELAY variable's whole number of
// milliseconds (0 to kLongestEscapeDelayMs), kDefaultEscapeDelayMs when it
// is unset or anything else.
inline constexpr int kDefaultEscapeDelayMs = 25;
inline constexpr int kLongestEscapeDelayMs = 10000;
int EscapeDelayMs(const char* escdelay);

}  // namespace platform

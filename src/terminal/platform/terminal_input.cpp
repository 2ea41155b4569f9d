#include "platform/terminal_input.h"

#include <charconv>
#include <optional>

#include "text/cp437.h"

namespace platform {

namespace {

// Modifier 5 is Ctrl in xterm's "CSI 1 ; 5 x" form (1 plus the bits of
// Shift 1, Alt 2, Ctrl 4); other modifiers give the plain key.
constexpr int kCtrlModifier = 5;

struct Params {
  int first = 0;      // 0 when absent
  int modifier = 1;   // 1 when absent
  bool plain = true;  // digits and one ';' only (no '?', '<' or '>' prefix)
};

Params ReadParams(std::string_view text) {
  Params p;
  size_t i = 0;
  const auto number = [&]() {
    int value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      value = value < 10000 ? value * 10 + (text[i] - '0') : value;
      ++i;
    }
    return value;
  };
  p.first = number();
  if (i < text.size() && text[i] == ';') {
    ++i;
    p.modifier = number();
  }
  p.plain = i == text.size();
  return p;
}

// The key of F1-F4 or an arrow given by a final letter (shared by the CSI
// and SS3 forms), or nullopt.
std::optional<Key> LetterKey(char letter, bool ctrl) {
  switch (letter) {
    case 'A':
      return key::kUp;
    case 'B':
      return key::kDown;
    case 'C':
      return key::kRight;
    case 'D':
      return key::kLeft;
    case 'H':
      return ctrl ? key::kCtrlHome : key::kHome;
    case 'F':
      return ctrl ? key::kCtrlEnd : key::kEnd;
    case 'P':
      return key::kF1;
    case 'Q':
      return ExtendedKey(keys::kF1 + 1);
    case 'R':
      return ctrl ? key::kCtrlF3 : ExtendedKey(keys::kF3);
    case 'S':
      return ctrl ? key::kCtrlF4 : ExtendedKey(keys::kF4);
    default:
      return std::nullopt;
  }
}

// The key of a vt220-style "CSI number ~" sequence. rxvt ends the same
// numbers with '^' for Ctrl and '$' for Shift.
std::optional<Key> NumberKey(int number, bool ctrl) {
  switch (number) {
    case 1:
    case 7:
      return ctrl ? key::kCtrlHome : key::kHome;
    case 2:
      return key::kIns;
    case 3:
      return key::kDel;
    case 4:
    case 8:
      return ctrl ? key::kCtrlEnd : key::kEnd;
    case 5:
      return key::kPgUp;
    case 6:
      return key::kPgDn;
    case 11:
    case 12:
      return ExtendedKey(keys::kF1 + (number - 11));
    case 13:
      return ctrl ? key::kCtrlF3 : ExtendedKey(keys::kF3);
    case 14:
      return ctrl ? key::kCtrlF4 : ExtendedKey(keys::kF4);
    case 15:
      return ctrl ? key::kCtrlF5 : ExtendedKey(keys::kF1 + 4);
    case 17:
      return ctrl ? key::kCtrlF6 : ExtendedKey(keys::kF1 + 5);
    case 18:
    case 19:
    case 20:
    case 21:
      return ExtendedKey(keys::kF1 + 6 + (number - 18));
    case 25:  // Shift+F3 to Shift+F6 of the Linux console (F13-F16), which
    case 26:  // sends no Ctrl forms of its own: taken as Ctrl+F3 to Ctrl+F6
      return ExtendedKey(keys::kCtrlF3 + (number - 25));
    case 28:
    case 29:
      return ExtendedKey(keys::kCtrlF5 + (number - 28));
    default:
      return std::nullopt;
  }
}

// The key of "CSI params final", or nullopt when unknown.
std::optional<Key> CsiKey(std::string_view params, char final_byte) {
  const Params p = ReadParams(params);
  if (!p.plain) {
    return std::nullopt;  // private sequences: mouse, reports
  }
  const bool ctrl = p.modifier == kCtrlModifier;
  if (final_byte == '~' || final_byte == '^' || final_byte == '$') {
    return NumberKey(p.first, ctrl || final_byte == '^');
  }
  // A letter key carries no number but the 1 of the modifier form. This
  // keeps a cursor position report ("CSI 12 ; 40 R") from passing as F3.
  if (p.first > 1) {
    return std::nullopt;
  }
  return LetterKey(final_byte, ctrl);
}

// The key of "SS3 [modifier digits] x", or nullopt.
std::optional<Key> Ss3Key(std::string_view params, char c) {
  if (c == 'M') {
    return key::kEnter;  // keypad Enter
  }
  // Some terminals send "SS3 5 R" or "SS3 1 ; 5 R" for Ctrl+F3.
  const Params p = ReadParams(params);
  const bool ctrl = p.modifier == kCtrlModifier || (p.first == kCtrlModifier && p.modifier == 1);
  if (!p.plain) {
    return std::nullopt;
  }
  return LetterKey(c, ctrl);
}

// The length of the UTF-8 character that lead byte `b` starts, or 0 for a
// byte no character starts with (a continuation byte, 0xC0, 0xC1, 0xF5 up).
size_t Utf8Length(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) {
    return 2;
  }
  if (b >= 0xE0 && b <= 0xEF) {
    return 3;
  }
  if (b >= 0xF0 && b <= 0xF4) {
    return 4;
  }
  return 0;
}

// True when `utf8` (as many bytes as its lead byte says) is one well-formed
// character: each byte after the first a continuation, and no overlong
// form, surrogate or code point past U+10FFFF.
bool WellFormed(std::string_view utf8) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(utf8[k]); };
  for (size_t k = 1; k < utf8.size(); ++k) {
    if ((at(k) & 0xC0) != 0x80) {
      return false;
    }
  }
  if (utf8.size() == 3) {
    return !(at(0) == 0xE0 && at(1) < 0xA0) && !(at(0) == 0xED && at(1) >= 0xA0);
  }
  if (utf8.size() == 4) {
    return !(at(0) == 0xF0 && at(1) < 0x90) && !(at(0) == 0xF4 && at(1) >= 0x90);
  }
  return true;
}

// The key of one typed character beyond ASCII: its code page 437 byte when
// the code page holds it among its letters and signs from 0x80, otherwise
// the key that says the character cannot be taken. The PC's glyphs of the
// control codes (U+263A for code 1) are not taken, so a typed smiley never
// acts as Ctrl+A.
Key NonAsciiKey(std::string_view utf8) {
  const std::optional<std::string> cp437 = text::Utf8ToCp437Exactly(utf8);
  if (cp437 && cp437->size() == 1 && static_cast<unsigned char>((*cp437)[0]) >= 0x80) {
    return CharKey((*cp437)[0]);
  }
  return key::kForeignCharacter;
}

bool IsParamByte(unsigned char b) {
  return b >= 0x20 && b <= 0x3F;
}
bool IsFinalByte(unsigned char b) {
  return b >= 0x40 && b <= 0x7E;
}

}  // namespace

ParsedInput ParseTerminalInput(std::string_view bytes, bool flush) {
  ParsedInput out;
  size_t i = 0;
  const auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  while (i < bytes.size()) {
    const unsigned char b = at(i);
    if (b == 0x1B) {
      if (i + 1 >= bytes.size()) {
        if (!flush) {
          break;  // the rest of a sequence may still come
        }
        out.keys.push_back(key::kEsc);
        ++i;
        continue;
      }
      const unsigned char kind = at(i + 1);
      if (kind != '[' && kind != 'O') {
        // ESC before anything else is the Esc key; the byte after it is a
        // key of its own.
        out.keys.push_back(key::kEsc);
        ++i;
        continue;
      }
      size_t j = i + 2;
      if (kind == '[' && j < bytes.size() && at(j) == '[') {
        // Linux console F1-F5: ESC [ [ A .. E.
        if (j + 1 >= bytes.size()) {
          if (!flush) {
            break;
          }
          i = bytes.size();
          continue;
        }
        const unsigned char c = at(j + 1);
        if (c >= 'A' && c <= 'E') {
          out.keys.push_back(ExtendedKey(keys::kF1 + (c - 'A')));
        }
        i = j + 2;
        continue;
      }
      // Parameters and intermediates, then one final byte.
      while (j < bytes.size() && IsParamByte(at(j))) {
        ++j;
      }
      if (j >= bytes.size()) {
        if (!flush) {
          break;
        }
        i = j;  // a sequence that will not be finished is dropped
        continue;
      }
      if (!IsFinalByte(at(j))) {
        // A broken sequence: drop what came so far, and read the byte that
        // broke it as a key of its own.
        i = j;
        continue;
      }
      const std::string_view params = bytes.substr(i + 2, j - (i + 2));
      const char final_byte = bytes[j];
      const std::optional<Key> k =
          kind == '[' ? CsiKey(params, final_byte) : Ss3Key(params, final_byte);
      if (k) {
        out.keys.push_back(*k);
      }
      i = j + 1;
      continue;
    }
    if (b >= 0x80) {
      const size_t len = Utf8Length(b);
      if (len == 0) {
        ++i;  // not the start of a character: dropped
        continue;
      }
      if (i + len > bytes.size()) {
        // The rest of the character may still come; a part that stays
        // alone is dropped, unless a byte that cannot continue it is there.
        bool broken = false;
        for (size_t k = i + 1; k < bytes.size(); ++k) {
          broken = broken || (at(k) & 0xC0) != 0x80;
        }
        if (!flush && !broken) {
          break;
        }
        ++i;
        continue;
      }
      const std::string_view character = bytes.substr(i, len);
      if (!WellFormed(character)) {
        ++i;  // the bytes after the lead are read again on their own
        continue;
      }
      out.keys.push_back(NonAsciiKey(character));
      i += len;
      continue;
    }
    ++i;
    if (b == 0x03) {
      out.interrupt = true;
    } else if (b == 0x1A) {
      out.suspend = true;
    } else if (b == 0x7F || b == 0x08) {
      out.keys.push_back(key::kBackspace);
    } else if (b == '\r' || b == '\n') {
      out.keys.push_back(key::kEnter);
    } else if (b != 0) {
      // NUL would read as the start of an extended key.
      out.keys.push_back(CharKey(static_cast<char>(b)));
    }
  }
  out.consumed = i;
  return out;
}

int EscapeDelayMs(const char* escdelay) {
  if (escdelay == nullptr || *escdelay == '\0') {
    return kDefaultEscapeDelayMs;
  }
  const std::string_view text(escdelay);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 ||
      value > kLongestEscapeDelayMs) {
    return kDefaultEscapeDelayMs;
  }
  return value;
}

}  // namespace platform

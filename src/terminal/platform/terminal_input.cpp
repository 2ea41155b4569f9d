#include "platform/terminal_input.h"

#include <optional>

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
      return ctrl ? key::kCtrlF4 : ExtendedKey(keys::kF1 + 3);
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
      return ctrl ? key::kCtrlF4 : ExtendedKey(keys::kF1 + 3);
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
    ++i;
    if (b == 0x03) {
      out.interrupt = true;
    } else if (b == 0x1A) {
      out.suspend = true;
    } else if (b == 0x7F || b == 0x08) {
      out.keys.push_back(key::kBackspace);
    } else if (b == '\r' || b == '\n') {
      out.keys.push_back(key::kEnter);
    } else if (b != 0 && b < 0x80) {
      // NUL would read as the start of an extended key; bytes above 127
      // (the rest of UTF-8 characters) have no PC key.
      out.keys.push_back(CharKey(static_cast<char>(b)));
    }
  }
  out.consumed = i;
  return out;
}

}  // namespace platform

/*
 * Turns raw terminal bytes into keys in one pass from the front and reports how many bytes were
 * used. Without `flush`, parsing can stop at an unfinished escape sequence and leave it out of
 * `consumed`, so the caller has to keep that tail and pass it again with the bytes that follow.
 * With `flush`, a lone ESC at the end becomes the Esc key and a longer fragment is dropped.
 */
#include "platform/terminal_input.h"

#include <optional>

namespace platform {

namespace {

// The key of a CSI sequence "ESC [ params final", or nullopt when unknown.
std::optional<Key> CsiKey(std::string_view params, char final_byte) {
  // Modifier 5 is Ctrl (xterm's "1;5H" form).
  int first = 0;
  // 1 is xterm's value for no modifier, so "ESC [ H", which has no parameters, is plain Home.
  int modifier = 1;
  size_t i = 0;
  while (i < params.size() && params[i] >= '0' && params[i] <= '9') {
    first = first * 10 + (params[i] - '0');
    ++i;
  }
  if (i < params.size() && params[i] == ';') {
    ++i;
    modifier = 0;
    while (i < params.size() && params[i] >= '0' && params[i] <= '9') {
      modifier = modifier * 10 + (params[i] - '0');
      ++i;
    }
  }
  // The match is exact: 6, xterm's Ctrl+Shift, gives the same key as no modifier.
  const bool ctrl = modifier == 5;
  switch (final_byte) {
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
      return ExtendedKey(keys::kF1);
    case 'Q':
      return ExtendedKey(keys::kF1 + 1);
    case 'R':
      return ctrl ? key::kCtrlF3 : ExtendedKey(keys::kF1 + 2);
    case 'S':
      return ctrl ? key::kCtrlF4 : ExtendedKey(keys::kF1 + 3);
    case 'Z':
      return std::nullopt;  // Shift+Tab
    // A tilde names no key by itself; the first parameter does, in the switch below.
    case '~':
      break;
    default:
      return std::nullopt;
  }
  switch (first) {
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
      return ExtendedKey(keys::kF1 + (first - 11));
    case 13:
      return ctrl ? key::kCtrlF3 : ExtendedKey(keys::kF1 + 2);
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
      return ExtendedKey(keys::kF1 + 6 + (first - 18));
    case 25:  // Ctrl+F3 to Ctrl+F6 on the Linux console and rxvt
    case 26:
      // This relies on the codes of Ctrl+F3 and Ctrl+F4 being consecutive: 25 gives kCtrlF3 and 26
      // the code after it.
      return ExtendedKey(keys::kCtrlF3 + (first - 25));
    case 28:
    case 29:
      return ExtendedKey(keys::kCtrlF5 + (first - 28));
    default:
      return std::nullopt;
  }
}

// The key of an SS3 sequence "ESC O x".
std::optional<Key> Ss3Key(char c) {
  switch (c) {
    case 'A':
      return key::kUp;
    case 'B':
      return key::kDown;
    case 'C':
      return key::kRight;
    case 'D':
      return key::kLeft;
    case 'H':
      return key::kHome;
    case 'F':
      return key::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      // P to S are consecutive letters, so 'R' gives kF1 + 2.
      return ExtendedKey(keys::kF1 + (c - 'P'));
    case 'M':
      return key::kEnter;  // keypad Enter
    default:
      return std::nullopt;
  }
}

}  // namespace

ParsedInput ParseTerminalInput(std::string_view bytes, bool flush) {
  ParsedInput out;
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1B) {
      // A last ESC may be the Esc key or the start of a sequence still arriving; `flush` is how
      // the caller says that nothing more is coming.
      if (i + 1 >= bytes.size()) {
        if (!flush) {
          break;
        }
        out.keys.push_back(key::kEsc);
        ++i;
        continue;
      }
      const char kind = bytes[i + 1];
      if (kind == '[') {
        // CSI: parameters 0x30-0x3F, intermediates 0x20-0x2F, a final 0x40-0x7E.
        size_t j = i + 2;
        while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) >= 0x20 &&
               static_cast<unsigned char>(bytes[j]) <= 0x3F) {
          ++j;
        }
        if (j >= bytes.size()) {
          if (!flush) {
            // Leaves the outer loop with `i` still on the ESC, so the whole fragment can be parsed
            // again.
            break;
          }
          i = j;  // an unfinished sequence that will not finish: dropped
          continue;
        }
        const auto fin = static_cast<unsigned char>(bytes[j]);
        // The second '[' is itself in the range of final bytes, so this test has to come before
        // the general one; otherwise "ESC [ [ A" would end at that bracket and the 'A' would come
        // out as a typed letter.
        if (bytes[i + 2] == '[' && j == i + 2 && j + 1 < bytes.size()) {
          // Linux console F1-F5: ESC [ [ A .. E
          const char c = bytes[i + 3];
          if (c >= 'A' && c <= 'E') {
            out.keys.push_back(ExtendedKey(keys::kF1 + (c - 'A')));
          }
          i += 4;
          continue;
        }
        if (fin >= 0x40 && fin <= 0x7E) {
          if (auto k = CsiKey(bytes.substr(i + 2, j - (i + 2)), static_cast<char>(fin))) {
            out.keys.push_back(*k);
          }
        }
        // The sequence is used up even when it gave no key, which keeps its bytes from showing up
        // as typed characters.
        i = j + 1;
        continue;
      }
      if (kind == 'O') {
        if (i + 2 >= bytes.size()) {
          if (!flush) {
            break;
          }
          i = bytes.size();
          continue;
        }
        if (auto k = Ss3Key(bytes[i + 2])) {
          out.keys.push_back(*k);
        }
        i += 3;
        continue;
      }
      // ESC followed by something else: Esc, then that byte as its own key.
      out.keys.push_back(key::kEsc);
      // Just the ESC is used here, so the next byte gets a full round of its own: "ESC ESC [ A"
      // gives Esc and then Up.
      ++i;
      continue;
    }
    // Ctrl+C sets a flag instead of adding a key, and parsing goes on, so keys typed around it are
    // still returned.
    if (b == 0x03) {
      out.interrupt = true;
      ++i;
      continue;
    }
    if (b == 0x7F || b == 0x08) {
      out.keys.push_back(key::kBackspace);
    } else if (b == '\r' || b == '\n') {
      out.keys.push_back(key::kEnter);
    } else if (b < 0x80) {
      out.keys.push_back(CharKey(static_cast<char>(b)));
    }
    // Bytes from 0x80 up are used without giving a key, so a UTF-8 letter outside ASCII leaves
    // nothing behind.
    ++i;
  }
  out.consumed = i;
  return out;
}

}  // namespace platform

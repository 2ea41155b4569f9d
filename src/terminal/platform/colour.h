#pragma once

// Colours of the 16-colour text palette. A cell's attribute byte holds the
// background in bits 4-6 and the foreground in bits 0-3, as in colour text
// video memory, so screen images copy straight into the cell array.

#include <cstdint>

namespace platform {

struct Colour {
  uint8_t fg = 7;  // 0-15
  uint8_t bg = 0;  // 0-7

  // The attribute byte of this colour pair.
  constexpr uint8_t Attr() const { return static_cast<uint8_t>(((bg & 7) << 4) | (fg & 15)); }
  // The colour pair of an attribute byte; the blink bit is ignored.
  static constexpr Colour FromAttr(uint8_t attr) {
    return Colour{static_cast<uint8_t>(attr & 15), static_cast<uint8_t>((attr >> 4) & 7)};
  }
  friend constexpr bool operator==(Colour, Colour) = default;
};

namespace colours {
inline constexpr Colour kBar{15, 1};           // menu bar titles, pull-down boxes and items
inline constexpr Colour kHighlight{15, 4};     // highlighted title or item
inline constexpr Colour kWindow{15, 4};        // feature windows: frames and data
inline constexpr Colour kHeading{14, 4};       // headings, prompts and key hints in windows
inline constexpr Colour kShade{9, 0};          // shading that removes a window
inline constexpr Colour kGreyOnRed{7, 4};      // unplayed rows, some hints
inline constexpr Colour kYellowOnBlue{14, 1};  // headings inside blue boxes
inline constexpr Colour kPlain{7, 0};          // light grey on black
}  // namespace colours

}  // namespace platform

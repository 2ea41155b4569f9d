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

// The colour of every element the screens draw, by role: screens name a role,
// never a colour pair. Roles may share a pair (a highlighted menu item and a
// feature window are both white on red) and still change apart.
namespace colours {

// A role's colour pair. The screen keeps three bits of background, so a
// background above 7 (or a foreground above 15) does not compile.
consteval Colour Role(int fg, int bg) {
  if (fg < 0 || fg > 15 || bg < 0 || bg > 7) {
    throw "a colour the text screen cannot show";
  }
  return Colour{static_cast<uint8_t>(fg), static_cast<uint8_t>(bg)};
}

// The main screen and the menus.
inline constexpr Colour kBar = Role(15, 1);           // bar titles, pull-down boxes and items
inline constexpr Colour kHighlight = Role(15, 4);     // the highlighted title or item
inline constexpr Colour kMenuEmphasis = Role(14, 1);  // an emphasised item ("** POWER PICKS **")
inline constexpr Colour kMenuEmphasisHighlight = Role(14, 4);  // the same item highlighted
inline constexpr Colour kVersion = Role(7, 1);                 // the version on the main screen
inline constexpr Colour kSelector = Role(15, 4);               // week selector box and entries
inline constexpr Colour kSelectorHighlight = Role(15, 1);      // the highlighted week
inline constexpr Colour kShade = Role(9, 0);                   // shading that removes a window
inline constexpr Colour kPlain = Role(7, 0);  // the cleared screen of the exit notice
// Feature windows.
inline constexpr Colour kWindow = Role(15, 4);   // frames and data
inline constexpr Colour kHeading = Role(14, 4);  // headings, prompts and key hints
inline constexpr Colour kDimmed = Role(7, 4);    // unplayed games, the Left/Right hint, choosers
inline constexpr Colour kPanel = Role(15, 1);    // boxes over a window: totals, entries
inline constexpr Colour kPanelHeading = Role(14, 1);  // headings and choices inside those boxes
inline constexpr Colour kSelectedRow = Role(15, 1);   // the chosen row of a list that picks one
// Team pickers: the list in the box, and the selected name.
inline constexpr Colour kHomePicker = Role(15, 4);
inline constexpr Colour kHomePickerHeading = Role(14, 4);
inline constexpr Colour kHomePickerMark = Role(14, 1);
inline constexpr Colour kAwayPicker = Role(15, 1);
inline constexpr Colour kAwayPickerHeading = Role(14, 1);
inline constexpr Colour kAwayPickerMark = Role(14, 4);
inline constexpr Colour kTeamListMark = Role(15, 1);  // the View Teams picker
// Setup Program: its items, the highlighted one, the field being typed and
// the picked team.
inline constexpr Colour kSetupItem = Role(15, 4);
inline constexpr Colour kSetupItemHighlight = Role(15, 1);
inline constexpr Colour kSetupField = Role(4, 6);
inline constexpr Colour kSetupPickerMark = Role(14, 1);
// Entry fields while they are edited, and once they are left.
inline constexpr Colour kLineField = Role(12, 0);
inline constexpr Colour kLineFieldLeft = Role(0, 4);
inline constexpr Colour kScoreField = Role(11, 0);
inline constexpr Colour kScoreFieldLeft = Role(0, 3);
inline constexpr Colour kTotalField = Role(11, 0);
inline constexpr Colour kTotalFieldLeft = Role(0, 3);
inline constexpr Colour kLineRangeField = Role(14, 4);
inline constexpr Colour kLineRangeFieldLeft = Role(4, 6);
// The Utilities screens: the highlighted row of Missing Data and Write to
// File, and Write to File's option and file name fields.
inline constexpr Colour kListCursor = Role(15, 1);
inline constexpr Colour kFileField = Role(14, 4);
inline constexpr Colour kFileFieldLeft = Role(4, 6);

}  // namespace colours

}  // namespace platform

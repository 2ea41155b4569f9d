#pragma once

// The paged team list of the entry screens and the team views, in its box
// at rows 5 to 20, columns 3 to 25: a title on row 6, 13 names a page at
// column 5 on rows 7 to 19, the selected name highlighted, letter jumps to
// the first team of a letter, Up, Down and Tab (one page) with the wrap rule.

#include <string_view>
#include <vector>

#include "data/records.h"
#include "platform/colour.h"
#include "shell/context.h"

namespace shell {

inline constexpr int kTeamsPerPage = 13;

// The team number a typed lower-case letter selects, or 0 for none: the
// first team whose name starts with the letter (either case). On the sample
// season's 86-team list that is the fixed jump table's team; an 86-team list
// with no name of the letter keeps the fixed table's jump.
int TeamJump(char letter, const std::vector<data::NameText>& names);

// The first team number of the page holding team `selected` (1, 14, 27, ...).
int TeamPageStart(int selected);

// Draws the page holding `selected`: names in `list`, the selected one again
// in `highlight`, then the colours back at `list`. Rows past the last team
// are blanked (15 spaces).
void DrawTeamPage(platform::Screen& screen,
                  const std::vector<data::NameText>& names,
                  int selected,
                  platform::Colour list,
                  platform::Colour highlight);

// How one picker looks: the box and the names in `list`, its title (and the
// Esc hint over the top border, when it has one) in `heading`, the selected
// name in `mark`.
struct TeamPickerLook {
  std::string_view title;
  platform::Colour list;
  platform::Colour heading;
  platform::Colour mark;
  bool esc_hint = false;  // "(ESC) To Exit" at row 5, column 5
};

// Draws the picker's box with its title; the colours are left at `list`.
void DrawTeamPickerBox(platform::Screen& screen, const TeamPickerLook& look);

// Draws the box, then runs the picker as RunTeamPicker does.
int PickTeam(Context& ctx,
             const std::vector<data::NameText>& names,
             int& selected,
             const TeamPickerLook& look);

// Runs the picker from `selected` until Enter or Esc and returns that key's
// code; `selected` holds the team chosen. The page is redrawn after every key.
int RunTeamPicker(Context& ctx,
                  const std::vector<data::NameText>& names,
                  int& selected,
                  platform::Colour list,
                  platform::Colour highlight);

}  // namespace shell

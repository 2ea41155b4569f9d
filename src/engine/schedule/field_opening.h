#pragma once

// A stored figure as the text an entry field opens with. A field holds only
// so many characters; a figure that does not fit (an imported line of
// 7.3333, a score of 105 in a two-digit field) opens rounded to what fits,
// or blank when nothing does, and accepting that text as it opened keeps
// the stored figure. Opening a field and accepting it never changes what is
// stored; only typing does.

#include <string>
#include <string_view>

namespace schedule {

struct FieldOpening {
  std::string text;
  // The text reads back as the stored figure itself.
  bool exact = true;
};

// `value` (0 or more) in at most `width` characters: its shortest text when
// that fits, else rounded to the most decimals that fit, trailing zeros
// dropped ("7.333" for 7.3333 in five); blank, not exact, when not even the
// whole number fits.
FieldOpening FigureOpening(float value, int width);

// True when `accepted`, a field's text as the editor gave it back, is the
// text of a figure the field could not hold exactly, as it opened: the
// stored figure stands.
bool KeepsStored(const FieldOpening& opening, std::string_view accepted);

}  // namespace schedule

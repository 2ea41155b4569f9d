#pragma once

// Every number on the screen is printed in one of two ways: the plain number
// format (a sign position, the shortest decimal form with at most 7
// significant digits, no leading zero before a point, a trailing blank), or a
// number picture such as "##.##" or "+##.#". A value too wide for its picture
// is printed in full behind a "%".

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

// " 3 ", "-7.5 ", "-.5 ", " 0 ", " 107.8333 ".
std::string PlainNumber(float value);
std::string PlainNumber(int value);

// The value in a number picture: "#" digit positions, "." the point, a
// leading "+" always shows the sign; other characters print as they stand.
// Rounds half away from zero on the value's shortest decimal form; a value
// that rounds to zero prints without a minus sign.
// "###.#" 107.8333 -> "107.8"; ".###" 1 -> "%1.000"; ".###%" 0.625 -> ".625%".
std::string Picture(float value, std::string_view picture);

// A stake in units as the screens and the text reports show it, whole in
// five cells: two decimals below 100, one below 1000, none from there up
// (0.756 -> " 0.76", 250 -> "250.0", 500.04 -> "500.0", 10000 -> "10000");
// a stake of 100000 units or more in the overflow form.
std::string StakeFigure(double stake);

// The value rounded as a picture with `decimals` decimals rounds it, written
// in full with a digit before the point and no blanks: 0.765 -> "0.765"
// (3), -42.25 -> "-42.25" (2), 1 -> "1.000" (3); "NaN", "Inf" and "-Inf"
// for the values that are no number.
std::string Decimals(float value, int decimals);

// A figure (a plain number, a picture's text, a record such as "7-3-1") as
// it shows in a field of `width` cells: as it stands when it fits, else
// without the sign position of a positive figure; with `may_touch_next`
// (the field ends at a name, a label or a border), first without the blank
// after it, then without the sign position, then without both. Else in the
// overflow form, a "%" before the figure without its blanks, cut at the
// field's edge. A figure in the overflow form always leaves the field's
// last cell blank, so it never runs into the next field.
// " 32767 " in 6 cells -> "32767 " (touching: " 32767"), in 5 -> "%327 "
// (touching: "32767"); "-32768 " in 6 -> "%-327 " (touching: "-32768");
// "%-1533.4" in 9 -> "%-1533.4", in 8 -> "%-1533. ".
std::string FitFigure(std::string_view figure, int width, bool may_touch_next = false);

}  // namespace shell

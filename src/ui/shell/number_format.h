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

}  // namespace shell

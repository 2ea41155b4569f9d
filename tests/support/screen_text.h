#pragma once

// Reading the cell screen back as text and colours: what the tests and the
// golden screens assert on. Kept in the platform's namespace beside the
// Screen it reads, so calls find it by their argument.

#include <string>

#include "platform/screen.h"

namespace platform {

// UTF-8 text of `len` cells from (row, col).
std::string TextAt(const Screen& screen, int row, int col, int len);
// UTF-8 text of a whole row, trailing spaces kept.
std::string RowText(const Screen& screen, int row);
// The colour of the cell at (row, col).
Colour ColourAt(const Screen& screen, int row, int col);
// The 25 rows as UTF-8 text, one line each, trailing spaces removed.
std::string ScreenText(const Screen& screen);

}  // namespace platform

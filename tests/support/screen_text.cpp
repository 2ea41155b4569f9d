/*
 * Reads screen cells back as UTF-8 text and colours, counting rows and columns from 1.
 */
#include "support/screen_text.h"

#include "text/cp437.h"

namespace platform {

std::string TextAt(const Screen& screen, int row, int col, int len) {
  std::string cp437;
  // A run is cut at the last column: col = kCols with len = 5 gives one cell.
  for (int c = col; c < col + len && c <= kCols; ++c) {
    cp437 += static_cast<char>(screen.At(row, c).ch);
  }
  return text::Cp437ToUtf8(cp437);
}

std::string RowText(const Screen& screen, int row) {
  return TextAt(screen, row, 1, kCols);
}

Colour ColourAt(const Screen& screen, int row, int col) {
  return Colour::FromAttr(screen.At(row, col).attr);
}

std::string ScreenText(const Screen& screen) {
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    std::string line = RowText(screen, row);
    // A blank row trims to nothing but still adds its newline.
    while (!line.empty() && line.back() == ' ') {
      line.pop_back();
    }
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace platform

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/terminal.h"

namespace platform {
namespace {

TEST(RowsAsTerminalText, ColoursEachRunAndDrawsEveryByteAsItsGlyph) {
  Screen screen;
  screen.SetColour(Colour{15, 1});
  screen.Put(2, 3, "\xC9\x1B[");  // a frame corner, then an ESC byte and "["
  screen.SetColour(Colour{4, 7});
  screen.Put(2, 6, "x");
  const std::string text = RowsAsTerminalText(screen, 2, 2, 3, 6);
  EXPECT_EQ(text, "  \033[0;97;44m╔←[\033[0;31;47mx\033[0m\n");
  // The only ESC bytes are the three colour sequences: the data's ESC is a glyph.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\x1B'), 3);
}

}  // namespace
}  // namespace platform

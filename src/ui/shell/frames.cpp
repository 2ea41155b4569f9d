#include "shell/frames.h"

#include <algorithm>

#include "platform/colour.h"
#include "platform/cp437.h"
#include "shell/number_format.h"

namespace shell {

using platform::Screen;
namespace colours = platform::colours;

void DrawBox(Screen& screen, int row, int col, int width, int rows) {
  const int inner = std::max(width - 2, 0);
  for (int r = 0; r < rows; ++r) {
    std::string line;
    if (r == 0) {
      line = std::string(1, glyph::kTopLeft) + std::string(inner, glyph::kHorizontal) +
             glyph::kTopRight;
    } else if (r == rows - 1) {
      line = std::string(1, glyph::kBottomLeft) + std::string(inner, glyph::kHorizontal) +
             glyph::kBottomRight;
    } else {
      line = std::string(1, glyph::kVertical) + std::string(inner, ' ') + glyph::kVertical;
    }
    screen.Put(row + r, col, line);
  }
}

void Shade(Screen& screen, int row, int col, int count) {
  screen.SetColour(colours::kShade);
  screen.Put(row, col, std::string(static_cast<size_t>(std::max(count, 0)), glyph::kLightShade));
}

void ShadeRows(Screen& screen, int first, int last, int col, int count) {
  for (int row = first; row <= last; ++row) {
    Shade(screen, row, col, count);
  }
}

void DrawResultWindow(Screen& screen) {
  screen.SetColour(colours::kWindow);
  DrawBox(screen, 5, 3, 75, 16);
  screen.Put(5, 3,
             std::string(1, glyph::kTopLeft) + std::string(59, glyph::kHorizontal) +
                 std::string(13, ' ') + glyph::kHorizontal + glyph::kTopRight);
  DrawScrollHints(screen);
}

void DrawScrollHints(Screen& screen) {
  screen.SetColour(colours::kHeading);
  screen.Put(5, 63, std::string("(") + glyph::kArrowUp + glyph::kArrowDown + ")To Scroll");
  screen.Put(20, 63, "(ESC) To Exit");
  screen.SetColour(colours::kWindow);
}

void DrawProgressBox(Screen& screen, int row, int col, std::string_view label) {
  screen.SetColour(colours::kWindow);
  DrawBox(screen, row, col, 20, 4);
  screen.SetColour(colours::kHeading);
  screen.Put(row + 1, col + 2, label);
  screen.SetColour(colours::kWindow);
}

void PrintProgress(Screen& screen,
                   int row,
                   int n_col,
                   int n,
                   int of_col,
                   int count_col,
                   int count) {
  screen.SetColour(colours::kWindow);
  screen.Put(row, n_col, PlainNumber(n));
  screen.Put(row, of_col, "Of");
  screen.Put(row, count_col, PlainNumber(count));
}

void DrawColumnHeadings(Screen& screen, int row, std::span<const ColumnHeading> columns) {
  for (const ColumnHeading& column : columns) {
    screen.Put(row, column.col, column.heading);
    screen.Put(row + 1, column.col, column.rule);
  }
}

void ShowMessage(Context& ctx, const std::vector<std::string>& lines, int top_row) {
  Screen& screen = ctx.screen;
  const platform::Colour saved = screen.CurrentColour();
  const int width = 62;
  const int rows = static_cast<int>(lines.size()) + 4;
  const int top = top_row > 0 ? top_row : std::max(3, 12 - rows / 2);
  screen.SetColour(colours::kWindow);
  DrawBox(screen, top, 10, width, rows);
  screen.SetColour(colours::kHeading);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Messages may quote file names or data; they go through the CP437 map
    // like every cell, cut to the box.
    std::string text = platform::Utf8ToCp437(lines[i]);
    text.resize(std::min(text.size(), static_cast<size_t>(width - 4)));
    screen.Put(top + 1 + static_cast<int>(i), 12, text);
  }
  screen.SetColour(colours::kWindow);
  screen.Put(top + rows - 2, 12, "Press any key to go on");
  screen.SetColour(saved);
  ctx.keyboard.Wait();
}

}  // namespace shell

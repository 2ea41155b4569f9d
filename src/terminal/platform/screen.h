#pragma once

// The 80x25 text screen held in memory: one Cell of (CP437 character byte,
// attribute byte) per position, row-major from the top-left corner, laid out
// like colour text video memory. Rows and columns are 1-based in this API; the
// conversion to array indices happens only inside Screen.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/colour.h"

namespace platform {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape { kUnderline, kBlock };

struct Cursor {
  int row = 1;
  int col = 1;
  bool visible = false;
  CursorShape shape = CursorShape::kUnderline;
  friend bool operator==(const Cursor&, const Cursor&) = default;
};

class Screen {
 public:
  Screen();

  // The cell at (row, col), 1-based; positions outside the screen are clamped.
  const Cell& At(int row, int col) const;
  const std::array<Cell, kRows * kCols>& Cells() const { return cells_; }

  // The current colours, used by every writer below.
  void SetColour(Colour colour) { colour_ = colour; }
  Colour CurrentColour() const { return colour_; }

  // Moves the cursor; the print position follows it.
  void Locate(int row, int col);
  const Cursor& CursorState() const { return cursor_; }
  void ShowCursor(bool visible) { cursor_.visible = visible; }
  void SetCursorShape(CursorShape shape) { cursor_.shape = shape; }

  // Prints CP437 bytes at the cursor in the current colours and moves the
  // cursor past them. Text that runs past column 80 continues on the next
  // row; past row 25 it is dropped (the screen never scrolls).
  void Print(std::string_view cp437);
  // Locate(row, col), then Print(cp437).
  void Put(int row, int col, std::string_view cp437);
  // Sets the colour of len cells from (row, col) without changing their text.
  void FillColour(int row, int col, int len, Colour colour);
  // Fills the whole screen with spaces in the current colours; cursor to (1,1).
  void Clear();
  // Copies raw (character, attribute) byte pairs into the cell array from
  // byte offset `offset`; bytes beyond the 4000 of the screen are dropped.
  void CopyIn(size_t offset, std::span<const uint8_t> bytes);

 private:
  std::array<Cell, kRows * kCols> cells_;
  Colour colour_ = colours::kPlain;
  Cursor cursor_;
};

}  // namespace platform

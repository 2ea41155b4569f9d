/*
 * Keeps the text screen as an array of cells that printing, recolouring and raw copies change in
 * place. Print takes its position from the cursor and its colours from the current colour, so both
 * must be set beforehand. Out-of-range positions are clamped, skipped or dropped, so no write
 * leaves the array.
 */
#include "platform/screen.h"

#include <algorithm>

namespace platform {

namespace {
int Index(int row, int col) {
  row = std::clamp(row, 1, kRows);
  col = std::clamp(col, 1, kCols);
  return (row - 1) * kCols + (col - 1);
}
}  // namespace

Screen::Screen() {
  cells_.fill(Cell{});
}

const Cell& Screen::At(int row, int col) const {
  return cells_[Index(row, col)];
}

void Screen::Locate(int row, int col) {
  cursor_.row = std::clamp(row, 1, kRows);
  // Column 81 is allowed: it means the row is full, and Print wraps only when another character
  // follows.
  cursor_.col = std::clamp(col, 1, kCols + 1);
}

void Screen::Print(std::string_view cp437) {
  const uint8_t attr = colour_.Attr();
  for (char c : cp437) {
    if (cursor_.col > kCols) {
      if (cursor_.row >= kRows) {
        return;
      }
      cursor_.row++;
      cursor_.col = 1;
    }
    Cell& cell = cells_[Index(cursor_.row, cursor_.col)];
    cell.ch = static_cast<uint8_t>(c);
    cell.attr = attr;
    cursor_.col++;
  }
}

void Screen::Put(int row, int col, std::string_view cp437) {
  Locate(row, col);
  Print(cp437);
}

void Screen::FillColour(int row, int col, int len, Colour colour) {
  // A row off the screen is ignored here, since Index would clamp it and recolour an edge row.
  if (row < 1 || row > kRows) {
    return;
  }
  for (int c = std::max(col, 1); c < col + len && c <= kCols; ++c) {
    cells_[Index(row, c)].attr = colour.Attr();
  }
}

void Screen::Clear() {
  cells_.fill(Cell{' ', colour_.Attr()});
  cursor_.row = 1;
  cursor_.col = 1;
}

void Screen::CopyIn(size_t offset, std::span<const uint8_t> bytes) {
  const size_t total = cells_.size() * 2;
  for (size_t i = 0; i < bytes.size() && offset + i < total; ++i) {
    // Even offsets are characters, odd ones attributes: offset 161 is the attribute of cell 80,
    // row 2 column 1.
    const size_t at = offset + i;
    Cell& cell = cells_[at / 2];
    if (at % 2 == 0) {
      cell.ch = bytes[i];
    } else {
      cell.attr = bytes[i];
    }
  }
}

}  // namespace platform

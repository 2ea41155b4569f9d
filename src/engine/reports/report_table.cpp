/*
 * Builds report tables and looks their cells up by key. NewTable sets the columns first, since
 * AddRow checks each row's width against them; At finds a cell through its column's position, so
 * rows must keep the column order.
 */
#include "reports/report_table.h"

#include <cassert>

namespace reports {

// Counts the hashes directly after the point: "##.##" gives 2, ".###%" stops at the percent sign
// with 3, and "###" gives 0.
int PictureDecimals(std::string_view picture) {
  const size_t point = picture.find('.');
  if (point == std::string_view::npos) {
    return 0;
  }
  int decimals = 0;
  for (size_t i = point + 1; i < picture.size() && picture[i] == '#'; ++i) {
    ++decimals;
  }
  return decimals;
}

size_t ReportTable::ColumnOf(std::string_view key) const {
  for (size_t c = 0; c < columns.size(); ++c) {
    if (columns[c].key == key) {
      return c;
    }
  }
  assert(false && "no such column");
  return 0;
}

const Cell& ReportTable::At(size_t row, std::string_view key) const {
  return rows[row][ColumnOf(key)];
}

const Cell& ReportTable::Summary(std::string_view key) const {
  // Static, because the caller receives a reference that must outlive this call.
  static const Cell kEmpty = EmptyCell();
  for (const NamedCell& figure : summary) {
    if (figure.key == key) {
      return figure.value;
    }
  }
  return kEmpty;
}

void ReportTable::AddRow(std::vector<Cell> cells) {
  assert(cells.size() == columns.size());
  rows.push_back(std::move(cells));
}

ReportTable NewTable(std::string_view name,
                     std::vector<NamedCell> options,
                     std::vector<Column> columns) {
  ReportTable table;
  table.name = name;
  table.options = std::move(options);
  table.columns = std::move(columns);
  return table;
}

const std::string& CellString(const Cell& cell) {
  static const std::string kNone;
  const std::string* text = std::get_if<std::string>(&cell);
  return text ? *text : kNone;
}

}  // namespace reports

#pragma once

// A report as data: typed rows computed once, which every view of the report
// (its screen's text form, CSV, JSON) writes. Each column has a snake_case
// key, unique in its report, and the way its figures are written (the
// picture the screen shows them in, or in full), so two views of one figure
// can only differ in layout.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace reports {

// How a column's figures are written.
struct Format {
  enum class Kind {
    kText,     // UTF-8 text: a team's name, a word
    kInteger,  // a whole number
    kExact,    // a float written in full (a line, a total); shown in `picture` when
               // it has one, else in the plain number format
    kPicture,  // a float in the screens' number picture, rounded as it rounds
    kFlag,     // yes or no
  };
  Kind kind = Kind::kText;
  std::string_view picture;  // the screens' number picture: "##.##", ".###", "+##.#"
};

inline constexpr Format kTextFormat{Format::Kind::kText, {}};
inline constexpr Format kIntegerFormat{Format::Kind::kInteger, {}};
inline constexpr Format kExactFormat{Format::Kind::kExact, {}};
inline constexpr Format kFlagFormat{Format::Kind::kFlag, {}};
constexpr Format PictureFormat(std::string_view picture) {
  return Format{Format::Kind::kPicture, picture};
}
constexpr Format ExactFormat(std::string_view picture) {
  return Format{Format::Kind::kExact, picture};
}

// The decimals a picture shows: 2 for "##.##", 0 for "+##".
int PictureDecimals(std::string_view picture);

// One cell: empty (a figure the report leaves blank), text, a whole number,
// a float, or a flag. Made through the functions below, so a literal never
// turns into the wrong kind.
using Cell = std::variant<std::monostate, std::string, int64_t, float, bool>;
inline Cell EmptyCell() {
  return Cell(std::monostate{});
}
inline Cell TextCell(std::string text) {
  return Cell(std::in_place_type<std::string>, std::move(text));
}
inline Cell IntegerCell(int64_t value) {
  return Cell(std::in_place_type<int64_t>, value);
}
inline Cell NumberCell(float value) {
  return Cell(std::in_place_type<float>, value);
}
inline Cell FlagCell(bool value) {
  return Cell(std::in_place_type<bool>, value);
}

struct Column {
  std::string_view key;  // the CSV header and the JSON key
  Format format;
};

// A named figure beside the rows: an option the report was asked with, or
// one of its summary figures (a team sheet's POWER).
struct NamedCell {
  std::string_view key;
  Cell value;
  Format format = kTextFormat;
};

struct ReportTable {
  std::string_view name;  // as `varsitron report NAME` takes it
  std::vector<NamedCell> options;
  std::vector<NamedCell> summary;
  std::vector<Column> columns;
  std::vector<std::vector<Cell>> rows;  // one cell per column, in column order
  std::string notice;  // what the screen says instead of a list; empty when it lists

  // The column `key`'s position; the key must be one of the columns.
  size_t ColumnOf(std::string_view key) const;
  // Row `row`'s cell of the column `key`.
  const Cell& At(size_t row, std::string_view key) const;
  // The summary figure `key`, or an empty cell.
  const Cell& Summary(std::string_view key) const;
  // Adds a row; it must hold one cell per column.
  void AddRow(std::vector<Cell> cells);
};

// A table without rows: the report `name`, asked with `options`, of `columns`.
ReportTable NewTable(std::string_view name,
                     std::vector<NamedCell> options,
                     std::vector<Column> columns);

// The text of a cell, or "" when it holds no text.
const std::string& CellString(const Cell& cell);

}  // namespace reports

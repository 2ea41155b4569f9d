#pragma once

// The views of a report's typed rows (reports/report_table.h): a figure as
// the screens write it, a line of the text form in the screens' columns,
// and the whole report as CSV or JSON. CSV and JSON write the same figures
// as the screen, in full: shares as decimals, lines exact, no overflow mark.

#include <string>
#include <string_view>
#include <vector>

#include "reports/report_table.h"

namespace utilities {

// A cell as the screens write it: text as it stands, whole numbers and
// exact figures in the plain number format (" 3 ", "-42.25 "), a picture's
// figures in its picture; "" for an empty cell or a flag.
std::string ShownFigure(const reports::Cell& cell, const reports::Format& format);

// A cell as CSV and JSON write it: "0.765" for ".###" .765, "-42.25" for an
// exact -42.25, "12", "true"; "" for an empty cell and a value that is no
// number.
std::string FullFigure(const reports::Cell& cell, const reports::Format& format);

// One line of a report's text form, laid out in the screen's columns (from
// 1) as the screen lays out its row.
class TextLine {
 public:
  // `text` (UTF-8) from `col` on, as the screen puts it.
  void Put(int col, std::string_view text);
  // A figure in its field `col` to `last`, cut as shell::PutCut cuts it
  // (`touches_next`: a name, a label or the border follows the field).
  void PutCut(int col, std::string_view figure, int last, bool touches_next = false);
  // Columns `first` to `last`, blanks at the end left out.
  std::string Text(int first, int last) const;

 private:
  std::vector<std::string> cells_;  // one character each, in UTF-8
};

// One header row of the column keys, then one row per table row.
std::string ReportCsv(const reports::ReportTable& table);
// {"report": name, "options": {...}, "summary": {...} when it has one,
// "notice": ... when the screen has one, "rows": [{key: value, ...}, ...]},
// the rows' keys those of the CSV header; empty cells are null.
std::string ReportJson(const reports::ReportTable& table);

}  // namespace utilities

/*
 * Turns the typed cells of a report table into text for two kinds of reader. The screen's form
 * goes through ShownFigure and is laid out cell by cell in a TextLine, while ReportCsv and
 * ReportJson both draw their float figures from FullFigure, which keeps the two exports in step.
 * Apart from the cells a TextLine gathers between calls, nothing is held here: each function works
 * from its arguments alone.
 */
#include "utilities/report_views.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "data/csv_reader.h"
#include "shell/number_format.h"

namespace utilities {

namespace {

using reports::Cell;
using reports::Format;

// With no precision given, to_chars writes the fewest digits that read back as the same float:
// 0.1f gives "0.1", not the longer expansion its double would show.
std::string Shortest(float value) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

// A number as JSON holds it: the double its full figure reads as, so the
// JSON and the CSV give the same digits.
nlohmann::ordered_json JsonValue(const Cell& cell, const Format& format) {
  if (const auto* integer = std::get_if<int64_t>(&cell)) {
    return *integer;
  }
  if (const auto* flag = std::get_if<bool>(&cell)) {
    return *flag;
  }
  if (const auto* text = std::get_if<std::string>(&cell)) {
    return *text;
  }
  if (std::holds_alternative<float>(cell)) {
    const std::string figure = FullFigure(cell, format);
    // Parsed from the text rather than widened from the float: .765f widened would be written as
    // 0.7649999..., while "0.765" read as a double is written as 0.765.
    double value = 0.0;
    const auto res = std::from_chars(figure.data(), figure.data() + figure.size(), value);
    if (!figure.empty() && res.ec == std::errc()) {
      return value;
    }
  }
  // Reached by an empty cell, and by a float that is infinite or not a number, whose figure is "".
  return nullptr;
}

nlohmann::ordered_json JsonObject(const std::vector<reports::NamedCell>& figures) {
  // Made an object at the start, so that an empty list gives {} and not null.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const reports::NamedCell& figure : figures) {
    object[std::string(figure.key)] = JsonValue(figure.value, figure.format);
  }
  return object;
}

}  // namespace

std::string ShownFigure(const Cell& cell, const Format& format) {
  if (const auto* text = std::get_if<std::string>(&cell)) {
    return *text;
  }
  if (const auto* integer = std::get_if<int64_t>(&cell)) {
    return shell::PlainNumber(static_cast<int>(*integer));
  }
  if (const auto* number = std::get_if<float>(&cell)) {
    return format.picture.empty() ? shell::PlainNumber(*number)
                                  : shell::Picture(*number, format.picture);
  }
  return "";
}

std::string FullFigure(const Cell& cell, const Format& format) {
  if (const auto* text = std::get_if<std::string>(&cell)) {
    return *text;
  }
  if (const auto* integer = std::get_if<int64_t>(&cell)) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, *integer);
    return std::string(buf, res.ptr);
  }
  if (const auto* flag = std::get_if<bool>(&cell)) {
    return *flag ? "true" : "false";
  }
  if (const auto* number = std::get_if<float>(&cell)) {
    // Tested before formatting, as to_chars would write "inf" or "nan" into the figure.
    if (!std::isfinite(*number)) {
      return "";
    }
    return format.kind == Format::Kind::kPicture
               ? shell::Decimals(*number, reports::PictureDecimals(format.picture))
               : Shortest(*number);
  }
  return "";
}

// Columns count from 1, so `col` must be at least 1. Blanks fill any gap before the text, and a
// later Put replaces the cells it covers.
void TextLine::Put(int col, std::string_view text) {
  size_t at = static_cast<size_t>(col - 1);
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so "é" (C3 A9) has length 2 but takes
    // one cell.
    while (i + length < text.size() &&
           (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
      ++length;
    }
    if (cells_.size() <= at) {
      cells_.resize(at + 1, " ");
    }
    cells_[at++] = std::string(text.substr(i, length));
    i += length;
  }
}

void TextLine::PutCut(int col, std::string_view figure, int last, bool touches_next) {
  // Both ends belong to the field: 10 to 14 is 5 cells wide.
  Put(col, shell::FitFigure(figure, std::max(last - col + 1, 0), touches_next));
}

std::string TextLine::Text(int first, int last) const {
  std::string text;
  size_t end = std::min(cells_.size(), static_cast<size_t>(last));
  // With `first` 5, `last` 10 and 8 cells, the eighth blank, `end` goes from 8 to 7 and columns 5
  // to 7 are returned. A line that stops before `first` gives "".
  while (end > static_cast<size_t>(first - 1) && cells_[end - 1] == " ") {
    --end;
  }
  for (size_t i = static_cast<size_t>(first - 1); i < end; ++i) {
    text += cells_[i];
  }
  return text;
}

std::string ReportCsv(const reports::ReportTable& table) {
  std::vector<std::string> header;
  for (const reports::Column& column : table.columns) {
    header.emplace_back(column.key);
  }
  std::string out = data::CsvLine(header);
  for (const std::vector<Cell>& row : table.rows) {
    std::vector<std::string> fields;
    for (size_t c = 0; c < row.size(); ++c) {
      // Cells pair with columns by position, so a row must not hold more cells than the table has
      // columns.
      fields.push_back(FullFigure(row[c], table.columns[c].format));
    }
    out += data::CsvLine(fields);
  }
  return out;
}

std::string ReportJson(const reports::ReportTable& table) {
  nlohmann::ordered_json report;
  report["report"] = std::string(table.name);
  report["options"] = JsonObject(table.options);
  if (!table.summary.empty()) {
    report["summary"] = JsonObject(table.summary);
  }
  if (!table.notice.empty()) {
    report["notice"] = table.notice;
  }
  // An array from the start, so a table without rows writes [] here.
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const std::vector<Cell>& cells : table.rows) {
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    for (size_t c = 0; c < cells.size(); ++c) {
      row[std::string(table.columns[c].key)] = JsonValue(cells[c], table.columns[c].format);
    }
    rows.push_back(std::move(row));
  }
  report["rows"] = std::move(rows);
  // Text the user typed (a team's name) may not be UTF-8; it is written
  // with replacement characters rather than refused.
  return report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace utilities

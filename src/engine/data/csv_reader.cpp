/*
 * Reads CSV text into rows with libcsv and writes fields back in a form it can read. ReadCsv
 * checks the encoding, then feeds the parser a line at a time; OnField and OnRowEnd gather the
 * result in a Collect passed through the parser's data pointer. ReadCsvTable splits off the first
 * row as header, and Column finds fields in it by CsvHeaderKey. AppendCsvField does the quoting
 * for CsvField and CsvLine.
 */
#include "data/csv_reader.h"

#include <csv.h>

#include <cctype>
#include <cstdint>

namespace data {

namespace {

// What the parser's callbacks build up.
struct Collect {
  std::vector<CsvRow> rows;
  CsvRow current;
  int row_start_line = 1;
};

void OnField(void* text, size_t size, void* data) {
  auto* c = static_cast<Collect*>(data);
  // The text lies in the parser's own buffer, which the next field overwrites, so it is copied
  // here.
  c->current.fields.emplace_back(static_cast<const char*>(text), size);
}

void OnRowEnd(int, void* data) {
  auto* c = static_cast<Collect*>(data);
  c->current.line = c->row_start_line;
  c->rows.push_back(std::move(c->current));
  c->current = CsvRow{};
}

std::string LineMessage(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

int LineOf(std::string_view text, size_t at) {
  int line = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i) {
    // CRLF counts once, at its LF; a CR counts only when no LF follows, to match the lines ReadCsv
    // counts.
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      ++line;
    }
  }
  return line;
}

}  // namespace

bool IsUtf8(std::string_view text, size_t* bad_at) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    size_t extra = 0;
    uint32_t code = 0;
    // The smallest code that needs this many bytes: C1 81 decodes to 0x41, below 0x80, and is
    // refused as overlong.
    uint32_t least = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1;
      code = b & 0x1F;
      least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      code = b & 0x0F;
      least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      code = b & 0x07;
      least = 0x10000;
    } else {
      if (bad_at) {
        *bad_at = i;
      }
      return false;
    }
    // The whole sequence must lie inside the text before its bytes are read.
    bool sound = i + extra < n;
    for (size_t k = 1; sound && k <= extra; ++k) {
      sound = (s[i + k] & 0xC0) == 0x80;
      code = (code << 6) | (s[i + k] & 0x3F);
    }
    sound = sound && code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    // The place reported is the first byte of the sequence, even when a later byte is the wrong
    // one.
    if (!sound) {
      if (bad_at) {
        *bad_at = i;
      }
      return false;
    }
    i += extra + 1;
  }
  return true;
}

std::string CsvHeaderKey(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (c == '_' || c == ' ' || c == '\t') {
      continue;
    }
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

Result<std::vector<CsvRow>> ReadCsv(std::string_view text, CsvText kind) {
  using R = Result<std::vector<CsvRow>>;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    text.remove_prefix(3);
  }
  size_t bad_at = 0;
  if (kind == CsvText::kUtf8 && !IsUtf8(text, &bad_at)) {
    return R::Failure(LineMessage(LineOf(text, bad_at), "the text is not UTF-8"));
  }
  csv_parser parser;
  // CSV_STRICT makes a stray quote an error, and CSV_STRICT_FINI does the same for a quoted field
  // still open at the end.
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
    return R::Failure("out of memory reading the CSV text");
  }
  Collect collect;
  // The text goes in a line at a time so each row knows the line it starts
  // on: a line read while no row is under way is where the next row begins.
  int line = 1;
  size_t at = 0;
  std::string failure;
  while (at < text.size()) {
    // A line ends in LF, CRLF or a lone CR (which the parser also takes as
    // the end of a row).
    size_t end = text.find_first_of("\r\n", at);
    // The length leaves out the line end, and a quoted field that runs over several lines is
    // measured line by line.
    if ((end == std::string_view::npos ? text.size() : end) - at > kLongestCsvLine) {
      failure = LineMessage(line, "the line is longer than " + std::to_string(kLongestCsvLine) +
                                      " bytes, more than any row needs");
      break;
    }
    if (end == std::string_view::npos) {
      end = text.size();
    } else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
      end += 2;
    } else {
      end += 1;
    }
    if (parser.pstate == 0) {
      collect.row_start_line = line;
    }
    const size_t length = end - at;
    // The parser stops early on an error, so a short count is the sign of failure.
    if (csv_parse(&parser, text.data() + at, length, OnField, OnRowEnd, &collect) != length) {
      failure =
          csv_error(&parser) == CSV_EPARSE
              ? LineMessage(line,
                            "a quote is out of place (a field with quotes must be quoted whole)")
              : "out of memory reading the CSV text";
      break;
    }
    at = end;
    ++line;
  }
  // This also delivers a last row that has no line end, and is skipped once a line has failed.
  if (failure.empty() && csv_fini(&parser, OnField, OnRowEnd, &collect) != 0) {
    failure = LineMessage(collect.row_start_line, "a quoted field is not closed");
  }
  csv_free(&parser);
  if (!failure.empty()) {
    return R::Failure(failure);
  }
  return std::move(collect.rows);
}

Result<CsvTable> ReadCsvTable(std::string_view text, CsvText kind) {
  using R = Result<CsvTable>;
  auto rows = ReadCsv(text, kind);
  if (!rows) {
    return R::Failure(rows.error());
  }
  if (rows->empty()) {
    return R::Failure("the file has no header row");
  }
  CsvTable table;
  table.header = std::move(rows->front());
  table.rows.assign(std::make_move_iterator(rows->begin() + 1),
                    std::make_move_iterator(rows->end()));
  return table;
}

int CsvTable::Column(std::string_view name) const {
  const std::string key = CsvHeaderKey(name);
  for (size_t i = 0; i < header.fields.size(); ++i) {
    if (CsvHeaderKey(header.fields[i]) == key) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int CsvTable::Column(std::initializer_list<std::string_view> names) const {
  // The order of names decides, not that of the columns.
  for (std::string_view name : names) {
    const int at = Column(name);
    if (at >= 0) {
      return at;
    }
  }
  return -1;
}

void AppendCsvField(std::string& out, std::string_view text) {
  // A leading byte-order mark is quoted too, so a first field keeps it.
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     text.substr(0, 3) == "\xEF\xBB\xBF" ||
                     (!text.empty() && (text.front() == ' ' || text.front() == '\t' ||
                                        text.back() == ' ' || text.back() == '\t'));
  // Outer spaces need quotes because the reader drops them around a bare field.
  if (!quote) {
    out.append(text);
    return;
  }
  out += '"';
  for (char c : text) {
    // A quote inside the field is doubled: a"b is written as "a""b".
    if (c == '"') {
      out += '"';
    }
    out += c;
  }
  out += '"';
}

std::string CsvField(std::string_view text) {
  std::string out;
  AppendCsvField(out, text);
  return out;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) {
      out += ',';
    }
    out += CsvField(fields[i]);
  }
  out += '\n';
  return out;
}

}  // namespace data

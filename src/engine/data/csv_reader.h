#pragma once

// The one CSV reader: quoted fields (with commas, quotes and line breaks
// inside), CRLF or LF line ends, a UTF-8 byte-order mark, and a check that
// the text is UTF-8. Each row keeps the line of the file it starts on, so a
// refused row can be named. Spaces and tabs around an unquoted field are
// dropped (a tab that splits fields is no space); inside quotes they are kept.
// Blank lines are no rows. The fields are split at commas, or at semicolons
// or tabs for a text that says so or whose header line shows it.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/result.h"

namespace data {

struct CsvRow {
  int line = 0;  // the file's line (from 1) on which the row starts
  std::vector<std::string> fields;
};

struct CsvTable {
  CsvRow header;
  std::vector<CsvRow> rows;

  // The index of the header column named `name`, compared without regard to
  // case, '_' and spaces ("Home_Team" finds "home team"); -1 when absent.
  int Column(std::string_view name) const;
  // The first of `names` the header holds; -1 when it holds none.
  int Column(std::initializer_list<std::string_view> names) const;
  // Fails, naming both columns and the header's line, when two header
  // fields name one column (as Column compares names); empty ones aside.
  Status UniqueColumns() const;
};

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing beyond U+10FFFF). On failure `bad_at` is the first bad byte.
bool IsUtf8(std::string_view text, size_t* bad_at = nullptr);

// `name` as header names are compared: lower case, '_' and spaces dropped.
std::string CsvHeaderKey(std::string_view name);

// What a CSV text may hold: UTF-8, as every file must be, or any bytes, for
// side files written before their names were kept as UTF-8 (code page 437
// record bytes beyond ASCII).
enum class CsvText { kUtf8, kRecordBytes };

// The longest line of a CSV file: no row of any file the program reads
// needs more, and a longer one (a run of zero bytes, say) is not parsed.
inline constexpr size_t kLongestCsvLine = 65536;

// The characters a CSV text may split its fields at.
inline constexpr char kCsvComma = ',';
inline constexpr char kCsvSemicolon = ';';
inline constexpr char kCsvTab = '\t';
// The delimiter of a text whose header line shows it (CsvStream finds it).
inline constexpr char kCsvFindDelimiter = '\0';

// The delimiter `header_line` uses: the one of comma, semicolon and tab that
// it holds most often outside quotes; a comma when it holds none (or as many
// commas as either other).
char FindCsvDelimiter(std::string_view header_line);
// The delimiter as a message names it: "," or ";" quoted, or "tab".
std::string CsvDelimiterName(char delimiter);

// Reads CSV text piece by piece and hands each row on as soon as its line
// ends, so a file is never held whole: only the line under way is kept (at
// most kLongestCsvLine bytes). The pieces may be cut anywhere, even inside
// a character or between CR and LF; the rows and the faults are those of
// ReadCsv on the whole text.
class CsvStream {
 public:
  // Takes each row; a failure stops the reading and is what Feed or Finish
  // returns.
  using RowHandler = std::function<Status(CsvRow&& row)>;

  // `delimiter` is kCsvComma, kCsvSemicolon, kCsvTab, or kCsvFindDelimiter
  // for the one the first line that is not blank shows (FindCsvDelimiter).
  explicit CsvStream(CsvText kind = CsvText::kUtf8, char delimiter = kCsvComma);
  ~CsvStream();
  CsvStream(const CsvStream&) = delete;
  CsvStream& operator=(const CsvStream&) = delete;

  // The next piece of the text; every row it ends goes to `on_row`.
  Status Feed(std::string_view piece, const RowHandler& on_row);
  // The end of the text: the last line, even without a line end, and a
  // quote left open. Call once, after the last Feed.
  Status Finish(const RowHandler& on_row);
  // True when the text so far ends with a whole row (a line end outside
  // quotes, or nothing at all): a pipe that stops elsewhere ended early.
  bool AtRowEnd() const;
  // The line the next row (or the row under way) starts on.
  int RowLine() const;
  // The delimiter the fields are split at; kCsvFindDelimiter until the
  // first line that is not blank has come.
  char delimiter() const { return delimiter_; }

 private:
  Status Lines(std::string_view text, bool last, const RowHandler& on_row, size_t& used);
  Status Line(std::string_view line, const RowHandler& on_row);
  void UseDelimiter(char delimiter);

  struct Parser;
  std::unique_ptr<Parser> parser_;
  CsvText kind_;
  char delimiter_;
  std::string pending_;   // the start of a line whose end has not come yet
  bool started_ = false;  // the byte-order mark has been looked for
  bool failed_ = false;
  int line_ = 1;
};

// Every row of `text`. Fails with the line when the text is not UTF-8 (only
// for kUtf8), a line is longer than kLongestCsvLine, a quote is left open at
// the end, or a quote stands where it cannot (inside an unquoted field, or
// text after a closing quote).
Result<std::vector<CsvRow>> ReadCsv(std::string_view text, CsvText kind = CsvText::kUtf8);

// The rows of `text` with the first as the header; fails as ReadCsv does,
// and when there is no header row.
Result<CsvTable> ReadCsvTable(std::string_view text, CsvText kind = CsvText::kUtf8);

// One field as written: quoted when it holds a comma, a quote, a line break
// leading/trailing spaces or a leading byte-order mark, quotes doubled.
std::string CsvField(std::string_view text);
// CsvField(text) appended to `out`.
void AppendCsvField(std::string& out, std::string_view text);
// The fields joined by commas, ending in "\n".
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace data

/*
 * Turns CSV text into rows with libcsv, and writes fields and lines back out. CsvStream::Feed cuts
 * the pieces it gets into lines and keeps an unfinished one in pending_; Lines passes each whole
 * line to Line, which checks it and gives it to the parser. The parser's callbacks gather fields
 * and hand each finished row to the caller's handler. Finish must follow the last Feed, since a
 * final line without a line end comes out only there. The first failure sticks: later calls are
 * refused. ReadCsv and ReadCsvTable run the same stream over a text held whole.
 */
#include "data/csv_reader.h"

#include <csv.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <new>
#include <unordered_map>

namespace data {

namespace {

std::string LineMessage(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// The parser and what its callbacks build up: the fields of the row under
// way. A row that ends goes to the handler at once.
struct CsvStream::Parser {
  csv_parser csv{};
  bool ready = false;
  CsvRow current;
  int row_start_line = 1;
  // Borrowed from the Feed or Finish call under way, and set again before each use of the parser
  // because an earlier call's handler may be gone.
  const RowHandler* on_row = nullptr;
  Status handed = Ok();  // the first failure of the handler, or running out of memory

  static void OnField(void* text, size_t size, void* data) {
    auto* p = static_cast<Parser*>(data);
    if (!p->handed) {
      return;
    }
    // The parser is C: nothing may be thrown through it.
    try {
      p->current.fields.emplace_back(static_cast<const char*>(text), size);
    } catch (const std::bad_alloc&) {
      p->handed = Status::Failure("out of memory reading the CSV text");
    }
  }

  static void OnRowEnd(int, void* data) {
    auto* p = static_cast<Parser*>(data);
    // The fields are taken out even after a failure, so the next row starts empty.
    CsvRow row = std::move(p->current);
    p->current = CsvRow{};
    if (!p->handed) {
      return;
    }
    row.line = p->row_start_line;
    try {
      p->handed = (*p->on_row)(std::move(row));
    } catch (const std::bad_alloc&) {
      p->handed = Status::Failure("out of memory reading the CSV text");
    }
  }
};

CsvStream::CsvStream(CsvText kind, char delimiter)
    : parser_(std::make_unique<Parser>()), kind_(kind), delimiter_(delimiter) {
  // CSV_STRICT makes a misplaced quote an error, and CSV_STRICT_FINI, which works only together
  // with it, does the same for a quote still open at the end. If csv_init fails, ready stays
  // false: Feed then refuses the text and the destructor skips csv_free.
  parser_->ready = csv_init(&parser_->csv, CSV_STRICT | CSV_STRICT_FINI) == 0;
  if (parser_->ready && delimiter_ != kCsvFindDelimiter) {
    UseDelimiter(delimiter_);
  }
}

void CsvStream::UseDelimiter(char delimiter) {
  delimiter_ = delimiter;
  csv_set_delim(&parser_->csv, static_cast<unsigned char>(delimiter));
}

CsvStream::~CsvStream() {
  if (parser_->ready) {
    csv_free(&parser_->csv);
  }
}

int CsvStream::RowLine() const {
  // A pstate of 0 is libcsv's state between rows; any other value means a row is open, perhaps
  // across several lines.
  return parser_->csv.pstate == 0 ? line_ : parser_->row_start_line;
}

bool CsvStream::AtRowEnd() const {
  // Both tests are needed: an empty pending_ says only that the last line ended, which may have
  // been inside a quoted field.
  return pending_.empty() && parser_->csv.pstate == 0;
}

Status CsvStream::Line(std::string_view line, const RowHandler& on_row) {
  size_t bad_at = 0;
  // Checking line by line is enough, because CR and LF bytes never occur inside a multi-byte UTF-8
  // character, so a cut at a line end splits none.
  if (kind_ == CsvText::kUtf8 && !IsUtf8(line, &bad_at)) {
    return Status::Failure(LineMessage(line_, "the text is not UTF-8"));
  }
  // Runs until the first line that is not blank; UseDelimiter then replaces kCsvFindDelimiter. It
  // has to come before csv_parse, or the header itself would be split at the wrong character.
  if (delimiter_ == kCsvFindDelimiter &&
      line.find_first_not_of(" \t\r\n") != std::string_view::npos) {
    UseDelimiter(FindCsvDelimiter(line));
  }
  if (parser_->csv.pstate == 0) {
    parser_->row_start_line = line_;
  }
  parser_->on_row = &on_row;
  // csv_parse returns the number of bytes it took, so a count short of the line's size means an
  // error. A failing handler does not stop it; that is seen in handed afterwards.
  if (csv_parse(&parser_->csv, line.data(), line.size(), Parser::OnField, Parser::OnRowEnd,
                parser_.get()) != line.size()) {
    return Status::Failure(
        csv_error(&parser_->csv) == CSV_EPARSE
            ? LineMessage(line_,
                          "a quote is out of place (a field with quotes must be quoted whole)")
            : "out of memory reading the CSV text");
  }
  if (!parser_->handed) {
    return parser_->handed;
  }
  ++line_;
  return Ok();
}

// The whole lines of `text`, each handed to Line; `used` is where the first
// line without its end begins (all of it when `last`).
Status CsvStream::Lines(std::string_view text, bool last, const RowHandler& on_row, size_t& used) {
  used = 0;
  while (used < text.size()) {
    // A line ends in LF, CRLF or a lone CR (which the parser also takes as
    // the end of a row); a CR at the end of the text may be the first half
    // of CRLF.
    size_t end = text.find_first_of("\r\n", used);
    const size_t length = (end == std::string_view::npos ? text.size() : end) - used;
    // Tested before looking whether the line is complete, so an unfinished line that is already
    // too long is refused at once. The length leaves out the line end.
    if (length > kLongestCsvLine) {
      return Status::Failure(LineMessage(line_, "the line is longer than " +
                                                    std::to_string(kLongestCsvLine) +
                                                    " bytes, more than any row needs"));
    }
    if (end == std::string_view::npos || (text[end] == '\r' && end + 1 == text.size())) {
      if (!last) {
        return Ok();
      }
      // The last line stops at the end of the text, or just after its closing CR.
      end = end == std::string_view::npos ? text.size() : end + 1;
    } else if (text[end] == '\r' && text[end + 1] == '\n') {
      end += 2;
    } else {
      end += 1;
    }
    if (Status s = Line(text.substr(used, end - used), on_row); !s) {
      return s;
    }
    used = end;
  }
  return Ok();
}

Status CsvStream::Feed(std::string_view piece, const RowHandler& on_row) {
  if (failed_) {
    return Status::Failure("the CSV text was refused before");
  }
  if (!parser_->ready) {
    failed_ = true;
    return Status::Failure("out of memory reading the CSV text");
  }
  Status status = Ok();
  // Declared out here because piece views it after the swap and is read until the function ends.
  std::string opening;
  if (!started_) {
    // The byte-order mark is looked for once three bytes have come; what
    // came before is read as part of this piece.
    pending_.append(piece);
    if (pending_.size() < kByteOrderMark.size() &&
        kByteOrderMark.substr(0, pending_.size()) == pending_) {
      return Ok();
    }
    started_ = true;
    opening.swap(pending_);
    piece = opening;
    if (piece.starts_with(kByteOrderMark)) {
      piece.remove_prefix(kByteOrderMark.size());
    }
  }
  size_t used = 0;
  // The line under way takes the piece up to its end (with the byte after
  // a CR, which may be the LF of CRLF); what it leaves is whole lines and
  // the start of the next, read where they stand.
  while (status && !pending_.empty() && !piece.empty()) {
    const size_t end = piece.find_first_of("\r\n");
    const size_t take = end == std::string_view::npos ? piece.size()
                        : piece[end] == '\r'          ? std::min(end + 2, piece.size())
                                                      : end + 1;
    // A lone CR in the line under way waits for the byte after it.
    const bool ends = end != std::string_view::npos || pending_.back() == '\r';
    pending_.append(piece.substr(0, take));
    piece.remove_prefix(take);
    if (ends) {
      status = Lines(pending_, false, on_row, used);
      pending_.erase(0, used);
    }
    // The one byte extra leaves room for a CR waiting behind a line of exactly the longest length.
    if (status && pending_.size() > kLongestCsvLine + 1) {
      status = Status::Failure(LineMessage(line_, "the line is longer than " +
                                                      std::to_string(kLongestCsvLine) +
                                                      " bytes, more than any row needs"));
    }
  }
  // With nothing pending, whole lines are parsed straight from the piece and only the unfinished
  // tail is copied.
  if (status && pending_.empty()) {
    status = Lines(piece, false, on_row, used);
    if (status) {
      pending_.assign(piece.substr(used));
    }
  }
  failed_ = !status;
  return status;
}

Status CsvStream::Finish(const RowHandler& on_row) {
  // An empty piece adds no text; the call brings up an earlier failure or a parser that was never
  // ready.
  if (Status s = Feed({}, on_row); !s) {
    return s;
  }
  if (!started_ && pending_.starts_with(kByteOrderMark)) {
    pending_.clear();  // a text of the mark alone (or of part of it)
  }
  started_ = true;
  size_t used = 0;
  if (Status s = Lines(pending_, true, on_row, used); !s) {
    failed_ = true;
    return s;
  }
  pending_.clear();
  // Set here too, since Lines calls Line for no line at all when nothing was pending.
  parser_->on_row = &on_row;
  // Ends the last row when no line end followed it, which can still call the handler; so handed is
  // checked once more below.
  if (csv_fini(&parser_->csv, Parser::OnField, Parser::OnRowEnd, parser_.get()) != 0) {
    failed_ = true;
    return Status::Failure(LineMessage(parser_->row_start_line, "a quoted field is not closed"));
  }
  if (!parser_->handed) {
    failed_ = true;
    return parser_->handed;
  }
  return Ok();
}

// The lead byte gives the number of following bytes and the first bits of the code; each following
// byte adds six. For C3 A9, code starts at 3 and becomes 3 * 64 + 41 = 233, which is U+00E9.
// bad_at gets the start of the faulty sequence, not the byte within it.
bool IsUtf8(std::string_view text, size_t* bad_at) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    size_t extra = 0;
    uint32_t code = 0;
    // The smallest code that needs this many bytes; anything lower is an overlong form, as C0 80,
    // which decodes to 0.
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
    // A sequence cut off by the end of the text fails here, before the loop could read past it.
    bool sound = i + extra < n;
    for (size_t k = 1; sound && k <= extra; ++k) {
      sound = (s[i + k] & 0xC0) == 0x80;
      code = (code << 6) | (s[i + k] & 0x3F);
    }
    sound = sound && code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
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

char FindCsvDelimiter(std::string_view header_line) {
  size_t commas = 0;
  size_t semicolons = 0;
  size_t tabs = 0;
  bool quoted = false;
  for (char c : header_line) {
    if (c == '"') {
      // A doubled quote inside a quoted field flips this twice and so changes nothing.
      quoted = !quoted;
    } else if (!quoted) {
      commas += c == kCsvComma ? 1 : 0;
      semicolons += c == kCsvSemicolon ? 1 : 0;
      tabs += c == kCsvTab ? 1 : 0;
    }
  }
  // Ties go to the comma first, then to the semicolon: two semicolons, two tabs and one comma give
  // a semicolon.
  if (semicolons > commas && semicolons >= tabs) {
    return kCsvSemicolon;
  }
  return tabs > commas ? kCsvTab : kCsvComma;
}

std::string CsvDelimiterName(char delimiter) {
  return delimiter == kCsvTab ? "tab" : "\"" + std::string(1, delimiter) + "\"";
}

std::string CsvHeaderKey(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (c == '_' || c == ' ' || c == '\t') {
      continue;
    }
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes beyond ASCII have where char is signed.
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

Result<std::vector<CsvRow>> ReadCsv(std::string_view text, CsvText kind) {
  using R = Result<std::vector<CsvRow>>;
  std::vector<CsvRow> rows;
  // Running out of memory in push_back is caught in OnRowEnd and comes back as a failed Status.
  const CsvStream::RowHandler keep = [&rows](CsvRow&& row) {
    rows.push_back(std::move(row));
    return Ok();
  };
  CsvStream stream(kind);
  if (Status s = stream.Feed(text, keep); !s) {
    return R::Failure(s.error());
  }
  if (Status s = stream.Finish(keep); !s) {
    return R::Failure(s.error());
  }
  return rows;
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
  // Blank lines make no rows, so the header is the first line that is not blank. Rows are not
  // checked to have as many fields as the header.
  table.header = std::move(rows->front());
  table.rows.assign(std::make_move_iterator(rows->begin() + 1),
                    std::make_move_iterator(rows->end()));
  return table;
}

// When two columns share a key, the first one is returned.
int CsvTable::Column(std::string_view name) const {
  const std::string key = CsvHeaderKey(name);
  for (size_t i = 0; i < header.fields.size(); ++i) {
    if (CsvHeaderKey(header.fields[i]) == key) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

Status CsvTable::UniqueColumns() const {
  std::unordered_map<std::string, size_t> seen;
  for (size_t i = 0; i < header.fields.size(); ++i) {
    std::string key = CsvHeaderKey(header.fields[i]);
    if (key.empty()) {
      continue;
    }
    const auto [at, fresh] = seen.emplace(std::move(key), i);
    if (!fresh) {
      // Shown from the header field, as key may have been moved from. Control characters become
      // '?', so a line break in a quoted name cannot split the message.
      std::string name;
      for (char c : header.fields[i]) {
        name += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
      }
      return Status::Failure(LineMessage(
          header.line, "the header names column \"" + name + "\" twice (columns " +
                           std::to_string(at->second + 1) + " and " + std::to_string(i + 1) + ")"));
    }
  }
  return Ok();
}

// The order of names decides, not the order of the header: an earlier name wins even if its column
// stands further right.
int CsvTable::Column(std::initializer_list<std::string_view> names) const {
  for (std::string_view name : names) {
    const int at = Column(name);
    if (at >= 0) {
      return at;
    }
  }
  return -1;
}

// Outer spaces and tabs force quotes because the reader drops them around a bare field. The text
// say "hi" is written as "say ""hi""".
void AppendCsvField(std::string& out, std::string_view text) {
  // A leading byte-order mark is quoted too, so a first field keeps it.
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     text.substr(0, 3) == "\xEF\xBB\xBF" ||
                     (!text.empty() && (text.front() == ' ' || text.front() == '\t' ||
                                        text.back() == ' ' || text.back() == '\t'));
  if (!quote) {
    out.append(text);
    return;
  }
  out += '"';
  for (char c : text) {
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

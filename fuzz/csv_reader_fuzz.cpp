// Reads arbitrary bytes as CSV text. The reader must return rows or a
// message, every field of a row must be UTF-8, rows must start on rising
// lines, and every row written back by the writer must read back the same.
// Read again with the delimiter its first line shows, it must still give
// rows on rising lines or a message.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto rows = data::ReadCsv(text);
  if (!rows) {
    if (rows.error().empty()) {
      std::abort();
    }
    return 0;
  }
  int last_line = 0;
  for (const data::CsvRow& row : *rows) {
    if (row.line <= last_line) {
      std::abort();
    }
    last_line = row.line;
    for (const std::string& field : row.fields) {
      if (!data::IsUtf8(field)) {
        std::abort();
      }
    }
    const auto again = data::ReadCsv(data::CsvLine(row.fields));
    if (!again || again->size() != 1 || again->front().fields != row.fields) {
      // A row of one empty field writes as a blank line, which reads as no row.
      if (!(row.fields.size() == 1 && row.fields[0].empty() && again && again->empty())) {
        std::abort();
      }
    }
  }
  (void)data::ReadCsvTable(text);

  data::CsvStream found(data::CsvText::kUtf8, data::kCsvFindDelimiter);
  int found_line = 0;
  const data::CsvStream::RowHandler rising = [&found_line](data::CsvRow&& row) {
    if (row.line <= found_line) {
      std::abort();
    }
    found_line = row.line;
    return data::Ok();
  };
  data::Status status = found.Feed(text, rising);
  if (status) {
    status = found.Finish(rising);
  }
  if (!status && status.error().empty()) {
    std::abort();
  }
  return 0;
}

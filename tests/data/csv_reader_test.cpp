/*
 * Checks the CSV reader and writer against each other and against fixed texts. Good text goes
 * through Rows, which flattens ReadCsv's result into line numbers and fields; broken text goes to
 * ReadCsv directly, so that its error message can be compared. ReadCsvTable is tested for finding
 * columns by header name, and CsvLine by reading its output back.
 */
#include "data/csv_reader.h"

#include <gtest/gtest.h>

namespace data {
namespace {

using Fields = std::vector<std::string>;

struct Row {
  int line;
  Fields fields;
};

// A failed read is reported without stopping the test and gives an empty list, so callers assert
// the size before they index.
std::vector<Row> Rows(std::string_view text) {
  auto rows = ReadCsv(text);
  EXPECT_TRUE(rows) << rows.error();
  std::vector<Row> out;
  if (rows) {
    for (const CsvRow& r : *rows) {
      out.push_back({r.line, r.fields});
    }
  }
  return out;
}

TEST(CsvReader, ReadsFieldsAndTheLineEachRowStartsOn) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<Row> rows;
  };
  const Case kCases[] = {
      {"plain", "a,b\n1,2\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
      {"no final line end", "a,b\n1,2", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
      {"CRLF", "a,b\r\n1,2\r\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
      {"byte-order mark", "\xEF\xBB\xBFweek,x\n1,2\n", {{1, {"week", "x"}}, {2, {"1", "2"}}}},
      {"comma and doubled quote in quotes",
       "\"Miami, FL\",\"say \"\"hi\"\"\"\n",
       {{1, {"Miami, FL", "say \"hi\""}}}},
      {"line break in quotes counts lines",
       "\"two\nlines\",x\r\nnext,y\n",
       {{1, {"two\nlines", "x"}}, {3, {"next", "y"}}}},
      {"lone CR ends a line", "a\rb\r\nc\n", {{1, {"a"}}, {2, {"b"}}, {3, {"c"}}}},
      {"blank lines are skipped but counted", "a\n\n\r\nb\n", {{1, {"a"}}, {4, {"b"}}}},
      {"empty fields kept", ",x,\n", {{1, {"", "x", ""}}}},
      {"spaces trimmed outside quotes only", " a , \" b \" \n", {{1, {"a", " b "}}}},
      {"UTF-8 names", "Jos\xC3\xA9,\xE2\x82\xAC\n", {{1, {"Jos\xC3\xA9", "\xE2\x82\xAC"}}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto rows = Rows(c.text);
    ASSERT_EQ(rows.size(), c.rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].line, c.rows[i].line) << "row " << i;
      EXPECT_EQ(rows[i].fields, c.rows[i].fields) << "row " << i;
    }
  }
}

TEST(CsvReader, RefusesBrokenTextWithItsLine) {
  struct Case {
    const char* name;
    // A std::string, because one case holds zero bytes, at which a C string would end.
    std::string text;
    const char* message;
  };
  const Case kCases[] = {
      {"Latin-1 byte", "a\nJos\xE9\n", "line 2: the text is not UTF-8"},
      {"overlong form", "a\n\xC0\xAF\n", "line 2: the text is not UTF-8"},
      {"surrogate", "\xED\xA0\x80", "line 1: the text is not UTF-8"},
      {"cut short at the end", "a\n\xE2\x82", "line 2: the text is not UTF-8"},
      {"binary file", "\x89PNG\r\n", "line 1: the text is not UTF-8"},
      {"quote left open", "a,b\n1,\"open\n\n", "line 2: a quoted field is not closed"},
      {"text after a closing quote", "a\n\"x\"y,1\n",
       "line 2: a quote is out of place (a field with quotes must be quoted whole)"},
      {"quote inside an unquoted field", "a\nb\nab\"c,d\n",
       "line 3: a quote is out of place (a field with quotes must be quoted whole)"},
      // A run of zero bytes, as a sparse file reads, is one endless line.
      {"a line longer than any row needs",
       "a\r\n" + std::string(kLongestCsvLine, 'x') + "\r\n" + std::string(kLongestCsvLine + 1, '\0'),
       "line 3: the line is longer than 65536 bytes, more than any row needs"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto rows = ReadCsv(c.text);
    ASSERT_FALSE(rows);
    EXPECT_EQ(rows.error(), c.message);
  }
  // The program's own side files hold record bytes and are read as they stand.
  const auto own = ReadCsv("1,San Jos\x82 St\n", CsvText::kRecordBytes);
  ASSERT_TRUE(own) << own.error();
  EXPECT_EQ(own->front().fields[1], "San Jos\x82 St");
}

TEST(CsvReader, HeaderColumnsAreFoundWithoutRegardToCaseUnderscoresAndSpaces) {
  auto table = ReadCsvTable("Week, Home_Team ,AWAY TEAM,home points\n1,A,B,7\n");
  ASSERT_TRUE(table) << table.error();
  EXPECT_EQ(table->Column("week"), 0);
  EXPECT_EQ(table->Column("home team"), 1);
  EXPECT_EQ(table->Column("away_team"), 2);
  EXPECT_EQ(table->Column("HomePoints"), 3);
  EXPECT_EQ(table->Column("spread"), -1);
  // With several names the first one present wins, whatever the column order: spread is missing,
  // so home_points (3) is taken before week (0).
  EXPECT_EQ(table->Column({"spread", "home_points", "week"}), 3);
  ASSERT_EQ(table->rows.size(), 1u);
  EXPECT_EQ(table->rows[0].line, 2);
  // Blank lines are skipped, which leaves no header row, and that is a failure.
  EXPECT_FALSE(ReadCsvTable("\n\r\n"));
}

TEST(CsvReader, WrittenFieldsReadBackTheSame) {
  const Fields fields = {"plain", "", "a,b", "say \"hi\"", "two\nlines", " padded ", "-3.5"};
  const std::string line = CsvLine(fields);
  // Quotes go round fields with a comma, a quote, a line break or outer spaces; " padded " needs
  // them because the reader trims unquoted fields.
  EXPECT_EQ(line, "plain,,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\" padded \",-3.5\n");
  const auto rows = Rows(line);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].fields, fields);
  // A first field that opens with a byte-order mark must not lose it.
  const Fields marked = {"\xEF\xBB\xBFx", "y"};
  const auto marked_rows = Rows(CsvLine(marked));
  ASSERT_EQ(marked_rows.size(), 1u);
  EXPECT_EQ(marked_rows[0].fields, marked);
}

}  // namespace
}  // namespace data

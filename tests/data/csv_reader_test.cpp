#include "data/csv_reader.h"

#include <cstring>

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
  EXPECT_EQ(line, "plain,,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\" padded \",-3.5\n");
  const auto rows = Rows(line);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].fields, fields);
  // A blank at either end is quoted: the reader trims it outside quotes.
  for (const char* edge : {" lead", "trail ", "\tlead", "trail\t"}) {
    SCOPED_TRACE(edge);
    EXPECT_EQ(CsvField(edge), "\"" + std::string(edge) + "\"");
    const auto edge_rows = Rows(CsvLine({edge}));
    ASSERT_EQ(edge_rows.size(), 1u);
    EXPECT_EQ(edge_rows[0].fields, Fields{edge});
  }
  // A first field that opens with a byte-order mark must not lose it.
  const Fields marked = {"\xEF\xBB\xBFx", "y"};
  const auto marked_rows = Rows(CsvLine(marked));
  ASSERT_EQ(marked_rows.size(), 1u);
  EXPECT_EQ(marked_rows[0].fields, marked);
}

}  // namespace
}  // namespace data

namespace data {
namespace {

// The rows (each as its line and fields) or the fault of a text read in
// pieces of `size` bytes.
std::string StreamedInPieces(std::string_view text,
                             size_t size,
                             bool* at_row_end = nullptr,
                             char delimiter = kCsvComma) {
  std::string out;
  const CsvStream::RowHandler keep = [&out](CsvRow&& row) {
    out += std::to_string(row.line) + ":";
    for (const std::string& f : row.fields) {
      out += "[" + f + "]";
    }
    out += "\n";
    return Ok();
  };
  CsvStream stream(CsvText::kUtf8, delimiter);
  for (size_t at = 0; at < text.size(); at += size) {
    if (Status s = stream.Feed(text.substr(at, size), keep); !s) {
      return out + "fault: " + s.error();
    }
  }
  if (at_row_end != nullptr) {
    *at_row_end = stream.AtRowEnd();
  }
  if (Status s = stream.Finish(keep); !s) {
    return out + "fault: " + s.error();
  }
  return out;
}

// A text cut anywhere (inside a character, a byte-order mark, between CR
// and LF, inside quotes) gives the rows and faults of the whole text.
TEST(CsvReader, ATextReadInPiecesGivesWhatTheWholeTextGives) {
  const std::string long_line = "a," + std::string(kLongestCsvLine, 'x') + "\n";
  const std::string texts[] = {
      "\xEF\xBB\xBFweek,team\r\n1,Caf\xC3\xA9\r\n\r\n2,\"two\r\nlines\"\r3,x",
      "a,b\n\"open,quote\n1,2\n",
      "a,b\n1,\"x\"y\n",
      "a,b\n1,\xC3\n",
      "\xEF\xBB",
      "a\n" + long_line,
      "h\r\r\n\r",
      // A line as long as a line may be, after a lone CR.
      "a\r" + std::string(kLongestCsvLine, 'x') + "\r",
  };
  for (const std::string& text : texts) {
    const std::string whole = StreamedInPieces(text, text.size() + 1);
    for (size_t size = 1; size <= 9; ++size) {
      SCOPED_TRACE(testing::Message() << "pieces of " << size << " of " << text.substr(0, 20));
      EXPECT_EQ(StreamedInPieces(text, size), whole);
    }
  }
  EXPECT_EQ(StreamedInPieces(texts[0], 4),
            "1:[week][team]\n2:[1][Caf\xC3\xA9]\n4:[2][two\r\nlines]\n6:[3][x]\n");
  EXPECT_EQ(StreamedInPieces(texts[1], 3), "1:[a][b]\nfault: line 2: a quoted field is not closed");

  // A text that stops inside a row does not end at a row's end.
  bool at_row_end = false;
  StreamedInPieces("a,b\n1,2\n", 3, &at_row_end);
  EXPECT_TRUE(at_row_end);
  // Its row is the one that started last, whatever line the text stops on.
  struct Cut {
    const char* text;
    int row_line;
  };
  for (const Cut& cut : {Cut{"a,b\n1,2", 2}, Cut{"a,b\n1,\"2\n", 2}}) {
    SCOPED_TRACE(cut.text);
    StreamedInPieces(cut.text, 3, &at_row_end);
    EXPECT_FALSE(at_row_end);
    CsvStream stream;
    ASSERT_TRUE(stream.Feed(cut.text, [](CsvRow&&) { return Ok(); }));
    EXPECT_EQ(stream.RowLine(), cut.row_line);
  }
}

// Fields split at the delimiter given or found from the header line, with
// quotes as RFC 4180 has them: the other delimiters, and this one when
// quoted, stay inside a field.
TEST(CsvReader, SplitsFieldsAtTheDelimiterGivenOrFoundFromTheHeader) {
  struct Case {
    const char* text;
    char delimiter;
    const char* rows;
  };
  const Case cases[] = {
      {"a;\"b;c\";\"d\"\"e\"\n1;-3,5;x,y\n", kCsvFindDelimiter,
       "1:[a][b;c][d\"e]\n2:[1][-3,5][x,y]\n"},
      {"a\t\" b\tc \"\t d \n1\t\t2\n", kCsvFindDelimiter, "1:[a][ b\tc ][d]\n2:[1][][2]\n"},
      {"\"x;y;z\",b\n1;2,3\n", kCsvFindDelimiter, "1:[x;y;z][b]\n2:[1;2][3]\n"},
      {"\n \r\na;b\n1;2\n", kCsvFindDelimiter, "3:[a][b]\n4:[1][2]\n"},
      {"a;b\n1;2\n", kCsvComma, "1:[a;b]\n2:[1;2]\n"},
      {"a,b\n1,2\n", kCsvSemicolon, "1:[a,b]\n2:[1,2]\n"},
      {"a,b\t c\n", kCsvTab, "1:[a,b][c]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (size_t size : {size_t{1}, size_t{4}, std::strlen(c.text)}) {
      EXPECT_EQ(StreamedInPieces(c.text, size, nullptr, c.delimiter), c.rows);
    }
  }
  EXPECT_EQ(FindCsvDelimiter("week;home;away,x"), kCsvSemicolon);
  EXPECT_EQ(FindCsvDelimiter("a;b,c"), kCsvComma);  // as many: a comma
  EXPECT_EQ(FindCsvDelimiter("a\tb\tc;d"), kCsvTab);
  EXPECT_EQ(FindCsvDelimiter("team"), kCsvComma);
}

}  // namespace
}  // namespace data

/*
 * Checks the conversions between the program's single-byte text and UTF-8: a round trip over each
 * byte value from 1 to 255, then a table that runs the two strict readings side by side on the
 * same input.
 */
#include "text/cp437.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace text {
namespace {

// A name written to a season's CSV file comes back as the same record bytes.
TEST(Cp437, EveryByteButZeroSurvivesTheTripThroughUtf8) {
  for (int b = 1; b < 256; ++b) {
    SCOPED_TRACE(b);
    // A letter on each side shows that the byte neither swallows its neighbours nor gets lost at
    // the end of the string.
    const std::string record = "A" + std::string(1, static_cast<char>(b)) + "Z";
    EXPECT_EQ(Utf8ToCp437Reversibly(Cp437ToUtf8(record)), record);
  }
}

TEST(Cp437, StrictReadingsRefuseWhatNoRecordByteStandsFor) {
  struct Case {
    const char* name;
    std::string utf8;
    std::optional<std::string> exactly;     // as a typed team name
    std::optional<std::string> reversibly;  // as text this program wrote
  };
  // The two readings part only on the PC glyphs of control codes: the reversible one gives back
  // the byte, such as 1 or 127, and the exact one refuses.
  const Case kCases[] = {
      {"ASCII", "Ohio St", "Ohio St", "Ohio St"},
      {"letters beyond ASCII", "San Jos\xC3\xA9 \xC3\x91", "San Jos\x82 \xA5", "San Jos\x82 \xA5"},
      {"the PC glyph of 1", "a\xE2\x98\xBA", std::nullopt, "a\x01"},
      {"the PC glyph of 127", "\xE2\x8C\x82", std::nullopt, "\x7F"},
      {"a control character", "a\tb", std::nullopt, std::nullopt},
      {"a letter without a glyph",
       "\xC5\x81"
       "odz",
       std::nullopt, std::nullopt},
      {"a four-byte character", "\xF0\x9F\x8F\x88", std::nullopt, std::nullopt},
      {"not UTF-8", "Jos\x82", std::nullopt, std::nullopt},
      {"a cut sequence", "Jos\xC3", std::nullopt, std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToCp437Exactly(c.utf8), c.exactly);
    EXPECT_EQ(Utf8ToCp437Reversibly(c.utf8), c.reversibly);
  }
}

}  // namespace
}  // namespace text

#include "text/plain_text.h"

#include <gtest/gtest.h>

namespace text {
namespace {

// Each idea of a blank trims only its own characters, and a CP437 letter
// (0x82) or a UTF-8 sequence at an end is never taken for one.
TEST(PlainText, TrimsOnlyTheGivenBlanks) {
  struct Case {
    const char* name;
    std::string_view text;
    std::string_view blanks;
    std::string_view trimmed;
    std::string_view end_trimmed;
  };
  const Case kCases[] = {
      {"padding", "  ACC  ", kSpaces, "ACC", "  ACC"},
      {"a tab is no padding", "\tACC ", kSpaces, "\tACC", "\tACC"},
      {"a CSV field's tab", "\tACC \t", kBlanks, "ACC", "\tACC"},
      {"a CRLF settings line", " year = 94\r", kWhiteSpace, "year = 94", " year = 94"},
      {"all blank", "   ", kSpaces, "", ""},
      {"empty", "", kBlanks, "", ""},
      {"letters beyond ASCII stay", "\x82 Jos\xC3\xA9 ", kSpaces, "\x82 Jos\xC3\xA9",
       "\x82 Jos\xC3\xA9"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Trim(c.text, c.blanks), c.trimmed);
    EXPECT_EQ(TrimEnd(c.text, c.blanks), c.end_trimmed);
  }
}

// Case folding touches A-Z and a-z only: the CP437 letters 0x80 (C cedilla)
// and 0x87 (its small form) and UTF-8 bytes stay as they are.
TEST(PlainText, FoldsTheCaseOfAsciiLettersOnly) {
  EXPECT_EQ(AsciiLower("Big-10 \x80\xC3\x89"), "big-10 \x80\xC3\x89");
  EXPECT_EQ(AsciiUpper("nat \x87z"), "NAT \x87Z");
  // The alphabet's ends fold; the bytes just outside them do not.
  EXPECT_EQ(AsciiLower("@AZ["), "@az[");
  EXPECT_EQ(AsciiUpper("`az{"), "`AZ{");
  EXPECT_TRUE(EqualIgnoringCase("AZ", "az"));
  EXPECT_FALSE(EqualIgnoringCase("@[", "`{"));
  EXPECT_TRUE(EqualIgnoringCase("vrx94.dat", "VRX94.DAT"));
  EXPECT_FALSE(EqualIgnoringCase("VRX94.DAT", "VRX94.DA"));
  EXPECT_FALSE(EqualIgnoringCase("\x80", "\x87"));
  EXPECT_EQ(FoldedName("  Ohio St  "), "ohio st");
}

TEST(PlainText, TheLooseNameKeepsLettersDigitsAndBytesBeyondAscii) {
  EXPECT_EQ(LooseName("Texas A&M"), "texasam");
  EXPECT_EQ(LooseName("San Jos\x82 St."), "sanjos\x82st");
  // Names that differ only by a digit stay apart.
  EXPECT_NE(LooseName("Team 1"), LooseName("Team 2"));
  EXPECT_EQ(LooseName(" .-& "), "");
}

}  // namespace
}  // namespace text

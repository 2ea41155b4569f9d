#include <gtest/gtest.h>

#include "text/cp437.h"

namespace text {
namespace {

TEST(VisibleText, ControlCharactersAndBrokenUtf8BecomeVisible) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  };
  // Literals are split after \x9b because a hex escape takes in all hex digits that follow, so the
  // 2 would join it.
  const Case kCases[] = {
      {"plain text stays", "VRX94.DAT: cannot be read", "VRX94.DAT: cannot be read"},
      {"a title-setting sequence", "x\x1b]0;T\x07", "x^[]0;T^G"},
      {"tab, newline, carriage return", "a\tb\nc\rd", "a^Ib^Jc^Md"},
      {"NUL and DEL", std::string("a\0b\x7f", 4), "a^@b^?"},
      {"UTF-8 letters and box glyphs stay", "M\xc3\xbcnchen \xe2\x95\x94",
       "M\xc3\xbcnchen \xe2\x95\x94"},
      {"a C1 control (CSI) in UTF-8",
       "a\xc2\x9b"
       "2J",
       "a\\u009b2J"},
      {"the C1 controls' ends, and the letter after", "\xc2\x80\xc2\x9f\xc2\xa0",
       "\\u0080\\u009f\xc2\xa0"},
      {"a lone 8-bit CSI byte",
       "a\x9b"
       "2J",
       "a\\x9b2J"},
      {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"a cut sequence at the end", "ab\xe2\x95", "ab\\xe2\\x95"},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VisibleText(c.text), c.shown);
  }
}

}  // namespace
}  // namespace text

/*
 * Checks that VisibleLines, a stream buffer set in front of another stream, hands text on with
 * control characters in caret form (byte 0x1B as ^[, 0x07 as ^G), while line ends and UTF-8
 * characters stay whole.
 */
#include "cli/visible_errors.h"

#include <gtest/gtest.h>

#include <sstream>

namespace cli {
namespace {

TEST(VisibleErrors, EveryLineGoesOutWithItsControlCharactersShown) {
  struct Case {
    const char* name;
    std::string written;
    std::string shown;
  };
  const Case kCases[] = {
      {"plain lines stay", "varsitron: no season\nStart one\n", "varsitron: no season\nStart one\n"},
      {"a title-setting file name", "varsitron import: \x1b]0;T\x07.csv: cannot be read\n",
       "varsitron import: ^[]0;T^G.csv: cannot be read\n"},
      {"a UTF-8 character split over two writes stays whole", "M\xc3\xbcnchen\n",
       "M\xc3\xbcnchen\n"},
      {"a last line without its end", "varsitron: \x1b[2J", "varsitron: ^[[2J"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::ostringstream terminal;
    {
      // The inner scope destroys err and visible before terminal is read, so text without a line
      // end has been handed on.
      VisibleLines visible(terminal);
      std::ostream err(&visible);
      // Written a byte at a time, as a stream may split it anywhere.
      for (char ch : c.written) {
        err << ch;
      }
    }
    EXPECT_EQ(terminal.str(), c.shown);
  }
}

}  // namespace
}  // namespace cli

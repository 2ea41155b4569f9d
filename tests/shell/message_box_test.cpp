// The message box: long messages wrap instead of being cut, and text from
// outside shows its control characters.

#include <gtest/gtest.h>

#include "shell/frames.h"
#include "support/screen_harness.h"

namespace shell {
namespace {

// WrapMessage is called directly, without a screen. It takes a list of lines and gives back one
// entry per row; an empty line comes back as an empty row.
TEST(MessageBox, LongLinesWrapAtSpacesAndKeepEveryWord) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> shown;
  };
  // The text up to "program;" is exactly 58 characters, so it fills a row and the space after it
  // is dropped. The 60 y's offer no space to break at: 58 fill one row and two share the next with
  // "end". Byte 0x1b becomes the two characters ^[ and 0x07 becomes ^G.
  const Case kCases[] = {
      {"short lines stay as they are", {"VRX94.DAT: write failed", ""},
       {"VRX94.DAT: write failed", ""}},
      {"a line of exactly the width", {std::string(58, 'x')}, {std::string(58, 'x')}},
      {"the key part after column 58 moves to the next row",
       {"VRX94.DAT: record 518 has been changed by another program; nothing was written"},
       {"VRX94.DAT: record 518 has been changed by another program;", "nothing was written"}},
      {"a word longer than the box is split", {std::string(60, 'y') + " end"},
       {std::string(58, 'y'), "yy end"}},
      {"a control character is shown", {"TERM x\x1b]0;T\x07"}, {"TERM x^[]0;T^G"}},
      {"a name of the records keeps its CP437 letter",
       {"\"San Jos\x82 St\" is named by 12 games"},
       {"\"San Jos\x82 St\" is named by 12 games"}},
      {"UTF-8 text goes through the CP437 map", {"/seasons/\u00e9t\u00e9"}, {"/seasons/\x82t\x82"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WrapMessage(c.lines, 58), c.shown);
  }
}

TEST(MessageBox, AWrappedMessageGrowsTheBoxAndKeepsItsBorders) {
  testing_support::ScreenHarness h;
  h.keys.Add(platform::CharKey('x'));
  const std::string message =
      "VRX94.DAT: could not be rewritten (No space left on device) and the season folder "
      "/very/long/path/to/a/season/folder/that/does/not/fit/on/one/row/at/all is full";
  ASSERT_TRUE(h.Run([&](Context& ctx) { ShowMessage(ctx, {message}); }));
  std::string inside;
  int bottom = 0;
  for (int row = 1; row <= 25; ++row) {
    const std::string text = h.Row(row);
    if (text.find("\u2551") == std::string::npos) {
      if (text.find("\u255a") != std::string::npos) {
        bottom = row;
      }
      continue;
    }
    EXPECT_EQ(h.Text(row, 10, 1), "\u2551") << "left border, row " << row;
    EXPECT_EQ(h.Text(row, 71, 1), "\u2551") << "right border, row " << row;
    // The borders stand in columns 10 and 71 and the text in 12 to 69, which leaves one cell free
    // on each side.
    std::string line = h.Text(row, 12, 58);
    // On a blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole row is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    // The space stands in for the one dropped at a row break, so a phrase split between rows is
    // still found.
    inside += line + " ";
  }
  EXPECT_GT(bottom, 0);
  EXPECT_NE(inside.find("(No space left on device)"), std::string::npos) << inside;
  EXPECT_NE(inside.find("is full"), std::string::npos) << inside;
  EXPECT_NE(inside.find("Press any key to go on"), std::string::npos) << inside;
}

// A message longer than the screen (a path of 1,400 characters) keeps its
// first line and its last, where the reason is, inside a box that fits.
TEST(MessageBox, AMessageLongerThanTheScreenKeepsItsEnd) {
  testing_support::ScreenHarness h;
  h.keys.Add(platform::CharKey('x'));
  // Up to its first space this is one word of 1,415 characters: 24 rows of 58 and 23 characters
  // over. With the reason after it, 25 rows are needed before borders and prompt are counted.
  const std::string message =
      "/tmp/" + std::string(1400, 'd') + "/season/.: the season folder no longer exists";
  ASSERT_TRUE(h.Run([&](Context& ctx) { ShowMessage(ctx, {"Nothing was changed:", message}); }));
  std::string inside;
  for (int row = 1; row <= 25; ++row) {
    if (h.Text(row, 10, 1) == "\u2551") {
      EXPECT_EQ(h.Text(row, 71, 1), "\u2551") << "right border, row " << row;
      // Rows are joined with a bar and not trimmed, so each phrase looked for below must stand
      // whole on one row.
      inside += h.Text(row, 12, 58) + "|";
    }
  }
  EXPECT_NE(inside.find("Nothing was changed:"), std::string::npos) << inside;
  EXPECT_NE(inside.find("..."), std::string::npos) << inside;
  EXPECT_NE(inside.find("the season folder no longer exists"), std::string::npos) << inside;
  EXPECT_NE(inside.find("Press any key to go on"), std::string::npos) << inside;
}

}  // namespace
}  // namespace shell

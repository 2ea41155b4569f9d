#include "shell/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <utility>

namespace shell {
namespace {

TEST(PlainNumber, PrintsSignPositionShortestFormAndTrailingBlank) {
  struct Case {
    const char* name;
    float value;
    const char* text;
  };
  const Case kCases[] = {
      {"positive", 3.0f, " 3 "},
      {"negative half", -7.5f, "-7.5 "},
      {"no leading zero", -0.5f, "-.5 "},
      {"zero", 0.0f, " 0 "},
      {"negative zero", -0.0f, " 0 "},
      {"seven digits", 107.8333333f, " 107.8333 "},
      {"positive fraction", 0.25f, " .25 "},
      {"large", 12345678.0f, " 1.234568E+07 "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlainNumber(c.value), c.text);
  }
}

TEST(PlainNumber, IntegersLikeFloats) {
  EXPECT_EQ(PlainNumber(3), " 3 ");
  EXPECT_EQ(PlainNumber(-12), "-12 ");
  EXPECT_EQ(PlainNumber(0), " 0 ");
  EXPECT_EQ(PlainNumber(-32768), "-32768 ");
}

// Among the cases, values whose rounding carries into a new digit: the
// carried form still fits ("###.#" 99.96) or overflows ("##.#" 99.97).
TEST(Picture, RoundsRightAlignsAndOverflows) {
  struct Case {
    const char* picture;
    float value;
    const char* text;
  };
  const Case kCases[] = {
      {"###.#", 107.8333f, "107.8"}, {"###.#", 100.0f, "100.0"},
      {"###.#", -3.5f, " -3.5"},     {"###.#", -12.25f, "-12.3"},
      {"###.#", 0.0f, "  0.0"},      {"##.##", 24.5f, "24.50"},
      {"##.##", 6.125f, " 6.13"},    {"##.##", 0.5f, " 0.50"},
      {"##.##", 123.0f, "%123.00"},  {"##.##", -0.001f, " 0.00"},
      {".###", 0.625f, ".625"},      {".###", 1.0f, "%1.000"},
      {".###", 0.0f, ".000"},        {".###%", 0.625f, ".625%"},
      {".###%", 1.0f, "%1.000%"},    {"+##.#", -7.0f, " -7.0"},
      {"+##.#", 3.5f, " +3.5"},      {"+##.#", 0.0f, " +0.0"},
      {"+##", 7.0f, " +7"},          {"##", 7.0f, " 7"},
      {"##", 100.0f, "%100"},        {"##", 0.0f, " 0"},
      {"##.##", 0.615f, " 0.62"},    {"###.#", 99.96f, "100.0"},
      {"##.##", 9.996f, "10.00"},    {"##.#", 99.97f, "%100.0"},
      {"+##.#", -99.96f, "%-100.0"}, {".###", 0.9996f, "%1.000"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.picture) + " " + std::to_string(c.value));
    EXPECT_EQ(Picture(c.value, c.picture), c.text);
  }
}

TEST(Picture, NonFiniteValuesOverflowInsteadOfFailing) {
  EXPECT_EQ(Picture(std::nanf(""), "###.#"), "%NaN");
  EXPECT_EQ(Picture(-INFINITY, "##.##"), "%-Inf");
}

// A stake gives up decimals as it grows, so it always fills its five cells
// whole; the picture is chosen after rounding.
TEST(StakeFigure, DropsDecimalsAsTheStakeGrowsAndStaysInFiveCells) {
  const std::pair<double, std::string_view> kCases[] = {
      {0.0, " 0.00"},   {0.756, " 0.76"},   {99.99, "99.99"},   {99.996, "100.0"},
      {250.0, "250.0"}, {500.04, "500.0"},  {999.96, " 1000"},  {10000.0, "10000"},
      {123456.0, "%123456"},
  };
  for (const auto& [stake, text] : kCases) {
    SCOPED_TRACE(stake);
    EXPECT_EQ(StakeFigure(stake), text);
  }
}

// A figure in a field: whole when it fits, giving up the sign position of
// a positive figure beside another figure, and beside a name, label or
// border the blank after it first; else the overflow form cut at the
// field's edge with the field's last cell blank, never a shorter number.
TEST(FitFigure, KeepsWhatFitsAndCutsTheOverflowFormAtTheEdge) {
  struct Case {
    const char* figure;
    int width;
    bool may_touch_next;
    const char* shown;
  };
  const Case kCases[] = {
      {" 7 ", 5, false, " 7 "},
      {" 32767 ", 7, false, " 32767 "},
      {" 32767 ", 6, false, "32767 "},
      {" 32767 ", 6, true, " 32767"},
      {" 32767 ", 5, false, "%327 "},
      {" 32767 ", 5, true, "32767"},
      {" 32767 ", 4, true, "%32 "},
      {"-32768 ", 6, false, "%-327 "},
      {"-32768 ", 6, true, "-32768"},
      {"-32768 ", 5, true, "%-32 "},
      {"%-1533.4", 9, false, "%-1533.4"},
      {"%-1533.4", 8, true, "%-1533. "},
      {"%1.000", 6, false, "%1.00 "},
      {"%1.000%", 4, false, "%1. "},
      {" 1E+30 ", 4, false, "%1E "},
      {"12345-6789", 8, true, "%12345- "},
      {" 12 ", 1, false, "%"},
      {" 12 ", 0, false, ""},
      {"", 3, false, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("\"") + c.figure + "\" in " + std::to_string(c.width) +
                 (c.may_touch_next ? " beside text" : ""));
    EXPECT_EQ(FitFigure(c.figure, c.width, c.may_touch_next), c.shown);
  }
}

}  // namespace
}  // namespace shell

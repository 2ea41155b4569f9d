/*
 * Finds a column heading by its text and checks that a figure starts exactly beneath it.
 * UnderHeading relies on HeadingColumn for the position and explains a mismatch in its failure
 * message.
 */
#include "support/heading_columns.h"

#include <string>

#include "support/screen_text.h"

namespace testing_support {

int HeadingColumn(const platform::Screen& screen, int row, std::string_view heading, int nth) {
  constexpr int kFirst = 4;  // inside the result window's left border
  const std::string text = platform::TextAt(screen, row, kFirst, 73);
  size_t at = text.find(heading);
  // Each search resumes after the previous match, so occurrences do not overlap; running out of
  // matches ends the loop early.
  for (int i = 0; i < nth && at != std::string::npos; ++i) {
    at = text.find(heading, at + heading.size());
  }
  // Found columns start at 4, which leaves 0 free to mean "not there".
  return at == std::string::npos ? 0 : kFirst + static_cast<int>(at);
}

::testing::AssertionResult UnderHeading(const platform::Screen& screen,
                                        int heading_row,
                                        std::string_view heading,
                                        int nth,
                                        int row,
                                        std::string_view figure) {
  const int col = HeadingColumn(screen, heading_row, heading, nth);
  if (col == 0) {
    return ::testing::AssertionFailure() << "no heading \"" << heading << "\" on row "
                                         << heading_row;
  }
  const std::string shown =
      platform::TextAt(screen, row, col, static_cast<int>(figure.size()));
  // The cell to the left must be blank, or "12" would pass when the heading stands over the last
  // two digits of "112".
  if (shown == figure && platform::TextAt(screen, row, col - 1, 1) == " ") {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "\"" << figure << "\" is not under \"" << heading << "\" (column " << col << ") on row "
         << row << ": the row reads \"" << platform::RowText(screen, row) << "\"";
}

}  // namespace testing_support

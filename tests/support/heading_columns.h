#pragma once

// Figures under column headings, read off a screen: where a heading starts,
// and whether a figure stands from that column.

#include <gtest/gtest.h>

#include <string_view>

#include "platform/screen.h"

namespace testing_support {

// The column (1-based) where the `nth` (from 0) `heading` starts on `row`
// between the window's borders; 0 when it is not there.
int HeadingColumn(const platform::Screen& screen, int row, std::string_view heading, int nth = 0);

// Whether `figure` stands on `row` from the first column of the `nth`
// `heading` of `heading_row`: a count's digits, or a picture's whole text
// with its blank leading positions.
::testing::AssertionResult UnderHeading(const platform::Screen& screen,
                                        int heading_row,
                                        std::string_view heading,
                                        int nth,
                                        int row,
                                        std::string_view figure);

}  // namespace testing_support

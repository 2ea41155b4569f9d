#pragma once

// Golden screens: a whole screen kept in tests/golden/<name>.txt as its 25
// text rows and a map of colours, compared cell by cell. A run with
// UPDATE_GOLDEN=1 in the environment writes the files from the screens
// instead, for the change to be reviewed in the commit.

#include <string>
#include <string_view>

#include "platform/screen.h"

namespace testing_support {

// The golden file text of `screen`: the rows between '|' marks, the colour
// map (one letter per cell) and the legend of the letters.
std::string GoldenText(const platform::Screen& screen);

// True when UPDATE_GOLDEN=1 is set: the golden files are being rewritten.
bool UpdatingGoldenFiles();

// Compares `screen` with tests/golden/<name>.txt and reports each row whose
// text or colours differ; with UPDATE_GOLDEN=1 rewrites the file instead.
void ExpectGoldenScreen(const platform::Screen& screen, std::string_view name);

}  // namespace testing_support

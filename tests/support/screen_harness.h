#pragma once

// Runs a feature in process with scripted keys on an in-memory screen, and
// reads cells back for the assertions.

#include <functional>
#include <string>

#include "platform/screen.h"
#include "platform/scripted_keyboard.h"
#include "shell/context.h"
#include "support/screen_text.h"

namespace testing_support {

struct ScreenHarness {
  explicit ScreenHarness(const std::filesystem::path& folder = {})
      : keys(screen), ctx{screen, keys, data::Season::Open(folder)} {}

  // Runs `feature`; true when it returned by itself, false when the key
  // script ran out first.
  bool Run(const std::function<void(shell::Context&)>& feature);

  // Text and colour of the screen as it stands now.
  std::string Text(int row, int col, int len) const {
    return platform::TextAt(screen, row, col, len);
  }
  std::string Row(int row) const { return platform::RowText(screen, row); }
  platform::Colour Colour(int row, int col) const { return platform::ColourAt(screen, row, col); }

  platform::Screen screen;
  platform::ScriptedKeyboard keys;
  shell::Context ctx;
};

}  // namespace testing_support

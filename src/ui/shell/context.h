#pragma once

// What a feature is handed when the menus start it: the screen, the keyboard,
// the season (opened once; every read and write of its files goes through
// it), the two values the menus set and what the program lets the features
// reach. Nothing else survives from one feature to the next.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "data/season.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "shell/menu_code.h"

namespace shell {

struct Context {
  platform::Screen& screen;
  platform::Keyboard& keyboard;
  data::Season season;  // the season: its folder, data files and images
  int16_t SelectedWeek = 0;      // 1-15, 16 the bowl week, 17 all games (Trends only)
  shell::MenuCode MenuCode = shell::MenuCode::kNone;  // code of the chosen item
  // Where screen images missing from the season folder are looked for: the
  // program's own images, installed or in its build tree.
  std::vector<std::filesystem::path> image_folders = {};
  // Whether Print Score Sheet may reach the system's printer: the program
  // sets it; a feature run by a test, the key soak or a fuzzer leaves it off.
  bool may_print = false;
};

// Waits for a key (the screen is presented first) and returns it.
platform::Key WaitKey(Context& ctx);
// Waits for a key and returns its menu code (code of its last character).
int WaitCode(Context& ctx);

}  // namespace shell

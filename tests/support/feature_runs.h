#pragma once

// Every feature of the program's feature table, with what the menus would
// hand it, so that hardening tests and the key soak drive each feature as
// soon as its row names an entry point.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/screen.h"
#include "shell/feature_table.h"
#include "support/leaving_keys.h"

namespace testing_support {

struct RegisteredFeature {
  std::string name;  // "code 7"
  shell::FeatureEntry entry = nullptr;
  shell::MenuCode menu_code = shell::MenuCode::kNone;
  bool has_week = false;     // started through a week selector
  bool trends_week = false;  // the selector that offers week 17, all games
  bool reads_team_file = false;
  bool stores_games = false;  // an entry screen, which may write the game file
};

// The built features of the program's feature table, in table order.
std::vector<RegisteredFeature> RegisteredFeatures();

// The weeks a feature is worth running with: a few regular weeks, the bowl
// week and, for the trends selector, all games.
std::vector<int16_t> WeeksFor(const RegisteredFeature& feature);

struct FeatureOutcome {
  bool returned = false;                  // the feature returned by itself
  size_t keys_used = 0;                   // keys read before it returned or the script ended
  std::vector<platform::Screen> screens;  // the screen at each wait (when kept)
};

// Runs one feature on the season in `folder` with `keys`, then
// LeaveKeys(leave_rounds). Keeps at most `keep_screens` screens (the newest).
FeatureOutcome RunFeature(const std::filesystem::path& folder,
                          const RegisteredFeature& feature,
                          int16_t week,
                          const std::vector<platform::Key>& keys,
                          int leave_rounds,
                          size_t keep_screens);

// True when any of `screens` shows `text` (UTF-8) anywhere.
bool AnyScreenShows(const std::vector<platform::Screen>& screens, std::string_view text);

}  // namespace testing_support

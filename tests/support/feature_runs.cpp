/*
 * Turns the program's feature table into runs that tests can drive without the menus.
 * RegisteredFeatures describes the rows that have an entry point, WeeksFor picks weeks for one of
 * them, and RunFeature plays a key script against it on a fresh screen and season. The outcome's
 * screens can then be searched with AnyScreenShows.
 */
#include "support/feature_runs.h"

#include <set>

#include "app/features.h"
#include "platform/scripted_keyboard.h"
#include "shell/context.h"
#include "support/screen_text.h"

namespace testing_support {

namespace {

using shell::MenuCode;

// The entry screens, Setup Program and Missing Data (which opens the entry
// screens) may write the game file; then the features that read the team
// file besides the game file.
const std::set<MenuCode> kEntryCodes = {MenuCode::kAddRegularGame, MenuCode::kAddNeutGame,
                                        MenuCode::kAddBowlGame,    MenuCode::kDeleteGame,
                                        MenuCode::kEnterLines,     MenuCode::kEnterScores,
                                        MenuCode::kSetupProgram,   MenuCode::kMissingData};
const std::set<MenuCode> kTeamFileCodes = {
    MenuCode::kAddRegularGame, MenuCode::kAddNeutGame,        MenuCode::kAddBowlGame,
    MenuCode::kPowerPicks,     MenuCode::kViewTeams,          MenuCode::kTeamReport,
    MenuCode::kPowerRankings,  MenuCode::kSuperPowerRankings, MenuCode::kSetupProgram};

}  // namespace

std::vector<RegisteredFeature> RegisteredFeatures() {
  std::vector<RegisteredFeature> features;
  for (const shell::MenuRow& row : app::Features()) {
    // A row without an entry point has nothing to call, so it is left out.
    if (row.entry == nullptr) {
      continue;
    }
    RegisteredFeature f;
    f.name = "code " + std::to_string(shell::CodeNumber(row.code));
    f.entry = row.entry;
    f.menu_code = row.code;
    f.has_week = row.opens != shell::Opens::kNothing;
    f.trends_week = row.opens == shell::Opens::kTrendsWeekSelector;
    // These two flags come from the code sets above and not from the table, so a new feature that
    // reads the team file or stores games must be added there by hand.
    f.reads_team_file = kTeamFileCodes.count(row.code) > 0;
    f.stores_games = kEntryCodes.count(row.code) > 0;
    features.push_back(f);
  }
  return features;
}

// A feature without a week selector still gets one run, with week 0. The trends selector yields 1,
// 2, 8, 15, 16 and 17.
std::vector<int16_t> WeeksFor(const RegisteredFeature& feature) {
  if (!feature.has_week) {
    return {0};
  }
  std::vector<int16_t> weeks = {1, 2, 8, 15, 16};
  if (feature.trends_week) {
    weeks.push_back(17);
  }
  return weeks;
}

FeatureOutcome RunFeature(const std::filesystem::path& folder,
                          const RegisteredFeature& feature,
                          int16_t week,
                          const std::vector<platform::Key>& keys,
                          int leave_rounds,
                          size_t keep_screens) {
  platform::Screen screen;
  platform::ScriptedKeyboard keyboard(screen);
  keyboard.LimitSnapshots(keep_screens);
  for (const platform::Key& k : keys) {
    keyboard.Add(k);
  }
  for (const platform::Key& k : LeaveKeys(leave_rounds)) {
    keyboard.Add(k);
  }
  // Counted after the leaving keys are added, so keys_used includes them: 3 keys and 2 rounds make
  // 11 scripted keys, and 6 left at the end means 5 were used.
  const size_t scripted = keyboard.KeysLeft();
  shell::Context ctx{screen, keyboard, data::Season::Open(folder)};
  ctx.MenuCode = feature.menu_code;
  ctx.SelectedWeek = week;
  FeatureOutcome outcome;
  // ScriptEnded means the feature still wanted a key when the script was used up. Other exceptions
  // are not caught and reach the caller.
  try {
    feature.entry(ctx);
    outcome.returned = true;
  } catch (const platform::ScriptEnded&) {
    outcome.returned = false;
  }
  outcome.keys_used = scripted - keyboard.KeysLeft();
  outcome.screens = keyboard.Snapshots();
  // What was drawn after the last kept snapshot would otherwise be lost, so the final screen is
  // added when its cells differ or no snapshot was kept. The list can thus be one longer than what
  // the keyboard kept, and it is never empty.
  if (outcome.screens.empty() || !(outcome.screens.back().Cells() == screen.Cells())) {
    outcome.screens.push_back(screen);
  }
  return outcome;
}

// Rows are searched one at a time, so text that wraps from one row to the next is not found.
bool AnyScreenShows(const std::vector<platform::Screen>& screens, std::string_view text) {
  for (const platform::Screen& s : screens) {
    for (int row = 1; row <= platform::kRows; ++row) {
      if (platform::RowText(s, row).find(text) != std::string::npos) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace testing_support

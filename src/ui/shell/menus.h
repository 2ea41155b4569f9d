#pragma once

// The menu bar on row 2, its six pull-downs and the two week selectors. The
// menus are tables of texts and codes; what a code starts comes from the
// feature table. Every return, and every Esc in a menu, enters the bar again
// from the top.

#include <string_view>
#include <vector>

#include "platform/colour.h"
#include "shell/context.h"
#include "shell/feature_table.h"

namespace shell {

enum class Next {
  kWeekSelector,         // the week selector, then the feature of the item's code
  kTrendsWeekSelector,   // the Trends week selector (with all games)
  kAtOnce,               // the item's immediate feature, without a week
  kIgnored,              // Enter leaves the menu open
  kWeekSelectorIfBuilt,  // the week selector when a feature has the code, else ignored
};

struct MenuItem {
  std::string_view text;
  int code = 0;  // MenuCode, 0 for none
  Next next = Next::kIgnored;
  Immediate immediate = Immediate::kViewTeams;
  platform::Colour normal = platform::colours::kBar;
  platform::Colour highlight = platform::colours::kHighlight;
};

struct PullDown {
  std::string_view title;
  int bar_col = 0;  // column of the title on row 2
  int width = 0;    // box width, corners included
  int rows = 0;     // box rows, borders included
  std::vector<MenuItem> items;
};

// The seven titles of the bar, left to right; "View Teams" has no items.
const std::vector<PullDown>& MenuBar();

// Shows a screen image from the season folder; a missing or damaged image
// shows a cleared screen in (15,1). Cursor and colours are left as they were.
void ShowImage(Context& ctx, std::string_view name);

// Title images, the introduction image (its key left pending), a clear screen.
void StartUp(Context& ctx);
// One run of the main menu bar: resets the program state, draws the main
// screen and runs the bar's keys. Returns true when a feature or menu ended
// (the bar is to be entered again), false on Esc (the program is to end).
bool MainMenuBar(Context& ctx, const FeatureTable& features);
// The exit sequence: "SB.SCR" until a key, then the notice box on a cleared
// (7,0) screen.
void ExitScreen(Context& ctx);
struct ProgramOptions {
  bool skip_intro = false;  // straight to the bar, without the title images and introduction
};
// The whole program: start-up, the bar until Esc, the exit sequence.
void RunProgram(Context& ctx, const FeatureTable& features, ProgramOptions options = {});

// The eleven text rows of the exit notice, 45 columns each.
const std::vector<std::string_view>& ExitNotice();

// Exposed for the shell's tests.
void RunPullDown(Context& ctx, const FeatureTable& features, const PullDown& menu);
void WeekSelector(Context& ctx, const FeatureTable& features);
void TrendsWeekSelector(Context& ctx, const FeatureTable& features);

}  // namespace shell

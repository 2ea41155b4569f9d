#pragma once

// The menu bar on row 2, its six pull-downs and the two week selectors. The
// shell places the titles and boxes; the items, their codes and what they
// start come from the feature table. Every return, and every Esc in a menu,
// enters the bar again from the top.

#include <string_view>
#include <vector>

#include "platform/colour.h"
#include "shell/context.h"
#include "shell/feature_table.h"

namespace shell {

// One title of the bar and, when it has one, its pull-down with the rows of
// the feature table filed under it.
struct PullDown {
  std::string_view title;
  int bar_col = 0;  // column of the title on row 2
  int width = 0;    // box width, corners included; 0 for a title without a pull-down
  int rows = 0;     // box rows, borders included: one per item and the two borders
  std::vector<const MenuRow*> items;
  const MenuRow* started = nullptr;  // what a title without a pull-down starts
};

// The seven titles of the bar, left to right, each with its items from
// `features` in table order. "View Teams" has no pull-down.
std::vector<PullDown> MenuBar(const FeatureTable& features);

// The colours of an item, plain and highlighted.
platform::Colour ItemColour(const MenuRow& row);
platform::Colour ItemHighlight(const MenuRow& row);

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

// The exit notice's box: rows 7 to 19, columns 15 to 61.
struct NoticeBox {
  int top = 7;
  int left = 15;
  int width = 47;
  int rows = 13;
  int bottom() const { return top + rows - 1; }
  int right() const { return left + width - 1; }
};
inline constexpr NoticeBox kExitNoticeBox;

// The eleven text rows of the exit notice, 45 columns each.
const std::vector<std::string_view>& ExitNotice();

// Exposed for the shell's tests.
void RunPullDown(Context& ctx, const PullDown& menu);
// Both set `SelectedWeek` on a choice and start `row`'s feature.
void WeekSelector(Context& ctx, const MenuRow& row);
void TrendsWeekSelector(Context& ctx, const MenuRow& row);

}  // namespace shell

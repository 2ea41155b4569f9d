#pragma once

// The feature table: one row per menu item, with the item's text, its code,
// what it opens and the entry point it starts. The program builds the table
// where it is wired together; the bar, the pull-downs and the week selectors
// only read it, so the shell names no feature.

#include <string_view>
#include <vector>

#include "shell/context.h"
#include "shell/menu_code.h"

namespace shell {

using FeatureEntry = void (*)(Context&);

// What Enter on an item opens before its feature starts.
enum class Opens {
  kWeekSelector,        // the week selector (weeks 1-15 and the bowl week)
  kTrendsWeekSelector,  // the Trends week selector, with all games
  kNothing,             // the feature starts at once
};

struct MenuRow {
  std::string_view menu;  // the bar title the item belongs to
  std::string_view text;  // the item's text, exact; empty for a bar title started directly
  MenuCode code = MenuCode::kNone;
  Opens opens = Opens::kNothing;
  FeatureEntry entry = nullptr;  // nullptr: not built, Enter leaves the menu open
  bool emphasised = false;       // drawn in yellow, like "** POWER PICKS **"
};

// The rows in menu order: a pull-down lists its rows in the order given.
using FeatureTable = std::vector<MenuRow>;

}  // namespace shell

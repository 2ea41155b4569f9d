#pragma once

// The paged list shared by every list screen: rows are written in order,
// `page_size` a page from `first_row` down, the frame being drawn before the
// first row of each page. After a full page the list waits: Esc leaves, Down
// goes on, Up (when a page before exists) shows the previous page. After the
// last row it waits again: Esc leaves and Up (when the list holds at least a
// page) shows the page before the last one shown, or the last full page
// again. Keys the list does not use go to the caller's key hook.

#include <functional>

#include "shell/context.h"

namespace shell {

enum class PagedKey {
  kIgnore,   // not a key of this screen: keep waiting
  kLeave,    // leave the list
  kRestart,  // show the list again from its first row (after F1, a new game)
};

struct PagedList {
  int count = 0;       // number of rows N
  int page_size = 12;  // rows per page
  int first_row = 8;   // screen row of a page's first row
  // Draws the frame and headings of a page; clears the previous page.
  std::function<void()> draw_frame;
  // Draws list row `index` (1..count) at `screen_row`.
  std::function<void(int index, int screen_row)> draw_row;
  // Called with the menu code of a key the list does not act on.
  std::function<PagedKey(int code)> on_key;
  // Called before each wait (for screens that refresh a field meanwhile).
  std::function<void()> before_wait;
};

// Runs the list until a key leaves it. With count 0 nothing is drawn and
// only the end wait runs.
void RunPagedList(Context& ctx, const PagedList& list);

}  // namespace shell

#include "shell/paged_list.h"

#include <algorithm>

#include "platform/colour.h"
#include "platform/keys.h"

namespace shell {

void RunPagedList(Context& ctx, const PagedList& list) {
  namespace keys = platform::keys;
  const int n = list.count;
  const int page = list.page_size;
  int next = 1;     // next row to write
  int on_page = 0;  // rows written on the current page
  for (;;) {
    while (next <= n && on_page < page) {
      if (on_page == 0) {
        list.draw_frame();
      }
      list.draw_row(next, list.first_row + on_page);
      ++on_page;
      ++next;
    }
    // A full page gets the page wait, even when it ends with the last row;
    // otherwise every row has been written and the end wait follows.
    const bool page_wait = on_page == page;
    for (bool moved = false; !moved;) {
      if (list.before_wait) {
        list.before_wait();
      }
      const int code = WaitCode(ctx);
      ctx.screen.SetColour(platform::colours::kWindow);
      if (code == keys::kEsc) {
        return;
      }
      if (page_wait && code == keys::kDown) {
        on_page = 0;
        moved = true;
      } else if (page_wait && code == keys::kUp && next - 1 > page) {
        next = std::max(next - 1 - (2 * page - 1), 1);
        on_page = 0;
        moved = true;
      } else if (!page_wait && code == keys::kUp && n >= page) {
        next = std::max(n - on_page - (page - 1), 1);
        on_page = 0;
        moved = true;
      } else if (list.on_key) {
        switch (list.on_key(code)) {
          case PagedKey::kLeave:
            return;
          case PagedKey::kRestart:
            next = 1;
            on_page = 0;
            moved = true;
            break;
          case PagedKey::kIgnore:
            break;
        }
      }
    }
  }
}

}  // namespace shell

/*
 * Drives RunPagedList with scripted keys and checks which rows stand on the screen at each wait.
 * Pages builds a list whose rows print their own index, then reads the range of each page back
 * from the keyboard's snapshots. The last test looks instead at the key hook, which can restart
 * the list or leave it.
 */
#include "shell/paged_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/screen_harness.h"

namespace shell {
namespace {

namespace key = platform::key;
using platform::Key;
using testing_support::ScreenHarness;

// Runs a list of `count` rows with the keys and returns, for each wait, the
// rows on the screen as "first-last" (or "none").
std::vector<std::string> Pages(int count, const std::vector<Key>& keys, int page_size = 12) {
  ScreenHarness h;
  std::vector<int> shown;
  int frames = 0;
  PagedList list;
  list.count = count;
  list.page_size = page_size;
  list.draw_frame = [&] {
    ++frames;
    // Without this a short page would keep rows of the page before: row 13 alone would read as
    // "13-12".
    h.screen.Clear();
  };
  list.draw_row = [&](int index, int row) { h.screen.Put(row, 1, std::to_string(index)); };
  for (const Key& k : keys) {
    h.keys.Add(k);
  }
  h.Run([&](Context& ctx) { RunPagedList(ctx, list); });
  std::vector<std::string> pages;
  // There is one snapshot for each wait, taken before the key is acted on, so the first entry is
  // the opening page and the closing Esc adds none.
  for (const auto& shot : h.keys.Snapshots()) {
    std::string first = platform::TextAt(shot, 8, 1, 3);
    std::string last;
    for (int row = 8; row < 8 + page_size; ++row) {
      std::string text = platform::TextAt(shot, row, 1, 3);
      if (text != "   ") {
        last = text;
      }
    }
    // The cells are read three wide, so the blanks after a shorter number have to go before the
    // range is put together.
    const auto trim = [](std::string s) {
      s.erase(s.find_last_not_of(' ') + 1);
      return s;
    };
    pages.push_back(first == "   " ? "none" : trim(first) + "-" + trim(last));
  }
  return pages;
}

TEST(PagedList, PagesForwardAndBackAsTheListsDo) {
  struct Case {
    const char* name;
    int count;
    std::vector<Key> keys;
    std::vector<std::string> pages;
  };
  // Down on a last page that is full goes to a wait at the end of the list, and Up from there
  // shows the same page again. That is why 24 rows end on "13-24", while Up from the short page
  // "25-25" goes straight back to "13-24".
  const Case kCases[] = {
      {"12 rows: Down reaches the end wait, Up shows the page again",
       12,
       {key::kDown, key::kUp, key::kEsc},
       {"1-12", "1-12", "1-12"}},
      {"13 rows: Down shows row 13 alone, Up page 1",
       13,
       {key::kDown, key::kUp, key::kEsc},
       {"1-12", "13-13", "1-12"}},
      {"25 rows forward and back",
       25,
       {key::kDown, key::kDown, key::kUp, key::kUp, key::kUp, key::kEsc},
       {"1-12", "13-24", "25-25", "13-24", "1-12", "1-12"}},
      {"fewer than a page: Up and Down ignored",
       5,
       {key::kUp, key::kDown, key::kEsc},
       {"1-5", "1-5", "1-5"}},
      {"empty list: nothing drawn", 0, {key::kUp, key::kDown, key::kEsc}, {"none", "none", "none"}},
      {"Down on a full last page keeps it; Up shows it again",
       24,
       {key::kDown, key::kDown, key::kUp, key::kEsc},
       {"1-12", "13-24", "13-24", "13-24"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Pages(c.count, c.keys), c.pages);
  }
}

TEST(PagedList, ElevenRowPages) {
  EXPECT_EQ(Pages(12, {key::kDown, key::kUp, key::kEsc}, 11),
            (std::vector<std::string>{"1-11", "12-12", "1-11"}));
}

TEST(PagedList, KeyHookRestartsOrLeaves) {
  ScreenHarness h;
  int frames = 0;
  std::vector<int> hooked;
  PagedList list;
  list.count = 3;
  list.draw_frame = [&] { ++frames; };
  list.draw_row = [](int, int) {};
  list.on_key = [&](int code) {
    hooked.push_back(code);
    return code == platform::keys::kF1 ? PagedKey::kRestart : PagedKey::kLeave;
  };
  h.keys.Add({key::kF1, "x"});
  EXPECT_TRUE(h.Run([&](Context& ctx) { RunPagedList(ctx, list); }));
  // One frame for the start and one for the restart after F1; 'x' then leaves through the hook,
  // with no Esc in the script.
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(hooked, (std::vector<int>{platform::keys::kF1, 'x'}));
}

}  // namespace
}  // namespace shell

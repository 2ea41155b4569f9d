/*
 * Checks that WrapPosition brings a position outside 1 to n back into the list, first by table and
 * then through the team picker on a list shorter than its Tab step.
 */
#include "shell/wrap.h"

#include <gtest/gtest.h>

#include "data/records.h"
#include "platform/keys.h"
#include "shell/team_picker.h"
#include "support/screen_harness.h"

namespace shell {
namespace {

TEST(WrapPosition, KeepsTheTwoStepRuleAndNeverLeavesTheList) {
  struct Case {
    const char* name;
    int p;
    int n;
    int wrapped;
  };
  // A step can be longer than the list: 14 in a list of 4 is still outside after one subtraction
  // and ends at 2, and -12 ends at 4.
  const Case kCases[] = {
      {"down from the last", 8, 7, 1},
      {"up from the first", 0, 7, 7},
      {"exactly n", 16, 16, 16},
      {"selector right from week 9", 17, 16, 1},
      {"selector left from week 1", -7, 16, 9},
      {"a page down a 4-team list", 14, 4, 2},
      {"a page up a 4-team list", -12, 4, 4},
      {"a page down a single team", 14, 1, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WrapPosition(c.p, c.n), c.wrapped);
  }
}

TEST(WrapPosition, ATabOnAShortTeamListStaysOnTheList) {
  const std::vector<data::NameText> names = {
      data::NameText::From("ARMY"), data::NameText::From("NAVY"), data::NameText::From("TEXAS")};
  testing_support::ScreenHarness h;
  // By the same rule, Tab from 1 gives 14, which wraps to 2, and the next gives 15, which wraps to
  // 3.
  h.keys.Add({platform::key::kTab, platform::key::kTab, platform::key::kEnter});
  int selected = 1;
  const bool returned = h.Run([&](Context& ctx) {
    RunTeamPicker(ctx, names, selected, platform::colours::kBar, platform::colours::kHighlight);
  });
  EXPECT_TRUE(returned);
  EXPECT_GE(selected, 1);
  EXPECT_LE(selected, 3);
}

}  // namespace
}  // namespace shell

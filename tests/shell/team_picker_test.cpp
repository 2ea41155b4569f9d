/*
 * Checks the team picker by running it on scripted keys and comparing the chosen number, the page
 * on the screen and the colour of the marked row. Positions count from 1, and a page holds 13
 * teams in rows 7 to 19. Drawing one page and finding the jump for a letter are also tested on
 * their own, through DrawTeamPage and TeamJump.
 */
#include "shell/team_picker.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "support/screen_harness.h"

namespace shell {
namespace {

namespace key = platform::key;
using platform::Colour;
using testing_support::ScreenHarness;

// The two colours differ, so the colour checks can tell the marked row from the others.
constexpr Colour kList{15, 4};
constexpr Colour kMark{14, 1};

// Every name starts with T, so a jump on another letter in such a list cannot come from the names.
std::vector<data::NameText> Names(int count) {
  std::vector<data::NameText> names;
  for (int i = 1; i <= count; ++i) {
    names.push_back(data::NameText::From("Team " + std::to_string(i)));
  }
  return names;
}

TEST(TeamPicker, MovesJumpsAndPagesOnTheEightySixTeamList) {
  const auto names = Names(86);
  struct Case {
    const char* name;
    int start;
    std::vector<platform::Key> keys;
    int selected;
    int first_on_page;
  };
  // Pages start at 1, 14, 27, 40 and so on up to 79, which holds only 79 to 86. Tab moves 13
  // places: 80 + 13 = 93, and 93 - 86 = 7.
  const Case kCases[] = {
      {"n selects 43 on page 40-52", 1, {"n"}, 43, 40},
      {"Tab on 80 wraps to 7", 80, {key::kTab}, 7, 1},
      {"Up on 1 goes to 86 on the short last page", 1, {key::kUp}, 86, 79},
      {"Down on 13 turns the page", 13, {key::kDown}, 14, 14},
      {"Down on 86 wraps to 1", 86, {key::kDown}, 1, 1},
      {"P acts as Down", 1, {"P"}, 2, 1},
      {"letters without a jump do nothing", 5, {"j", "q", "z", "A"}, 5, 1},
      {"w selects 81", 1, {"w"}, 81, 79},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScreenHarness h;
    for (const auto& k : c.keys) {
      h.keys.Add(k);
    }
    // Enter ends the run; `selected` carries the start position in and the choice out.
    h.keys.Add(key::kEnter);
    int selected = c.start;
    int code = 0;
    EXPECT_TRUE(
        h.Run([&](Context& ctx) { code = RunTeamPicker(ctx, names, selected, kList, kMark); }));
    EXPECT_EQ(code, platform::keys::kEnter);
    EXPECT_EQ(selected, c.selected);
    // Team 43 on the page that starts at 40 stands in row 7 + 3 = 10.
    const int row = 7 + (c.selected - c.first_on_page);
    EXPECT_EQ(h.Text(7, 5, 14), names[c.first_on_page - 1].str());
    EXPECT_EQ(h.Text(row, 5, 14), names[c.selected - 1].str());
    EXPECT_EQ(h.Colour(row, 5), kMark);
  }
}

// More teams than the written 86: the pages, the wrap and the jumps follow
// the count, and the fixed jump table of the 86-team list is not used.
TEST(TeamPicker, ListsOfMoreThanEightySixTeams) {
  auto names = Names(133);
  // Index 99 is team 100, the only name with a W. The 86-team table would send 'w' to 81, so
  // landing on 100 shows that the names decide.
  names[99] = data::NameText::From("Wyoming");
  const auto eighty_seven = Names(87);
  struct Case {
    const char* name;
    const std::vector<data::NameText>* names;
    int start;
    std::vector<platform::Key> keys;
    int selected;
    int first_on_page;
  };
  // The last page of 133 teams starts at 131, after ten full pages. Tab from 130 gives 143, which
  // wraps to 143 - 133 = 10.
  const Case kCases[] = {
      {"Up on 1 goes to 133 on the last page", &names, 1, {key::kUp}, 133, 131},
      {"Down on 133 wraps to 1", &names, 133, {key::kDown}, 1, 1},
      {"Tab on 130 wraps to 10", &names, 130, {key::kTab}, 10, 1},
      {"Tab from 87 goes to 100", &names, 87, {key::kTab}, 100, 92},
      {"w jumps to the first W team", &names, 1, {"w"}, 100, 92},
      {"87 teams: n has no jump", &eighty_seven, 5, {"n"}, 5, 1},
      {"87 teams: Up on 1 goes to 87", &eighty_seven, 1, {key::kUp}, 87, 79},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScreenHarness h;
    for (const auto& k : c.keys) {
      h.keys.Add(k);
    }
    h.keys.Add(key::kEnter);
    int selected = c.start;
    EXPECT_TRUE(h.Run([&](Context& ctx) { RunTeamPicker(ctx, *c.names, selected, kList, kMark); }));
    EXPECT_EQ(selected, c.selected);
    const int row = 7 + (c.selected - c.first_on_page);
    EXPECT_EQ(h.Text(7, 5, 14), (*c.names)[c.first_on_page - 1].str());
    EXPECT_EQ(h.Text(row, 5, 14), (*c.names)[c.selected - 1].str());
    EXPECT_EQ(h.Colour(row, 5), kMark);
  }
}

TEST(TeamPicker, LastPageBlanksTheRowsPastTheList) {
  ScreenHarness h;
  // The text is 15 cells long, one more than a name, so the blanking has to reach past the name
  // column.
  h.screen.Put(15, 5, "leftover text..");
  DrawTeamPage(h.screen, Names(86), 79, kList, kMark);
  EXPECT_EQ(h.Text(14, 5, 14), "Team 86       ");
  EXPECT_EQ(h.Text(15, 5, 15), std::string(15, ' '));
  EXPECT_EQ(h.Text(19, 5, 15), std::string(15, ' '));
}

TEST(TeamPicker, OtherTeamCountsDeriveJumpsFromTheNames) {
  std::vector<data::NameText> names;
  for (const char* n : {"Army", "Baylor", "boston", "Duke"}) {
    names.push_back(data::NameText::From(n));
  }
  // Baylor and boston both match, and the first one wins; 0 means that no team has the letter.
  EXPECT_EQ(TeamJump('b', names), 2);
  EXPECT_EQ(TeamJump('d', names), 4);
  EXPECT_EQ(TeamJump('c', names), 0);
  EXPECT_EQ(TeamJump('n', Names(86)), 43);
  EXPECT_EQ(TeamJump('x', Names(86)), 0);
  // An 86-team list of another season jumps by its own names.
  std::vector<data::NameText> other;
  // Teams 1 to 43 are Alpha and 44 to 86 are Tau, so 't' must give 44.
  for (int i = 1; i <= 86; ++i) {
    other.push_back(data::NameText::From((i <= 43 ? "Alpha " : "Tau ") + std::to_string(i)));
  }
  EXPECT_EQ(TeamJump('t', other), 44);
  EXPECT_EQ(TeamJump('a', other), 1);
}

TEST(TeamPicker, EmptyListOnlyLeavesOnEsc) {
  ScreenHarness h;
  // Enter and Down come first to show that neither leaves an empty list.
  h.keys.Add({key::kEnter, key::kDown, key::kEsc});
  int selected = 1;
  int code = 0;
  EXPECT_TRUE(h.Run([&](Context& ctx) { code = RunTeamPicker(ctx, {}, selected, kList, kMark); }));
  EXPECT_EQ(code, platform::keys::kEsc);
}

}  // namespace
}  // namespace shell

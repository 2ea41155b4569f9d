/*
 * Drives the match-ups screen with scripted keys over a small season written to disk, then reads
 * back the text and colours it drew. The harness keeps one snapshot for each key read, taken
 * before that key acts, so snapshot n shows the effect of the first n keys. Rows and columns count
 * from 1, and a page has room for eleven games, in rows 9 to 19.
 */
#include "teams/match_ups_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"

namespace teams {
namespace {

namespace key = platform::key;
using platform::Colour;
using platform::ColourAt;
using platform::RowText;
using platform::TextAt;
using testing_support::GameFields;
using testing_support::MakeGame;
using testing_support::Padded;
using testing_support::ScreenHarness;
using testing_support::TempSeason;

constexpr Colour kWindow{15, 4};
constexpr Colour kGrey{7, 4};
constexpr Colour kHeading{14, 4};

// Week 13 holds Tigers-Owls and Bears-Rams. Before it the Tigers played 12
// games (the first as the underdog away), the Owls 2, the Bears and Rams none.
class MatchUpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<data::GameRecord> games;
    games.push_back(MakeGame(GameFields{.week = 1,
                                        .team1 = "Hawks",
                                        .score1 = 21,
                                        .team2 = "Tigers",
                                        .score2 = 17,
                                        .line = -7.0f,
                                        .site = "HOME"}));
    // Eleven games on top of week 1 make twelve, one more than a page holds, so the Tigers' panel
    // needs a second page. The score grows with the week: week 2 is 22-3.
    for (int week = 2; week <= 12; ++week) {
      games.push_back(MakeGame(week, "Tigers", 20 + week, "Hawks", 3, -3.5f));
    }
    games.push_back(MakeGame(GameFields{
        .week = 4, .team1 = "Owls", .score1 = 10, .team2 = "Cats", .score2 = 9, .site = "NEUT"}));
    games.push_back(MakeGame(5, "Owls", 0, "Cats", 0));  // not played
    games.push_back(MakeGame(6, "Cats", 28, "Owls", 14, 1.5f));
    games.push_back(MakeGame(13, "Tigers", 0, "Owls", 0, -10.0f));
    games.push_back(MakeGame(13, "Bears", 0, "Rams", 0));
    season_.WriteGames(games);
  }

  TempSeason season_;
};

TEST_F(MatchUpsTest, EarlierGamesSideBySideFromEachTeam) {
  ScreenHarness h(season_.dir());
  h.ctx.SelectedWeek = 13;
  h.keys.Add(key::kEsc);
  EXPECT_TRUE(h.Run(&ShowGameMatchUps));
  const auto& page = h.keys.Snapshots().at(0);
  EXPECT_EQ(TextAt(page, 5, 1, 3), "╔═(");
  EXPECT_EQ(TextAt(page, 5, 3, 19), "(◄ OR ►) Next Game ");
  EXPECT_EQ(ColourAt(page, 5, 3), kGrey);
  EXPECT_EQ(TextAt(page, 5, 39, 3), "═╦═");
  EXPECT_EQ(TextAt(page, 5, 63, 13), "(↑↓)To Scroll");
  EXPECT_EQ(TextAt(page, 20, 63, 13), "(ESC) To Exit");
  EXPECT_EQ(TextAt(page, 20, 39, 3), "═╩═");
  EXPECT_EQ(TextAt(page, 12, 40, 1), "║");
  EXPECT_EQ(TextAt(page, 6, 18, 14), Padded("Tigers"));
  EXPECT_EQ(TextAt(page, 6, 55, 14), Padded("Owls"));
  EXPECT_EQ(ColourAt(page, 6, 18), kHeading);
  EXPECT_EQ(RowText(page, 7),
            "║ WK ST  Line  Opponent        PF  PA  ║ WK  ST  Line  Opponent        PF  PA  ║");
  // The Tigers were the underdog away in week 1: line 7, their own 17 as PF.
  EXPECT_EQ(RowText(page, 9),
            "║ 1  A    7    Hawks           17  21  ║  4  N    0    Cats            10  9   ║");
  EXPECT_EQ(ColourAt(page, 9, 16), kWindow);
  EXPECT_EQ(RowText(page, 10),
            "║ 2  H   -3.5  Hawks           22  3   ║  6  A   -1.5  Cats            14  28  ║");
  EXPECT_EQ(TextAt(page, 11, 3, 2), "3 ");
  // The Owls' 0-0 game of week 5 would be a third row if it counted; the right panel, columns 41
  // to 79, must be blank from here.
  EXPECT_EQ(TextAt(page, 11, 41, 39), std::string(39, ' '));
  EXPECT_EQ(TextAt(page, 19, 2, 3), " 11");
}

TEST_F(MatchUpsTest, TwelveEarlierGamesPageTheTwelfthAlone) {
  ScreenHarness h(season_.dir());
  h.ctx.SelectedWeek = 13;
  // The second Down is pressed when page 2 is already the last page, so shots 1 and 2 both show
  // it, and shot 3 follows the Up.
  h.keys.Add({key::kDown, key::kDown, key::kUp, key::kEsc});
  EXPECT_TRUE(h.Run(&ShowGameMatchUps));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 4u);
  const auto& page2 = shots[1];
  EXPECT_EQ(TextAt(page2, 9, 2, 3), " 12");
  EXPECT_EQ(TextAt(page2, 9, 41, 39), std::string(39, ' '));
  EXPECT_EQ(TextAt(page2, 10, 2, 38), std::string(38, ' '));
  EXPECT_EQ(TextAt(page2, 6, 18, 14), Padded("Tigers"));
  // Down at the end is ignored; Up shows page 1 again.
  EXPECT_EQ(RowText(shots[2], 9), RowText(page2, 9));
  EXPECT_EQ(TextAt(shots[3], 9, 2, 3), " 1 ");
  EXPECT_EQ(TextAt(shots[3], 19, 2, 3), " 11");
}

TEST_F(MatchUpsTest, LeftAndRightChangeTheGameWithTheWrap) {
  ScreenHarness h(season_.dir());
  h.ctx.SelectedWeek = 13;
  // Week 13 has two games, so the second Right wraps from Bears-Rams to Tigers-Owls and the Left
  // wraps back. The first Down leaves the Tigers on page 2, which makes the return to page 1 in
  // shot 3 a real test.
  h.keys.Add({key::kDown, key::kRight, key::kRight, key::kLeft, key::kEsc});
  EXPECT_TRUE(h.Run(&ShowGameMatchUps));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 5u);
  const char* kLeftTeam[] = {"Tigers", "Tigers", "Bears", "Tigers", "Bears"};
  for (size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TextAt(shots[i], 6, 18, 14), Padded(kLeftTeam[i]));
  }
  // A new game starts at its first page; without earlier games the panels
  // stay empty under their headings.
  EXPECT_EQ(TextAt(shots[3], 9, 2, 3), " 1 ");
  EXPECT_EQ(TextAt(shots[2], 6, 55, 14), Padded("Rams"));
  EXPECT_EQ(TextAt(shots[2], 7, 3, 2), "WK");
  // Columns 2 to 79 without the outer borders: 38 blanks, the divider in column 40, then 39
  // blanks.
  EXPECT_EQ(TextAt(shots[2], 9, 2, 78), std::string(38, ' ') + "║" + std::string(39, ' '));
}

TEST_F(MatchUpsTest, WeekWithoutGamesReturnsAtOnce) {
  ScreenHarness h(season_.dir());
  h.ctx.SelectedWeek = 14;
  // No key is queued, since the screen must return before it reads one; hence no snapshots and an
  // untouched row 5.
  EXPECT_TRUE(h.Run(&ShowGameMatchUps));
  EXPECT_TRUE(h.keys.Snapshots().empty());
  EXPECT_EQ(RowText(h.screen, 5), std::string(80, ' '));
}

}  // namespace
}  // namespace teams

/*
 * Drives the View Teams feature with scripted keys over a season folder written for the test, and
 * checks what stands on the text screen by row, column and colour. Teams and games are written
 * first, then the whole key script is queued, Run is called once, and the snapshots are read
 * afterwards. One snapshot belongs to each scripted key and shows the screen as that key was
 * awaited, so the screen after the first k keys is snapshot k. The expected figures are worked
 * from the fixture's scores and lines, so the two have to change together.
 */
#include "teams/view_teams_screen.h"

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
using platform::TextAt;
using testing_support::GameFields;
using testing_support::MakeGame;
using testing_support::Padded;
using testing_support::ScreenHarness;
using testing_support::TempSeason;

// The sheet draws played games in kWindow and unplayed ones in kGrey, so the tests tell them apart
// by colour as well as by the NP texts. In the team list kPickerMark is the chosen row, and the
// other rows are in kWindow.
constexpr Colour kWindow{15, 4};
constexpr Colour kGrey{7, 4};
constexpr Colour kHeading{14, 4};
constexpr Colour kPickerMark{15, 1};

// Three teams; Tigers play 13 games (weeks 1-13, the last two unplayed),
// Owls 11, Bears none.
class ViewTeamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    season_.WriteTeams(testing_support::MakeTeams({"Tigers", "Owls", "Bears"}));
    std::vector<data::GameRecord> games;
    for (int week = 1; week <= 11; ++week) {
      // The margin is 10 + week, so 11 to 21 points and 176 in all. Over the 13 Tigers games that
      // is 13.5, the source of the expected POWER of 113.5; a change to these scores moves that
      // figure and the averages on the totals screen.
      games.push_back(MakeGame(week, "Tigers", 20 + week, "Rams", 10, -7.0f));
    }
    games.push_back(MakeGame(12, "Tigers", 0, "Rams", 0, -3.0f));
    // Tigers stand second here, so the sheet has to turn the game round: AWAY, and a line of 3
    // where the record holds -3.
    games.push_back(MakeGame(13, "Rams", 0, "Tigers", 0, -3.0f));
    for (int week = 1; week <= 11; ++week) {
      // A 14-14 game at +2.5 makes the Owls' two results differ: a tie straight up and a win
      // against the line.
      games.push_back(MakeGame(week, "Owls", 14, "Rams", 14, 2.5f));
    }
    season_.WriteGames(games);
  }

  TempSeason season_;
};

TEST_F(ViewTeamsTest, TeamListPicksAndOpensTheSheet) {
  ScreenHarness h(season_.dir());
  h.keys.Add({key::kDown, key::kEnter, key::kEsc});
  EXPECT_TRUE(h.Run(&ViewTeams));
  EXPECT_EQ(h.keys.CapsLockOffCalls(), 1);
  const auto& shots = h.keys.Snapshots();
  // ASSERT stops the test when a snapshot is missing, as the indexes below would otherwise read
  // past the end of the vector.
  ASSERT_EQ(shots.size(), 3u);
  // The list as it opens: the frame, the heading and team 1 marked.
  EXPECT_EQ(TextAt(shots[0], 5, 3, 23), "╔═════════════════════╗");
  EXPECT_EQ(TextAt(shots[0], 20, 3, 23), "╚═════════════════════╝");
  EXPECT_EQ(TextAt(shots[0], 6, 5, 11), "Select Team");
  EXPECT_EQ(ColourAt(shots[0], 6, 5), kHeading);
  // The list starts on row 7, so Bears, the third team, is on row 9 and row 10 has to be blank.
  EXPECT_EQ(TextAt(shots[0], 9, 5, 14), Padded("Bears"));
  EXPECT_EQ(TextAt(shots[0], 10, 5, 15), std::string(15, ' '));
  EXPECT_EQ(ColourAt(shots[0], 7, 5), kPickerMark);
  EXPECT_EQ(ColourAt(shots[0], 8, 5), kWindow);
  EXPECT_EQ(ColourAt(shots[1], 8, 5), kPickerMark);
  // Enter on team 2 shows the Owls' sheet.
  EXPECT_EQ(TextAt(shots[2], 6, 35, 14), Padded("Owls"));
}

TEST_F(ViewTeamsTest, SheetShowsGamesFromTheTeamsSide) {
  ScreenHarness h(season_.dir());
  h.keys.Add({key::kEnter, key::kEsc});
  EXPECT_TRUE(h.Run(&ViewTeams));
  // Snapshot 0 is the team list and 1 the sheet; at() throws if the screen ended before the second
  // key, which fails the test.
  const auto& sheet = h.keys.Snapshots().at(1);
  EXPECT_EQ(TextAt(sheet, 5, 5, 11), "(F1) Totals");
  EXPECT_EQ(TextAt(sheet, 5, 63, 13), "(↑↓)To Scroll");
  EXPECT_EQ(TextAt(sheet, 20, 5, 19), "(◄ OR ►) Next Team ");
  EXPECT_EQ(ColourAt(sheet, 20, 5), kGrey);
  EXPECT_EQ(TextAt(sheet, 6, 5, 9), "Year: 94 ");
  EXPECT_EQ(TextAt(sheet, 6, 35, 14), Padded("Tigers"));
  // 11 played games with margins of 11 to 21, over 13 games.
  EXPECT_EQ(TextAt(sheet, 6, 63, 12), "POWER: 113.5");
  EXPECT_EQ(TextAt(sheet, 7, 4, 69),
            "Week  Site    Surf   Opponent          Line     PF   PA    SU     ATS");
  EXPECT_EQ(TextAt(sheet, 9, 4, 71),
            " 1    HOME    NAT    Rams              -7       21   10    Win    Win  ");
  EXPECT_EQ(ColourAt(sheet, 9, 25), kWindow);
  // Rows 9 to 19 hold one page of 11 games, so week 11 takes the last row and weeks 12 and 13 wait
  // for the next page.
  EXPECT_EQ(TextAt(sheet, 19, 4, 71),
            " 11   HOME    NAT    Rams              -7       31   10    Win    Win  ");
}

TEST_F(ViewTeamsTest, SheetPagesElevenGamesWithUnplayedRowsInGrey) {
  ScreenHarness h(season_.dir());
  h.keys.Add({key::kEnter, key::kDown, key::kDown, key::kUp, key::kEsc});
  EXPECT_TRUE(h.Run(&ViewTeams));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 5u);
  const auto& page2 = shots[2];
  EXPECT_EQ(TextAt(page2, 9, 4, 71),
            " 12   HOME    NAT    Rams              -3       0    0     NP     NP   ");
  EXPECT_EQ(TextAt(page2, 10, 4, 71),
            " 13   AWAY    NAT    Rams               3       0    0     NP     NP   ");
  EXPECT_EQ(ColourAt(page2, 10, 25), kGrey);
  // Page 2 fills only two of its 11 rows. The third must be blank, or week 3 of page 1 would still
  // show through.
  EXPECT_EQ(TextAt(page2, 11, 4, 60), std::string(60, ' '));
  // Down on the last page is ignored; Up shows page 1.
  EXPECT_EQ(platform::RowText(shots[3], 9), platform::RowText(page2, 9));
  EXPECT_EQ(TextAt(shots[4], 9, 4, 3), " 1 ");
  EXPECT_EQ(TextAt(shots[4], 19, 4, 3), " 11");
}

TEST_F(ViewTeamsTest, ExactlyElevenGamesKeepTheRowsOnDown) {
  ScreenHarness h(season_.dir());
  // Owls are the second team, hence the first Down. Their 11 games fill the page exactly, the
  // boundary at which a page count rounded the wrong way would open an empty second page.
  // Snapshots 2, 3 and 4 are the sheet as opened, after Down and after Up.
  h.keys.Add({key::kDown, key::kEnter, key::kDown, key::kUp, key::kEsc});
  EXPECT_TRUE(h.Run(&ViewTeams));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 5u);
  EXPECT_EQ(TextAt(shots[2], 9, 63, 14), "Tie    Win    ");
  EXPECT_EQ(platform::RowText(shots[3], 19), platform::RowText(shots[2], 19));
  EXPECT_EQ(TextAt(shots[4], 9, 4, 3), " 1 ");
  EXPECT_EQ(TextAt(shots[4], 19, 4, 3), " 11");
}

TEST_F(ViewTeamsTest, LeftAndRightStepThroughTheTeamsWithTheWrap) {
  ScreenHarness h(season_.dir());
  h.keys.Add({key::kEnter, key::kLeft, key::kRight, key::kRight, key::kEsc});
  EXPECT_TRUE(h.Run(&ViewTeams));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 5u);
  // Left from the first team wraps to the last, Right wraps back to the first, and another Right
  // goes on to the second. Snapshot 0 is the list, so name i is looked for in snapshot i + 1.
  const char* kExpected[] = {"Tigers", "Bears", "Tigers", "Owls"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kExpected[i]);
    EXPECT_EQ(TextAt(shots[i + 1], 6, 35, 14), Padded(kExpected[i]));
  }
  // A team without games shows its empty sheet: no year, no POWER.
  EXPECT_EQ(TextAt(shots[2], 6, 10, 4), "    ");
  EXPECT_EQ(TextAt(shots[2], 6, 69, 6), "      ");
  EXPECT_EQ(TextAt(shots[2], 9, 25, 25), "No games in the game file");
  // Owls' row of a 14-14 tie at +2.5.
  EXPECT_EQ(TextAt(shots[4], 9, 43, 32), " 2.5     14   14    Tie    Win  ");
}

TEST_F(ViewTeamsTest, TotalsScreenThenTheSheetAgainFromPageOne) {
  ScreenHarness h(season_.dir());
  h.keys.Add({key::kEnter, key::kDown, key::kF1, key::kEnter, key::kEsc});
  EXPECT_TRUE(h.Run(&ViewTeams));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 5u);
  const auto& totals = shots[3];
  EXPECT_EQ(TextAt(totals, 7, 7, 3), "╔══");
  EXPECT_EQ(TextAt(totals, 8, 57, 13), "Season Totals");
  EXPECT_EQ(ColourAt(totals, 8, 57), (Colour{15, 1}));
  EXPECT_EQ(TextAt(totals, 8, 23, 22), "(S.U.)        (A.T.S.)");
  EXPECT_EQ(ColourAt(totals, 8, 23), (Colour{14, 1}));
  EXPECT_EQ(TextAt(totals, 9, 20, 53), "W    L    T    W    L    P   Avg.PF   Avg.PA    POWER");
  // 13 games: 11 wins by 11 to 21 points at -7, and two unplayed games that
  // count as ties and settle against -3 (a loss) and +3 (a win).
  EXPECT_EQ(TextAt(totals, 11, 9, 65),
            "Overall    11   0    2    12   1    0   22.00     8.46     113.5║");
  EXPECT_EQ(ColourAt(totals, 11, 20), (Colour{15, 1}));
  // Week 13 is the only away game: 0-0 is a tie, +3 makes it a win against the line, and a margin
  // of 0 gives a POWER of 100.0.
  EXPECT_EQ(TextAt(totals, 13, 9, 65),
            "Away       0    0    1    1    0    0    0.00     0.00     100.0║");
  // A split without games shows only its POWER.
  EXPECT_EQ(TextAt(totals, 15, 9, 65),
            "Art SURF                                                     0.0║");
  EXPECT_EQ(TextAt(shots[4], 9, 4, 3), " 1 ");
  EXPECT_EQ(TextAt(shots[4], 8, 4, 4), "----");
}

TEST(ViewTeams, SheetKeepsEveryGamePastTwenty) {
  TempSeason season;
  season.WriteTeams(testing_support::MakeTeams({"Tigers"}));
  std::vector<data::GameRecord> games;
  for (int i = 1; i <= 23; ++i) {
    // Game i is won by i points. The 23 games make pages of 11, 11 and 1, so Down twice reaches
    // week 23 alone and Up goes back to the page that starts at week 12.
    games.push_back(MakeGame(i, "Tigers", i, "Rams", 0));
  }
  season.WriteGames(games);
  ScreenHarness h(season.dir());
  h.keys.Add({key::kEnter, key::kDown, key::kDown, key::kUp, key::kEsc});
  EXPECT_TRUE(h.Run(&ViewTeams));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 5u);
  EXPECT_EQ(TextAt(shots[2], 19, 4, 4), " 22 ");
  EXPECT_EQ(TextAt(shots[3], 9, 4, 4), " 23 ");
  EXPECT_EQ(TextAt(shots[3], 10, 4, 4), "    ");
  EXPECT_EQ(TextAt(shots[4], 9, 4, 4), " 12 ");
  // Every game counts: a margin of 1 + 2 + ... + 23 = 276 over 23 games.
  EXPECT_EQ(TextAt(shots[3], 6, 70, 5), "112.0");
}

TEST(ViewTeams, MissingOrEmptyTeamFileShowsAMessage) {
  TempSeason season;
  ScreenHarness h(season.dir());
  h.keys.Add(key::kEnter);
  EXPECT_TRUE(h.Run(&ViewTeams));
  EXPECT_NE(platform::RowText(h.keys.LastSnapshot(), 11).find("VRXTEAM.LST holds no teams."),
            std::string::npos);
}

}  // namespace
}  // namespace teams

namespace teams {
namespace {

// A damaged season's figure too wide for its field is cut at the window's
// edge with its overflow sign kept; the border stays.
TEST(ViewTeamsOverflow, APowerTooWideForItsFieldStopsAtTheBorder) {
  TempSeason season;
  season.WriteTeams(testing_support::MakeTeams({"Tigers"}));
  season.WriteGames({MakeGame(1, "Tigers", 30000, "Rams", 0, -7.0f)});
  ScreenHarness h(season.dir());
  h.keys.Add({key::kEnter, key::kEsc});
  EXPECT_TRUE(h.Run(&ViewTeams));
  const auto& sheet = h.keys.Snapshots().at(1);
  // One game won by 30000 gives a POWER of 30100. The sign and five digits take columns 70 to 75,
  // column 76 stays blank, and the border is in column 77.
  EXPECT_EQ(TextAt(sheet, 6, 63, 14), "POWER: %30100 ");
  EXPECT_EQ(TextAt(sheet, 6, 77, 1), "\u2551");
}

}  // namespace
}  // namespace teams

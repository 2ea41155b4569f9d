/*
 * Runs the four prediction screens with queued keys and reads back what they drew. A test writes a
 * small season to a temporary directory, sets SelectedWeek on the harness, queues its keys and
 * then runs one screen function. The harness keeps a snapshot for each wait, so shot i shows the
 * screen before key i takes effect, and the result of a key is found in the next shot. Text and
 * colours are checked at fixed rows and columns, which ties these tests closely to the screen
 * layout.
 */
#include "predict/predict_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/colour.h"
#include "platform/keys.h"
#include "support/screen_harness.h"
#include "support/screen_text.h"
#include "support/season_fixture.h"

namespace predict {
namespace {

namespace key = platform::key;
using platform::Colour;
using testing_support::MakeGame;
using testing_support::ScreenHarness;
using testing_support::TempSeason;

constexpr Colour kWindow{15, 4};
constexpr Colour kHeading{14, 4};

std::string TeamName(int t) {
  // Gives 26 distinct names of equal length for 0 to 25: 0 is "TEAM A0", 13 is "TEAM B3", 25 is
  // "TEAM C5".
  return std::string("TEAM ") + static_cast<char>('A' + t / 10) + static_cast<char>('0' + t % 10);
}

// 26 teams meet once in week 1 (the first of each pair winning by more as
// the pairs go on) and play 13 games in week 2, so every game of week 2 is
// projected and picked.
struct ThirteenGames {
  TempSeason season;
  ThirteenGames() {
    std::vector<data::GameRecord> games;
    std::vector<std::string> names;
    for (int t = 0; t < 26; ++t) {
      names.push_back(TeamName(t));
    }
    // Even teams beat the odd team after them by 6 (20-14) up to 18 (32-14).
    for (int k = 0; k < 13; ++k) {
      games.push_back(MakeGame(1, names[2 * k], 20 + k, names[2 * k + 1], 14));
    }
    // Even team 2k meets odd team (2k + 3) % 26, so each team plays once: team 0 meets 3, and team
    // 24 wraps round to meet 1. The lines run from -1 to -13, a different size for each game,
    // which lets the tests tell the picks apart.
    for (int k = 0; k < 13; ++k) {
      // The first game of week 2 is not played yet.
      games.push_back(MakeGame(2, names[2 * k], k == 0 ? 0 : 21, names[(2 * k + 3) % 26],
                               k == 0 ? 0 : 17, -1.0f - static_cast<float>(k)));
    }
    season.WriteGames(games);
    // The views point into the strings in names, so they are taken after the vector has stopped
    // growing; a later push_back could leave them dangling.
    std::vector<std::string_view> views(names.begin(), names.end());
    season.WriteTeams(testing_support::MakeTeams(views));
  }
};

std::string Name14(const std::string& name) {
  std::string padded = name;
  // Pads to the 14 columns of a name field, so a comparison also proves that the rest of the field
  // is blank. An empty name becomes 14 spaces, the form of an empty row.
  padded.resize(14, ' ');
  return padded;
}

// The page shown at each wait, by the name in the pick column of rows 8 and 9.
void ExpectPages(const ScreenHarness& h,
                 const std::vector<std::pair<std::string, std::string>>& pages) {
  const auto& shots = h.keys.Snapshots();
  // At least, not exactly: callers may go on to other screens after the pages listed here.
  ASSERT_GE(shots.size(), pages.size());
  for (size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("wait " + std::to_string(i + 1));
    EXPECT_EQ(platform::TextAt(shots[i], 8, 6, 14), Name14(pages[i].first));
    EXPECT_EQ(platform::TextAt(shots[i], 9, 6, 14), Name14(pages[i].second));
  }
}

TEST(QuickPredictScreen, PagesOfTwelveWithUpAndDown) {
  ThirteenGames fixture;
  ScreenHarness h(fixture.season.dir());
  h.ctx.SelectedWeek = 2;
  // Up on the first page is ignored; Down shows the 13th row alone; Down at
  // the end is ignored; Up goes back to the first page.
  h.keys.Add({key::kUp, key::kDown, key::kDown, key::kUp, key::kEsc});
  ASSERT_TRUE(h.Run(&QuickPredict));
  const auto& shots = h.keys.Snapshots();
  // Ignored keys still use up a wait, so five keys give five snapshots.
  ASSERT_EQ(shots.size(), 5u);
  const std::string row8 = platform::TextAt(shots[0], 8, 6, 14);
  const std::string row13 = platform::TextAt(shots[2], 8, 6, 14);
  EXPECT_NE(row8, row13);
  EXPECT_EQ(platform::TextAt(shots[1], 8, 6, 14), row8);  // Up ignored
  // Row 9 must be blank again on the second page; leftovers from the full first page would show
  // here.
  EXPECT_EQ(platform::TextAt(shots[2], 9, 6, 14), std::string(14, ' '));
  EXPECT_EQ(platform::TextAt(shots[3], 8, 6, 14), row13);  // Down ignored at the end
  EXPECT_EQ(platform::TextAt(shots[4], 8, 6, 14), row8);
  // Rows 8 to 19 hold the twelve lines of a page, so row 19 being filled shows that the whole
  // first page came back.
  EXPECT_NE(platform::TextAt(shots[4], 19, 6, 14), std::string(14, ' '));
  // Headings in (14,4), rows in (15,4).
  EXPECT_EQ(platform::TextAt(shots[0], 6, 6, 70),
            "Computer Pick       Opponent            Line     PF      PA     Rating");
  EXPECT_EQ(platform::ColourAt(shots[0], 6, 6), kHeading);
  EXPECT_EQ(platform::ColourAt(shots[0], 8, 6), kWindow);
  EXPECT_EQ(platform::TextAt(shots[0], 20, 63, 13), "(ESC) To Exit");
}

TEST(QuickPredictScreen, RowShowsPickLinePointsAndRating) {
  TempSeason season;
  // These results project HOST 28 to GUEST 20, a margin of 8. Against a line of 7 that leaves a
  // rating of 1.00, and against a line of 4 it leaves 4.00.
  season.WriteGames({MakeGame(1, "HOST", 28, "X", 20), MakeGame(1, "GUEST", 20, "Y", 28),
                     MakeGame(2, "HOST", 0, "GUEST", 0, -7.0f),
                     MakeGame(2, "GUEST", 0, "HOST", 0, 4.0f)});
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 2;
  h.keys.Add(key::kEsc);
  ASSERT_TRUE(h.Run(&QuickPredict));
  struct Field {
    int row, col;
    const char* text;
  };
  // The second game lists GUEST first with a line of +4, yet its row shows HOST with -4: the line
  // is turned round to the side of the team picked.
  const Field kFields[] = {
      {8, 6, "HOST          "}, {8, 26, "GUEST         "},
      {8, 46, "-7 "},           {8, 54, "28.00"},
      {8, 62, "20.00"},         {8, 70, " 1.00"},
      {9, 6, "HOST          "}, {9, 46, "-4 "},
      {9, 70, " 4.00"},
  };
  for (const Field& f : kFields) {
    SCOPED_TRACE(f.text);
    // The width comes from the expected text, so its trailing spaces are compared too.
    EXPECT_EQ(h.Text(f.row, f.col, static_cast<int>(std::string_view(f.text).size())), f.text);
  }
}

TEST(QuickPredictScreen, NoticeWhenNothingCanBeProjected) {
  TempSeason season;
  // Week 1 has a game but no earlier results to project from, which is what brings up the notice.
  season.WriteGames({MakeGame(1, "A", 21, "B", 14), MakeGame(2, "C", 0, "D", 0)});
  for (auto run : {&QuickPredict, &CheckPredictions}) {
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 1;
    h.keys.Add(key::kDown);
    EXPECT_TRUE(h.Run(run));
    ASSERT_EQ(h.keys.Snapshots().size(), 1u);
    // The 20 counts screen cells, not bytes; the frame characters take several bytes each in the
    // string.
    EXPECT_EQ(h.Text(14, 6, 20), "║ Not Enough DATA  ║");
    EXPECT_EQ(h.Text(15, 6, 20), "║ To Predict Games ║");
  }
  // A week without games returns at once.
  ScreenHarness h(season.dir());
  // No key is queued, because this run must finish without waiting at all.
  h.ctx.SelectedWeek = 9;
  EXPECT_TRUE(h.Run(&QuickPredict));
  EXPECT_TRUE(h.keys.Snapshots().empty());
}

TEST(CheckPredictionsScreen, TotalsOnF1FromEitherWaitThenFirstPage) {
  ThirteenGames fixture;
  ScreenHarness h(fixture.season.dir());
  h.ctx.SelectedWeek = 2;
  // The shots are: first page, totals, first page, second page, totals, first page. F1 is thus
  // pressed once from the first page and once from the last.
  h.keys.Add({key::kF1, key::kEnter, key::kDown, key::kF1, key::kEnter, key::kEsc});
  ASSERT_TRUE(h.Run(&CheckPredictions));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 6u);
  EXPECT_EQ(platform::TextAt(shots[0], 5, 5, 11), "(F1) Totals");
  EXPECT_EQ(platform::TextAt(shots[0], 6, 55, 21), "PF   PA        Result");
  const platform::Screen& totals = shots[1];
  EXPECT_EQ(platform::TextAt(totals, 8, 9, 8), "Week: 2 ");
  EXPECT_EQ(platform::TextAt(totals, 8, 57, 13), "Weekly Totals");
  // All 13 games count as predicted, including the unplayed one, which has no win, loss or push.
  EXPECT_EQ(platform::TextAt(totals, 10, 10, 26), "# Of Games Predicted:  13 ");
  EXPECT_EQ(platform::ColourAt(totals, 10, 10), (Colour{14, 1}));
  EXPECT_EQ(platform::ColourAt(totals, 10, 33), (Colour{15, 1}));
  // Returning shows the first page again; F1 at the end wait counts the same.
  EXPECT_EQ(platform::TextAt(shots[2], 8, 6, 14), platform::TextAt(shots[0], 8, 6, 14));
  EXPECT_EQ(platform::TextAt(shots[4], 10, 7, 67), platform::TextAt(totals, 10, 7, 67));
  EXPECT_EQ(platform::TextAt(shots[4], 11, 7, 67), platform::TextAt(totals, 11, 7, 67));
  EXPECT_EQ(platform::TextAt(shots[5], 8, 6, 14), platform::TextAt(shots[0], 8, 6, 14));
  // The first game is unplayed: "NP  ", counted among the predicted only.
  int won = 0, lost = 0, pushed = 0, unplayed = 0;
  // Shots 0 and 3 are the two pages, twelve rows and one row. The blank rows of the second page
  // match none of the four results.
  for (int page : {0, 3}) {
    for (int row = 8; row <= 19; ++row) {
      const std::string result = platform::TextAt(shots[page], row, 70, 4);
      won += result == "Win ";
      lost += result == "Loss";
      pushed += result == "Push";
      unplayed += result == "NP  ";
    }
  }
  EXPECT_EQ(unplayed, 1);
  EXPECT_EQ(won + lost + pushed, 12);
  // Builds the field as the screen shows it, a blank, the number, then blanks up to 4 columns; 7
  // becomes " 7  ". Counting the wins from the rows makes the totals agree with the list without a
  // fixed figure here.
  std::string won_field = " ";
  won_field += std::to_string(won);
  won_field.resize(4, ' ');
  EXPECT_EQ(platform::TextAt(totals, 11, 32, 4), won_field);
}

TEST(PowerPicksScreen, WeekOneShowsNoListButTotals) {
  ThirteenGames fixture;
  ScreenHarness h(fixture.season.dir());
  h.ctx.SelectedWeek = 1;
  // Shot 0 is the wait after the progress box, shot 2 the totals opened by F1, and shot 3 what is
  // left once Enter has closed them.
  h.keys.Add({key::kDown, key::kF1, key::kEnter, key::kEsc});
  ASSERT_TRUE(h.Run(&PowerPicks));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 4u);
  // The progress box stays with the last team counted.
  EXPECT_EQ(platform::TextAt(shots[0], 6, 44, 15), "Processing DATA");
  EXPECT_EQ(platform::TextAt(shots[0], 7, 44, 9), " 26 Of 26");
  EXPECT_EQ(platform::ColourAt(shots[0], 6, 44), kHeading);
  const platform::Screen& totals = shots[2];
  EXPECT_EQ(platform::TextAt(totals, 9, 45, 16), "(Margin Over 10)");
  EXPECT_EQ(platform::TextAt(totals, 10, 32, 20), " 0                0 ");
  // With no picks the percentage must read .000 rather than come from a division by zero.
  EXPECT_EQ(platform::TextAt(totals, 11, 32, 27), " 0    .000        0    .000");
  EXPECT_EQ(platform::TextAt(totals, 15, 32, 20), std::string(14, ' ') + "  +0  ");
  // No list frame after the totals either.
  EXPECT_NE(platform::TextAt(shots[3], 5, 5, 11), "(F1) Totals");
}

TEST(PowerPicksScreen, PagingAndRows) {
  ThirteenGames fixture;
  ScreenHarness h(fixture.season.dir());
  h.ctx.SelectedWeek = 2;
  h.keys.Add({key::kUp, key::kDown, key::kDown, key::kUp, key::kF1, key::kEsc, key::kEsc});
  // A week 1 winner by 6 has a base of 106 and its opponent 94, and 106 + (94 - 100) brings it
  // back to 100; the same cancelling happens for every margin.
  ASSERT_TRUE(h.Run(&PowerPicks));
  // Every team rates 100 after week 1, so each line picks the underdog by
  // the line's size.
  ExpectPages(h, {{TeamName(3), TeamName(5)},
                  {TeamName(3), TeamName(5)},
                  {TeamName(1), ""},
                  {TeamName(1), ""},
                  {TeamName(3), TeamName(5)}});
  const auto& shots = h.keys.Snapshots();
  EXPECT_EQ(
      platform::TextAt(shots[0], 8, 6, 66),
      Name14(TeamName(3)) + "      " + Name14(TeamName(0)) + "       1        1.00        NP  ");
  EXPECT_EQ(platform::TextAt(shots[0], 6, 55, 19), "Margin       Result");
  const platform::Screen& totals = shots[5];
  // The margins are the line sizes, 1 to 13. Four are counted in the second column, 10 to 13, so a
  // margin of exactly 10 belongs there. The largest, 13, is the one shown for TEAM A1 below.
  EXPECT_EQ(platform::TextAt(totals, 10, 32, 20), " 13               4 ");
  EXPECT_EQ(platform::TextAt(totals, 15, 32, 20), Name14(TeamName(1)) + " +13  ");
}

struct SheetSeason {
  TempSeason season;
  SheetSeason() {
    // Week 2 projects HOST 28 to GUEST 20; at -8 the line levels them.
    season.WriteGames({MakeGame(1, "HOST", 28, "X", 20), MakeGame(1, "GUEST", 20, "Y", 28),
                       MakeGame(2, "HOST", 0, "GUEST", 0, -8.0f),
                       MakeGame(2, "GUEST", 0, "HOST", 0, 3.0f)});
  }
};

TEST(PredictWinnersScreen, SheetsStepAndClampAtBothEnds) {
  SheetSeason fixture;
  ScreenHarness h(fixture.season.dir());
  h.ctx.SelectedWeek = 2;
  // Up on the first sheet and Enter on the last must both stay put, while Down and the second Up
  // really move.
  h.keys.Add({key::kUp, key::kDown, key::kEnter, key::kUp, key::kEsc});
  ASSERT_TRUE(h.Run(&PredictWinners));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 5u);
  const platform::Screen& first = shots[0];
  EXPECT_EQ(platform::TextAt(first, 6, 5, 72),
            "Week:  2    Favorite: HOST           Underdog: GUEST          Line  -8.0");
  // HOST won its one earlier game by 8, so its power is 100 + 8.
  EXPECT_EQ(platform::TextAt(first, 8, 6, 28), "HOST            POWER: 108.0");
  EXPECT_EQ(platform::TextAt(first, 11, 6, 28), "Wins    :      1         1  ");
  EXPECT_EQ(platform::TextAt(first, 14, 6, 16), "Avg PF  :  28.00");
  EXPECT_EQ(platform::TextAt(first, 15, 45, 16), "Avg PA  :  28.00");
  EXPECT_EQ(platform::TextAt(first, 17, 35, 41), "Predicted S.U. Winner  : HOST            ");
  // The projected margin of 8 minus the line of 8 leaves nothing, so there is a straight-up winner
  // but none against the line.
  EXPECT_EQ(platform::TextAt(first, 18, 35, 41), "Predicted A.T.S. Winner: To Close To Call");
  EXPECT_EQ(platform::TextAt(first, 18, 6, 24), "HOST               28.00");
  EXPECT_EQ(platform::ColourAt(first, 19, 6), kWindow);  // E2 below E1
  EXPECT_EQ(platform::TextAt(first, 16, 3, 1), "╠");
  // Up on the first game shows it again.
  EXPECT_EQ(platform::ScreenText(shots[1]), platform::ScreenText(first));
  const platform::Screen& second = shots[2];
  // Here HOST gives only 3 points against a projected margin of 8, so it also wins against the
  // line.
  EXPECT_EQ(platform::TextAt(second, 18, 35, 41), "Predicted A.T.S. Winner: HOST            ");
  // The rows follow the order of the teams in the game record: GUEST is listed first in this game,
  // which moves HOST from row 18 to row 19.
  EXPECT_EQ(platform::TextAt(second, 19, 6, 24), "HOST               28.00");
  EXPECT_EQ(platform::ColourAt(second, 19, 6), kHeading);  // E2 above E1
  EXPECT_EQ(platform::ColourAt(second, 19, 25), kHeading);
  // Enter on the last game stays there; Up goes back.
  EXPECT_EQ(platform::ScreenText(shots[3]), platform::ScreenText(second));
  EXPECT_EQ(platform::ScreenText(shots[4]), platform::ScreenText(first));
}

TEST(PredictWinnersScreen, WideFiguresLeaveNothingOnTheNextSheet) {
  // BIG's sheet has figures too wide for their pictures (averages of 900,
  // powers of 1000 and -800, 100 straight-up wins); the sheet that follows
  // it must look exactly as when it is shown first.
  std::vector<data::GameRecord> earlier = {MakeGame(1, "HOST", 28, "X", 20),
                                           MakeGame(1, "GUEST", 20, "Y", 28),
                                           MakeGame(1, "GUEST2", 900, "BIG", 0)};
  for (int k = 0; k < 100; ++k) {
    earlier.push_back(MakeGame(1, "BIG", 900, "Z", 0));
  }
  // Both seasons share the same earlier games, so HOST's figures are equal in each; the only
  // difference is whether BIG's sheet was drawn first.
  const data::GameRecord big_game = MakeGame(2, "BIG", 0, "GUEST2", 0);
  const data::GameRecord host_game = MakeGame(2, "HOST", 0, "GUEST", 0, -3.0f);

  TempSeason alone;
  std::vector<data::GameRecord> games = earlier;
  games.push_back(host_game);
  alone.WriteGames(games);
  ScreenHarness first(alone.dir());
  first.ctx.SelectedWeek = 2;
  first.keys.Add(key::kEsc);
  ASSERT_TRUE(first.Run(&PredictWinners));

  TempSeason after_big;
  games = earlier;
  games.push_back(big_game);
  games.push_back(host_game);
  after_big.WriteGames(games);
  ScreenHarness second(after_big.dir());
  second.ctx.SelectedWeek = 2;
  second.keys.Add({key::kDown, key::kEsc});
  ASSERT_TRUE(second.Run(&PredictWinners));
  const auto& shots = second.keys.Snapshots();
  ASSERT_EQ(shots.size(), 2u);
  // The 100 starts in the column where a single-digit count goes. If the next sheet wrote its 1
  // without clearing the field, the old zeros would remain and it would still read 100.
  EXPECT_EQ(platform::TextAt(shots[0], 11, 6, 18), "Wins    :      100");
  for (int row = 6; row <= 19; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(platform::TextAt(shots[1], row, 1, 80), first.Text(row, 1, 80));
  }
}

TEST(PredictWinnersScreen, WeekOneShowsEmptyFigures) {
  SheetSeason fixture;
  ScreenHarness h(fixture.season.dir());
  h.ctx.SelectedWeek = 1;
  h.keys.Add(key::kEsc);
  ASSERT_TRUE(h.Run(&PredictWinners));
  // Before any earlier week exists the power reads 0.0, not the base of 100.
  EXPECT_EQ(h.Text(8, 22, 12), "POWER:   0.0");
  EXPECT_EQ(h.Text(14, 6, 16), "Avg PF  :  00.00");
  EXPECT_EQ(h.Text(18, 25, 5), " 0.00");
  // Column 60 is where the winner's name starts after its label, and it must stay blank here.
  EXPECT_EQ(h.Text(17, 60, 16), std::string(16, ' '));
}

TEST(PredictScreens, UnreadableGameFileIsReported) {
  TempSeason season;
  // A directory under the game file's name makes reading fail although the path exists.
  std::filesystem::create_directory(season.dir() / "VRX94.DAT");
  for (auto run : {&QuickPredict, &CheckPredictions, &PredictWinners, &PowerPicks}) {
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 2;
    h.keys.Add(key::kEnter);
    // The failure is shown on the screen and not passed on, so the run itself still returns true.
    EXPECT_TRUE(h.Run(run));
    EXPECT_NE(platform::ScreenText(h.screen).find("VRX94.DAT"), std::string::npos);
  }
}

}  // namespace
}  // namespace predict

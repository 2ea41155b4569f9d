/*
 * Runs the trend, line and conference reports on a temporary season and reads back the text and
 * colours they leave on the screen. Each test first writes its game file, then queues all the
 * keys, then calls Run, because the report takes its input from that queue. ScreenHarness keeps
 * one snapshot for each key wait, so earlier pages and boxes are checked there, while h.Text and
 * h.Colour read the screen as it stands after the run.
 */
#include "reports/trend_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/keys.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"

namespace reports {
namespace {

namespace key = platform::key;
namespace colours = platform::colours;
using testing_support::GameFields;
using testing_support::MakeGame;
using testing_support::ScreenHarness;
using testing_support::TempSeason;

// The first score, the line and conf1 belong to FAVOURITE, the first team of the record. With site
// "AWAY" that team is the visitor, so the home score is score2.
data::GameRecord Game(int week,
                      int score1,
                      int score2,
                      float line,
                      std::string_view site = "HOME",
                      int conf1 = 0,
                      int conf2 = 0) {
  GameFields fields;
  fields.week = week;
  fields.team1 = "FAVOURITE";
  fields.score1 = score1;
  fields.team2 = "UNDERDOG";
  fields.score2 = score2;
  fields.line = line;
  fields.site = site;
  fields.conf1 = conf1;
  fields.conf2 = conf2;
  return MakeGame(fields);
}

// Week 1: four played games, one unplayed. Week 2: favourites win all
// three, one of them at a neutral site. Week 3: nothing played yet.
std::vector<data::GameRecord> Season() {
  return {Game(1, 24, 21, -3.0f),         Game(1, 14, 20, -7.0f, "AWAY"), Game(1, 28, 21, -6.5f),
          Game(1, 10, 10, 0.0f, "BOWL"),  Game(1, 0, 0, -3.0f),           Game(2, 30, 20, -10.0f),
          Game(2, 35, 14, -7.0f, "NEUT"), Game(2, 17, 3, -3.5f, "AWAY"),  Game(3, 0, 0, -4.0f)};
}

// Runs a one-screen report over the season with one key for its wait.
void RunReport(ScreenHarness& h, void (*feature)(shell::Context&), int16_t week) {
  // The week has to be in the context before Run, since the report is given nothing else to select
  // its games by. Weeks 1 to 3 select themselves; 17 takes the whole season.
  h.ctx.SelectedWeek = week;
  h.keys.Add(key::kF1);
  EXPECT_TRUE(h.Run(feature)) << "the report did not end on its one key";
  EXPECT_EQ(h.keys.Snapshots().size(), 1u);
}

TEST(FavoriteVsUnderdogScreen, ShowsCountsSharesAndAverages) {
  TempSeason season;
  season.WriteGames(Season());
  ScreenHarness h(season.dir());
  RunReport(h, &ShowFavoriteVsUnderdog, 1);
  EXPECT_EQ(h.Text(6, 30, 20), "Favorite VS Underdog");
  EXPECT_EQ(h.Colour(6, 30), colours::kHeading);
  EXPECT_EQ(h.Text(6, 60, 11), "# Games: 4 ");
  EXPECT_EQ(h.Colour(6, 60), colours::kWindow);
  // 24-21 at -3 push, 14-20 loss, 28-21 at -6.5 cover, 10-10 tie and push.
  EXPECT_EQ(h.Text(10, 7, 67),
            "Wins By Favorite: 2     .500%         Wins By Favorite: 1     .250%");
  EXPECT_EQ(h.Text(11, 7, 67),
            "Wins By Underdog: 1     .250%         Wins By Underdog: 1     .250%");
  EXPECT_EQ(h.Text(12, 7, 67),
            "Ties            : 1     .250%         Pushes          : 2     .500%");
  // The favourites scored 24 + 14 + 28 + 10 = 76 and the underdogs 21 + 20 + 21 + 10 = 72. Both
  // are divided by the four played games; counting the unplayed fifth would give 15.20 and 14.40.
  EXPECT_EQ(h.Text(15, 7, 31), "Avg. Score For FAVORITE : 19.00");
  EXPECT_EQ(h.Text(16, 7, 31), "Avg. Score For UNDERDOG : 18.00");
  EXPECT_EQ(h.Colour(10, 7), colours::kHeading);
  EXPECT_EQ(h.Colour(10, 24), colours::kWindow);
  EXPECT_EQ(h.Text(8, 7, 4), "S.U.");
  EXPECT_EQ(h.Text(9, 45, 5), "-----");
  EXPECT_EQ(h.Text(19, 4, 31), " :Stats For Current Season Only");
}

TEST(FavoriteVsUnderdogScreen, ShareOfOneOverflowsItsPicture) {
  TempSeason season;
  season.WriteGames(Season());
  ScreenHarness h(season.dir());
  RunReport(h, &ShowFavoriteVsUnderdog, 2);
  EXPECT_EQ(h.Text(6, 60, 11), "# Games: 3 ");
  // Three wins in three games are a share of 1.000, but the picture has no place for a digit
  // before the point. The number is printed in full behind a "%" and pushes the closing percent
  // sign one column to the right. The underdog's 0 of 3 still fits as .000.
  EXPECT_EQ(h.Text(10, 24, 14), " 3     %1.000%");
  EXPECT_EQ(h.Text(11, 24, 11), " 0     .000");
}

TEST(TrendScreens, WeekWithoutPlayedGamesShowsLabelsOnly) {
  TempSeason season;
  season.WriteGames(Season());
  for (auto feature : {&ShowFavoriteVsUnderdog, &ShowHomeVsAway}) {
    ScreenHarness h(season.dir());
    // The only game of week 3 is an unplayed 0-0, so there is nothing to divide by. Counts, shares
    // and averages all stay blank rather than showing zeros, and only the labels and the game
    // total are drawn.
    RunReport(h, feature, 3);
    EXPECT_EQ(h.Text(6, 60, 11), "# Games: 0 ");
    EXPECT_EQ(h.Text(12, 7, 17), "Ties            :");
    EXPECT_EQ(h.Text(10, 24, 14), std::string(14, ' '));
    EXPECT_EQ(h.Text(12, 62, 12), std::string(12, ' '));
    EXPECT_EQ(h.Text(15, 33, 5), std::string(5, ' '));
  }
}

TEST(HomeVsAwayScreen, CountsAllGamesButNeutralAndBowl) {
  TempSeason season;
  season.WriteGames(Season());
  ScreenHarness h(season.dir());
  // Of the nine games, two are unplayed, one is at "BOWL" and one at "NEUT", which leaves five.
  RunReport(h, &ShowHomeVsAway, 17);
  EXPECT_EQ(h.Text(6, 33, 12), "Home VS Away");
  // Week 1: 24-21 push, AWAY 14-20 home covers, 28-21 home covers; week 2:
  // 30-20 push at home, AWAY 17-3 the visitor covers.
  EXPECT_EQ(h.Text(6, 60, 11), "# Games: 5 ");
  EXPECT_EQ(h.Text(10, 7, 67),
            "Wins By Home    : 4     .800%         Wins By Home   :  2     .400%");
  EXPECT_EQ(h.Text(11, 7, 67),
            "Wins By Away    : 1     .200%         Wins By Away   :  1     .200%");
  EXPECT_EQ(h.Text(12, 7, 67),
            "Ties            : 0     .000%         Pushes         :  2     .400%");
  // For the two "AWAY" games the home score is the second one: 24 + 20 + 28 + 30 + 3 = 105 for the
  // home teams and 21 + 14 + 21 + 20 + 17 = 93 for the visitors, each divided by 5.
  EXPECT_EQ(h.Text(15, 7, 31), "Avg. Score For Home Team :21.00");
  EXPECT_EQ(h.Text(16, 7, 31), "Avg. Score For Away Team :18.60");
}

TEST(LineReportScreen, CountsTheGamesOfTheTypedRange) {
  struct Case {
    const char* name;
    std::vector<const char*> typed;  // each field's text, ended by Enter
    std::vector<platform::Key> keys;
    const char* games;
  };
  // A game counts when its line is at most the low limit and at least the high one, so the low
  // limit is the one nearer to zero for a favourite. Exchanged or positive limits leave an empty
  // range. Without any input both limits are 0, which only the 10-10 game at 0.0 meets.
  const Case kCases[] = {
      // -3.0, -3.5, -6.5 and -7.0 twice; the unplayed -3.0 and -4.0 are not.
      {"-3 to -7, both ends included", {"-3", "-7"}, {}, "# Games: 5 "},
      {"limits exchanged", {"-7", "-3"}, {}, "# Games: 0 "},
      {"positive limits", {"3", "7"}, {}, "# Games: 0 "},
      // Cut to "-10." the low limit would take the -10.0 game in.
      {"a full field", {"-10.5", "-11"}, {}, "# Games: 0 "},
      {"ten points or more", {"-10", "-11"}, {}, "# Games: 1 "},
      {"Esc at once: pick'em games only", {}, {key::kEsc}, "# Games: 1 "},
      {"blank fields accepted with F10", {}, {key::kF10}, "# Games: 1 "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.WriteGames(Season());
    ScreenHarness h(season.dir());
    // The queue must follow the order of the waits: the text of each field with its Enter, then
    // any key that ends the input box. In the case with Esc at once, the first Esc closes the box
    // and the second leaves the report.
    for (const char* text : c.typed) {
      h.keys.Type(text);
      h.keys.Add(key::kEnter);
    }
    for (const platform::Key& k : c.keys) {
      h.keys.Add(k);
    }
    h.keys.Add(key::kEsc);  // the report's own wait
    EXPECT_TRUE(h.Run(&ShowLineReport));
    // The input box is on the screen only during the first waits, so its labels are read from the
    // first snapshot. After the run the same rows belong to the report, and row 7 must be blank
    // where the box stood.
    const platform::Screen& first = h.keys.Snapshots().front();
    EXPECT_EQ(platform::TextAt(first, 7, 44, 11), "Low  Line :");
    EXPECT_EQ(platform::TextAt(first, 8, 44, 11), "High Line :");
    EXPECT_EQ(h.Text(6, 30, 20), "Favorite VS Underdog");
    EXPECT_EQ(h.Text(6, 60, 11), c.games);
    EXPECT_EQ(h.Text(7, 42, 20), std::string(20, ' ')) << "the input box was not covered";
  }
}

TEST(ConferenceReportScreen, ShowsEveryConferenceAgainstTheOthers) {
  TempSeason season;
  // Only the first two games count. The third is between two teams of conference 7 and the fourth
  // is unplayed, so code 2 keeps a row of zeros with blank averages.
  season.WriteGames({Game(1, 24, 20, -6.5f, "HOME", 7, 1), Game(2, 30, 20, -10.0f, "HOME", 5, 8),
                     Game(3, 31, 0, -14.0f, "HOME", 7, 7), Game(4, 0, 0, -3.0f, "HOME", 7, 2)});
  ScreenHarness h(season.dir());
  h.keys.Add(key::kEnter);
  EXPECT_TRUE(h.Run(&ShowConferenceReport));
  EXPECT_EQ(h.Text(6, 33, 17), "Conference Report");
  EXPECT_EQ(h.Text(7, 5, 71),
            "Conference     W     L     T         W     L     P     Avg.PF    Avg.PA");
  EXPECT_EQ(h.Colour(7, 5), colours::kHeading);
  const std::vector<std::string> expected = {
      "ACC            0     1     0         1     0     0     20.00     24.00",
      "BIG-10         0     0     0         0     0     0                    ",
      "BIG-8          0     0     0         0     0     0                    ",
      "BIG-EAST       0     0     0         0     0     0                    ",
      "IND            1     0     0         0     0     1     30.00     20.00",
      "PAC-10         0     0     0         0     0     0                    ",
      "SEC            1     0     0         0     1     0     24.00     20.00",
      "SWC            0     1     0         0     0     1     20.00     30.00",
      "WAC            0     0     0         0     0     0                    "};
  // Codes start at 1 and the rows of the table at 9, so code 1 is on row 9 and code 9 on row 17.
  for (int code = 1; code <= 9; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(h.Text(8 + code, 5, 70), expected[static_cast<size_t>(code - 1)]);
    EXPECT_EQ(h.Colour(8 + code, 5), colours::kWindow);
  }
}

TEST(ConferenceReportScreen, ASeasonsLongerTablePagesWithItsLabels) {
  TempSeason season;
  // SEASON.CFG replaces the nine built-in conferences with eleven labels. The codes written to it
  // count from 1, while kLabels is indexed from 0.
  std::string cfg = "year = 2023\n";
  const char* kLabels[] = {"ACC",    "American", "Big 12",   "Big Ten", "CUSA",    "FBS Ind",
                           "MAC",    "Mountain", "Pac-12",   "SEC",     "Sun Belt"};
  for (int code = 1; code <= 11; ++code) {
    cfg += "conference " + std::to_string(code) + " = " + kLabels[code - 1] + "\n";
  }
  season.WriteBytes("SEASON.CFG", std::vector<uint8_t>(cfg.begin(), cfg.end()));
  std::vector<data::GameRecord> games = {Game(1, 24, 20, -6.5f, "HOME", 10, 11),
                                         Game(2, 30, 20, -10.0f, "HOME", 1, 12)};
  // The records' season 23 and the file name VRX23.DAT have to agree with the year 2023 in
  // SEASON.CFG.
  for (auto& g : games) {
    g.Season = 23;
  }
  const auto bytes = testing_support::GameFileBytes(games);
  season.WriteBytes("VRX23.DAT", bytes);
  ScreenHarness h(season.dir());
  // A snapshot shows the screen before its key takes effect: page 1 at Down, page 2 at Up, page 1
  // at the second Down and page 2 at Esc.
  h.keys.Add({key::kDown, key::kUp, key::kDown, key::kEsc});
  EXPECT_TRUE(h.Run(&ShowConferenceReport));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 4u);
  // Page 1: codes 1 to 9; code 12 is outside the table and counts for nobody.
  EXPECT_EQ(platform::TextAt(shots[0], 9, 5, 70),
            "ACC            1     0     0         0     0     1     30.00     20.00");
  EXPECT_EQ(platform::TextAt(shots[0], 17, 5, 8), "Pac-12  ");
  EXPECT_EQ(platform::TextAt(shots[0], 5, 63, 13), "(↑↓)To Scroll");
  EXPECT_EQ(platform::TextAt(shots[0], 7, 5, 10), "Conference");
  // Page 2: the last two conferences, the rest of the page blank.
  const std::vector<std::string> page2 = {
      "SEC            1     0     0         0     1     0     24.00     20.00",
      "Sun Belt       0     1     0         1     0     0     20.00     24.00"};
  for (size_t i = 0; i < page2.size(); ++i) {
    EXPECT_EQ(platform::TextAt(shots[1], 9 + static_cast<int>(i), 5, 70), page2[i]);
    EXPECT_EQ(platform::ColourAt(shots[1], 9 + static_cast<int>(i), 5), colours::kWindow);
  }
  // Page 2 has two rows, on 9 and 10. Row 11 held the third conference on page 1, so blanks here
  // show that the old rows were cleared.
  EXPECT_EQ(platform::TextAt(shots[1], 11, 5, 70), std::string(70, ' '));
  EXPECT_EQ(platform::TextAt(shots[1], 19, 5, 30), ":Stats For Current Season Only");
  // Up goes back to the first page.
  EXPECT_EQ(platform::TextAt(shots[2], 9, 5, 3), "ACC");
  EXPECT_EQ(platform::TextAt(shots[3], 9, 5, 3), "SEC");
}

TEST(TrendScreens, UnreadableGameFileIsReported) {
  TempSeason season;
  // A directory under the game file's name exists but cannot be read as a file, which forces the
  // read error. The message must name the file and take one key, and no report with a count of
  // zero may follow it.
  std::filesystem::create_directory(season.dir() / "VRX94.DAT");
  for (auto feature : {&ShowFavoriteVsUnderdog, &ShowConferenceReport}) {
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 17;
    h.keys.Add(key::kEnter);
    EXPECT_TRUE(h.Run(feature)) << "the message did not end the report";
    const std::string screen = platform::ScreenText(h.screen);
    EXPECT_NE(screen.find("VRX94.DAT"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("# Games:"), std::string::npos);
  }
}

}  // namespace
}  // namespace reports

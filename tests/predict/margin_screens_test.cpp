/*
 * Runs the margin picks and season record screens on scripted keys over temporary season folders,
 * then compares characters and colours at fixed rows and columns. A test writes its season's files
 * first, queues the keys, runs the screen, and reads either the screen left behind or the
 * snapshots taken along the way. Expected figures are mostly worked out by loading the same folder
 * again and calling the fitting and grading functions, so the tests check that the screens agree
 * with those functions, not that a rating has a certain value. Literal figures appear where a
 * small season is made by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/game_info.h"
#include "data/week_table.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "predict/margin_picks.h"
#include "predict/margin_season.h"
#include "predict/predict_screens.h"
#include "predict/season_record.h"
#include "predict/total_picks.h"
#include "predict/week_chances.h"
#include "shell/number_format.h"
#include "support/heading_columns.h"
#include "support/screen_harness.h"
#include "support/screen_text.h"
#include "support/season_fixture.h"
#include "support/walked_records.h"

namespace predict {
namespace {

namespace key = platform::key;
using platform::Colour;
using testing_support::MakeGame;
using testing_support::Padded;
using testing_support::ScreenHarness;
using testing_support::UnderHeading;
using testing_support::TempSeason;

// Ordinary rows, column headings and the highlighted row. The heading colour is also expected on
// the weekly bars that beat the break-even share.
constexpr Colour kWindow{15, 4};
constexpr Colour kHeading{14, 4};
constexpr Colour kSelected{15, 1};

// Week 1 sets A 10 points above B at home; in week 2 B hosts A with A
// giving 3 (A's spread price +104, B's -124; moneylines A -150, B +130), A
// meets an unlisted team with no line, and B one whose line is not posted
// yet (line 0, not played, not marked).
void WriteWeekTwo(const TempSeason& season) {
  // The missing line is marked twice, on the game record here and in the game info table below,
  // and both are saved to the season.
  data::GameRecord no_line = MakeGame(2, "A", 0, "OUTSIDER", 0);
  no_line.NoLine = true;
  // Week 1 is 30-10 on a neutral site with a line of -20, so A wins by exactly the number. Week 2
  // is left at 0-0, which stands for not played.
  season.WriteGames(
      {MakeGame({.week = 1,
                 .team1 = "A",
                 .score1 = 30,
                 .team2 = "B",
                 .score2 = 10,
                 .line = -20.0f,
                 .site = "NEUT"}),
       MakeGame({.week = 2,
                 .team1 = "A",
                 .score1 = 0,
                 .team2 = "B",
                 .score2 = 0,
                 .line = -3.0f,
                 .site = "AWAY"}),
       no_line,
       MakeGame(2, "B", 0, "NOT POSTED", 0)});
  data::GameInfoTable info;
  info.SetNoLine(no_line, true);
  data::GameInfo priced;
  priced.week = 2;
  priced.team_a = "A";
  priced.team_b = "B";
  priced.prices.spread_price1 = +104;
  priced.prices.spread_price2 = -124;
  priced.prices.moneyline1 = -150;
  priced.prices.moneyline2 = +130;
  info.Put(priced);
  // ASSERT_TRUE needs a void function and returns from this one only: after a failed save the team
  // list is not written, and the calling test still goes on.
  ASSERT_TRUE(data::SaveGameInfo(data::Season::Open(season.dir()), info).ok());
  // Only A and B are listed, which is what makes the other two opponents unlisted.
  season.WriteTeams(testing_support::MakeTeams({"A", "B"}));
}

TEST(MarginPicksScreen, RowsShowPicksLineProjectionEdgeAndStraightUp) {
  TempSeason season;
  WriteWeekTwo(season);
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 2;
  // Esc alone ends the screen. The h.Text and h.Colour checks below run after that, on what the
  // screen still holds.
  h.keys.Add({key::kEsc});
  ASSERT_TRUE(h.Run(&MarginPicks));

  // The season is read back from the same folder and fitted for the same week with default
  // settings, so the expected projection comes from the screen's own inputs.
  auto loaded = LoadMarginSeason(data::Season::Open(season.dir()));
  ASSERT_TRUE(loaded.ok());
  const MarginRatings r =
      FitMarginRatings(loaded->teams, loaded->games, 2, loaded->prior, MarginSettings{});
  // Teams are numbered from 1 in the order they were written, so 1 is A and 2 is B. The home edge
  // is taken off because A is the visitor.
  const float margin = r.Of(1) - r.Of(2) - r.home_edge;  // A at B
  // The row checks below depend on this. With a line of -3, a margin of 8.5 would make A the pick
  // with an edge of 5.5, while a margin under 3 would turn the pick to B.
  ASSERT_GT(margin, 3.0f);                               // A covers
  // The later column numbers follow from this heading, which starts at column 6: Opponent at 21,
  // Line at 36, Proj at 42, Edge at 48, Cover at 53 and Straight Up at 63.
  EXPECT_EQ(h.Text(6, 6, 68),
            "Spread Pick    Opponent       Line  Proj  Edge Cover Win Straight Up");
  EXPECT_EQ(h.Colour(6, 6), kHeading);
  EXPECT_EQ(h.Text(8, 6, 14), Padded("A"));
  EXPECT_EQ(h.Text(8, 21, 14), Padded("B"));
  EXPECT_EQ(h.Text(8, 36, 4), "-3  ");
  EXPECT_EQ(h.Text(8, 42, 5), shell::Picture(margin, "+##.#"));
  EXPECT_EQ(h.Text(8, 48, 4), shell::Picture(margin - 3.0f, "##.#"));
  // Nothing graded before week 2 and no last season: a coin's chances.
  EXPECT_EQ(h.Text(8, 53, 9), " 50%  50%");
  EXPECT_EQ(h.Text(8, 63, 14), Padded("A"));
  EXPECT_EQ(h.Colour(8, 6), kWindow);
  // The games without a line come last, with no line, no edge and no
  // chance of covering: the one never lined and the one not posted yet.
  std::vector<std::string> last = {h.Text(9, 6, 29), h.Text(10, 6, 29)};
  // The order of these two rows between themselves is not part of the check, so they are sorted
  // before comparing.
  std::sort(last.begin(), last.end());
  EXPECT_EQ(last[0], Padded("A") + " " + Padded("OUTSIDER"));
  EXPECT_EQ(last[1], Padded("B") + " " + Padded("NOT POSTED"));
  for (int row : {9, 10}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(h.Text(row, 36, 4), "    ");
    EXPECT_EQ(h.Text(row, 48, 4), "    ");
    EXPECT_EQ(h.Text(row, 53, 4), "    ");
  }
  EXPECT_EQ(h.Text(20, 5, 6), "Week 2");
}

// F3: the spread pick at its own side's price, the moneyline pick on the
// side whose chance beats its price (a coin's chance: B at +130, not A at
// -150), each with its quarter-Kelly stake of 100 units; nothing for the
// games without a line.
TEST(MarginPicksScreen, F3ShowsEachPickAtItsPrice) {
  TempSeason season;
  WriteWeekTwo(season);
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 2;
  // F3 opens the value page, the first Esc returns to the picks and the second leaves them.
  h.keys.Add({key::kF3, key::kEsc, key::kEsc});
  ASSERT_TRUE(h.Run(&MarginPicks));
  const auto& shots = h.keys.Snapshots();
  // There is one snapshot a key, taken as the key is read, so shots[i] shows what key i was
  // pressed on. Checking the count first keeps the indexing below within range.
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(platform::TextAt(shots[0], 5, 5, 37), "(F1) Ratings  (F2) Totals  (F3) Value");
  // The +104 stake: half of 1.04 less half a unit is 0.02, divided by 1.04 is 1.92%, and a quarter
  // of that is 0.48 of 100 units. At +130 the same steps give 0.15, then 11.54%, then 2.88. A at
  // -150 would need a 60% chance to break even.
  const platform::Screen& value = shots[1];
  EXPECT_EQ(platform::TextAt(value, 5, 5, 5), "Value");
  EXPECT_EQ(platform::TextAt(value, 6, 6, 71),
            "Spread Pick    Price Fair  EV%   Edge% Stake Money Line     Price Stake");
  // +104 at 50%: worth 2.0% a unit, 1.0 points over its 49.0%, fair +100,
  // a quarter of a 1.9% Kelly stake; +130: 2.88 units.
  EXPECT_EQ(platform::TextAt(value, 8, 6, 71),
            Padded("A") + "  +104  +100  +2.0  +1.0  0.48 " + Padded("B") + "  +130  2.88");
  // Column 20 is the first one after the 14-wide pick name, so these 57 blanks cover the prices,
  // the stakes and the moneyline pick.
  for (int row : {9, 10}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(platform::TextAt(value, row, 20, 57), std::string(57, ' '));
  }
  EXPECT_EQ(platform::TextAt(value, 20, 5, 6), "Week 2");
  EXPECT_EQ(platform::TextAt(shots[2], 5, 5, 12), "(F1) Ratings");
}

TEST(MarginPicksScreen, SaysWhenLastSeasonCannotBeRead) {
  TempSeason season;
  season.WriteGames(
      {MakeGame(1, "A", 21, "B", 7, -14.0f), MakeGame(2, "A", 0, "B", 0, -3.0f)});
  season.WriteTeams(testing_support::MakeTeams({"A", "B"}));
  // The path is taken from the season's own folder, and nothing may exist there for the message to
  // appear.
  const std::string settings = "year = 1994\nprevious = ../no-such-season\n";
  season.WriteBytes("SEASON.CFG", std::vector<uint8_t>(settings.begin(), settings.end()));
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 2;
  // Enter dismisses the message, F1 opens the ratings, and the two Escs go back to the picks and
  // out. The snapshots are therefore message, picks, ratings, picks.
  h.keys.Add({key::kEnter, key::kF1, key::kEsc, key::kEsc});
  ASSERT_TRUE(h.Run(&MarginPicks));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 4u);
  const std::string message = platform::ScreenText(shots[0]);
  // The message is searched for in the whole screen's text, so the test does not depend on where
  // it is placed or how it is split into lines.
  EXPECT_NE(message.find("Last season could not be read; ratings start at 0:"), std::string::npos)
      << message;
  EXPECT_NE(message.find("no-such-season"), std::string::npos) << message;
  EXPECT_NE(message.find("not exist"), std::string::npos) << message;  // whole, on a second line
  // The picks follow, rated without a prior.
  EXPECT_EQ(platform::TextAt(shots[1], 8, 6, 14), Padded("A"));
  // Column 64 holds the figures beside the ratings table, such as the home edge on row 8. Row 11
  // reads None in this run, where no last season could be loaded.
  EXPECT_EQ(platform::TextAt(shots[2], 11, 64, 4), "None");
}

// With a last season, a listed team it did not have is said before the
// picks; they follow as usual.
TEST(MarginPicksScreen, SaysHowManyListedTeamsHaveNoPrior) {
  TempSeason last, season;
  last.WriteTeams(testing_support::MakeTeams({"A", "B"}));
  last.WriteGames({MakeGame(1, "A", 21, "B", 7, -14.0f)});
  // The helper writes its games as VRX94.DAT. Last season has to carry the year before the 1994
  // set in the configuration below, hence the new name. This form of rename throws on failure, so
  // a missing file fails the test here.
  std::filesystem::rename(last.dir() / "VRX94.DAT", last.dir() / "VRX93.DAT");
  // A was in last season's list, C and D were not, which gives the two teams of the message. B has
  // dropped out of the list and is not counted.
  season.WriteTeams(testing_support::MakeTeams({"A", "C", "D"}));
  season.WriteGames({MakeGame(1, "A", 21, "C", 7, -14.0f), MakeGame(2, "A", 0, "D", 0, -3.0f)});
  // The link to last season is written relative to this season's folder, since both folders are
  // temporary and their places are known only at run time.
  const std::string settings =
      "year = 1994\nprevious = " + std::filesystem::relative(last.dir(), season.dir()).string() +
      "\n";
  season.WriteBytes("SEASON.CFG", std::vector<uint8_t>(settings.begin(), settings.end()));
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 2;
  h.keys.Add({key::kEnter, key::kEsc});
  ASSERT_TRUE(h.Run(&MarginPicks));
  const auto& shots = h.keys.Snapshots();
  // Two snapshots mean that one Enter was enough to get from the message to the picks.
  ASSERT_EQ(shots.size(), 2u);
  const std::string message = platform::ScreenText(shots[0]);
  EXPECT_NE(message.find("2 listed teams have no prior; they start at 0."), std::string::npos)
      << message;
  EXPECT_EQ(platform::TextAt(shots[1], 8, 6, 14), Padded("A"));
}

TEST(MarginPicksScreen, PagesAndRatingsTableOnF1) {
  TempSeason season;
  season.CopySample();
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 6;
  // Down turns to the second page of picks, F1 opens the ratings, Down turns their page, and the
  // two Escs return to the picks and leave.
  h.keys.Add({key::kDown, key::kF1, key::kDown, key::kEsc, key::kEsc});
  ASSERT_TRUE(h.Run(&MarginPicks));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 5u);

  auto loaded = LoadMarginSeason(data::Season::Open(season.dir()));
  ASSERT_TRUE(loaded.ok());
  const MarginRatings r =
      FitMarginRatings(loaded->teams, loaded->games, 6, loaded->prior, MarginSettings{});
  const auto picks = MakeMarginPicks(loaded->teams, r, data::LoadWeekTable(loaded->games, 6));
  const auto table = RankMarginRatings(r);
  // A page holds twelve picks, so more than 24 guarantees a full second page after the first Down.
  ASSERT_GT(picks.size(), 24u);
  // The name shown is the side picked against the spread. A pick that is not on Team2 is read as
  // Team1.
  auto pick_name = [&](size_t i) {
    const MarginPick& p = picks[i];
    return (p.ats == Side::kTeam2 ? p.game.Team2 : p.game.Team1).str();
  };
  auto edge = [&](size_t i) { return shell::Picture(picks[i].Edge(), "##.#"); };
  // Each row's chances are the week's walk-forward ones.
  const ChanceCurves curves = WeekChanceCurves(*loaded, 6, LastSeasonPicks(*loaded));
  // Both chances are dereferenced, so this may be called only for picks that have them, as rows 0
  // and 12 here do. The text is 8 wide: three characters, two blanks, three characters.
  auto chances = [&](size_t i) {
    const MarginPickChances c = ChancesOf(curves, picks[i]);
    return predict::ChancePercent(*c.cover) + "  " + predict::ChancePercent(*c.win);
  };
  EXPECT_EQ(platform::TextAt(shots[0], 8, 6, 14), pick_name(0));
  EXPECT_EQ(platform::TextAt(shots[0], 8, 48, 4), edge(0));
  EXPECT_EQ(platform::TextAt(shots[0], 8, 54, 8), chances(0));
  // Rows 8 to 19 hold picks 0 to 11, so pick 12 must open the next page with none skipped or
  // repeated.
  EXPECT_EQ(platform::TextAt(shots[0], 19, 6, 14), pick_name(11));
  EXPECT_EQ(platform::TextAt(shots[1], 8, 6, 14), pick_name(12));
  EXPECT_EQ(platform::TextAt(shots[1], 8, 48, 4), edge(12));
  EXPECT_EQ(platform::TextAt(shots[1], 8, 54, 8), chances(12));
  // F1: the ratings, best first, a page at a time; Esc goes back to the
  // first page of picks.
  EXPECT_EQ(platform::TextAt(shots[2], 5, 5, 14), "Margin Ratings");
  EXPECT_EQ(platform::TextAt(shots[2], 8, 10, 14), loaded->teams.Name(table[0].team).str());
  // UnderHeading takes the heading's row, its text, which heading of that text is meant (from 0),
  // the row to check and the expected figure. Finding the column by its heading spares the test a
  // fixed number.
  EXPECT_TRUE(UnderHeading(shots[2], 6, "Rating", 0, 8, shell::Picture(table[0].rating, "+##.#")));
  EXPECT_TRUE(UnderHeading(shots[2], 6, "Games", 0, 8, std::to_string(static_cast<int>(table[0].games))));
  EXPECT_EQ(platform::TextAt(shots[2], 8, 64, 5), shell::Picture(r.home_edge, "+##.#"));
  EXPECT_EQ(platform::TextAt(shots[3], 8, 10, 14), loaded->teams.Name(table[12].team).str());
  EXPECT_EQ(platform::TextAt(shots[4], 8, 6, 14), pick_name(0));
}

// The unlisted opponents the fit has seen follow the listed teams under a
// heading of their own, ranked among themselves; one that has not played yet
// is not listed.
TEST(MarginPicksScreen, RatingsTableShowsUnlistedOpponentsApart) {
  TempSeason season;
  // WEAK and WEAKER each play once before week 3. LATER's only game is in week 3 itself, the week
  // being picked, so the fit has not seen it.
  season.WriteGames({MakeGame(1, "A", 35, "WEAK", 0, -30.0f),
                     MakeGame(1, "B", 28, "WEAKER", 0, -35.0f), MakeGame(2, "A", 20, "B", 17, -3.0f),
                     MakeGame(3, "B", 0, "LATER", 0, -20.0f)});
  season.WriteTeams(testing_support::MakeTeams({"A", "B"}));
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 3;
  h.keys.Add({key::kF1, key::kEsc, key::kEsc});
  ASSERT_TRUE(h.Run(&MarginPicks));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 3u);
  auto loaded = LoadMarginSeason(data::Season::Open(season.dir()));
  ASSERT_TRUE(loaded.ok());
  const MarginRatings r =
      FitMarginRatings(loaded->teams, loaded->games, 3, loaded->prior, MarginSettings{});
  const auto unlisted = RankUnlistedRatings(r);
  // Exactly two: LATER must be left out of the ranking, not given a default rating.
  ASSERT_EQ(unlisted.size(), 2u);
  // The ratings must differ, or the order of the two rows below would not be settled.
  EXPECT_GT(unlisted[0].rating, unlisted[1].rating);
  const platform::Screen& table = shots[1];
  EXPECT_EQ(platform::TextAt(table, 8, 10, 2), "A ");
  EXPECT_EQ(platform::TextAt(table, 9, 10, 2), "B ");
  // Two listed teams fill rows 8 and 9, so the heading comes straight after them on row 10. The
  // five blanks bring its words to column 10, where the names start.
  EXPECT_EQ(platform::TextAt(table, 10, 5, 23), "     Unlisted Opponents");
  EXPECT_EQ(platform::ColourAt(table, 10, 10), kHeading);
  // The ranks start again at 1 instead of going on from the listed teams.
  EXPECT_EQ(platform::TextAt(table, 11, 6, 1), "1");
  EXPECT_EQ(platform::TextAt(table, 11, 10, 14), unlisted[0].name.str());
  EXPECT_EQ(platform::TextAt(table, 11, 30, 5), shell::Picture(unlisted[0].rating, "+##.#"));
  EXPECT_EQ(platform::TextAt(table, 12, 6, 1), "2");
  EXPECT_EQ(platform::TextAt(table, 12, 10, 14), unlisted[1].name.str());
  EXPECT_TRUE(UnderHeading(table, 6, "Games", 0, 12, "1"));
  // The row where LATER would stand, had it been listed.
  EXPECT_EQ(platform::TextAt(table, 13, 10, 14), Padded(""));
  EXPECT_EQ(platform::TextAt(table, 9, 64, 5), shell::Picture(r.others, "+##.#"));
}

// F2 on Margin Picks: the same games in the same order with the closing
// total, both projected totals and the over/under pick; Esc goes back.
TEST(MarginPicksScreen, F2ShowsTheTotalsOfTheSameGames) {
  TempSeason season;
  season.CopySample();
  auto info = data::LoadGameInfo(data::Season::Open(season.dir()));
  auto games = data::ReadSeasonGames(data::Season::Open(season.dir()));
  ASSERT_TRUE(info.ok() && games.ok());
  for (const data::GameRecord& g : *games) {
    // Every game of the week gets the same closing total, so each row checked below has a total to
    // compare with and a side to pick.
    if (g.Week == 6) {
      info->SetTotal(g, 47.5f);
    }
  }
  // The totals must be on disk before the run, because the screen loads the season from its
  // folder.
  ASSERT_TRUE(data::SaveGameInfo(data::Season::Open(season.dir()), *info).ok());
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 6;
  h.keys.Add({platform::key::kF2, key::kEsc, key::kEsc});
  ASSERT_TRUE(h.Run(&MarginPicks));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(platform::TextAt(shots[0], 5, 5, 37), "(F1) Ratings  (F2) Totals  (F3) Value");

  auto loaded = LoadMarginSeason(data::Season::Open(season.dir()));
  ASSERT_TRUE(loaded.ok());
  const MarginRatings r = FitMarginRatings(loaded->teams, loaded->games, 6, loaded->prior, {});
  const auto week = data::LoadWeekTable(loaded->games, 6);
  const auto picks = MakeMarginPicks(loaded->teams, r, week);
  const PointsModel model =
      FitPointsModel(loaded->teams, loaded->games, 6, loaded->points_prior, {});
  const auto totals = MakeTotalPicks(loaded->teams, model, loaded->games, 6, week);
  const auto& shown = shots[1];
  // Starting at column 36, this heading puts Model at 43, O/U at 57, Edge at 63 and Chance at 69.
  // The three-character chance at 72 ends level with its heading.
  EXPECT_EQ(platform::TextAt(shown, 6, 36, 39), "Total  Model  E1+E2  O/U   Edge  Chance");
  const ChanceCurves curves = WeekChanceCurves(*loaded, 6, LastSeasonPicks(*loaded));
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const MarginPick& p = picks[static_cast<size_t>(i)];
    // The total is matched to its pick by record, not by position, so the check does not rely on
    // both lists having the same order.
    const TotalPick& t = *std::find_if(totals.begin(), totals.end(),
                                       [&](const TotalPick& x) { return x.record == p.record; });
    // The name is compared with the same row of the picks page itself, which shows that F2 keeps
    // the order.
    EXPECT_EQ(platform::TextAt(shown, 8 + i, 6, 14), platform::TextAt(shots[0], 8 + i, 6, 14));
    EXPECT_EQ(platform::TextAt(shown, 8 + i, 36, 5), " 47.5");
    EXPECT_EQ(platform::TextAt(shown, 8 + i, 43, 5), shell::Picture(t.model.total, "###.#"));
    // The compared width follows the text, since the sides' names may differ in length.
    const std::string side(TotalSideText(t.side));
    EXPECT_EQ(platform::TextAt(shown, 8 + i, 57, static_cast<int>(side.size())), side);
    EXPECT_EQ(platform::TextAt(shown, 8 + i, 63, 4), shell::Picture(t.edge, "##.#"));
    EXPECT_EQ(platform::TextAt(shown, 8 + i, 72, 3), predict::ChancePercent(*ChanceOf(curves, t)));
  }
  EXPECT_EQ(platform::TextAt(shots[2], 5, 5, 12), "(F1) Ratings");
}

TEST(SeasonRecordScreen, SummaryWeeksAndBars) {
  TempSeason season;
  season.CopySample();
  ScreenHarness h(season.dir());
  // Two Downs move the highlight from row 9 to Margin Picks on row 11. Enter opens its weeks and
  // Down turns their page, Esc returns to the summary, Up moves to row 10 and Esc leaves.
  h.keys.Add({key::kDown, key::kDown, key::kEnter, key::kDown, key::kEsc, key::kUp, key::kEsc});
  ASSERT_TRUE(h.Run(&ShowSeasonRecord));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 7u);

  auto loaded = LoadMarginSeason(data::Season::Open(season.dir()));
  ASSERT_TRUE(loaded.ok());
  const SeasonRecord r =
      testing_support::SpreadRecord(loaded->teams, loaded->games, loaded->prior, MarginSettings{});
  const MethodRecord& margin = r.methods[static_cast<size_t>(Method::kMarginPicks)];

  // The summary: the games every row is graded on, then one row a method,
  // the highlight on the chosen one. Each figure from its heading's first
  // column (a count's digits).
  const auto& first = shots[0];
  const std::string games = GradedGamesText(r);
  // Only the start of the line is spelled out here, to tie it to the number of graded games. The
  // full text is compared with the screen next.
  const std::string count = std::to_string(r.games) + " games with a closing line";
  EXPECT_EQ(games.substr(0, count.size()), count);
  EXPECT_EQ(platform::TextAt(first, 6, 5, static_cast<int>(games.size())), games);
  EXPECT_EQ(platform::TextAt(first, 9, 5, 13), "QUICK/Winners");
  EXPECT_EQ(platform::TextAt(first, 12, 5, 12), "Closing Line");
  // Ties or pushes are added only when there are some: 9, 7 and 0 give "9-7", while 9, 7 and 1
  // give "9-7-1".
  const auto record = [](int won, int lost, int tied) {
    return std::to_string(won) + "-" + std::to_string(lost) +
           (tied > 0 ? "-" + std::to_string(tied) : "");
  };
  for (const Method method : {Method::kQuickPredict, Method::kMarginPicks}) {
    const MethodRecord& m = r.methods[static_cast<size_t>(method)];
    const RecordFigures& f = m.season;
    // Methods stand in the order of their enum from row 9 down, so adding a method or moving one
    // shifts these rows.
    const int row = 9 + static_cast<int>(method);
    SCOPED_TRACE(MethodName(method));
    EXPECT_EQ(f.picked, r.games);
    EXPECT_TRUE(UnderHeading(first, 7, "Games", 0, row, std::to_string(f.picked)));
    EXPECT_TRUE(UnderHeading(first, 7, "A.T.S.", 0, row,
                             record(f.ats_won, f.ats_lost, f.ats_pushed)));
    // Two columns are headed Pct. The first belongs to the straight-up record, so the share
    // against the spread is the second, number 1.
    EXPECT_TRUE(UnderHeading(first, 7, "Pct", 1, row,
                             shell::Picture(static_cast<float>(f.AtsShare()), ".###")));
    EXPECT_TRUE(UnderHeading(first, 7, "Units", 0, row,
                             shell::Picture(static_cast<float>(f.Units()), "+###.#")));
    EXPECT_TRUE(UnderHeading(first, 7, "Error", 0, row,
                             shell::Picture(static_cast<float>(f.MeanError()), "##.##")));
    // Only wins and losses go into this figure; pushes are not passed.
    EXPECT_TRUE(UnderHeading(
        first, 7, "P-110", 0, row,
        shell::Picture(static_cast<float>(BreakEvenPValue(f.ats_won, f.ats_lost)), "#.###")));
    ASSERT_TRUE(m.picks_su);
    EXPECT_TRUE(UnderHeading(first, 7, "S.U.", 0, row, record(f.su_won, f.su_lost, f.su_tied)));
    EXPECT_TRUE(UnderHeading(first, 7, "Pct", 0, row,
                             shell::Picture(static_cast<float>(f.SuShare()), ".###")));
  }
  // Power Picks pick no side straight up.
  EXPECT_EQ(platform::TextAt(first, 10, 26, 10), std::string(10, ' '));
  EXPECT_EQ(platform::ColourAt(first, 9, 5), kSelected);
  // After one Down the old row must be back in the window colour, not just the new one
  // highlighted.
  EXPECT_EQ(platform::ColourAt(shots[1], 9, 5), kWindow);
  EXPECT_EQ(platform::ColourAt(shots[1], 10, 5), kSelected);

  // Enter on Margin Picks: its weeks, twelve a page, each with its bar.
  const auto& weeks = shots[3];
  EXPECT_EQ(platform::TextAt(weeks, 5, 5, 26), "Margin Picks, Week By Week");
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const RecordWeek& w = margin.weeks[static_cast<size_t>(i)];
    const RecordFigures& f = w.figures;
    EXPECT_TRUE(UnderHeading(weeks, 6, "Week", 0, 8 + i, std::to_string(w.week)));
    EXPECT_TRUE(UnderHeading(weeks, 6, "Games", 0, 8 + i, std::to_string(f.picked)));
    EXPECT_TRUE(UnderHeading(weeks, 6, "S.U.", 0, 8 + i, record(f.su_won, f.su_lost, f.su_tied)));
    EXPECT_TRUE(
        UnderHeading(weeks, 6, "A.T.S.", 0, 8 + i, record(f.ats_won, f.ats_lost, f.ats_pushed)));
    EXPECT_TRUE(UnderHeading(weeks, 6, "Pct", 0, 8 + i,
                             shell::Picture(static_cast<float>(f.AtsShare()), ".###")));
    EXPECT_TRUE(UnderHeading(weeks, 6, "Units", 0, 8 + i,
                             shell::Picture(static_cast<float>(f.Units()), "+##.#")));
    EXPECT_TRUE(UnderHeading(weeks, 6, "Error", 0, 8 + i,
                             shell::Picture(static_cast<float>(f.MeanError()), "##.##")));
    // The bar is 20 cells wide and drawn in half cells, so a full share is 40 halves. A share of
    // .5625 gives 22.5, and adding 0.5 before the cast rounds it to 23: eleven full blocks and one
    // half block.
    const int halves = static_cast<int>(w.figures.AtsShare() * 40 + 0.5);
    const std::string bar = platform::TextAt(weeks, 8 + i, 57, 20);
    std::string want;
    for (int k = 0; k < halves / 2; ++k) {
      want += "█";
    }
    if (halves % 2 == 1) {
      want += "▌";
    }
    // The sizes are bytes, not cells, because a block character takes several bytes in UTF-8.
    // Cutting the screen's text to the length of the expected bar keeps both in the same unit.
    EXPECT_EQ(bar.substr(0, want.size()), want);
    // 1.1 / 2.1 is about .524, the share that breaks even when 110 is laid to win 100. A week at
    // .5625 gets the heading colour and one at .500 the window colour; a share exactly at
    // break-even counts as not above it.
    EXPECT_EQ(platform::ColourAt(weeks, 8 + i, 57),
              w.figures.AtsShare() > 1.1 / 2.1 ? kHeading : kWindow);
  }
  // A thirteenth week is needed for the second page to exist and for the index on the next line.
  ASSERT_GT(margin.weeks.size(), 12u);
  EXPECT_EQ(platform::TextAt(shots[4], 8, 4, 4), " " + std::to_string(margin.weeks[12].week) + " ");
  // Esc goes back to the summary with the same method chosen.
  EXPECT_EQ(platform::TextAt(shots[5], 5, 5, 20), "(ENTER) Week By Week");
  EXPECT_EQ(platform::ColourAt(shots[5], 11, 5), kSelected);
  EXPECT_EQ(platform::ColourAt(shots[6], 10, 5), kSelected);
}

TEST(SeasonRecordScreen, NoticeWithoutAPlayedWeek) {
  TempSeason season;
  // Week 1 is played but keeps the default line of 0, and week 2 has a line but is still 0-0, so
  // neither gives the record a played game with a line.
  season.WriteGames({MakeGame(1, "A", 21, "B", 7), MakeGame(2, "A", 0, "B", 0, -3.0f)});
  season.WriteTeams(testing_support::MakeTeams({"A", "B"}));
  ScreenHarness h(season.dir());
  // A single key is enough: the notice takes it and the screen ends, without a summary to leave.
  h.keys.Add({key::kEnter});
  ASSERT_TRUE(h.Run(&ShowSeasonRecord));
  EXPECT_EQ(h.Text(14, 8, 15), "Not Enough DATA");
}

// F3: each method's Brier scores from the walk, Enter on a method its
// picks by stated chance; Esc goes back each time.
TEST(SeasonRecordScreen, ChancesPageAndBands) {
  TempSeason season;
  season.CopySample();
  ScreenHarness h(season.dir());
  // F3 opens the chances, two Downs reach Margin Picks and Enter opens its bands. The three Escs
  // go back to the chances, then to the summary, then out.
  h.keys.Add({platform::key::kF3, key::kDown, key::kDown, key::kEnter, key::kEsc, key::kEsc,
              key::kEsc});
  ASSERT_TRUE(h.Run(&ShowSeasonRecord));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 7u);
  auto loaded = LoadMarginSeason(data::Season::Open(season.dir()));
  ASSERT_TRUE(loaded.ok());
  // The screen's walk is repeated here with default settings and the same priors, so both must
  // arrive at the same scores.
  const SeasonRecords records = ComputeSeasonRecords(loaded->teams, loaded->games, loaded->prior,
                                                     {}, loaded->points_prior, {});
  const int kMargin = static_cast<int>(Method::kMarginPicks);
  const ChanceCalibration& cover = records.chances.Of(kMargin, ChanceKind::kCover);
  const ChanceCalibration& win = records.chances.Of(kMargin, ChanceKind::kWin);
  auto brier = [](double b) { return shell::Picture(static_cast<float>(b), ".###"); };

  const auto& page = shots[1];
  EXPECT_EQ(platform::TextAt(page, 5, 5, 24), "(ENTER) By Stated Chance");
  const int row = 8 + kMargin;
  EXPECT_EQ(platform::TextAt(page, row, 5, 12), "Margin Picks");
  EXPECT_TRUE(UnderHeading(page, 6, "Picks", 0, row, std::to_string(cover.count)));
  EXPECT_TRUE(UnderHeading(page, 6, "Cover", 0, row, brier(cover.Brier())));
  // The second Picks column counts only the games where the closing line also gave a chance. The
  // Win score beside it is taken over those games alone, so that it can be compared fairly with
  // the line's own score.
  EXPECT_TRUE(UnderHeading(page, 6, "Picks", 1, row, std::to_string(win.line_count)));
  EXPECT_TRUE(UnderHeading(page, 6, "Win", 0, row, brier(win.BrierOnLineGames())));
  EXPECT_TRUE(UnderHeading(page, 6, "Line", 0, row, brier(win.LineBrier())));

  // Its bands: the first with a pick of either kind on the first row.
  const auto& bands = shots[4];
  EXPECT_EQ(platform::TextAt(bands, 5, 5, 30), "Margin Picks, By Stated Chance");
  // Bands empty for both kinds get no row at the top of the page, so the first band with a pick is
  // the one expected on row 8. The search has no bound of its own and relies on the sample season
  // having picks.
  int first = 0;
  while (cover.bands[static_cast<size_t>(first)].count == 0 &&
         win.bands[static_cast<size_t>(first)].count == 0) {
    ++first;
  }
  // Bands are five points wide: number 10 is labelled "50-55%".
  const std::string label = std::to_string(first * 5) + "-" + std::to_string(first * 5 + 5) + "%";
  EXPECT_EQ(platform::TextAt(bands, 8, 5, static_cast<int>(label.size())), label);
  const ChanceBand& w = win.bands[static_cast<size_t>(first)];
  // The band may be on the page because of its cover picks alone, in which case there are no win
  // figures to compare.
  if (w.count > 0) {
    EXPECT_TRUE(UnderHeading(bands, 6, "Win", 0, 8, std::to_string(w.count)));
    // True stands once for covering and once for winning, so winning is number 1.
    EXPECT_TRUE(UnderHeading(bands, 6, "True", 1, 8,
                             shell::Picture(static_cast<float>(w.TrueShare()), "#.###")));
  }
  EXPECT_EQ(platform::TextAt(shots[5], 5, 5, 24), "(ENTER) By Stated Chance");
  EXPECT_EQ(platform::TextAt(shots[6], 5, 5, 20), "(ENTER) Week By Week");
}

// F1 on a method's weeks cuts its record by edge; F4 on the summary grades
// only the games between listed teams, and F4 again all of them.
TEST(SeasonRecordScreen, ByEdgeAndListedTeamsOnly) {
  TempSeason season;
  season.CopySample();
  ScreenHarness h(season.dir());
  // Shots 3 and 4 are Margin Picks' weeks and their cut by edge. Two Escs lead back to the summary
  // in shot 6, the first F4 gives shot 7 and the second shot 8.
  h.keys.Add({key::kDown, key::kDown, key::kEnter, platform::key::kF1, key::kEsc, key::kEsc,
              platform::key::kF4, platform::key::kF4, key::kEsc});
  ASSERT_TRUE(h.Run(&ShowSeasonRecord));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 9u);
  auto loaded = LoadMarginSeason(data::Season::Open(season.dir()));
  ASSERT_TRUE(loaded.ok());
  const auto walk = [&](GradedGames graded) {
    return testing_support::WalkedRecords(*loaded, graded);
  };
  const SeasonRecords all = walk(GradedGames::kAll);
  const int kMargin = static_cast<int>(Method::kMarginPicks);

  // The screen starts with the restriction off, which the two presses of F4 below rely on.
  EXPECT_EQ(platform::TextAt(shots[0], 20, 5, 27), "(F4) Listed Teams Only: Off");
  EXPECT_EQ(platform::TextAt(shots[3], 5, 5, 40), "Margin Picks, Week By Week  (F1) By Edge");
  EXPECT_EQ(platform::TextAt(shots[4], 5, 5, 21), "Margin Picks, By Edge");
  // Every band has its row, even one without picks, so band b is always on row 8 + b.
  for (int b = 0; b < kEdgeBands; ++b) {
    SCOPED_TRACE(b);
    const EdgeBandRecord& a = all.by_edge.Of(kMargin, ChanceKind::kCover)[static_cast<size_t>(b)];
    const std::string band(EdgeBandName(b));
    EXPECT_EQ(platform::TextAt(shots[4], 8 + b, 5, static_cast<int>(band.size())), band);
    EXPECT_TRUE(UnderHeading(shots[4], 6, "Picks", 0, 8 + b, std::to_string(a.Picks())));
    // An empty band is checked for its count of 0 only, as it has no record to compare.
    if (a.Picks() > 0) {
      const std::string record = std::to_string(a.won) + "-" + std::to_string(a.lost) +
                                 (a.pushed > 0 ? "-" + std::to_string(a.pushed) : "");
      EXPECT_TRUE(UnderHeading(shots[4], 6, "A.T.S.", 0, 8 + b, record));
    }
  }
  // F4: the listed teams' games, said at the foot; F4 again: all of them.
  const SeasonRecords listed = walk(GradedGames::kListedOnly);
  EXPECT_EQ(platform::TextAt(shots[7], 20, 5, 26), "(F4) Listed Teams Only: On");
  const std::string listed_text = GradedGamesText(listed.spread);
  EXPECT_EQ(platform::TextAt(shots[7], 6, 5, static_cast<int>(listed_text.size())), listed_text);
  // Comparing the games line as well as the label shows that the second F4 brings back the full
  // figures, not just the word Off.
  const std::string all_text = GradedGamesText(all.spread);
  EXPECT_EQ(platform::TextAt(shots[8], 6, 5, static_cast<int>(all_text.size())), all_text);
  EXPECT_EQ(platform::TextAt(shots[8], 20, 5, 27), "(F4) Listed Teams Only: Off");
}

}  // namespace
}  // namespace predict

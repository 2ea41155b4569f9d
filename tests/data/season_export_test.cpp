// The season out to CSV and back, and the import's store surviving a kill.

#include "data/season_export.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/season_import.h"
#include "support/child_process.h"
#include "support/season_fixture.h"
#include "text/cp437.h"

namespace data {
namespace {

using testing_support::MakeGame;
using testing_support::MakeTeam;
using testing_support::TempSeason;

// Imports `csv` into the season at `dir` as `varsitron import` does: read,
// planned and stored in one locked step. The plan, or why it failed.
Result<ImportPlan> Import(const std::filesystem::path& dir, std::string_view csv,
                          TextCodec codec = {}) {
  // The callback accepts any plan it is handed, so a plan that can be made goes straight on to be
  // stored. The alias table is empty, so the tests' team names have to match without one.
  auto imported = ImportIntoSeason(Season::Open(dir), "games.csv", WholeText(csv), AliasTable{},
                                   codec, {}, [](const ImportPlan&) { return true; });
  if (!imported) {
    return Result<ImportPlan>::Failure(imported.error());
  }
  // There are two layers here: the outer one says whether a store was attempted, the inner one
  // whether it worked. Both have to hold, or a test would go on to read a season that the import
  // never changed.
  if (!imported->stored || !*imported->stored) {
    // With no store attempted there is no error to read, so a fixed text takes its place.
    return Result<ImportPlan>::Failure(imported->stored ? imported->stored->error()
                                                        : "the plan was not stored");
  }
  return std::move(imported->plan);
}

TEST(SeasonExport, RowsHoldTheRecordsAsStored) {
  std::vector<GameRecord> games = {
      MakeGame({3, "Texas", 21, "Nebraska", 14, -3.5f, "AWAY", "ART", 8, 3}),
      MakeGame({16, "Miami, FL", 0, "Texas", 0, 0.0f, "BOWL", "NAT", 0, 8}),
      MakeGame({1, "Texas", 0, "Nebraska", 0, -0.25f, "HOME", "NAT", 8, 3}),
  };
  // NoLine tells a game without a line from one whose line is 0: the record still holds 0.0, but
  // its line cell comes out empty.
  games[1].NoLine = true;
  games[1].Total = 51.5f;
  games[2].OpenLine = 1.5f;
  // Rows keep the order of the vector, weeks 3, 16, 1, with no sorting. The comma in "Miami, FL"
  // makes that name quoted, a 0-0 score is written as zeros rather than blanks, and -0.25 keeps
  // both decimals.
  EXPECT_EQ(GamesCsv(games),
            "week,date,first_team,second_team,site,first_score,second_score,line,surface,total,"
            "open_line\n"
            "3,,Texas,Nebraska,AWAY,21,14,-3.5,ART,,\n"
            "16,,\"Miami, FL\",Texas,BOWL,0,0,,NAT,51.5,\n"
            "1,,Texas,Nebraska,HOME,0,0,-0.25,NAT,,1.5\n");
  // Known codes become names, such as 3 to BIG-8 and surface 2 to ART. Codes 42 and 7 have no
  // name, so the bare numbers are written and nothing is lost.
  EXPECT_EQ(TeamsCsv({MakeTeam("Nebraska", 3, 1), MakeTeam("Texas", 8, 2), MakeTeam("Odd", 42, 7)},
                     ConferenceTable::Default()),
            "team,conference,home_surface\n"
            "Nebraska,BIG-8,NAT\n"
            "Texas,SWC,ART\n"
            "Odd,42,7\n");
}

TEST(SeasonExport, TheSampleExportedAndImportedIntoAnEmptySeasonIsByteIdentical) {
  TempSeason sample;
  sample.CopySample();
  auto games = ReadSeasonGames(data::Season::Open(sample.dir()));
  auto teams = data::Season::Open(sample.dir()).ReadTeams();
  ASSERT_TRUE(games && teams);
  const std::string csv = GamesCsv(*games);

  TempSeason empty;
  // The games CSV has no conference column, while the game records carry conference codes. The
  // team file has to be in place before the import for those bytes to come back.
  empty.WriteTeams(*teams);
  auto plan = Import(empty.dir(), csv);
  ASSERT_TRUE(plan) << plan.error();
  // Refused rows do not make the plan fail, so a good plan alone does not show that every row went
  // in.
  EXPECT_TRUE(plan->summary.refused.empty());
  EXPECT_EQ(empty.ReadBytes(kGameFileName), sample.ReadBytes(kGameFileName));
  // The games without a line keep their marks, so the export reads the same.
  auto again = ReadSeasonGames(data::Season::Open(empty.dir()));
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ(GamesCsv(*again), csv);
}

// Totals and opening lines leave with the games and come back into the side
// file of an empty season, the opening line from the stored favourite's side
// even when the row names the teams the other way round.
TEST(SeasonExport, TotalsAndOpeningLinesRoundTrip) {
  const std::vector<TeamRecord> teams = {MakeTeam("Texas", 8), MakeTeam("Nebraska", 3),
                                         MakeTeam("Rice", 8)};
  TempSeason season;
  season.WriteTeams(teams);
  season.WriteGames({MakeGame({3, "Texas", 21, "Nebraska", 14, -3.5f, "AWAY", "ART", 8, 3}),
                     MakeGame({4, "Rice", 10, "Texas", 35, -1.0f, "HOME", "NAT", 8, 8}),
                     MakeGame({5, "Nebraska", 0, "Rice", 0, -7.0f, "HOME", "NAT", 3, 8})});
  const std::string info =
      "week,team_a,team_b,no_line,total,open_line\n"
      "3,Nebraska,Texas,,47.5,2.5\n"  // Texas opened at -2.5
      "4,Rice,Texas,,55,\n"
      "5,Nebraska,Rice,,,-6\n";
  season.WriteBytes(kGameInfoFileName, std::vector<uint8_t>(info.begin(), info.end()));
  auto games = ReadSeasonGames(data::Season::Open(season.dir()));
  ASSERT_TRUE(games) << games.error();
  // The side file names Nebraska first, but the stored game has Texas as its first team, so 2.5 is
  // read with its sign turned, as -2.5.
  ASSERT_EQ(games->at(0).OpenLine, -2.5f);
  const std::string csv = GamesCsv(*games);

  TempSeason empty;
  empty.WriteTeams(teams);
  auto plan = Import(empty.dir(), csv);
  ASSERT_TRUE(plan) << plan.error();
  // Weeks 3 and 4 carry totals (47.5 and 55), weeks 3 and 5 opening lines. Each count is 2 out of
  // three games, so a blank cell must not be counted.
  EXPECT_EQ(plan->summary.totals, 2);
  EXPECT_EQ(plan->summary.opening_lines, 2);
  auto again = ReadSeasonGames(data::Season::Open(empty.dir()));
  ASSERT_TRUE(again) << again.error();
  ASSERT_EQ(again->size(), 3u);
  // Comparing game by game covers the blanks too: week 4 must come back without an opening line
  // and week 5 without a total.
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(again->at(i).Total, games->at(i).Total);
    EXPECT_EQ(again->at(i).OpenLine, games->at(i).OpenLine);
  }
  EXPECT_EQ(GamesCsv(*again), csv);
  // The second import of the same file changes nothing.
  const auto side_file = empty.ReadBytes(kGameInfoFileName);
  auto replan = Import(empty.dir(), csv);
  ASSERT_TRUE(replan) << replan.error();
  EXPECT_EQ(empty.ReadBytes(kGameInfoFileName), side_file);
}

TEST(SeasonExport, AnImportKeepsTheBytesAfterTheLastWholeRecord) {
  TempSeason season;
  season.WriteTeams({MakeTeam("Texas"), MakeTeam("Rice")});
  std::vector<uint8_t> bytes = testing_support::GameFileBytes({MakeGame(1, "Texas", 0, "Rice", 0)});
  const std::vector<uint8_t> partial = {'P', 'A', 'R', 'T'};
  bytes.insert(bytes.end(), partial.begin(), partial.end());
  season.WriteBytes(kGameFileName, bytes);
  // Week 1 updates the stored game and week 2 adds one, so the file grows by a record and the four
  // odd bytes have to move back to make room.
  auto plan = Import(season.dir(),
                     std::string(kGamesCsvHeader) +
                         "\n1,,Texas,Rice,HOME,21,7,,NAT,,\n2,,Rice,Texas,HOME,,,,NAT,,\n");
  ASSERT_TRUE(plan) << plan.error();
  const auto after = season.ReadBytes(kGameFileName);
  // This size check also makes the step back of 4 from the end below valid.
  ASSERT_EQ(after.size(), 2 * kGameRecordSize + partial.size());
  // The tail has to follow the new record. Were the record appended after it instead, it would
  // start four bytes off the record grid.
  EXPECT_TRUE(std::equal(partial.begin(), partial.end(), after.end() - 4));
}

TEST(SeasonExport, TotalsAndOpeningLinesGoToGameInfoFromTheStoredFavouritesSide) {
  TempSeason season;
  const std::vector<TeamRecord> teams = {MakeTeam("Texas"), MakeTeam("Rice"),
                                         MakeTeam("San Jos\x82 St")};
  season.WriteTeams(teams);
  const std::string csv =
      "week,season_type,neutral_site,home_team,away_team,home_points,away_points,spread,"
      "over_under,spread_open\n"
      "1,regular,0,Texas,Rice,31,14,-7,52.5,-6\n"              // home favourite
      "2,regular,0,Rice,San Jos\xC3\xA9 St,10,20,3.5,48,-1\n"  // the visitor favoured
      "3,regular,0,Rice,Texas,,,,300,\n";                      // a total that is none
  // The CSV spells the accented letter as the two UTF-8 bytes C3 A9, the team file as the single
  // CP437 byte 82. The codec pair converts both ways, so the name can match the stored team.
  auto plan = Import(season.dir(), csv, {text::Utf8ToCp437, text::Cp437ToUtf8});
  ASSERT_TRUE(plan) << plan.error();
  ASSERT_EQ(plan->summary.refused.size(), 1u);
  EXPECT_EQ(plan->summary.refused[0].reason, "total \"300\" is not a number from 10 to 200");
  auto games = ReadSeasonGames(data::Season::Open(season.dir()));
  ASSERT_TRUE(games) << games.error();
  auto info = LoadGameInfo(data::Season::Open(season.dir()));
  ASSERT_TRUE(info) << info.error();
  const auto first = info->Find((*games)[0]);
  // Stops the test before an absent value is dereferenced below.
  ASSERT_TRUE(first && first->total && first->open_line);
  EXPECT_EQ(*first->total, 52.5f);
  EXPECT_EQ(*first->open_line, -6.0f);
  // San Jose St became Team1; the home side's -1 opening is +1 from its side.
  ASSERT_EQ((*games)[1].Team1.Trimmed(), "San Jos\x82 St");
  const auto second = info->Find((*games)[1]);
  ASSERT_TRUE(second && second->open_line);
  EXPECT_EQ(*second->open_line, 1.0f);
  EXPECT_EQ(*second->total, 48.0f);
}

// An open-data file's dates, moneylines and prices reach GAMEINFO.CSV from
// the stored favourite's side, leave with the export, and come back whole
// into an empty season; an import that gives some prices keeps the others.
TEST(SeasonExport, DatesAndPricesRoundTripFromEitherSide) {
  const std::vector<TeamRecord> teams = {MakeTeam("Texas"), MakeTeam("Rice")};
  const std::string settings = "year = 2023\n";
  // The 23 matches the year in the settings above. Both seasons get the same settings, so their
  // game files can be compared under one name.
  const std::string_view game_file = "VRX23.DAT";
  TempSeason season;
  season.WriteTeams(teams);
  season.WriteBytes("SEASON.CFG", {settings.begin(), settings.end()});
  const std::string csv =
      "week,start_date,season_type,neutral_site,home_team,away_team,home_points,away_points,"
      "spread,home_moneyline,away_moneyline,spread_price_home,spread_price_away,over_under,"
      "over_price,under_price\n"
      "1,2023-09-02T23:30:00.000Z,regular,0,Rice,Texas,10,37,7.5,+260,-320,-108,-112,55,-110,"
      "-110\n"
      "2,2023-09-09,regular,0,Texas,Rice,,,,,,,,,,\n";
  auto plan = Import(season.dir(), csv);
  ASSERT_TRUE(plan) << plan.error();
  ASSERT_TRUE(plan->summary.refused.empty()) << plan->summary.refused[0].reason;
  // Both rows have a date, one with a time and one without, but only the first has prices.
  EXPECT_EQ(plan->summary.dates, 2);
  EXPECT_EQ(plan->summary.priced, 1);
  auto games = ReadSeasonGames(data::Season::Open(season.dir()));
  ASSERT_TRUE(games) << games.error();
  ASSERT_EQ(games->size(), 2u);
  const GameRecord& first = (*games)[0];
  ASSERT_EQ(first.Team1.Trimmed(), "Texas");  // the visitor was favoured
  // The time of day is dropped and the day kept as written, so 23:30 UTC stays on 2 September.
  EXPECT_EQ(first.Date, std::chrono::year_month_day(std::chrono::year(2023) / 9 / 2));
  // Texas was the visitor and is now the first team, so the sides swap: away -320 becomes
  // moneyline1 and home +260 moneyline2. The spread prices swap in the same way.
  EXPECT_EQ(first.Prices.moneyline1, -320);
  EXPECT_EQ(first.Prices.moneyline2, 260);
  EXPECT_EQ(first.Prices.spread_price1, -112);
  EXPECT_EQ(first.Prices.spread_price2, -108);
  EXPECT_EQ(first.Prices.under_price, -110);
  EXPECT_TRUE((*games)[1].Prices.Empty());

  const std::string exported = GamesCsv(*games);
  // The price columns follow the usual header here, while the exports above without prices lack
  // them. The second game fills them with blanks. The home line of 7.5 for Rice reads -7.5 from
  // Texas, with the site as AWAY.
  EXPECT_EQ(exported,
            std::string(kGamesCsvHeader) + "," + std::string(kGamesCsvPriceColumns) +
                "\n"
                "1,2023-09-02,Texas,Rice,AWAY,37,10,-7.5,NAT,55,,-320,260,-112,-108,-110,-110\n"
                "2,2023-09-09,Texas,Rice,HOME,0,0,,NAT,,,,,,,,\n");
  TempSeason empty;
  empty.WriteTeams(teams);
  empty.WriteBytes("SEASON.CFG", {settings.begin(), settings.end()});
  // The exported file names the favourite first and gives a site, unlike the home and away columns
  // read before, so this import takes the other layout to the same bytes.
  auto again = Import(empty.dir(), exported);
  ASSERT_TRUE(again) << again.error();
  EXPECT_TRUE(again->summary.refused.empty());
  EXPECT_EQ(empty.ReadBytes(kGameInfoFileName), season.ReadBytes(kGameInfoFileName));
  EXPECT_EQ(empty.ReadBytes(game_file), season.ReadBytes(game_file));

  // A later file with the moneylines alone leaves the spread prices as they were.
  auto moved = Import(season.dir(),
                      "week,home_team,away_team,home_points,away_points,home_moneyline,"
                      "away_moneyline\n"
                      "1,Rice,Texas,10,37,+240,-300\n");
  ASSERT_TRUE(moved) << moved.error();
  EXPECT_TRUE(moved->summary.refused.empty());
  auto after = ReadSeasonGames(data::Season::Open(season.dir()));
  ASSERT_TRUE(after);
  // The row again names Rice as the home team, so its away price of -300 belongs to the stored
  // first team.
  EXPECT_EQ((*after)[0].Prices.moneyline1, -300);
  EXPECT_EQ((*after)[0].Prices.moneyline2, 240);
  EXPECT_EQ((*after)[0].Prices.spread_price1, -112);
}

// Two imports that each change every score; the import is killed at random
// moments while it switches between them. The game file must always hold
// one version whole.
TEST(SeasonExport, AnImportKilledMidwayLeavesTheOldFileWhole) {
  const std::vector<TeamRecord> teams = {MakeTeam("Home"), MakeTeam("Away")};
  std::string csv_a = std::string(kGamesCsvHeader) + "\n";
  std::string csv_b = csv_a;
  // 16 weeks of 40 games make 640 rows. Each pair of week and opponent occurs once, so a row in
  // one file matches exactly one game in the other.
  for (int week = 1; week <= 16; ++week) {
    for (int game = 0; game < 40; ++game) {
      const std::string names = std::to_string(week) + ",,Home,Opp " + std::to_string(game);
      csv_a += names + ",HOME,10,3,-7,NAT,,\n";
      csv_b += names + ",HOME,3,10,-7,NAT,,\n";
    }
  }
  auto plan_a = PlanImport(csv_a, {}, teams, {}, 94);
  ASSERT_TRUE(plan_a) << plan_a.error();
  // Planned on top of the first plan's games, so the second is an update of the same records and
  // not a fresh list.
  auto plan_b = PlanImport(csv_b, plan_a->games, teams, {}, 94);
  ASSERT_TRUE(plan_b) << plan_b.error();
  // Shows that each of the 640 rows changes a score; a file mixing the two versions would then
  // differ from both.
  ASSERT_EQ(plan_b->summary.scores_set, 640);
  TempSeason season;
  season.WriteTeams(teams);
  season.WriteGames(plan_a->games);
  const auto bytes_a = season.ReadBytes(kGameFileName);
  // Leaves the season on the second version, so the first child's opening import changes nothing
  // and its next one switches to the first.
  season.WriteGames(plan_b->games);
  const auto bytes_b = season.ReadBytes(kGameFileName);

  // The fixed seed gives the same delays on each run, though where in an import the kill lands
  // still depends on the machine.
  std::mt19937 random(13);
  int torn = 0;
  for (int trial = 0; trial < 60; ++trial) {
    // The moment is counted on the child's clock, from its start.
    const std::chrono::microseconds moment(random() % 20000);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Set before the loop starts, because the signal is the child's way out: the loop has no
      // end, and the child must not return into the test runner.
      testing_support::SignalSelfAfter(SIGKILL, moment);
      for (int n = 0;; ++n) {
        (void)Import(season.dir(), n % 2 ? csv_a : csv_b);
      }
    }
    int status = 0;
    // The child has to be gone before the file is read, or the bytes could change during the
    // check.
    ASSERT_TRUE(testing_support::WaitForChild(child, &status)) << "the child did not end";
    const auto now = season.ReadBytes(kGameFileName);
    // The season is not reset between trials, so each child starts from whichever version the last
    // one left.
    torn += (now == bytes_a || now == bytes_b) ? 0 : 1;
  }
  EXPECT_EQ(torn, 0) << "trials that left a game file neither old nor new";
}

}  // namespace
}  // namespace data

/*
 * Runs the report command in-process and holds its text, CSV, messages and exit status against an
 * independent answer. Expected figures come from calling the prediction engine on the same season
 * folder, from pictures of the interactive screens driven by queued keys, or from literal strings.
 * Tests either read the sample folder as it stands or build a temporary season, and no data passes
 * from one test to another. Within a test, files must be written before the report runs and before
 * the engine loads the folder, because both read what is on disk at that moment.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>

#include "cli/command_line.h"
#include "data/csv_reader.h"
#include "data/game_info.h"
#include "data/season_files.h"
#include "data/week_table.h"
#include "platform/keys.h"
#include "predict/margin_picks.h"
#include "predict/margin_season.h"
#include "predict/pick_value.h"
#include "predict/predict_screens.h"
#include "predict/season_record.h"
#include "predict/total_picks.h"
#include "predict/totals_record.h"
#include "predict/week_chances.h"
#include "shell/number_format.h"
#include "support/command_run.h"
#include "support/screen_harness.h"
#include "support/screen_text.h"
#include "support/season_fixture.h"
#include "support/walked_records.h"
#include "text/plain_text.h"

namespace cli {
namespace {

using testing_support::MakeGame;

using ReportRun = testing_support::CommandRun;

// The arguments are taken by value, so the insertion changes a private copy and callers can reuse
// their vector. {"season-record"} becomes --season, the folder, report, season-record; the global
// option thus comes ahead of the report's name.
ReportRun Report(const std::filesystem::path& season, std::vector<std::string> args) {
  args.insert(args.begin(), {"--season", season.string(), "report"});
  return testing_support::RunCli(args);
}

// A figure as a screen's number picture shows it, without padding or "+".
std::string OnScreen(double value, const char* picture) {
  std::string text = shell::Picture(static_cast<float>(value), picture);
  // Strips the leading run of blanks and pluses, while a minus stays: "+ 3.5" and " +3.5" both
  // become "3.5", and " -3.5" becomes "-3.5". Text made up of blanks alone ends up empty, since
  // erase then receives npos as its count.
  text.erase(0, text.find_first_not_of(" +"));
  return text;
}

TEST(MarginReports, RefuseOptionsTheyDoNotTake) {
  const std::filesystem::path sample = VARSITRON_SAMPLE_DIR;
  struct Case {
    std::vector<std::string> args;
    const char* err;
  };
  // The message is matched as a fragment, so a short entry such as "--week" pins which option is
  // named and leaves the wording free. Week 17 is the first value past the 1-16 range that the
  // first message quotes.
  const Case kCases[] = {
      {{"margin-picks"}, "--week N is needed (1-16)"},
      {{"margin-picks", "--week", "17"}, "--week"},
      {{"margin-picks", "--week", "3", "--from-week", "2"}, "takes no --from-week"},
      {{"margin-picks", "--week", "5", "--team", "Nobody"}, "takes no --team"},
      {{"margin-picks", "--week", "5", "--low", "3", "--high", "9"}, "takes no --low"},
      {{"season-record", "--week", "3"}, "takes no --week"},
      {{"season-record", "--team", "Texas"}, "takes no --team"},
      {{"margin-picks", "--week", "5", "--by-edge"}, "takes no --by-edge"},
      {{"margin-ratings", "--from-week", "3"}, "takes no --from-week"},
      {{"margin-ratings", "--high", "9"}, "takes no --high"},
      {{"margin-ratings", "--format", "xml"}, "--format"},
      {{"total-picks"}, "--week N is needed (1-16)"},
      {{"total-picks", "--week", "3", "--from-week", "2"}, "takes no --from-week"},
  };
  for (const Case& c : kCases) {
    // The case's words joined with blanks, so that a failure names the command that caused it.
    std::string typed;
    for (const std::string& arg : c.args) {
      typed += arg + " ";
    }
    SCOPED_TRACE(typed);
    const ReportRun run = Report(sample, c.args);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    // A refused command must leave standard output empty, so that a script reading it never takes
    // part of a report for a result.
    EXPECT_EQ(run.out, "");
  }
}

TEST(MarginReports, SeasonRecordCsvMatchesTheEngine) {
  const std::filesystem::path sample = VARSITRON_SAMPLE_DIR;
  // The starting week is given twice, here as an option and below as the last argument of
  // SpreadRecord. The two must stay equal, or the report and the engine grade different games.
  const ReportRun run = Report(sample, {"season-record", "--from-week", "4", "--format", "csv"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  auto table = data::ReadCsvTable(run.out);
  ASSERT_TRUE(table.ok()) << table.error();
  auto season = predict::LoadMarginSeason(data::Season::Open(sample));
  ASSERT_TRUE(season.ok());
  const predict::SeasonRecord r =
      testing_support::SpreadRecord(season->teams, season->games, season->prior, {}, 4);
  // Finds a column by its heading, so the test does not depend on column order. A missing heading
  // is recorded as a failure but gives index 0, because -1 cast to size_t would index far outside
  // the row. EXPECT is used because ASSERT's bare return does not compile in a lambda that returns
  // a value.
  auto column = [&](const char* name) {
    const int c = table->Column(name);
    EXPECT_GE(c, 0) << name;
    return static_cast<size_t>(std::max(c, 0));
  };
  int season_rows = 0;
  for (const auto& row : table->rows) {
    const auto& f = row.fields;
    ASSERT_EQ(f.size(), table->header.fields.size());
    EXPECT_NE(f[column("week")], "2");  // graded from week 4
    EXPECT_NE(f[column("week")], "3");
    // The week check above covers every row; the comparison below is for the spread record's
    // whole-season rows alone, so rows of another record and rows for single weeks stop here.
    if (f[column("record")] != "spread" || f[column("season")] != "true") {
      continue;
    }
    ASSERT_LT(season_rows, 5);
    // The counter is also the index into the engine's methods, so the CSV must list the methods in
    // the engine's order. A swapped pair fails on the method name.
    const predict::MethodRecord& m = r.methods[static_cast<size_t>(season_rows++)];
    EXPECT_EQ(f[column("method")], predict::MethodName(m.method));
    EXPECT_EQ(f[column("games")], std::to_string(r.games));  // every row on the same games
    // A method that makes no picks of a kind must have a blank cell, not "0", which would read as
    // a method that picked and won nothing.
    EXPECT_EQ(f[column("su_won")], m.picks_su ? std::to_string(m.season.su_won) : "");
    EXPECT_EQ(f[column("ats_won")], m.picks_ats ? std::to_string(m.season.ats_won) : "");
    EXPECT_EQ(f[column("ats_lost")], m.picks_ats ? std::to_string(m.season.ats_lost) : "");
    // The figures are the Season Record screen's, rounded as it rounds them,
    // with a digit before the point.
    EXPECT_EQ(f[column("mean_error")], OnScreen(m.season.MeanError(), "##.##"));
    if (m.picks_ats) {
      EXPECT_EQ(f[column("units")], OnScreen(m.season.Units(), "+###.#"));
      EXPECT_EQ(f[column("ats_share")], OnScreen(m.season.AtsShare(), "#.###"));
      EXPECT_EQ(f[column("p_break_even")],
                OnScreen(predict::BreakEvenPValue(m.season.ats_won, m.season.ats_lost), "#.###"));
      EXPECT_EQ(f[column("p_coin")],
                OnScreen(predict::SpreadPValue(m.season.ats_won, m.season.ats_lost), "#.###"));
    } else {
      // The closing line has no spread record.
      EXPECT_EQ(f[column("units")] + f[column("p_break_even")] + f[column("p_coin")], "");
    }
  }
  // Without this count the loop would pass on a CSV that has no season rows at all.
  EXPECT_EQ(season_rows, 4);

  // --season may also follow the report's name.
  std::ostringstream out, err;
  // Calls the command line directly, since Report puts --season first. The output must equal the
  // earlier run's byte for byte.
  EXPECT_EQ(RunCommandLine({"report", "season-record", "--from-week", "4", "--format", "csv",
                            "--season", sample.string()},
                           out, err),
            kExitOk)
      << err.str();
  EXPECT_EQ(out.str(), run.out);
}

// Each pick's projected margin and edge as Margin Picks shows them ("+##.#",
// "##.#"), not with more decimals or another rounding.
TEST(MarginReports, MarginPicksCsvGivesTheScreensFigures) {
  const std::filesystem::path sample = VARSITRON_SAMPLE_DIR;
  const ReportRun run = Report(sample, {"margin-picks", "--week", "6", "--format", "csv"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  auto table = data::ReadCsvTable(run.out);
  ASSERT_TRUE(table.ok()) << table.error();
  auto season = predict::LoadMarginSeason(data::Season::Open(sample));
  ASSERT_TRUE(season.ok());
  // The engine's own path to the picks: fit ratings for week 6, then apply them to that week's
  // table. The CSV rows are compared by position, so their order is checked along with their
  // figures.
  const auto picks = predict::MakeMarginPicks(
      season->teams, predict::FitMarginRatings(season->teams, season->games, 6, season->prior, {}),
      data::LoadWeekTable(season->games, 6));
  ASSERT_EQ(table->rows.size(), picks.size());
  // Keeps the loop below from passing on an empty or nearly empty week.
  ASSERT_GT(picks.size(), 10u);
  // The loop reads cells by number, so the headings at 9 and 10 are pinned first; a column
  // inserted ahead of them fails here with a clear message.
  EXPECT_EQ(table->header.fields[9], "cover_probability");
  EXPECT_EQ(table->header.fields[10], "win_probability");
  // One set of curves serves the whole week; each pick's chances are then read from it.
  const predict::ChanceCurves curves =
      predict::WeekChanceCurves(*season, 6, predict::LastSeasonPicks(*season));
  for (size_t i = 0; i < picks.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& f = table->rows[i].fields;
    ASSERT_EQ(f.size(), table->header.fields.size());
    EXPECT_EQ(f[5], OnScreen(picks[i].margin, "+##.#"));
    // An edge is measured against the line, so a game without a line has a blank cell rather than
    // 0.
    EXPECT_EQ(f[7], picks[i].has_line ? OnScreen(picks[i].Edge(), "##.#") : "");
    // The chances as decimals, blank where the game has no such pick.
    const predict::MarginPickChances c = predict::ChancesOf(curves, picks[i]);
    EXPECT_EQ(f[9], c.cover ? shell::Decimals(static_cast<float>(*c.cover), 3) : "");
    EXPECT_EQ(f[10], c.win ? shell::Decimals(static_cast<float>(*c.win), 3) : "");
  }
}

// With moneylines and spread prices stored for some of week 6's games and a
// bankroll of 200 in SEASON.CFG, each pick's value columns are the engine's
// at the game's own prices (-110 where none is stored); a damaged bet log
// leaves the starting bankroll and says so.
TEST(MarginReports, MarginPicksValueEachPickAtItsStoredPrice) {
  testing_support::TempSeason season;
  // Works on a copy, because the test goes on to write settings, prices and a bet log into the
  // folder.
  season.CopySample();
  const std::string settings = "year = 1994\nbankroll = 200\n";
  season.WriteBytes("SEASON.CFG", std::vector<uint8_t>(settings.begin(), settings.end()));
  auto games = data::ReadSeasonGames(data::Season::Open(season.dir()));
  auto info = data::LoadGameInfo(data::Season::Open(season.dir()));
  ASSERT_TRUE(games.ok() && info.ok());
  int priced = 0;
  for (const data::GameRecord& g : *games) {
    // The counter moves only for week 6 games, since && skips the second test for the others.
    // Games 0, 2, 4 of the week get prices and games 1, 3, 5 keep what they had, which gives the
    // mix of stored and assumed prices checked later.
    if (g.Week == 6 && priced++ % 2 == 0) {
      // Starts from the game's stored row if there is one, so its other details survive the Put. A
      // game without one starts from an empty row, which is why the week and both team names are
      // filled in next.
      data::GameInfo row = info->Find(g).value_or(data::GameInfo{});
      row.week = g.Week;
      row.team_a = std::string(g.Team1.Trimmed());
      row.team_b = std::string(g.Team2.Trimmed());
      // A line of -7 gives team 1 -400 and team 2 +600; a line of 0 or more swaps them. These
      // prices break even at 80% and about 14.3%, together under 100%, so whatever the win chance,
      // one side has a positive expected value. That helps the fixture produce moneyline picks.
      row.prices.moneyline1 = g.Line < 0 ? -400 : +600;
      row.prices.moneyline2 = g.Line < 0 ? +600 : -400;
      row.prices.spread_price1 = -120;
      row.prices.spread_price2 = +110;
      info->Put(row);
    }
  }
  // Must come before the season is loaded below and before the report runs: both read the prices
  // from the folder, not from this object.
  ASSERT_TRUE(data::SaveGameInfo(data::Season::Open(season.dir()), *info).ok());
  auto loaded = predict::LoadMarginSeason(data::Season::Open(season.dir()));
  ASSERT_TRUE(loaded.ok());
  const auto picks = predict::MakeMarginPicks(
      loaded->teams,
      predict::FitWeekMarginRatings(loaded->teams, loaded->games, 6, loaded->prior, {}),
      data::LoadWeekTable(loaded->games, 6));
  const predict::ChanceCurves curves =
      predict::WeekChanceCurves(*loaded, 6, predict::LastSeasonPicks(*loaded));
  data::StakingSettings staking;
  staking.bankroll = 200.0;
  // Both figures repeat the bankroll of 200 written to SEASON.CFG; the remaining staking settings
  // keep their defaults. Changing the file's bankroll without these would make the expected stakes
  // wrong.
  const predict::StakeBasis basis{staking, 200.0};

  // Compares one run's CSV with the engine's values, row by row. It is called for the plain run
  // and for the one with a damaged bet log, as both must stake from 200. An ASSERT that fails in
  // here leaves the lambda only, and the test goes on.
  auto check = [&](const ReportRun& run) {
    auto table = data::ReadCsvTable(run.out);
    ASSERT_TRUE(table.ok()) << table.error();
    ASSERT_EQ(table->rows.size(), picks.size());
    auto column = [&](std::string_view key) {
      const int c = table->Column(key);
      EXPECT_GE(c, 0) << key;
      return static_cast<size_t>(std::max(c, 0));
    };
    int stored = 0, moneyline = 0, staked = 0;
    for (size_t i = 0; i < picks.size(); ++i) {
      SCOPED_TRACE(i);
      const auto& f = table->rows[i].fields;
      const predict::MarginPickValue v = predict::ValueOf(curves, picks[i], basis);
      // A pick with no spread value must leave its price and stake blank rather than show an
      // assumed price.
      if (!v.spread) {
        EXPECT_EQ(f[column("price")] + f[column("suggested_stake")], "");
      } else {
        EXPECT_EQ(f[column("price")], std::to_string(v.spread->price));
        EXPECT_EQ(f[column("price_stored")], v.spread->price_stored ? "true" : "false");
        EXPECT_EQ(f[column("fair_price")], std::to_string(*v.spread->fair_price));
        EXPECT_EQ(f[column("expected_value")],
                  shell::Decimals(static_cast<float>(v.spread->expected_value), 3));
        EXPECT_EQ(f[column("probability_edge")],
                  shell::Decimals(static_cast<float>(v.spread->probability_edge), 3));
        EXPECT_EQ(f[column("suggested_stake")],
                  shell::Decimals(static_cast<float>(v.spread->suggested_stake), 2));
        // A bool adds as 0 or 1, so these count the picks valued at a stored price and those with
        // a stake above zero.
        stored += v.spread->price_stored;
        staked += v.spread->suggested_stake > 0.0;
      }
      if (v.moneyline) {
        ++moneyline;
        const std::string& g1 = f[column("team1")];
        // The moneyline pick carries its own side, so its team is worked out from that side and
        // not taken from the spread pick of the same row.
        EXPECT_EQ(f[column("moneyline_pick")],
                  v.moneyline->side == predict::Side::kTeam1 ? g1 : f[column("team2")]);
        EXPECT_EQ(f[column("moneyline_price")], std::to_string(v.moneyline->value.price));
        EXPECT_EQ(f[column("moneyline_stake")],
                  shell::Decimals(static_cast<float>(v.moneyline->value.suggested_stake), 2));
      } else {
        EXPECT_EQ(f[column("moneyline_pick")] + f[column("moneyline_price")], "");
      }
    }
    // The fixture reaches every path: stored and assumed prices, moneyline
    // picks, stakes.
    EXPECT_GT(stored, 0);
    EXPECT_LT(stored, static_cast<int>(picks.size()));
    EXPECT_GT(moneyline, 0);
    EXPECT_GT(staked, 0);
  };
  const ReportRun run = Report(season.dir(), {"margin-picks", "--week", "6", "--format", "csv"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  // The undamaged folder must give no warning, which ties the message expected further down to the
  // bet log.
  EXPECT_EQ(run.err, "");
  check(run);

  // 2048 bytes of one letter stand where the bet log should be. The report must still succeed, and
  // the warning must name both the file and the fallback.
  season.WriteBytes("BETS.DB", std::vector<uint8_t>(2048, 'z'));
  const ReportRun damaged =
      Report(season.dir(), {"margin-picks", "--week", "6", "--format", "csv"});
  ASSERT_EQ(damaged.status, kExitOk) << damaged.err;
  EXPECT_NE(damaged.err.find("starting bankroll"), std::string::npos) << damaged.err;
  EXPECT_NE(damaged.err.find("BETS.DB"), std::string::npos) << damaged.err;
  check(damaged);

  // A bankroll of 10000: the text forms show stakes of hundreds whole, never
  // in the overflow form ("%500.").
  const std::string rich = "year = 1994\nbankroll = 10000\n";
  // Replaces the settings written earlier. The damaged bet log is removed next, so that the text
  // runs no longer meet it.
  season.WriteBytes("SEASON.CFG", std::vector<uint8_t>(rich.begin(), rich.end()));
  std::filesystem::remove(season.dir() / "BETS.DB");
  for (const char* name : {"margin-picks", "total-picks"}) {
    const ReportRun text = Report(season.dir(), {name, "--week", "6"});
    ASSERT_EQ(text.status, kExitOk) << text.err;
    // Looks for a percent sign followed by a digit, the mark of a number too wide for its picture.
    // A chance such as "54%" does not match, because there the digits come before the sign.
    EXPECT_FALSE(std::regex_search(text.out, std::regex("%[0-9]"))) << name << "\n" << text.out;
  }
}

// The sample with a closing total on every game of week 6: the total picks
// and the season record's over/under rows are the engine's.
TEST(MarginReports, TotalPicksAndOverUnderRowsMatchTheEngine) {
  testing_support::TempSeason season;
  season.CopySample();
  auto games = data::ReadSeasonGames(data::Season::Open(season.dir()));
  auto info = data::LoadGameInfo(data::Season::Open(season.dir()));
  ASSERT_TRUE(games.ok() && info.ok());
  for (const data::GameRecord& g : *games) {
    if (g.Week == 6) {
      // The total is set first so that the Find below has a row to return. The copy of that row
      // then gets its prices and is put back whole.
      info->SetTotal(g, 49.5f);
      data::GameInfo row = *info->Find(g);
      // The two sides have different prices, so a pick valued at the wrong side's price shows up
      // in the price column.
      row.prices.over_price = -118;
      row.prices.under_price = +102;
      info->Put(row);
    }
  }
  ASSERT_TRUE(data::SaveGameInfo(data::Season::Open(season.dir()), *info).ok());
  // Loaded after the save, so the engine's expected picks see the same totals and prices as the
  // report.
  auto loaded = predict::LoadMarginSeason(data::Season::Open(season.dir()));
  ASSERT_TRUE(loaded.ok());

  const ReportRun picks = Report(season.dir(), {"total-picks", "--week", "6", "--format", "csv"});
  ASSERT_EQ(picks.status, kExitOk) << picks.err;
  auto table = data::ReadCsvTable(picks.out);
  ASSERT_TRUE(table.ok()) << table.error();
  const predict::PointsModel model =
      predict::FitPointsModel(loaded->teams, loaded->games, 6, loaded->points_prior, {});
  // The points model is fitted first and the week's picks are made from it; the CSV must then hold
  // them in the same order.
  const auto want = predict::MakeTotalPicks(loaded->teams, model, loaded->games, 6,
                                            data::LoadWeekTable(loaded->games, 6));
  const predict::ChanceCurves curves =
      predict::WeekChanceCurves(*loaded, 6, predict::LastSeasonPicks(*loaded));
  ASSERT_EQ(table->rows.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& f = table->rows[i].fields;
    EXPECT_EQ(f[1], want[i].game.Team1.Trimmed());
    EXPECT_EQ(f[4], "49.5");
    EXPECT_EQ(f[7], predict::TotalSideText(want[i].side));
    // The edge as Total Picks shows it ("##.#").
    EXPECT_EQ(f[8],
              want[i].side == predict::TotalSide::kNone ? "" : OnScreen(want[i].edge, "##.#"));
    // Valued at the pick's own side's price, staked from the default bankroll.
    const auto value = predict::ValueOf(curves, want[i], {data::StakingSettings{}, 100.0});
    // A value exists exactly when a side was picked. A game with a total but no side still has its
    // row, with nothing to price.
    ASSERT_EQ(value.has_value(), want[i].side != predict::TotalSide::kNone);
    if (value) {
      // The CSV writes the price without a plus, so the +102 stored above reads "102".
      EXPECT_EQ(f[table->Column("price")],
                want[i].side == predict::TotalSide::kOver ? "-118" : "102");
      EXPECT_EQ(f[table->Column("suggested_stake")],
                shell::Decimals(static_cast<float>(value->suggested_stake), 2));
    }
  }

  const ReportRun record = Report(season.dir(), {"season-record", "--format", "csv"});
  ASSERT_EQ(record.status, kExitOk) << record.err;
  auto rows = data::ReadCsvTable(record.out);
  ASSERT_TRUE(rows.ok());
  // Graded without a starting week, as the report just above was run without --from-week.
  const predict::TotalsRecord totals =
      testing_support::TotalsRecordOf(loaded->teams, loaded->games, loaded->points_prior, {});
  const int method = rows->Column("method"), season_column = rows->Column("season");
  const int won = rows->Column("ats_won"), lost = rows->Column("ats_lost");
  const int error_games = rows->Column("error_games");
  // Checks the positions together before the loop casts them to size_t, where a -1 would turn into
  // a huge index.
  ASSERT_TRUE(method >= 0 && season_column >= 0 && won >= 0 && lost >= 0 && error_games >= 0);
  // Counts the two rows wanted, so a CSV that lacks one of them fails at the end instead of
  // skipping its checks.
  int found = 0;
  for (const auto& row : rows->rows) {
    const auto& f = row.fields;
    if (f[size_t(season_column)] != "true") {
      continue;
    }
    if (f[size_t(method)] == "Points Model O/U") {
      // The rows are tied to the engine by fixed positions: index 0 is the points model and index
      // 2, further down, the closing total. Reordering the engine's methods means changing these.
      const predict::TotalsFigures& s = totals.methods[0].season;
      EXPECT_EQ(f[size_t(won)], std::to_string(s.won));
      EXPECT_EQ(f[size_t(lost)], std::to_string(s.lost));
      EXPECT_EQ(f[size_t(error_games)], std::to_string(s.error_games));
      ++found;
    }
    if (f[size_t(method)] == "Closing Total") {
      EXPECT_EQ(f[size_t(error_games)], std::to_string(totals.methods[2].season.error_games));
      // The closing total is measured for error but takes no side, so its won cell is blank while
      // its games are counted.
      EXPECT_EQ(f[size_t(won)], "");
      ++found;
    }
  }
  EXPECT_EQ(found, 2);
  const ReportRun text = Report(season.dir(), {"season-record"});
  EXPECT_NE(text.out.find("Points Model O/U"), std::string::npos);
  EXPECT_NE(text.out.find("Line moves after the picks against the opening line"),
            std::string::npos);
}

// A season whose settings name last season's folder starts its ratings from
// last season's, regressed; a folder that is not there or a damaged file of
// it leaves them at 0 with a warning that names it.
TEST(MarginReports, RatingsStartFromTheSeasonNamedAsPrevious) {
  testing_support::TempSeason last, now;
  last.WriteTeams(testing_support::MakeTeams({"A", "B"}));
  last.WriteGames({MakeGame({.week = 1,
                             .team1 = "A",
                             .score1 = 40,
                             .team2 = "B",
                             .score2 = 10,
                             .line = -30.0f,
                             .site = "NEUT"})});
  // Last season is 1993's: its one game file names the year.
  std::filesystem::rename(last.dir() / "VRX94.DAT", last.dir() / "VRX93.DAT");
  now.WriteTeams(testing_support::MakeTeams({"A", "B"}));
  now.WriteGames({MakeGame(1, "A", 0, "B", 0, -7.0f)});
  // The path is written relative to the current season's folder, so the report has to resolve it
  // from there and not from the directory the tests run in.
  const std::string relative = std::filesystem::relative(last.dir(), now.dir()).string();
  // The text is named before its bytes are copied because begin and end must come from the same
  // string; two temporaries would give iterators that do not belong together.
  now.WriteBytes("SEASON.CFG", [&] {
    const std::string text = "year = 1994\nprevious = " + relative + "\n";
    return std::vector<uint8_t>(text.begin(), text.end());
  }());
  const ReportRun run = Report(now.dir(), {"margin-ratings", "--week", "1", "--format", "csv"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(run.err, "");
  const predict::MarginSettings s;
  // The expected prior, worked out from the two folders with default settings: the current teams
  // and games first, last season's after them.
  const predict::MarginPrior prior = predict::PriorFromLastSeason(
      data::TeamList(*data::Season::Open(now.dir()).ReadTeams()),
      *data::Season::Open(now.dir()).ReadGames(),
      data::TeamList(*data::Season::Open(last.dir()).ReadTeams()),
      *data::Season::Open(last.dir()).ReadGames(), s);
  // A's 30-point win must still leave more than 4 points after regression. With a prior near 0 the
  // match below would prove little.
  ASSERT_GT(prior.rating[0], 4.0f);
  // With no games behind it, A's rating is its prior, so the same figure stands in both places. A
  // prior of 8.2 would give "1,A,8.2,0,true,8.2".
  EXPECT_NE(run.out.find("1,A," + OnScreen(prior.rating[0], "+##.#") + ",0,true," +
                         OnScreen(prior.rating[0], "+##.#") + "\n"),
            std::string::npos)
      << run.out;
  const ReportRun one = Report(now.dir(), {"margin-picks", "--week", "1"});
  ASSERT_EQ(one.status, kExitOk) << one.err;
  // Also pins the singular: one pick is "1 game", not "1 games".
  EXPECT_EQ(one.out.substr(0, one.out.find('\n')), "Margin picks, week 1 (1 game)");

  now.WriteBytes("SEASON.CFG", [] {
    const std::string text = "year = 1994\nprevious = ../no-such-season\n";
    return std::vector<uint8_t>(text.begin(), text.end());
  }());
  // A missing folder is not an error. The run succeeds, warns on standard error and states in the
  // report that no prior was used.
  const ReportRun gone = Report(now.dir(), {"margin-ratings"});
  EXPECT_EQ(gone.status, kExitOk);
  EXPECT_NE(gone.err.find("does not exist"), std::string::npos) << gone.err;
  EXPECT_NE(gone.out.find("prior: none"), std::string::npos) << gone.out;

  // A damaged file of last season is named with last season's folder.
  now.WriteBytes("SEASON.CFG", [&] {
    const std::string text = "year = 1994\nprevious = " + relative + "\n";
    return std::vector<uint8_t>(text.begin(), text.end());
  }());
  // The setting points at the real folder again by now, so the damage is met in a folder that does
  // exist.
  last.WriteBytes("GAMEINFO.CSV", {'x', '\n'});
  const ReportRun damaged = Report(now.dir(), {"margin-ratings"});
  EXPECT_EQ(damaged.status, kExitOk);
  // The folder comes before the file name because a season's own folder may hold a GAMEINFO.CSV
  // too; the name alone would not tell which one is damaged.
  EXPECT_NE(damaged.err.find(last.dir().string() + ": GAMEINFO.CSV"), std::string::npos)
      << damaged.err;
}

// Every line a margin report writes to standard error names the report, as
// the other reports' messages do.
TEST(MarginReports, MessagesNameTheReport) {
  testing_support::TempSeason now;
  now.WriteTeams(testing_support::MakeTeams({"A", "B"}));
  // Week 1 has a final score and week 2 is still 0-0, so the one small season can be used by the
  // record as well as by the reports that ask for week 2.
  now.WriteGames({MakeGame(1, "A", 14, "B", 7, -3.0f), MakeGame(2, "A", 0, "B", 0, -7.0f)});
  now.WriteBytes("SEASON.CFG", [] {
    const std::string text = "year = 1994\nprevious = ../no-such-season\n";
    return std::vector<uint8_t>(text.begin(), text.end());
  }());
  // The missing previous folder makes each of these reports write at least one warning, which
  // gives the prefix check something to read.
  const std::vector<std::vector<std::string>> kRuns = {
      {"season-record"}, {"margin-picks", "--week", "2"}, {"margin-ratings"},
      {"total-picks", "--week", "2"}, {"board", "--week", "2"}};
  for (const std::vector<std::string>& args : kRuns) {
    SCOPED_TRACE(args.front());
    const ReportRun run = Report(now.dir(), args);
    EXPECT_EQ(run.status, kExitOk) << run.err;
    // Stops here if nothing was written; otherwise the loop over lines would pass without checking
    // any.
    ASSERT_NE(run.err.find("does not exist"), std::string::npos) << run.err;
    const std::string lead = "varsitron report " + args.front() + ": ";
    std::istringstream lines(run.err);
    for (std::string line; std::getline(lines, line);) {
      // rfind from position 0 can match only at the start of the line, so this is a prefix test.
      // For the board the prefix is "varsitron report board: ".
      EXPECT_EQ(line.rfind(lead, 0), 0u) << line;
    }
  }
}

// Last season's ratings are found through both seasons' aliases; a listed
// team last season did not have has an empty prior in the CSV, and the text
// forms and the CSV's standard error name it.
TEST(MarginReports, PriorFoundThroughAliasesAndTeamsWithoutOneNamed) {
  testing_support::TempSeason last, now;
  last.WriteTeams(testing_support::MakeTeams({"B", "Miss State"}));
  last.WriteGames({MakeGame(1, "Miss State", 40, "B", 10, -30.0f)});
  auto write = [](const testing_support::TempSeason& s, const std::string& name,
                  const std::string& text) {
    s.WriteBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
  };
  write(last, "ALIASES.CSV", "alias,team\nMississippi State,Miss State\n");
  // Last season is 1993's: its one game file names the year.
  std::filesystem::rename(last.dir() / "VRX94.DAT", last.dir() / "VRX93.DAT");
  now.WriteTeams(testing_support::MakeTeams({"B", "Mississippi St", "Newcomer"}));
  now.WriteGames({MakeGame(1, "Mississippi St", 0, "Newcomer", 0, -7.0f)});
  // The two seasons spell the team differently and share just the alias: Mississippi St leads to
  // Mississippi State, which leads to last season's Miss State. Without either file the names
  // would not meet.
  write(now, "ALIASES.CSV", "alias,team\nMississippi State,Mississippi St\n");
  write(now, "SEASON.CFG",
        "year = 1994\nprevious = " + std::filesystem::relative(last.dir(), now.dir()).string() +
            "\n");

  const ReportRun csv = Report(now.dir(), {"margin-ratings", "--week", "1", "--format", "csv"});
  ASSERT_EQ(csv.status, kExitOk) << csv.err;
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')), "rank,team,rating,games,listed,prior");
  // The last field of a team's row.
  auto prior_of = [&csv](const std::string& team) {
    // The commas on both sides keep "B" from matching inside a longer name. A missing row returns
    // its own text, so it cannot be mistaken for an empty prior, which is what Newcomer is
    // expected to have.
    const size_t at = csv.out.find("," + team + ",");
    if (at == std::string::npos) {
      return std::string("(no row)");
    }
    const std::string row = csv.out.substr(at, csv.out.find('\n', at) - at);
    // Takes what follows the last comma, which relies on prior being the last heading checked
    // above. A row ending in a comma gives an empty string.
    return row.substr(row.rfind(',') + 1);
  };
  // Mississippi St starts from Miss State's rating (it beat B by 30), B from
  // its own; Newcomer from none.
  ASSERT_FALSE(prior_of("Mississippi St").empty()) << csv.out;
  EXPECT_GT(std::stod(prior_of("Mississippi St")), 4.0) << csv.out;
  ASSERT_FALSE(prior_of("B").empty()) << csv.out;
  EXPECT_LT(std::stod(prior_of("B")), -4.0) << csv.out;
  EXPECT_EQ(prior_of("Newcomer"), "") << csv.out;
  // In CSV form the note goes to standard error, so that standard output holds nothing but rows.
  // The whole message is compared, which also pins the singular "team has".
  EXPECT_EQ(csv.err, "varsitron report margin-ratings: 1 listed team has no prior: Newcomer\n");

  for (const char* report : {"margin-ratings", "margin-picks", "total-picks", "season-record"}) {
    SCOPED_TRACE(report);
    std::vector<std::string> args = {report};
    // The two pick reports need a week. The season record refuses --week, and the ratings run
    // without one.
    if (std::string_view(report) != "margin-ratings" && std::string_view(report) != "season-record") {
      args.insert(args.end(), {"--week", "1"});
    }
    const ReportRun text = Report(now.dir(), args);
    ASSERT_EQ(text.status, kExitOk) << text.err;
    EXPECT_EQ(text.err, "");
    // The newline in front requires the note to be a line of its own, and ends_with requires it to
    // be the last one. In text form standard error stays empty.
    EXPECT_TRUE(text.out.ends_with("\n1 listed team has no prior: Newcomer\n")) << text.out;
  }
}

// The ratings report keeps the listed teams' ranking to the listed teams:
// the unlisted opponents that played follow apart, in the text under their
// own heading, in CSV without a rank and marked as not listed.
TEST(MarginReports, RatingsListUnlistedOpponentsApart) {
  testing_support::TempSeason season;
  season.WriteTeams(testing_support::MakeTeams({"A", "B"}));
  season.WriteGames({MakeGame(1, "A", 35, "WEAK", 0, -30.0f), MakeGame(2, "A", 20, "B", 17, -3.0f)});
  const ReportRun text = Report(season.dir(), {"margin-ratings"});
  ASSERT_EQ(text.status, kExitOk) << text.err;
  const size_t heading = text.out.find("\nUnlisted opponents\n");
  ASSERT_NE(heading, std::string::npos) << text.out;
  // The first WEAK in the whole output must be the first one after the heading, so the name cannot
  // also appear in the ranking above it.
  EXPECT_EQ(text.out.find("WEAK"), text.out.find("WEAK", heading)) << text.out;
  // The numbering starts again at 1 under the second heading.
  EXPECT_NE(text.out.find("   1  WEAK", heading), std::string::npos) << text.out;
  const ReportRun csv = Report(season.dir(), {"margin-ratings", "--format", "csv"});
  ASSERT_EQ(csv.status, kExitOk) << csv.err;
  // The newline ties each search to the start of a row. It works for the first team too, since the
  // heading line comes before it.
  const size_t a = csv.out.find("\n1,A,");
  const size_t b = csv.out.find("\n2,B,");
  const size_t weak = csv.out.find("\n,WEAK,");
  ASSERT_NE(weak, std::string::npos) << csv.out;
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')), "rank,team,rating,games,listed,prior");
  // The row ends with false for listed and an empty prior.
  EXPECT_NE(csv.out.find(",false,\n", weak), std::string::npos) << csv.out;
  // A row for A or B that is not found gives npos, the largest size_t, so its absence fails these
  // comparisons as well.
  EXPECT_LT(a, weak);
  EXPECT_LT(b, weak);
}

// Runs of text between the given offsets of `line` (UTF-8 as bytes: the
// sample's names are ASCII), each without its blanks.
std::vector<std::string> Pieces(const std::string& line, const std::vector<size_t>& starts) {
  std::vector<std::string> pieces;
  for (size_t i = 0; i < starts.size(); ++i) {
    const size_t end = i + 1 < starts.size() ? starts[i + 1] : line.size();
    // Starts of {0, 16, 32} cut the line into 0-15, 16-31 and 32 to the end. A line that stops
    // before a start gives an empty piece, where substr would throw.
    std::string piece = starts[i] < line.size() ? line.substr(starts[i], end - starts[i]) : "";
    piece.erase(0, piece.find_first_not_of(' '));
    // For a piece already emptied, find_last_not_of gives npos and adding 1 wraps to 0, so the
    // erase does nothing.
    piece.erase(piece.find_last_not_of(' ') + 1);
    pieces.push_back(piece);
  }
  return pieces;
}

// The screen's cells of `row` from each column in `cols` to the next (the
// last to column 76), each without its blanks.
std::vector<std::string> ScreenPieces(const platform::Screen& screen,
                                      int row,
                                      const std::vector<int>& cols) {
  std::vector<std::string> pieces;
  for (size_t i = 0; i < cols.size(); ++i) {
    // With cols {6, 21} the first piece covers columns 6 to 20, which is 15 cells, and the second
    // covers 21 to 76, which is 56.
    const int last = i + 1 < cols.size() ? cols[i + 1] - 1 : 76;
    pieces.push_back(
        std::string(text::Trim(platform::TextAt(screen, row, cols[i], last - cols[i] + 1))));
  }
  return pieces;
}

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Blank lines are kept, so callers can count lines from the title. The newline that ends the
  // text adds no extra empty line.
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The text reports write each figure as its screen writes it, cell by cell:
// Margin Picks' rows (the pick's line "3", not "+3.0"; its chances "54%") and the Season
// Record's summary (shares ".691", not "0.691").
TEST(MarginReports, TextReportsWriteEachFigureAsItsScreen) {
  testing_support::TempSeason season;
  season.CopySample();
  {
    testing_support::ScreenHarness h(season.dir());
    // The screen takes its week from the context and the report from --week; both must be 6 for
    // the cells to agree.
    h.ctx.SelectedWeek = 6;
    // Keys are queued before the run, and the list has to end by leaving the screen so that Run
    // can return.
    h.keys.Add({platform::key::kEsc});
    ASSERT_TRUE(h.Run(&predict::MarginPicks));
    const platform::Screen& screen = h.keys.Snapshots().front();
    const ReportRun run = Report(season.dir(), {"margin-picks", "--week", "6"});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const std::vector<std::string> lines = TextLines(run.out);  // title, blank, headings, rows
    ASSERT_GT(lines.size(), 15u);
    for (int row = 8; row <= 19; ++row) {
      SCOPED_TRACE(row);
      const std::vector<std::string> shown =
          ScreenPieces(screen, row, {6, 21, 36, 42, 48, 53, 59, 63});
      EXPECT_EQ(Pieces(lines[static_cast<size_t>(row - 5)], {0, 16, 32, 40, 48, 53, 60, 67}),
                shown);
    }
  }
  {
    // The value section as Margin Picks' F3 page, with moneylines and spread
    // prices on every other game of the week.
    auto games = data::ReadSeasonGames(data::Season::Open(season.dir()));
    auto info = data::LoadGameInfo(data::Season::Open(season.dir()));
    ASSERT_TRUE(games.ok() && info.ok());
    int n = 0;
    for (const data::GameRecord& g : *games) {
      if (g.Week == 6 && n++ % 2 == 0) {
        data::GameInfo row = info->Find(g).value_or(data::GameInfo{});
        row.week = g.Week;
        row.team_a = std::string(g.Team1.Trimmed());
        row.team_b = std::string(g.Team2.Trimmed());
        row.prices = {-120, +900, -125, +115, std::nullopt, std::nullopt};
        info->Put(row);
      }
    }
    ASSERT_TRUE(data::SaveGameInfo(data::Season::Open(season.dir()), *info).ok());
    testing_support::ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 6;
    // F3 opens the value page, the first Esc closes it and the second leaves the screen. The
    // picture at index 0 is therefore the picks, and index 1 the value page.
    h.keys.Add({platform::key::kF3, platform::key::kEsc, platform::key::kEsc});
    ASSERT_TRUE(h.Run(&predict::MarginPicks));
    const platform::Screen& screen = h.keys.Snapshots().at(1);
    const ReportRun run = Report(season.dir(), {"margin-picks", "--week", "6"});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const std::vector<std::string> lines = TextLines(run.out);
    // The section comes after the picks, whose number can change, so it is found by its heading
    // rather than by a fixed line.
    const auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.starts_with("Spread Pick     Price");
    });
    ASSERT_NE(heading, lines.end());
    ASSERT_GT(lines.end() - heading, 12);
    int moneylines = 0;
    for (int row = 8; row <= 19; ++row) {
      SCOPED_TRACE(row);
      const std::vector<std::string> shown =
          ScreenPieces(screen, row, {6, 21, 27, 33, 39, 45, 51, 66, 72});
      EXPECT_EQ(Pieces(*(heading + (row - 7)), {0, 15, 21, 27, 33, 40, 47, 63, 69}), shown);
      // Piece 6 is the moneyline pick. Counting the filled ones shows that the comparison was not
      // made on blanks alone.
      moneylines += !shown[6].empty();
    }
    EXPECT_GT(moneylines, 0) << "no moneyline pick on the first page";
  }
  testing_support::ScreenHarness h(season.dir());
  h.keys.Add({platform::key::kEsc});
  ASSERT_TRUE(h.Run(&predict::ShowSeasonRecord));
  const platform::Screen& screen = h.keys.Snapshots().front();
  const ReportRun run = Report(season.dir(), {"season-record"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const std::vector<std::string> lines = TextLines(run.out);  // two notes, blank, headings, rows
  ASSERT_GT(lines.size(), 8u);
  for (int row = 9; row <= 12; ++row) {
    SCOPED_TRACE(row);
    const std::vector<std::string> shown =
        ScreenPieces(screen, row, {5, 20, 27, 38, 43, 54, 59, 66, 72});
    std::vector<std::string> written =
        Pieces(lines[static_cast<size_t>(row - 5)], {0, 16, 24, 36, 43, 56, 63, 71, 79, 86});
    written.pop_back();  // P-Coin, which the screen leaves to its notes
    EXPECT_EQ(written, shown);
  }
}

}  // namespace
// --by-edge: each method's bands add up to its row of the season record;
// --listed-only grades fewer games; both belong to the season record alone.
TEST(MarginReports, SeasonRecordByEdgeAndListedOnly) {
  const std::filesystem::path sample = VARSITRON_SAMPLE_DIR;
  const ReportRun cut =
      Report(sample, {"season-record", "--by-edge", "--format", "csv"});
  ASSERT_EQ(cut.status, kExitOk) << cut.err;
  auto bands = data::ReadCsvTable(cut.out);
  ASSERT_TRUE(bands.ok()) << bands.error();
  // Run with the same weeks and games as the banded report; any extra option on one of the two
  // would break the sums below.
  const ReportRun whole = Report(sample, {"season-record", "--format", "csv"});
  ASSERT_EQ(whole.status, kExitOk) << whole.err;
  auto rows = data::ReadCsvTable(whole.out);
  ASSERT_TRUE(rows.ok()) << rows.error();
  const int method = bands->Column("method"), kind = bands->Column("kind"),
            won = bands->Column("won"), lost = bands->Column("lost");
  ASSERT_GE(method, 0);
  int margin_won = 0, margin_lost = 0, band_rows = 0;
  for (const data::CsvRow& r : bands->rows) {
    // Only the rows against the spread may enter the sums, because they are compared with ats_won
    // and ats_lost. Bands of 10-8, 7-9, 5-4 and 3-2, say, would have to meet a season row of
    // 25-23.
    if (r.fields[static_cast<size_t>(method)] == "Margin Picks" &&
        r.fields[static_cast<size_t>(kind)] == "ats") {
      margin_won += std::stoi(r.fields[static_cast<size_t>(won)]);
      margin_lost += std::stoi(r.fields[static_cast<size_t>(lost)]);
      ++band_rows;
    }
  }
  // Shows that rows were really summed: with no bands the totals would be 0 and 0.
  EXPECT_EQ(band_rows, 4);
  bool found = false;
  for (const data::CsvRow& r : rows->rows) {
    if (r.fields[static_cast<size_t>(rows->Column("method"))] == "Margin Picks" &&
        r.fields[static_cast<size_t>(rows->Column("season"))] == "true") {
      found = true;
      EXPECT_EQ(std::to_string(margin_won), r.fields[static_cast<size_t>(rows->Column("ats_won"))]);
      EXPECT_EQ(std::to_string(margin_lost),
                r.fields[static_cast<size_t>(rows->Column("ats_lost"))]);
    }
  }
  // The comparison sits inside a condition, so this fails the test if the season row never turned
  // up.
  EXPECT_TRUE(found);

  const ReportRun listed = Report(sample, {"season-record", "--listed-only", "--by-edge"});
  ASSERT_EQ(listed.status, kExitOk) << listed.err;
  // Uses both options in one run, and requires the method's name on the line directly above its
  // band headings.
  EXPECT_NE(listed.out.find("Margin Picks\nEdge   A.T.S."), std::string::npos) << listed.out;

  const ReportRun refused = Report(sample, {"margin-picks", "--week", "6", "--by-edge"});
  // The same option that the season record accepts is a usage error for the picks, and the message
  // names it.
  EXPECT_EQ(refused.status, kExitUsage);
  EXPECT_NE(refused.err.find("--by-edge"), std::string::npos) << refused.err;
}

}  // namespace cli

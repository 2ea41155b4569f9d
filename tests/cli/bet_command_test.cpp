/*
 * Runs the bet subcommands and the bets report against a small two-game season and checks exit
 * statuses, printed text and stored bets. Each test builds its own CliSeason and drives it through
 * Run, so no test sees another's bets. Within one test the runs share the season's bet log: ids
 * count up from 1 in the order bets are added, so the order of the calls decides what later checks
 * expect. The first two tests cover adding, listing, deleting and refusing, the last two the
 * report's formats and a log that cannot be read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "cli/command_line.h"
#include "data/bet_log.h"
#include "support/command_run.h"
#include "support/report_formats.h"
#include "support/season_fixture.h"

namespace cli {
namespace {

using testing_support::CommandRun;
using testing_support::MakeGame;
using testing_support::MakeTeam;
using testing_support::TempSeason;

// Week 2: Rice beat Baylor 24-20 with Rice giving 6; week 3: Texas - Rice
// not played yet, Texas giving 3.
struct CliSeason {
  // Constructed before the constructor's body runs, so the folder is there when the files are
  // written into it.
  TempSeason season;
  CliSeason() {
    season.WriteTeams({MakeTeam("Baylor"), MakeTeam("Rice"), MakeTeam("Texas")});
    // Lines are from the first team's side. Rice at -6 won 24-20, by 4, and so did not cover; the
    // 0-0 score is how a game still to be played is written.
    season.WriteGames(
        {MakeGame(2, "Rice", 24, "Baylor", 20, -6.0f), MakeGame(3, "Texas", 0, "Rice", 0, -3.0f)});
    // Only week 2 gets a closing total, 47. Week 3 has no row here, and the add test depends on
    // that for its bet without a stake.
    const std::string info = "week,team_a,team_b,no_line,total,open_line\n2,Rice,Baylor,,47,\n";
    season.WriteBytes("GAMEINFO.CSV", {info.begin(), info.end()});
  }
  // Takes the arguments by value because it puts --season in front of them; the option then stands
  // before the subcommand, whatever the caller passes.
  CommandRun Run(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--season", season.dir().string()});
    return testing_support::RunCli(args);
  }
};

TEST(BetCommand, AddsListsAndDeletesBets) {
  CliSeason s;
  // The team is typed in lower case and the stored bet reads "Baylor", so the answer shows the
  // season's spelling and not the typed one.
  const CommandRun added = s.Run({"bet", "add", "--week", "2", "--team", "baylor", "--line", "+7",
                                  "--stake", "2", "--method", "Margin Picks", "--note", "early"});
  ASSERT_EQ(added.status, kExitOk) << added.err;
  EXPECT_EQ(added.out,
            "Bet 1 stored: week 2, Rice - Baylor, spread Baylor +7.0 at -110, 2.00 units\n");
  // Left without --stake on purpose: the next checks are about where the stake comes from when
  // none is given.
  const CommandRun total = s.Run({"bet", "add", "--week", "3", "--team", "Rice", "--under", "51"});
  ASSERT_EQ(total.status, kExitOk) << total.err;
  // Week 3's game has no closing total, so the points model picks nothing:
  // no chance, 1 unit.
  EXPECT_NE(total.out.find("total under 51.0 at -110, 1.00 units (no --stake, and no chance for "
                           "this bet: 1 unit)"),
            std::string::npos)
      << total.out;
  // Two played games give no edge: the suggested stake is 0 and nothing is stored.
  const CommandRun no_edge = s.Run({"bet", "add", "--week", "3", "--team", "Rice", "--line", "3"});
  EXPECT_EQ(no_edge.status, kExitRefused);
  EXPECT_NE(no_edge.err.find("the suggested stake is 0"), std::string::npos) << no_edge.err;

  const CommandRun list = s.Run({"bet", "list"});
  ASSERT_EQ(list.status, kExitOk);
  EXPECT_NE(list.out.find("week 2  Rice - Baylor  spread Baylor +7.0 at -110  2.00 units  "
                          "method: Margin Picks  note: early"),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("2  "), std::string::npos);

  // The same id is deleted twice: the first call removes the bet, and the second must be refused
  // and not pass as a deletion of nothing.
  EXPECT_EQ(s.Run({"bet", "delete", "1"}).status, kExitOk);
  const CommandRun again = s.Run({"bet", "delete", "1"});
  EXPECT_EQ(again.status, kExitRefused);
  EXPECT_NE(again.err.find("BETS.DB: there is no bet 1"), std::string::npos) << again.err;
  // Bet 2 is on Texas - Rice, so the word Baylor could only come from the deleted bet's row.
  EXPECT_EQ(s.Run({"bet", "list"}).out.find("Baylor"), std::string::npos);
}

TEST(BetCommand, RefusesWhatCannotBeABet) {
  CliSeason s;
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // kExitUsage goes with options that do not form a bet; kExitRefused goes with a well-formed
    // bet that the season or the stake rule turns down.
    int status;
    const char* err;
  };
  const Case kCases[] = {
      {"no game that week",
       {"--week", "5", "--team", "Rice", "--line", "3"},
       kExitRefused,
       "Rice has no game in week 5"},
      {"no such team",
       {"--week", "2", "--team", "Tulane", "--line", "3"},
       kExitRefused,
       "no team \"Tulane\""},
      {"no kind", {"--week", "2", "--team", "Rice"}, kExitUsage, "one of --line L"},
      {"a kind without its number",
       {"--week", "2", "--team", "Rice", "--line"},
       kExitUsage,
       "--line"},
      {"two kinds",
       {"--week", "2", "--team", "Rice", "--line", "3", "--over", "40"},
       kExitUsage,
       "one of --line L"},
      {"stake of 0",
       {"--week", "2", "--team", "Rice", "--line", "3", "--stake", "0"},
       kExitRefused,
       "stake must be above 0"},
      {"negative stake",
       {"--week", "2", "--team", "Rice", "--line", "3", "--stake", "-1"},
       kExitRefused,
       "stake must be above 0"},
      {"price beside a moneyline",
       {"--week", "2", "--team", "Rice", "--moneyline", "-150", "--price", "-110"},
       kExitUsage,
       "--moneyline P is the bet's price"},
  };
  // The cases share one season because none of them may store anything, which the check after the
  // loop relies on.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"bet", "add"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CommandRun run = s.Run(args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
  // A refusal must come before the log is created, so even an empty BETS.DB would fail here.
  EXPECT_FALSE(std::filesystem::exists(s.season.dir() / "BETS.DB"));
}

TEST(BetReport, RowsAndTotalsInEveryFormat) {
  CliSeason s;
  ASSERT_EQ(s.Run({"report", "bets"}).out, "Bets (0, 0 open)\n\nNo bets in BETS.DB\n");
  // Added in this order the bets get ids 1, 2 and 3; the report then lists 3 first, because it is
  // the open one.
  for (const std::vector<std::string>& bet :
       {std::vector<std::string>{"--week", "2", "--team", "Rice", "--line", "-3.5", "--stake", "2"},
        {"--week", "2", "--team", "Baylor", "--over", "45", "--price", "+120", "--stake", "1"},
        {"--week", "3", "--team", "Rice", "--line", "3.5", "--stake", "1"}}) {
    std::vector<std::string> args = {"bet", "add"};
    args.insert(args.end(), bet.begin(), bet.end());
    ASSERT_EQ(s.Run(args).status, kExitOk);
  }
  const CommandRun json = s.Run({"report", "bets", "--format", "json"});
  ASSERT_EQ(json.status, kExitOk) << json.err;
  const auto report = nlohmann::json::parse(json.out);
  EXPECT_EQ(report["report"], "bets");
  const auto& rows = report["rows"];
  ASSERT_EQ(rows.size(), 3u);
  // The open bet first: Rice +3.5 at Texas, closing +3 from Rice's side.
  EXPECT_EQ(rows[0]["id"], 3);
  EXPECT_EQ(rows[0]["result"], "open");
  EXPECT_EQ(rows[0]["closing"], 3.0);
  // Taking +3.5 against a close of +3 is 3.5 - 3 = 0.5 points better than the closing line.
  EXPECT_EQ(rows[0]["clv_points"], 0.5);
  EXPECT_TRUE(rows[0]["profit"].is_null());
  // Rice -3.5 won by 4: won at the number taken though the close (-6) lost;
  // 2 units at -110 win 1.82 as the report writes it.
  EXPECT_EQ(rows[1]["game"], "Rice - Baylor");
  EXPECT_EQ(rows[1]["kind"], "spread");
  EXPECT_EQ(rows[1]["side"], "Rice");
  EXPECT_EQ(rows[1]["taken"], -3.5);
  EXPECT_EQ(rows[1]["result"], "won");
  EXPECT_EQ(rows[1]["profit"], 1.82);
  // -3.5 against a close of -6 gives -3.5 - (-6) = 2.5 points.
  EXPECT_EQ(rows[1]["clv_points"], 2.5);
  // Over 45 against 44 points and a close of 47, at +120.
  EXPECT_EQ(rows[2]["result"], "lost");
  EXPECT_EQ(rows[2]["price"], 120);
  EXPECT_EQ(rows[2]["closing"], 47.0);
  // For an over a lower number is better: 47 - 45 = 2, positive although the bet lost.
  EXPECT_EQ(rows[2]["clv_points"], 2.0);
  const auto& totals = report["summary"];
  EXPECT_EQ(totals["won"], 1);
  EXPECT_EQ(totals["lost"], 1);
  EXPECT_EQ(totals["open"], 1);
  EXPECT_EQ(totals["units"], 0.82);
  // Profit over settled stakes, before rounding: (1.818 - 1) / (2 + 1) = 0.2727. The open bet's
  // unit is left out; with it the share would be 0.2045.
  EXPECT_EQ(totals["return_on_stake"], 0.2727);
  EXPECT_EQ(totals["beat_close_share"], 1.0);

  // The CSV is the same rows under one header, the numbers in full.
  const CommandRun csv = s.Run({"report", "bets", "--format", "csv"});
  ASSERT_EQ(csv.status, kExitOk);
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')),
            "id,placed,week,game,kind,side,taken,price,stake,closing,clv_points,clv_probability,"
            "result,profit,method,note");
  EXPECT_NE(csv.out.find(",2,Rice - Baylor,spread,Rice,-3.5,-110,2.00,-6,2.5,,won,1.82,,\n"),
            std::string::npos)
      << csv.out;
  // One header and three rows, each ended by a newline.
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 4) << csv.out;
  testing_support::ExpectPythonReadsBothForms("bets", csv.out, json.out);

  const CommandRun text = s.Run({"report", "bets"});
  EXPECT_NE(text.out.find("Record 1-1-0 (1 open)  Units +0.82  Return on stake +27.3%"),
            std::string::npos)
      << text.out;

  // A bet at the closing number: its closing-line value reads +0.0, as the
  // Bets screen writes a signed zero.
  ASSERT_EQ(s.Run({"bet", "add", "--week", "3", "--team", "Texas", "--line", "-3", "--stake", "1"})
                .status,
            kExitOk);
  const std::string all = s.Run({"report", "bets"}).out;
  const std::string header = all.substr(all.find("    Id"), all.find('\n', all.find("    Id")));
  // Adding 4 lands just past the V, and going back 6 gives the start of the right-aligned cell,
  // counted from the line's start.
  const size_t clv = header.find(" CLV ") + 4 - 6;  // the six cells ending under "CLV"
  const size_t row = all.find("\n     4 ");
  ASSERT_NE(row, std::string::npos) << all;
  EXPECT_EQ(all.substr(row + 1 + clv, 6), "  +0.0") << all;
}

TEST(BetReport, ADamagedLogIsNamed) {
  CliSeason s;
  const std::string junk = "not a database at all, but long enough to look like one's header";
  // Written under a lower-case name, which the error must repeat as it stands in the folder.
  s.season.WriteBytes("bets.db", {junk.begin(), junk.end()});
  const CommandRun run = s.Run({"report", "bets"});
  EXPECT_EQ(run.status, kExitRefused);
  EXPECT_NE(run.err.find("bets.db: is not a database of bets"), std::string::npos) << run.err;
  EXPECT_EQ(s.Run({"bet", "add", "--week", "2", "--team", "Rice", "--line", "3"}).status,
            kExitRefused);
  // Neither the report nor the refused add may repair or replace the unreadable log.
  EXPECT_EQ(s.season.ReadBytes("bets.db"), std::vector<uint8_t>(junk.begin(), junk.end()));
}

}  // namespace
}  // namespace cli

// Seasons with nothing to grade — no lines, every game a push, one team, no
// games — through every report of the command line (the text Write to File
// writes) and the Season Record screen: each report answers, and a Season
// Record row without a graded game shows its count and nothing else.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "data/csv_reader.h"
#include "data/game_info.h"
#include "platform/keys.h"
#include "predict/predict_screens.h"
#include "support/command_run.h"
#include "support/screen_harness.h"
#include "support/screen_text.h"
#include "support/season_fixture.h"

namespace {

using testing_support::MakeGame;
using testing_support::MakeTeams;
using testing_support::RunCli;
using testing_support::TempSeason;

const std::vector<std::string_view> kFourTeams = {"Alpha", "Bravo", "Charlie", "Delta"};

// Weeks 1 to 4, every team each week; each game won by the first team by
// 7 on a line of `line` (none when `lined` is false).
std::vector<data::GameRecord> RoundRobin(bool lined, float line) {
  const char* pairs[][2] = {{"Alpha", "Bravo"},   {"Charlie", "Delta"}, {"Alpha", "Charlie"},
                            {"Bravo", "Delta"},   {"Alpha", "Delta"},   {"Bravo", "Charlie"},
                            {"Bravo", "Alpha"},   {"Delta", "Charlie"}};
  std::vector<data::GameRecord> games;
  for (int week = 1; week <= 4; ++week) {
    for (int k = 0; k < 2; ++k) {
      const auto& p = pairs[((week - 1) * 2 + k) % 8];
      data::GameRecord g = MakeGame(static_cast<int16_t>(week), p[0], 24, p[1], 17, line);
      g.NoLine = !lined;
      games.push_back(g);
    }
  }
  return games;
}

struct Degenerate {
  const char* name;
  std::vector<std::string_view> teams;
  std::vector<data::GameRecord> games;
  bool spread_graded;  // every spread row has graded games (all pushes)
};

std::vector<Degenerate> Seasons() {
  return {
      {"no lines", kFourTeams, RoundRobin(false, 0.0f), false},
      // Won by 7 on a 7-point line: every pick pushes.
      {"all pushes", kFourTeams, RoundRobin(true, -7.0f), true},
      {"one team", {"Alpha"}, {MakeGame(1, "Alpha", 21, "Bravo", 14, -3.0f),
                               MakeGame(2, "Alpha", 10, "Bravo", 13, -3.0f)}, false},
      {"no games", kFourTeams, {}, false},
  };
}

// The season's files: teams, games, and GAMEINFO.CSV's marks of the games
// without a line.
void Write(const TempSeason& season, const Degenerate& d) {
  season.WriteTeams(MakeTeams(d.teams));
  season.WriteGames(d.games);
  auto info = data::LoadGameInfo(data::Season::Open(season.dir()));
  ASSERT_TRUE(info.ok()) << info.error();
  for (const data::GameRecord& g : d.games) {
    if (g.NoLine) {
      info->SetNoLine(g, true);
    }
  }
  ASSERT_TRUE(data::SaveGameInfo(data::Season::Open(season.dir()), *info).ok());
}

// Every report of `varsitron report`, with the options it needs.
const std::vector<std::vector<std::string>> kReports = {
    {"season-record"}, {"margin-picks", "--week", "2"}, {"margin-ratings"},
    {"total-picks", "--week", "2"}, {"board", "--week", "2"}, {"rankings"}, {"super-rankings"},
    {"team-report"},
    {"quick", "--week", "2"}, {"check", "--week", "2"}, {"power-picks", "--week", "2"},
    {"fav-dog"}, {"home-away"}, {"lines", "--low", "-3", "--high", "-7"}, {"conferences"},
    {"team", "--team", "Alpha"}};

TEST(DegenerateSeasons, EveryReportAnswersWithoutFakeFigures) {
  for (const Degenerate& d : Seasons()) {
    SCOPED_TRACE(d.name);
    TempSeason season;
    Write(season, d);
    for (const std::vector<std::string>& report : kReports) {
      for (const char* format : {"text", "csv"}) {
        SCOPED_TRACE(report.front() + " " + format);
        std::vector<std::string> args = {"report"};
        args.insert(args.end(), report.begin(), report.end());
        args.insert(args.end(), {"--format", format, "--season", season.dir().string()});
        const testing_support::CommandRun run = RunCli(args);
        EXPECT_EQ(run.status, 0) << run.err;
        // No figure that is not a number (a share of 1 keeps the written
        // trend screens' overflow form, "%1.000%").
        for (const char* fake : {"nan", "NaN", "inf", "Inf"}) {
          EXPECT_EQ(run.out.find(fake), std::string::npos) << fake << " in\n" << run.out;
        }
      }
    }
  }
}

// The season record's CSV: a spread row without a graded game leaves its
// units, error and p-values empty; with pushes only, its units are 0 and
// its p-values still empty (no decided pick), never a p of 1 or a share of 0.
TEST(DegenerateSeasons, SeasonRecordRowsWithoutAGradedGameStayEmpty) {
  for (const Degenerate& d : Seasons()) {
    SCOPED_TRACE(d.name);
    TempSeason season;
    Write(season, d);
    const testing_support::CommandRun csv = RunCli(
        {"report", "season-record", "--format", "csv", "--season", season.dir().string()});
    ASSERT_EQ(csv.status, 0) << csv.err;
    auto table = data::ReadCsvTable(csv.out);
    ASSERT_TRUE(table.ok()) << table.error();
    const int games = table->Column("games");
    const int ats_pushed = table->Column("ats_pushed");
    const int units = table->Column("units");
    const int error = table->Column("mean_error");
    const int p_break_even = table->Column("p_break_even");
    const int p_coin = table->Column("p_coin");
    const int record = table->Column("record");
    const int method = table->Column("method");
    const int season_row = table->Column("season");
    ASSERT_TRUE(games >= 0 && ats_pushed >= 0 && units >= 0 && error >= 0 &&
                p_break_even >= 0 && p_coin >= 0 && record >= 0 && method >= 0 &&
                season_row >= 0);
    int spread_rows = 0;
    for (const data::CsvRow& row : table->rows) {
      const std::vector<std::string>& f = row.fields;
      if (f[season_row] != "true" || f[record] != "spread") {
        continue;
      }
      SCOPED_TRACE(f[method]);
      ++spread_rows;
      EXPECT_EQ(f[p_break_even], "");
      EXPECT_EQ(f[p_coin], "");
      if (!d.spread_graded) {
        EXPECT_EQ(f[games], "0");
        EXPECT_EQ(f[units], "");
        EXPECT_EQ(f[error], "");
      } else if (f[method] != "Closing Line") {
        EXPECT_NE(f[games], "0");
        EXPECT_EQ(f[ats_pushed], f[games]);
        EXPECT_EQ(f[units], "0.0");
      }
    }
    EXPECT_EQ(spread_rows, 4);

    const testing_support::CommandRun text =
        RunCli({"report", "season-record", "--season", season.dir().string()});
    ASSERT_EQ(text.status, 0) << text.err;
    // Power Picks' summary line: its count, then its record, units and
    // error when it has graded games, and no share or p-value.
    const std::regex line(d.spread_graded
                              ? "(^|\n)Power Picks +[0-9]+ +0-0-[0-9]+ +\\+0\\.0 +[0-9]+\\.[0-9]+ *\n"
                              : "(^|\n)Power Picks +0 *\n");
    if (d.games.empty()) {
      EXPECT_EQ(text.out, "No week has been played to grade.\n");
    } else {
      EXPECT_TRUE(std::regex_search(text.out, line)) << text.out;
    }
  }
}

// The screen: with no line, every spread row shows "0" games and blank
// figures, and the line above them says no game could be graded.
TEST(DegenerateSeasons, SeasonRecordScreenLeavesUngradedRowsBlank) {
  TempSeason season;
  Write(season, Seasons().front());
  testing_support::ScreenHarness h(season.dir());
  h.keys.Add({platform::key::kEnter, platform::key::kEsc});
  ASSERT_TRUE(h.Run(&predict::ShowSeasonRecord));
  const platform::Screen& summary = h.keys.Snapshots().front();
  EXPECT_EQ(platform::TextAt(summary, 6, 5, 51),
            "No game with a closing line that every method picks");
  for (int row = 9; row <= 12; ++row) {
    SCOPED_TRACE(row);
    // Games from column 20 (its sign's place), then blanks to the border.
    EXPECT_EQ(platform::TextAt(summary, row, 20, 57), " 0" + std::string(55, ' '));
  }
  // Enter on a row without weeks leaves the summary standing.
  EXPECT_EQ(platform::TextAt(h.keys.Snapshots().back(), 5, 5, 20), "(ENTER) Week By Week");
}

}  // namespace

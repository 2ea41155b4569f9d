/*
 * Follows a week's picks from the moment they are fixed to their settled record. PicksToFreeze
 * makes them from a loaded season, FreezeWeek stores them in the season's BETS.DB, LoadFrozenPicks
 * reads them back, GradeFrozenPicks settles them against the games and TotalFrozenPicks sums the
 * results. The storing and grading tests use hand-made picks on one Rice - Baylor game, so that
 * results can be worked out on paper. The others take a whole week through the command line, the
 * week board and the Season Record screen, and compare it with the same season's own lines,
 * projections or totals.
 */
#include "predict/frozen_picks.h"

#include <gtest/gtest.h>

#include <regex>
#include <sqlite3.h>

#include "cli/command_line.h"
#include "data/bet_log.h"
#include "data/game_info.h"
#include "platform/keys.h"
#include "predict/predict_screens.h"
#include "predict/week_board.h"
#include "support/command_run.h"
#include "support/report_formats.h"
#include "support/screen_harness.h"
#include "support/screen_text.h"
#include "support/season_fixture.h"

namespace predict {
namespace {

using testing_support::MakeGame;
using testing_support::TempSeason;

// Builds a pick on the one game these tests share, always week 4 with Rice as team1. The number is
// seen from the picked side, so Rice -3 and Baylor +3 are the same line; a straight-up pick has
// none and passes nullopt. The fixed time matters: the refusal of a second freeze is expected to
// quote it.
data::FrozenPick Frozen(std::string method,
                        data::PickKind kind,
                        std::string side,
                        std::optional<float> number) {
  data::FrozenPick pick;
  pick.frozen = "2027-01-01 12:00:00";
  pick.week = 4;
  pick.method = std::move(method);
  pick.kind = kind;
  pick.team1 = "Rice";
  pick.team2 = "Baylor";
  pick.side = std::move(side);
  pick.number = number;
  pick.edge = 2.5f;
  return pick;
}

TEST(FrozenPicks, AWeekKeepsItsFirstFreezeUnlessReplacedAndAnOldLogIsUpgraded) {
  TempSeason season;
  // A log of the first schema, as the bets alone made it.
  {
    // The old log is written through sqlite itself, since it must hold only the bets table and say
    // user_version 1. It is closed before the data functions open the same file.
    sqlite3* db = nullptr;
    sqlite3_open((season.dir() / "BETS.DB").c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE bets (id INTEGER PRIMARY KEY AUTOINCREMENT, placed TEXT, week "
                 "INTEGER, team1 TEXT, team2 TEXT, kind TEXT, side TEXT, taken REAL, price "
                 "INTEGER, stake REAL, method TEXT, note TEXT); PRAGMA user_version = 1",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  // A log that has never held a frozen pick reads as an empty list, not as an error.
  EXPECT_TRUE(data::LoadFrozenPicks(data::Season::Open(season.dir()))->empty());
  const std::vector<data::FrozenPick> first = {
      Frozen("Margin Picks", data::PickKind::kSpread, "Rice", -3.0f),
      Frozen("Margin Picks", data::PickKind::kStraightUp, "Rice", std::nullopt)};
  // The last argument is the replace flag; with false the week is stored only if it has no freeze
  // yet. The value returned is the number of picks stored.
  auto stored = data::FreezeWeek(data::Season::Open(season.dir()), 4, first, false);
  ASSERT_TRUE(stored) << stored.error();
  EXPECT_EQ(*stored, 2);
  // The second freeze differs in side and number, so the load that follows would show it if the
  // refusal had still written something.
  const auto again =
      data::FreezeWeek(data::Season::Open(season.dir()), 4,
                       {Frozen("Margin Picks", data::PickKind::kSpread, "Baylor", 3.0f)}, false);
  ASSERT_FALSE(again);
  EXPECT_NE(again.error().find("week 4 was frozen at 2027-01-01 12:00:00"), std::string::npos)
      << again.error();
  auto kept = data::LoadFrozenPicks(data::Season::Open(season.dir()), 4);
  ASSERT_TRUE(kept) << kept.error();
  ASSERT_EQ(kept->size(), 2u);
  EXPECT_EQ((*kept)[0].number, std::optional<float>(-3.0f));
  // A pick without a number has to come back as nullopt; a 0 would read as a pick'em line.
  EXPECT_EQ((*kept)[1].number, std::nullopt);
  EXPECT_EQ((*kept)[1].kind, data::PickKind::kStraightUp);

  // Replacing swaps the whole week and does not merge: two picks were stored, one is given, and
  // one is left.
  ASSERT_TRUE(data::FreezeWeek(data::Season::Open(season.dir()), 4,
                               {Frozen("Margin Picks", data::PickKind::kSpread, "Baylor", 3.0f)},
                               true));
  // Without a week the load covers the whole log, so the size of 1 also shows that the old picks
  // are gone from it.
  kept = data::LoadFrozenPicks(data::Season::Open(season.dir()));
  ASSERT_EQ(kept->size(), 1u);
  EXPECT_EQ(kept->front().side, "Baylor");
  EXPECT_TRUE(data::LoadFrozenPicks(data::Season::Open(season.dir()), 5)->empty());
}

TEST(FrozenPicks, GradedAtTheFrozenNumbersWhateverTheClose) {
  // Rice won 24-20; the line closed at Rice -6 and the total at 47, after
  // the week was frozen at Rice -3 and 42.
  data::GameRecord game = MakeGame(4, "Rice", 24, "Baylor", 20, -6.0f);
  game.Total = 47.0f;
  // Rice's margin is 4 and the points add up to 44. Rice -3 gives 4 - 3 = 1, won; Baylor +3 gives
  // -4 + 3 = -1, lost; over 42 wins, though 44 is under the closing 47; Baylor straight up loses;
  // Rice -4 gives 0, a push.
  const std::vector<data::FrozenPick> picks = {
      Frozen("Margin Picks", data::PickKind::kSpread, "Rice", -3.0f),
      Frozen("Power Picks", data::PickKind::kSpread, "Baylor", 3.0f),
      Frozen("Points Model", data::PickKind::kTotal, "over", 42.0f),
      Frozen("Margin Picks", data::PickKind::kStraightUp, "Baylor", std::nullopt),
      Frozen("Margin Picks", data::PickKind::kSpread, "Rice", -4.0f)};
  const auto graded = GradeFrozenPicks({game}, picks);
  ASSERT_EQ(graded.size(), 5u);
  EXPECT_EQ(graded[0].result, BetResult::kWon) << "covers -3, though not the close's -6";
  EXPECT_EQ(graded[1].result, BetResult::kLost);
  EXPECT_EQ(graded[2].result, BetResult::kWon);
  EXPECT_EQ(graded[3].result, BetResult::kLost);
  EXPECT_EQ(graded[4].result, BetResult::kPush);
  // Five picks make four records, because a record is kept per method and kind: the two Margin
  // Picks spreads share one, while that method's straight-up pick has its own.
  const auto records = TotalFrozenPicks(graded);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].method, "Margin Picks");
  EXPECT_EQ(records[0].kind, data::PickKind::kSpread);
  EXPECT_EQ(records[0].won, 1);
  EXPECT_EQ(records[0].push, 1);
  // A win counts 1 unit, a push nothing and a loss -1.1, so one win and one push come to 1.0.
  EXPECT_DOUBLE_EQ(records[0].Units(), 1.0);
  EXPECT_DOUBLE_EQ(records[1].Units(), -1.1);
  // Not played: open.
  EXPECT_EQ(GradeFrozenPicks({MakeGame(4, "Rice", 0, "Baylor", 0, -6.0f)}, picks)[0].result,
            BetResult::kOpen);
}

TEST(FrozenPicks, TheCommandFreezesTheSampleWeekOnceAndReportsItsRecords) {
  TempSeason season;
  season.CopySample();
  const std::string dir = season.dir().string();
  const auto frozen = testing_support::RunCli({"--season", dir, "picks", "freeze", "--week", "6"});
  ASSERT_EQ(frozen.status, cli::kExitOk) << frozen.err;
  EXPECT_NE(frozen.out.find("picks frozen in BETS.DB"), std::string::npos) << frozen.out;
  // The same command again must be refused with its own exit status, and the message has to name
  // the option that would allow it.
  const auto again = testing_support::RunCli({"--season", dir, "picks", "freeze", "--week", "6"});
  EXPECT_EQ(again.status, cli::kExitRefused);
  EXPECT_NE(again.err.find("--replace"), std::string::npos) << again.err;

  // Every spread pick was made against the closing line, so its frozen
  // record is the game's own settlement at that line.
  const auto stored = data::LoadFrozenPicks(data::Season::Open(season.dir()), 6);
  ASSERT_TRUE(stored && !stored->empty());
  auto games = data::ReadSeasonGames(data::Season::Open(season.dir()));
  // The result runs parallel to the stored picks: entry i is the index of pick i's game, or empty
  // if none matches, hence the check before it is used.
  const auto found = data::FindPickGames(*games, *stored);
  int checked = 0;
  for (size_t i = 0; i < stored->size(); ++i) {
    const data::FrozenPick& p = (*stored)[i];
    ASSERT_TRUE(found[i]) << p.team1 << " - " << p.team2;
    const data::GameRecord& g = (*games)[*found[i]];
    if (p.kind == data::PickKind::kSpread) {
      // The game's Line is given from Team1's side, so a pick on Team2 carries it negated: a Line
      // of -6 is -6 for Team1 and +6 for Team2.
      const bool first = g.Team1.Trimmed() == p.side;
      EXPECT_EQ(*p.number, first ? g.Line : -g.Line) << p.method << " " << p.side;
      ++checked;
    }
  }
  // Without this the loop would also pass on a week with no spread pick at all.
  EXPECT_GT(checked, 0);
  const auto report =
      testing_support::RunCli({"--season", dir, "report", "frozen-picks", "--format", "csv"});
  ASSERT_EQ(report.status, cli::kExitOk) << report.err;
  // One table: the picks, then each method's record at the frozen numbers.
  EXPECT_EQ(report.out.substr(0, report.out.find('\n')),
            "record,week,frozen,method,kind,game,side,number,edge,chance,result,won,lost,push,"
            "open,units");
  // The leading newline ties the match to the start of a row. A method row leaves week and frozen
  // empty, hence its three commas in a row.
  EXPECT_NE(report.out.find("\npick,6,"), std::string::npos) << report.out;
  EXPECT_NE(report.out.find("\nmethod,,,Margin Picks,spread,"), std::string::npos) << report.out;
  const auto json =
      testing_support::RunCli({"--season", dir, "report", "frozen-picks", "--format", "json"});
  testing_support::ExpectPythonReadsBothForms("frozen-picks", report.out, json.out);
  // The text form writes chances as whole percents, as the other text
  // reports do.
  const auto text = testing_support::RunCli({"--season", dir, "report", "frozen-picks"});
  ASSERT_EQ(text.status, cli::kExitOk) << text.err;
  // A chance must appear as one or two digits and a percent sign, and no three-decimal fraction
  // such as 0.534 may be left anywhere in the text.
  EXPECT_TRUE(std::regex_search(text.out, std::regex(" [0-9]{1,2}% "))) << text.out;
  EXPECT_FALSE(std::regex_search(text.out, std::regex("0\\.[0-9]{3}"))) << text.out;
}

// The frozen margin and over/under picks are the ones the board (and Margin
// Picks, Total Picks) show when the week is frozen: each game projected from
// the ratings of its date, with its chance. On 2023's week 6, whose Saturday
// games follow Wednesday's and Thursday's, ratings from before the week gave
// other edges, and no chance was kept.
TEST(FrozenPicks, MarginAndTotalPicksAreFrozenAsTheBoardShowsThem) {
  TempSeason root;
  const std::filesystem::path modern =
      std::filesystem::path(VARSITRON_SOURCE_DIR) / "data" / "modern";
  const std::filesystem::path dir = root.dir() / "season2023";
  ASSERT_EQ(testing_support::RunCli({"new-season", "--year", "2023", "--teams",
                                     (modern / "season2023_teams.csv").string(), "--shorten",
                                     dir.string()})
                .status,
            0);
  ASSERT_EQ(testing_support::RunCli(
                {"--season", dir.string(), "import", (modern / "season2023_games.csv").string()})
                .status,
            0);
  const data::Season files = data::Season::Open(dir);
  auto season = LoadMarginSeason(files);
  ASSERT_TRUE(season) << season.error();
  // The board and the picks are both made from the same loaded season, so a difference between
  // them can only come from how each projects a game.
  auto board = MakeWeekBoard(files, *season, 6);
  ASSERT_TRUE(board) << board.error();
  const std::vector<data::FrozenPick> picks = PicksToFreeze(*season, 6, "2027-01-01 12:00:00");
  // Finds the pick of one method and kind for a game, by both team names in the game's own order,
  // or gives nullptr. The pointer leads into picks, which stays unchanged for the rest of the
  // test.
  auto frozen = [&](std::string_view method, data::PickKind kind, const data::GameRecord& g) {
    const auto it = std::find_if(picks.begin(), picks.end(), [&](const data::FrozenPick& p) {
      return p.method == method && p.kind == kind && p.team1 == g.Team1.Trimmed() &&
             p.team2 == g.Team2.Trimmed();
    });
    return it == picks.end() ? nullptr : &*it;
  };
  int spread = 0, totals = 0;
  for (const BoardGame& b : board->games) {
    const data::GameRecord& g = b.game;
    SCOPED_TRACE(std::string(g.Team1.Trimmed()) + " - " + std::string(g.Team2.Trimmed()));
    const data::FrozenPick* ats = frozen("Margin Picks", data::PickKind::kSpread, g);
    // Checked in both directions: a game with a side against the spread must have a pick, and one
    // without must not.
    ASSERT_EQ(ats != nullptr, b.margin.ats != Side::kNone);
    if (ats != nullptr) {
      ++spread;
      EXPECT_EQ(ats->side, (b.margin.ats == Side::kTeam1 ? g.Team1 : g.Team2).Trimmed());
      // Edges and chances are compared exactly, not within a tolerance, so ratings fitted from
      // even slightly different games would show.
      EXPECT_EQ(ats->edge, b.margin.Edge());
      EXPECT_EQ(ats->chance, b.margin_value.chances.cover);
    }
    const data::FrozenPick* su = frozen("Margin Picks", data::PickKind::kStraightUp, g);
    if (su != nullptr) {
      EXPECT_EQ(su->chance, b.margin_value.chances.win);
    }
    const data::FrozenPick* total = frozen("Points Model", data::PickKind::kTotal, g);
    // Besides matching pick to board, this guards the use of b.total_value below, which is empty
    // when the board has no total value.
    ASSERT_EQ(total != nullptr, b.total_value.has_value());
    if (total != nullptr) {
      ++totals;
      EXPECT_EQ(total->side, b.total.side == TotalSide::kOver ? data::kOverSide : data::kUnderSide);
      EXPECT_EQ(total->edge, b.total.edge);
      EXPECT_EQ(total->chance, b.total_value->chance);
    }
  }
  // The checks above pass trivially for games without picks, so a good number of real comparisons
  // is demanded of each kind.
  EXPECT_GT(spread, 40);
  EXPECT_GT(totals, 40);
}

TEST(FrozenPicks, SeasonRecordsF5ShowsTheFrozenRecordBesideTheWalkForwardOne) {
  TempSeason season;
  season.CopySample();
  auto loaded = LoadMarginSeason(data::Season::Open(season.dir()));
  ASSERT_TRUE(loaded) << loaded.error();
  const auto picks = PicksToFreeze(*loaded, 6, "2027-01-01 12:00:00");
  // The screen is opened on the season's directory, so the picks must be in its log before the
  // harness runs.
  ASSERT_TRUE(data::FreezeWeek(data::Season::Open(season.dir()), 6, picks, false));
  // The expected rows are computed from the picks in memory by the grading and totalling functions
  // tested above; the screen has to agree with them.
  const auto records = TotalFrozenPicks(GradeFrozenPicks(loaded->games, picks));
  testing_support::ScreenHarness h(season.dir());
  // The keys are queued before the run: F5 for the frozen picks, then Esc twice to back out.
  h.keys.Add({platform::key::kF5, platform::key::kEsc, platform::key::kEsc});
  ASSERT_TRUE(h.Run(&ShowSeasonRecord));
  const platform::Screen* page = nullptr;
  for (const platform::Screen& shot : h.keys.Snapshots()) {
    // The page is recognised by its heading at row 5, column 5; if several snapshots show it, the
    // last one is used.
    if (platform::TextAt(shot, 5, 5, 12) == "Frozen Picks") {
      page = &shot;
    }
  }
  ASSERT_NE(page, nullptr) << "F5 showed no frozen picks";
  ASSERT_FALSE(records.empty());
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(records[i].method);
    // Records are listed from row 8 down, one to a row, in the order TotalFrozenPicks returns
    // them.
    const int row = 8 + static_cast<int>(i);
    EXPECT_EQ(platform::TextAt(*page, row, 5, static_cast<int>(records[i].method.size())),
              records[i].method);
    // The Season Record's form: a third figure only for pushes or ties.
    const std::string record =
        std::to_string(records[i].won) + "-" + std::to_string(records[i].lost) +
        (records[i].push > 0 ? "-" + std::to_string(records[i].push) : std::string());
    EXPECT_EQ(platform::TextAt(*page, row, 40, static_cast<int>(record.size())), record);
    // The blanks on both sides are part of the check, so that a 10 or 21 in the weeks column
    // cannot pass for 1.
    EXPECT_EQ(platform::TextAt(*page, row, 32, 3), " 1 ") << "one week frozen";
  }
}

}  // namespace
}  // namespace predict

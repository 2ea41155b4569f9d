/*
 * Drives the week board with queued keys over a season in a temporary folder and reads the
 * captured screens back by row and column. A test first puts its bets, prices or damaged bytes
 * into the folder, because the board works from those files, then queues keys, runs ShowWeekBoard
 * and checks both the snapshots and what the run left on disk. A snapshot is the screen as it
 * stood when a key was asked for, so number 0 is the opening board and number 1 shows the effect
 * of the first key. Some expected figures come from the command line's board report, which ties
 * the two outputs together.
 */
#include "predict/week_board_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "data/bet_log.h"
#include "data/game_info.h"
#include "data/week_table.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "predict/margin_season.h"
#include "predict/week_board.h"
#include "support/command_run.h"
#include "support/golden.h"
#include "support/screen_harness.h"
#include "support/screen_text.h"
#include "support/season_fixture.h"

namespace predict {
namespace {

using testing_support::ScreenHarness;
using testing_support::TempSeason;
namespace key = platform::key;
namespace colours = platform::colours;

// The sample season on the board of week 6 (40 games, six a page).
struct SampleBoard {
  TempSeason season;
  SampleBoard() { season.CopySample(); }
  // Opened anew for each use, so a test can load the files again after the board has written to
  // them.
  data::Season Files() const { return data::Season::Open(season.dir()); }
  // The board run with `keys`, then Esc.
  std::unique_ptr<ScreenHarness> Run(const std::vector<platform::Key>& keys,
                                     int16_t week = 6) const {
    // The harness goes back to the caller because the snapshots are read after the run is over.
    auto h = std::make_unique<ScreenHarness>(season.dir());
    h->ctx.SelectedWeek = week;
    for (const platform::Key& k : keys) {
      h->keys.Add(k);
    }
    h->keys.Add({key::kEsc});
    // EXPECT and not ASSERT: a fatal assertion needs a function returning void, and the caller
    // still gets the harness to look into.
    EXPECT_TRUE(h->Run(&ShowWeekBoard)) << "the board did not leave on Esc";
    return h;
  }
  // The week's first teams in record order.
  std::vector<std::string> FirstTeams(int16_t week) const {
    auto games = data::ReadSeasonGames(Files());
    std::vector<std::string> names;
    for (const data::WeekGame& w : data::LoadWeekTable(*games, week)) {
      // The names are compared with 14 cells cut from the screen, so they are taken with str() and
      // not trimmed.
      names.push_back(w.game.Team1.str());
    }
    return names;
  }
};

// Looks through all the snapshots, not just the last, since a message or form is gone again once a
// later key closes it.
bool Shown(const ScreenHarness& h, const std::string& text) {
  for (const platform::Screen& shot : h.keys.Snapshots()) {
    if (platform::ScreenText(shot).find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST(WeekBoardScreen, SampleWeekSixWithABetPlaced) {
  SampleBoard s;
  // Auburn -25 beat Kentucky 41-14: two units at -110 won 2 x 100 / 110.
  data::Bet bet;
  bet.placed = "2027-01-02 10:00:00";
  bet.week = 6;
  bet.team1 = "Auburn";
  bet.team2 = "Kentucky";
  bet.side = "Auburn";
  bet.taken = -25.0f;
  bet.stake = 2.0;
  ASSERT_TRUE(data::PlaceBet(s.Files(), bet));
  ScreenHarness h(s.season.dir());
  h.ctx.SelectedWeek = 6;
  // No key is queued, so false is the good result here: the board was still waiting when the keys
  // ran out, and the last snapshot is the board itself.
  ASSERT_FALSE(h.Run(&ShowWeekBoard)) << "the board ended before its screen";
  testing_support::ExpectGoldenScreen(h.keys.LastSnapshot(), "week_board_week6");

  // The opening 100 units plus 2 x 100 / 110 = 1.82.
  EXPECT_EQ(h.Text(20, 5, 23), "Week 6  Bankroll 101.82");
  // Auburn is at home: H on its line, A on Kentucky's, whose closing line
  // is Auburn's the other way round; the bet marks the game.
  EXPECT_EQ(h.Text(8, 4, 18), "$H  Auburn        ");
  EXPECT_EQ(h.Text(9, 4, 18), " A  Kentucky      ");
  EXPECT_EQ(h.Text(8, 30, 4), "-25 ");
  EXPECT_EQ(h.Text(9, 30, 4), " 25 ");
  // A game takes two rows and the highlight covers both: column 8 and column 70 are checked on
  // different rows to see that it spans the pair, and row 10, the next game, keeps the window's
  // colour.
  EXPECT_EQ(h.Colour(8, 8), colours::kListCursor);
  EXPECT_EQ(h.Colour(9, 70), colours::kListCursor);
  EXPECT_EQ(h.Colour(10, 8), colours::kWindow);
  EXPECT_EQ(h.Colour(6, 8), colours::kHeading);
}

TEST(WeekBoardScreen, UpDownAndThePageKeysMoveTheHighlightedGame) {
  SampleBoard s;
  const std::vector<std::string> teams = s.FirstTeams(6);
  ASSERT_EQ(teams.size(), 40u);
  struct Case {
    const char* name;
    std::vector<platform::Key> keys;
    size_t game;  // 0-based, the highlighted one
    int row;      // its first line
  };
  // Game i stands on page i / 6 with its first line on row 8 + 2 * (i % 6). The last of the 40,
  // index 39, is fourth on the seventh page: 8 + 2 * 3 = 14. Six PgDn reach index 36 and the
  // seventh would give 42, so it stops at 39 and the eighth changes nothing. PgUp keeps the place
  // on the page: 0, 6, 7, then 1 on row 10.
  const Case kCases[] = {
      {"the first at the start", {}, 0, 8},
      {"Down: the next", {key::kDown}, 1, 10},
      {"Up from the first wraps to the last", {key::kUp}, 39, 14},
      {"PgDn: a page on", {key::kPgDn}, 6, 8},
      {"PgDn past the end stops at the last", std::vector<platform::Key>(8, key::kPgDn), 39, 14},
      {"PgUp: a page back", {key::kPgDn, key::kDown, key::kPgUp}, 1, 10},
      {"Down from the last wraps to the first", {key::kUp, key::kDown}, 0, 8},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto h = s.Run(c.keys);
    // The last snapshot was taken as the closing Esc was asked for, so it shows the board after
    // all of the case's keys.
    const platform::Screen& shot = h->keys.Snapshots().at(h->keys.Snapshots().size() - 1);
    EXPECT_EQ(platform::TextAt(shot, c.row, 8, 14), teams[c.game]);
    EXPECT_EQ(platform::ColourAt(shot, c.row, 8), colours::kListCursor);
    EXPECT_EQ(platform::ColourAt(shot, c.row + 1, 8), colours::kListCursor);
    // Rows 8 to 19 are the six games of a page; a highlight left behind on a game the cursor has
    // moved from would show here.
    for (int row = 8; row <= 19; ++row) {
      if (row != c.row && row != c.row + 1) {
        EXPECT_NE(platform::ColourAt(shot, row, 8), colours::kListCursor) << "row " << row;
      }
    }
  }
}

TEST(WeekBoardScreen, EnterOpensTheBetFormOnTheHighlightedGame) {
  SampleBoard s;
  // The third game, San Diego St - Air Force: Spread, Right to Air Force,
  // the stored line (+9.5) and price as offered. Air Force won 36-35.
  const auto h = s.Run(
      {key::kDown, key::kDown, key::kEnter, key::kEnter, key::kRight, key::kEnter, key::kF10});
  // F10 has closed the form by the end of the run, so its side box is looked for among the earlier
  // snapshots.
  EXPECT_TRUE(Shown(*h, "Side  :       San Diego St     Air Force"))
      << "the side box named another game";
  auto bets = data::LoadBets(s.Files());
  ASSERT_TRUE(bets) << bets.error();
  ASSERT_EQ(bets->size(), 1u);
  EXPECT_EQ(bets->front().side, "Air Force");
  EXPECT_EQ(bets->front().taken, 9.5f);
  // Back on the board: the game marked, the bankroll after the won unit
  // (100 / 110).
  EXPECT_EQ(h->Text(12, 4, 1), "$");
  // The third game starts on row 8 + 2 * 2 = 12 and carries the mark; the first game, on row 8,
  // has no bet and must stay blank.
  EXPECT_EQ(h->Text(8, 4, 1), " ");
  EXPECT_EQ(h->Text(20, 5, 23), "Week 6  Bankroll 100.91");
}

// With both spread prices of San Diego St - Air Force at +150, the board's
// pick (Air Force) has a suggested stake above 0, and the form opened on it
// offers that stake.
TEST(WeekBoardScreen, TheBetFormOffersTheSuggestedStakeOfThePick) {
  SampleBoard s;
  auto info = data::LoadGameInfo(s.Files());
  auto games = data::ReadSeasonGames(s.Files());
  ASSERT_TRUE(info.ok() && games.ok());
  for (const data::GameRecord& g : *games) {
    if (g.Week == 6 && g.Team1.Trimmed() == "San Diego St") {
      // The game may have no stored row yet. Week and teams are filled in either way, so that a
      // new row names its game when it is put back.
      data::GameInfo row = info->Find(g).value_or(data::GameInfo{});
      row.week = g.Week;
      row.team_a = std::string(g.Team1.Trimmed());
      row.team_b = std::string(g.Team2.Trimmed());
      // Both sides get the price, so the pick has it whichever team it falls on. At +150 a bet
      // breaks even at 100 / 250 = 40%, which leaves room for an edge.
      row.prices.spread_price1 = +150;
      row.prices.spread_price2 = +150;
      info->Put(row);
    }
  }
  ASSERT_TRUE(data::SaveGameInfo(s.Files(), *info).ok());
  // Loaded only after the prices are saved, so that the board built here works from the same files
  // as the screen run below.
  auto season = LoadMarginSeason(s.Files());
  ASSERT_TRUE(season) << season.error();
  auto board = MakeWeekBoard(s.Files(), *season, 6);
  ASSERT_TRUE(board) << board.error();
  const auto game = std::find_if(board->games.begin(), board->games.end(), [](const BoardGame& b) {
    return b.game.Team1.Trimmed() == "San Diego St";
  });
  ASSERT_NE(game, board->games.end());
  // The Right key below chooses the second team. The form can only be expected to offer the pick's
  // stake if that team is the pick.
  ASSERT_EQ(game->margin.ats, Side::kTeam2) << "the fixture's pick is Air Force";
  const double suggested = game->margin_value.spread->suggested_stake;
  ASSERT_GT(suggested, 0.0);

  // No key types a stake or a price, so the bet saved by F10 holds what the form offered.
  const auto h = s.Run(
      {key::kDown, key::kDown, key::kEnter, key::kEnter, key::kRight, key::kEnter, key::kF10});
  auto bets = data::LoadBets(s.Files());
  ASSERT_TRUE(bets) << bets.error();
  ASSERT_EQ(bets->size(), 1u);
  EXPECT_EQ(bets->front().side, "Air Force");
  EXPECT_EQ(bets->front().price, 150);
  EXPECT_NEAR(bets->front().stake, suggested, 1e-6) << "the stake the board shows";
}

TEST(WeekBoardScreen, F1ShowsEachPicksValueAtItsPriceAndEscTheBoardAgain) {
  SampleBoard s;
  const auto h = s.Run({key::kF1, key::kEsc});
  // Snapshot 0 is the board, 1 the value page after F1, and 2 the board again after the first Esc.
  const platform::Screen& value = h->keys.Snapshots().at(1);
  EXPECT_EQ(platform::TextAt(value, 6, 39, 29), "Price Fair  EV%   Edge% Stake");
  EXPECT_EQ(platform::TextAt(value, 8, 8, 14), testing_support::Padded("Auburn"));
  EXPECT_EQ(platform::TextAt(value, 8, 23, 14), testing_support::Padded("Kentucky"));
  EXPECT_EQ(platform::TextAt(value, 8, 39, 5), " -110") << "the sample stores no prices";
  // EV% from the cover chance `report board` gives: a unit at -110 wins
  // 100/110 with the chance and loses 1 without it.
  const testing_support::CommandRun csv = testing_support::RunCli(
      {"--season", s.season.dir().string(), "report", "board", "--week", "6", "--format", "csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::istringstream rows(csv.out);
  std::string header, first;
  std::getline(rows, header);
  std::getline(rows, first);
  std::vector<std::string> keys, fields;
  // The header and the first game's row are split the same way into two parallel lists, so a
  // column can be found by its name and not by its position.
  for (auto [line, out] : {std::pair{&header, &keys}, std::pair{&first, &fields}}) {
    std::istringstream cells(*line);
    for (std::string cell; std::getline(cells, cell, ',');) {
      out->push_back(cell);
    }
  }
  const auto at = std::find(keys.begin(), keys.end(), "cover_probability") - keys.begin();
  const double chance = std::stod(fields.at(static_cast<size_t>(at)));
  // For example, a chance of 0.55 gives 0.55 * 0.9091 - 0.45 = 0.05, shown as 5.0; at 110 / 210
  // the result is 0.
  const double ev = (chance * 100.0 / 110.0 - (1.0 - chance)) * 100.0;
  // The tolerance leaves room for rounding in the printed figures.
  EXPECT_NEAR(std::stod(platform::TextAt(value, 8, 51, 5)), ev, 0.15);
  // Esc: the picks again, highlighted where they were; Esc again leaves.
  const platform::Screen& back = h->keys.Snapshots().at(2);
  // Column 23 tells the two pages apart: the value page has the second team there.
  EXPECT_EQ(platform::TextAt(back, 6, 23, 4), "Open");
  EXPECT_EQ(platform::ColourAt(back, 8, 8), colours::kListCursor);
}

TEST(WeekBoardScreen, F3FreezesTheWeekOnceAndSaysSoTheSecondTime) {
  SampleBoard s;
  // Each Enter closes the message that the F3 before it put up.
  const auto h = s.Run({key::kF3, key::kEnter, key::kF3, key::kEnter});
  auto frozen = data::LoadFrozenPicks(s.Files(), 6);
  ASSERT_TRUE(frozen) << frozen.error();
  ASSERT_FALSE(frozen->empty());
  EXPECT_TRUE(Shown(*h, "Week 6: " + std::to_string(frozen->size()) + " picks frozen in BETS.DB."));
  // The expected time is read from the stored picks, so the test needs no clock of its own.
  const std::string when = frozen->front().frozen;
  EXPECT_TRUE(Shown(*h, "Week 6 was frozen at " + when + " (UTC)."));
  EXPECT_TRUE(Shown(*h, "Freezing again keeps the first picks."));
  for (const data::FrozenPick& p : *frozen) {
    EXPECT_EQ(p.frozen, when) << "a second freeze replaced picks";
  }
  // Row 20 of the last screen: the freeze is noted after the bankroll, which is still the opening
  // 100 because no bet was placed.
  EXPECT_NE(h->Row(20).find("Bankroll 100.00  Frozen " + when), std::string::npos) << h->Row(20);
}

TEST(WeekBoardScreen, ADamagedBetLogIsSaidAndAWeekWithoutGamesShowsSo) {
  SampleBoard s;
  const std::vector<uint8_t> junk(600, 'x');
  s.season.WriteBytes("BETS.DB", junk);
  const auto damaged = s.Run({});
  EXPECT_TRUE(Shown(*damaged, "BETS.DB")) << "the message did not name the file";
  // The damaged file must come through the run byte for byte, neither replaced by a new log nor
  // added to.
  EXPECT_EQ(s.season.ReadBytes("BETS.DB"), junk);

  TempSeason empty;
  empty.WriteTeams({testing_support::MakeTeam("Army"), testing_support::MakeTeam("Navy")});
  // The season does have a game, but in week 1, so it is week 5 that is empty and not the season.
  empty.WriteGames({testing_support::MakeGame(1, "Army", 0, "Navy", 0, -3.0f)});
  ScreenHarness h(empty.dir());
  h.ctx.SelectedWeek = 5;
  h.keys.Add({"x"});
  EXPECT_TRUE(h.Run(&ShowWeekBoard)) << "any key leaves a board without games";
  EXPECT_TRUE(Shown(h, "Week 5 has no games"));
}

// `report board` writes each game's two lines as the screen shows them, on
// the sample and on the 2023 season (shortened names, quarter-point lines).
TEST(WeekBoardScreen, TheTextReportHoldsTheScreensLines) {
  SampleBoard sample;
  TempSeason root;
  const std::filesystem::path modern =
      std::filesystem::path(VARSITRON_SOURCE_DIR) / "data" / "modern";
  const std::filesystem::path s2023 = root.dir() / "season2023";
  // The season's folder has to be made, with its teams, before the games can be imported into it.
  ASSERT_EQ(testing_support::RunCli({"new-season", "--year", "2023", "--teams",
                                     (modern / "season2023_teams.csv").string(), "--shorten",
                                     s2023.string()})
                .status,
            0);
  ASSERT_EQ(testing_support::RunCli(
                {"--season", s2023.string(), "import", (modern / "season2023_games.csv").string()})
                .status,
            0);
  // 2023 with a bankroll of 10000 units: stakes of hundreds, whole in their
  // five cells.
  std::ofstream(s2023 / "SEASON.CFG", std::ios::app) << "bankroll = 10000\n";
  for (const std::filesystem::path& folder : {sample.season.dir(), s2023}) {
    SCOPED_TRACE(folder.filename().string());
    const testing_support::CommandRun report =
        testing_support::RunCli({"--season", folder.string(), "report", "board", "--week", "6"});
    ASSERT_EQ(report.status, 0) << report.err;
    std::vector<std::string> lines;
    std::istringstream text(report.out);
    for (std::string line; std::getline(text, line);) {
      lines.push_back(line);
    }
    ASSERT_GT(lines.size(), 4u);
    if (folder == s2023) {
      int hundreds = 0;
      for (size_t i = 4; i < lines.size(); ++i) {
        // A line too short to reach the stake's cells, 67 to 71, counts as having none.
        const std::string stake = lines[i].size() >= 72 ? lines[i].substr(67, 5) : "";
        if (stake.find_first_not_of(' ') != std::string::npos) {
          EXPECT_EQ(stake.find('%'), std::string::npos) << lines[i];
          // The search steps over a '%' as well, so that a line already reported by the check
          // above can still be read as a number.
          hundreds += std::stod(stake.substr(stake.find_first_not_of(" %"))) >= 100.0;
        }
      }
      EXPECT_GT(hundreds, 0) << "the fixture reaches stakes of 100 units";
    }
    // The screen's rows from column 4 to 76, trailing blanks left out.
    auto inside = [](const platform::Screen& shot, int row) {
      std::string cells = platform::TextAt(shot, row, 4, 73);
      // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string
      // is erased and the row compares as empty.
      cells.erase(cells.find_last_not_of(' ') + 1);
      return cells;
    };
    ScreenHarness h(folder);
    h.ctx.SelectedWeek = 6;
    // The report opens with four lines, and each game then takes two.
    const size_t games = (lines.size() - 4) / 2;
    // One key for each page, rounded up: 40 games need 45 / 6 = 7. The snapshot is taken before
    // its key acts, so the seventh key is there to capture the seventh page.
    for (size_t page = 0; page < (games + 5) / 6; ++page) {
      h.keys.Add({key::kPgDn});
    }
    // No Esc is queued, so the keys run out with the board still up and the result of Run says
    // nothing useful here.
    h.Run(&ShowWeekBoard);
    std::vector<std::string> shown;
    const auto& shots = h.keys.Snapshots();
    shown.push_back(inside(shots.front(), 6));
    shown.push_back(inside(shots.front(), 7));
    for (size_t page = 0; page * 6 < games; ++page) {
      for (int row = 8; row <= 19; ++row) {
        // The last page may be part full: with 40 games, page 6 starts at game 36 and row 16 would
        // be game 40, so its rows stop at 15.
        if (page * 6 + static_cast<size_t>(row - 8) / 2 < games) {
          shown.push_back(inside(shots.at(page), row));
        }
      }
    }
    // The report's first two lines are skipped; from the third on come the two heading rows, 6 and
    // 7 on the screen, and then the games.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), shown);
  }
}

}  // namespace
}  // namespace predict

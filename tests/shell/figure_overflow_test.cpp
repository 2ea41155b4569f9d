// Damaged seasons whose figures overflow their fields, through every screen
// that shows figures of the season. Each season has a sound twin with the
// same games, weeks and teams (so the same rows and pages) but figures that
// fit. Every screen is driven with the same keys on both; at every wait the
// damaged screen must keep each frame glyph and each heading or label cell
// of the twin's screen, and the cells named below show the overflow form
// cut at the field's edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "app/features.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "shell/menu_code.h"
#include "support/command_run.h"
#include "support/feature_runs.h"
#include "support/report_formats.h"
#include "support/screen_text.h"
#include "support/season_fixture.h"

namespace {

namespace key = platform::key;
using platform::Key;
using shell::MenuCode;
using testing_support::GameFields;
using testing_support::MakeGame;
using testing_support::MakeTeam;
using testing_support::TempSeason;

constexpr float kHuge = std::numeric_limits<float>::max();

const char* const kNames[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};

std::vector<data::TeamRecord> Teams() {
  std::vector<data::TeamRecord> teams;
  for (int i = 0; i < 6; ++i) {
    teams.push_back(MakeTeam(kNames[i], 1 + i % 3, 1 + i % 2));
  }
  return teams;
}

data::GameRecord Game(int week, int a, int score_a, int b, int score_b, float line) {
  GameFields f;
  f.week = week;
  f.team1 = kNames[a];
  f.score1 = score_a;
  f.team2 = kNames[b];
  f.score2 = score_b;
  f.line = line;
  f.site = a % 2 == 0 ? "HOME" : "AWAY";
  f.conf1 = 1 + a % 3;
  f.conf2 = 1 + b % 3;
  return MakeGame(f);
}

// Extreme figures over few games: 16-bit scores at their ends (each game
// still played, as its twin is), lines of the float's range, infinite and
// not a number, a season number and weeks at the 16-bit ends, closing
// totals and opening lines at the side file's limit. Averages, ratings, margins, edges and
// shares all overflow from these.
void WriteExtremeSeason(const TempSeason& s, bool damaged) {
  const float lines[] = {-kHuge,        kHuge, -1e30f, std::numeric_limits<float>::infinity(),
                         std::nanf(""), 1e9f};
  std::vector<data::GameRecord> games;
  for (int week = 1; week <= 8; ++week) {
    const float line = lines[(week - 1) % 6];
    games.push_back(damaged ? Game(week, 0, 32767, 1, 0, line) : Game(week, 0, 28, 1, 7, -3.0f));
    games.push_back(damaged ? Game(week, 2, -1, 3, -32768, -line) : Game(week, 2, 10, 3, 17, 2.5f));
    games.push_back(damaged ? Game(week, 4, 30000, 5, 2000, 1e9f)
                            : Game(week, 4, 21, 5, 20, -7.0f));
  }
  games.push_back(damaged ? Game(-32768, 0, 32767, 2, 1, -kHuge) : Game(0, 0, 24, 2, 1, -3.0f));
  games.push_back(damaged ? Game(32767, 1, 1, 3, 32767, kHuge) : Game(20, 1, 1, 3, 27, 3.0f));
  // Not played: Missing Data lists it before every week.
  games.push_back(damaged ? Game(-32768, 4, 0, 5, 0, 1.0f) : Game(0, 4, 0, 5, 0, 1.0f));
  for (data::GameRecord& g : games) {
    g.Season = damaged ? -32768 : 94;
  }
  s.WriteTeams(Teams());
  s.WriteGames(games);
  // Prices at the file's limit, for the value pages.
  std::string info =
      "week,team_a,team_b,no_line,total,open_line,date,moneyline_a,moneyline_b,spread_price_a,"
      "spread_price_b,over_price,under_price\n";
  const std::string prices = damaged ? ",,100000,-100000,100000,-100000,-100000,100000"
                                     : ",,-150,+130,-110,-110,-110,-110";
  for (int week = 1; week <= 8; ++week) {
    info += std::to_string(week) + ",Alpha,Bravo,," + (damaged ? "-999,999" : "45.5,-2.5") +
            prices + "\n";
    info += std::to_string(week) + ",Charlie,Delta,," + (damaged ? "999,-999" : "51,3") +
            prices + "\n";
  }
  s.WriteBytes("GAMEINFO.CSV", std::vector<uint8_t>(info.begin(), info.end()));
}

// More games than the 16-bit counters hold: Alpha beats Bravo 34,000 times
// against the spread and straight up, so its counts wrap to -31536. The twin
// plays only the first game of each week.
void WriteManyGamesSeason(const TempSeason& s, bool damaged) {
  std::vector<data::GameRecord> games;
  for (int week = 1; week <= 8; ++week) {
    games.push_back(Game(week, 2, 20, 3, 17, -1.0f));
    for (int i = 0; i < 4250; ++i) {
      games.push_back(damaged ? Game(week, 0, 21, 1, 14, -3.0f) : Game(week, 0, 0, 1, 0, -3.0f));
    }
  }
  s.WriteTeams(Teams());
  s.WriteGames(games);
}

// A cell drawn by a frame: the box and shading glyphs of code page 437.
bool FrameGlyph(uint8_t ch) {
  return ch >= 0xB0 && ch <= 0xDA;
}

// The blocks of Season Record's bars, data drawn in the label colour.
bool BlockGlyph(uint8_t ch) {
  return ch >= 0xDB && ch <= 0xDF;
}

bool LabelColour(uint8_t attr) {
  return attr == platform::colours::kHeading.Attr() ||
         attr == platform::colours::kPanelHeading.Attr();
}

struct ScreenRun {
  MenuCode code;
  int16_t week;
  std::vector<Key> keys;
  int data_row = 0;  // a row whose data may show in the label colour
};

std::vector<Key> Typed(std::initializer_list<const char*> texts) {
  std::vector<Key> keys;
  for (const char* text : texts) {
    for (const char* c = text; *c != '\0'; ++c) {
      keys.emplace_back(1, *c);
    }
    keys.push_back(key::kEnter);
  }
  return keys;
}

// Every screen that shows figures of the season, through its pages.
std::vector<ScreenRun> Runs() {
  const std::vector<Key> page = {key::kDown, key::kDown, key::kUp};
  std::vector<ScreenRun> runs = {
      {MenuCode::kViewSchedule, 8, page},
      {MenuCode::kViewLines, 8, page},
      {MenuCode::kViewScores, 8, page},
      {MenuCode::kEnterLines, 8, {key::kDown, key::kDown, key::kDown}},
      {MenuCode::kEnterTotals, 8, {key::kDown, key::kDown, key::kDown}},
      {MenuCode::kEnterScores, 8, {key::kDown, key::kDown, key::kDown}},
      {MenuCode::kDeleteGame, 8, {key::kDown, key::kDown}},
      {MenuCode::kViewTeams,
       0,
       {key::kEnter, key::kF1, key::kEsc, key::kDown, key::kRight, key::kF1, key::kEsc, key::kRight,
        key::kRight, key::kRight}},
      // The second team's row is in the label colour when it projects more.
      {MenuCode::kPredictWinners, 8, {key::kDown, key::kDown, key::kDown}, 19},
      {MenuCode::kQuickPredict, 8, page},
      {MenuCode::kGameMatchUps, 8, {key::kRight, key::kRight, key::kRight}},
      {MenuCode::kCheckPredictions, 8, {key::kF1, key::kEsc, key::kDown}},
      {MenuCode::kPowerPicks, 8, {key::kF1, key::kEsc, key::kDown}},
      {MenuCode::kMarginPicks,
       8,
       {key::kF1, key::kDown, key::kEsc, key::kF2, key::kDown, key::kEsc, key::kF3, key::kDown}},
      {MenuCode::kSeasonRecord,
       0,
       {key::kEnter, key::kEsc, key::kDown, key::kEnter, key::kEsc, key::kDown, key::kDown,
        key::kEnter, key::kEsc, key::kF2}},
      {MenuCode::kTotalPicks, 8, {key::kDown, key::kDown, key::kUp, key::kF1, key::kDown}},
      {MenuCode::kWeekBoard, 8, {key::kDown, key::kPgDn, key::kUp, key::kF1}},
      {MenuCode::kFavoriteVsUnderdog, 17, {}},
      {MenuCode::kFavoriteVsUnderdog, 8, {}},
      {MenuCode::kHomeVsAway, 17, {}},
      {MenuCode::kLineReport, 0, Typed({"-999", "999"})},
      {MenuCode::kTeamReport, 0, {}},
      {MenuCode::kPowerRankings, 0, {}},
      {MenuCode::kSuperPowerRankings, 0, {}},
      {MenuCode::kConferenceReport, 0, {}},
      {MenuCode::kSetupProgram, 0, {}},
      {MenuCode::kMissingData, 8, {key::kDown}},
  };
  return runs;
}

testing_support::RegisteredFeature FeatureOf(MenuCode code) {
  for (const testing_support::RegisteredFeature& f : testing_support::RegisteredFeatures()) {
    if (f.menu_code == code) {
      return f;
    }
  }
  ADD_FAILURE() << "no feature of code " << shell::CodeNumber(code);
  return {};
}

std::string NameOf(const ScreenRun& run) {
  return "code " + std::to_string(shell::CodeNumber(run.code)) + " week " +
         std::to_string(run.week);
}

using SeasonWriter = void (*)(const TempSeason&, bool);

std::vector<platform::Screen> Screens(SeasonWriter write, bool damaged, const ScreenRun& run) {
  TempSeason season;
  write(season, damaged);
  const testing_support::FeatureOutcome outcome =
      testing_support::RunFeature(season.dir(), FeatureOf(run.code), run.week, run.keys, 3, 64);
  return outcome.screens;
}

// Every frame glyph and label cell of the twin's screens stands on the
// damaged season's screens.
void ExpectFramesKept(SeasonWriter write) {
  for (const ScreenRun& run : Runs()) {
    if (write == &WriteManyGamesSeason && run.code == MenuCode::kMissingData) {
      continue;  // the twin's unplayed games are missing data, the damaged ones are not
    }
    SCOPED_TRACE(NameOf(run));
    const std::vector<platform::Screen> sound = Screens(write, false, run);
    const std::vector<platform::Screen> damaged = Screens(write, true, run);
    ASSERT_EQ(damaged.size(), sound.size());
    for (size_t i = 0; i < sound.size(); ++i) {
      int faults = 0;
      for (int row = 1; row <= platform::kRows && faults < 20; ++row) {
        for (int col = 1; col <= platform::kCols && faults < 20; ++col) {
          // A frame keeps its colour too; a label's colour may mark data
          // (the higher projection's team in Predict Winners).
          const platform::Cell& want = sound[i].At(row, col);
          const platform::Cell& got = damaged[i].At(row, col);
          const bool frame = FrameGlyph(want.ch);
          const bool label = LabelColour(want.attr) && !BlockGlyph(want.ch) && row != run.data_row;
          if ((frame && !(got == want)) || (label && got.ch != want.ch)) {
            ++faults;
            ADD_FAILURE() << "screen " << i << " row " << row << " col " << col << ": \""
                          << platform::TextAt(damaged[i], row, col, 1) << "\" over \""
                          << platform::TextAt(sound[i], row, col, 1) << "\"\n"
                          << platform::RowText(damaged[i], row) << "\n"
                          << platform::RowText(sound[i], row);
          }
        }
      }
    }
  }
}

TEST(FigureOverflow, ExtremeFiguresLeaveEveryFrameAndLabelStanding) {
  ExpectFramesKept(&WriteExtremeSeason);
}

TEST(FigureOverflow, CountsBeyondSixteenBitsLeaveEveryFrameAndLabelStanding) {
  ExpectFramesKept(&WriteManyGamesSeason);
}

// The number of screen cells `text` (UTF-8) covers.
int Cells(std::string_view text) {
  int cells = 0;
  for (const unsigned char ch : text) {
    cells += (ch & 0xC0) != 0x80;
  }
  return cells;
}

// Cells of the damaged seasons' screens: each overflowing figure in the
// overflow form, cut with a blank at its field's edge; whole figures that
// fit once their blanks go; and the neighbour or border after each.
TEST(FigureOverflow, FiguresShowTheOverflowFormCutAtTheirFieldsEdge) {
  struct Cell {
    SeasonWriter season;
    MenuCode code;
    int16_t week;
    size_t screen;  // the wait, from 0, in the run's keys
    int row;
    int col;
    const char* text;
  };
  const SeasonWriter kExtreme = &WriteExtremeSeason;
  const SeasonWriter kMany = &WriteManyGamesSeason;
  const Cell kCells[] = {
      {kExtreme, MenuCode::kViewLines, 8, 0, 8, 40, "%3.402823 Bravo"},
      {kExtreme, MenuCode::kEnterTotals, 8, 0, 7, 67, "Line %3402 ║"},
      {kExtreme, MenuCode::kEnterTotals, 8, 0, 9, 62, "Total:    %-999 ║"},
      {kExtreme, MenuCode::kEnterScores, 8, 1, 9, 42, "Score:    %-3276 "},
      {kExtreme, MenuCode::kViewTeams, 0, 1, 6, 63, "POWER: %32866 ║"},
      {kExtreme, MenuCode::kViewTeams, 0, 1, 9, 43, "%-3.402 %327  0 "},
      {kExtreme, MenuCode::kViewTeams, 0, 1, 17, 4, "-32768HOME"},
      // The totals box's border stands at column 73, inside the window's.
      {kExtreme, MenuCode::kViewTeams, 0, 2, 11, 58, " 0.11     %373 ║"},
      {kExtreme, MenuCode::kPredictWinners, 8, 0, 8, 62, "POWER: %-4580. ║"},
      {kExtreme, MenuCode::kPredictWinners, 8, 0, 6, 67, "Line %340 ║"},
      {kExtreme, MenuCode::kQuickPredict, 8, 0, 9, 46, " 1E+09  %1913.1 %2000.0 %99999 ║"},
      {kExtreme, MenuCode::kGameMatchUps, 8, 0, 11, 10, "-1E+30Bravo "},
      {kExtreme, MenuCode::kGameMatchUps, 8, 2, 9, 71, "%20 30000║"},
      {kExtreme, MenuCode::kCheckPredictions, 8, 0, 8, 46, "%3.4028 %327  0 "},
      {kExtreme, MenuCode::kPowerPicks, 8, 0, 8, 55, "%1000000000. WIN "},
      {kExtreme, MenuCode::kPowerPicks, 8, 1, 15, 47, "%+100 WIN "},
      {kExtreme, MenuCode::kMarginPicks, 8, 0, 8, 36, "%3.40 +22.1 %340  99%  21% Alpha "},
      {kExtreme, MenuCode::kMarginPicks, 8, 4, 8, 36, "%-999. %26136 %4680. OVER  %2713 "},
      {kExtreme, MenuCode::kSeasonRecord, 0, 0, 9, 59, "  +4.0 %1903 0.075║"},
      {kExtreme, MenuCode::kSeasonRecord, 0, 1, 10, 50, "%21845 █"},
      {kExtreme, MenuCode::kSeasonRecord, 0, 10, 8, 36, ".000 %-Inf "},
      {kExtreme, MenuCode::kTotalPicks, 8, 0, 8, 35, "%3402 %-999 %2613 %4680. OVER  %271    99%║"},
      // Each team's lines and the picks' edges cut at their fields' edges.
      {kExtreme, MenuCode::kWeekBoard, 8, 0, 8, 23, " 999   %3.402 -999   Alpha          %34     99%  5.00 ║"},
      {kExtreme, MenuCode::kWeekBoard, 8, 0, 9, 23, "-999   %-3.40        OVER           %27     99%  5.00 ║"},
      {kExtreme, MenuCode::kFavoriteVsUnderdog, 17, 0, 15, 31, ": %-923.33"},
      {kExtreme, MenuCode::kTeamReport, 0, 0, 8, 54, "%4094.8  0.13   %4194. ║"},
      {kExtreme, MenuCode::kPowerRankings, 0, 0, 8, 30, "%4195.3  "},
      {kExtreme, MenuCode::kConferenceReport, 0, 0, 10, 60, "%-1384.00 %999.5 ║"},
      // Counts past 16 bits: shown whole where they fit, cut where not.
      {kMany, MenuCode::kSeasonRecord, 0, 0, 9, 5, "QUICK/Winners   12757 8507-4250 "},
      {kMany, MenuCode::kSetupProgram, 0, 0, 9, 5,
       "Games:  34008  With a line:  34008   With a score:"},
      {kMany, MenuCode::kTeamReport, 0, 0, 8, 26, "%-3  0   0   %-3  0   0  "},
  };
  for (const Cell& c : kCells) {
    const std::string where = "code " + std::to_string(shell::CodeNumber(c.code)) + " screen " +
                              std::to_string(c.screen) + " row " + std::to_string(c.row);
    SCOPED_TRACE(where);
    const std::vector<ScreenRun> runs = Runs();
    const auto run = std::find_if(runs.begin(), runs.end(), [&](const ScreenRun& r) {
      return r.code == c.code && r.week == c.week;
    });
    ASSERT_NE(run, runs.end());
    const std::vector<platform::Screen> screens = Screens(c.season, true, *run);
    ASSERT_LT(c.screen, screens.size());
    EXPECT_EQ(platform::TextAt(screens[c.screen], c.row, c.col, Cells(c.text)), c.text);
  }
}

// The command line's text tables cut their figures as the screens do: each
// column stays where its heading is, and each figure is written in its
// screen's picture; the list reports' rows stand in their screens' columns.
TEST(FigureOverflow, TextReportsKeepTheirColumns) {
  TempSeason season;
  WriteExtremeSeason(season, true);
  struct Case {
    std::vector<std::string> args;
    const char* line;  // a whole line of the text
  };
  const Case kCases[] = {
      {{"total-picks", "--week", "8"},
       "Alpha           Bravo           %3402  %-999  %2613  %4680   OVER  %271      99%"},
      {{"board", "--week", "8"},
       " H  Alpha           999   %3.402 -999   Alpha          %34     99%  5.00"},
      {{"margin-picks", "--week", "8"},
       "Delta           Charlie         %3.40     -6.1  %340     99%  38%  Charlie"},
      {{"season-record"},
       "QUICK/Winners        4  3-1         .750   4-0          %1.0     +4.0  %1903   0.075  "
       "0.063"},
      {{"quick", "--week", "8"},
       "  Echo                Foxtrot              1E+09  %1913.1 %2000.0 %99999"},
      {{"team", "--team", "Delta"},
       " 1    AWAY    NAT    Charlie           %-3.402 %-32 -1     Loss   Loss"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args.front());
    std::vector<std::string> args = {"report"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"--season", season.dir().string()});
    const testing_support::CommandRun run = testing_support::RunCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(("\n" + run.out).find("\n" + std::string(c.line) + "\n"), std::string::npos)
        << run.out;
    // CSV and JSON write every figure in full: no overflow mark, and a
    // value that is no number (the float's infinity) as an empty cell.
    args.insert(args.end(), {"--format", "csv"});
    const testing_support::CommandRun csv = testing_support::RunCli(args);
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.find('%'), std::string::npos) << csv.out;
    args.back() = "json";
    const testing_support::CommandRun json = testing_support::RunCli(args);
    ASSERT_EQ(json.status, 0) << json.err;
    testing_support::ExpectPythonReadsBothForms(c.args.front(), csv.out, json.out);
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/game_info.h"
#include "platform/keys.h"
#include "predict/margin_season.h"
#include "predict/predict_screens.h"
#include "predict/season_record.h"
#include "predict/totals_record.h"
#include "shell/number_format.h"
#include "support/heading_columns.h"
#include "support/screen_harness.h"
#include "support/screen_text.h"
#include "support/season_fixture.h"
#include "support/walked_records.h"

namespace predict {
namespace {

using testing_support::ScreenHarness;
using testing_support::UnderHeading;
using testing_support::TempSeason;
namespace key = platform::key;

std::string Record(int won, int lost, int pushed) {
  return std::to_string(won) + "-" + std::to_string(lost) +
         (pushed > 0 ? "-" + std::to_string(pushed) : "");
}

// The sample season with a total of 48.5 on every game of weeks 5 to 9 and
// an opening line a point shorter than the close on every lined one.
void AddTotalsAndOpenings(const TempSeason& season) {
  auto games = data::ReadSeasonGames(data::Season::Open(season.dir()));
  auto info = data::LoadGameInfo(data::Season::Open(season.dir()));
  ASSERT_TRUE(games.ok() && info.ok());
  for (const data::GameRecord& g : *games) {
    if (g.Week < 5 || g.Week > 9) {
      continue;
    }
    info->SetTotal(g, 48.5f);
    if (!g.NoLine) {
      data::GameInfo row = *info->Find(g);
      row.open_line = g.Line + 1.0f;
      info->Put(row);
    }
  }
  ASSERT_TRUE(data::SaveGameInfo(data::Season::Open(season.dir()), *info).ok());
}

// The summary's over/under rows and the F2 page show the engine's figures.
TEST(SeasonRecordScreen, OverUnderRowsAndLineMoves) {
  TempSeason season;
  season.CopySample();
  AddTotalsAndOpenings(season);
  ScreenHarness h(season.dir());
  h.keys.Add({platform::key::kF2, key::kEsc, key::kEsc});
  ASSERT_TRUE(h.Run(&ShowSeasonRecord));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 3u);

  auto loaded = LoadMarginSeason(data::Season::Open(season.dir()));
  ASSERT_TRUE(loaded.ok());
  const TotalsRecord totals =
      testing_support::TotalsRecordOf(loaded->teams, loaded->games, loaded->points_prior, PointsSettings{});
  const SeasonRecord record =
      testing_support::SpreadRecord(loaded->teams, loaded->games, loaded->prior, MarginSettings{});
  // The over/under rows, each figure under the spread rows' heading of its
  // kind: the record and its share under A.T.S. and its Pct.
  const auto& summary = shots[0];
  EXPECT_EQ(platform::TextAt(summary, 13, 5, 26), "Over/Under, closing totals");
  EXPECT_TRUE(UnderHeading(summary, 7, "A.T.S.", 0, 13, "O/U"));
  for (size_t m = 0; m < 3; ++m) {
    SCOPED_TRACE(m);
    const TotalsMethodRecord& r = totals.methods[m];
    const TotalsFigures& f = r.season;
    const int row = 14 + static_cast<int>(m);
    EXPECT_EQ(platform::TextAt(summary, row, 5, 15).substr(0, TotalsMethodName(r.method).size()),
              TotalsMethodName(r.method));
    ASSERT_GT(f.error_games, 0);
    EXPECT_TRUE(UnderHeading(summary, 7, "Games", 0, row,
                             std::to_string(r.picks ? f.picked : f.error_games)));
    EXPECT_TRUE(UnderHeading(summary, 7, "Error", 0, row,
                             shell::Picture(static_cast<float>(f.MeanError()), "##.##")));
    if (r.picks) {
      EXPECT_TRUE(UnderHeading(summary, 7, "A.T.S.", 0, row, Record(f.won, f.lost, f.pushed)));
      EXPECT_TRUE(UnderHeading(summary, 7, "Pct", 1, row,
                               shell::Picture(static_cast<float>(f.Share()), ".###")));
      EXPECT_TRUE(UnderHeading(summary, 7, "Units", 0, row,
                               shell::Picture(static_cast<float>(f.Units()), "+###.#")));
      EXPECT_TRUE(UnderHeading(summary, 7, "P-110", 0, row,
                               shell::Picture(static_cast<float>(f.PValue()), "#.###")));
    }
  }
  // F2: one row a spread method, with its picks against the opening line,
  // each figure starting in its heading's column; the note says why picks
  // against the close are left out.
  const auto& moves = shots[1];
  EXPECT_EQ(platform::TextAt(moves, 5, 5, 51),
            "Line Moves After The Picks Against The Opening Line");
  const std::string left_out = "Picks made against the closing line are left out";
  EXPECT_EQ(platform::TextAt(moves, 17, 5, static_cast<int>(left_out.size())), left_out);
  const std::string headings = platform::TextAt(moves, 6, 4, 74);  // plain text from column 4
  const auto column = [&](const char* heading) {
    const size_t at = headings.find(heading);
    EXPECT_NE(at, std::string::npos) << heading;
    return 4 + static_cast<int>(at);
  };
  const auto starts = [&](int row, const char* heading, const std::string& figure) {
    EXPECT_EQ(platform::TextAt(moves, row, column(heading), static_cast<int>(figure.size())), figure)
        << heading << " on row " << row;
  };
  int row = 8;
  for (const MethodRecord& m : record.methods) {
    if (!m.picks_ats) {
      continue;
    }
    SCOPED_TRACE(MethodName(m.method));
    const RecordFigures& f = m.season;
    ASSERT_GT(f.moves_known, 0);
    EXPECT_EQ(platform::TextAt(moves, row, 5, static_cast<int>(MethodName(m.method).size())),
              MethodName(m.method));
    starts(row, "Picks", std::to_string(f.moves_known));
    starts(row, "Toward", std::to_string(f.moved_toward));
    starts(row, "Pct", shell::Picture(static_cast<float>(f.MoveShare()), ".###"));
    starts(row, "CLV Points", shell::Picture(static_cast<float>(f.AverageMove()), "+##.##"));
    ++row;
  }
  EXPECT_EQ(row, 11);
  EXPECT_EQ(platform::TextAt(moves, 10, 5, 12), "Margin Picks");
  EXPECT_EQ(platform::TextAt(moves, 11, 5, 12),
            std::string(12, ' '));  // the closing line picks nothing
  // Esc goes back to the summary.
  EXPECT_EQ(platform::TextAt(shots[2], 13, 5, 10), "Over/Under");
}

// Enter on an over/under row shows its weeks as a spread method's: the
// record under O/U with its share and bar, the units, the error of the
// projected total; the closing total only its games and error. Esc goes
// back to the summary with the same row chosen.
TEST(SeasonRecordScreen, OverUnderRowsHaveWeekPages) {
  TempSeason season;
  season.CopySample();
  AddTotalsAndOpenings(season);
  ScreenHarness h(season.dir());
  // Down four times: from QUICK/Winners past the spread rows to Points Model.
  h.keys.Add({key::kDown, key::kDown, key::kDown, key::kDown, key::kEnter, key::kEsc, key::kDown,
              key::kDown, key::kEnter, key::kEsc, key::kDown, key::kEsc});
  ASSERT_TRUE(h.Run(&ShowSeasonRecord));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 12u);
  constexpr platform::Colour kSelected{15, 1};
  constexpr platform::Colour kWindow{15, 4};
  constexpr platform::Colour kHeading{14, 4};
  EXPECT_EQ(platform::ColourAt(shots[4], 14, 5), kSelected);
  EXPECT_EQ(platform::ColourAt(shots[4], 12, 5), kWindow);

  auto loaded = LoadMarginSeason(data::Season::Open(season.dir()));
  ASSERT_TRUE(loaded.ok());
  const TotalsRecord totals =
      testing_support::TotalsRecordOf(loaded->teams, loaded->games, loaded->points_prior, PointsSettings{});
  const TotalsMethodRecord& model = totals.methods[0];
  const auto& weeks = shots[5];
  EXPECT_EQ(platform::TextAt(weeks, 5, 5, 26), "Points Model, Week By Week");
  EXPECT_EQ(platform::TextAt(weeks, 6, 57, 15), "Over/Under Wins");
  EXPECT_EQ(platform::TextAt(weeks, 6, 18, 4), "    ");  // no straight-up column
  ASSERT_GE(model.weeks.size(), 9u);
  int graded = 0;
  for (size_t i = 0; i < std::min<size_t>(12, model.weeks.size()); ++i) {
    const TotalsWeek& w = model.weeks[i];
    const TotalsFigures& f = w.figures;
    const int row = 8 + static_cast<int>(i);
    SCOPED_TRACE(w.week);
    EXPECT_TRUE(UnderHeading(weeks, 6, "Week", 0, row, std::to_string(w.week)));
    EXPECT_TRUE(UnderHeading(weeks, 6, "Games", 0, row, std::to_string(f.picked)));
    if (f.picked == 0) {
      EXPECT_EQ(platform::TextAt(weeks, row, 28, 49), std::string(49, ' '));
      continue;
    }
    ++graded;
    EXPECT_TRUE(UnderHeading(weeks, 6, "O/U", 0, row, Record(f.won, f.lost, f.pushed)));
    EXPECT_TRUE(UnderHeading(weeks, 6, "Pct", 0, row,
                             shell::Picture(static_cast<float>(f.Share()), ".###")));
    EXPECT_TRUE(UnderHeading(weeks, 6, "Units", 0, row,
                             shell::Picture(static_cast<float>(f.Units()), "+##.#")));
    EXPECT_TRUE(UnderHeading(weeks, 6, "Error", 0, row,
                             shell::Picture(static_cast<float>(f.MeanError()), "##.##")));
    const int halves = static_cast<int>(f.Share() * 40 + 0.5);
    if (halves < 40) {
      EXPECT_EQ(platform::TextAt(weeks, row, 57 + halves / 2, 1), halves % 2 ? "▌" : " ");
    }
    if (halves >= 2) {
      EXPECT_EQ(platform::TextAt(weeks, row, 57, 1), "█");
      EXPECT_EQ(platform::ColourAt(weeks, row, 57), f.Share() > 1.1 / 2.1 ? kHeading : kWindow);
    }
  }
  EXPECT_EQ(graded, 5);  // weeks 5 to 9 have closing totals
  // Back on the summary with Points Model chosen; two down is the closing total.
  EXPECT_EQ(platform::ColourAt(shots[6], 14, 5), kSelected);
  EXPECT_EQ(platform::ColourAt(shots[8], 16, 5), kSelected);
  const TotalsMethodRecord& closing = totals.methods[2];
  const auto& closing_weeks = shots[9];
  EXPECT_EQ(platform::TextAt(closing_weeks, 5, 5, 27), "Closing Total, Week By Week");
  // No record, share, units or bar: headings Week, Games and Error only.
  EXPECT_EQ(platform::TextAt(closing_weeks, 6, 4, 73),
            " Week  Games" + std::string(34, ' ') + "Error" + std::string(22, ' '));
  for (size_t i = 0; i < std::min<size_t>(12, closing.weeks.size()); ++i) {
    const TotalsFigures& f = closing.weeks[i].figures;
    const int row = 8 + static_cast<int>(i);
    EXPECT_TRUE(UnderHeading(closing_weeks, 6, "Games", 0, row, std::to_string(f.error_games)));
    if (f.error_games > 0) {
      EXPECT_TRUE(UnderHeading(closing_weeks, 6, "Error", 0, row,
                               shell::Picture(static_cast<float>(f.MeanError()), "##.##")));
    }
    EXPECT_EQ(platform::TextAt(closing_weeks, row, 28, 21), std::string(21, ' '));
  }
  // Down from the last over/under row comes round to QUICK/Winners.
  EXPECT_EQ(platform::ColourAt(shots[11], 9, 5), kSelected);
}

// Without closing totals the over/under rows have no weeks: Enter on one
// leaves the summary standing.
TEST(SeasonRecordScreen, EnterOnAnOverUnderRowWithoutTotalsStaysOnTheSummary) {
  TempSeason season;
  season.CopySample();
  ScreenHarness h(season.dir());
  h.keys.Add({key::kUp, key::kEnter, key::kEsc});  // Up from the first row: the closing total
  ASSERT_TRUE(h.Run(&ShowSeasonRecord));
  const auto& shots = h.keys.Snapshots();
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(platform::TextAt(shots[2], 5, 5, 20), "(ENTER) Week By Week");
  EXPECT_EQ(platform::ColourAt(shots[2], 16, 5), (platform::Colour{15, 1}));
}

}  // namespace
}  // namespace predict

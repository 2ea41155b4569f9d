#include <gtest/gtest.h>

#include <string>

#include "data/game_info.h"
#include "platform/keys.h"
#include "platform/screen_text.h"
#include "predict/margin_season.h"
#include "predict/predict_screens.h"
#include "predict/season_record.h"
#include "predict/totals_record.h"
#include "shell/number_format.h"
#include "support/heading_columns.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"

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
  auto games = data::ReadSeasonGames(season.dir());
  auto info = data::LoadGameInfo(season.dir());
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
  ASSERT_TRUE(data::SaveGameInfo(season.dir(), *info).ok());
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

  auto loaded = LoadMarginSeason(season.dir());
  ASSERT_TRUE(loaded.ok());
  const TotalsRecord totals =
      ComputeTotalsRecord(loaded->teams, loaded->games, loaded->points_prior, PointsSettings{});
  const SeasonRecord record =
      ComputeSeasonRecord(loaded->teams, loaded->games, loaded->prior, MarginSettings{});
  // The over/under rows, each figure under the spread rows' heading of its
  // kind: the record and its share under A.T.S. and its Pct.
  const auto& summary = shots[0];
  EXPECT_EQ(platform::TextAt(summary, 13, 5, 10), "Over/Under");
  EXPECT_TRUE(UnderHeading(summary, 6, "A.T.S.", 0, 13, "O/U"));
  for (size_t m = 0; m < 3; ++m) {
    SCOPED_TRACE(m);
    const TotalsMethodRecord& r = totals.methods[m];
    const TotalsFigures& f = r.season;
    const int row = 14 + static_cast<int>(m);
    EXPECT_EQ(platform::TextAt(summary, row, 5, 15).substr(0, TotalsMethodName(r.method).size()),
              TotalsMethodName(r.method));
    ASSERT_GT(f.error_games, 0);
    EXPECT_TRUE(UnderHeading(summary, 6, "Games", 0, row,
                             std::to_string(r.picks ? f.picked : f.error_games)));
    EXPECT_TRUE(UnderHeading(summary, 6, "Error", 0, row,
                             shell::Picture(static_cast<float>(f.MeanError()), "##.##")));
    if (r.picks) {
      EXPECT_TRUE(UnderHeading(summary, 6, "A.T.S.", 0, row, Record(f.won, f.lost, f.pushed)));
      EXPECT_TRUE(UnderHeading(summary, 6, "Pct", 1, row,
                               shell::Picture(static_cast<float>(f.Share()), ".###")));
      EXPECT_TRUE(UnderHeading(summary, 6, "Units", 0, row,
                               shell::Picture(static_cast<float>(f.Units()), "+###.#")));
      EXPECT_TRUE(UnderHeading(summary, 6, "P-Val", 0, row,
                               shell::Picture(static_cast<float>(f.PValue()), "#.###")));
    }
  }
  // F2: one row a spread method, with the picks that had both lines, each
  // figure starting in its heading's column.
  const auto& moves = shots[1];
  EXPECT_EQ(platform::TextAt(moves, 5, 5, 28), "Line Moves, Opening To Close");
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
    starts(row, "Picks", std::to_string(f.ats_won + f.ats_lost + f.ats_pushed));
    starts(row, "Both Lines", std::to_string(f.moves_known));
    starts(row, "Toward", std::to_string(f.moved_toward));
    starts(row, "Pct", shell::Picture(static_cast<float>(f.MoveShare()), ".###"));
    starts(row, "Avg Move", shell::Picture(static_cast<float>(f.AverageMove()), "+##.##"));
    ++row;
  }
  EXPECT_EQ(row, 12);
  EXPECT_EQ(platform::TextAt(moves, 11, 5, 12), "Margin Picks");
  EXPECT_EQ(platform::TextAt(moves, 12, 5, 12),
            std::string(12, ' '));  // the closing line picks nothing
  // Esc goes back to the summary.
  EXPECT_EQ(platform::TextAt(shots[2], 13, 5, 10), "Over/Under");
}

}  // namespace
}  // namespace predict

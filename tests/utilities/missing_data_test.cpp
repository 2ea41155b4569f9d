// Missing Data: the games without a score before the week and the week's
// games without a line, and Enter leading to the entry of the chosen game.

#include "schedule/missing_data.h"

#include <gtest/gtest.h>

#include "data/game_info.h"
#include "data/season_files.h"
#include "platform/keys.h"
#include "schedule/hooked_keyboard.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"
#include "utilities/utilities_screens.h"

namespace utilities {
namespace {

namespace key = platform::key;
using testing_support::MakeGame;
using testing_support::ScreenHarness;
using testing_support::TempSeason;

TEST(MissingData, EarlierGamesWithoutAScoreThenTheWeeksGamesWithoutALine) {
  std::vector<data::GameRecord> games = {
      MakeGame(1, "A", 0, "B", 0, -3.0f),  // 1: no score
      MakeGame(2, "C", 7, "D", 3, 0.0f),   // 2: played
      MakeGame(3, "E", 0, "F", 0, 0.0f),   // 3: the week itself: no line
      MakeGame(3, "G", 0, "H", 0, -1.5f),  // 4: has a line
      MakeGame(3, "I", 0, "J", 0, 0.0f),   // 5: marked as having no line
      MakeGame(2, "K", 0, "L", 0, 0.0f),   // 6: no score
      MakeGame(4, "M", 0, "N", 0, 0.0f),   // 7: a later week
  };
  games[4].NoLine = true;
  struct Case {
    int16_t week;
    std::vector<std::pair<int, bool>> want;  // record, needs a score
  };
  const Case kCases[] = {
      {1, {}},  // nothing before week 1, and its game has a line
      {3, {{1, true}, {6, true}, {3, false}}},
      {5, {{1, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.week);
    std::vector<std::pair<int, bool>> got;
    for (const auto& m : schedule::FindMissingData(games, c.week)) {
      got.emplace_back(m.entry.record, m.needs_score);
    }
    EXPECT_EQ(got, c.want);
  }
}

TEST(MissingDataScreen, ListsTheGamesWithoutScoresAndEnterOpensTheirScoreEntry) {
  TempSeason season;
  season.CopySample();
  auto games = data::Season::Open(season.dir()).ReadGames();
  ASSERT_TRUE(games);
  // Three earlier games lose their scores.
  std::vector<int32_t> cleared;
  for (int32_t record : {12, 40, 77}) {
    data::GameRecord& g = (*games)[size_t(record - 1)];
    ASSERT_LT(g.Week, 6);
    g.Score1 = 0;
    g.Score2 = 0;
    cleared.push_back(record);
  }
  season.WriteGames(*games);
  auto after = data::ReadSeasonGames(data::Season::Open(season.dir()));
  ASSERT_TRUE(after);
  const auto expected = schedule::FindMissingData(*after, 6);
  ASSERT_GE(expected.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(expected[i].entry.record, cleared[i]);
    EXPECT_TRUE(expected[i].needs_score);
  }

  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 6;
  // Down to the second game, Enter: its score fields; 21 and 14 bring the
  // list back without it; Esc leaves.
  h.keys.Add({key::kDown, key::kEnter, "2", "1", key::kEnter, "1", "4", key::kEnter, key::kEsc});
  ASSERT_TRUE(h.Run(&MissingData));
  const auto& shots = h.keys.Snapshots();
  const platform::Screen& list = shots[0];
  EXPECT_EQ(platform::TextAt(list, 6, 5, 4), "Week");
  int score_rows = 0;
  for (size_t i = 0; i < expected.size() && i < 12; ++i) {
    const auto& g = expected[i].entry.game;
    const int row = 8 + static_cast<int>(i);
    SCOPED_TRACE(row);
    EXPECT_EQ(platform::TextAt(list, row, 18, 14), std::string(g.Team1.view()));
    EXPECT_EQ(platform::TextAt(list, row, 35, 14), std::string(g.Team2.view()));
    const bool score = expected[i].needs_score;
    EXPECT_EQ(platform::TextAt(list, row, 52, 5), score ? "Score" : "Line ");
    score_rows += score ? 1 : 0;
  }
  EXPECT_EQ(score_rows, 3) << "exactly the three cleared games lack a score";
  EXPECT_EQ(platform::ColourAt(list, 8, 18), (platform::Colour{15, 1}))
      << "the first game is highlighted";
  EXPECT_EQ(platform::ColourAt(shots[1], 9, 18), (platform::Colour{15, 1})) << "Down moved on";

  // Enter opened the score entry of the second listed game at once.
  const platform::Screen& entry = shots[2];
  EXPECT_EQ(platform::ColourAt(entry, 9, 27), (platform::Colour{11, 0})) << "no score field open";
  // Each screen opens on a clean work area: no border of the list stays
  // beside the entry box, and none of the entry box beside the list.
  const std::string shade = "░";
  for (int row : {5, 13, 16, 20}) {
    EXPECT_EQ(platform::TextAt(entry, row, 77, 1), shade) << "row " << row << " of the entry screen";
  }
  const auto stored = data::Season::Open(season.dir()).ReadGames();
  ASSERT_TRUE(stored);
  const data::GameRecord& entered = (*stored)[size_t(expected[1].entry.record - 1)];
  EXPECT_EQ(entered.Score1, 21);
  EXPECT_EQ(entered.Score2, 14);
  // Back on the list the entered game is gone and the others stay.
  const platform::Screen& again = shots.back();
  for (int row : {6, 9, 12}) {
    EXPECT_EQ(platform::TextAt(again, row, 79, 1), shade) << "row " << row << " of the list";
  }
  EXPECT_EQ(platform::TextAt(again, 8, 18, 14), std::string(expected[0].entry.game.Team1.view()));
  EXPECT_EQ(platform::TextAt(again, 9, 18, 14), std::string(expected[2].entry.game.Team1.view()));
}

// Another copy deletes a game while the list is shown. Enter opens the
// listed game where it is now (one record earlier), not the game that moved
// into its old record; a listed game that was itself deleted is said to be
// gone and nothing is written.
TEST(MissingDataScreen, EnterFindsTheListedGameWhereAnotherCopyMovedIt) {
  struct Case {
    const char* name;
    int32_t deleted;  // the record the other copy deletes
    bool gone;
  };
  const Case kCases[] = {
      {"an earlier game deleted", 1, false},
      {"the listed game deleted", 12, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.CopySample();
    auto games = data::Season::Open(season.dir()).ReadGames();
    ASSERT_TRUE(games);
    data::GameRecord& listed = (*games)[11];
    listed.Score1 = 0;
    listed.Score2 = 0;
    season.WriteGames(*games);
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 6;
    h.keys.Add(key::kEnter);
    if (c.gone) {
      h.keys.Add("x");  // the message's key; the list comes back without it
    } else {
      h.keys.Add({"2", "1", key::kEnter, "1", "4", key::kEnter});
    }
    h.keys.Add(key::kEsc);
    ASSERT_TRUE(schedule::RunHooked(
        h, 1, [&] { ASSERT_TRUE(data::Season::Open(season.dir()).DeleteGame(c.deleted)); }, &MissingData));
    auto after = data::Season::Open(season.dir()).ReadGames();
    ASSERT_TRUE(after);
    std::vector<data::GameRecord> expected = *games;
    expected.erase(expected.begin() + (c.deleted - 1));
    if (!c.gone) {
      expected[10].Score1 = 21;  // the listed game, now record 11
      expected[10].Score2 = 14;
    }
    ASSERT_EQ(after->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(data::EncodeGame((*after)[i]), data::EncodeGame(expected[i])) << "record " << i + 1;
    }
    if (c.gone) {
      const std::string shown = platform::ScreenText(h.keys.Snapshots()[1]);
      EXPECT_NE(shown.find("is no longer in the file"), std::string::npos) << shown;
    }
  }
}

}  // namespace
}  // namespace utilities

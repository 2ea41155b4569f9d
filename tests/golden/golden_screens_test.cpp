// Whole screens of the sample season, compared with the golden files beside
// this test. Each case scripts the keys that lead to one screen; the screen
// at the wait after the last key is the one compared.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "predict/predict_screens.h"
#include "reports/rankings_screen.h"
#include "reports/trend_screen.h"
#include "schedule/schedule.h"
#include "shell/feature_table.h"
#include "shell/menus.h"
#include "support/golden.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"
#include "teams/match_ups_screen.h"
#include "teams/view_teams_screen.h"

namespace {

namespace key = platform::key;
using platform::Key;
using testing_support::ExpectGoldenScreen;
using testing_support::ScreenHarness;
using testing_support::TempSeason;

constexpr int16_t kAllGames = 17;

void MainMenu(shell::Context& ctx) {
  shell::MainMenuBar(ctx, shell::FeatureTable{});
}

struct Case {
  const char* name;  // the golden file's name
  std::function<void(shell::Context&)> feature;
  int16_t week = 0;
  shell::MenuCode code = shell::MenuCode::kNone;
  std::vector<Key> keys;  // keys that lead to the screen
};

TEST(GoldenScreens, SampleSeasonScreens) {
  using enum shell::MenuCode;
  const std::vector<Case> kCases = {
      {"main_menu_bar", &MainMenu, 0, kNone, {}},
      {"schedule_week3", &schedule::ViewWeek, 3, kViewSchedule, {}},
      {"lines_week3", &schedule::ViewWeek, 3, kViewLines, {}},
      {"scores_week3", &schedule::ViewWeek, 3, kViewScores, {}},
      {"quick_predict_week6", &predict::QuickPredict, 6, kQuickPredict, {}},
      {"check_predictions_week6", &predict::CheckPredictions, 6, kCheckPredictions, {}},
      {"check_predictions_week6_totals",
       &predict::CheckPredictions,
       6,
       kCheckPredictions,
       {key::kF1}},
      {"predict_winners_week6", &predict::PredictWinners, 6, kPredictWinners, {}},
      {"power_picks_week6", &predict::PowerPicks, 6, kPowerPicks, {}},
      {"power_picks_week6_totals", &predict::PowerPicks, 6, kPowerPicks, {key::kF1}},
      {"power_rankings", &reports::ShowPowerRankings, 0, kNone, {}},
      {"super_power_rankings", &reports::ShowSuperPowerRankings, 0, kNone, {}},
      {"team_report", &reports::ShowTeamReport, 0, kNone, {}},
      {"favorite_vs_underdog_all",
       &reports::ShowFavoriteVsUnderdog,
       kAllGames,
       kFavoriteVsUnderdog,
       {}},
      {"home_vs_away_all", &reports::ShowHomeVsAway, kAllGames, kHomeVsAway, {}},
      {"conference_report", &reports::ShowConferenceReport, 0, kNone, {}},
      {"view_teams_sheet", &teams::ViewTeams, 0, kNone, {key::kEnter}},
      {"view_teams_totals", &teams::ViewTeams, 0, kNone, {key::kEnter, key::kF1}},
      {"match_ups_week13", &teams::ShowGameMatchUps, 13, kGameMatchUps, {}},
      {"margin_picks_week6", &predict::MarginPicks, 6, kMarginPicks, {}},
      {"margin_ratings_week6", &predict::MarginPicks, 6, kMarginPicks, {key::kF1}},
      {"season_record", &predict::ShowSeasonRecord, 0, kNone, {}},
      {"season_record_margin_weeks",
       &predict::ShowSeasonRecord,
       0,
       kNone,
       {key::kDown, key::kDown, key::kEnter}},
  };
  TempSeason season;
  season.CopySample();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = c.week;
    h.ctx.MenuCode = c.code;
    for (const Key& k : c.keys) {
      h.keys.Add(k);
    }
    // The feature is still waiting on the screen when the keys run out.
    ASSERT_FALSE(h.Run(c.feature)) << "the feature ended before its screen";
    ExpectGoldenScreen(h.keys.LastSnapshot(), c.name);
  }
}

// The comparison itself: a changed cell or colour fails and names its row, and
// a screen without a golden file fails instead of passing unseen.
TEST(GoldenScreens, ReportsChangedRowsAndMissingFiles) {
  if (testing_support::UpdatingGoldenFiles()) {
    GTEST_SKIP() << "the golden files are being rewritten";
  }
  TempSeason season;
  season.CopySample();
  ScreenHarness h(season.dir());
  ASSERT_FALSE(h.Run(&MainMenu));
  platform::Screen screen = h.keys.LastSnapshot();
  ExpectGoldenScreen(screen, "main_menu_bar");

  platform::Screen text = screen;
  text.SetColour(platform::colours::kBar);
  text.Put(23, 15, "Varsitrom");
  EXPECT_NONFATAL_FAILURE(ExpectGoldenScreen(text, "main_menu_bar"), "row 23 text:");

  platform::Screen colour = screen;
  colour.FillColour(2, 15, 1, platform::colours::kHighlight);
  EXPECT_NONFATAL_FAILURE(ExpectGoldenScreen(colour, "main_menu_bar"), "row 2 colours:");

  EXPECT_NONFATAL_FAILURE(ExpectGoldenScreen(screen, "no_such_screen"), "UPDATE_GOLDEN=1");
}

}  // namespace

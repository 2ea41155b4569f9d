/*
 * Starts eight screens directly, without the menus, on a season folder whose game file cannot be
 * read, and checks that the message appears and that one key ends the screen.
 */
#include "shell/load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/keys.h"
#include "predict/predict_screens.h"
#include "reports/rankings_screen.h"
#include "reports/trend_screen.h"
#include "schedule/schedule.h"
#include "support/feature_runs.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"
#include "teams/match_ups_screen.h"

namespace shell {
namespace {

using testing_support::ScreenHarness;
using testing_support::TempSeason;

// Every screen that reads the game file tells a file it cannot read in the
// same words, naming the file and the reason, and then leaves.
TEST(Loaded, EveryScreenTellsAnUnreadableFileInOneWording) {
  struct Case {
    const char* name;
    void (*feature)(Context&);
    MenuCode code;
  };
  const Case kCases[] = {
      {"schedule", &schedule::ViewWeek, MenuCode::kViewSchedule},
      {"add game", &schedule::AddGame, MenuCode::kAddRegularGame},
      {"QUICK Predict", &predict::QuickPredict, MenuCode::kQuickPredict},
      {"Predict Winners", &predict::PredictWinners, MenuCode::kPredictWinners},
      {"Power picks", &predict::PowerPicks, MenuCode::kPowerPicks},
      {"match-ups", &teams::ShowGameMatchUps, MenuCode::kGameMatchUps},
      {"rankings", &reports::ShowPowerRankings, MenuCode::kPowerRankings},
      {"favourite report", &reports::ShowFavoriteVsUnderdog, MenuCode::kFavoriteVsUnderdog},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    // The teams file is valid, so the game file is the one thing left that can fail.
    season.WriteTeams(testing_support::MakeTeams({"Rice", "Duke"}));
    // A directory with the game file's name exists but cannot be read as a file, so the screens
    // meet a read failure and not a missing file.
    std::filesystem::create_directory(season.dir() / "VRX94.DAT");
    ScreenHarness h(season.dir());
    // No menu has run to choose a week and code, so the test sets both itself.
    h.ctx.SelectedWeek = 1;
    h.ctx.MenuCode = c.code;
    h.keys.Add(platform::key::kEnter);  // the key that closes the message
    // A screen that went on to ask for anything else would find the queue empty, and Run would
    // give false.
    EXPECT_TRUE(h.Run(c.feature)) << "the screen did not leave after the message";
    const auto& shots = h.keys.Snapshots();
    ASSERT_FALSE(shots.empty());
    EXPECT_TRUE(testing_support::AnyScreenShows(shots, "This file could not be read:"));
    EXPECT_TRUE(testing_support::AnyScreenShows(shots, "VRX94.DAT"));
  }
}

}  // namespace
}  // namespace shell

/*
 * Ties the menu items to the functions that carry them out, in one constant table that is handed
 * to shell::RunProgram together with the context. A row joins what the user reads to a menu code,
 * to what has to be chosen first and to a function in one of the feature modules. Several rows may
 * share a function: the three ways to add a game all lead to schedule::AddGame, and viewing the
 * schedule, lines or scores leads to schedule::ViewWeek. In such rows the code, not the function,
 * tells the items apart.
 */
#include "app/features.h"

#include "bets/bets_screen.h"
#include "predict/predict_screens.h"
#include "predict/total_picks_screen.h"
#include "predict/week_board_screen.h"
#include "reports/rankings_screen.h"
#include "reports/trend_screen.h"
#include "schedule/schedule.h"
#include "teams/match_ups_screen.h"
#include "teams/view_teams_screen.h"
#include "utilities/setup_screen.h"
#include "utilities/utilities_screens.h"

namespace app {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The codes come in unqualified from shell::MenuCode, which means the short names below
// must not match any of its enumerators. Item texts under Predictor and Utilities are padded with
// blanks to 17 characters and those under Trends to 20; pad a new row there the same way to keep
// the items even.
const shell::FeatureTable& Features() {
  using enum shell::MenuCode;
  // For items that work on one week, which is picked before the entry point runs.
  constexpr auto kWeek = shell::Opens::kWeekSelector;
  // Used by just two Trends rows, the favorite and home reports; the other five Trends rows open
  // at once.
  constexpr auto kTrends = shell::Opens::kTrendsWeekSelector;
  // For items that need no week beforehand, such as the season record, which covers the whole
  // season, or the setup program.
  constexpr auto kAtOnce = shell::Opens::kNothing;
  // Each row: bar title, item text, code, what Enter opens, entry point
  // (nullptr: not built, Enter leaves the menu open) and, for a yellow item,
  // true. A pull-down lists its rows in this order.
  // clang-format off
  static const shell::FeatureTable kTable = {
      {"Schedule",   "View Schedule",        kViewSchedule,       kWeek,   &schedule::ViewWeek},
      {"Schedule",   "Add Regular Game",     kAddRegularGame,     kWeek,   &schedule::AddGame},
      {"Schedule",   "Add NEUT Game",        kAddNeutGame,        kWeek,   &schedule::AddGame},
      {"Schedule",   "Add BOWL Game",        kAddBowlGame,        kWeek,   &schedule::AddGame},
      {"Schedule",   "Delete Game",          kDeleteGame,         kWeek,   &schedule::DeleteGame},
      {"Lines",      "View Lines",           kViewLines,          kWeek,   &schedule::ViewWeek},
      {"Lines",      "Enter Lines",          kEnterLines,         kWeek,   &schedule::EnterLines},
      {"Lines",      "Enter Totals",         kEnterTotals,        kWeek,   &schedule::EnterTotals},
      {"Lines",      "Bets",                 kBets,               kWeek,   &bets::Bets},
      {"Scores",     "View Scores",          kViewScores,         kWeek,   &schedule::ViewWeek},
      {"Scores",     "Enter Scores",         kEnterScores,        kWeek,   &schedule::EnterScores},
      {"View Teams", "",                     kViewTeams,          kAtOnce, &teams::ViewTeams},
      {"Predictor",  "Predict Winners  ",    kPredictWinners,     kWeek,   &predict::PredictWinners},
      {"Predictor",  "QUICK Predict    ",    kQuickPredict,       kWeek,   &predict::QuickPredict},
      {"Predictor",  "Game Match-UPS   ",    kGameMatchUps,       kWeek,   &teams::ShowGameMatchUps},
      {"Predictor",  "Check Predictions",    kCheckPredictions,   kWeek,   &predict::CheckPredictions},
      {"Predictor",  "** POWER PICKS **",    kPowerPicks,         kWeek,   &predict::PowerPicks, true},
      {"Predictor",  "Margin Picks     ",    kMarginPicks,        kWeek,   &predict::MarginPicks},
      {"Predictor",  "Season Record    ",    kSeasonRecord,       kAtOnce, &predict::ShowSeasonRecord},
      {"Predictor",  "Total Picks      ",    kTotalPicks,         kWeek,   &predict::TotalPicks},
      {"Predictor",  "Week Board       ",    kWeekBoard,          kWeek,   &predict::ShowWeekBoard},
      {"Trends",     "Favorite VS Underdog", kFavoriteVsUnderdog, kTrends, &reports::ShowFavoriteVsUnderdog},
      {"Trends",     "Home VS Away        ", kHomeVsAway,         kTrends, &reports::ShowHomeVsAway},
      {"Trends",     "Line Report         ", kLineReport,         kAtOnce, &reports::ShowLineReport},
      {"Trends",     "Team Report         ", kTeamReport,         kAtOnce, &reports::ShowTeamReport},
      {"Trends",     "Power Rankings      ", kPowerRankings,      kAtOnce, &reports::ShowPowerRankings},
      {"Trends",     "Super Power Rankings", kSuperPowerRankings, kAtOnce, &reports::ShowSuperPowerRankings},
      {"Trends",     "Conference Report   ", kConferenceReport,   kAtOnce, &reports::ShowConferenceReport},
      {"Utilities",  "Setup Program    ",    kSetupProgram,       kAtOnce, &utilities::SetupProgram},
      {"Utilities",  "Print Score Sheet",    kPrintScoreSheet,    kWeek,   &utilities::PrintScoreSheet},
      {"Utilities",  "Missing Data     ",    kMissingData,        kWeek,   &utilities::MissingData},
      {"Utilities",  "Write to File    ",    kWriteToFile,        kAtOnce, &utilities::WriteToFile},
  };
  // clang-format on
  return kTable;
}

}  // namespace app

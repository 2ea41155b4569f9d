#pragma once

// The code of every menu item. The numbers are the ones the features were
// written against (a week selector hands them over in `Context::MenuCode`),
// so they never change; a new item takes a free number. Items started from
// the bar or without a week selector have codes from 32 up.

#include <cstdint>

namespace shell {

enum class MenuCode : int16_t {
  kNone = 0,
  // Schedule
  kViewSchedule = 1,
  kAddRegularGame = 2,
  kAddNeutGame = 3,
  kAddBowlGame = 4,
  kDeleteGame = 5,
  // Lines
  kViewLines = 6,
  kEnterLines = 7,
  kEnterTotals = 12,
  kBets = 13,
  // Scores
  kViewScores = 8,
  kEnterScores = 9,
  // Predictor
  kPredictWinners = 10,
  kQuickPredict = 11,
  kGameMatchUps = 15,
  kCheckPredictions = 16,
  kPowerPicks = 17,
  kMarginPicks = 18,
  kSeasonRecord = 19,
  kTotalPicks = 20,
  kWeekBoard = 14,
  // Trends
  kFavoriteVsUnderdog = 30,
  kHomeVsAway = 31,
  kLineReport = 32,
  kTeamReport = 33,
  kPowerRankings = 34,
  kSuperPowerRankings = 35,
  kConferenceReport = 36,
  // The bar's own item
  kViewTeams = 37,
  // Utilities
  kSetupProgram = 40,
  kPrintScoreSheet = 41,
  kMissingData = 42,
  kWriteToFile = 43,
};

// The code's number, for messages and names.
constexpr int CodeNumber(MenuCode code) {
  return static_cast<int>(code);
}

}  // namespace shell

/*
 * Ties codes 10, 11 and 16 to 18 to their screens.
 */
#include "predict/predict_screens.h"
#include "shell/feature_table.h"

namespace predict {

void RegisterFeatures(shell::FeatureTable& table) {
  table.by_code[10] = &PredictWinners;
  table.by_code[11] = &QuickPredict;
  table.by_code[16] = &CheckPredictions;
  table.by_code[17] = &PowerPicks;
  table.by_code[18] = &MarginPicks;
  // Kept out of `by_code` because it starts without a week.
  table.immediate[shell::Immediate::kSeasonRecord] = &ShowSeasonRecord;
}

}  // namespace predict

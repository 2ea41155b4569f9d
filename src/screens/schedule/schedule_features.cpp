/*
 * Fills the feature table's slots, indexed by menu code, with the schedule screens; codes 1, 6 and
 * 8 share one function, as do 2 to 4.
 */
#include "schedule/schedule.h"
#include "shell/feature_table.h"

namespace schedule {

void RegisterFeatures(shell::FeatureTable& table) {
  table.by_code[1] = &ViewWeek;
  table.by_code[2] = &AddGame;
  table.by_code[3] = &AddGame;
  table.by_code[4] = &AddGame;
  table.by_code[5] = &DeleteGame;
  table.by_code[6] = &ViewWeek;
  table.by_code[7] = &EnterLines;
  table.by_code[8] = &ViewWeek;
  table.by_code[9] = &EnterScores;
  table.by_code[12] = &EnterTotals;
}

}  // namespace schedule

/*
 * Makes no entries; the cast only marks the parameter as used.
 */
#include "shell/feature_table.h"

namespace schedule {

void RegisterFeatures(shell::FeatureTable& table) {
  (void)table;
}

}  // namespace schedule

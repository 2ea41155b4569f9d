/*
 * Leaves the feature table untouched, so this module adds no features.
 */
#include "shell/feature_table.h"

namespace reports {

void RegisterFeatures(shell::FeatureTable& table) {
  (void)table;
}

}  // namespace reports

/*
 * Registers nothing: the feature table passed in is left unchanged.
 */
#include "shell/feature_table.h"

namespace teams {

void RegisterFeatures(shell::FeatureTable& table) {
  (void)table;
}

}  // namespace teams

/*
 * Registers nothing: the table passed in is left as it was.
 */
#include "shell/feature_table.h"

namespace predict {

void RegisterFeatures(shell::FeatureTable& table) {
  (void)table;
}

}  // namespace predict

/*
 * Fills one table by having four features register in a fixed order, and finds an entry point by
 * code or by immediate item, giving nullptr where none is registered.
 */
#include "shell/feature_table.h"

namespace shell {

FeatureEntry FeatureTable::ForCode(int code) const {
  const auto it = by_code.find(code);
  return it == by_code.end() ? nullptr : it->second;
}

FeatureEntry FeatureTable::ForItem(Immediate item) const {
  const auto it = immediate.find(item);
  return it == immediate.end() ? nullptr : it->second;
}

FeatureTable MakeFeatureTable() {
  FeatureTable table;
  schedule::RegisterFeatures(table);
  teams::RegisterFeatures(table);
  predict::RegisterFeatures(table);
  reports::RegisterFeatures(table);
  return table;
}

}  // namespace shell

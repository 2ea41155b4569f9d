/*
 * Two passes over the same records put the missing scores ahead of the missing lines, whatever
 * order the records come in.
 */
#include "schedule/missing_data.h"

namespace schedule {

std::vector<MissingGame> FindMissingData(const std::vector<data::GameRecord>& games, int16_t week) {
  std::vector<MissingGame> missing;
  for (size_t i = 0; i < games.size(); ++i) {
    const data::GameRecord& g = games[i];
    if (g.Week >= 1 && g.Week < week && !data::IsPlayed(g)) {
      // Record numbers start at 1, so games[0] is entered as record 1.
      missing.push_back({{static_cast<int32_t>(i + 1), g}, true});
    }
  }
  for (size_t i = 0; i < games.size(); ++i) {
    const data::GameRecord& g = games[i];
    if (g.Week == week && g.Line == 0.0f && !g.NoLine) {
      missing.push_back({{static_cast<int32_t>(i + 1), g}, false});
    }
  }
  return missing;
}

}  // namespace schedule

/*
 * Scans the whole season once, keeping each matching game with its index plus one as record
 * number.
 */
#include "data/week_table.h"

namespace data {

std::vector<WeekGame> LoadWeekTable(const std::vector<GameRecord>& games, int16_t week) {
  std::vector<WeekGame> table;
  for (size_t i = 0; i < games.size(); ++i) {
    if (games[i].Week == week) {
      table.push_back(WeekGame{static_cast<int32_t>(i + 1), games[i]});
    }
  }
  return table;
}

}  // namespace data

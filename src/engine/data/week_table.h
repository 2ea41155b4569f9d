#pragma once

// The week table holds the selected week's games in record order, each with
// its record number, so an edited game can be written back to its own
// record. It grows as needed: no game of the week is dropped.

#include <cstdint>
#include <vector>

#include "data/records.h"

namespace data {

struct WeekGame {
  int32_t record = 0;  // 1-based record number in the game file
  GameRecord game;
};

// The games whose Week equals `week`, in record order.
std::vector<WeekGame> LoadWeekTable(const std::vector<GameRecord>& games, int16_t week);

}  // namespace data

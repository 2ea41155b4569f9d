#pragma once

// What the season still lacks before a week can be predicted: the games of
// the weeks before it that have no score, then the games of the week itself
// that have no line, each in record order with its record number.

#include <cstdint>
#include <vector>

#include "data/records.h"
#include "data/week_table.h"

namespace schedule {

struct MissingGame {
  data::WeekGame entry;
  bool needs_score = false;  // a game of an earlier week without a score; else a line is missing
};

// A game has no score when Score1 + Score2 is 0; it has no line when its
// Line is 0 and it is not marked as a game without a line.
std::vector<MissingGame> FindMissingData(const std::vector<data::GameRecord>& games, int16_t week);

}  // namespace schedule

#pragma once

// The rating sort exactly as the rankings are written: the range stack, the
// exchange sort of short ranges and the partition around the first entry,
// step by step. The program's own sort must leave every table in the same
// order, ties included.

#include <vector>

#include "reports/rating_sort.h"

namespace testing_support {

void LiteralSortByRating(std::vector<reports::RankingEntry>& table);

}  // namespace testing_support

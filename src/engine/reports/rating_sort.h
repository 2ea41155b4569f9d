#pragma once

// The rankings table and its sort. The sort is a range-stack quicksort that
// finishes short ranges with an exchange sort; equal ratings are never
// exchanged by the exchange sort, but the partition may carry an entry past
// its equals, so the order of ties is the one this procedure gives.

#include <vector>

#include "data/records.h"

namespace reports {

struct RankingEntry {
  float rating = 0.0f;
  data::NameText name;
};

// Sorts the whole table into descending rating order in place; a swap
// exchanges rating and name together. An empty table is left as it is.
void SortByRating(std::vector<RankingEntry>& table);

}  // namespace reports

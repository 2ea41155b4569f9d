#pragma once

// The rankings table and its sort. The sort partitions a range around its
// first entry and keeps the larger part on a stack. A range of two to nine
// entries is exchange-sorted first and then partitioned all the same; a range
// of one entry takes the next range off the stack. The exchange sort never
// swaps equal ratings, but a partition can carry an entry past its equals
// (it swaps the first entry with the last when the last rates higher), so
// ties come out in the order this procedure gives, not in team-file order.
// The partition's walks are made as searches of a tree of block highs and
// lows, which land on the entries the walks stop at: the same order, without
// the time that grows with the square of the number of tied entries.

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

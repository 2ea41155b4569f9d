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
#include "data/team_list.h"
#include "predict/power_rating.h"

namespace reports {

struct RankingEntry {
  float rating = 0.0f;
  data::NameText name;
};

// Sorts the whole table into descending rating order in place; a swap
// exchanges rating and name together. An empty table is left as it is.
void SortByRating(std::vector<RankingEntry>& table);

// Every team by base rating, or by super rating when `super`, best first:
// `records` reports the pass over the records, `teams_progress` the pass
// over the teams that the super rating adds.
std::vector<RankingEntry> RankTeams(const data::TeamList& teams,
                                    const std::vector<data::GameRecord>& games, bool super,
                                    const predict::Progress& records = {},
                                    const predict::Progress& teams_progress = {});

}  // namespace reports

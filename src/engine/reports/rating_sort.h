#pragma once

// The rankings table and its sort. The sort is a range-stack quicksort that
// finishes short ranges with an exchange sort; equal ratings are never
// exchanged by the exchange sort, but the partition may carry an entry past
// its equals, so the order of ties is the one this procedure gives.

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

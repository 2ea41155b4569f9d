#pragma once

// The season's games read once for the week-by-week records. Each game's
// names are found in the team list and numbered once, the games are put in
// week order, and the walk goes forward through the weeks: a week's games
// are added to the earlier-week tallies (and handed to the caller's fits)
// when the walk passes them, so week w + 1 starts from week w's figures plus
// the games of week w instead of a pass over every record with a lookup per
// name. Each figure is the one the weekly screens compute for the week: the
// 16-bit tallies wrap and do not depend on the order the games come in, and
// the opponent sums, which do, are still formed in record order.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "data/records.h"
#include "data/team_list.h"
#include "data/week_table.h"
#include "predict/power_picks.h"
#include "predict/power_rating.h"
#include "predict/projection.h"

namespace predict {

// The places of `items` in the order a stable sort by `before` puts them,
// without moving the items.
template <typename Item, typename Before>
std::vector<uint32_t> InOrder(const std::vector<Item>& items, Before before) {
  std::vector<uint32_t> order(items.size());
  for (size_t k = 0; k < order.size(); ++k) {
    order[k] = static_cast<uint32_t>(k);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return before(items[a], items[b]); });
  return order;
}

class RecordWalk {
 public:
  RecordWalk(const data::TeamList& teams, const std::vector<data::GameRecord>& games);

  // Takes the tallies forward: every game of a week below `week` not taken
  // in yet joins them. The walk goes forward only.
  void AdvanceTo(int16_t week);

  // The walk holds a copy of the games in week order (record order within a
  // week) and numbers them in that order: the games of `week` are a run of
  // numbers, and the games of the weeks below `week` are 0 .. GamesBefore(week) - 1.
  // These and the per-game lookups below only read what the walk was built
  // with, so other threads may call them while it advances.
  std::vector<int32_t> WeekGames(int16_t week) const;
  int32_t GamesBefore(int16_t week) const;
  const data::GameRecord& Game(int32_t k) const { return games_[static_cast<size_t>(k)]; }
  data::WeekGame WeekGameOf(int32_t k) const { return {record_[static_cast<size_t>(k)], Game(k)}; }
  int Team1(int32_t k) const { return entry_[static_cast<size_t>(name1_[static_cast<size_t>(k)])]; }
  int Team2(int32_t k) const { return entry_[static_cast<size_t>(name2_[static_cast<size_t>(k)])]; }

  // The score projection of game `k` from the played games taken in, as
  // EarlierGames projects it.
  Projection ProjectGame(int32_t k) const;
  // The power picks' ratings from the games taken in, as ComputePickRatings
  // gives them for the walk's week.
  PickRatings PowerRatings() const;

 private:
  // A record taken in, as SumOpponents reads it: both sides' entries and
  // whether one name stands on both sides.
  struct Sides {
    int32_t record = 0;
    int32_t team1 = 0, team2 = 0;
    bool same_name = false;
  };

  TeamTally Tally(int32_t name, int32_t surface) const;
  std::vector<OpponentTotals> SumOpponents(const std::vector<float>& values) const;
  void TakeIn(int32_t k);

  const data::TeamList* teams_;
  // The games in week order (record order within a week), each with its
  // record number, the numbers of its two names and of its surface.
  std::vector<data::GameRecord> games_;
  std::vector<int32_t> record_, name1_, name2_, surface_;
  // Where each week's games start (index week + 32768; one more at the end).
  std::vector<int32_t> week_start_;
  // Per name number: TeamList::Find's entry.
  std::vector<int> entry_;
  size_t next_ = 0;  // the first game not taken in
  int16_t week_now_ = 0;  // every game of a week below it is taken in
  // The records taken in, in record order.
  std::vector<Sides> taken_;
  // The tallies of the games taken in: per name number (played games, the
  // surface splits apart) and per team-list entry (TallyPoints' sums).
  std::vector<TeamTally> tallies_;
  std::vector<std::vector<std::pair<int32_t, Split>>> surface_splits_;
  std::vector<TeamTotals> points_;
};

}  // namespace predict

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

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "data/records.h"
#include "data/team_list.h"
#include "data/week_table.h"
#include "predict/power_picks.h"
#include "predict/power_rating.h"
#include "predict/projection.h"

namespace predict {

class RecordWalk {
 public:
  RecordWalk(const data::TeamList& teams, const std::vector<data::GameRecord>& games);

  // Called with each played game the walk takes in and its team-list entries
  // (0 for an unlisted name), as TeamList::Find gives them.
  using OnPlayed = std::function<void(const data::GameRecord& game, int team1, int team2)>;
  // Takes in every game of a week below `week` not taken in yet; the walk
  // goes forward only.
  void AdvanceTo(int16_t week, const OnPlayed& on_played = {});

  // The games of `week` in record order, as indices into the records.
  std::span<const int32_t> WeekGames(int16_t week) const;
  const data::GameRecord& Game(int32_t i) const { return (*games_)[static_cast<size_t>(i)]; }
  data::WeekGame WeekGameOf(int32_t i) const { return {i + 1, Game(i)}; }
  int Team1(int32_t i) const { return entry_[static_cast<size_t>(name1_[static_cast<size_t>(i)])]; }
  int Team2(int32_t i) const { return entry_[static_cast<size_t>(name2_[static_cast<size_t>(i)])]; }

  // The score projection of game `i` from the played games taken in, as
  // EarlierGames projects it.
  Projection ProjectGame(int32_t i) const;
  // The power picks' ratings from the games taken in, as ComputePickRatings
  // gives them for the walk's week.
  PickRatings PowerRatings() const;

 private:
  TeamTally Tally(int32_t name, int32_t surface) const;
  std::vector<OpponentTotals> SumOpponents(const std::vector<float>& values) const;
  void TakeIn(int32_t i, const OnPlayed& on_played);

  const std::vector<data::GameRecord>* games_;
  int team_count_ = 0;
  // Per game: the numbers of its two names and of its surface.
  std::vector<int32_t> name1_, name2_, surface_;
  // Per name number: TeamList::Find's entry, and every entry of the name.
  std::vector<int> entry_;
  std::vector<std::span<const int>> entries_;
  // Per team-list entry: the entry its name's sums are kept at (the last).
  std::vector<int> last_entry_;
  // The games in week order (record order within a week), and where each
  // week's games start in it (index week + 32768; one more at the end).
  std::vector<int32_t> order_;
  std::vector<int32_t> week_start_;
  size_t next_ = 0;  // the first game of `order_` not taken in
  int16_t week_ = 0;  // every game below it is taken in
  // The tallies of the games taken in: per name number (played games, the
  // surface splits apart) and per team-list entry (TallyPoints' sums).
  std::vector<TeamTally> tallies_;
  std::vector<std::vector<std::pair<int32_t, Split>>> surface_splits_;
  std::vector<TeamTotals> points_;
};

}  // namespace predict

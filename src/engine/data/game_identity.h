#pragma once

// What makes a game the same game when another copy of the program has
// changed the file: its week, its two teams and where it is played, however
// it is turned round. An entry screen finds its game again by these, and
// merges its own fields into what the file holds now.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"

namespace data {

// True when `a` and `b` are one game: the same week, the same two teams and
// the same site, with either team first (a game turned round by a line entry
// has its teams swapped and "HOME" and "AWAY" exchanged).
bool SameGame(const GameRecord& a, const GameRecord& b);

// The fields an entry changes. A line entry may also turn the game round.
enum class EntryKind { kScores, kLine };

// The game as it is to be stored after an entry: `seen` is the game as the
// entry screen read it, `edited` what the entry made of it, and `now` what
// the file holds now for the same game (SameGame(seen, now)). The entry's
// own fields are taken from `edited`, every other field from `now`, and the
// game keeps the side `now` has unless the entry turned it round. When
// another copy has changed one of the entry's own fields meanwhile, there is
// nothing to store and the reason is returned in `clash`. `NoLine`, which the
// record does not hold, comes from `edited`.
struct MergedEntry {
  GameRecord game;
  std::string clash;  // empty when the entry can be stored
};
MergedEntry MergeEntry(EntryKind kind, const GameRecord& seen, const GameRecord& edited,
                       const GameRecord& now);

// "the game Rice - Duke of week 6", as messages name a game.
std::string GameText(const GameRecord& game);
// Why nothing was done to `game`: another copy deleted or changed it.
// `nothing` says what did not happen.
std::string GoneText(const GameRecord& game, std::string_view nothing = "nothing was written");

// The record (1-based) of `games` holding the game `seen` was, looked for
// first at `record_number` and then at the nearest record (before or after)
// with SameGame; a record holding exactly `seen` is taken before one whose
// contents changed. Nothing when no record holds it.
std::optional<int32_t> FindGame(const std::vector<GameRecord>& games, int32_t record_number,
                                const GameRecord& seen);

}  // namespace data

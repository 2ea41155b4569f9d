#pragma once

// The team list: the team file's names in file order, numbered from 1. A
// game's team matches an entry when the 14-byte fields are identical,
// padding included; when several entries match, the last one wins.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"

namespace data {

// Each game record's Team1 and Team2 as team-list entries (0: unlisted).
using GameSides = std::vector<std::array<int, 2>>;

class TeamList {
 public:
  TeamList() = default;
  explicit TeamList(const std::vector<TeamRecord>& teams);
  explicit TeamList(std::vector<NameText> names);

  // Number of entries N.
  int size() const { return static_cast<int>(names_.size()); }
  // The name of entry `index` (1..N).
  const NameText& Name(int index) const { return names_[static_cast<size_t>(index - 1)]; }
  const std::vector<NameText>& Names() const { return names_; }
  // The last entry whose name equals `name`, or 0 when none does.
  int Find(const NameText& name) const;
  // Find(Team1) and Find(Team2) of every record, in record order, looked
  // up many at a time so that the reads of the index overlap.
  GameSides FindTeams(const std::vector<GameRecord>& games) const;
  // For entry `index` (1..N): the last entry of its name, and every entry
  // of its name in index order, without a look-up.
  int LastOf(int index) const { return last_of_[static_cast<size_t>(index - 1)]; }
  std::span<const int> SameName(int index) const;

 private:
  // One name of the list and its last entry (0: an empty slot).
  struct Slot {
    NameText name;
    int32_t last = 0;
  };

  void Index();
  // The slot holding `name`, or the empty slot where it would go, probed
  // from the slot `start` its hash gives.
  size_t SlotOf(const NameText& name) const;
  size_t SlotFrom(size_t start, const NameText& name) const;
  size_t StartOf(const NameText& name) const;

  std::vector<NameText> names_;
  // Open addressing with linear probing, a power of two of slots, at most
  // two thirds used, the name kept in the slot so a look-up reads one place.
  std::vector<Slot> slots_;
  // The entries of each name in index order, side by side: those of the
  // name whose last entry is t are by_name_[name_begin_[t - 1] ..
  // name_begin_[t]); the range is empty when t is not a last entry.
  std::vector<int> by_name_;
  std::vector<size_t> name_begin_;
  std::vector<int> last_of_;
};

// Puts the teams in alphabetical order of their names, compared without
// regard to case; teams of equal names keep their order.
void SortTeams(std::vector<TeamRecord>& teams);
// True when two names are the same without regard to case and padding.
bool SameTeamName(std::string_view a, std::string_view b);

}  // namespace data

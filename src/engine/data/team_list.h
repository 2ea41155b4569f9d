#pragma once

// The team list: the team file's names in file order, numbered from 1. A
// game's team matches an entry when the 14-byte fields are identical,
// padding included; when several entries match, the last one wins.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/records.h"

namespace data {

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
  // Every entry whose name equals `name`, in index order (empty when none).
  const std::vector<int>& FindAll(const NameText& name) const;

 private:
  void Index();

  std::vector<NameText> names_;
  std::unordered_map<std::string, std::vector<int>> entries_;
};

// Puts the teams in alphabetical order of their names, compared without
// regard to case; teams of equal names keep their order.
void SortTeams(std::vector<TeamRecord>& teams);
// True when two names are the same without regard to case and padding.
bool SameTeamName(std::string_view a, std::string_view b);

}  // namespace data

#include "data/team_list.h"

namespace data {

TeamList::TeamList(const std::vector<TeamRecord>& teams) {
  names_.reserve(teams.size());
  for (const TeamRecord& t : teams) {
    names_.push_back(t.TeamName);
  }
  Index();
}

TeamList::TeamList(std::vector<NameText> names) : names_(std::move(names)) {
  Index();
}

void TeamList::Index() {
  for (size_t i = 0; i < names_.size(); ++i) {
    entries_[names_[i].str()].push_back(static_cast<int>(i + 1));
  }
}

int TeamList::Find(const NameText& name) const {
  const auto it = entries_.find(name.str());
  return it == entries_.end() ? 0 : it->second.back();
}

const std::vector<int>& TeamList::FindAll(const NameText& name) const {
  static const std::vector<int> kNone;
  const auto it = entries_.find(name.str());
  return it == entries_.end() ? kNone : it->second;
}

}  // namespace data

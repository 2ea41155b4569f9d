#include "data/team_list.h"

#include <algorithm>
#include <cctype>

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

namespace {

std::string NameKey(std::string_view name) {
  while (!name.empty() && name.back() == ' ') {
    name.remove_suffix(1);
  }
  while (!name.empty() && name.front() == ' ') {
    name.remove_prefix(1);
  }
  std::string key(name);
  for (char& c : key) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

}  // namespace

void SortTeams(std::vector<TeamRecord>& teams) {
  std::stable_sort(teams.begin(), teams.end(), [](const TeamRecord& a, const TeamRecord& b) {
    return NameKey(a.TeamName.view()) < NameKey(b.TeamName.view());
  });
}

bool SameTeamName(std::string_view a, std::string_view b) {
  return NameKey(a) == NameKey(b);
}

}  // namespace data

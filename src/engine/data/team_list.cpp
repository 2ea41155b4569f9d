/*
 * Builds a hash table over the team names and groups equal names together, so that finding a name
 * or its duplicates needs no scan of the list. Both constructors here end in Index(), which
 * derives every other member from names_; after that the look-ups only read. Find and FindTeams
 * first test for a table without slots, as a default-constructed list has, because the probing
 * helpers need one.
 */
#include "data/team_list.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "text/plain_text.h"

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

size_t TeamList::StartOf(const NameText& name) const {
  // Only called with slots: Index() makes at least four.
  return static_cast<size_t>(name.Hash()) & (slots_.size() - 1);
}

size_t TeamList::SlotFrom(size_t start, const NameText& name) const {
  const size_t mask = slots_.size() - 1;
  size_t at = start;
  // Index() makes more slots than there are names, so the probe meets an empty slot and ends even
  // for an unlisted name.
  while (slots_[at].last != 0 && std::memcmp(slots_[at].name.bytes.data(), name.bytes.data(),
                                              name.bytes.size()) != 0) {
    at = (at + 1) & mask;
  }
  return at;
}

size_t TeamList::SlotOf(const NameText& name) const {
  return SlotFrom(StartOf(name), name);
}

void TeamList::Index() {
  size_t capacity = 4;
  // Ten names need 10 + 5 + 1 = 16 slots and get 16; eleven need 17 and get 32. Doubling keeps the
  // size a power of two, which the masks rely on.
  while (capacity < names_.size() + names_.size() / 2 + 1) {
    capacity *= 2;
  }
  slots_.assign(capacity, Slot{});
  // Later entries overwrite earlier ones, so each slot ends with the last.
  for (size_t i = 0; i < names_.size(); ++i) {
    Slot& slot = slots_[SlotOf(names_[i])];
    slot.name = names_[i];
    slot.last = static_cast<int32_t>(i + 1);
  }
  last_of_.resize(names_.size());
  // A counting sort by last entry. For the names A, B, A, last_of_ is 3, 2, 3, name_begin_ becomes
  // 0, 0, 1, 3 and by_name_ becomes 2, 1, 3: B's entry, then A's two in order.
  std::vector<size_t> count(names_.size() + 1, 0);
  for (size_t i = 0; i < names_.size(); ++i) {
    last_of_[i] = slots_[SlotOf(names_[i])].last;
    ++count[static_cast<size_t>(last_of_[i])];
  }
  name_begin_.assign(names_.size() + 1, 0);
  for (size_t t = 1; t <= names_.size(); ++t) {
    name_begin_[t] = name_begin_[t - 1] + count[t];
  }
  by_name_.resize(names_.size());
  std::vector<size_t> next(name_begin_.begin(), name_begin_.end() - 1);
  for (size_t i = 0; i < names_.size(); ++i) {
    by_name_[next[static_cast<size_t>(last_of_[i] - 1)]++] = static_cast<int>(i + 1);
  }
}

int TeamList::Find(const NameText& name) const {
  return slots_.empty() ? 0 : slots_[SlotOf(name)].last;
}

GameSides TeamList::FindTeams(const std::vector<GameRecord>& games) const {
  GameSides found(games.size(), {0, 0});
  if (slots_.empty()) {
    return found;
  }
  // The slots a few records ahead are asked for before they are needed, so
  // that the look-ups of a large list do not wait on memory one by one.
  constexpr size_t kAhead = 8;
  std::array<std::array<size_t, 2>, kAhead> starts{};
  auto ask = [&](size_t r) {
    std::array<size_t, 2>& start = starts[r % kAhead];
    start = {StartOf(games[r].Team1), StartOf(games[r].Team2)};
    __builtin_prefetch(&slots_[start[0]]);
    __builtin_prefetch(&slots_[start[1]]);
  };
  for (size_t r = 0; r < std::min(kAhead, games.size()); ++r) {
    ask(r);
  }
  for (size_t r = 0; r < games.size(); ++r) {
    // Copied before ask(r + kAhead) overwrites the same place of the ring: records 0 and 8 share
    // place 0.
    const std::array<size_t, 2> start = starts[r % kAhead];
    if (r + kAhead < games.size()) {
      ask(r + kAhead);
    }
    found[r] = {slots_[SlotFrom(start[0], games[r].Team1)].last,
                slots_[SlotFrom(start[1], games[r].Team2)].last};
  }
  return found;
}

std::span<const int> TeamList::SameName(int index) const {
  const size_t last = static_cast<size_t>(LastOf(index));
  const size_t from = name_begin_[last - 1];
  return std::span<const int>(by_name_.data() + from, name_begin_[last] - from);
}

namespace {

}  // namespace

// A TeamList built before the sort keeps the old numbering.
void SortTeams(std::vector<TeamRecord>& teams) {
  std::stable_sort(teams.begin(), teams.end(), [](const TeamRecord& a, const TeamRecord& b) {
    return text::FoldedName(a.TeamName.view()) < text::FoldedName(b.TeamName.view());
  });
}

bool SameTeamName(std::string_view a, std::string_view b) {
  return text::FoldedName(a) == text::FoldedName(b);
}

}  // namespace data

#include "predict/record_walk.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>

#include "predict/settlement.h"

namespace predict {

namespace {

constexpr int kWeekOffset = 32768;

// Numbers the distinct values of a fixed-width text field (byte for byte,
// padding included) in the order they are first met: an open-addressed table
// of numbers, doubled whenever it is half full.
template <size_t N>
class TextNumbers {
 public:
  int32_t Number(const data::FixedText<N>& text) {
    if (2 * (texts_.size() + 1) > slots_.size()) {
      Grow();
    }
    size_t slot = Hash(text) & (slots_.size() - 1);
    while (slots_[slot] >= 0) {
      if (texts_[static_cast<size_t>(slots_[slot])] == text) {
        return slots_[slot];
      }
      slot = (slot + 1) & (slots_.size() - 1);
    }
    slots_[slot] = static_cast<int32_t>(texts_.size());
    texts_.push_back(text);
    return slots_[slot];
  }
  const std::vector<data::FixedText<N>>& Texts() const { return texts_; }

 private:
  static uint64_t Hash(const data::FixedText<N>& text) {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    size_t at = 0;
    for (; at + 8 <= N; at += 8) {
      uint64_t word = 0;
      std::memcpy(&word, text.bytes.data() + at, 8);
      h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
    }
    if (at < N) {
      uint64_t word = 0;
      std::memcpy(&word, text.bytes.data() + at, N - at);
      h = (h ^ word) * 0x94D049BB133111EBull;
    }
    return h ^ (h >> 31);
  }

  void Grow() {
    slots_.assign(std::max<size_t>(64, 2 * slots_.size()), -1);
    for (size_t k = 0; k < texts_.size(); ++k) {
      size_t slot = Hash(texts_[k]) & (slots_.size() - 1);
      while (slots_[slot] >= 0) {
        slot = (slot + 1) & (slots_.size() - 1);
      }
      slots_[slot] = static_cast<int32_t>(k);
    }
  }

  std::vector<data::FixedText<N>> texts_;
  std::vector<int32_t> slots_;
};

}  // namespace

RecordWalk::RecordWalk(const data::TeamList& teams, const std::vector<data::GameRecord>& games)
    : games_(&games), team_count_(teams.size()), week_(std::numeric_limits<int16_t>::min()) {
  const size_t count = games.size();
  name1_.resize(count);
  name2_.resize(count);
  surface_.resize(count);
  TextNumbers<14> names;
  TextNumbers<3> surfaces;
  std::vector<int32_t> in_week(65536 + 1, 0);
  for (size_t i = 0; i < count; ++i) {
    const data::GameRecord& g = games[i];
    name1_[i] = names.Number(g.Team1);
    name2_[i] = names.Number(g.Team2);
    surface_[i] = surfaces.Number(g.Surface);
    ++in_week[static_cast<size_t>(g.Week + kWeekOffset + 1)];
  }
  for (const data::NameText& name : names.Texts()) {
    entry_.push_back(teams.Find(name));
    entries_.push_back(teams.FindAll(name));
  }
  for (int t = 1; t <= team_count_; ++t) {
    last_entry_.push_back(teams.Find(teams.Name(t)));
  }
  // Games in week order: a count per week, then each game at its week's
  // next place.
  for (size_t w = 1; w < in_week.size(); ++w) {
    in_week[w] += in_week[w - 1];
  }
  week_start_ = in_week;
  order_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    order_[static_cast<size_t>(in_week[static_cast<size_t>(games[i].Week + kWeekOffset)]++)] =
        static_cast<int32_t>(i);
  }
  tallies_.resize(names.Texts().size());
  surface_splits_.resize(names.Texts().size());
  points_.resize(static_cast<size_t>(team_count_));
}

std::span<const int32_t> RecordWalk::WeekGames(int16_t week) const {
  const size_t w = static_cast<size_t>(week + kWeekOffset);
  return std::span<const int32_t>(order_).subspan(
      static_cast<size_t>(week_start_[w]),
      static_cast<size_t>(week_start_[w + 1] - week_start_[w]));
}

void RecordWalk::AdvanceTo(int16_t week, const OnPlayed& on_played) {
  assert(week >= week_);
  while (next_ < order_.size() && Game(order_[next_]).Week < week) {
    TakeIn(order_[next_], on_played);
    ++next_;
  }
  week_ = week;
}

void RecordWalk::TakeIn(int32_t i, const OnPlayed& on_played) {
  const data::GameRecord& game = Game(i);
  const bool played = data::IsPlayed(game);
  // TallyPoints: every record of an earlier week, played or not, at the
  // last entry of each name.
  auto add_points = [&](int entry, int16_t scored, int16_t allowed) {
    if (entry <= 0) {
      return;
    }
    TeamTotals& t = points_[static_cast<size_t>(entry - 1)];
    if (played) {
      t.GamesPlayed = data::Add16(t.GamesPlayed, 1);
    }
    t.PointsFor = data::Add16(t.PointsFor, scored);
    t.PointsAgainst = data::Add16(t.PointsAgainst, allowed);
  };
  add_points(Team1(i), game.Score1, game.Score2);
  add_points(Team2(i), game.Score2, game.Score1);
  if (!played) {
    return;
  }
  // EarlierGames: each side's name, checked independently.
  const int32_t surface = surface_[static_cast<size_t>(i)];
  auto add_tally = [&](int32_t name, int16_t scored, int16_t allowed, float line) {
    AddToTally(tallies_[static_cast<size_t>(name)], game, scored, allowed, line);
    auto& splits = surface_splits_[static_cast<size_t>(name)];
    auto it = std::find_if(splits.begin(), splits.end(),
                           [surface](const auto& s) { return s.first == surface; });
    if (it == splits.end()) {
      splits.emplace_back(surface, Split{});
      it = splits.end() - 1;
    }
    AddToSplit(it->second, scored, allowed);
  };
  add_tally(name1_[static_cast<size_t>(i)], game.Score1, game.Score2, game.Line);
  add_tally(name2_[static_cast<size_t>(i)], game.Score2, game.Score1, OpponentLine(game.Line));
  if (on_played) {
    on_played(game, Team1(i), Team2(i));
  }
}

TeamTally RecordWalk::Tally(int32_t name, int32_t surface) const {
  TeamTally tally = tallies_[static_cast<size_t>(name)];
  for (const auto& [s, split] : surface_splits_[static_cast<size_t>(name)]) {
    if (s == surface) {
      tally.Surface = split;
    }
  }
  return tally;
}

Projection RecordWalk::ProjectGame(int32_t i) const {
  const int32_t surface = surface_[static_cast<size_t>(i)];
  return Project(Tally(name1_[static_cast<size_t>(i)], surface),
                 Tally(name2_[static_cast<size_t>(i)], surface));
}

// SumOpponents over the records taken in, in record order (its float sums
// depend on the order), each name's entries found once.
std::vector<OpponentTotals> RecordWalk::SumOpponents(const std::vector<float>& values) const {
  std::vector<OpponentTotals> by_name(static_cast<size_t>(team_count_));
  auto add_opponents = [&](OpponentTotals& sums, std::span<const int> opponents, bool twice) {
    for (int h : opponents) {
      const float value = values[static_cast<size_t>(h - 1)];
      sums.OpponentSum = sums.OpponentSum + value;
      sums.OpponentCount = data::Add16(sums.OpponentCount, 1);
      if (twice) {
        sums.OpponentSum = sums.OpponentSum + value;
        sums.OpponentCount = data::Add16(sums.OpponentCount, 1);
      }
    }
  };
  const std::vector<data::GameRecord>& games = *games_;
  for (size_t i = 0; i < games.size(); ++i) {
    if (games[i].Week >= week_) {
      continue;
    }
    const int32_t n1 = name1_[i];
    const int32_t n2 = name2_[i];
    const std::span<const int> first = entries_[static_cast<size_t>(n1)];
    const std::span<const int> second = entries_[static_cast<size_t>(n2)];
    const bool same_name = n1 == n2;
    if (!first.empty()) {
      add_opponents(by_name[static_cast<size_t>(first.back() - 1)], second, same_name);
    }
    if (!second.empty() && !same_name) {
      add_opponents(by_name[static_cast<size_t>(second.back() - 1)], first, false);
    }
  }
  std::vector<OpponentTotals> totals(by_name.size());
  for (size_t p = 0; p < totals.size(); ++p) {
    totals[p] = by_name[static_cast<size_t>(last_entry_[p] - 1)];
  }
  return totals;
}

PickRatings RecordWalk::PowerRatings() const {
  return PickRatingsFrom(points_,
                         [this](const std::vector<float>& values) { return SumOpponents(values); });
}

}  // namespace predict

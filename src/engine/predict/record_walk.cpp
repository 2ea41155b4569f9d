#include "predict/record_walk.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <limits>

#include "predict/repeated_sum.h"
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
    size_t slot = text.Hash() & (slots_.size() - 1);
    while (slots_[slot] >= 0) {
      if (std::memcmp(texts_[static_cast<size_t>(slots_[slot])].bytes.data(), text.bytes.data(),
                      N) == 0) {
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
  void Grow() {
    slots_.assign(std::max<size_t>(64, 2 * slots_.size()), -1);
    for (size_t k = 0; k < texts_.size(); ++k) {
      size_t slot = texts_[k].Hash() & (slots_.size() - 1);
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
    : teams_(&teams), week_now_(std::numeric_limits<int16_t>::min()) {
  const size_t count = games.size();
  TextNumbers<14> names;
  TextNumbers<3> surfaces;
  std::vector<int32_t> name1(count), name2(count), surface(count);
  std::vector<int32_t> in_week(65536 + 1, 0);
  for (size_t i = 0; i < count; ++i) {
    const data::GameRecord& g = games[i];
    name1[i] = names.Number(g.Team1);
    name2[i] = names.Number(g.Team2);
    surface[i] = surfaces.Number(g.Surface);
    ++in_week[static_cast<size_t>(g.Week + kWeekOffset + 1)];
  }
  for (const data::NameText& name : names.Texts()) {
    entry_.push_back(teams.Find(name));
  }
  // Games in week order: a count per week, then each game at its week's
  // next place.
  for (size_t w = 1; w < in_week.size(); ++w) {
    in_week[w] += in_week[w - 1];
  }
  week_start_ = in_week;
  games_.resize(count);
  record_.resize(count);
  name1_.resize(count);
  name2_.resize(count);
  surface_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const size_t k =
        static_cast<size_t>(in_week[static_cast<size_t>(games[i].Week + kWeekOffset)]++);
    games_[k] = games[i];
    record_[k] = static_cast<int32_t>(i + 1);
    name1_[k] = name1[i];
    name2_[k] = name2[i];
    surface_[k] = surface[i];
  }
  tallies_.resize(names.Texts().size());
  surface_splits_.resize(names.Texts().size());
  points_.resize(static_cast<size_t>(teams.size()));
}

std::vector<int32_t> RecordWalk::WeekGames(int16_t week) const {
  const size_t w = static_cast<size_t>(week + kWeekOffset);
  std::vector<int32_t> in_week;
  for (int32_t k = week_start_[w]; k < week_start_[w + 1]; ++k) {
    in_week.push_back(k);
  }
  return in_week;
}

int32_t RecordWalk::GamesBefore(int16_t week) const {
  return week_start_[static_cast<size_t>(week + kWeekOffset)];
}

void RecordWalk::AdvanceTo(int16_t week) {
  assert(week >= week_now_);
  const size_t first = next_;
  while (next_ < games_.size() && games_[next_].Week < week) {
    TakeIn(static_cast<int32_t>(next_));
    ++next_;
  }
  week_now_ = week;
  // The records taken in now join the earlier ones in record order (each
  // week's games already are in it).
  std::vector<Sides> joining;
  joining.reserve(next_ - first);
  for (size_t k = first; k < next_; ++k) {
    joining.push_back({record_[k], Team1(static_cast<int32_t>(k)), Team2(static_cast<int32_t>(k)),
                       name1_[k] == name2_[k]});
  }
  // Within a week they are in record order already.
  const auto by_record = [](const Sides& a, const Sides& b) { return a.record < b.record; };
  if (!std::is_sorted(joining.begin(), joining.end(), by_record)) {
    std::sort(joining.begin(), joining.end(), by_record);
  }
  std::vector<Sides> merged(taken_.size() + joining.size());
  std::merge(taken_.begin(), taken_.end(), joining.begin(), joining.end(), merged.begin(),
             by_record);
  taken_ = std::move(merged);
}

void RecordWalk::TakeIn(int32_t k) {
  const data::GameRecord& game = Game(k);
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
  add_points(Team1(k), game.Score1, game.Score2);
  add_points(Team2(k), game.Score2, game.Score1);
  if (!played) {
    return;
  }
  // EarlierGames: each side's name, checked independently.
  const int32_t surface = surface_[static_cast<size_t>(k)];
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
  add_tally(name1_[static_cast<size_t>(k)], game.Score1, game.Score2, game.Line);
  add_tally(name2_[static_cast<size_t>(k)], game.Score2, game.Score1, OpponentLine(game.Line));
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

Projection RecordWalk::ProjectGame(int32_t k) const {
  const int32_t surface = surface_[static_cast<size_t>(k)];
  return Project(Tally(name1_[static_cast<size_t>(k)], surface),
                 Tally(name2_[static_cast<size_t>(k)], surface));
}

// SumOpponents over the records taken in, in record order (its float sums
// depend on the order): an opponent adds the values of its name's entries in
// index order, a run of equal values at once through AddRepeatedly (the same
// sum as entry by entry), a name listed once by one addition.
std::vector<OpponentTotals> RecordWalk::SumOpponents(const std::vector<float>& values) const {
  const data::TeamList& teams = *teams_;
  const int n = teams.size();
  // Each last entry's runs of equal values: runs[begin[t - 1] .. begin[t]).
  struct Run {
    float value = 0.0f;
    int64_t entries = 0;
  };
  std::vector<Run> runs;
  std::vector<size_t> begin;
  begin.reserve(static_cast<size_t>(n) + 1);
  for (int t = 1; t <= n; ++t) {
    begin.push_back(runs.size());
    if (teams.LastOf(t) != t) {
      continue;
    }
    for (int h : teams.SameName(t)) {
      const float value = values[static_cast<size_t>(h - 1)];
      if (runs.size() > begin.back() &&
          std::bit_cast<uint32_t>(runs.back().value) == std::bit_cast<uint32_t>(value)) {
        ++runs.back().entries;
      } else {
        runs.push_back({value, 1});
      }
    }
  }
  begin.push_back(runs.size());
  std::vector<OpponentTotals> by_name(static_cast<size_t>(n));
  auto add_opponents = [&](OpponentTotals& sums, int opponent, int64_t each) {
    const size_t from = begin[static_cast<size_t>(opponent - 1)];
    const size_t to = begin[static_cast<size_t>(opponent)];
    if (to == from + 1 && runs[from].entries * each == 1) {
      sums.OpponentSum = sums.OpponentSum + runs[from].value;
      sums.OpponentCount = data::Add16(sums.OpponentCount, 1);
      return;
    }
    for (size_t r = from; r < to; ++r) {
      const int64_t additions = runs[r].entries * each;
      // AddRepeatedly's own first step: one addition, or one that changes
      // nothing (a value of 0), ends it.
      const float once = sums.OpponentSum + runs[r].value;
      if (additions == 1) {
        sums.OpponentSum = once;
      } else if (std::bit_cast<uint32_t>(once) != std::bit_cast<uint32_t>(sums.OpponentSum)) {
        sums.OpponentSum = AddRepeatedly(sums.OpponentSum, runs[r].value, additions);
      }
      sums.OpponentCount =
          data::Add16(sums.OpponentCount, static_cast<int16_t>(static_cast<uint16_t>(additions)));
    }
  };
  for (const Sides& s : taken_) {
    if (s.team1 == 0 || s.team2 == 0) {
      continue;  // an unlisted team is no opponent, and its opponent meets no one
    }
    if (s.same_name) {
      add_opponents(by_name[static_cast<size_t>(s.team1 - 1)], s.team2, 2);
    } else {
      add_opponents(by_name[static_cast<size_t>(s.team1 - 1)], s.team2, 1);
      add_opponents(by_name[static_cast<size_t>(s.team2 - 1)], s.team1, 1);
    }
  }
  std::vector<OpponentTotals> totals(by_name.size());
  for (int p = 1; p <= n; ++p) {
    totals[static_cast<size_t>(p - 1)] = by_name[static_cast<size_t>(teams.LastOf(p) - 1)];
  }
  return totals;
}

PickRatings RecordWalk::PowerRatings() const {
  return PickRatingsFrom(points_,
                         [this](const std::vector<float>& values) { return SumOpponents(values); });
}

}  // namespace predict

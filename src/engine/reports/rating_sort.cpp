#include "reports/rating_sort.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace reports {

namespace {

// Positions are 1-based, as the table is numbered on the screen.
struct Range {
  int low;
  int high;
};

// The highest and the lowest rating of every block of positions, so the
// partition finds the next entry it stops at without stepping over the
// entries between. A NaN rating compares false with everything, so it is
// never an entry the partition stops at: it counts as neither high nor low.
class RatingTree {
 public:
  explicit RatingTree(const std::vector<RankingEntry>& table)
      : n_(static_cast<int>(table.size())) {
    size_ = 1;
    while (size_ < n_) {
      size_ *= 2;
    }
    high_.assign(static_cast<size_t>(2 * size_), -kInf);
    low_.assign(static_cast<size_t>(2 * size_), kInf);
    for (int p = 1; p <= n_; ++p) {
      Leaf(p, table[static_cast<size_t>(p - 1)].rating);
    }
    for (int node = size_ - 1; node >= 1; --node) {
      Pull(node);
    }
  }
  void Set(int position, float rating) {
    Leaf(position, rating);
    for (int node = (size_ + position - 1) / 2; node >= 1; node /= 2) {
      Pull(node);
    }
  }
  // The last position of from..to whose rating is above `pivot` (pivot < it), or 0.
  int LastAbove(int from, int to, float pivot) const {
    return from > to ? 0 : LastAbove(1, 1, size_, from, to, pivot);
  }
  // The first position of from..to whose rating is below `pivot` (it < pivot), or 0.
  int FirstBelow(int from, int to, float pivot) const {
    return from > to ? 0 : FirstBelow(1, 1, size_, from, to, pivot);
  }

 private:
  static constexpr float kInf = std::numeric_limits<float>::infinity();

  void Leaf(int position, float rating) {
    const auto at = static_cast<size_t>(size_ + position - 1);
    high_[at] = std::isnan(rating) ? -kInf : rating;
    low_[at] = std::isnan(rating) ? kInf : rating;
  }
  void Pull(int node) {
    const auto at = static_cast<size_t>(node);
    high_[at] = std::max(high_[2 * at], high_[2 * at + 1]);
    low_[at] = std::min(low_[2 * at], low_[2 * at + 1]);
  }
  int LastAbove(int node, int l, int r, int from, int to, float pivot) const {
    if (r < from || l > to || !(pivot < high_[static_cast<size_t>(node)])) {
      return 0;
    }
    if (l == r) {
      return l;
    }
    const int mid = (l + r) / 2;
    if (const int found = LastAbove(2 * node + 1, mid + 1, r, from, to, pivot)) {
      return found;
    }
    return LastAbove(2 * node, l, mid, from, to, pivot);
  }
  int FirstBelow(int node, int l, int r, int from, int to, float pivot) const {
    if (r < from || l > to || !(low_[static_cast<size_t>(node)] < pivot)) {
      return 0;
    }
    if (l == r) {
      return l;
    }
    const int mid = (l + r) / 2;
    if (const int found = FirstBelow(2 * node, l, mid, from, to, pivot)) {
      return found;
    }
    return FirstBelow(2 * node + 1, mid + 1, r, from, to, pivot);
  }

  int n_;
  int size_;
  std::vector<float> high_;
  std::vector<float> low_;
};

// The table with its rating tree. A walk looks at a few entries itself
// first, which is all most walks need; only a long walk asks the tree, and
// the tree catches up with the swaps made since it was last asked just then.
class Positions {
 public:
  explicit Positions(std::vector<RankingEntry>& table) : table_(table), tree_(table) {}
  float Rating(int position) const { return table_[static_cast<size_t>(position - 1)].rating; }
  void Swap(int a, int b) {
    std::swap(table_[static_cast<size_t>(a - 1)], table_[static_cast<size_t>(b - 1)]);
    if (!stale_all_) {
      stale_.push_back(a);
      stale_.push_back(b);
      if (stale_.size() > table_.size() / 8 + 64) {
        stale_all_ = true;
        stale_.clear();
      }
    }
  }
  // The last position of from..to rating above `pivot`, or 0.
  int LastAbove(int from, int to, float pivot) {
    const int stop = std::max(from, to - kWalk + 1);
    for (int p = to; p >= stop; --p) {
      if (pivot < Rating(p)) {
        return p;
      }
    }
    return stop > from ? Current().LastAbove(from, stop - 1, pivot) : 0;
  }
  // The first position of from..to rating below `pivot`, or 0.
  int FirstBelow(int from, int to, float pivot) {
    const int stop = std::min(to, from + kWalk - 1);
    for (int p = from; p <= stop; ++p) {
      if (Rating(p) < pivot) {
        return p;
      }
    }
    return stop < to ? Current().FirstBelow(stop + 1, to, pivot) : 0;
  }

 private:
  static constexpr int kWalk = 64;

  const RatingTree& Current() {
    if (stale_all_) {
      tree_ = RatingTree(table_);
      stale_all_ = false;
    }
    for (int p : stale_) {
      tree_.Set(p, Rating(p));
    }
    stale_.clear();
    return tree_;
  }

  std::vector<RankingEntry>& table_;
  RatingTree tree_;
  std::vector<int> stale_;
  bool stale_all_ = false;
};

// Short ranges: each entry sinks past the entries that rate lower than it.
void ExchangeSort(Positions& at, int low, int high) {
  for (int i = low + 1; i <= high; ++i) {
    for (int k = i - 1; k >= low; --k) {
      if (at.Rating(k) < at.Rating(k + 1)) {
        at.Swap(k, k + 1);
      }
    }
  }
}

// Moves the pivot, the entry first at `low`, between the entries rating
// higher and lower, swapping it from one end of the open range to the
// other. Returns the two ends (i, j) of the parts left and right of it.
//
// Step by step, j walks down from the top until the pivot rates below the
// entry there; they swap, and i walks up until the entry there rates below
// the pivot; they swap back; and so on while i < j. A long walk is made as
// a search of the rating tree, which lands on the same entry.
Range Partition(Positions& at, int low, int high) {
  const float pivot = at.Rating(low);
  int i = low;
  int j = high;
  do {
    const int above = at.LastAbove(i + 1, j, pivot);
    if (above == 0) {
      j = i;  // j walked down to the pivot
      break;
    }
    j = above;
    at.Swap(i, j);
    const int below = at.FirstBelow(i + 1, j - 1, pivot);
    if (below == 0) {
      i = j;  // i walked up to the pivot
    } else {
      i = below;
      at.Swap(i, j);
    }
    --j;
  } while (i < j);
  ++j;
  return {i, j};
}

}  // namespace

void SortByRating(std::vector<RankingEntry>& table) {
  const int n = static_cast<int>(table.size());
  if (n == 0) {
    return;
  }
  Positions at(table);
  // The first range pushed stays at the bottom of the stack; popping it
  // again means every range has been sorted.
  std::vector<Range> stack{{1, n}};
  int low = 1;
  int high = n;
  for (;;) {
    bool needs_partition = true;
    if (high - low < 9) {
      if (high == low) {
        const Range top = stack.back();
        stack.pop_back();
        low = top.low;
        high = top.high;
        if (stack.empty()) {
          return;
        }
        needs_partition = false;
      } else {
        ExchangeSort(at, low, high);
      }
    }
    if (needs_partition) {
      const Range ends = Partition(at, low, high);
      const int i = ends.low;
      const int j = ends.high;
      // The larger part waits on the stack; the smaller one goes on.
      if (i - low < high - j) {
        stack.push_back({j, high});
        high = i;
      } else {
        stack.push_back({low, i});
        low = j;
      }
    }
  }
}

std::vector<RankingEntry> RankTeams(const data::TeamList& teams,
                                    const std::vector<data::GameRecord>& games, bool super,
                                    const predict::Progress& records,
                                    const predict::Progress& teams_progress) {
  const data::GameSides sides = teams.FindTeams(games);
  const std::vector<predict::TeamTotals> base =
      predict::ComputeBaseRatings(teams, games, sides, records);
  std::vector<RankingEntry> table(static_cast<size_t>(teams.size()));
  for (int t = 1; t <= teams.size(); ++t) {
    table[static_cast<size_t>(t - 1)] = {base[static_cast<size_t>(t - 1)].BaseRating,
                                         teams.Name(t)};
  }
  if (super) {
    const std::vector<float> ratings =
        predict::ComputeSuperRatings(teams, games, sides, base, teams_progress);
    for (size_t t = 0; t < ratings.size(); ++t) {
      table[t].rating = ratings[t];
    }
  }
  SortByRating(table);
  return table;
}

}  // namespace reports

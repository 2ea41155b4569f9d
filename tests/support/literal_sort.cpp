#include "support/literal_sort.h"

#include <utility>

namespace testing_support {

using reports::RankingEntry;

namespace {

// Positions are 1-based, as the table is numbered on the screen.
struct Range {
  int low;
  int high;
};

class Positions {
 public:
  explicit Positions(std::vector<RankingEntry>& table) : table_(table) {}
  float Rating(int position) const { return table_[static_cast<size_t>(position - 1)].rating; }
  void Swap(int a, int b) {
    std::swap(table_[static_cast<size_t>(a - 1)], table_[static_cast<size_t>(b - 1)]);
  }

 private:
  std::vector<RankingEntry>& table_;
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
Range Partition(Positions& at, int low, int high) {
  int i = low;
  int j = high;
  do {
    if (at.Rating(i) < at.Rating(j)) {
      at.Swap(i, j);
      for (;;) {
        ++i;
        if (i >= j) {
          break;
        }
        if (at.Rating(j) > at.Rating(i)) {
          at.Swap(i, j);
          break;
        }
      }
    }
    --j;
  } while (i < j);
  ++j;
  return {i, j};
}

}  // namespace

void LiteralSortByRating(std::vector<RankingEntry>& table) {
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

}  // namespace testing_support

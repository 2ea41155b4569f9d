#include "reports/rating_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <cmath>
#include <limits>
#include <vector>

#include "support/literal_sort.h"

namespace reports {
namespace {

// A table of one-letter teams "A", "B", ... with the given ratings.
std::vector<RankingEntry> Table(const std::vector<float>& ratings) {
  std::vector<RankingEntry> table;
  for (size_t i = 0; i < ratings.size(); ++i) {
    table.push_back({ratings[i], data::NameText::From(std::string(1, static_cast<char>('A' + i)))});
  }
  return table;
}

std::string Order(const std::vector<RankingEntry>& table) {
  std::string order;
  for (const RankingEntry& e : table) {
    order += e.name.bytes[0];
  }
  return order;
}

TEST(SortByRating, OrdersTiesAsTheRangeStackLeavesThem) {
  struct Case {
    const char* name;
    std::vector<float> ratings;
    const char* order;
  };
  const Case kCases[] = {
      {"empty table", {}, ""},
      {"one team", {100.0f}, "A"},
      {"all equal, fewer than 12: file order", {100, 100, 100, 100, 100}, "ABCDE"},
      {"all equal, 13 teams: file order", std::vector<float>(13, 100.0f), "ABCDEFGHIJKLM"},
      {"short range sorts like an exchange sort, equals kept in order",
       {98, 104.5f, 98, 110, 104.5f, -3},
       "DBEACF"},
      // With 12 teams the first partition swaps the pivot A with C, and the
      // rest of the range is never disturbed, so B comes out before A.
      {"12 teams, pivot carried past its equal",
       {100, 100, 110, 100, 100, 100, 100, 100, 100, 100, 100, 100},
       "CBADEFGHIJKL"},
      // With 13 teams the low pivot A travels to the end, M takes the top
      // and is then swapped down behind E, ahead of F to L.
      {"13 teams, last team moved ahead of its equals",
       {90, 100, 100, 100, 120, 100, 100, 100, 100, 100, 100, 100, 100},
       "EBCDMFGHIJKLA"},
      {"12 teams in rising order", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "LKJIHGFEDCBA"},
      // Exchange sort of 1..3 moves C up twice (ACB, CAB); the partitions
      // and the exchange sort of 2..3 that follow swap nothing.
      {"3 teams, the best last", {100, 100, 101}, "CAB"},
      // Ten teams are one too many for the exchange sort, so the partition
      // of 1..10 comes first: J (102) and A (100) trade places and A stays
      // last. Partitioning 1..10 again swaps nothing and leaves 2..10 to the
      // exchange sort, where G and then I climb past the 100s: JGBCDEFHIA
      // after G, JGIBCDEFHA after I. Every later range is already sorted.
      {"10 teams, partition before the exchange sort",
       {100, 100, 100, 100, 100, 100, 102, 100, 102, 102},
       "JGIBCDEFHA"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<RankingEntry> table = Table(c.ratings);
    SortByRating(table);
    EXPECT_EQ(Order(table), c.order);
  }
}

TEST(SortByRating, KeepsRatingAndNameTogether) {
  std::vector<RankingEntry> table = Table({101.5f, 99.0f, 107.8f, 100.0f});
  SortByRating(table);
  ASSERT_EQ(Order(table), "CADB");
  EXPECT_EQ(table[0].rating, 107.8f);
  EXPECT_EQ(table[3].rating, 99.0f);
}

// Sizes around the short-range limit and beyond a full team file, with
// many ties: the result is a descending permutation of the input.
TEST(SortByRating, SortsEverySizeIntoDescendingOrder) {
  std::mt19937 random(1994);
  for (int n : {2, 9, 10, 11, 12, 13, 25, 86, 87, 400}) {
    for (int round = 0; round < 20; ++round) {
      SCOPED_TRACE(n);
      std::vector<RankingEntry> table;
      for (int i = 0; i < n; ++i) {
        const float rating = 90.0f + static_cast<float>(random() % 12) / 2.0f;
        table.push_back({rating, data::NameText::From(std::to_string(i))});
      }
      std::vector<RankingEntry> sorted = table;
      SortByRating(sorted);
      EXPECT_TRUE(std::is_sorted(
          sorted.begin(), sorted.end(),
          [](const RankingEntry& a, const RankingEntry& b) { return a.rating > b.rating; }));
      const auto by_name = [](const RankingEntry& a, const RankingEntry& b) {
        return a.name < b.name;
      };
      std::vector<RankingEntry> before = table;
      std::sort(before.begin(), before.end(), by_name);
      std::sort(sorted.begin(), sorted.end(), by_name);
      for (size_t i = 0; i < before.size(); ++i) {
        ASSERT_EQ(before[i].name, sorted[i].name);
        ASSERT_EQ(before[i].rating, sorted[i].rating);
      }
    }
  }
}

// The sort searches for the entries its partition stops at instead of
// stepping over the others; the order it leaves, ties included, must be the
// one the step-by-step sort leaves, for every list the written sort can hold.
TEST(SortByRating, LeavesEveryTableInTheOrderOfTheStepByStepSort) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const float kInf = std::numeric_limits<float>::infinity();
  struct Kind {
    const char* name;
    int distinct;     // ratings drawn from this many values; 0 for any value
    bool special;     // NaN, infinities and both zeros mixed in
  };
  const Kind kKinds[] = {{"all tied", 1, false},          {"two values", 2, false},
                         {"three values", 3, false},      {"ten values", 10, false},
                         {"half points", 40, false},      {"any value", 0, false},
                         {"ties and odd values", 4, true}};
  std::mt19937 random(86);
  for (const Kind& kind : kKinds) {
    for (int n : {1, 2, 9, 10, 11, 12, 13, 30, 86, 87, 250, 1000, 4000}) {
      for (int round = 0; round < 6; ++round) {
        std::vector<RankingEntry> table;
        for (int i = 0; i < n; ++i) {
          float rating = kind.distinct == 0
                             ? std::uniform_real_distribution<float>(-50.0f, 250.0f)(random)
                             : 100.0f + static_cast<float>(random() % kind.distinct) / 2.0f;
          if (kind.special && random() % 5 == 0) {
            const float odd[] = {kNaN, kInf, -kInf, 0.0f, -0.0f};
            rating = odd[random() % 5];
          }
          table.push_back({rating, data::NameText::From(std::to_string(i))});
        }
        std::vector<RankingEntry> fast = table;
        std::vector<RankingEntry> literal = table;
        SortByRating(fast);
        testing_support::LiteralSortByRating(literal);
        bool same = true;
        for (int i = 0; i < n && same; ++i) {
          same = fast[static_cast<size_t>(i)].name == literal[static_cast<size_t>(i)].name;
        }
        EXPECT_TRUE(same) << kind.name << ", " << n << " teams, round " << round;
      }
    }
  }
}

}  // namespace
}  // namespace reports

/*
 * Checks name lookup in data::TeamList, first on a small hand-written list, then on lists with no
 * entries, and last on 30000 generated names compared with a std::map built beside it. Entry
 * numbers count from 1, which leaves 0 to mean that a name is not found. Find gives the last entry
 * of a name, and SameName takes an entry number and gives all the entries that share its name.
 */
#include "data/team_list.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace data {
namespace {

// Every entry named `name`, in index order: the same-name entries of the
// last one found.
std::vector<int> All(const TeamList& list, std::string_view name) {
  const int last = list.Find(NameText::From(name));
  // 0 is no entry number, so it must not go on to SameName.
  if (last == 0) {
    return {};
  }
  const std::span<const int> found = list.SameName(last);
  return std::vector<int>(found.begin(), found.end());
}

TEST(TeamList, MatchesWholeFieldsAndTheLastEntryWins) {
  // Names alike but for case, a leading space or the last of the 14 bytes.
  const TeamList list(std::vector<NameText>{
      NameText::From("ALPHA"), NameText::From("BETA"), NameText::From("ALPHA"),
      NameText::From("alpha"), NameText::From(" ALPHA"), NameText::From("ABCDEFGHIJKLMN"),
      NameText::From("ABCDEFGHIJKLMO"), NameText::From("ALPHA")});
  struct Case {
    const char* name;
    int last;
    std::vector<int> all;
  };
  const Case kCases[] = {
      {"ALPHA", 8, {1, 3, 8}},
      {"BETA", 2, {2}},
      {"alpha", 4, {4}},
      {" ALPHA", 5, {5}},
      {"ABCDEFGHIJKLMN", 6, {6}},
      {"ABCDEFGHIJKLMO", 7, {7}},
      {"ABCDEFGHIJKLMNX", 6, {6}},  // cut to 14 bytes
      {"GAMMA", 0, {}},
      {"", 0, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(list.Find(NameText::From(c.name)), c.last);
    EXPECT_EQ(All(list, c.name), c.all);
  }
}

TEST(TeamList, EmptyListsFindNothing) {
  const TeamList unset;
  EXPECT_EQ(unset.Find(NameText::From("ALPHA")), 0);
  EXPECT_TRUE(All(unset, "ALPHA").empty());
  const TeamList none(std::vector<NameText>{});
  EXPECT_EQ(none.size(), 0);
  EXPECT_EQ(none.Find(NameText()), 0);
}

TEST(TeamList, LargeListsAgreeWithAPlainIndex) {
  // Many names standing several times, some only a byte apart.
  std::mt19937 rng(7);
  std::vector<NameText> names;
  for (int i = 0; i < 30000; ++i) {
    const uint32_t n = rng() % 9000;
    std::string name = "T" + std::to_string(n);
    // Two fillers for 9000 numbers make at most 18000 different names, so 30000 entries are bound
    // to repeat some.
    name.resize(14, rng() % 2 == 0 ? ' ' : '.');
    names.push_back(NameText::From(name));
  }
  const TeamList list(names);
  std::map<std::string, std::vector<int>> plain;
  for (size_t i = 0; i < names.size(); ++i) {
    // Appending in index order keeps each vector ascending, so its back() is the entry Find must
    // return.
    plain[names[i].str()].push_back(static_cast<int>(i + 1));
  }
  for (const auto& [name, entries] : plain) {
    ASSERT_EQ(list.Find(NameText::From(name)), entries.back()) << name;
    ASSERT_EQ(All(list, name), entries) << name;
    // Any entry of a name must lead to the whole group, not just the last one.
    for (int entry : entries) {
      ASSERT_EQ(list.LastOf(entry), entries.back()) << name;
      const std::span<const int> same = list.SameName(entry);
      ASSERT_EQ(std::vector<int>(same.begin(), same.end()), entries) << name;
    }
  }
  // The list draws its numbers from 0 to 8999, so none of these names is in it.
  for (uint32_t n = 9000; n < 9100; ++n) {
    EXPECT_EQ(list.Find(NameText::From("T" + std::to_string(n))), 0);
  }
}

}  // namespace
}  // namespace data

/*
 * Checks the rating functions in two ways: small seasons with figures worked out by hand, and
 * bit-for-bit comparison with plain reference loops on sample, random and crowded seasons.
 * ExpectSameAsLiteral does most of the second kind: it computes base ratings on both sides,
 * compares them, then feeds each side's own base ratings into its super rating pass. SumOpponents
 * has its own slow counterpart here, OpponentsEntryByEntry, run on long lists of repeated names.
 * Exact bits matter because float sums depend on the order and number of additions.
 */
#include "predict/power_rating.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "data/season_files.h"
#include "data/team_list.h"
#include "shell/number_format.h"
#include "support/literal_reference.h"
#include "support/random_season.h"
#include "support/season_fixture.h"

namespace predict {
namespace {

using testing_support::MakeGame;

// Keeps the order and any duplicates, since a team's place in this list is its index in the
// results the tests look up.
std::vector<data::NameText> Names(const std::vector<std::string_view>& names) {
  std::vector<data::NameText> list;
  for (std::string_view n : names) {
    list.push_back(data::NameText::From(n));
  }
  return list;
}

// Comparing floats with == would accept 0.0f for -0.0f and reject two identical NaNs; comparing
// the bit patterns does neither.
uint32_t Bits(float f) {
  return std::bit_cast<uint32_t>(f);
}

// Compares the engine with the written loops value by value, bit for bit.
void ExpectSameAsLiteral(const std::vector<data::NameText>& names,
                         const std::vector<data::GameRecord>& games) {
  const data::TeamList teams(names);
  const std::vector<TeamTotals> base = ComputeBaseRatings(teams, games);
  const testing_support::LiteralTotals literal = testing_support::LiteralBaseRatings(names, games);
  // A fatal assertion in this helper leaves the helper but not the calling test; it is fatal so
  // that the loop below cannot index past the end.
  ASSERT_EQ(base.size(), names.size());
  std::vector<float> literal_base = literal.BaseRating;
  for (size_t t = 0; t < names.size(); ++t) {
    SCOPED_TRACE(t + 1);
    EXPECT_EQ(base[t].GamesPlayed, literal.GamesPlayed[t]);
    EXPECT_EQ(base[t].PointsFor, literal.PointsFor[t]);
    EXPECT_EQ(base[t].PointsAgainst, literal.PointsAgainst[t]);
    EXPECT_EQ(Bits(base[t].BaseRating), Bits(literal_base[t]));
  }
  // Each side continues from its own base ratings. The checks above are not fatal, so one wrong
  // base rating can also show up here in the teams that met that team; read the first failure
  // first.
  const std::vector<float> super = ComputeSuperRatings(teams, games, base);
  const std::vector<float> literal_super =
      testing_support::LiteralSuperRatings(names, games, literal_base);
  ASSERT_EQ(super.size(), names.size());
  for (size_t t = 0; t < names.size(); ++t) {
    SCOPED_TRACE(t + 1);
    EXPECT_EQ(Bits(super[t]), Bits(literal_super[t]));
  }
}

TEST(PowerRating, WorkedExample) {
  // 35-14 and 10-17 played, a third game still to come: base 100 + 14 / 2.
  const std::vector<data::NameText> names = Names({"HERO", "ALPHA", "BETA", "GAMMA"});
  const std::vector<data::GameRecord> games = {
      MakeGame(1, "HERO", 35, "ALPHA", 14),
      MakeGame(2, "BETA", 17, "HERO", 10),
      MakeGame(3, "HERO", 0, "GAMMA", 0),
  };
  const data::TeamList teams(names);
  std::vector<TeamTotals> base = ComputeBaseRatings(teams, games);
  // The 0-0 record for week 3 is not counted as played, so three records give 2 games and a base
  // of 100 + (45 - 31) / 2 = 107.
  EXPECT_EQ(base[0].GamesPlayed, 2);
  EXPECT_EQ(base[0].PointsFor, 45);
  EXPECT_EQ(base[0].PointsAgainst, 31);
  EXPECT_EQ(base[0].BaseRating, 107.0f);
  EXPECT_EQ(base[3].BaseRating, 100.0f);  // no played game
  // Opponents rated 104.0, 98.5 and 100.0: 302.5 / 3 - 100 + 107.
  base[1].BaseRating = 104.0f;
  base[2].BaseRating = 98.5f;
  // The unplayed GAMMA game still counts as a meeting here: three opponents are averaged, although
  // only two games went into HERO's base rating.
  const std::vector<float> super = ComputeSuperRatings(teams, games, base);
  EXPECT_NEAR(super[0], 107.8333f, 1e-4f);
  EXPECT_EQ(shell::Picture(super[0], "###.#"), "107.8");
}

TEST(PowerRating, CountingRules) {
  const std::vector<data::NameText> names = Names({"TWIN", "SOLO", "TWIN", "IDLE"});
  const std::vector<data::GameRecord> games = {
      MakeGame(1, "TWIN", 3, "SOLO", 0),      // a shutout is played
      MakeGame(2, "SOLO", 0, "STRANGER", 0),  // unplayed, opponent unlisted
      MakeGame(3, "STRANGER", 10, "SOLO", 40),
  };
  const data::TeamList teams(names);
  const std::vector<TeamTotals> base = ComputeBaseRatings(teams, games);
  // The earlier entry of a doubled name keeps zero counts.
  EXPECT_EQ(base[0].GamesPlayed, 0);
  // With no games counted the base stays at 100; nothing is divided by the zero count.
  EXPECT_EQ(base[0].BaseRating, 100.0f);
  EXPECT_EQ(base[2].GamesPlayed, 1);
  EXPECT_EQ(base[2].BaseRating, 103.0f);
  // SOLO: 0-3 and 40-10 played, the 0-0 game not: (40 - 13) / 2 + 100.
  EXPECT_EQ(base[1].GamesPlayed, 2);
  EXPECT_EQ(base[1].BaseRating, 113.5f);
  // SOLO's opponents sum to 203 over 2 entries, an average of 101.5, so its super rating is 113.5
  // + 1.5 = 115. The two STRANGER games add to neither the sum nor the count.
  const std::vector<float> super = ComputeSuperRatings(teams, games, base);
  // SOLO meets both TWIN entries (100 + 103) and no unlisted team: 101.5.
  EXPECT_EQ(super[1], 113.5f + (101.5f + -100.0f));
  // Both TWIN entries see SOLO once.
  EXPECT_EQ(super[0], 100.0f + 13.5f);
  // The opponent part, 113.5 - 100, is shared by both TWIN entries, but each adds it to its own
  // base, giving 113.5 and 116.5.
  EXPECT_EQ(super[2], 103.0f + 13.5f);
  // A team in no game keeps its base rating.
  EXPECT_EQ(super[3], 100.0f);
}

TEST(PowerRating, ProgressCallbacks) {
  const std::vector<data::NameText> names = Names({"A", "B", "C"});
  const std::vector<data::GameRecord> games = {MakeGame(1, "A", 7, "B", 3),
                                               MakeGame(2, "B", 7, "C", 3)};
  const data::TeamList teams(names);
  std::vector<std::pair<int, int>> calls;
  auto record = [&calls](int n, int count) { calls.emplace_back(n, count); };
  const std::vector<TeamTotals> base = ComputeBaseRatings(teams, games, record);
  // Base ratings report once per game record (2 here), super ratings once per team (3 here), both
  // counting from 1.
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
  calls.clear();
  ComputeSuperRatings(teams, games, base, record);
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

TEST(PowerRating, SameNameOnBothSidesCountsFromBothSides) {
  const std::vector<data::NameText> names = Names({"SELF", "OTHER", "SELF"});
  const std::vector<data::GameRecord> games = {MakeGame(1, "SELF", 21, "SELF", 14),
                                               MakeGame(2, "OTHER", 10, "SELF", 3)};
  ExpectSameAsLiteral(names, games);
}

TEST(PowerRating, BitIdenticalToWrittenLoopsOnSampleSeason) {
  const auto games = data::Season::Open(VARSITRON_SAMPLE_DIR).ReadGames();
  const auto teams = data::Season::Open(VARSITRON_SAMPLE_DIR).ReadTeams();
  ASSERT_TRUE(games.ok()) << games.error();
  ASSERT_TRUE(teams.ok()) << teams.error();
  // Guards against a nearly empty sample, with which the comparison would pass without proving
  // much.
  ASSERT_GT(games->size(), 100u);
  std::vector<data::NameText> names;
  for (const data::TeamRecord& t : *teams) {
    names.push_back(t.TeamName);
  }
  ExpectSameAsLiteral(names, *games);
}

TEST(PowerRating, BitIdenticalToWrittenLoopsOnRandomSeasons) {
  struct Case {
    uint32_t seed;
    int teams;
    int games;
  };
  // The seasons include one without games and one where 5 teams share 400 games, so opponents
  // repeat often.
  const Case kCases[] = {{1, 20, 150}, {2, 86, 700}, {3, 5, 400}, {4, 40, 0}, {5, 120, 2000}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.seed);
    const testing_support::RandomSeason season =
        testing_support::MakeRandomSeason(c.seed, c.teams, c.games);
    ExpectSameAsLiteral(season.teams, season.games);
  }
}

// The per-entry loop that SumOpponents shortens: every record adds the value
// of each entry of the opponent's name, one addition per entry (two in a row
// for a name on both sides), once per name and copied to all its entries.
std::vector<OpponentTotals> OpponentsEntryByEntry(const data::TeamList& teams,
                                                  const std::vector<data::GameRecord>& games,
                                                  const std::vector<float>& values,
                                                  int week_limit) {
  // Sums are kept once per name, in the slot of the last entry carrying that name; the slots of
  // earlier duplicates stay at zero until the copy at the end.
  std::vector<OpponentTotals> by_name(static_cast<size_t>(teams.size()));
  auto add = [&](OpponentTotals& sums, std::span<const int> opponents, int each) {
    for (int h : opponents) {
      for (int k = 0; k < each; ++k) {
        // One addition per entry, each rounded on its own. Multiplying a value by its number of
        // repeats could round differently and would no longer be a bit-exact reference.
        sums.OpponentSum = sums.OpponentSum + values[static_cast<size_t>(h - 1)];
        sums.OpponentCount = data::Add16(sums.OpponentCount, 1);
      }
    }
  };
  for (const data::GameRecord& game : games) {
    // The limit is exclusive: with week_limit 9, weeks up to 8 count.
    if (game.Week >= week_limit) {
      continue;
    }
    const auto all_named = [&teams](const data::NameText& name) {
      const int last = teams.Find(name);
      return last == 0 ? std::span<const int>() : teams.SameName(last);
    };
    const std::span<const int> first = all_named(game.Team1);
    const std::span<const int> second = all_named(game.Team2);
    // If either name is unlisted the game is dropped for both sides, so the listed team gets no
    // opponent from it.
    if (first.empty() || second.empty()) {
      continue;
    }
    // Both spans are the same list here. For entries a and b the order must be a, a, b, b; two
    // passes with 1 would add a, b, a, b and might round differently.
    if (game.Team1 == game.Team2) {
      add(by_name[static_cast<size_t>(first.back() - 1)], second, 2);
    } else {
      add(by_name[static_cast<size_t>(first.back() - 1)], second, 1);
      add(by_name[static_cast<size_t>(second.back() - 1)], first, 1);
    }
  }
  std::vector<OpponentTotals> totals;
  for (int p = 1; p <= teams.size(); ++p) {
    // Find must return the same entry that back() chose when storing, or a repeated name would
    // read an unused slot.
    totals.push_back(by_name[static_cast<size_t>(teams.Find(teams.Name(p)) - 1)]);
  }
  return totals;
}

TEST(PowerRating, CrowdedListsBitIdenticalToWrittenLoops) {
  // Few names, each many times over, with tied games.
  for (uint32_t seed : {21u, 22u, 23u}) {
    SCOPED_TRACE(seed);
    // Seeds 21, 22 and 23 give 2, 3 and 4 names spread over 70 entries.
    const auto season = testing_support::MakeCrowdedSeason(seed, 1 + seed % 5, 70, 400);
    ExpectSameAsLiteral(season.teams, season.games);
  }
}

TEST(SumOpponents, CrowdedListsSameAsEntryByEntry) {
  struct Case {
    uint32_t seed;
    int names;
    int entries;
    int games;
    int week_limit;
    bool base_ratings;  // otherwise values in runs of every length
  };
  const Case kCases[] = {
      {31, 3, 6000, 3000, kAllWeeks, true},  {32, 1, 5000, 200, kAllWeeks, true},
      {33, 8, 4000, 5000, 9, true},          {34, 4, 6000, 3000, kAllWeeks, false},
      {35, 2, 3000, 4000, 6, false},         {36, 12, 300, 20000, kAllWeeks, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.seed);
    const auto season = testing_support::MakeCrowdedSeason(c.seed, c.names, c.entries, c.games);
    const data::TeamList teams(season.teams);
    std::vector<float> values;
    if (c.base_ratings) {
      for (const TeamTotals& t : ComputeBaseRatings(teams, season.games)) {
        values.push_back(t.BaseRating);
      }
    } else {
      // Sizes far apart and signs mixed, so the sums pass through many binades
      // and cross zero; runs of one value from 1 to 600 entries.
      const float kValues[] = {100.0f, 99.5f, 0.1f, -3.25f, 1.0e-3f, 107.8333f, -250.0f, 0.0f};
      std::mt19937 rng(c.seed);
      while (values.size() < season.teams.size()) {
        const float value = kValues[rng() % 8];
        // Runs last 1 to 600 entries, and the size check cuts the last one short so that there is
        // exactly one value per team entry.
        for (uint32_t k = 1 + rng() % 600; k > 0 && values.size() < season.teams.size(); --k) {
          values.push_back(value);
        }
      }
    }
    const std::vector<OpponentTotals> fast = SumOpponents(teams, season.games, values, c.week_limit);
    const std::vector<OpponentTotals> slow =
        OpponentsEntryByEntry(teams, season.games, values, c.week_limit);
    ASSERT_EQ(fast.size(), slow.size());
    for (size_t t = 0; t < fast.size(); ++t) {
      SCOPED_TRACE(t + 1);
      // Fatal, so a difference stops the test at the first bad entry instead of printing
      // thousands.
      ASSERT_EQ(Bits(fast[t].OpponentSum), Bits(slow[t].OpponentSum));
      ASSERT_EQ(fast[t].OpponentCount, slow[t].OpponentCount);
    }
  }
}

TEST(PowerRating, SixteenBitCountersWrap) {
  // 700 wins by 50 points: 35000 points for wraps to a negative 16-bit sum.
  const std::vector<data::NameText> names = Names({"BIG", "SMALL"});
  // The sum passes 32767 at game 656 (656 * 50 = 32800) and ends at 35000 - 65536 = -30536.
  std::vector<data::GameRecord> games(700, MakeGame(1, "BIG", 50, "SMALL", 0));
  ExpectSameAsLiteral(names, games);
  const std::vector<TeamTotals> base = ComputeBaseRatings(data::TeamList(names), games);
  EXPECT_EQ(base[0].PointsFor, static_cast<int16_t>(35000 - 65536));
}

}  // namespace
}  // namespace predict

// Engine timings on synthetic seasons of 10^3 to 10^6 game records with 86,
// 1,000 and 10,000 teams, and the rating sort on tables full of ties. The ratings computed with one pass per team run
// only at the sizes where they finish in reasonable time.

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <utility>

#include "data/team_list.h"
#include "data/week_table.h"
#include "predict/power_picks.h"
#include "predict/power_rating.h"
#include "predict/week_picks.h"
#include "reports/rating_sort.h"
#include "support/literal_reference.h"
#include "support/literal_sort.h"
#include "support/random_season.h"

namespace {

// Times the rating, picking and sorting code over a grid of sizes. The season benchmarks take a
// team count and a game count as arguments and get their season from SeasonOf before the timed
// loop, so building it is not measured. The literal variants run on the same seasons as the engine
// code, but only up to lower size caps. The two sort benchmarks use TiedTable instead and take a
// table length and a number of distinct ratings.
constexpr int16_t kWeek = 8;

struct Season {
  testing_support::RandomSeason season;
  data::TeamList teams;
  std::vector<data::WeekGame> week_games;
};

// Seasons are built once per size and kept for every benchmark.
const Season& SeasonOf(int team_count, int game_count) {
  // A map keeps its nodes in place when others are added, so a reference handed out earlier stays
  // valid while later sizes are built.
  static std::map<std::pair<int, int>, Season> seasons;
  auto it = seasons.find({team_count, game_count});
  if (it == seasons.end()) {
    Season s;
    s.season = testing_support::MakeRandomSeason(7, team_count, game_count);
    s.teams = data::TeamList(s.season.teams);
    s.week_games = data::LoadWeekTable(s.season.games, kWeek);
    // The season is moved into the map, so its teams and week games must be derived before this
    // step and s must not be read after it.
    it = seasons.emplace(std::make_pair(team_count, game_count), std::move(s)).first;
  }
  return it->second;
}

// Each cap is the largest game count, itself included, registered for that team count; a cap of 0
// registers none. LiteralSizes therefore gets four sizes at 86 teams, three at 1,000 and none at
// 10,000, while EngineSizes gets all twelve.
void Sizes(benchmark::internal::Benchmark* b, int literal_cap_86, int literal_cap_1000,
           int cap_10000 = 0) {
  for (int teams : {86, 1000, 10000}) {
    for (int games : {1000, 10000, 100000, 1000000}) {
      // Any count other than 86 and 1,000 falls through to cap_10000, so a new team count in the
      // loop needs a case of its own here.
      const int cap = teams == 86 ? literal_cap_86 : teams == 1000 ? literal_cap_1000 : cap_10000;
      if (games <= cap) {
        b->Args({teams, games});
      }
    }
  }
  b->Unit(benchmark::kMillisecond);
}

void EngineSizes(benchmark::internal::Benchmark* b) {
  Sizes(b, 1000000, 1000000, 1000000);
}
void LiteralSizes(benchmark::internal::Benchmark* b) {
  Sizes(b, 1000000, 100000);
}

void BM_BaseAndSuperRatings(benchmark::State& state) {
  const Season& s = SeasonOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    // The super ratings take the base ratings as input, so both stages are inside the loop and the
    // time is their sum.
    const auto base = predict::ComputeBaseRatings(s.teams, s.season.games);
    benchmark::DoNotOptimize(predict::ComputeSuperRatings(s.teams, s.season.games, base));
  }
}
BENCHMARK(BM_BaseAndSuperRatings)->Apply(EngineSizes);

void BM_LiteralBaseAndSuperRatings(benchmark::State& state) {
  const Season& s = SeasonOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    const auto base = testing_support::LiteralBaseRatings(s.season.teams, s.season.games);
    benchmark::DoNotOptimize(
        testing_support::LiteralSuperRatings(s.season.teams, s.season.games, base.BaseRating));
  }
}
BENCHMARK(BM_LiteralBaseAndSuperRatings)->Apply(LiteralSizes);

void BM_QuickPredictWeek(benchmark::State& state) {
  const Season& s = SeasonOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    // The week's games were picked out in SeasonOf, so the time covers the picks alone.
    benchmark::DoNotOptimize(predict::QuickPicks(s.season.games, kWeek, s.week_games));
  }
  state.counters["week_games"] = static_cast<double>(s.week_games.size());
}
BENCHMARK(BM_QuickPredictWeek)->Apply(EngineSizes);

void BM_PowerPicks(benchmark::State& state) {
  const Season& s = SeasonOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    const auto ratings = predict::ComputePickRatings(s.teams, s.season.games, kWeek);
    benchmark::DoNotOptimize(predict::MakePowerPicks(s.teams, ratings.PickRating, s.week_games));
  }
}
BENCHMARK(BM_PowerPicks)->Apply(EngineSizes);

void BM_LiteralPickRatings(benchmark::State& state) {
  const Season& s = SeasonOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    // No picks are made here, so the counterpart is only the rating step of BM_PowerPicks, not its
    // whole time.
    benchmark::DoNotOptimize(
        testing_support::LiteralPickRating(s.season.teams, s.season.games, kWeek));
  }
}
BENCHMARK(BM_LiteralPickRatings)->Apply(LiteralSizes);

// A rankings table of n entries whose ratings take `distinct` values (0: any
// value), in a seeded random order.
std::vector<reports::RankingEntry> TiedTable(int n, int distinct) {
  // The constant seed gives both sort benchmarks the same table for the same arguments, so their
  // times can be compared.
  std::mt19937 random(94);
  std::vector<reports::RankingEntry> table(static_cast<size_t>(n));
  for (reports::RankingEntry& e : table) {
    // Testing for 0 first also keeps the remainder from dividing by zero. With distinct 1 every
    // rating is 100 and all entries tie; with 10 the ratings are whole numbers from 100 to 109.
    e.rating = distinct == 0 ? std::uniform_real_distribution<float>(50.0f, 150.0f)(random)
                             : 100.0f + static_cast<float>(random() % distinct);
  }
  return table;
}

void BM_SortByRating(benchmark::State& state) {
  const auto table = TiedTable(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    // The sort works in place, so each round needs a fresh copy or it would be given sorted input
    // from the second round on. The copy counts in the time.
    auto sorted = table;
    reports::SortByRating(sorted);
    benchmark::DoNotOptimize(sorted.data());
  }
}
BENCHMARK(BM_SortByRating)
    ->ArgsProduct({{10000, 100000, 300000}, {1, 2, 10, 0}})
    ->Unit(benchmark::kMillisecond);

// The sort step by step, as written: its time grows with the square of the
// number of tied entries.
void BM_LiteralSortByRating(benchmark::State& state) {
  const auto table = TiedTable(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    auto sorted = table;
    testing_support::LiteralSortByRating(sorted);
    benchmark::DoNotOptimize(sorted.data());
  }
}
// At one distinct value all entries tie, so a table of 300,000 would take about nine times as long
// as the one of 100,000.
BENCHMARK(BM_LiteralSortByRating)
    ->ArgsProduct({{10000, 100000}, {1, 2, 10, 0}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

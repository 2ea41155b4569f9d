// Timings of the margin ratings and the season record: one week's ratings
// and the whole season record (every method, every week) on the sample
// season and on a synthetic season of 136 teams and 900 games; the final
// margin and points fits on synthetic seasons of 136, 2,000 and 10,000 teams.

#include <map>

#include <benchmark/benchmark.h>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/team_list.h"
#include "predict/margin_ratings.h"
#include "predict/points_model.h"
#include "predict/season_record.h"
#include "support/random_season.h"

namespace {

// Times one week's margin fit and a full season record on two seasons. The benchmark argument goes
// to Pick, where 0 means the sample season and anything else the synthetic one. Each season sits
// in a function-local static, so it is loaded or generated once, on first use, and shared by both
// benchmarks.
struct Season {
  data::TeamList teams;
  std::vector<data::GameRecord> games;
};

const Season& Sample() {
  static const Season s = [] {
    Season season;
    season.teams = data::TeamList(*data::Season::Open(VARSITRON_SAMPLE_DIR).ReadTeams());
    season.games = *data::ReadSeasonGames(data::Season::Open(VARSITRON_SAMPLE_DIR));
    return season;
  }();
  return s;
}

const Season& Synthetic() {
  static const Season s = [] {
    const testing_support::RandomSeason random = testing_support::MakeRandomSeason(7, 136, 900);
    // The braces fill the members in declaration order, so teams must stay ahead of games in
    // Season.
    return Season{data::TeamList(random.teams), random.games};
  }();
  return s;
}

const Season& Pick(int which) {
  return which == 0 ? Sample() : Synthetic();
}

void BM_MarginRatingsWeek(benchmark::State& state) {
  const Season& s = Pick(static_cast<int>(state.range(0)));
  const predict::MarginSettings settings;
  const predict::MarginPrior prior = predict::NeutralPrior(s.teams, s.games, settings);
  for (auto _ : state) {
    benchmark::DoNotOptimize(predict::FitMarginRatings(s.teams, s.games, 8, prior, settings));
  }
}
BENCHMARK(BM_MarginRatingsWeek)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SeasonRecord(benchmark::State& state) {
  const Season& s = Pick(static_cast<int>(state.range(0)));
  // Both records from one walk, as the Season Record screen makes them.
  const predict::PointsSettings settings;
  const predict::PointsPrior prior = predict::NeutralPointsPrior(s.teams, s.games, settings);
  for (auto _ : state) {
    benchmark::DoNotOptimize(predict::ComputeSeasonRecords(s.teams, s.games, prior.margin,
                                                           settings.margin, prior, settings));
  }
}
BENCHMARK(BM_SeasonRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A synthetic season of `teams` teams, about seven games each.
const Season& Sized(int teams) {
  static std::map<int, Season> seasons;
  auto it = seasons.find(teams);
  if (it == seasons.end()) {
    const testing_support::RandomSeason random =
        testing_support::MakeRandomSeason(11, teams, teams * 7);
    it = seasons.emplace(teams, Season{data::TeamList(random.teams), random.games}).first;
  }
  return it->second;
}

void BM_MarginFitBySize(benchmark::State& state) {
  const Season& s = Sized(static_cast<int>(state.range(0)));
  const predict::MarginSettings settings;
  const predict::MarginPrior prior = predict::NeutralPrior(s.teams, s.games, settings);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        predict::FitMarginRatings(s.teams, s.games, predict::kFinalRatings, prior, settings));
  }
}
BENCHMARK(BM_MarginFitBySize)->Arg(136)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PointsFitBySize(benchmark::State& state) {
  const Season& s = Sized(static_cast<int>(state.range(0)));
  const predict::PointsSettings settings;
  const predict::PointsPrior prior = predict::NeutralPointsPrior(s.teams, s.games, settings);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        predict::FitPointsModel(s.teams, s.games, predict::kFinalRatings, prior, settings));
  }
}
BENCHMARK(BM_PointsFitBySize)->Arg(136)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Timings of the margin ratings and the season record: one week's ratings
// and the whole season record (every method, every week) on the sample
// season and on a synthetic season of 136 teams and 900 games.

#include <benchmark/benchmark.h>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/team_list.h"
#include "predict/margin_ratings.h"
#include "predict/season_record.h"
#include "support/random_season.h"

namespace {

struct Season {
  data::TeamList teams;
  std::vector<data::GameRecord> games;
};

const Season& Sample() {
  static const Season s = [] {
    Season season;
    season.teams = data::TeamList(*data::ReadTeams(VARSITRON_SAMPLE_DIR));
    season.games = *data::ReadSeasonGames(VARSITRON_SAMPLE_DIR);
    return season;
  }();
  return s;
}

const Season& Synthetic() {
  static const Season s = [] {
    const testing_support::RandomSeason random = testing_support::MakeRandomSeason(7, 136, 900);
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
  const predict::MarginSettings settings;
  const predict::MarginPrior prior = predict::NeutralPrior(s.teams, s.games, settings);
  for (auto _ : state) {
    benchmark::DoNotOptimize(predict::ComputeSeasonRecord(s.teams, s.games, prior, settings));
  }
}
BENCHMARK(BM_SeasonRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

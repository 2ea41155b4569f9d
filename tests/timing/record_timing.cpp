// Times the season record and the over/under record (every method, every
// week) on a synthetic season, random and with every game tied: the two
// together, as the Season Record screen computes them in one walk. A
// timing harness, not a test: it prints the times and asserts nothing.
// Run: build/tests/record_timing [TEAMS GAMES]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "data/team_list.h"
#include "predict/season_record.h"
#include "support/random_season.h"

namespace {

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The process's processor time: less moved by a busy machine than the wall
// clock.
double ProcessorSeconds() {
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void TimeRecords(const char* title, const data::TeamList& teams,
                 const std::vector<data::GameRecord>& games) {
  const predict::PointsSettings settings;
  const predict::PointsPrior prior = predict::NeutralPointsPrior(teams, games, settings);
  auto start = std::chrono::steady_clock::now();
  const double processor = ProcessorSeconds();
  const predict::SeasonRecords both = predict::ComputeSeasonRecords(
      teams, games, prior.margin, settings.margin, prior, settings);
  const double together = Since(start);
  const double together_processor = ProcessorSeconds() - processor;
  std::printf("%s: both records %.3f s (processor %.3f s); weeks %d-%d\n", title, together,
              together_processor, both.spread.first_week, both.spread.last_week);
}

}  // namespace

int main(int argc, char** argv) {
  const int team_count = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int game_count = argc > 2 ? std::atoi(argv[2]) : 1000000;
  testing_support::RandomSeason random =
      testing_support::MakeRandomSeason(11, team_count, game_count);
  // A closing total on every other game, an opening line on every third,
  // and one game in ten without a line, so every figure has games.
  for (size_t i = 0; i < random.games.size(); ++i) {
    data::GameRecord& g = random.games[i];
    if (i % 2 == 0) {
      g.Total = 45.5f;
    }
    if (i % 3 == 0) {
      g.OpenLine = g.Line + 1.0f;
    }
    g.NoLine = i % 10 == 0;
  }
  const data::TeamList teams(random.teams);
  TimeRecords("random season", teams, random.games);
  for (data::GameRecord& game : random.games) {
    game.Score1 = 7;
    game.Score2 = 7;
  }
  TimeRecords("every game tied", teams, random.games);
  return 0;
}

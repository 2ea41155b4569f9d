// Times every feature of the program, from its start to its first screen, on
// a synthetic season of 10,000 teams and 1,000,000 games (and on one where
// every rating ties, and on one whose team list holds one name 100,000 more
// times). A timing harness, not a test: it prints the times and the
// slowest, and asserts nothing.
// Run: build/tests/screen_timing [TEAMS GAMES [SKIP [COPIES]]], SKIP a list
// of menu codes to leave out, such as "18,19" ("-" for none), COPIES the
// extra entries of the one name (0 leaves that season out).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "support/feature_runs.h"
#include "support/random_season.h"
#include "support/season_fixture.h"

namespace {

using testing_support::RegisteredFeature;

void TimeEveryFeature(const char* title, const testing_support::TempSeason& season,
                      const std::string& skip) {
  std::printf("%s\n", title);
  double slowest = 0.0;
  std::string slowest_name;
  for (const RegisteredFeature& feature : testing_support::RegisteredFeatures()) {
    const std::string code = feature.name.substr(feature.name.find(' ') + 1);
    if (("," + skip + ",").find("," + code + ",") != std::string::npos) {
      std::printf("  %-10s skipped\n", feature.name.c_str());
      continue;
    }
    const int16_t week = feature.has_week ? 8 : 0;
    const auto start = std::chrono::steady_clock::now();
    // No keys: the feature runs until it first waits, where the script ends.
    (void)testing_support::RunFeature(season.dir(), feature, week, {}, 0, 1);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("  %-10s %7.3f s\n", feature.name.c_str(), seconds);
    std::fflush(stdout);
    if (seconds > slowest) {
      slowest = seconds;
      slowest_name = feature.name;
    }
  }
  std::printf("  slowest: %s, %.3f s\n", slowest_name.c_str(), slowest);
}

}  // namespace

int main(int argc, char** argv) {
  const int teams = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int games = argc > 2 ? std::atoi(argv[2]) : 1000000;
  const std::string skip = argc > 3 && std::string(argv[3]) != "-" ? argv[3] : "";
  const int copies = argc > 4 ? std::atoi(argv[4]) : 100000;
  testing_support::TempSeason season;
  const auto random = testing_support::MakeRandomSeason(11, teams, games);
  std::vector<data::TeamRecord> team_records;
  for (const data::NameText& name : random.teams) {
    data::TeamRecord team;
    team.TeamName = name;
    team.HomeSurface = 1;
    team.Conference = 1;
    team_records.push_back(team);
  }
  season.WriteTeams(team_records);
  season.WriteGames(random.games);
  TimeEveryFeature("random season", season, skip);

  // Every game a 0-0 tie: every rating is 100, and the sort sees one long tie.
  std::vector<data::GameRecord> tied = random.games;
  for (data::GameRecord& game : tied) {
    game.Score1 = 7;
    game.Score2 = 7;
  }
  season.WriteGames(tied);
  TimeEveryFeature("every game tied", season, skip);
  if (copies <= 0 || teams < 2) {
    return 0;
  }

  // One name stands `copies` more times, spread through the list, and every
  // tenth game names it, one in a thousand on both sides.
  std::mt19937 rng(12);
  const data::NameText crowded = random.teams[1];
  std::vector<bool> is_copy(team_records.size() + static_cast<size_t>(copies), false);
  std::fill(is_copy.begin(), is_copy.begin() + copies, true);
  std::shuffle(is_copy.begin(), is_copy.end(), rng);
  std::vector<data::TeamRecord> crowded_records;
  size_t next = 0;
  for (bool copy : is_copy) {
    crowded_records.push_back(copy ? team_records[1] : team_records[next++]);
  }
  std::vector<data::GameRecord> crowded_games = random.games;
  for (size_t g = 0; g < crowded_games.size(); g += 10) {
    crowded_games[g].Team2 = crowded;
    if (g % 10000 == 0) {
      crowded_games[g].Team1 = crowded;
    }
  }
  season.WriteTeams(crowded_records);
  season.WriteGames(crowded_games);
  TimeEveryFeature("one name many times", season, skip);
  return 0;
}

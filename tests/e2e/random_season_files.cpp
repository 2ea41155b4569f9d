// Writes a synthetic season (testing_support::MakeRandomSeason) into a
// folder, for the end-to-end tests that need a season far bigger than the
// sample: its team file and its game file VRX94.DAT.
//   random_season_files FOLDER TEAMS GAMES [SEED]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "data/records.h"
#include "support/random_season.h"
#include "support/season_fixture.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: random_season_files FOLDER TEAMS GAMES [SEED]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const int team_count = std::atoi(argv[2]);
  const int game_count = std::atoi(argv[3]);
  const auto seed = static_cast<uint32_t>(argc == 5 ? std::atoi(argv[4]) : 1);
  const testing_support::RandomSeason season =
      testing_support::MakeRandomSeason(seed, team_count, game_count);
  std::vector<uint8_t> teams;
  for (size_t i = 0; i < season.teams.size(); ++i) {
    data::TeamRecord team;
    team.TeamName = season.teams[i];
    team.HomeSurface = static_cast<int16_t>(1 + i % 2);
    team.Conference = static_cast<int16_t>(1 + i % 9);
    const auto record = data::EncodeTeam(team);
    teams.insert(teams.end(), record.begin(), record.end());
  }
  if (!WriteFile(folder / "VRXTEAM.LST", teams) ||
      !WriteFile(folder / "VRX94.DAT", testing_support::GameFileBytes(season.games))) {
    std::fprintf(stderr, "random_season_files: %s cannot be written\n", folder.c_str());
    return 1;
  }
  return 0;
}

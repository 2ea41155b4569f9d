// Builds the sample season's game file, team file and GAMEINFO.CSV (the
// games that had no line) from the CSV files of the 1994 season.
//
// usage: make_sample_season TEAMS.csv GAMES.csv OUTPUT_DIR

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/csv_season.h"
#include "data/game_info.h"
#include "data/season_files.h"

namespace {

// Binary mode hands the CSV parser the bytes unchanged. When the file cannot be opened, the
// caller's string is left as it was.
bool ReadText(const char* path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Wrong usage exits with 2; failures in reading, parsing or writing exit with 1.
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s TEAMS.csv GAMES.csv OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  std::string teams_csv;
  std::string games_csv;
  if (!ReadText(argv[1], teams_csv) || !ReadText(argv[2], games_csv)) {
    std::fprintf(stderr, "cannot read the CSV files\n");
    return 1;
  }
  auto teams = data::TeamsFromCsv(teams_csv);
  if (!teams) {
    std::fprintf(stderr, "%s\n", teams.error().c_str());
    return 1;
  }
  const std::string game_file(data::kGameFileName);
  // The games are converted against the teams just parsed, so the teams must come first. The year
  // is taken from the game file's name, which also names the output, so the two cannot disagree.
  auto games = data::GamesFromCsv(games_csv, *teams, data::SeasonYear(game_file));
  if (!games) {
    std::fprintf(stderr, "%s\n", games.error().c_str());
    return 1;
  }
  // No output is opened until both CSV files have parsed, so bad input leaves earlier files
  // untouched. The folder must already exist, as opening a stream does not create it.
  const std::filesystem::path dir(argv[3]);
  std::ofstream team_out(dir / std::string(data::kTeamFileName),
                         std::ios::binary | std::ios::trunc);
  for (const auto& t : *teams) {
    const auto bytes = data::EncodeTeam(t);
    team_out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  std::ofstream game_out(dir / game_file, std::ios::binary | std::ios::trunc);
  for (const auto& g : *games) {
    const auto bytes = data::EncodeGame(g);
    game_out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  data::GameInfoTable info;
  // Only games marked as having no line go into the side file. A pick'em, whose line is 0, does
  // have a line and gets no mark.
  for (const auto& g : *games) {
    if (g.NoLine) {
      info.SetNoLine(g, true);
    }
  }
  std::ofstream info_out(dir / std::string(data::kGameInfoFileName),
                         std::ios::binary | std::ios::trunc);
  info_out << data::FormatGameInfo(info);
  // A stream that failed to open stays failed through its writes, so a missing folder is caught
  // here for all three files at once.
  if (!team_out || !game_out || !info_out) {
    std::fprintf(stderr, "cannot write the sample season\n");
    return 1;
  }
  return 0;
}

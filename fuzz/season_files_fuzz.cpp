// Reads a season folder whose game and team files hold arbitrary bytes, builds
// the week tables and the team list from it, and checks the write paths keep
// every byte they should: storing a record's own scores again, appending a
// game and deleting it again must leave the game file exactly as it was.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "data/records.h"
#include "data/season_files.h"
#include "data/team_list.h"
#include "data/week_table.h"
#include "fuzz_support.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  fuzzing::InputReader in({data, size});
  const uint8_t flags = in.Byte();
  const size_t game_len = in.U16() % (in.Left() + 1);
  const std::vector<uint8_t> game_bytes = in.Take(game_len);
  const std::vector<uint8_t> team_bytes = in.Take(in.Left());

  const fs::path& dir = fuzzing::ScratchFolder();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    fs::remove_all(entry.path(), ec);
  }
  // The names are matched without regard to case, so the files are written
  // under either spelling.
  const bool lower = (flags & 1) != 0;
  fuzzing::WriteFile(dir / (lower ? "vrx94.dat" : "VRX94.DAT"), game_bytes);
  fuzzing::WriteFile(dir / (lower ? "vrxteam.lst" : "VRXTEAM.LST"), team_bytes);

  const data::Season season = data::Season::Open(dir);
  auto games = season.ReadGames();
  auto teams = season.ReadTeams();
  Check(games.ok() && teams.ok());
  Check(games->size() == game_bytes.size() / data::kGameRecordSize);
  Check(teams->size() == team_bytes.size() / data::kTeamRecordSize);

  const data::TeamList list(*teams);
  std::set<int16_t> weeks = {0, 1, 16, 17};
  for (const data::GameRecord& g : *games) {
    weeks.insert(g.Week);
    const int found = list.Find(g.Team1);
    Check(found >= 0 && found <= list.size());
    if (found > 0) {
      Check(list.Name(found) == g.Team1);
    }
  }
  size_t listed = 0;
  for (int16_t week : weeks) {
    const auto table = data::LoadWeekTable(*games, week);
    for (const data::WeekGame& wg : table) {
      Check(wg.record >= 1 && static_cast<size_t>(wg.record) <= games->size());
      Check(wg.game.Week == week);
    }
    listed += table.size();
  }
  Check(listed >= games->size());

  const fs::path game_path = data::FindFile(dir, data::kGameFileName);
  const auto count = static_cast<int32_t>(games->size());
  if (count > 0) {
    const int32_t n = 1 + static_cast<int32_t>(flags >> 1) % count;
    const data::GameRecord& game = (*games)[static_cast<size_t>(n - 1)];
    Check(season.WriteEntry(data::EntryKind::kScores, n, game, game).ok());
    Check(fuzzing::ReadFile(game_path) == game_bytes);
  }
  data::GameRecord added;
  added.Week = 3;
  added.Team1 = data::NameText::From("ADDED");
  // Scores for a game the file does not hold are refused and write nothing.
  const bool held = std::any_of(games->begin(), games->end(), [&](const data::GameRecord& g) {
    return data::SameGame(g, added);
  });
  if (!held) {
    Check(!season.WriteEntry(data::EntryKind::kScores, count + 1, added, added).ok());
    Check(fuzzing::ReadFile(game_path) == game_bytes);
  }

  int32_t number = 0;
  Check(season.AppendGame(added, &number).ok());
  Check(number == count + 1);
  auto after = season.ReadGames();
  Check(after.ok() && after->size() == games->size() + 1 && after->back().Team1 == added.Team1);
  Check(fuzzing::ReadFile(game_path).size() == game_bytes.size() + data::kGameRecordSize);
  Check(season.DeleteGame(number).ok());
  Check(fuzzing::ReadFile(game_path) == game_bytes);
  return 0;
}

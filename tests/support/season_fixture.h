#pragma once

// Small seasons built in code for the tests: records with names padded by
// the helpers, and a temporary season folder on disk.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "data/season.h"

namespace testing_support {

struct GameFields {
  int week = 1;
  std::string_view team1;
  int score1 = 0;
  std::string_view team2;
  int score2 = 0;
  float line = 0.0f;
  std::string_view site = "HOME";
  std::string_view surface = "NAT";
  int conf1 = 0;
  int conf2 = 0;
};

data::GameRecord MakeGame(int week,
                          std::string_view team1,
                          int score1,
                          std::string_view team2,
                          int score2,
                          float line = 0.0f);
data::GameRecord MakeGame(const GameFields& fields);
data::TeamRecord MakeTeam(std::string_view name, int conference = 0, int home_surface = 1);
// A team name as its 14-byte field, padded with spaces.
inline data::NameText Name(std::string_view name) {
  return data::NameText::From(name);
}
// The same as text, for comparing with what a screen shows.
inline std::string Padded(std::string_view name) {
  return Name(name).str();
}
std::vector<data::TeamRecord> MakeTeams(const std::vector<std::string_view>& names);

// The built sample season's folder (data files and images), or the copy
// named by UseSampleDir().
const std::filesystem::path& SampleDir();
void UseSampleDir(const std::filesystem::path& dir);

// A season folder under the system's temporary folder, removed at the end.
class TempSeason {
 public:
  TempSeason();
  ~TempSeason();
  TempSeason(const TempSeason&) = delete;
  TempSeason& operator=(const TempSeason&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  void WriteGames(const std::vector<data::GameRecord>& games) const;
  void WriteTeams(const std::vector<data::TeamRecord>& teams) const;
  void WriteBytes(std::string_view name, const std::vector<uint8_t>& bytes) const;
  std::vector<uint8_t> ReadBytes(std::string_view name) const;
  // Copies the sample season's files (data and images) into the folder.
  void CopySample() const;

 private:
  std::filesystem::path root_;
  std::filesystem::path dir_;
};

// A 2023 season made in `root` as a user makes it: new-season from the
// shipped team list with long names shortened, then the season's games
// imported. Returns the season's folder.
std::filesystem::path Make2023Season(const std::filesystem::path& root);

// The bytes of a game file holding `games`.
std::vector<uint8_t> GameFileBytes(const std::vector<data::GameRecord>& games);

// Stores the scores of `scored` over the game `seen` of record
// `record_number`, as Enter Scores stores them (Season::WriteEntry).
data::Status StoreScores(const data::Season& season, int32_t record_number,
                         const data::GameRecord& seen, const data::GameRecord& scored);

}  // namespace testing_support

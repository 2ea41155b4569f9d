/*
 * Builds game and team records from plain values and puts them, encoded, into a temporary season
 * folder that lives as long as its TempSeason. WriteGames and WriteTeams lay the encoded records
 * end to end and hand them to WriteBytes, and ReadBytes gives a file's bytes back for comparison.
 * The sample folder is one setting for the whole process, read at each CopySample() call, so
 * UseSampleDir() has to come before the copy it is meant to affect.
 */
#include "support/season_fixture.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "data/season_files.h"

namespace testing_support {

namespace fs = std::filesystem;

data::GameRecord MakeGame(int week,
                          std::string_view team1,
                          int score1,
                          std::string_view team2,
                          int score2,
                          float line) {
  // Fields not set here keep the defaults of GameFields: site HOME, surface NAT and both conf
  // values 0.
  GameFields fields;
  fields.week = week;
  fields.team1 = team1;
  fields.score1 = score1;
  fields.team2 = team2;
  fields.score2 = score2;
  fields.line = line;
  return MakeGame(fields);
}

data::GameRecord MakeGame(const GameFields& fields) {
  data::GameRecord g;
  g.Season = 94;
  // The int fields are narrowed to 16 bits, so a test value has to lie within -32768 to 32767 to
  // be stored unchanged.
  g.Week = static_cast<int16_t>(fields.week);
  g.Site = data::SiteText::From(fields.site);
  g.Team1 = data::NameText::From(fields.team1);
  g.Score1 = static_cast<int16_t>(fields.score1);
  g.Conf1 = static_cast<int16_t>(fields.conf1);
  g.Line = fields.line;
  g.Team2 = data::NameText::From(fields.team2);
  g.Score2 = static_cast<int16_t>(fields.score2);
  g.Conf2 = static_cast<int16_t>(fields.conf2);
  g.Surface = data::SurfaceText::From(fields.surface);
  return g;
}

data::TeamRecord MakeTeam(std::string_view name, int conference, int home_surface) {
  data::TeamRecord t;
  t.TeamName = data::NameText::From(name);
  t.Conference = static_cast<int16_t>(conference);
  t.HomeSurface = static_cast<int16_t>(home_surface);
  return t;
}

std::vector<data::TeamRecord> MakeTeams(const std::vector<std::string_view>& names) {
  std::vector<data::TeamRecord> teams;
  for (std::string_view n : names) {
    teams.push_back(MakeTeam(n));
  }
  return teams;
}

TempSeason::TempSeason() {
  // mkdtemp() overwrites the six X's in place, so it needs a writable string, and `pattern` then
  // holds the real folder name.
  std::string pattern = (fs::temp_directory_path() / "varsitron-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder");
  }
  // The season sits one level down, so a new season made beside it (Setup
  // Program) stays inside the temporary folder.
  // The tests that give up root must still reach the season through it.
  root_ = pattern;
  // mkdtemp() makes the folder 0700; 0711 lets other users pass through to a path they know but
  // not list the folder.
  fs::permissions(root_, fs::perms(0711));
  dir_ = root_ / "season";
  fs::create_directory(dir_);
}

TempSeason::~TempSeason() {
  std::error_code ec;
  // A test may have taken the folders' permissions away, and without the owner's bits a user other
  // than root could not empty them. The error_code overloads keep the destructor from throwing.
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root_, ec);
}

std::vector<uint8_t> GameFileBytes(const std::vector<data::GameRecord>& games) {
  std::vector<uint8_t> bytes;
  for (const auto& g : games) {
    const auto rec = data::EncodeGame(g);
    bytes.insert(bytes.end(), rec.begin(), rec.end());
  }
  return bytes;
}

data::Status StoreScores(const data::Season& season, int32_t record_number,
                         const data::GameRecord& seen, const data::GameRecord& scored) {
  // Only success or the error is passed on; the value of a successful WriteEntry is dropped.
  auto stored = season.WriteEntry(data::EntryKind::kScores, record_number, seen, scored);
  return stored ? data::Ok() : data::Status::Failure(stored.error());
}

void TempSeason::WriteGames(const std::vector<data::GameRecord>& games) const {
  WriteBytes(data::kGameFileName, GameFileBytes(games));
}

void TempSeason::WriteTeams(const std::vector<data::TeamRecord>& teams) const {
  std::vector<uint8_t> bytes;
  for (const auto& t : teams) {
    const auto rec = data::EncodeTeam(t);
    bytes.insert(bytes.end(), rec.begin(), rec.end());
  }
  WriteBytes(data::kTeamFileName, bytes);
}

void TempSeason::WriteBytes(std::string_view name, const std::vector<uint8_t>& bytes) const {
  // Truncating makes each call replace the whole file, so two WriteGames calls leave only the
  // second list.
  std::ofstream out(dir_ / std::string(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> TempSeason::ReadBytes(std::string_view name) const {
  std::ifstream in(dir_ / std::string(name), std::ios::binary);
  // Stream buffer iterators take every byte, white space included; a file that cannot be opened
  // gives an empty vector.
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

namespace {
// The static is set at the first call and handed out by reference, so UseSampleDir() changes the
// same object that SampleDir() returns.
fs::path& SampleDirSetting() {
  static fs::path dir = VARSITRON_SAMPLE_DIR;
  return dir;
}
}  // namespace

const fs::path& SampleDir() {
  return SampleDirSetting();
}

void UseSampleDir(const fs::path& dir) {
  SampleDirSetting() = dir;
}

void TempSeason::CopySample() const {
  for (const auto& entry : fs::directory_iterator(SampleDir())) {
    // A sample file replaces one of the same name already in the folder; files with other names
    // stay.
    fs::copy_file(entry.path(), dir_ / entry.path().filename(),
                  fs::copy_options::overwrite_existing);
  }
}

fs::path Make2023Season(const fs::path& root) {
  const fs::path modern = fs::path(VARSITRON_SOURCE_DIR) / "data" / "modern";
  const fs::path season = root / "season2023";
  std::ostringstream out, err;
  // EXPECT is used because ASSERT cannot return from a function with a result, so the path comes
  // back even when a command failed.
  EXPECT_EQ(cli::RunCommandLine({"new-season", "--year", "2023", "--teams",
                                 (modern / "season2023_teams.csv").string(), "--shorten",
                                 season.string()},
                                out, err),
            0)
      << err.str();
  // The import works on the folder that new-season has just made, so the order matters.
  EXPECT_EQ(cli::RunCommandLine(
                {"--season", season.string(), "import", (modern / "season2023_games.csv").string()},
                out, err),
            0)
      << err.str();
  return season;
}

}  // namespace testing_support

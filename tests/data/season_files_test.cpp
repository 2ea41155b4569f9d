/*
 * Runs data::Season and the file-name helpers against real files in a temporary folder. Most tests
 * write raw bytes through TempSeason, act through a Season opened on that folder, then look at the
 * decoded records or read the bytes back to see which parts changed and which stayed. Games are
 * compared in encoded form, through Bytes and ExpectGames. A Season is opened afresh for nearly
 * every call, so the files are what carries one step's result to the next.
 */
#include "data/season_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/season_fixture.h"

namespace data {
namespace {

namespace fs = std::filesystem;
using testing_support::GameFileBytes;
using testing_support::MakeGame;
using testing_support::MakeTeam;
using testing_support::TempSeason;

// Builds new records on each call, so a test can change one copy and still get the unchanged games
// to compare with.
std::vector<GameRecord> ThreeGames() {
  return {MakeGame(1, "Texas", 24, "Rice", 20, -3.5f), MakeGame(1, "Army", 7, "Navy", 10),
          MakeGame(2, "Iowa", 0, "Ohio St", 0, -7.0f)};
}

// Turns the encoded record into a vector so that it compares directly with a Slice of a file.
std::vector<uint8_t> Bytes(const GameRecord& game) {
  const auto record = EncodeGame(game);
  return {record.begin(), record.end()};
}

// Has no bounds check: from + len must not pass bytes.size(). The tests therefore assert a file's
// size before they slice it.
std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t from, size_t len) {
  return {bytes.begin() + static_cast<ptrdiff_t>(from),
          bytes.begin() + static_cast<ptrdiff_t>(from + len)};
}

// The size check must be an ASSERT, because the loop indexes want by got's length. It leaves only
// this helper; the calling test runs on.
void ExpectGames(const std::vector<GameRecord>& got, const std::vector<GameRecord>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(Bytes(got[i]), Bytes(want[i])) << "record " << i + 1;
  }
}

TEST(SeasonFiles, NamesMatchWithoutRegardToCase) {
  TempSeason season;
  season.WriteBytes("vrx94.dat", GameFileBytes(ThreeGames()));
  std::vector<uint8_t> team_bytes;
  // Team records stand back to back with no header, so joining their encoded bytes gives a whole
  // team file.
  for (const auto& team : {MakeTeam("Texas", 8), MakeTeam("Rice", 8, 2)}) {
    const auto record = EncodeTeam(team);
    team_bytes.insert(team_bytes.end(), record.begin(), record.end());
  }
  season.WriteBytes("VrxTeam.Lst", team_bytes);

  EXPECT_EQ(FindFile(season.dir(), kGameFileName).filename(), "vrx94.dat");
  auto games = data::Season::Open(season.dir()).ReadGames();
  ASSERT_TRUE(games) << games.error();
  ExpectGames(*games, ThreeGames());
  auto teams = data::Season::Open(season.dir()).ReadTeams();
  ASSERT_TRUE(teams) << teams.error();
  ASSERT_EQ(teams->size(), 2u);
  // Names come back padded with spaces to their field width, not trimmed.
  EXPECT_EQ(teams->at(1).TeamName, "Rice          ");
  EXPECT_EQ(teams->at(1).HomeSurface, 2);
  // No second file is made beside the one that matched.
  EXPECT_FALSE(fs::exists(season.dir() / "VRX94.DAT"));
}

TEST(SeasonFiles, OnlyWholeRecordsAreReadAndTrailingBytesSurviveAnAppend) {
  TempSeason season;
  const std::vector<GameRecord> games = ThreeGames();
  // Records are 51 bytes, so the file holds 102 bytes of games and 5 more that make no whole
  // record.
  std::vector<uint8_t> bytes = GameFileBytes({games[0], games[1]});
  const std::vector<uint8_t> trailing = {0xDE, 0xAD, 0xBE, 0xEF, 0x01};
  bytes.insert(bytes.end(), trailing.begin(), trailing.end());
  season.WriteBytes(kGameFileName, bytes);

  auto read = data::Season::Open(season.dir()).ReadGames();
  ASSERT_TRUE(read) << read.error();
  ExpectGames(*read, {games[0], games[1]});

  int32_t number = 0;
  // The new record goes in at offset 102, where the trailing bytes began, and these move on to
  // 153. The number handed back counts from 1.
  ASSERT_TRUE(data::Season::Open(season.dir()).AppendGame(games[2], &number));
  EXPECT_EQ(number, 3);
  const std::vector<uint8_t> after = season.ReadBytes(kGameFileName);
  ASSERT_EQ(after.size(), 3 * kGameRecordSize + trailing.size());
  EXPECT_EQ(Slice(after, 0, 2 * kGameRecordSize), Slice(bytes, 0, 2 * kGameRecordSize));
  EXPECT_EQ(Slice(after, 2 * kGameRecordSize, kGameRecordSize), Bytes(games[2]));
  EXPECT_EQ(Slice(after, 3 * kGameRecordSize, trailing.size()), trailing);
  read = data::Season::Open(season.dir()).ReadGames();
  ASSERT_TRUE(read);
  ExpectGames(*read, games);
}

TEST(SeasonFiles, RecordCountIsLengthOverRecordSize) {
  TempSeason season;
  // The lengths sit on both sides of a record boundary: 50 is one byte short of a record, 101 is
  // one record and 50 bytes over, and 5150 is 100 records and 50 over.
  const struct {
    size_t length;
    size_t records;
  } kLengths[] = {{0, 0}, {50, 0}, {51, 1}, {101, 1}, {5100, 100}, {5150, 100}};
  for (const auto& c : kLengths) {
    SCOPED_TRACE(c.length);
    // The content is nothing but spaces, so the count can come from the length alone.
    season.WriteBytes(kGameFileName, std::vector<uint8_t>(c.length, 0x20));
    auto games = data::Season::Open(season.dir()).ReadGames();
    ASSERT_TRUE(games) << games.error();
    EXPECT_EQ(games->size(), c.records);
  }
}

// Missing files read as empty. The team file is created empty; the game
// file is left to the first write, so a read never makes a game file.
TEST(SeasonFiles, MissingFilesReadAsEmpty) {
  TempSeason season;
  auto games = data::Season::Open(season.dir()).ReadGames();
  ASSERT_TRUE(games) << games.error();
  EXPECT_TRUE(games->empty());
  auto teams = data::Season::Open(season.dir()).ReadTeams();
  ASSERT_TRUE(teams) << teams.error();
  EXPECT_TRUE(teams->empty());
  const fs::path team_path = season.dir() / std::string(kTeamFileName);
  ASSERT_TRUE(fs::is_regular_file(team_path));
  EXPECT_EQ(fs::file_size(team_path), 0u);
  // Must stand before the append below, which creates this file.
  EXPECT_FALSE(fs::exists(season.dir() / std::string(kGameFileName)));
  // The first append to a missing file is record 1.
  int32_t number = 0;
  ASSERT_TRUE(data::Season::Open(season.dir()).AppendGame(ThreeGames()[0], &number));
  EXPECT_EQ(number, 1);
  // The new file is exactly one record long, with nothing before or after it.
  EXPECT_EQ(season.ReadBytes(kGameFileName), Bytes(ThreeGames()[0]));
}

// A season folder deleted while the program runs is not an empty season:
// reading says the folder is gone, naming it, and creates nothing.
TEST(SeasonFiles, ADeletedSeasonFolderIsAnErrorNamingIt) {
  TempSeason season;
  const fs::path dir = season.dir() / "season";
  // A subfolder is made and removed, so the fixture's own folder stays in place.
  fs::create_directory(dir);
  fs::remove(dir);
  const std::string expected = dir.string() + ": the season folder no longer exists";
  // Open itself reports nothing about the missing folder; the error comes from the read.
  auto games = data::Season::Open(dir).ReadGames();
  ASSERT_FALSE(games);
  EXPECT_EQ(games.error(), expected);
  auto teams = data::Season::Open(dir).ReadTeams();
  ASSERT_FALSE(teams);
  EXPECT_EQ(teams.error(), expected);
  // ReadTeams creates a missing team file in a folder that exists; this shows that it does not
  // bring the folder back to do so.
  EXPECT_FALSE(fs::exists(dir));
}

TEST(SeasonFiles, AFolderWhereAFileShouldBeIsAnErrorNamingTheFile) {
  TempSeason season;
  // A folder takes each file's name, so the name is found but cannot be read or written as a file.
  fs::create_directory(season.dir() / std::string(kGameFileName));
  fs::create_directory(season.dir() / std::string(kTeamFileName));

  auto games = data::Season::Open(season.dir()).ReadGames();
  ASSERT_FALSE(games);
  EXPECT_NE(games.error().find("VRX94.DAT"), std::string::npos) << games.error();
  auto teams = data::Season::Open(season.dir()).ReadTeams();
  ASSERT_FALSE(teams);
  EXPECT_NE(teams.error().find("VRXTEAM.LST"), std::string::npos) << teams.error();

  const GameRecord game = ThreeGames()[0];
  int32_t number = 0;
  const Status appended = data::Season::Open(season.dir()).AppendGame(game, &number);
  ASSERT_FALSE(appended);
  EXPECT_NE(appended.error().find("VRX94.DAT"), std::string::npos) << appended.error();
  EXPECT_FALSE(testing_support::StoreScores(data::Season::Open(season.dir()), 1, game, game));
  EXPECT_FALSE(data::Season::Open(season.dir()).DeleteGame(1));
  // The failed append, score entry and delete must leave the folder standing and not put a file in
  // its place.
  EXPECT_TRUE(fs::is_directory(season.dir() / std::string(kGameFileName)));
}

TEST(SeasonFiles, AnEntryChangesOnlyItsOwnRecord) {
  TempSeason season;
  std::vector<uint8_t> before = GameFileBytes(ThreeGames());
  before.push_back(0x7A);  // a partial record at the end
  season.WriteBytes(kGameFileName, before);
  GameRecord changed = ThreeGames()[1];
  changed.Score1 = 31;
  const Season opened = data::Season::Open(season.dir());
  // Both writes pass the record as it stood before them and as it should become. The second
  // therefore starts from changed, which already holds the new score, and not from
  // ThreeGames()[1].
  ASSERT_TRUE(testing_support::StoreScores(opened, 2, ThreeGames()[1], changed));
  GameRecord lined = changed;
  lined.Line = -2.5f;
  ASSERT_TRUE(opened.WriteEntry(EntryKind::kLine, 2, changed, lined));

  const std::vector<uint8_t> after = season.ReadBytes(kGameFileName);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(Slice(after, 0, kGameRecordSize), Slice(before, 0, kGameRecordSize));
  EXPECT_EQ(Slice(after, kGameRecordSize, kGameRecordSize), Bytes(lined));
  const size_t rest = 2 * kGameRecordSize;
  // The rest starts at byte 102 of 154 and covers the third record and the partial byte after it.
  EXPECT_EQ(Slice(after, rest, before.size() - rest), Slice(before, rest, before.size() - rest));
}

TEST(SeasonFiles, DeleteGameMovesLaterRecordsUpAndKeepsTrailingBytes) {
  TempSeason season;
  std::vector<uint8_t> bytes = GameFileBytes(ThreeGames());
  bytes.push_back(0x42);
  season.WriteBytes(kGameFileName, bytes);

  // Record numbers start at 1, so this takes out Army v Navy. The file shrinks from 154 bytes to
  // 103, with the odd byte still last.
  ASSERT_TRUE(data::Season::Open(season.dir()).DeleteGame(2));
  const std::vector<uint8_t> after = season.ReadBytes(kGameFileName);
  std::vector<uint8_t> want = GameFileBytes({ThreeGames()[0], ThreeGames()[2]});
  want.push_back(0x42);
  EXPECT_EQ(after, want);
  // Two records are left, so 3 is past the end: the call fails and the file keeps its bytes.
  EXPECT_FALSE(data::Season::Open(season.dir()).DeleteGame(3));
  EXPECT_EQ(season.ReadBytes(kGameFileName), want);
}

TEST(SeasonYear, TakesTheTwoDigitsBeforeTheExtension) {
  // The digits are read as a decimal number, so "07" gives 7. A name without two digits before the
  // extension gives 0.
  EXPECT_EQ(SeasonYear("VRX94.DAT"), 94);
  EXPECT_EQ(SeasonYear("VRX07.DAT"), 7);
  EXPECT_EQ(SeasonYear("VRXTEAM.LST"), 0);
  EXPECT_EQ(SeasonYear("9.DAT"), 0);
}

// The one rule for a game file's name, which the season's folder scan and the
// refusal to write over a season file both follow.
TEST(GameFileName, IsVrxTwoDigitsDatInAnyCase) {
  for (const char* name : {"VRX94.DAT", "vrx07.dat", "Vrx50.Dat"}) {
    EXPECT_TRUE(IsGameFileName(name)) << name;
    EXPECT_TRUE(IsSeasonFileName(name)) << name;
  }
  // Each name breaks the pattern in one place: too few or too many digits, a letter for a digit,
  // the extension, the prefix, the dot, or a space at the end.
  for (const char* name : {"VRX9.DAT", "VRX944.DAT", "VRXA4.DAT", "VRX9A.DAT", "VRX94.DAX",
                           "XRX94.DAT", "VRX94DAT", "VRX94.DAT "}) {
    EXPECT_FALSE(IsGameFileName(name)) << name;
  }
}

}  // namespace
}  // namespace data

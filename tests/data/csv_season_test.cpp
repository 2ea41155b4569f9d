/*
 * Checks the conversion of CSV text into team and game records, first on short tables written here
 * and then on the built sample season. Convert parses the small team table and hands the teams on
 * to the game conversion, which takes each game's conference codes from them. The row tests pin
 * how a favoured second team moves to first place and how malformed rows are reported. The last
 * test converts the repository's CSV files again, encodes the games and compares the bytes with
 * the sample's game file, then checks the marks for games without a line.
 */
#include "data/csv_season.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/game_info.h"
#include "data/season_files.h"

namespace data {
namespace {

// The row order matters: the first test looks teams up by index, with Arizona at 0 and Georgia
// Tech at 1. The expected codes in the game cases follow from this table too: ACC is 1, BIG-8 is 3
// and PAC-10 is 6.
const char kTeams[] =
    "team,conference,home_surface\n"
    "Arizona,PAC-10,NAT\n"
    "Georgia Tech,ACC,ART\n"
    "Nebraska,BIG-8,ART\n";

// Puts the header in front of the given rows, so the first of them is row 2 of the text, the
// number the bad-row test looks for. Each row has to bring its own line end.
Result<std::vector<GameRecord>> Convert(const std::string& rows) {
  auto teams = TeamsFromCsv(kTeams);
  EXPECT_TRUE(teams) << teams.error();
  return GamesFromCsv(
      "week,date,first_team,second_team,site,first_score,second_score,line,surface\n" + rows,
      *teams, 94);
}

TEST(CsvSeason, TeamsGetTheirConferenceCodeAndSurface) {
  auto teams = TeamsFromCsv(kTeams);
  ASSERT_TRUE(teams) << teams.error();
  ASSERT_EQ(teams->size(), 3u);
  // Names are padded with spaces to 14 characters, so the 12 letters and blank of "Georgia Tech"
  // are followed by two spaces.
  EXPECT_EQ(teams->at(1).TeamName, "Georgia Tech  ");
  EXPECT_EQ(teams->at(1).Conference, 1);
  EXPECT_EQ(teams->at(1).HomeSurface, 2);
  EXPECT_EQ(teams->at(0).Conference, 6);
  EXPECT_EQ(teams->at(0).HomeSurface, 1);
}

TEST(CsvSeason, TheFavouriteBecomesTeam1) {
  const struct {
    const char* name;
    const char* row;
    const char* team1;
    int score1;
    int conf1;
    const char* site;
    float line;
    const char* team2;
    int score2;
    int conf2;
    bool no_line = false;
  } kCases[] = {
      {"second team favoured turns round", "2,1994-09-01,Georgia Tech,Arizona,HOME,14,19,7,ART",
       "Arizona       ", 19, 6, "AWAY", -7.0f, "Georgia Tech  ", 14, 1},
      {"an away game turns to home", "3,1994-09-10,Arizona,Nebraska,AWAY,10,42,3.5,NAT",
       "Nebraska      ", 42, 3, "HOME", -3.5f, "Arizona       ", 10, 6},
      {"a neutral site stays neutral", "1,1994-08-28,Georgia Tech,Nebraska,NEUT,0,31,16.5,ART",
       "Nebraska      ", 31, 3, "NEUT", -16.5f, "Georgia Tech  ", 0, 1},
      {"a bowl stays a bowl", "16,1995-01-01,Arizona,Nebraska,BOWL,7,24,2,NAT", "Nebraska      ",
       24, 3, "BOWL", -2.0f, "Arizona       ", 7, 6},
      {"first team favoured stays", "2,1994-09-03,Nebraska,Arizona,HOME,31,0,-13.5,ART",
       "Nebraska      ", 31, 3, "HOME", -13.5f, "Arizona       ", 0, 6},
      {"no line keeps the first team", "2,1994-09-01,Georgia Tech,Arizona,HOME,20,15,,NAT",
       "Georgia Tech  ", 20, 1, "HOME", 0.0f, "Arizona       ", 15, 6, true},
      {"pick'em keeps the first team", "4,1994-09-17,Arizona,Georgia Tech,HOME,21,21,0,NAT",
       "Arizona       ", 21, 6, "HOME", 0.0f, "Georgia Tech  ", 21, 1},
      {"a team outside the list has conference 0",
       "2,1994-09-01,Nebraska,Bowling Green,HOME,48,3,-30,ART", "Nebraska      ", 48, 3, "HOME",
       -30.0f, "Bowling Green ", 3, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto games = Convert(std::string(c.row) + "\n");
    // Must stop the test on failure, because the lines below take the first record out of the
    // result.
    ASSERT_TRUE(games) << games.error();
    ASSERT_EQ(games->size(), 1u);
    const GameRecord& g = games->front();
    EXPECT_EQ(g.Season, 94);
    EXPECT_EQ(g.Team1, c.team1);
    EXPECT_EQ(g.Score1, c.score1);
    EXPECT_EQ(g.Conf1, c.conf1);
    EXPECT_EQ(g.Site, c.site);
    EXPECT_EQ(g.Line, c.line);
    // -0.0f compares equal to 0.0f, so the comparison above cannot tell them apart, although their
    // stored bytes differ.
    if (c.line == 0.0f) {
      EXPECT_FALSE(std::signbit(g.Line)) << "a line of 0 is stored as +0";
    }
    EXPECT_EQ(g.Team2, c.team2);
    EXPECT_EQ(g.Score2, c.score2);
    EXPECT_EQ(g.Conf2, c.conf2);
    EXPECT_EQ(g.NoLine, c.no_line) << "only an empty line marks a game without one";
  }
}

TEST(CsvSeason, BadRowsAreReportedWithTheirRowNumber) {
  const struct {
    const char* name;
    const char* rows;
  } kCases[] = {
      {"too few fields", "1,1994-08-28,Arizona,Nebraska,HOME,0,31,16.5\n"},
      {"score not a number", "1,1994-08-28,Arizona,Nebraska,HOME,x,31,16.5,ART\n"},
      {"line not a number", "1,1994-08-28,Arizona,Nebraska,HOME,0,31,abc,ART\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto games = Convert(c.rows);
    ASSERT_FALSE(games);
    // The header counts as row 1.
    EXPECT_NE(games.error().find("row 2"), std::string::npos) << games.error();
  }
  // A conference or surface name without a code fails the whole conversion. This differs from a
  // game whose team is not on the list, which gets conference 0.
  EXPECT_FALSE(TeamsFromCsv("team,conference,home_surface\nX,NONE,NAT\n"));
  EXPECT_FALSE(TeamsFromCsv("team,conference,home_surface\nX,ACC,MUD\n"));
}

// Stream buffer iterators take the bytes unformatted, so blanks and line ends are kept. A file
// that does not open gives an empty vector.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::filesystem::path& path) {
  const auto bytes = ReadFile(path);
  return {bytes.begin(), bytes.end()};
}

TEST(CsvSeason, TheBuiltSampleIsTheRealSeason) {
  const std::filesystem::path sample = VARSITRON_SAMPLE_DIR;
  auto games = data::Season::Open(sample).ReadGames();
  ASSERT_TRUE(games) << games.error();
  auto teams = data::Season::Open(sample).ReadTeams();
  ASSERT_TRUE(teams) << teams.error();
  EXPECT_EQ(teams->size(), 86u);
  EXPECT_EQ(games->size(), 537u);
  // 537 records of 51 bytes make 27387, so the file holds nothing besides whole records.
  EXPECT_EQ(std::filesystem::file_size(sample / "VRX94.DAT"), 27387u);
  EXPECT_EQ(std::filesystem::file_size(sample / "VRXTEAM.LST"), 86u * 18u);
  for (const GameRecord& g : *games) {
    ASSERT_EQ(g.Season, 94);
    ASSERT_LE(g.Line, 0.0f) << g.Team1.str() << " is first but not the favourite";
    ASSERT_GE(g.Week, 1);
    ASSERT_LE(g.Week, 16);
  }

  // The files are exactly what the converter makes of the CSV files kept in
  // the repository.
  const std::filesystem::path source = std::filesystem::path(VARSITRON_SOURCE_DIR) / "data";
  auto from_teams = TeamsFromCsv(ReadText(source / "season1994_teams.csv"));
  ASSERT_TRUE(from_teams) << from_teams.error();
  auto from_games = GamesFromCsv(ReadText(source / "season1994_games.csv"), *from_teams, 94);
  ASSERT_TRUE(from_games) << from_games.error();
  std::vector<uint8_t> want;
  for (const GameRecord& g : *from_games) {
    const auto record = EncodeGame(g);
    want.insert(want.end(), record.begin(), record.end());
  }
  // Comparing bytes also fixes the order of the games, which the comparison by index below relies
  // on.
  EXPECT_EQ(ReadFile(sample / "VRX94.DAT"), want);

  // GAMEINFO.CSV marks exactly the games whose CSV line is empty: 86, while
  // the 9 pick'ems keep Line 0 without the mark.
  auto marked = ReadSeasonGames(data::Season::Open(sample));
  ASSERT_TRUE(marked) << marked.error();
  int no_line = 0;
  int pick_em = 0;
  for (size_t i = 0; i < marked->size(); ++i) {
    EXPECT_EQ((*marked)[i].NoLine, (*from_games)[i].NoLine) << "record " << i + 1;
    no_line += (*marked)[i].NoLine ? 1 : 0;
    pick_em += (!(*marked)[i].NoLine && (*marked)[i].Line == 0.0f) ? 1 : 0;
  }
  EXPECT_EQ(no_line, 86);
  EXPECT_EQ(pick_em, 9);
}

}  // namespace
}  // namespace data

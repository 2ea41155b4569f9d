// A name outside the team list that looks like a listed team's is said in
// the import's summary, and --strict refuses every name the season does not
// know yet, writing nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli/command_line.h"
#include "support/command_run.h"
#include "support/season_fixture.h"

namespace cli {
namespace {

namespace fs = std::filesystem;
using testing_support::MakeTeam;
using testing_support::RunCli;
using testing_support::TempSeason;
using Outcome = testing_support::CommandRun;

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(SuspectNames, AreSaidAndStrictRefusesUnknownOnes) {
  TempSeason season;
  season.WriteTeams({MakeTeam("Miami"), MakeTeam("North Carolina"), MakeTeam("Nebraska")});
  const std::string header =
      "week,date,first_team,second_team,site,first_score,second_score,line,surface\n";
  const fs::path first = season.dir() / "first.csv";
  WriteText(first, header +
                       "1,,North Carolina,Elon,HOME,40,3,,\n"
                       "2,,Nebraska,Miami (FL),HOME,20,17,,\n");
  Outcome run = RunCli({"--season", season.dir().string(), "import", first.string()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(Holds(run.out, "\"Miami (FL)\" stored as \"Miami (FL)\"; not matched; did you "
                             "mean Miami?\n"))
      << run.out;
  EXPECT_TRUE(Holds(run.out, "\"Elon\" stored as \"Elon\"\n")) << "Elon resembles no team:\n"
                                                               << run.out;

  // A week later under --strict: the names met before pass, new ones are
  // refused (a look-alike with its hint) and nothing is written.
  const fs::path week = season.dir() / "week.csv";
  WriteText(week, header +
                      "3,,Elon,Miami,HOME,10,30,,\n"
                      "3,,Miami (FL),North Carolina,AWAY,10,30,,\n"
                      "3,,Nebraska,Wofford,HOME,10,30,,\n"
                      "3,,Nebraska,Miammi,HOME,10,30,,\n");
  const std::string games_before = ReadText(season.dir() / "VRX94.DAT");
  run = RunCli({"--season", season.dir().string(), "import", "--strict", week.string()});
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  const std::string said = run.out + run.err;
  EXPECT_TRUE(Holds(said, "row 4: \"Wofford\" is neither a listed team nor a name the season "
                          "knows\n"))
      << said;
  EXPECT_TRUE(Holds(said, "row 5: \"Miammi\" is neither a listed team nor a name the season "
                          "knows; did you mean Miami?\n"))
      << said;
  EXPECT_FALSE(Holds(said, "row 2:")) << "a known unlisted name was refused:\n" << said;
  EXPECT_FALSE(Holds(said, "row 3:")) << "a known unlisted name was refused:\n" << said;
  EXPECT_EQ(ReadText(season.dir() / "VRX94.DAT"), games_before);

  // Without --strict every row comes in.
  run = RunCli({"--season", season.dir().string(), "import", week.string()});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(Holds(run.out, "\"Miammi\" stored as \"Miammi\"; not matched; did you mean Miami?"))
      << run.out;
}

}  // namespace
}  // namespace cli

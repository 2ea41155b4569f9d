#include "data/team_aliases.h"

#include <gtest/gtest.h>

#include "data/team_edits.h"
#include "support/season_fixture.h"

namespace data {
namespace {

using testing_support::TempSeason;

TEST(TeamAliases, ReadFindRenameAndWriteBack) {
  auto table = ParseAliases(
      "\xEF\xBB\xBFTeam,Alias\r\n"
      "Mississippi St,Mississippi State\r\n"
      "Mississippi St,\"Miss. State, MS\"\r\n"
      "Florida Intern,FIU\r\n");
  ASSERT_TRUE(table) << table.error();
  EXPECT_EQ(table->TeamFor("  mississippi STATE "), "Mississippi St");
  EXPECT_EQ(table->TeamFor("Miss. State, MS"), "Mississippi St");
  EXPECT_EQ(table->TeamFor("Ole Miss"), std::nullopt);
  EXPECT_EQ(table->RenameTeam("Mississippi St", "Miss State"), 2);
  EXPECT_EQ(table->TeamFor("FIU"), "Florida Intern");

  TempSeason season;
  const std::string text = FormatAliases(*table);
  season.WriteBytes(kAliasesFileName, {text.begin(), text.end()});
  auto back = LoadAliases(data::Season::Open(season.dir()));
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->rows(), table->rows());
  EXPECT_EQ(back->TeamFor("Mississippi State"), "Miss State");

  // A team added under another team's old name and then renamed takes that
  // name as its own alias: the games stored under it last were its own.
  auto reused = ParseAliases("alias,team\nAir Force,Rice\n");
  ASSERT_TRUE(reused) << reused.error();
  reused->TeamRenamed("Air Force", "Falcons");
  EXPECT_EQ(reused->rows(), (std::vector<TeamAlias>{{"Air Force", "Falcons"}}));
}

TEST(TeamAliases, AMissingFileIsNoAliasesAndADamagedOneSaysWhere) {
  TempSeason season;
  auto none = LoadAliases(data::Season::Open(season.dir()));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  // A rename keeps the old name as an alias, in a file made for it.
  season.WriteTeams({testing_support::MakeTeam("A"), testing_support::MakeTeam("Florida Intern")});
  ASSERT_TRUE(RenameTeam(data::Season::Open(season.dir()), "A", "B", TextCodec{}));
  EXPECT_EQ(LoadAliases(data::Season::Open(season.dir()))->TeamFor("a"), "B");
  std::filesystem::remove(season.dir() / "ALIASES.CSV");

  const std::string bad = "alias,team\nFIU,Florida Intern\nUAB\n";
  season.WriteBytes("aliases.csv", std::vector<uint8_t>(bad.begin(), bad.end()));
  auto damaged = LoadAliases(data::Season::Open(season.dir()));
  ASSERT_FALSE(damaged);
  EXPECT_EQ(damaged.error(), "ALIASES.CSV: line 3: a row needs an alias and a team");
  EXPECT_FALSE(RenameTeam(data::Season::Open(season.dir()), "Florida Intern", "FIU", TextCodec{}));

  // One alias for two teams (as an import matches aliases) names both lines;
  // the same row twice is no conflict.
  auto twice = ParseAliases("alias,team\nFIU,Florida Intern\nFIU,Florida Intern\nf.i.u.,Miami\n");
  ASSERT_FALSE(twice);
  EXPECT_EQ(twice.error(),
            "ALIASES.CSV: line 4: the alias \"f.i.u.\" names \"Miami\", but line 2 gives it to "
            "\"Florida Intern\"");
}

}  // namespace
}  // namespace data

#include "data/name_resemblance.h"

#include <gtest/gtest.h>

#include "support/season_fixture.h"
#include "text/text_codec.h"

namespace data {
namespace {

TEST(NameResemblance, CatchesMisspellingsButNotOtherSchools) {
  struct Case {
    const char* name;
    const char* team;
    bool resembles;
  };
  const Case kCases[] = {
      {"San Jose State", "San Jos\x82 State", true},  // a letter beyond ASCII
      {"Mississipi State", "Mississippi State", true},
      {"Gerogia Tech", "Georgia Tech", true},  // two letters swapped
      {"Miami (FL)", "Miami", true},
      {"San Jose State", "San Jose St", true},
      {"Floridaa Atlantiic", "Florida Atlantic", true},  // two edits in a long name
      // Other schools that look alike.
      {"North Carolina A&T", "North Carolina", false},
      {"Eastern Kentucky", "Western Kentucky", false},
      {"Southern Illinois", "Northern Illinois", false},
      {"North Alabama", "South Alabama", false},
      {"Jackson State", "Jacksonville State", false},
      {"SE Louisiana", "Louisiana", false},
      {"Troy", "Try", false},  // too short for an edit
      {"Connecticut", "UConn", false},
      {"Texas A&M", "texas am", false},  // the same name, not a look-alike
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.team);
    EXPECT_EQ(Resemblance(c.name, c.team) > 0, c.resembles);
    EXPECT_EQ(Resemblance(c.team, c.name) > 0, c.resembles) << "not symmetric";
  }
  EXPECT_GT(Resemblance("Mississipi State", "Mississippi State"),
            Resemblance("Miami (FL)", "Miami"))
      << "a misspelling is closer than a bracketed qualifier";
}

TEST(NameResemblance, TheIndexNamesTheListedTeamAnAliasSpells) {
  const std::vector<TeamRecord> teams = {testing_support::MakeTeam("Miami"),
                                         testing_support::MakeTeam("Mississippi St")};
  const ResemblanceIndex index(teams,
                               {{"Mississippi State", "Mississippi St"},
                                {"Gardner-Webb", "Gardner Webb"}},  // an unlisted opponent's
                               text::Cp437Codec());
  EXPECT_EQ(index.Resembled("Mississipi State"), "Mississippi St") << "through its alias";
  EXPECT_EQ(index.Resembled("Miami (FL)"), "Miami");
  EXPECT_EQ(index.Resembled("Gardner Web"), "") << "an unlisted opponent is no listed team";
  EXPECT_EQ(index.Resembled("Elon"), "");
}

}  // namespace
}  // namespace data

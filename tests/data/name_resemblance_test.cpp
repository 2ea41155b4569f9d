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
  // Whether `name` (record text) resembles `spelling` (record text), as an
  // import asks it: the spelling an alias of a listed team whose own name
  // resembles nothing, so the longest names are not cut to a team name's width.
  const auto resembles = [](std::string_view name, std::string_view spelling) {
    const ResemblanceIndex index({testing_support::MakeTeam("Zz")},
                                 {{text::Cp437Codec().Utf8(spelling), "Zz"}}, text::Cp437Codec());
    return index.Resembled(name) == "Zz";
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.team);
    EXPECT_EQ(resembles(c.name, c.team), c.resembles);
    EXPECT_EQ(resembles(c.team, c.name), c.resembles) << "not symmetric";
  }
  // A misspelling is closer than a bracketed qualifier: "Georgia (GA)" is
  // "Georgia" with a qualifier and "Georgia (GB)" with a letter changed, and
  // on a tie the first listed team would be named.
  const ResemblanceIndex index(
      {testing_support::MakeTeam("Georgia"), testing_support::MakeTeam("Georgia (GB)")}, {},
      text::Cp437Codec());
  EXPECT_EQ(index.Resembled("Georgia (GA)"), "Georgia (GB)")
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

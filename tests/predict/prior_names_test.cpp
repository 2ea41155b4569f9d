#include "predict/prior_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace predict {
namespace {

std::vector<std::string> Names(const std::vector<data::NameText>& names) {
  std::vector<std::string> out;
  for (const data::NameText& n : names) {
    out.emplace_back(n.Trimmed());
  }
  return out;
}

// This season's short names against last season's: the name itself first,
// then what either season's aliases lead to.
TEST(PriorNames, FindsLastSeasonsNameThroughEitherSeasonsAliases) {
  data::AliasTable now, last;
  now.Put("Mississippi State", "Mississippi St");  // both seasons alias the full name
  last.Put("Mississippi State", "Miss State");
  now.Put("Connecticut", "UConn");                  // this season's alias is last season's name
  last.Put("Miami (FL)", "Miami FL");  // last season's alias is this season's name
  now.Put("Louisiana-Monroe Warhawks", "UL Monroe");  // too long to be a stored name
  const PriorNames names(now, last);
  struct Case {
    const char* name;
    std::vector<std::string> candidates;
  };
  const Case kCases[] = {
      {"Mississippi St", {"Mississippi St", "Miss State"}},
      {"UConn", {"UConn", "Connecticut"}},
      {"Miami (FL)", {"Miami (FL)", "Miami FL"}},
      {"UL Monroe", {"UL Monroe"}},
      {"Nebraska", {"Nebraska"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Names(names.Candidates(data::NameText::From(c.name))), c.candidates);
  }
  // Without aliases only the stored name itself.
  EXPECT_EQ(Names(PriorNames().Candidates(data::NameText::From("Mississippi St"))),
            std::vector<std::string>{"Mississippi St"});
}

}  // namespace
}  // namespace predict

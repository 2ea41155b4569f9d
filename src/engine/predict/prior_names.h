#pragma once

// How a season's names find last season's, for the prior: two names are the
// same team when they are equal, when an alias of one season and an alias of
// the other name the same full name, or when an alias of one season maps
// one name to the other. A name of either season may be a listed team or an
// unlisted opponent.

#include <string>
#include <unordered_map>
#include <vector>

#include "data/records.h"
#include "data/team_aliases.h"

namespace predict {

class PriorNames {
 public:
  // The stored names alone.
  PriorNames() = default;
  // Through both seasons' aliases as well (copied).
  PriorNames(const data::AliasTable& now, const data::AliasTable& last);

  // Last season's names that are `name`, in the order they are tried: the
  // name itself, then the names an alias of this season leads to, then the
  // name last season's aliases give it. Each at most once.
  std::vector<data::NameText> Candidates(const data::NameText& name) const;

 private:
  data::AliasTable last_;
  // This season's aliases by the stored name they give (the whole field).
  std::unordered_multimap<std::string, std::string> now_by_team_;
};

}  // namespace predict

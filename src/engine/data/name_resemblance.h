#pragma once

// How closely a name an import does not know resembles a listed team's, so
// that a likely misspelling ("Mississipi State") is said in the summary
// instead of becoming a new opponent without a word. Names are compared in
// code page 437 and in their loose form (case, spaces and punctuation left
// out).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/records.h"
#include "text/text_codec.h"

namespace data {

// The listed teams and the spellings their aliases give them, prepared once
// for the names of one import.
class ResemblanceIndex {
 public:
  // `aliases` are `alias,team` pairs (UTF-8), turned into record text by
  // `codec`; aliases of names outside the team list are left out.
  ResemblanceIndex(const std::vector<TeamRecord>& teams,
                   const std::vector<std::pair<std::string, std::string>>& aliases,
                   text::TextCodec codec);
  ~ResemblanceIndex();
  ResemblanceIndex(const ResemblanceIndex&) = delete;
  ResemblanceIndex& operator=(const ResemblanceIndex&) = delete;

  // The listed team (record text, without padding) that `name` (record
  // text) resembles most: the first of the team list, then of the aliases,
  // on a tie; empty when it resembles none. A name resembles a spelling when
  // either loose form is within one edit (a letter added, dropped, changed,
  // or two side by side swapped) of the other, the shorter having 4
  // characters or more; two edits when the shorter has 10 or more, both
  // start with the same letter and have as many words; equal once a
  // bracketed part is dropped ("Miami (FL)" and "Miami"); or as many words,
  // in order, each equal or one the start of the other of at most 4
  // characters ("San Jose St" and "San Jose State"), at least one equal. The
  // closer resemblance wins, in that order; equal loose forms are the same
  // name, not a resemblance.
  std::string Resembled(std::string_view name) const;

 private:
  struct Entry;
  std::vector<Entry> entries_;
};

}  // namespace data

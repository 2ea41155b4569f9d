#pragma once

// The rules that make a team's name fit the 14-character field: the
// shortening of `new-season --shorten` (whole words "State" to "St", then
// the compass words and "Central" to their letters, then the cut), and the
// name an unlisted opponent is stored under, which stays apart from every
// other name of the season.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace data {

// `text` shortened to at most `width` bytes: "State" becomes "St"; if still
// too long "Northern", "Southern", "Eastern", "Western", "Central" become
// "N", "S", "E", "W", "C"; then the name is cut to `width` (trailing spaces
// dropped). A name that fits is kept as it is.
std::string ShortenName(std::string_view text, size_t width);

// The record name (at most `width` bytes) of a name outside the team list,
// one that `taken` says no other name of the season has (taken compares
// names without regard to case, spaces and punctuation): the shortened
// name; when that is taken, the shortened name's first words cut so that
// its last word stays ("North Carolina A&T" -> "North Caro A&T"); when
// that is taken too, a number " 2", " 3", ... in place of its end.
std::string UniqueName(std::string_view name,
                       size_t width,
                       const std::function<bool(std::string_view)>& taken);

}  // namespace data

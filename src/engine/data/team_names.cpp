/*
 * Fits team names into a fixed width, first by abbreviating whole words and only then by cutting.
 * ShortenName does this for a single name; UniqueName starts from its result and tries other forms
 * until the caller's test reports one as free.
 */
#include "data/team_names.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "text/plain_text.h"

namespace data {

namespace {

// Replaces whole words `from` by `to`.
std::string ReplaceWords(const std::string& text,
                         const std::vector<std::pair<std::string_view, std::string_view>>& words) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string::npos) {
      end = text.size();
    }
    // Only single spaces separate words, so a run of spaces gives empty words and comes out
    // unchanged. "Southeastern" is one word and does not match "Eastern".
    std::string_view word(text.data() + i, end - i);
    for (const auto& [from, to] : words) {
      if (word == from) {
        word = to;
        break;
      }
    }
    out += word;
    if (end < text.size()) {
      out += ' ';
    }
    i = end + 1;
  }
  return out;
}

// The name with its words shortened as far as it takes to fit `width`,
// but not cut.
std::string Abbreviated(std::string_view text, size_t width) {
  std::string name(text);
  if (name.size() > width) {
    name = ReplaceWords(name, {{"State", "St"}});
  }
  // With width 14, "Mississippi State" is already down to "Mississippi St", exactly 14, and stops
  // here. Past this test all five words are replaced at once.
  if (name.size() > width) {
    name = ReplaceWords(name, {{"Northern", "N"},
                               {"Southern", "S"},
                               {"Eastern", "E"},
                               {"Western", "W"},
                               {"Central", "C"}});
  }
  return name;
}

}  // namespace

std::string ShortenName(std::string_view text, size_t width) {
  std::string name = Abbreviated(text, width);
  if (name.size() > width) {
    name.resize(width);
  }
  // Trimmed after the cut, which may fall just behind a space.
  return std::string(text::TrimEnd(name));
}

std::string UniqueName(std::string_view name,
                       size_t width,
                       const std::function<bool(std::string_view)>& taken) {
  const std::string shortened = ShortenName(name, width);
  if (!taken(shortened)) {
    return shortened;
  }
  // The whole name shortened by words, then its first words cut to leave
  // room for its last word.
  const std::string words(text::TrimEnd(Abbreviated(name, width)));
  if (const size_t space = words.rfind(' '); space != std::string::npos && space > 0) {
    const std::string last = words.substr(space);
    // `last` includes its leading space: " A&T" takes 4 of 14 bytes and leaves 10 for the head.
    if (last.size() < width) {
      std::string head = words.substr(0, space);
      head.resize(std::min(head.size(), width - last.size()));
      const std::string kept = std::string(text::TrimEnd(head)) + last;
      if (!kept.empty() && !taken(kept)) {
        return kept;
      }
    }
  }
  for (int n = 2;; ++n) {
    const std::string number = " " + std::to_string(n);
    // The end is cut only as far as the number needs: at width 14 "North Carolina" becomes "North
    // Caroli 2", while "Iowa" becomes "Iowa 2".
    std::string head = shortened.substr(0, width - number.size());
    const std::string numbered = std::string(text::TrimEnd(head)) + number;
    if (!taken(numbered)) {
      return numbered;
    }
  }
}

}  // namespace data

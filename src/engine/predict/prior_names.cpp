#include "predict/prior_names.h"

#include <algorithm>
#include <optional>

#include "text/cp437.h"

namespace predict {

namespace {

// The stored name an alias file's UTF-8 text stands for: none when it does
// not fit a name field whole or has a character no name can hold.
std::optional<data::NameText> StoredName(std::string_view utf8) {
  const std::optional<std::string> bytes = text::Utf8ToCp437Exactly(utf8);
  if (!bytes || bytes->empty() || bytes->size() > data::NameText().bytes.size()) {
    return std::nullopt;
  }
  return data::NameText::From(*bytes);
}

}  // namespace

PriorNames::PriorNames(const data::AliasTable& now, const data::AliasTable& last) : last_(last) {
  for (const data::TeamAlias& row : now.rows()) {
    if (const auto team = StoredName(row.team)) {
      now_by_team_.emplace(team->str(), row.alias);
    }
  }
}

std::vector<data::NameText> PriorNames::Candidates(const data::NameText& name) const {
  std::vector<data::NameText> out = {name};
  auto add = [&out](const std::optional<data::NameText>& candidate) {
    if (candidate && std::find_if(out.begin(), out.end(), [&](const data::NameText& n) {
                       return n.bytes == candidate->bytes;
                     }) == out.end()) {
      out.push_back(*candidate);
    }
  };
  const auto [first, last] = now_by_team_.equal_range(name.str());
  for (auto it = first; it != last; ++it) {
    // Both seasons' aliases name the same full name.
    if (const auto team = last_.TeamFor(it->second)) {
      add(StoredName(*team));
    }
    // This season's alias is last season's stored name.
    add(StoredName(it->second));
  }
  // Last season's alias is this season's name.
  if (const auto team = last_.TeamFor(text::Cp437ToUtf8(name.Trimmed()))) {
    add(StoredName(*team));
  }
  return out;
}

}  // namespace predict

#include "data/name_resemblance.h"

#include <algorithm>
#include <unordered_set>

#include "text/plain_text.h"

namespace data {

namespace {

// A name's forms as the resemblance compares them, made once for a name
// compared with many.
struct NameForms {
  std::string loose;
  std::string unbracketed;  // the loose form without bracketed parts; empty without a bracket
  std::vector<std::string> words;  // the loose form of each word that has one
};

// The words of a name that hold a letter or a digit, in their loose form.
std::vector<std::string> LooseWords(std::string_view name) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < name.size()) {
    size_t end = name.find(' ', i);
    if (end == std::string_view::npos) {
      end = name.size();
    }
    if (std::string word = text::LooseName(name.substr(i, end - i)); !word.empty()) {
      words.push_back(std::move(word));
    }
    i = end + 1;
  }
  return words;
}

// The name without its bracketed parts, in its loose form.
std::string LooseWithoutBrackets(std::string_view name) {
  std::string out;
  int depth = 0;
  for (char ch : name) {
    if (ch == '(') {
      ++depth;
    } else if (ch == ')') {
      depth = std::max(0, depth - 1);
    } else if (depth == 0) {
      out += ch;
    }
  }
  return text::LooseName(out);
}

NameForms FormsOf(std::string_view name) {
  return {text::LooseName(name),
          name.find('(') == std::string_view::npos ? std::string() : LooseWithoutBrackets(name),
          LooseWords(name)};
}

// The edits (insertion, deletion, change, two neighbours swapped) that turn
// `a` into `b`, or `limit` + 1 when there are more than `limit`.
size_t EditDistance(std::string_view a, std::string_view b, size_t limit) {
  const size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (gap > limit) {
    return limit + 1;
  }
  // Three rows of the table: two back (for a swap), the last and this one.
  std::vector<size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) {
    last[j] = j;
  }
  for (size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    size_t least = row[0];
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
      least = std::min(least, row[j]);
    }
    if (least > limit) {
      return limit + 1;
    }
    std::swap(before, last);
    std::swap(last, row);
  }
  return std::min(last[b.size()], limit + 1);
}

int FormsResemblance(const NameForms& a, const NameForms& b) {
  if (a.loose.empty() || b.loose.empty() || a.loose == b.loose) {
    return 0;
  }
  const size_t shorter = std::min(a.loose.size(), b.loose.size());
  const size_t edits = EditDistance(a.loose, b.loose, 2);
  if (shorter >= 4 && edits <= 1) {
    return 4;
  }
  if (shorter >= 10 && edits == 2 && a.loose.front() == b.loose.front() &&
      a.words.size() == b.words.size()) {
    return 3;
  }
  if (!a.unbracketed.empty() || !b.unbracketed.empty()) {
    const std::string& left = a.unbracketed.empty() ? a.loose : a.unbracketed;
    const std::string& right = b.unbracketed.empty() ? b.loose : b.unbracketed;
    if (!left.empty() && left == right) {
      return 2;
    }
  }
  if (a.words.size() == b.words.size() && a.words.size() >= 2) {
    constexpr size_t kLongestShortWord = 4;
    int equal = 0;
    for (size_t i = 0; i < a.words.size(); ++i) {
      const std::string& x = a.words[i];
      const std::string& y = b.words[i];
      const std::string& small = x.size() < y.size() ? x : y;
      const std::string& large = x.size() < y.size() ? y : x;
      if (x == y) {
        ++equal;
      } else if (small.size() > kLongestShortWord || large.compare(0, small.size(), small) != 0) {
        return 0;
      }
    }
    return equal > 0 ? 1 : 0;
  }
  return 0;
}

}  // namespace

struct ResemblanceIndex::Entry {
  NameForms forms;   // of the team's name or of an alias's spelling
  std::string team;  // the listed team, record text without padding
};

ResemblanceIndex::ResemblanceIndex(const std::vector<TeamRecord>& teams,
                                   const std::vector<std::pair<std::string, std::string>>& aliases,
                                   text::TextCodec codec) {
  std::unordered_set<std::string> listed;
  for (const TeamRecord& t : teams) {
    entries_.push_back({FormsOf(t.TeamName.Trimmed()), std::string(t.TeamName.Trimmed())});
    listed.insert(entries_.back().forms.loose);
  }
  for (const auto& [alias, team] : aliases) {
    const std::string target = codec.Record(text::Trim(team, text::kBlanks));
    if (listed.contains(text::LooseName(target))) {
      entries_.push_back({FormsOf(codec.Record(text::Trim(alias, text::kBlanks))), target});
    }
  }
}

ResemblanceIndex::~ResemblanceIndex() = default;

std::string ResemblanceIndex::Resembled(std::string_view name) const {
  const NameForms forms = FormsOf(name);
  int best = 0;
  const std::string* resembled = nullptr;
  for (const Entry& e : entries_) {
    if (const int figure = FormsResemblance(forms, e.forms); figure > best) {
      best = figure;
      resembled = &e.team;
    }
  }
  return resembled == nullptr ? std::string() : *resembled;
}

}  // namespace data

/*
 * Keeps alias rows in a list beside an index from each alias's folded spelling to its row, and
 * turns that list into CSV text and back. Loading goes from the season folder through
 * ParseAliases, which checks each row before handing it to Put, while formatting walks the rows in
 * their stored order. The index holds row positions, so an operation that moves rows has to
 * rebuild it.
 */
#include "data/team_aliases.h"

#include <cctype>
#include <system_error>
#include <unordered_map>

#include "data/csv_reader.h"
#include "data/season_files.h"
#include "text/cp437.h"
#include "text/plain_text.h"

namespace data {

namespace fs = std::filesystem;

namespace {

}  // namespace

std::optional<std::string> AliasTable::TeamFor(std::string_view alias) const {
  const auto it = index_.find(text::FoldedName(alias));
  if (it == index_.end()) {
    return std::nullopt;
  }
  return rows_[it->second].team;
}

void AliasTable::Put(std::string_view alias, std::string_view team) {
  std::string key = text::FoldedName(alias);
  const auto it = index_.find(key);
  // A known alias keeps its row and its first spelling; only the team changes. Putting "ohio st"
  // after "Ohio St" therefore adds no second row.
  if (it != index_.end()) {
    rows_[it->second].team = std::string(text::Trim(team));
    return;
  }
  // The size before push_back is the position the new row is about to take, so the index entry has
  // to be made first.
  index_.emplace(std::move(key), rows_.size());
  rows_.push_back({std::string(text::Trim(alias)), std::string(text::Trim(team))});
}

int AliasTable::RenameTeam(std::string_view old_team, std::string_view new_team) {
  const std::string old_name(text::Trim(old_team));
  int changed = 0;
  for (TeamAlias& row : rows_) {
    // The team is compared exactly, case included, unlike an alias. The index needs no update, as
    // its keys come from the alias column alone.
    if (row.team == old_name) {
      row.team = std::string(text::Trim(new_team));
      ++changed;
    }
  }
  return changed;
}

void AliasTable::Remove(std::string_view alias) {
  const auto it = index_.find(text::FoldedName(alias));
  if (it == index_.end()) {
    return;
  }
  rows_.erase(rows_.begin() + static_cast<ptrdiff_t>(it->second));
  // Erasing moves each later row down by one, which leaves their stored positions wrong, so the
  // whole index is built again.
  index_.clear();
  for (size_t i = 0; i < rows_.size(); ++i) {
    index_.emplace(text::FoldedName(rows_[i].alias), i);
  }
}

Result<AliasTable> ParseAliases(std::string_view text) {
  using R = Result<AliasTable>;
  const std::string file(kAliasesFileName);
  auto csv = ReadCsvTable(text);
  if (!csv) {
    return R::Failure(file + ": " + csv.error());
  }
  const int alias_col = csv->Column("alias");
  const int team_col = csv->Column("team");
  if (alias_col < 0 || team_col < 0) {
    return R::Failure(file + ": line " + std::to_string(csv->header.line) +
                      ": the header must name the columns alias and team");
  }
  if (Status s = csv->UniqueColumns(); !s) {
    return R::Failure(file + ": " + s.error());
  }
  AliasTable table;
  // Each alias as the import matches it (case, spaces and punctuation left
  // out), with the line that gave it: one alias for two teams is refused.
  std::unordered_map<std::string, std::pair<int, std::string>> lines;
  for (const CsvRow& row : csv->rows) {
    const auto size = static_cast<int>(row.fields.size());
    if (alias_col >= size || team_col >= size || row.fields[alias_col].empty() ||
        row.fields[team_col].empty()) {
      return R::Failure(file + ": line " + std::to_string(row.line) +
                        ": a row needs an alias and a team");
    }
    const std::string& alias = row.fields[alias_col];
    const std::string& team = row.fields[team_col];
    // An alias of nothing but punctuation has an empty loose form; the folded form stands in, so
    // that two such aliases are not taken for the same one.
    const std::string key =
        text::LooseName(alias).empty() ? text::FoldedName(alias) : text::LooseName(alias);
    if (const auto seen = lines.find(key); seen != lines.end()) {
      const std::string& earlier = seen->second.second;
      // A repeat that names the same team passes.
      if (earlier != text::Trim(team)) {
        return R::Failure(file + ": line " + std::to_string(row.line) + ": the alias \"" +
                          text::VisibleText(alias) + "\" names \"" + text::VisibleText(team) +
                          "\", but line " + std::to_string(seen->second.first) + " gives it to \"" +
                          text::VisibleText(earlier) + "\"");
      }
    } else {
      lines.emplace(key, std::make_pair(row.line, std::string(text::Trim(team))));
    }
    table.Put(alias, team);
  }
  return table;
}

std::string FormatAliases(const AliasTable& table) {
  std::string out = std::string(kAliasesHeader) + "\n";
  for (const TeamAlias& row : table.rows()) {
    out += CsvLine({row.alias, row.team});
  }
  return out;
}

Result<AliasTable> LoadAliases(const Season& season) {
  // A missing file gives an empty table, but one that is there and cannot be read is a failure.
  if (!season.HasFile(kAliasesFileName)) {
    return AliasTable{};
  }
  auto bytes = season.ReadFile(kAliasesFileName);
  if (!bytes) {
    return Result<AliasTable>::Failure(bytes.error());
  }
  return ParseAliases(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

void AliasTable::TeamRenamed(std::string_view old_team, std::string_view new_team) {
  RenameTeam(old_team, new_team);
  // The old name stays known: a data source that still spells the team the
  // old way finds it, so importing the same file again adds no games.
  Put(old_team, new_team);
  // Comes last because old and new may differ only in case: the row Put has just added then folds
  // to the new name and goes again.
  Remove(new_team);
}

}  // namespace data

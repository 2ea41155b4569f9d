#include "data/game_info.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "data/season_files.h"

namespace data {

namespace fs = std::filesystem;

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

bool SameGame(const GameInfo& row, int16_t week, std::string_view a, std::string_view b) {
  return row.week == week &&
         ((row.team_a == a && row.team_b == b) || (row.team_a == b && row.team_b == a));
}

// Splits one line of the file into its fields: commas separate them, and a
// field in double quotes may hold commas and doubled quotes. False when a
// quoted field is not closed.
bool SplitFields(std::string_view line, std::vector<std::string>& fields) {
  fields.assign(1, std::string());
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return !quoted;
}

bool ParseWeek(std::string_view text, int16_t& week) {
  int value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || value < 1 ||
      value > 99) {
    return false;
  }
  week = static_cast<int16_t>(value);
  return true;
}

// An empty text gives no value; otherwise a finite decimal number.
bool ParseOptionalNumber(std::string_view text, std::optional<float>& out) {
  out.reset();
  if (text.empty()) {
    return true;
  }
  if (text.front() == '+') {
    text.remove_prefix(1);
  }
  float value = 0.0f;
  const auto res =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value) ||
      value > 999.0f || value < -999.0f) {
    return false;
  }
  out = value;
  return true;
}

std::string NumberText(const std::optional<float>& value) {
  if (!value) {
    return "";
  }
  char buffer[32];
  const auto res = std::to_chars(buffer, buffer + sizeof buffer, *value, std::chars_format::fixed);
  return std::string(buffer, res.ptr);
}

std::string QuotedIfNeeded(const std::string& name) {
  if (name.find_first_of(",\"") == std::string::npos) {
    return name;
  }
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') {
      out += '"';
    }
  }
  return out + "\"";
}

}  // namespace

std::vector<GameInfo>::iterator GameInfoTable::Locate(int16_t week, std::string_view team_a,
                                                      std::string_view team_b) {
  const std::string_view a = Trim(team_a);
  const std::string_view b = Trim(team_b);
  for (auto it = rows_.begin(); it != rows_.end(); ++it) {
    if (SameGame(*it, week, a, b)) {
      return it;
    }
  }
  return rows_.end();
}

std::optional<GameInfo> GameInfoTable::Find(int16_t week, std::string_view team_a,
                                            std::string_view team_b) const {
  const std::string_view a = Trim(team_a);
  const std::string_view b = Trim(team_b);
  for (const GameInfo& row : rows_) {
    if (!SameGame(row, week, a, b)) {
      continue;
    }
    GameInfo seen = row;
    if (row.team_a != a) {
      std::swap(seen.team_a, seen.team_b);
      if (seen.open_line) {
        seen.open_line = *seen.open_line * -1.0f;
      }
    }
    return seen;
  }
  return std::nullopt;
}

std::optional<GameInfo> GameInfoTable::Find(const GameRecord& game) const {
  return Find(game.Week, game.Team1.view(), game.Team2.view());
}

void GameInfoTable::Put(GameInfo info) {
  info.team_a = std::string(Trim(info.team_a));
  info.team_b = std::string(Trim(info.team_b));
  const auto it = Locate(info.week, info.team_a, info.team_b);
  if (info.Empty()) {
    if (it != rows_.end()) {
      rows_.erase(it);
    }
  } else if (it != rows_.end()) {
    *it = std::move(info);
  } else {
    rows_.push_back(std::move(info));
  }
}

void GameInfoTable::SetNoLine(const GameRecord& game, bool no_line) {
  GameInfo info;
  if (auto found = Find(game)) {
    info = *found;
  } else {
    info.week = game.Week;
    info.team_a = std::string(game.Team1.Trimmed());
    info.team_b = std::string(game.Team2.Trimmed());
  }
  info.no_line = no_line;
  Put(std::move(info));
}

bool GameInfoTable::Remove(int16_t week, std::string_view team_a, std::string_view team_b) {
  const auto it = Locate(week, team_a, team_b);
  if (it == rows_.end()) {
    return false;
  }
  rows_.erase(it);
  return true;
}

int GameInfoTable::RenameTeam(std::string_view old_name, std::string_view new_name) {
  const std::string_view from = Trim(old_name);
  const std::string to(Trim(new_name));
  int changed = 0;
  for (GameInfo& row : rows_) {
    bool hit = false;
    if (row.team_a == from) {
      row.team_a = to;
      hit = true;
    }
    if (row.team_b == from) {
      row.team_b = to;
      hit = true;
    }
    changed += hit ? 1 : 0;
  }
  return changed;
}

Result<GameInfoTable> ParseGameInfo(std::string_view text) {
  using R = Result<GameInfoTable>;
  const std::string file(kGameInfoFileName);
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    text.remove_prefix(3);
  }
  GameInfoTable table;
  std::vector<std::string> fields;
  int line_number = 0;
  bool header_seen = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++line_number;
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (Trim(line).empty()) {
      continue;
    }
    const std::string where = file + " line " + std::to_string(line_number) + ": ";
    if (!header_seen) {
      if (Trim(line) != kGameInfoHeader) {
        return R::Failure(where + "the first line must be " + std::string(kGameInfoHeader));
      }
      header_seen = true;
      continue;
    }
    if (!SplitFields(line, fields)) {
      return R::Failure(where + "a quoted name is not closed");
    }
    if (fields.size() != 6) {
      return R::Failure(where + "expected 6 fields, found " + std::to_string(fields.size()));
    }
    for (std::string& f : fields) {
      f = std::string(Trim(f));
    }
    GameInfo info;
    if (!ParseWeek(fields[0], info.week)) {
      return R::Failure(where + "the week must be a whole number from 1 to 99");
    }
    info.team_a = fields[1];
    info.team_b = fields[2];
    if (info.team_a.empty() || info.team_b.empty()) {
      return R::Failure(where + "both team names are needed");
    }
    if (fields[3] == "1") {
      info.no_line = true;
    } else if (!fields[3].empty() && fields[3] != "0") {
      return R::Failure(where + "no_line must be 1, 0 or empty");
    }
    if (!ParseOptionalNumber(fields[4], info.total)) {
      return R::Failure(where + "the total must be a number or empty");
    }
    if (!ParseOptionalNumber(fields[5], info.open_line)) {
      return R::Failure(where + "the opening line must be a number or empty");
    }
    table.Put(std::move(info));
  }
  return table;
}

std::string FormatGameInfo(const GameInfoTable& table) {
  std::string out(kGameInfoHeader);
  out += '\n';
  for (const GameInfo& row : table.rows()) {
    out += std::to_string(row.week) + ',' + QuotedIfNeeded(row.team_a) + ',' +
           QuotedIfNeeded(row.team_b) + ',' + (row.no_line ? "1" : "") + ',' +
           NumberText(row.total) + ',' + NumberText(row.open_line) + '\n';
  }
  return out;
}

Result<GameInfoTable> LoadGameInfo(const fs::path& dir) {
  const fs::path path = FindFile(dir, kGameInfoFileName);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) {
    return GameInfoTable{};
  }
  auto bytes = ReadFileBytes(path);
  if (!bytes) {
    return Result<GameInfoTable>::Failure(bytes.error());
  }
  return ParseGameInfo(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

Status SaveGameInfo(const fs::path& dir, const GameInfoTable& table) {
  std::error_code ec;
  if (table.empty() && !fs::exists(FindFile(dir, kGameInfoFileName), ec)) {
    return Ok();
  }
  const std::string text = FormatGameInfo(table);
  return RewriteSeasonFile(dir, kGameInfoFileName, std::vector<uint8_t>(text.begin(), text.end()));
}

void MarkNoLine(std::vector<GameRecord>& games, const GameInfoTable& table) {
  for (GameRecord& game : games) {
    const auto info = table.empty() ? std::nullopt : table.Find(game);
    game.NoLine = info && info->no_line;
  }
}

Result<std::vector<GameRecord>> ReadSeasonGames(const fs::path& dir) {
  auto games = ReadGames(dir);
  if (!games) {
    return games;
  }
  auto info = LoadGameInfo(dir);
  if (!info) {
    return Result<std::vector<GameRecord>>::Failure(info.error());
  }
  MarkNoLine(*games, *info);
  return games;
}

Status ForgetDeletedGame(const fs::path& dir, const GameRecord& deleted) {
  auto info = LoadGameInfo(dir);
  if (!info) {
    return Status::Failure(info.error());
  }
  if (!info->Find(deleted)) {
    return Ok();
  }
  auto games = ReadGames(dir);
  if (!games) {
    return Status::Failure(games.error());
  }
  for (const GameRecord& g : *games) {
    if (g.Week == deleted.Week &&
        ((g.Team1 == deleted.Team1 && g.Team2 == deleted.Team2) ||
         (g.Team1 == deleted.Team2 && g.Team2 == deleted.Team1))) {
      return Ok();  // the same pairing is still on the schedule: its row stays
    }
  }
  info->Remove(deleted.Week, deleted.Team1.view(), deleted.Team2.view());
  return SaveGameInfo(dir, *info);
}

Status RenameTeamInGameInfo(const fs::path& dir, std::string_view old_name,
                            std::string_view new_name) {
  auto info = LoadGameInfo(dir);
  if (!info) {
    return Status::Failure(info.error());
  }
  if (info->RenameTeam(old_name, new_name) == 0) {
    return Ok();
  }
  return SaveGameInfo(dir, *info);
}

}  // namespace data

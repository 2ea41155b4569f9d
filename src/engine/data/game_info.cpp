/*
 * Keeps what the game records have no room for (no-line mark, total, opening line, date, prices)
 * in a table read from and written to a CSV file beside the season's games. Rows are found by week
 * and both team names in either order, through a hash index that is rebuilt when a lookup needs
 * it. Readers get the values copied into their records by MarkGameInfo. Writers go through
 * ChangeGameInfo, which loads, changes and saves under a SeasonLock; some callers already hold
 * one, so the lock must allow nesting. Big files stay parsed in one process-wide slot guarded by a
 * mutex.
 */
#include "data/game_info.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <mutex>
#include <system_error>

#include "data/bet_log.h"
#include "data/csv_reader.h"
#include "data/season.h"
#include "data/season_files.h"
#include "data/season_settings.h"
#include "text/cp437.h"
#include "text/plain_text.h"

namespace data {

namespace fs = std::filesystem;

namespace {

// The site plays no part here, so two games of one week between the same teams share one row.
bool SameGame(const GameInfo& row, int16_t week, std::string_view a, std::string_view b) {
  return row.week == week &&
         ((row.team_a == a && row.team_b == b) || (row.team_a == b && row.team_b == a));
}

// The index's hash of a game: its week and both names, in either order.
uint64_t GameHash(int16_t week, std::string_view a, std::string_view b) {
  // The names are put in order first, so a lookup with the teams turned round starts at the same
  // slot as the stored row.
  if (b < a) {
    std::swap(a, b);
  }
  const std::hash<std::string_view> hash;
  uint64_t h = static_cast<uint64_t>(hash(a)) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<uint64_t>(hash(b)) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
  h ^= static_cast<uint64_t>(static_cast<uint16_t>(week)) * 0xBF58476D1CE4E5B9ull;
  // The slot comes from the low bits and the tag from the high 32, so the high part is folded into
  // the low one to let both names and the week reach the slot number.
  return h ^ (h >> 31);
}

bool ParseWeek(std::string_view text, int16_t& week) {
  int value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "6" passes, while "6a", "+6" and an empty text fail. The range
  // also makes the cast to int16_t lossless.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || value < 1 || value > 99) {
    return false;
  }
  week = static_cast<int16_t>(value);
  return true;
}

// An empty text gives no value; otherwise a finite decimal number.
bool ParseOptionalNumber(std::string_view text, std::optional<float>& out) {
  // Cleared before anything else, so a refused text leaves no old value behind.
  out.reset();
  if (text.empty()) {
    return true;
  }
  // std::from_chars does not take a leading plus sign, so "+3.5" has to lose it first.
  if (text.front() == '+') {
    text.remove_prefix(1);
  }
  float value = 0.0f;
  const auto res =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // The fixed format stops at an exponent, so "1e2" fails the end test. std::from_chars does read
  // "inf" and "nan", which is why isfinite is asked as well.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value) ||
      value > 999.0f || value < -999.0f) {
    return false;
  }
  out = value;
  return true;
}

// An empty text gives no value; otherwise American odds.
bool ParseOptionalOdds(std::string_view text, std::optional<int32_t>& out) {
  out.reset();
  if (text.empty()) {
    return true;
  }
  // A refused text leaves `out` empty, so the return value is what tells a fault from an empty
  // field.
  out = ParseAmericanOdds(text);
  return out.has_value();
}

std::string OddsText(const std::optional<int32_t>& value) {
  return value ? std::to_string(*value) : std::string();
}

// The later columns' values of a row, in kGameInfoLaterColumns' order.
std::vector<std::string> LaterFields(const GameInfo& row) {
  const GamePrices& p = row.prices;
  return {row.date ? GameDateText(*row.date) : std::string(),
          OddsText(p.moneyline1),
          OddsText(p.moneyline2),
          OddsText(p.spread_price1),
          OddsText(p.spread_price2),
          OddsText(p.over_price),
          OddsText(p.under_price)};
}

// Without a precision std::to_chars gives the shortest digits that read back to the same float:
// 47.5 becomes "47.5" and 3.0 becomes "3". A loaded number therefore survives being saved again.
std::string NumberText(const std::optional<float>& value) {
  if (!value) {
    return "";
  }
  char buffer[32];
  const auto res = std::to_chars(buffer, buffer + sizeof buffer, *value, std::chars_format::fixed);
  return std::string(buffer, res.ptr);
}

}  // namespace

std::string GameDateText(std::chrono::year_month_day date) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return buffer;
}

std::optional<std::chrono::year_month_day> ParseGameDate(std::string_view text) {
  // The length and both dashes are checked before any digit, so the fixed positions read below are
  // within the text. "2024-9-7" is refused for its length.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    return std::nullopt;
  }
  auto digits = [&text](size_t at, size_t count) -> std::optional<int> {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
      if (text[i] < '0' || text[i] > '9') {
        return std::nullopt;
      }
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const auto year = digits(0, 4);
  const auto month = digits(5, 2);
  const auto day = digits(8, 2);
  // The digits lambda takes no sign or blank, so a part such as "+9" ends here as a missing value.
  if (!year || !month || !day || *year < 1900 || *year > 2099) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year(*year),
                                         std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  // Catches days the calendar does not have: 2023-02-29 has good digits but is refused, 2024-02-29
  // is taken.
  if (!date.ok()) {
    return std::nullopt;
  }
  return date;
}

// Reads an optional sign and then digits only: "150" and "+150" give 150, "-110" gives -110. "-50"
// is refused, because the size without its sign must be from 100 to 100000.
std::optional<int32_t> ParseAmericanOdds(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Six digits at most keep the value under 1000000, so the std::from_chars call below cannot
  // overflow and its result needs no check.
  if (text.empty() || text.size() > 6 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < 100 || value > 100000) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

// The same row seen from its other team. The opening line belongs to the first team, so its sign
// changes: -3.5 becomes 3.5. Week, total, date and the no-line mark do not depend on the side and
// stay.
GameInfo GameInfo::Turned() const {
  GameInfo turned = *this;
  std::swap(turned.team_a, turned.team_b);
  if (turned.open_line) {
    turned.open_line = *turned.open_line * -1.0f;
  }
  turned.prices = prices.Turned();
  return turned;
}

// Enters row `i` in the first free slot from its hash onward. The caller must know that the game
// is not indexed yet and that a slot is free.
void GameInfoTable::IndexRow(size_t i) const {
  const GameInfo& row = rows_[i];
  // The mask stands in for a remainder, which works only because Reindex makes the slot count a
  // power of two.
  const size_t mask = slots_.size() - 1;
  const uint64_t hash = GameHash(row.week, row.team_a, row.team_b);
  size_t at = hash & mask;
  while (slots_[at] != 0) {
    at = (at + 1) & mask;
  }
  // The high half keeps the hash's top 32 bits as a tag, the low half the row number plus one. The
  // plus one keeps row 0 apart from a free slot, which is 0.
  slots_[at] = (hash & 0xFFFFFFFF00000000ull) | static_cast<uint64_t>(i + 1);
}

// Const because lookups call it: the index is rebuilt behind a table whose rows do not change.
void GameInfoTable::Reindex() const {
  size_t size = 16;
  // At most half the slots get filled, so probing always meets a free one and stops. 7 rows need
  // 16 slots and fit the smallest size; 8 rows need 18 and get 32.
  while (size < 2 * rows_.size() + 2) {
    size *= 2;
  }
  slots_.assign(size, 0);
  // Must be set before the loop: Locate calls Reindex while the index is not valid, and the two
  // would call each other without end.
  index_valid_ = true;
  one_row_per_game_ = true;
  for (size_t i = 0; i < rows_.size(); ++i) {
    // A later row naming a game already indexed (a rename can make two)
    // stays out: the first row is the game's row.
    const GameInfo& row = rows_[i];
    // Locate sees only the rows entered so far, so rows_.size() means that this game is new to the
    // index.
    if (Locate(row.week, row.team_a, row.team_b) == rows_.size()) {
      IndexRow(i);
    } else {
      one_row_per_game_ = false;
    }
  }
}

// The flag is worked out by Reindex, so an outdated index is rebuilt before it is read.
bool GameInfoTable::OneRowPerGame() const {
  if (!index_valid_) {
    Reindex();
  }
  return one_row_per_game_;
}

// Gives the row's position, or rows_.size() when the game has no row. Names are trimmed here, so
// the padded names of a game record can be passed as they are; the rows' own names must already be
// trimmed.
size_t GameInfoTable::Locate(int16_t week,
                             std::string_view team_a,
                             std::string_view team_b) const {
  if (!index_valid_) {
    Reindex();
  }
  const std::string_view a = text::Trim(team_a, text::kBlanks);
  const std::string_view b = text::Trim(team_b, text::kBlanks);
  const size_t mask = slots_.size() - 1;
  const uint64_t hash = GameHash(week, a, b);
  for (size_t at = hash & mask; slots_[at] != 0; at = (at + 1) & mask) {
    // Comparing the tags first spares most string comparisons with rows that merely share a
    // stretch of slots. Equal tags prove nothing, so SameGame still decides.
    if ((slots_[at] ^ hash) >> 32 != 0) {
      continue;
    }
    const size_t i = (slots_[at] & 0xFFFFFFFFull) - 1;
    if (SameGame(rows_[i], week, a, b)) {
      return i;
    }
  }
  return rows_.size();
}

// Gives the row as stored, perhaps with the teams the other way round from the question. The
// pointer leads into rows_ and is good only until the table changes.
const GameInfo* GameInfoTable::Row(int16_t week,
                                   std::string_view team_a,
                                   std::string_view team_b) const {
  const size_t at = Locate(week, team_a, team_b);
  return at == rows_.size() ? nullptr : &rows_[at];
}

std::optional<GameInfo> GameInfoTable::Find(int16_t week,
                                            std::string_view team_a,
                                            std::string_view team_b) const {
  const GameInfo* row = Row(week, team_a, team_b);
  if (row == nullptr) {
    return std::nullopt;
  }
  // The caller's first team sets the side: asked for Duke - Rice, a row stored as Rice - Duke
  // comes back turned, with the opening line's sign changed.
  return row->team_a != text::Trim(team_a, text::kBlanks) ? row->Turned() : *row;
}

std::optional<GameInfo> GameInfoTable::Find(const GameRecord& game) const {
  return Find(game.Week, game.Team1.view(), game.Team2.view());
}

// Stores one row per game: it replaces the game's row or adds one at the end, and a row that is
// Empty() removes what was there instead of being kept.
void GameInfoTable::Put(GameInfo info) {
  info.team_a = std::string(text::Trim(info.team_a, text::kBlanks));
  info.team_b = std::string(text::Trim(info.team_b, text::kBlanks));
  const size_t at = Locate(info.week, info.team_a, info.team_b);
  if (info.Empty()) {
    if (at != rows_.size()) {
      rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(at));
      // Erasing moves the later rows down by one, so the row numbers held in the slots no longer
      // fit.
      index_valid_ = false;
    }
  } else if (at != rows_.size()) {
    // The index stays good even if the new row has the teams turned, because the week and the pair
    // of names hash alike in either order.
    rows_[at] = std::move(info);
  } else {
    rows_.push_back(std::move(info));
    // The same bound as in Reindex, tested with the new row counted. In 16 slots the seventh row
    // still goes in; the eighth gives 18 and leaves the index to be rebuilt.
    if (2 * rows_.size() + 2 > slots_.size()) {
      index_valid_ = false;  // rebuilt larger when next needed
    } else {
      IndexRow(rows_.size() - 1);
    }
  }
}

// The setters start from this row so that changing one value keeps the others. It has the side of
// `game`, and a game without a row gets a new one holding just its week and names.
GameInfo GameInfoTable::RowFor(const GameRecord& game) const {
  if (auto found = Find(game)) {
    return *found;
  }
  GameInfo info;
  info.week = game.Week;
  info.team_a = std::string(game.Team1.Trimmed());
  info.team_b = std::string(game.Team2.Trimmed());
  return info;
}

void GameInfoTable::SetNoLine(const GameRecord& game, bool no_line) {
  GameInfo info = RowFor(game);
  info.no_line = no_line;
  // Put drops the row when this change leaves it Empty(), so clearing a mark can also delete a
  // row.
  Put(std::move(info));
}

void GameInfoTable::SetTotal(const GameRecord& game, std::optional<float> total) {
  GameInfo info = RowFor(game);
  info.total = total;
  Put(std::move(info));
}

bool GameInfoTable::Remove(int16_t week, std::string_view team_a, std::string_view team_b) {
  const size_t at = Locate(week, team_a, team_b);
  if (at == rows_.size()) {
    return false;
  }
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(at));
  index_valid_ = false;
  return true;
}

// Returns the number of rows changed, not of names: a row with the old name on both sides counts
// once.
int GameInfoTable::RenameTeam(std::string_view old_name, std::string_view new_name) {
  const std::string_view from = text::Trim(old_name, text::kBlanks);
  const std::string to(text::Trim(new_name, text::kBlanks));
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
  if (changed > 0) {
    // The hash is made from the names, so renamed rows would be looked for in the wrong slots.
    index_valid_ = false;
  }
  return changed;
}

// Builds the table from the file's text in one pass: the first row is taken as the header and each
// later one is checked and handed to Put. The first fault ends the reading, and the caller gets
// the message with no partial table.
Result<GameInfoTable> ParseGameInfo(std::string_view text) {
  using R = Result<GameInfoTable>;
  const std::string file(kGameInfoFileName);
  // The file holds UTF-8 text. A file written before that holds the names as
  // the record bytes they are; it is read as it stands (and written as UTF-8
  // the next time).
  const bool record_bytes = !IsUtf8(text);
  // The table holds names as the records do.
  auto record_name = [&](std::string_view name) -> std::optional<std::string> {
    return record_bytes ? std::string(name) : text::Utf8ToCp437Reversibly(name);
  };
  static constexpr std::string_view kColumns[] = {"week",    "team_a", "team_b",
                                                  "no_line", "total",  "open_line"};
  constexpr size_t kLater = std::size(kGameInfoLaterColumns);
  // Columns are found by name in the header, so their order in the file is free and columns with
  // unknown names are passed over.
  int column[6] = {};
  int later[kLater] = {};
  std::optional<CsvTable> header;
  GameInfoTable table;
  // The rows are read as they come, so a big file is never held as fields.
  const CsvStream::RowHandler take = [&](CsvRow&& row) -> Status {
    if (!header) {
      header.emplace();
      header->header = std::move(row);
      for (size_t i = 0; i < 6; ++i) {
        column[i] = header->Column(kColumns[i]);
        if (column[i] < 0) {
          return Status::Failure(file + " line " + std::to_string(header->header.line) +
                                 ": the header has no column " + std::string(kColumns[i]) +
                                 " (expected " + std::string(kGameInfoHeader) + ")");
        }
      }
      // The later columns are there when the header names them.
      for (size_t i = 0; i < kLater; ++i) {
        later[i] = header->Column(kGameInfoLaterColumns[i]);
      }
      return Ok();
    }
    // The row's line is spelled out only for a row at fault.
    const auto fault = [&](const std::string& what) {
      return Status::Failure(file + " line " + std::to_string(row.line) + ": " + what);
    };
    const size_t width = header->header.fields.size();
    // Every row must be as wide as the header; this is also what keeps the column positions below
    // inside the row.
    if (row.fields.size() != width) {
      return fault("expected " + std::to_string(width) + " fields, found " +
                   std::to_string(row.fields.size()));
    }
    auto field = [&](int i) {
      return text::Trim(row.fields[static_cast<size_t>(column[i])], text::kBlanks);
    };
    GameInfo info;
    if (!ParseWeek(field(0), info.week)) {
      return fault("the week must be a whole number from 1 to 99");
    }
    if (field(1).empty() || field(2).empty()) {
      return fault("both team names are needed");
    }
    auto team_a = record_name(field(1));
    auto team_b = record_name(field(2));
    if (!team_a || !team_b) {
      // When the first name was converted, the second must be the one at fault, so the message
      // quotes that one.
      return fault("\"" + text::VisibleText(field(team_a ? 2 : 1)) +
                        "\" is not a name the team list can hold");
    }
    info.team_a = std::move(*team_a);
    info.team_b = std::move(*team_b);
    if (field(3) == "1") {
      info.no_line = true;
    } else if (!field(3).empty() && field(3) != "0") {
      return fault("no_line must be 1, 0 or empty");
    }
    if (!ParseOptionalNumber(field(4), info.total)) {
      return fault("the total must be a number or empty");
    }
    if (!ParseOptionalNumber(field(5), info.open_line)) {
      return fault("the opening line must be a number or empty");
    }
    auto later_field = [&](size_t i) {
      // A column the header lacks has position -1 and reads as empty, so files without the later
      // columns load with no date or prices.
      return later[i] < 0 ? std::string_view() : text::Trim(row.fields[static_cast<size_t>(later[i])], text::kBlanks);
    };
    if (!later_field(0).empty()) {
      info.date = ParseGameDate(later_field(0));
      if (!info.date) {
        return fault("the date must be a day written YYYY-MM-DD or empty");
      }
    }
    GamePrices& p = info.prices;
    std::optional<int32_t>* prices[] = {&p.moneyline1,    &p.moneyline2, &p.spread_price1,
                                        &p.spread_price2, &p.over_price, &p.under_price};
    // Column 0 is the date, handled above, so column i belongs to prices[i - 1]. The array must
    // keep the column order, or prices would land in the wrong fields.
    for (size_t i = 1; i < kLater; ++i) {
      if (!ParseOptionalOdds(later_field(i), *prices[i - 1])) {
        return fault(std::string(kGameInfoLaterColumns[i]) +
                     " must be American odds (at most -100 or at least 100) or empty");
      }
    }
    // A second row for the same game replaces the first, and an Empty() one removes it, so the
    // last row in the file decides.
    table.Put(std::move(info));
    return Ok();
  };
  CsvStream stream(record_bytes ? CsvText::kRecordBytes : CsvText::kUtf8);
  Status read = stream.Feed(text, take);
  if (read) {
    read = stream.Finish(take);
  }
  if (!read) {
    // "GAMEINFO.CSV line 4: ..." names its line; a fault of the whole file
    // follows the name after a colon. A row's fault names the file already.
    if (read.error().starts_with(file)) {
      return R::Failure(read.error());
    }
    const bool names_line = read.error().starts_with("line ");
    return R::Failure(file + (names_line ? " " : ": ") + read.error());
  }
  if (!header) {
    return R::Failure(file + ": the file has no header row");
  }
  return table;
}

namespace {

// The file's text of `table`, handed to `sink` a line at a time, so the
// bytes written are built without a second copy of the whole text.
template <typename Sink>
void WriteGameInfo(const GameInfoTable& table, Sink&& sink) {
  // The sink gets each piece of text with a guess at how many bytes are still to follow, which it
  // may use to reserve room. The header comes with the guess for all rows; each row's line comes
  // with 0.
  constexpr size_t kLater = std::size(kGameInfoLaterColumns);
  // A later column is written when some row holds a value for it.
  bool written[kLater] = {};
  // A first pass over all rows settles the columns, because the header goes out before any row
  // does.
  for (const GameInfo& row : table.rows()) {
    if (row.date) {
      written[0] = true;
    }
    const GamePrices& p = row.prices;
    const std::optional<int32_t>* prices[] = {&p.moneyline1,    &p.moneyline2, &p.spread_price1,
                                              &p.spread_price2, &p.over_price, &p.under_price};
    for (size_t i = 1; i < kLater; ++i) {
      written[i] = written[i] || prices[i - 1]->has_value();
    }
  }
  const bool any_later =
      std::find(std::begin(written), std::end(written), true) != std::end(written);
  std::string out(kGameInfoHeader);
  for (size_t i = 0; i < kLater; ++i) {
    if (written[i]) {
      out += ',';
      out += kGameInfoLaterColumns[i];
    }
  }
  out += '\n';
  // The guess is 40 bytes a row, or 80 with later columns: 1000 plain rows ask for 40000 bytes
  // beyond the header.
  sink(out, table.rows().size() * (any_later ? 80 : 40));
  // The fields CsvLine would write, appended in place: a million rows are
  // written without a list of fields for each.
  for (const GameInfo& row : table.rows()) {
    out.clear();
    AppendCsvField(out, std::to_string(row.week));
    out += ',';
    AppendCsvField(out, text::Cp437ToUtf8(row.team_a));
    out += ',';
    AppendCsvField(out, text::Cp437ToUtf8(row.team_b));
    out += ',';
    // An unmarked game gets an empty field, which ParseGameInfo reads just as it reads "0".
    AppendCsvField(out, row.no_line ? "1" : "");
    out += ',';
    AppendCsvField(out, NumberText(row.total));
    out += ',';
    AppendCsvField(out, NumberText(row.open_line));
    if (any_later) {
      const std::vector<std::string> fields = LaterFields(row);
      for (size_t i = 0; i < kLater; ++i) {
        if (written[i]) {
          out += ',';
          // Dates and whole numbers hold no comma or quote, so they go in without AppendCsvField.
          // The test on `written` must match the header's, or the row would not have the header's
          // width.
          out += fields[i];
        }
      }
    }
    out += '\n';
    sink(out, 0);
  }
}

}  // namespace

// The same text as FormatGameInfo, built directly as the bytes that SaveGameInfo passes to
// RewriteFile.
std::vector<uint8_t> FormatGameInfoBytes(const GameInfoTable& table) {
  std::vector<uint8_t> bytes;
  WriteGameInfo(table, [&bytes](std::string_view text, size_t more) {
    bytes.reserve(bytes.size() + text.size() + more);
    bytes.insert(bytes.end(), text.begin(), text.end());
  });
  return bytes;
}

std::string FormatGameInfo(const GameInfoTable& table) {
  std::string out;
  WriteGameInfo(table, [&out](std::string_view text, size_t more) {
    out.reserve(out.size() + text.size() + more);
    out += text;
  });
  return out;
}

namespace {

// Side files at least this long are worth keeping parsed.
constexpr size_t kKeptFromBytes = 256 * 1024;

// The last big side file parsed (or written), with its table.
struct Kept {
  std::mutex mutex;
  std::vector<uint8_t> bytes;
  std::shared_ptr<const GameInfoTable> table;
};

Kept& KeptParse() {
  static Kept kept;
  return kept;
}

// Reports a long parse from its start to its end, however it ends.
class LongRead {
 public:
  // Only a reference to the function is kept, so the function must outlive this object. An empty
  // one means that nobody wants the report.
  explicit LongRead(const std::function<void(bool)>& report) : report_(report) {
    if (report_) {
      report_(true);
    }
  }
  ~LongRead() {
    if (report_) {
      report_(false);
    }
  }
  // A copy would report the end a second time when it is destroyed.
  LongRead(const LongRead&) = delete;
  LongRead& operator=(const LongRead&) = delete;

 private:
  const std::function<void(bool)>& report_;
};

// The table of the side file's bytes, parsed once for the same bytes: the
// screens read the file again each time they open, and a season with a
// million rows would spend a second parsing it every time. The table is
// taken again only for exactly the bytes it was parsed from, so a file that
// changed in any way is parsed afresh.
Result<std::shared_ptr<const GameInfoTable>> ParsedGameInfo(const Season& season) {
  using R = Result<std::shared_ptr<const GameInfoTable>>;
  // A season without the side file is not a fault: it counts as an empty table.
  if (!season.HasFile(kGameInfoFileName)) {
    return std::make_shared<const GameInfoTable>();
  }
  auto bytes = season.ReadFile(kGameInfoFileName);
  if (!bytes) {
    return R::Failure(bytes.error());
  }
  Kept& kept = KeptParse();
  if (bytes->size() >= kKeptFromBytes) {
    std::lock_guard<std::mutex> lock(kept.mutex);
    // The bytes alone decide, not the season they came from. The shared pointer keeps the table
    // alive for the caller even if the slot is filled anew.
    if (kept.table && kept.bytes == *bytes) {
      return kept.table;
    }
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  std::optional<LongRead> long_read;
  if (bytes->size() >= kKeptFromBytes) {
    long_read.emplace(season.options().long_read);
  }
  auto parsed = ParseGameInfo(text);
  // Ends the report as soon as the parse is over, before its result is looked at, so a failed
  // parse is reported as ended too.
  long_read.reset();
  if (!parsed) {
    return R::Failure(parsed.error());
  }
  auto table = std::make_shared<const GameInfoTable>(std::move(*parsed));
  // The mutex is not held during the parse, so two threads may parse the same file at once; the
  // later one to finish fills the slot.
  if (bytes->size() >= kKeptFromBytes) {
    std::lock_guard<std::mutex> lock(kept.mutex);
    kept.bytes = std::move(*bytes);
    kept.table = table;
  }
  return table;
}

// True when the file FormatGameInfo writes of `table` parses back to exactly
// its rows: one row per game, weeks and numbers the file takes, names that
// come back from UTF-8 as they went.
bool ParsesBack(const GameInfoTable& table) {
  const std::vector<GameInfo>& rows = table.rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const GameInfo& row = rows[i];
    // ParseGameInfo trims names and refuses a week outside 1 to 99 or a missing name, and Put
    // drops an Empty() row. Such rows would come back different or not at all.
    if (row.week < 1 || row.week > 99 || row.Empty() || row.team_a.empty() || row.team_b.empty() ||
        row.team_a != text::Trim(row.team_a, text::kBlanks) ||
        row.team_b != text::Trim(row.team_b, text::kBlanks)) {
      return false;
    }
    for (const std::optional<float>& value : {row.total, row.open_line}) {
      if (value && !(std::isfinite(*value) && *value <= 999.0f && *value >= -999.0f)) {
        return false;
      }
    }
    for (const std::string* name : {&row.team_a, &row.team_b}) {
      // Printable ASCII is the same text in both character sets.
      const bool ascii = std::all_of(name->begin(), name->end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) <= 0x7E;
      });
      // Other names make the trip through UTF-8 and back here, because a name that returns changed
      // would make the kept table differ from what the file really says.
      if (!ascii && text::Utf8ToCp437Reversibly(text::Cp437ToUtf8(*name)) != *name) {
        return false;
      }
    }
  }
  // A second row of one game: parsing keeps only the last.
  return table.OneRowPerGame();
}

}  // namespace

// Hands out a copy, so the caller may change it without touching the kept table that other readers
// share.
Result<GameInfoTable> LoadGameInfo(const Season& season) {
  auto table = ParsedGameInfo(season);
  if (!table) {
    return Result<GameInfoTable>::Failure(table.error());
  }
  return **table;
}

Status SaveGameInfo(const Season& season, const GameInfoTable& table) {
  // With nothing to say and no file there, none is created. An empty table over an existing file
  // is still written, leaving just the header row.
  if (table.empty() && !season.HasFile(kGameInfoFileName)) {
    return Ok();
  }
  std::vector<uint8_t> bytes = FormatGameInfoBytes(table);
  if (Status s = season.RewriteFile(kGameInfoFileName, bytes); !s) {
    return s;
  }
  // The next read finds these bytes: when they parse back to this table,
  // it is kept as their parse.
  if (bytes.size() >= kKeptFromBytes && ParsesBack(table)) {
    auto kept_table = std::make_shared<const GameInfoTable>(table);
    Kept& kept = KeptParse();
    std::lock_guard<std::mutex> lock(kept.mutex);
    kept.bytes = std::move(bytes);
    kept.table = std::move(kept_table);
  }
  return Ok();
}

// Every record gets all five fields set, so a game without a row loses any values it carried from
// before.
void MarkGameInfo(std::vector<GameRecord>& games, const GameInfoTable& table) {
  for (GameRecord& game : games) {
    // What Find(game) gives, read in place.
    const GameInfo* row =
        table.empty() ? nullptr : table.Row(game.Week, game.Team1.view(), game.Team2.view());
    game.NoLine = row != nullptr && row->no_line;
    game.Total = row ? row->total : std::nullopt;
    game.OpenLine = row ? row->open_line : std::nullopt;
    game.Date = row ? row->date : std::nullopt;
    game.Prices = row ? row->prices : GamePrices{};
    // The row is stored from the other team's side, so the values tied to a side are turned to
    // match the record. Total, date and the no-line mark hold for both.
    if (row && row->team_a != text::Trim(game.Team1.view(), text::kBlanks)) {
      if (game.OpenLine) {
        game.OpenLine = *game.OpenLine * -1.0f;
      }
      game.Prices = game.Prices.Turned();
    }
  }
}

// A side file that cannot be read or parsed fails the whole call, so games never come back
// silently without their marks and totals.
Result<std::vector<GameRecord>> ReadSeasonGames(const Season& season) {
  auto games = season.ReadGames();
  if (!games) {
    return games;
  }
  auto info = ParsedGameInfo(season);
  if (!info) {
    return Result<std::vector<GameRecord>>::Failure(info.error());
  }
  MarkGameInfo(*games, **info);
  return games;
}

// Meant to be called once the record is out of the game file: while it is still there, it counts
// as a pairing left and the row stays. The lock covers both the check and the change, so the
// schedule is not read before another program's edit and acted on after it.
Status ForgetDeletedGame(const Season& season, const GameRecord& deleted) {
  SeasonLock lock;
  if (Status s = lock.Take(season); !s) {
    return s;
  }
  auto games = season.ReadGames();
  if (!games) {
    return Status::Failure(games.error());
  }
  for (const GameRecord& g : *games) {
    if (g.Week == deleted.Week && ((g.Team1 == deleted.Team1 && g.Team2 == deleted.Team2) ||
                                   (g.Team1 == deleted.Team2 && g.Team2 == deleted.Team1))) {
      return Ok();  // the same pairing is still on the schedule: its row stays
    }
  }
  return ChangeGameInfo(season, [&deleted](GameInfoTable& info) {
    info.Remove(deleted.Week, deleted.Team1.view(), deleted.Team2.view());
  });
}

// Removes the record and, when no game needs it any more, its side row. Both files are worked out
// in memory first and go into a single Commit, so each early return leaves them as they were.
Status DeleteGameAndItsRow(const Season& season, int32_t record_number, const GameRecord& game) {
  SeasonLock lock;
  if (Status s = lock.Take(season); !s) {
    return s;
  }
  if (Status s = RefuseWhileBetsOnGame(season, game); !s) {
    return s;
  }
  auto bytes = season.GameBytesWithout(record_number, &game);
  if (!bytes) {
    return Status::Failure(bytes.error());
  }
  auto game_file = season.GameFilePath();
  if (!game_file) {
    return Status::Failure(game_file.error());
  }
  std::vector<FileChange> changes = {{game_file->filename().string(), *bytes}};
  // The row goes with the record, in the same commit, unless another game of
  // that week between the same two teams is still in the file.
  bool pairing_left = false;
  // Looks through the bytes as they will be after the deletion, so the deleted record does not
  // count itself. A remainder shorter than one record is not decoded.
  for (size_t at = 0; at + kGameRecordSize <= bytes->size() && !pairing_left;
       at += kGameRecordSize) {
    const GameRecord g =
        DecodeGame(std::span<const uint8_t, kGameRecordSize>(bytes->data() + at, kGameRecordSize));
    pairing_left = g.Week == game.Week && ((g.Team1 == game.Team1 && g.Team2 == game.Team2) ||
                                           (g.Team1 == game.Team2 && g.Team2 == game.Team1));
  }
  if (!pairing_left) {
    auto info = LoadGameInfo(season);
    if (!info) {
      return Status::Failure(info.error());
    }
    // The side file joins the commit only when a row was really removed; otherwise the game file
    // is the only change.
    if (info->Remove(game.Week, game.Team1.view(), game.Team2.view())) {
      const std::string text = FormatGameInfo(*info);
      changes.push_back({std::string(kGameInfoFileName), {text.begin(), text.end()}});
    }
  }
  return season.Commit(changes);
}

Result<StoredGame> StoreLineEntry(const Season& season,
                                  int32_t record_number,
                                  const GameRecord& seen,
                                  const GameRecord& edited,
                                  Status* mark) {
  using R = Result<StoredGame>;
  SeasonLock lock;
  if (Status s = lock.Take(season); !s) {
    return R::Failure(s.error());
  }
  // The record goes first, because the mark is set on the game as it was stored, which may have
  // its teams turned.
  auto written = season.WriteEntry(EntryKind::kLine, record_number, seen, edited);
  // On this path `mark` is not written to, so the caller should give it a starting value.
  if (!written || edited.NoLine == seen.NoLine) {
    return written;
  }
  const GameRecord& game = written->game;
  // A failure here does not undo the stored line: the call still returns the written game, and
  // only `mark` tells that the no-line mark failed.
  Status marked = ChangeGameInfo(
      season, [&](GameInfoTable& info) { info.SetNoLine(game, edited.NoLine); });
  if (mark != nullptr) {
    *mark = marked;
  }
  return written;
}

// Changes only the side file; the game file is read just to find where the game is now and to
// return it with its new values.
Result<StoredGame> StoreGameTotal(const Season& season, int32_t record_number,
                                  const GameRecord& seen, std::optional<float> total,
                                  GameInfoTable* stored) {
  using R = Result<StoredGame>;
  SeasonLock lock;
  if (Status s = lock.Take(season); !s) {
    return R::Failure(s.error());
  }
  auto games = season.ReadGames();
  if (!games) {
    return R::Failure(games.error());
  }
  const std::optional<int32_t> found = FindGame(*games, record_number, seen);
  if (!found) {
    auto game_file = season.GameFilePath();
    return R::Failure((game_file ? game_file->filename().string() + ": " : std::string()) +
                      GoneText(seen));
  }
  // FindGame counts records from 1, hence the minus one. A list of one game is used because
  // MarkGameInfo takes a list.
  std::vector<GameRecord> now = {(*games)[static_cast<size_t>(*found - 1)]};
  GameInfoTable after;
  if (Status s = ChangeGameInfo(
          season, [&](GameInfoTable& info) { info.SetTotal(now.front(), total); }, &after);
      !s) {
    return R::Failure(s.error());
  }
  // Uses the table as ChangeGameInfo left it, so the returned game shows the new total along with
  // the row's other values without reading the file again.
  MarkGameInfo(now, after);
  if (stored != nullptr) {
    *stored = std::move(after);
  }
  return StoredGame{*found, now.front()};
}

// Loads the table, lets `change` edit it and saves the result, all under one lock, so that no
// other program's edit is lost in between. `stored` receives the table even when nothing had to be
// written, and is left alone on failure.
Status ChangeGameInfo(const Season& season,
                      const std::function<void(GameInfoTable&)>& change,
                      GameInfoTable* stored) {
  SeasonLock lock;
  if (Status s = lock.Take(season); !s) {
    return s;
  }
  auto info = LoadGameInfo(season);
  if (!info) {
    return Status::Failure(info.error());
  }
  // The copy is there to compare with: a change that ends with the same rows in the same order
  // writes no file.
  const GameInfoTable before = *info;
  change(*info);
  if (!(info->rows() == before.rows())) {
    if (Status s = SaveGameInfo(season, *info); !s) {
      return s;
    }
  }
  if (stored != nullptr) {
    *stored = std::move(*info);
  }
  return Ok();
}

}  // namespace data

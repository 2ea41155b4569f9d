#pragma once

// What the season keeps about a game beside its record, in GAMEINFO.CSV of
// the season folder: whether the game has no line, its closing total, its
// opening line, its date and the prices of its bets. A row names its game by
// week and the two team names (order ignored), so the game records keep
// their layout. The file holds the names as UTF-8 text; the table holds them
// as the records do (code page 437), so a name beyond ASCII finds its game.
// A folder without the file marks no game. The file is rewritten whole,
// through the season's one safe rewrite, and kept in step when a game is
// deleted or a team renamed.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "data/result.h"
#include "data/season.h"

namespace data {

// The columns every file has. The later ones (kGameInfoLaterColumns) are
// read when the header names them and written when some row holds them, so
// a file of a season without dates or prices keeps the six.
inline constexpr std::string_view kGameInfoHeader = "week,team_a,team_b,no_line,total,open_line";
inline constexpr std::string_view kGameInfoLaterColumns[] = {
    "date",           "moneyline_a", "moneyline_b", "spread_price_a",
    "spread_price_b", "over_price",  "under_price"};

// One row of the file. Names are held without leading or trailing spaces,
// spelled as the game records spell them (code page 437 beyond ASCII); the
// file holds them as UTF-8.
struct GameInfo {
  int16_t week = 0;
  std::string team_a;
  std::string team_b;
  bool no_line = false;            // the game had no line: it is no pick'em
  std::optional<float> total;      // the closing over/under
  std::optional<float> open_line;  // the opening spread from team_a's side,
                                   // negative when team_a gives points
  std::optional<std::chrono::year_month_day> date;  // the day of the game
  GamePrices prices;                                // American odds, team_a's side first

  // True when the row says nothing, so it need not be kept.
  bool Empty() const { return !no_line && !total && !open_line && !date && prices.Empty(); }
  // The row seen from team_b's side: the names, the opening line's sign and
  // the sides' prices turned round.
  GameInfo Turned() const;
  friend bool operator==(const GameInfo&, const GameInfo&) = default;
};

// The rows of the file, at most one per game. A game's row is found through
// an index by week and both names (built when first needed, rebuilt after a
// row leaves or a team is renamed), so a season of a million rows marks its
// games in one pass; the row found is always the first that names the game.
class GameInfoTable {
 public:
  // The row of the game of `week` between the two teams, in either order,
  // seen from `team_a`'s side: when the row names the teams the other way
  // round, they are swapped and `open_line` is negated. Names compare
  // without their leading and trailing spaces.
  std::optional<GameInfo> Find(int16_t week,
                               std::string_view team_a,
                               std::string_view team_b) const;
  // The row of a game record, seen from Team1's side.
  std::optional<GameInfo> Find(const GameRecord& game) const;
  // The game's row as it is stored (whichever side it names first), or
  // nullptr; valid until the table next changes.
  const GameInfo* Row(int16_t week, std::string_view team_a, std::string_view team_b) const;
  // True when no two rows name the same game (a rename can make two).
  bool OneRowPerGame() const;

  // Puts `info` in place of the game's row (whichever order that row names
  // the teams in), or adds it; a row that says nothing removes the game's row.
  void Put(GameInfo info);
  // Sets or clears the game's no-line mark, keeping its other columns.
  void SetNoLine(const GameRecord& game, bool no_line);
  // Sets or clears (nullopt) the game's closing total, keeping its other columns.
  void SetTotal(const GameRecord& game, std::optional<float> total);
  // Removes the game's row; false when it had none.
  bool Remove(int16_t week, std::string_view team_a, std::string_view team_b);
  // Renames a team in every row that names it; the number of rows changed.
  int RenameTeam(std::string_view old_name, std::string_view new_name);

  const std::vector<GameInfo>& rows() const { return rows_; }
  bool empty() const { return rows_.empty(); }

 private:
  // The game's row seen from Team1's side, or a new empty one naming it.
  GameInfo RowFor(const GameRecord& game) const;
  // The index of the first row of the game (names trimmed), or rows_.size().
  size_t Locate(int16_t week, std::string_view team_a, std::string_view team_b) const;
  // Rebuilds the index from the rows, the first row of each game kept.
  void Reindex() const;
  // Puts row `i` in the index at the first free slot of its probe.
  void IndexRow(size_t i) const;
  std::vector<GameInfo> rows_;
  // Open addressing by week and both names: 0 for a free slot, otherwise a
  // row's index + 1 in the low half and the upper half of its game's hash in
  // the high half (so a probe reads only the rows it may hold). Rebuilt by
  // Locate once a row has left, a name has changed or the table has
  // outgrown half of it.
  mutable std::vector<uint64_t> slots_;
  mutable bool index_valid_ = false;
  mutable bool one_row_per_game_ = true;  // as the index found when it was built
};

// A date as the files write it, "2023-08-26".
std::string GameDateText(std::chrono::year_month_day date);
// The date of a text "YYYY-MM-DD" (a real day of a year 1900-2099), or
// nullopt.
std::optional<std::chrono::year_month_day> ParseGameDate(std::string_view text);
// American odds as the files hold them: a whole number at most -100 or at
// least 100 ("-110", "+150", "150"), at most 100000 either way; nullopt for
// any other text.
std::optional<int32_t> ParseAmericanOdds(std::string_view text);

// The table that the file's text holds, or a message naming the file and the
// line at fault (a name the records cannot hold among them). A row for a game
// already given replaces the earlier one.
Result<GameInfoTable> ParseGameInfo(std::string_view text);
// The file's text: the header and one row per game, in table order.
std::string FormatGameInfo(const GameInfoTable& table);
// The same text as the bytes a file is written from, built without a copy
// of the whole text.
std::vector<uint8_t> FormatGameInfoBytes(const GameInfoTable& table);

// The season's table; an empty one when the folder has no GAMEINFO.CSV. A
// big file is parsed once for the same bytes (read whole each time), the
// season's `long_read` told before and after.
Result<GameInfoTable> LoadGameInfo(const Season& season);
// Writes the table as the season's GAMEINFO.CSV, replacing the old file
// whole. An empty table creates no file where there was none.
Status SaveGameInfo(const Season& season, const GameInfoTable& table);

// Sets (or, with nullopt, clears) the closing total of the game `seen`, as
// a screen read it from record `record_number`, in one locked step: the game
// is found in the game file as it is now (FindGame: at its record, or where
// another copy moved or turned it round), and the total goes on the row of
// the game as the file names it. Refused, naming the game, when it is no
// longer there (deleted, or a team renamed). *stored (when given) is the
// table as the file then holds it; the result, the game where it is now.
Result<StoredGame> StoreGameTotal(const Season& season, int32_t record_number,
                                  const GameRecord& seen, std::optional<float> total,
                                  GameInfoTable* stored = nullptr);

// Changes the season's table as `change` says in one locked step
// (SeasonLock) from the file as it is, so a row another copy changed just
// before keeps that change; the file is written only when the table changed.
// *stored (when given) is the table as the file now holds it.
Status ChangeGameInfo(const Season& season,
                      const std::function<void(GameInfoTable&)>& change,
                      GameInfoTable* stored = nullptr);

// Sets each game's NoLine, Total and OpenLine (from its Team1's side) from
// the table.
void MarkGameInfo(std::vector<GameRecord>& games, const GameInfoTable& table);
// The game records with what GAMEINFO.CSV says of them: the game file read
// by ReadGames, and the side file. A damaged side file gives its message.
Result<std::vector<GameRecord>> ReadSeasonGames(const Season& season);

// After `deleted` has left the game file: removes its row, unless another
// game of that week between the same two teams is still in the file.
Status ForgetDeletedGame(const Season& season, const GameRecord& deleted);
// Delete Game: removes record `record_number` while it still holds `game`
// (GameBytesWithout) and its row (as ForgetDeletedGame would) in one locked
// step and one commit, so another copy cannot add the same game in between
// and find the deleted game's total, opening line or no-line mark on it, and
// a kill leaves both or neither.
Status DeleteGameAndItsRow(const Season& season,
                           int32_t record_number,
                           const GameRecord& game);
// Enter Lines: stores the line entry `edited` made on `seen` (WriteEntry)
// and, when the entry changes the no-line mark, the mark on the game as the
// file now holds it, both in one locked step, so another copy cannot delete
// the game in between and be left with a mark for no game. A mark that
// cannot be written gives *mark its message; the line stays stored.
Result<StoredGame> StoreLineEntry(const Season& season,
                                  int32_t record_number,
                                  const GameRecord& seen,
                                  const GameRecord& edited,
                                  Status* mark);

}  // namespace data

/*
 * Keeps a season's bets and frozen picks in one SQLite file. Writers go through InTransaction,
 * which takes the write lock, upgrades the schema, runs the caller's change and then commits or
 * rolls back the whole; readers go through InReadTransaction, which neither creates nor upgrades
 * the file. Team names and sides are code page 437 in memory and UTF-8 in the file, converted by
 * ToFile and FromFile. PlaceBet checks the bet and its game before AddBet stores it, and the
 * RefuseWhile functions report a failure while bets still name a game or team.
 */
#include "data/bet_log.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <unordered_map>

#include "data/season_files.h"
#include "text/cp437.h"

namespace data {

namespace fs = std::filesystem;

namespace {

// The steps from each schema version to the next: entry n brings a file of
// version n to version n + 1.
constexpr const char* kSchemaSteps[] = {
    "CREATE TABLE bets ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " placed TEXT NOT NULL,"
    " week INTEGER NOT NULL,"
    " team1 TEXT NOT NULL,"
    " team2 TEXT NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('spread', 'total', 'moneyline')),"
    " side TEXT NOT NULL,"
    " taken REAL NOT NULL,"
    " price INTEGER NOT NULL,"
    " stake REAL NOT NULL CHECK (stake > 0),"
    " method TEXT NOT NULL DEFAULT '',"
    " note TEXT NOT NULL DEFAULT '');"
    "CREATE INDEX bets_game ON bets (week, team1, team2);",
    "CREATE TABLE frozen_picks ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " frozen TEXT NOT NULL,"
    " week INTEGER NOT NULL,"
    " method TEXT NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('spread', 'total', 'straight-up')),"
    " team1 TEXT NOT NULL,"
    " team2 TEXT NOT NULL,"
    " side TEXT NOT NULL,"
    " number REAL,"
    " edge REAL NOT NULL,"
    " chance REAL);"
    "CREATE INDEX frozen_week ON frozen_picks (week);",
};
// Ties the number of steps to the schema version: adding a step without raising kBetsSchema, or
// the reverse, fails to compile. Upgrade relies on this to stay inside the array.
static_assert(std::size(kSchemaSteps) == kBetsSchema);

// sqlite3_close refuses a connection that still has open statements, so a Statement must be
// destroyed before its Db. The functions below keep their statements inside a callback, which ends
// while the Opened is still alive.
struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

std::string FileName(const fs::path& path) {
  return path.filename().string();
}

// The message of a failed SQLite call on the log at `path`.
std::string Problem(const fs::path& path, sqlite3* db, int code) {
  // Open switches extended result codes on, and their low byte is the primary code:
  // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff gives 5, SQLITE_BUSY. Without the mask such codes
  // would miss the cases below.
  const int primary = code & 0xff;
  const std::string name = FileName(path);
  if (primary == SQLITE_NOTADB) {
    return name + ": is not a database of bets; nothing was changed";
  }
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    return name + ": another copy of the program kept it locked too long; nothing was changed";
  }
  if (primary == SQLITE_CORRUPT) {
    return name + ": is damaged (" + std::string(sqlite3_errstr(code)) + "); nothing was changed";
  }
  const char* detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return name + ": " + detail + "; nothing was changed";
}

struct Opened {
  Db db;
  fs::path path;
};

Result<Opened> Open(const Season& season, bool write, std::chrono::milliseconds wait) {
  using R = Result<Opened>;
  Opened opened{nullptr, BetsPath(season)};
  std::error_code ec;
  // A missing file passes, since opening for writing creates it; a folder or device under that
  // name is refused here with a plain reason.
  if (fs::exists(opened.path, ec) && !fs::is_regular_file(opened.path, ec)) {
    return R::Failure(FileName(opened.path) + ": is not a file; nothing was changed");
  }
  sqlite3* raw = nullptr;
  const int flags = (write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
                    SQLITE_OPEN_NOMUTEX;
  const int code = sqlite3_open_v2(opened.path.c_str(), &raw, flags, nullptr);
  // Owned before the code is checked, because SQLite usually hands back a handle even when the
  // open fails. That handle must be closed too, and Problem takes the error text from it.
  opened.db.reset(raw);
  if (code != SQLITE_OK) {
    return R::Failure(Problem(opened.path, raw, code));
  }
  sqlite3_extended_result_codes(raw, 1);
  // Makes SQLite keep trying a locked file for up to `wait` before it returns SQLITE_BUSY. The
  // setting belongs to the connection, so each open needs it.
  sqlite3_busy_timeout(raw, static_cast<int>(wait.count()));
  return opened;
}

data::Status Run(const Opened& log, const char* sql) {
  const int code = sqlite3_exec(log.db.get(), sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    return Status::Failure(Problem(log.path, log.db.get(), code));
  }
  return Ok();
}

Result<Statement> Prepare(const Opened& log, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v2(log.db.get(), sql, -1, &raw, nullptr);
  // When preparing fails SQLite leaves `raw` null, and a unique_ptr does not call its deleter for
  // null.
  Statement statement(raw);
  if (code != SQLITE_OK) {
    return Result<Statement>::Failure(Problem(log.path, log.db.get(), code));
  }
  return statement;
}

Result<int64_t> SingleNumber(const Opened& log, const char* sql) {
  auto statement = Prepare(log, sql);
  if (!statement) {
    return Result<int64_t>::Failure(statement.error());
  }
  const int code = sqlite3_step(statement->get());
  if (code != SQLITE_ROW) {
    return Result<int64_t>::Failure(Problem(log.path, log.db.get(), code));
  }
  return static_cast<int64_t>(sqlite3_column_int64(statement->get(), 0));
}

// The file's schema version once it is known to be a bet log this program
// can read: 0 for a new, empty database.
Result<int> SchemaVersion(const Opened& log) {
  using R = Result<int>;
  auto version = SingleNumber(log, "PRAGMA user_version");
  if (!version) {
    return R::Failure(version.error());
  }
  if (*version > kBetsSchema) {
    return R::Failure(FileName(log.path) + ": was written by a newer version of the program "
                      "(schema " + std::to_string(*version) + "; this one reads " +
                      std::to_string(kBetsSchema) + " at most); nothing was changed");
  }
  // Version 0 is also what SQLite reports for a database whose creator never set user_version, so
  // an empty sqlite_master is what tells a new file from a foreign one.
  if (*version == 0) {
    auto tables = SingleNumber(log, "SELECT count(*) FROM sqlite_master");
    if (!tables) {
      return R::Failure(tables.error());
    }
    if (*tables > 0) {
      return R::Failure(FileName(log.path) +
                        ": is a database of another program, not of bets; nothing was changed");
    }
  }
  return static_cast<int>(*version);
}

// Brings the file to this program's schema, inside the caller's transaction.
Status Upgrade(const Opened& log, int version) {
  // Starts at the file's own version: a file at 1 runs only entry 1, which adds frozen_picks and
  // leaves its bets alone, while a new file at 0 runs both entries.
  for (int v = version; v < kBetsSchema; ++v) {
    if (Status step = Run(log, kSchemaSteps[v]); !step) {
      return step;
    }
  }
  if (version == kBetsSchema) {
    return Ok();
  }
  const std::string set = "PRAGMA user_version = " + std::to_string(kBetsSchema);
  return Run(log, set.c_str());
}

// Runs `change` in one write transaction on a log of this schema: nothing of
// it stays when any step fails.
template <typename T, typename Change>
Result<T> InTransaction(const Season& season, std::chrono::milliseconds wait, Change change) {
  using R = Result<T>;
  auto log = Open(season, true, wait);
  if (!log) {
    return R::Failure(log.error());
  }
  // IMMEDIATE takes the write lock before the version is read. After a plain BEGIN two processes
  // could both read version 0 and both set out to create the tables.
  if (Status begun = Run(*log, "BEGIN IMMEDIATE"); !begun) {
    return R::Failure(begun.error());
  }
  // The steps run in a lambda so that each early return still reaches the one rollback below.
  auto result = [&]() -> R {
    auto version = SchemaVersion(*log);
    if (!version) {
      return R::Failure(version.error());
    }
    if (Status upgraded = Upgrade(*log, *version); !upgraded) {
      return R::Failure(upgraded.error());
    }
    return change(*log);
  }();
  if (!result) {
    Run(*log, "ROLLBACK");
    return result;
  }
  if (Status committed = Run(*log, "COMMIT"); !committed) {
    // A COMMIT that fails because the file is busy leaves the transaction open, so it is ended
    // explicitly.
    Run(*log, "ROLLBACK");
    return R::Failure(committed.error());
  }
  return result;
}

// Runs `read` on the log in one read transaction, so the version checked is
// the one read. A season without a log, or with one of a schema before
// `since` (which holds nothing of what is read), reads as T{}.
template <typename T, typename Read>
Result<T> InReadTransaction(const Season& season, int since, Read read) {
  using R = Result<T>;
  std::error_code ec;
  // A read-only open cannot create the file, so without this test a season with no bets would give
  // an error instead of an empty result.
  if (!fs::exists(BetsPath(season), ec)) {
    return T{};
  }
  auto log = Open(season, false, kBetsLockWait);
  if (!log) {
    return R::Failure(log.error());
  }
  // A plain BEGIN takes no lock yet. Reading the version starts the snapshot, and the query in
  // `read` then sees that same state even if another process writes in between.
  if (Status begun = Run(*log, "BEGIN"); !begun) {
    return R::Failure(begun.error());
  }
  auto version = SchemaVersion(*log);
  if (!version) {
    return R::Failure(version.error());
  }
  if (*version < since) {
    // No COMMIT is needed here: closing the connection when `log` goes out of scope ends the
    // transaction, which has nothing to save.
    return T{};
  }
  R result = read(*log);
  Run(*log, "COMMIT");
  return result;
}

std::string ToFile(std::string_view record_text) {
  return text::Cp437ToUtf8(record_text);
}

std::string FromFile(const unsigned char* utf8) {
  const std::string_view text = utf8 != nullptr ? reinterpret_cast<const char*>(utf8) : "";
  // Text that the reversible conversion refuses still loads, through the plain conversion, instead
  // of failing the read. A NULL column reads as empty text.
  if (auto exact = text::Utf8ToCp437Reversibly(text)) {
    return *exact;
  }
  return text::Utf8ToCp437(text);
}

// For text kept as it is in the file, such as times, method and note; names and sides go through
// FromFile. The copy matters, because SQLite's pointer is good only until the statement is
// stepped, reset or finalized.
std::string Column(sqlite3_stmt* statement, int column) {
  const unsigned char* value = sqlite3_column_text(statement, column);
  return value != nullptr ? reinterpret_cast<const char*>(value) : "";
}

Status Bind(const Opened& log, sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once. Callers bind strings that live for one
  // turn of a loop and are gone by the time sqlite3_step reads them.
  const int code = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT);
  return code == SQLITE_OK ? Ok() : Status::Failure(Problem(log.path, log.db.get(), code));
}

// Counts the rows `sql` selects with its text parameters bound in order.
Result<int> CountRows(const Season& season, const char* sql, std::vector<std::string> params) {
  using R = Result<int>;
  return InReadTransaction<int>(season, 1, [&](const Opened& log) -> R {
    auto statement = Prepare(log, sql);
    if (!statement) {
      return R::Failure(statement.error());
    }
    for (size_t i = 0; i < params.size(); ++i) {
      // SQL parameters count from 1 and result columns from 0, here and in the functions below.
      if (Status bound = Bind(log, statement->get(), static_cast<int>(i + 1), params[i]);
          !bound) {
        return R::Failure(bound.error());
      }
    }
    const int code = sqlite3_step(statement->get());
    if (code != SQLITE_ROW) {
      return R::Failure(Problem(log.path, log.db.get(), code));
    }
    return sqlite3_column_int(statement->get(), 0);
  });
}

std::string Trimmed(std::string_view name) {
  while (!name.empty() && name.back() == ' ') {
    name.remove_suffix(1);
  }
  while (!name.empty() && name.front() == ' ') {
    name.remove_prefix(1);
  }
  return std::string(name);
}

}  // namespace

std::string_view BetKindText(BetKind kind) {
  switch (kind) {
    case BetKind::kSpread:
      return "spread";
    case BetKind::kTotal:
      return "total";
    case BetKind::kMoneyline:
      return "moneyline";
  }
  return "";
}

std::optional<BetKind> BetKindFromText(std::string_view text) {
  for (BetKind kind : {BetKind::kSpread, BetKind::kTotal, BetKind::kMoneyline}) {
    if (BetKindText(kind) == text) {
      return kind;
    }
  }
  return std::nullopt;
}

fs::path BetsPath(const Season& season) {
  return season.FilePath(kBetsFileName);
}

Result<std::vector<Bet>> LoadBets(const Season& season) {
  using R = Result<std::vector<Bet>>;
  return InReadTransaction<std::vector<Bet>>(season, 1, [](const Opened& log) -> R {
    auto statement = Prepare(log,
                             "SELECT id, placed, week, team1, team2, kind, side, taken, price, "
                             "stake, method, note FROM bets ORDER BY id");
    if (!statement) {
      return R::Failure(statement.error());
    }
    std::vector<Bet> bets;
    sqlite3_stmt* s = statement->get();
    int code;
    // The loop ends on SQLITE_DONE or on an error, and `code` keeps which. Without the check after
    // it, a read that broke off midway would pass for a complete list.
    while ((code = sqlite3_step(s)) == SQLITE_ROW) {
      Bet bet;
      bet.id = sqlite3_column_int64(s, 0);
      bet.placed = Column(s, 1);
      bet.week = static_cast<int16_t>(sqlite3_column_int(s, 2));
      bet.team1 = FromFile(sqlite3_column_text(s, 3));
      bet.team2 = FromFile(sqlite3_column_text(s, 4));
      const auto kind = BetKindFromText(Column(s, 5));
      // One unknown kind fails the whole load, so a caller never receives a list that silently
      // lacks a bet.
      if (!kind) {
        return R::Failure(FileName(log.path) + ": bet " + std::to_string(bet.id) +
                          " has no kind this program knows (\"" +
                          text::VisibleText(Column(s, 5)) + "\")");
      }
      bet.kind = *kind;
      bet.side = FromFile(sqlite3_column_text(s, 6));
      bet.taken = static_cast<float>(sqlite3_column_double(s, 7));
      bet.price = sqlite3_column_int(s, 8);
      bet.stake = sqlite3_column_double(s, 9);
      bet.method = Column(s, 10);
      bet.note = Column(s, 11);
      bets.push_back(std::move(bet));
    }
    if (code != SQLITE_DONE) {
      return R::Failure(Problem(log.path, log.db.get(), code));
    }
    return bets;
  });
}

// Stores the bet as given: the checks of BetProblem and the search for its game are PlaceBet's
// part. `bet.id` is ignored, since the database assigns the id, and AUTOINCREMENT keeps the id of
// a deleted bet from going to a later one.
Result<int64_t> AddBet(const Season& season, const Bet& bet, std::chrono::milliseconds wait) {
  using R = Result<int64_t>;
  return InTransaction<int64_t>(season, wait, [&](const Opened& log) -> R {
    auto statement = Prepare(log,
                             "INSERT INTO bets (placed, week, team1, team2, kind, side, taken, "
                             "price, stake, method, note) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!statement) {
      return R::Failure(statement.error());
    }
    sqlite3_stmt* s = statement->get();
    // Only the text parameters are listed, by their position in the statement; 2, 7, 8 and 9 are
    // numbers and are bound after the loop.
    for (auto [index, text] : {std::pair<int, std::string>{1, bet.placed},
                               {3, ToFile(bet.team1)},
                               {4, ToFile(bet.team2)},
                               {5, std::string(BetKindText(bet.kind))},
                               {6, ToFile(bet.side)},
                               {10, bet.method},
                               {11, bet.note}}) {
      if (Status bound = Bind(log, s, index, text); !bound) {
        return R::Failure(bound.error());
      }
    }
    sqlite3_bind_int(s, 2, bet.week);
    sqlite3_bind_double(s, 7, static_cast<double>(bet.taken));
    sqlite3_bind_int(s, 8, bet.price);
    sqlite3_bind_double(s, 9, bet.stake);
    const int code = sqlite3_step(s);
    if (code != SQLITE_DONE) {
      return R::Failure(Problem(log.path, log.db.get(), code));
    }
    return static_cast<int64_t>(sqlite3_last_insert_rowid(log.db.get()));
  });
}

Status DeleteBet(const Season& season, int64_t id, std::chrono::milliseconds wait) {
  const std::string missing =
      std::string(kBetsFileName) + ": there is no bet " + std::to_string(id) + "; nothing was changed";
  std::error_code ec;
  // InTransaction would create the file, so deleting from a season without a log stops here and
  // leaves no new database behind.
  if (!fs::exists(BetsPath(season), ec)) {
    return Status::Failure(missing);
  }
  return InTransaction<Done>(season, wait, [&](const Opened& log) -> Status {
    auto statement = Prepare(log, "DELETE FROM bets WHERE id = ?");
    if (!statement) {
      return Status::Failure(statement.error());
    }
    sqlite3_bind_int64(statement->get(), 1, id);
    const int code = sqlite3_step(statement->get());
    if (code != SQLITE_DONE) {
      return Status::Failure(Problem(log.path, log.db.get(), code));
    }
    // A DELETE that matches no row still ends in SQLITE_DONE, so the change count is what reveals
    // an unknown id. Failing here also rolls back a schema upgrade made in the same transaction.
    if (sqlite3_changes(log.db.get()) == 0) {
      return Status::Failure(missing);
    }
    return Ok();
  });
}

Result<int> BetsOnGame(const Season& season, int16_t week, std::string_view team_a,
                       std::string_view team_b) {
  const std::string a = ToFile(Trimmed(team_a));
  const std::string b = ToFile(Trimmed(team_b));
  // Matches the teams in either order; the numbered parameters let ?2 and ?3 stand twice though
  // each is bound once. The week is bound as text, and the INTEGER affinity of the column turns
  // "3" into 3 for the comparison.
  return CountRows(season,
                   "SELECT count(*) FROM bets WHERE week = ?1 AND "
                   "((team1 = ?2 AND team2 = ?3) OR (team1 = ?3 AND team2 = ?2))",
                   {std::to_string(week), a, b});
}

Result<int> BetsOnTeam(const Season& season, std::string_view team) {
  // The OR counts rows, not mentions, so a bet on the team's own side still counts once.
  return CountRows(season, "SELECT count(*) FROM bets WHERE team1 = ?1 OR team2 = ?1",
                   {ToFile(Trimmed(team))});
}

Status RefuseWhileBetsOnGame(const Season& season, const GameRecord& game) {
  auto bets = BetsOnGame(season, game.Week, game.Team1.view(), game.Team2.view());
  // A failed count refuses as well: while the log cannot be read, nobody knows whether bets on the
  // game remain. RefuseWhileBetsOnTeam does the same.
  if (!bets) {
    return Status::Failure(bets.error());
  }
  if (*bets > 0) {
    return Status::Failure(GameText(game) + " has " + std::to_string(*bets) +
                           (*bets == 1 ? " bet" : " bets") + " in " + std::string(kBetsFileName) +
                           "; delete them first. Nothing was deleted");
  }
  return Ok();
}

Status RefuseWhileBetsOnTeam(const Season& season, std::string_view team) {
  auto bets = BetsOnTeam(season, team);
  if (!bets) {
    return Status::Failure(bets.error());
  }
  if (*bets > 0) {
    return Status::Failure("\"" + text::Cp437NameForMessage(Trimmed(team)) + "\" is named by " +
                           std::to_string(*bets) + (*bets == 1 ? " bet" : " bets") + " in " +
                           std::string(kBetsFileName) +
                           "; delete them first. Nothing was changed");
  }
  return Ok();
}

namespace {

// Keyed by week and both trimmed names, the smaller name first.
std::string GameKey(int16_t week, std::string_view a, std::string_view b) {
  // Makes the key the same whichever team is named first: Yale and Brown in week 3 give 3, Brown,
  // Yale, joined by newlines, in both orders. The newlines keep the parts apart; without them "AB"
  // with "C" and "A" with "BC" would share a key.
  if (b < a) {
    std::swap(a, b);
  }
  std::string k = std::to_string(week);
  k += '\n';
  k += a;
  k += '\n';
  k += b;
  return k;
}

// Indexes the games once and then looks up each item, so the work grows with games plus items, not
// with their product. Entry i of the result belongs to items[i] and is nullopt when no game
// matches. Only the games' names are trimmed here, so the items must bring theirs without padding.
template <typename Item>
std::vector<std::optional<size_t>> FindGames(const std::vector<GameRecord>& games,
                                             const std::vector<Item>& items) {
  std::unordered_map<std::string, size_t> index;
  index.reserve(games.size());
  for (size_t i = 0; i < games.size(); ++i) {
    const GameRecord& g = games[i];
    // emplace leaves an existing key alone, so of two games with the same week and teams the first
    // in the list is found.
    index.emplace(GameKey(g.Week, g.Team1.Trimmed(), g.Team2.Trimmed()), i);
  }
  std::vector<std::optional<size_t>> found;
  found.reserve(items.size());
  for (const Item& item : items) {
    const auto it = index.find(GameKey(item.week, item.team1, item.team2));
    found.push_back(it != index.end() ? std::optional<size_t>(it->second) : std::nullopt);
  }
  return found;
}

}  // namespace

std::vector<std::optional<size_t>> FindPickGames(const std::vector<GameRecord>& games,
                                                 const std::vector<FrozenPick>& picks) {
  return FindGames(games, picks);
}

std::vector<std::optional<size_t>> FindBetGames(const std::vector<GameRecord>& games,
                                                const std::vector<Bet>& bets) {
  return FindGames(games, bets);
}

// Returns the first rule the bet breaks, or an empty string when it breaks none. It looks at the
// bet alone and reads no file.
std::string BetProblem(const Bet& bet) {
  // Written as a negation so that NaN is refused too: NaN > 0 is false, whereas a test for stake
  // <= 0 would let it through.
  if (!(bet.stake > 0.0) || !std::isfinite(bet.stake)) {
    return "the stake must be above 0 units";
  }
  // Prices of -110 and +100 pass; -99, 0 and +99 do not.
  if (bet.price > -100 && bet.price < 100) {
    return "a price is -100 or below, or +100 or above (" + std::to_string(bet.price) + ")";
  }
  // Has to come before the switch: fabs(NaN) >= 100 is false, so the spread test alone would
  // accept NaN.
  if (!std::isfinite(bet.taken)) {
    return "the number taken is no number";
  }
  switch (bet.kind) {
    case BetKind::kSpread:
      if (std::fabs(bet.taken) >= 100.0f) {
        return "a line is under 100 points";
      }
      break;
    case BetKind::kTotal:
      if (!(bet.taken > 0.0f) || bet.taken > 200.0f) {
        return "a total is above 0 and 200 at most";
      }
      break;
    case BetKind::kMoneyline:
      // A moneyline at -150 must carry -150 as its number too. A float holds whole numbers of this
      // size exactly, so the plain comparison works.
      if (bet.taken != static_cast<float>(bet.price)) {
        return "a moneyline bet's number is its price";
      }
      break;
  }
  const bool total = bet.kind == BetKind::kTotal;
  // The comparison is exact, so the side must be spelled just as team1 or team2 is, including case
  // and padding.
  const bool side_known = total ? bet.side == kOverSide || bet.side == kUnderSide
                                : bet.side == bet.team1 || bet.side == bet.team2;
  if (!side_known) {
    return total ? "a total bet is on the over or the under"
                 : "the side is one of the game's two teams";
  }
  return "";
}

Result<int64_t> PlaceBet(const Season& season, const Bet& bet, std::chrono::milliseconds wait) {
  using R = Result<int64_t>;
  if (const std::string problem = BetProblem(bet); !problem.empty()) {
    return R::Failure("the bet was not stored: " + problem);
  }
  // Held until the function returns, so the game is looked up and the bet stored under one season
  // lock. It is taken before the games are read; the database's own lock comes later, inside
  // AddBet.
  SeasonLock lock;
  if (Status taken = lock.Take(season); !taken) {
    return R::Failure(taken.error());
  }
  auto games = season.ReadGames();
  if (!games) {
    return R::Failure(games.error());
  }
  if (!FindBetGames(*games, {bet}).front()) {
    return R::Failure("there is no game of week " + std::to_string(bet.week) + " between " +
                      text::Cp437NameForMessage(bet.team1) + " and " +
                      text::Cp437NameForMessage(bet.team2) + "; the bet was not stored");
  }
  return AddBet(season, bet, wait);
}

std::string_view PickKindText(PickKind kind) {
  switch (kind) {
    case PickKind::kSpread:
      return "spread";
    case PickKind::kTotal:
      return "total";
    case PickKind::kStraightUp:
      return "straight-up";
  }
  return "";
}

// Clears and refills the week in one transaction, so a failure after the delete brings the old
// picks back. The picks are stored under `week`, and their own week fields are not read. With
// `replace` and an empty list, a frozen week ends up with no picks.
Result<int> FreezeWeek(const Season& season, int16_t week, const std::vector<FrozenPick>& picks,
                       bool replace, std::chrono::milliseconds wait) {
  using R = Result<int>;
  return InTransaction<int>(season, wait, [&](const Opened& log) -> R {
    auto before = Prepare(log, "SELECT min(frozen) FROM frozen_picks WHERE week = ?");
    if (!before) {
      return R::Failure(before.error());
    }
    sqlite3_bind_int(before->get(), 1, week);
    // min() over no rows still yields one row, holding NULL, so the type of the column, not the
    // presence of a row, tells whether the week was frozen.
    if (sqlite3_step(before->get()) == SQLITE_ROW &&
        sqlite3_column_type(before->get(), 0) != SQLITE_NULL) {
      const std::string when = Column(before->get(), 0);
      if (!replace) {
        return R::Failure("week " + std::to_string(week) + " was frozen at " + when +
                          " (UTC); its picks stay as they were (--replace freezes it again)");
      }
      auto cleared = Prepare(log, "DELETE FROM frozen_picks WHERE week = ?");
      if (!cleared) {
        return R::Failure(cleared.error());
      }
      sqlite3_bind_int(cleared->get(), 1, week);
      if (const int code = sqlite3_step(cleared->get()); code != SQLITE_DONE) {
        return R::Failure(Problem(log.path, log.db.get(), code));
      }
    }
    auto insert = Prepare(log,
                          "INSERT INTO frozen_picks (frozen, week, method, kind, team1, team2, "
                          "side, number, edge, chance) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!insert) {
      return R::Failure(insert.error());
    }
    sqlite3_stmt* s = insert->get();
    for (const FrozenPick& pick : picks) {
      // Readies the one prepared statement for the next pick. A reset keeps the earlier bindings,
      // which is why a missing number or chance is bound to NULL below; otherwise the previous
      // pick's value would be stored again.
      sqlite3_reset(s);
      for (auto [index, text] : {std::pair<int, std::string>{1, pick.frozen},
                                 {3, pick.method},
                                 {4, std::string(PickKindText(pick.kind))},
                                 {5, ToFile(pick.team1)},
                                 {6, ToFile(pick.team2)},
                                 {7, ToFile(pick.side)}}) {
        if (Status bound = Bind(log, s, index, text); !bound) {
          return R::Failure(bound.error());
        }
      }
      sqlite3_bind_int(s, 2, week);
      if (pick.number) {
        sqlite3_bind_double(s, 8, static_cast<double>(*pick.number));
      } else {
        sqlite3_bind_null(s, 8);
      }
      sqlite3_bind_double(s, 9, static_cast<double>(pick.edge));
      if (pick.chance) {
        sqlite3_bind_double(s, 10, *pick.chance);
      } else {
        sqlite3_bind_null(s, 10);
      }
      if (const int code = sqlite3_step(s); code != SQLITE_DONE) {
        return R::Failure(Problem(log.path, log.db.get(), code));
      }
    }
    return static_cast<int>(picks.size());
  });
}

Result<std::vector<FrozenPick>> LoadFrozenPicks(const Season& season, std::optional<int16_t> week) {
  using R = Result<std::vector<FrozenPick>>;
  // A log of the first schema has no frozen picks yet.
  return InReadTransaction<std::vector<FrozenPick>>(season, 2, [week](const Opened& log) -> R {
    // A NULL ?1 makes the condition true for each row, so one statement serves a single week and
    // all weeks. Within a week, ordering by id gives the picks in the order FreezeWeek inserted
    // them.
    auto statement = Prepare(log,
                             "SELECT frozen, week, method, kind, team1, team2, side, number, "
                             "edge, chance FROM frozen_picks WHERE ?1 IS NULL OR week = ?1 "
                             "ORDER BY week, id");
    if (!statement) {
      return R::Failure(statement.error());
    }
    sqlite3_stmt* s = statement->get();
    if (week) {
      sqlite3_bind_int(s, 1, *week);
    } else {
      sqlite3_bind_null(s, 1);
    }
    std::vector<FrozenPick> picks;
    int code;
    while ((code = sqlite3_step(s)) == SQLITE_ROW) {
      FrozenPick pick;
      pick.frozen = Column(s, 0);
      pick.week = static_cast<int16_t>(sqlite3_column_int(s, 1));
      pick.method = Column(s, 2);
      const std::string kind = Column(s, 3);
      // Spread is the remaining case: the table's CHECK admits just three words, and the other two
      // are tested first.
      pick.kind = kind == "total"         ? PickKind::kTotal
                  : kind == "straight-up" ? PickKind::kStraightUp
                                          : PickKind::kSpread;
      pick.team1 = FromFile(sqlite3_column_text(s, 4));
      pick.team2 = FromFile(sqlite3_column_text(s, 5));
      pick.side = FromFile(sqlite3_column_text(s, 6));
      // The type has to be asked for, because sqlite3_column_double gives 0.0 for NULL and a pick
      // without a number would seem to have the number 0. The chance below is read the same way.
      if (sqlite3_column_type(s, 7) != SQLITE_NULL) {
        pick.number = static_cast<float>(sqlite3_column_double(s, 7));
      }
      pick.edge = static_cast<float>(sqlite3_column_double(s, 8));
      if (sqlite3_column_type(s, 9) != SQLITE_NULL) {
        pick.chance = sqlite3_column_double(s, 9);
      }
      picks.push_back(std::move(pick));
    }
    if (code != SQLITE_DONE) {
      return R::Failure(Problem(log.path, log.db.get(), code));
    }
    return picks;
  });
}

// Gives the time in UTC, whatever the time zone of the machine. The fields run from year to second
// with leading zeros, so comparing two such texts compares their times; min(frozen) in FreezeWeek
// depends on that to find the earliest.
std::string PlacedText(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

}  // namespace data

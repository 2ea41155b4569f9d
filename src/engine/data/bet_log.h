#pragma once

// The season's bet log: BETS.DB in the season folder, an SQLite database, so
// the bets are one file, every change is one transaction, two copies of the
// program can use it at once (a change waits for the other's for
// kLockWaitLimit at most) and a bettor can query it with sqlite3. Its schema
// version is the database's user_version. A file that is no database, holds
// another program's tables, comes from a newer version of this program or
// stays locked beyond the wait gives a message naming it and is left exactly
// as it was. Names are kept in the file as UTF-8 and in memory as the game
// records spell them (code page 437).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "data/result.h"
#include "data/season.h"

namespace data {

inline constexpr std::string_view kBetsFileName = "BETS.DB";
// The schema this program writes; a file with a higher user_version is refused.
inline constexpr int kBetsSchema = 2;

enum class BetKind { kSpread, kTotal, kMoneyline };
// "spread", "total", "moneyline", as the file and the reports spell them.
std::string_view BetKindText(BetKind kind);
std::optional<BetKind> BetKindFromText(std::string_view text);

// The sides of a total bet, as `Bet::side` holds them.
inline constexpr std::string_view kOverSide = "over";
inline constexpr std::string_view kUnderSide = "under";

// How long a change waits for another copy's change of the file.
inline constexpr std::chrono::milliseconds kBetsLockWait{5000};

// The price of a bet when none is given (American odds).
inline constexpr int kDefaultPrice = -110;

struct Bet {
  int64_t id = 0;       // given by the file when the bet is added
  std::string placed;   // when, in UTC: "2027-01-03 04:05:06"
  int16_t week = 0;     // the game: its week and both teams, as the game file
  std::string team1;    // had them when the bet was placed (trimmed record text)
  std::string team2;
  BetKind kind = BetKind::kSpread;
  // A spread or moneyline bet: the team backed (team1 or team2); a total:
  // kOverSide or kUnderSide.
  std::string side;
  // The number taken: a spread bet's line from its side (-3.5: the side
  // gives 3.5), a total bet's total, a moneyline bet's price.
  float taken = 0.0f;
  int price = kDefaultPrice;  // American odds
  double stake = 0.0;         // units, above 0
  std::string method;         // the method it followed (UTF-8), may be empty
  std::string note;           // UTF-8, may be empty
};

// The path of the season's bet log, as the season names it (found without
// regard to case).
std::filesystem::path BetsPath(const Season& season);

// Every bet of the log, by id. A folder without BETS.DB has none (and no
// file is made).
Result<std::vector<Bet>> LoadBets(const Season& season);

// Adds `bet` (its id is ignored) in one transaction, creating the file when
// missing; returns the id it was given. A change waits `wait` at most for
// another copy's (kLockWaitLimit, the season's own wait, unless told).
Result<int64_t> AddBet(const Season& season, const Bet& bet,
                       std::chrono::milliseconds wait = kBetsLockWait);

// Why `bet` cannot be stored, or empty: a stake that is not above 0, a
// price between -100 and +100, a number out of its kind's range (a line of
// 100 points or more, a total not above 0 or above 200, a moneyline bet
// whose number is not its price), a side that is not one of its game's.
std::string BetProblem(const Bet& bet);

// Places `bet` (BetProblem refuses it first) in one step of the season that
// no other copy comes between: its game, found by week and both teams in
// the game file as it is now, must be there; then AddBet.
Result<int64_t> PlaceBet(const Season& season, const Bet& bet,
                         std::chrono::milliseconds wait = kBetsLockWait);

// Deletes bet `id`; refused, naming it, when the log holds no such bet.
Status DeleteBet(const Season& season, int64_t id,
                 std::chrono::milliseconds wait = kBetsLockWait);

// The number of bets on the game of `week` between `team_a` and `team_b`
// (record text, either order) and the number naming team `team` in any
// game: what a delete or a rename of it is refused for.
Result<int> BetsOnGame(const Season& season, int16_t week, std::string_view team_a,
                       std::string_view team_b);
Result<int> BetsOnTeam(const Season& season, std::string_view team);

// Refuses, with a message saying so, a delete of `game` while bets are on
// it, and a rename or delete of team `team` while bets name it; Ok
// otherwise. The bets keep the names they were placed under, so a renamed
// team or a deleted game would leave them on no game.
Status RefuseWhileBetsOnGame(const Season& season, const GameRecord& game);
Status RefuseWhileBetsOnTeam(const Season& season, std::string_view team);

// A method's pick of a game as it stood when its week was frozen: the
// number it was made against and how strong it was then.
enum class PickKind { kSpread, kTotal, kStraightUp };
// "spread", "total", "straight-up".
std::string_view PickKindText(PickKind kind);
struct FrozenPick {
  std::string frozen;  // when, in UTC, as Bet::placed
  int16_t week = 0;
  std::string method;  // as the Season Record names it
  PickKind kind = PickKind::kSpread;
  std::string team1;   // the game (trimmed record text)
  std::string team2;
  std::string side;    // the team picked, or kOverSide / kUnderSide
  std::optional<float> number;  // the side's line or the total; none straight up
  float edge = 0.0f;            // points the pick should beat its number (or win) by
  std::optional<double> chance;  // the pick's chance of coming true, when known
};

// Stores `picks` as week `week`'s frozen picks in one transaction. A week
// frozen before keeps its first picks (refused, saying when) unless
// `replace`, which puts these in their place. Returns the number stored.
Result<int> FreezeWeek(const Season& season, int16_t week,
                       const std::vector<FrozenPick>& picks, bool replace,
                       std::chrono::milliseconds wait = kBetsLockWait);
// The frozen picks of `week` (every week when none), by week, then as stored.
Result<std::vector<FrozenPick>> LoadFrozenPicks(const Season& season,
                                                std::optional<int16_t> week = std::nullopt);

// For each of `bets`, the index in `games` of the game it is on: the first
// of its week between its two teams, in either order; nothing when the game
// file holds none. The games are indexed once, so many bets cost one pass.
std::vector<std::optional<size_t>> FindBetGames(const std::vector<GameRecord>& games,
                                                const std::vector<Bet>& bets);
// The same for frozen picks.
std::vector<std::optional<size_t>> FindPickGames(const std::vector<GameRecord>& games,
                                                 const std::vector<FrozenPick>& picks);

// `when` as Bet::placed spells it.
std::string PlacedText(std::chrono::system_clock::time_point when);

}  // namespace data

/*
 * These tests drive the bet log through its public calls on a scratch season and then look at what
 * became of BETS.DB and the season's own files. BetSeason writes the teams and games that a bet
 * must name, SpreadBet builds an acceptable bet for a test to bend, and Query reads the database
 * without going through the log's code. The season is opened afresh for each call, so whatever a
 * later call sees has come from disk. Refusals are checked twice over: by a part of their message,
 * and by the files being absent or unchanged afterwards.
 */
#include "data/bet_log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/team_edits.h"
#include "support/season_fixture.h"
#include "text/cp437.h"

namespace data {
namespace {

using testing_support::MakeGame;
using testing_support::MakeTeam;
using testing_support::TempSeason;

// "Montréal" as the records spell it: é is 0x82 in code page 437.
const std::string kMontreal = "Montr\x82" "al";

// A season on disk with two games, both of week 3, which is the week SpreadBet fills in. The
// members' order matters: the scratch directory and the records exist before the constructor body
// writes them out.
struct BetSeason {
  TempSeason season;
  // Tests rely on this order: games[0] is passed with number 1 and games[1] with number 2 when a
  // game is deleted.
  std::vector<GameRecord> games = {MakeGame(3, "Rice", 21, "Baylor", 14, -3.5f),
                                   MakeGame(3, kMontreal, 0, "Texas", 0, 2.5f)};
  BetSeason() {
    season.WriteTeams({MakeTeam("Baylor"), MakeTeam(kMontreal), MakeTeam("Rice"),
                       MakeTeam("Texas")});
    season.WriteGames(games);
  }
  const std::filesystem::path& dir() const { return season.dir(); }
};

// Leaves id, kind, price, method and note at Bet's own defaults, so a test for a total or a
// moneyline must set kind itself. The stake of 1.5 and the lines used here are exact in binary,
// which lets the tests compare them with plain equality.
Bet SpreadBet(std::string team1, std::string team2, std::string side, float line) {
  Bet bet;
  bet.placed = "2027-01-02 18:30:00";
  bet.week = 3;
  bet.team1 = std::move(team1);
  bet.team2 = std::move(team2);
  bet.side = std::move(side);
  bet.taken = line;
  bet.stake = 1.5;
  return bet;
}

// Runs `sql` on the season's BETS.DB through SQLite itself, as a bettor would.
std::string Query(const std::filesystem::path& dir, const char* sql) {
  sqlite3* db = nullptr;
  // Opened read-only, so a query can't create the file when it is missing. A failed open, a failed
  // statement, no row and a NULL value all come back as an empty string.
  sqlite3_open_v2((dir / "BETS.DB").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  std::string out;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
    // The text belongs to the statement and is gone once that is finalized, so it is copied into
    // out first.
    const unsigned char* text = sqlite3_column_text(s, 0);
    out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  }
  // The statement goes before the connection: sqlite3_close refuses to close while one is still
  // open.
  sqlite3_finalize(s);
  sqlite3_close(db);
  return out;
}

TEST(BetLog, KeepsEveryFieldAndNamesAsUtf8) {
  BetSeason s;
  EXPECT_TRUE(LoadBets(data::Season::Open(s.dir()))->empty());
  EXPECT_FALSE(std::filesystem::exists(s.dir() / "BETS.DB")) << "a read made the file";

  Bet first = SpreadBet(kMontreal, "Texas", kMontreal, -2.5f);
  first.price = 120;
  first.method = "Margin Picks";
  first.note = "line moved — took it early";
  Bet second = SpreadBet(kMontreal, "Texas", std::string(kUnderSide), 51.5f);
  // SpreadBet left this a spread bet; the under side and 51.5 only make sense as a total.
  second.kind = BetKind::kTotal;
  auto id1 = PlaceBet(data::Season::Open(s.dir()), first);
  auto id2 = PlaceBet(data::Season::Open(s.dir()), second);
  ASSERT_TRUE(id1) << id1.error();
  ASSERT_TRUE(id2) << id2.error();
  EXPECT_LT(*id1, *id2);

  auto bets = LoadBets(data::Season::Open(s.dir()));
  ASSERT_TRUE(bets) << bets.error();
  ASSERT_EQ(bets->size(), 2u);
  const Bet& b = (*bets)[0];
  EXPECT_EQ(b.id, *id1);
  EXPECT_EQ(b.placed, first.placed);
  EXPECT_EQ(b.week, 3);
  EXPECT_EQ(b.team1, kMontreal);
  EXPECT_EQ(b.side, kMontreal);
  EXPECT_EQ(b.kind, BetKind::kSpread);
  EXPECT_EQ(b.taken, -2.5f);
  EXPECT_EQ(b.price, 120);
  EXPECT_EQ(b.stake, 1.5);
  EXPECT_EQ(b.method, first.method);
  EXPECT_EQ(b.note, first.note);
  EXPECT_EQ((*bets)[1].kind, BetKind::kTotal);
  EXPECT_EQ((*bets)[1].side, kUnderSide);

  EXPECT_EQ(Query(s.dir(), "PRAGMA user_version"), std::to_string(kBetsSchema));
  // The same name in its two spellings: LoadBets gave back the record byte 0x82 above, while the
  // file itself holds é as UTF-8.
  EXPECT_EQ(Query(s.dir(), "SELECT team1 FROM bets ORDER BY id LIMIT 1"), "Montréal");
}

TEST(BetLog, DeleteTakesOneBetAndRefusesAnUnknownId) {
  BetSeason s;
  EXPECT_FALSE(DeleteBet(data::Season::Open(s.dir()), 1)) << "no file, no bet 1";
  const auto id = PlaceBet(data::Season::Open(s.dir()), SpreadBet("Rice", "Baylor", "Rice", -3.5f));
  const auto other = PlaceBet(data::Season::Open(s.dir()), SpreadBet("Rice", "Baylor", "Baylor", 4.0f));
  ASSERT_TRUE(id && other);
  // Ids rise with each bet, so ten past the later one belongs to no bet.
  const Status missing = DeleteBet(data::Season::Open(s.dir()), *other + 10);
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("BETS.DB: there is no bet " + std::to_string(*other + 10)),
            std::string::npos);
  ASSERT_TRUE(DeleteBet(data::Season::Open(s.dir()), *id));
  auto bets = LoadBets(data::Season::Open(s.dir()));
  ASSERT_EQ(bets->size(), 1u);
  EXPECT_EQ(bets->front().id, *other);
}

// Each case spoils one thing in a bet that would otherwise be taken, so the message found belongs
// to that fault. All cases share one season, as none of them may leave anything behind.
TEST(BetLog, RefusesBetsTheGameFileOrTheirNumbersDoNotAllow) {
  BetSeason s;
  struct Case {
    const char* name;
    Bet bet;
    const char* message;
  };
  Bet zero_stake = SpreadBet("Rice", "Baylor", "Rice", -3.5f);
  zero_stake.stake = 0.0;
  Bet negative_stake = zero_stake;
  negative_stake.stake = -2.0;
  Bet odd_price = SpreadBet("Rice", "Baylor", "Rice", -3.5f);
  odd_price.price = -50;
  Bet no_total = SpreadBet("Rice", "Baylor", std::string(kOverSide), 0.0f);
  no_total.kind = BetKind::kTotal;
  Bet huge_total = no_total;
  huge_total.taken = 250.0f;
  // For a moneyline the number taken must equal the price; here 150 disagrees with 140.
  Bet moneyline = SpreadBet("Rice", "Baylor", "Rice", 150.0f);
  moneyline.kind = BetKind::kMoneyline;
  moneyline.price = 140;
  const Case kCases[] = {
      {"stake of 0", zero_stake, "stake must be above 0"},
      {"negative stake", negative_stake, "stake must be above 0"},
      {"price between -100 and +100", odd_price, "price"},
      {"total of 0", no_total, "total is above 0"},
      {"total above 200", huge_total, "total is above 0"},
      {"line of 100", SpreadBet("Rice", "Baylor", "Rice", -100.0f), "under 100"},
      {"side not in the game", SpreadBet("Rice", "Baylor", "Texas", 3.0f), "two teams"},
      {"moneyline number not its price", moneyline, "its price"},
      {"game that does not exist", SpreadBet("Rice", "Texas", "Rice", 3.0f),
       "no game of week 3 between Rice and Texas"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto placed = PlaceBet(data::Season::Open(s.dir()), c.bet);
    ASSERT_FALSE(placed);
    EXPECT_NE(placed.error().find(c.message), std::string::npos) << placed.error();
  }
  // Refused bets don't even create the file, so the checks come before the database is made.
  EXPECT_FALSE(std::filesystem::exists(s.dir() / "BETS.DB"));
}

TEST(BetLog, ADamagedFileIsNamedAndLeftAsItWas) {
  // A valid SQLite file with no bets table and user_version still at 0.
  const auto other_program = [](const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE notes (text TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  };
  // This one does have a bets table, so only its version, 9, sets it apart as newer.
  const auto newer = [](const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE bets (id INTEGER); PRAGMA user_version = 9", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
  };
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* message;
  };
  const Case kCases[] = {
      {"not a database",
       [](const std::filesystem::path& path) {
         std::FILE* f = std::fopen(path.c_str(), "wb");
         std::fputs("id,team\n1,Rice\nthis is a CSV file someone named BETS.DB\n", f);
         std::fclose(f);
       },
       "BETS.DB: is not a database of bets"},
      {"another program's database", other_program, "BETS.DB: is a database of another program"},
      {"a newer schema", newer, "BETS.DB: was written by a newer version of the program (schema 9"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    BetSeason s;
    c.make(s.dir() / "BETS.DB");
    // Taken before any call, and compared after a load, an add, a delete and a rename check have
    // all been refused.
    const std::vector<uint8_t> before = s.season.ReadBytes("BETS.DB");
    const auto loaded = LoadBets(data::Season::Open(s.dir()));
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find(c.message), std::string::npos) << loaded.error();
    const auto added = PlaceBet(data::Season::Open(s.dir()), SpreadBet("Rice", "Baylor", "Rice", -3.5f));
    ASSERT_FALSE(added);
    EXPECT_NE(added.error().find(c.message), std::string::npos) << added.error();
    EXPECT_FALSE(DeleteBet(data::Season::Open(s.dir()), 1));
    EXPECT_FALSE(RefuseWhileBetsOnTeam(data::Season::Open(s.dir()), "Rice")) << "a damaged log allows no rename";
    EXPECT_EQ(s.season.ReadBytes("BETS.DB"), before);
  }
}

TEST(BetLog, AChangeWaitsForAnotherCopyAndGivesUpAfterItsWait) {
  BetSeason s;
  // Puts the database in place first, so the second connection locks a file that already holds one
  // bet.
  ASSERT_TRUE(PlaceBet(data::Season::Open(s.dir()), SpreadBet("Rice", "Baylor", "Rice", -3.5f)));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((s.dir() / "BETS.DB").c_str(), &other), SQLITE_OK);
  // Holds the lock from a separate connection for the whole of the AddBet call, whose wait is cut
  // to 100 ms to keep the test short.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  const auto added =
      AddBet(data::Season::Open(s.dir()), SpreadBet("Rice", "Baylor", "Baylor", 3.5f), std::chrono::milliseconds(100));
  ASSERT_FALSE(added);
  EXPECT_NE(added.error().find("BETS.DB: another copy of the program kept it locked"),
            std::string::npos)
      << added.error();
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(LoadBets(data::Season::Open(s.dir()))->size(), 1u);
}

// Real processes are used, each opening the database for itself. No bet is placed beforehand, so
// the two may also meet while creating the file.
TEST(BetLog, TwoCopiesAddingAtOnceKeepEveryBet) {
  BetSeason s;
  constexpr int kEach = 25;
  pid_t children[2];
  for (pid_t& child : children) {
    child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      bool ok = true;
      for (int i = 0; i < kEach; ++i) {
        // The call stands left of && so that it still runs after an earlier refusal; with ok
        // first, one failure would skip the remaining bets.
        ok = PlaceBet(data::Season::Open(s.dir()), SpreadBet("Rice", "Baylor", "Rice", -3.5f)).ok() && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
  }
  // Both children must have ended before the count, which is then 2 × 25 = 50.
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy's bet was refused";
  }
  auto bets = LoadBets(data::Season::Open(s.dir()));
  ASSERT_TRUE(bets) << bets.error();
  EXPECT_EQ(bets->size(), 2u * kEach);
}

TEST(BetLog, AGameOrTeamWithBetsIsNeitherDeletedNorRenamed) {
  BetSeason s;
  const auto id = PlaceBet(data::Season::Open(s.dir()), SpreadBet("Rice", "Baylor", "Rice", -3.5f));
  ASSERT_TRUE(id);
  // Both files are kept, since a refused rename or delete must not leave one changed and the other
  // not.
  const std::vector<uint8_t> games = s.season.ReadBytes("VRX94.DAT");
  const std::vector<uint8_t> teams = s.season.ReadBytes("VRXTEAM.LST");

  const Status renamed = RenameTeam(data::Season::Open(s.dir()), "Rice", "Rice Owls", TextCodec{});
  ASSERT_FALSE(renamed);
  EXPECT_NE(renamed.error().find("\"Rice\" is named by 1 bet in BETS.DB"), std::string::npos)
      << renamed.error();
  const Status deleted = DeleteGameAndItsRow(data::Season::Open(s.dir()), 1, s.games[0]);
  ASSERT_FALSE(deleted);
  EXPECT_NE(deleted.error().find("has 1 bet in BETS.DB"), std::string::npos) << deleted.error();
  EXPECT_EQ(s.season.ReadBytes("VRX94.DAT"), games);
  EXPECT_EQ(s.season.ReadBytes("VRXTEAM.LST"), teams);

  // The other game has no bets and goes; once its bet is deleted, so may Rice's.
  EXPECT_TRUE(DeleteGameAndItsRow(data::Season::Open(s.dir()), 2, s.games[1]));
  ASSERT_TRUE(DeleteBet(data::Season::Open(s.dir()), *id));
  EXPECT_TRUE(RenameTeam(data::Season::Open(s.dir()), "Rice", "Rice Owls", TextCodec{}));
}

TEST(BetLog, BetsFindTheirGameEitherWayRound) {
  // The week 2 game has the teams in the bet's own order but the wrong week; the week 3 game has
  // them reversed. Index 1 is therefore right only if the week must match and the order need not.
  std::vector<GameRecord> games = {MakeGame(2, "Rice", 0, "Baylor", 0),
                                   MakeGame(3, "Baylor", 0, "Rice", 0)};
  const std::vector<Bet> bets = {SpreadBet("Rice", "Baylor", "Rice", 1.0f),
                                 SpreadBet("Rice", "Texas", "Rice", 1.0f)};
  const auto found = FindBetGames(games, bets);
  // One entry per bet, in the bets' order; a bet without a game keeps its place as an empty
  // optional.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], std::optional<size_t>(1)) << "week 3's game, turned round";
  EXPECT_EQ(found[1], std::nullopt);
}

}  // namespace
}  // namespace data

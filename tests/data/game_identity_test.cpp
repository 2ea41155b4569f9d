// Finding a game again after another copy changed the file, and merging an
// entry's own fields into what the file holds now.

#include "data/game_identity.h"

#include <gtest/gtest.h>

#include "support/season_fixture.h"

namespace data {
namespace {

using testing_support::GameFields;
using testing_support::MakeGame;

// The game both tests look for: Rice at home to Duke in week 6. Each conference number belongs to
// the team in the same position, so turning the game round has to swap 8 and 1 as well.
const GameFields kRice{.week = 6, .team1 = "Rice", .team2 = "Duke", .site = "HOME", .conf1 = 8, .conf2 = 1};

// Takes the fields by value, so kRice stays as it is while each case sets its own scores and line.
GameRecord With(GameFields f, int score1, int score2, float line) {
  f.score1 = score1;
  f.score2 = score2;
  f.line = line;
  return MakeGame(f);
}

// Rice - Duke turned round, as a line entry naming Duke the favourite leaves it.
GameRecord Turned(int duke_score, int rice_score, float line) {
  // The scores come in Duke, Rice order. Turned(14, 21, -3.0f) is therefore the same result as
  // Rice 21, Duke 14, with the site going from HOME to AWAY.
  return MakeGame({.week = 6, .team1 = "Duke", .score1 = duke_score, .team2 = "Rice",
                   .score2 = rice_score, .line = line, .site = "AWAY", .conf1 = 1, .conf2 = 8});
}

// Comparing encoded records makes a difference in any field that EncodeGame writes fail the case,
// not just one in the scores or line.
std::vector<uint8_t> Bytes(const GameRecord& g) {
  const auto b = EncodeGame(g);
  return {b.begin(), b.end()};
}

TEST(GameIdentity, AnEntryKeepsWhatAnotherCopyChangedInOtherFields) {
  // The common starting point: 0-0 with a line of 0. An entry clashes when its own fields in now
  // differ from these, as a line of -3 does for a line entry.
  const GameRecord seen = With(kRice, 0, 0, 0.0f);
  struct Case {
    const char* name;
    EntryKind kind;
    GameRecord edited;
    GameRecord now;
    GameRecord stored;  // when no clash
    const char* clash;
  };
  const Case kCases[] = {
      {"scores over an unchanged game", EntryKind::kScores, With(kRice, 21, 14, 0.0f), seen,
       With(kRice, 21, 14, 0.0f), ""},
      {"scores while the other copy entered a line", EntryKind::kScores,
       With(kRice, 21, 14, 0.0f), With(kRice, 0, 0, -3.0f), With(kRice, 21, 14, -3.0f), ""},
      {"scores while the other copy turned the game round", EntryKind::kScores,
       With(kRice, 21, 14, 0.0f), Turned(0, 0, -3.0f), Turned(14, 21, -3.0f), ""},
      {"scores while the other copy entered scores", EntryKind::kScores,
       With(kRice, 21, 14, 0.0f), With(kRice, 24, 23, 0.0f), {},
       "its scores have been changed by another program"},
      {"a line while the other copy entered scores", EntryKind::kLine, With(kRice, 0, 0, -7.0f),
       With(kRice, 21, 14, 0.0f), With(kRice, 21, 14, -7.0f), ""},
      {"a line turning the game round while the other copy entered scores", EntryKind::kLine,
       Turned(0, 0, -7.0f), With(kRice, 21, 14, 0.0f), Turned(14, 21, -7.0f), ""},
      {"a line while the other copy entered a line", EntryKind::kLine, With(kRice, 0, 0, -7.0f),
       With(kRice, 0, 0, -3.0f), {}, "its line has been changed by another program"},
      {"a line while the other copy turned the game round", EntryKind::kLine,
       With(kRice, 0, 0, -7.0f), Turned(0, 0, 0.0f), {},
       "its line has been changed by another program"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SameGame(seen, c.now));
    const MergedEntry merged = MergeEntry(c.kind, seen, c.edited, c.now);
    EXPECT_EQ(merged.clash, c.clash);
    if (merged.clash.empty()) {
      EXPECT_EQ(Bytes(merged.game), Bytes(c.stored));
    }
  }
}

TEST(GameIdentity, AGameIsFoundWhereAnotherCopyMovedIt) {
  const GameRecord rice = With(kRice, 0, 0, 0.0f);
  const GameRecord rice_scored = With(kRice, 21, 14, 0.0f);
  const GameRecord army = MakeGame(6, "Army", 0, "Navy", 0);
  const GameRecord other_week = MakeGame({.week = 7, .team1 = "Rice", .team2 = "Duke"});
  const GameRecord other_site = MakeGame({.week = 6, .team1 = "Rice", .team2 = "Duke", .site = "NEUT"});
  struct Case {
    const char* name;
    std::vector<GameRecord> games;
    // Record numbers count from 1, so record 2 of {army, rice} is rice.
    int32_t record;
    std::optional<int32_t> found;
  };
  // An unchanged copy beats a changed one, even one at the record itself: record 3 holds the
  // scored game, yet 1 is found. Between unchanged copies distance decides: from record 3, record
  // 4 is one away and record 1 two.
  const Case kCases[] = {
      {"still at its record", {army, rice}, 2, 2},
      {"moved up by a delete before it", {rice, army}, 2, 1},
      {"moved down by a game added before it", {army, army, rice}, 2, 3},
      {"turned round is the same game", {army, Turned(0, 0, -3.0f)}, 1, 2},
      {"the unchanged copy before a nearer changed one", {rice, army, rice_scored}, 3, 1},
      {"of two unchanged copies the nearer", {rice, army, army, rice}, 3, 4},
      {"another week or another site is another game", {other_week, other_site, army}, 1, std::nullopt},
      {"gone", {army}, 2, std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindGame(c.games, c.record, rice), c.found);
  }
}

}  // namespace
}  // namespace data

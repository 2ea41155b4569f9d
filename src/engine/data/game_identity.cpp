/*
 * Finds a game again after the game file may have been rewritten, and combines one entry's change
 * with the record stored there now. FindGame picks the record, with SameGame as its test;
 * MergeEntry then works out what to store from three copies of the game: as read, as edited and as
 * it stands. Both allow for copies that have the teams the other way round. GameText and GoneText
 * word the messages.
 */
#include "data/game_identity.h"

#include <bit>
#include <cstdlib>
#include <string>
#include <utility>

#include "text/cp437.h"

namespace data {

namespace {

// With a site outside these four, SameGame matches only when the teams stand in the same order.
bool Turnable(const SiteText& site) {
  return site == "HOME" || site == "AWAY" || site == "NEUT" || site == "BOWL";
}

// The game seen from its other team: teams, scores and conferences trade
// places and "HOME" and "AWAY" turn round. The line stays as it is stored.
GameRecord Turned(GameRecord game) {
  std::swap(game.Team1, game.Team2);
  std::swap(game.Score1, game.Score2);
  std::swap(game.Conf1, game.Conf2);
  game.Site = MirroredSite(game.Site);
  return game;
}

// True when `other` has the teams of `seen` the other way round.
bool TurnedFrom(const GameRecord& seen, const GameRecord& other) {
  // Two equal names would make every copy look turned, so they count as not turned. One team is
  // enough to test as long as both records are the same game.
  return !(seen.Team1 == seen.Team2) && other.Team1 == seen.Team2;
}

bool SameBytes(const GameRecord& a, const GameRecord& b) {
  return EncodeGame(a) == EncodeGame(b);
}

}  // namespace

bool SameGame(const GameRecord& a, const GameRecord& b) {
  if (a.Week != b.Week) {
    return false;
  }
  if (a.Team1 == b.Team1 && a.Team2 == b.Team2 && a.Site == b.Site) {
    return true;
  }
  return Turnable(a.Site) && a.Team1 == b.Team2 && a.Team2 == b.Team1 &&
         MirroredSite(a.Site) == b.Site;
}

MergedEntry MergeEntry(EntryKind kind, const GameRecord& seen, const GameRecord& edited,
                       const GameRecord& now) {
  const bool now_turned = TurnedFrom(seen, now);
  const bool entry_turned = TurnedFrom(seen, edited);
  // Both copies are brought to the side of `seen`, so that scores compare team by team. If `seen`
  // is Rice - Duke, `now` is Duke - Rice and the entry gives Rice 21 and Duke 14, the result is
  // 21-14 and is turned back to Duke 14, Rice 21.
  const GameRecord now_seen = now_turned ? Turned(now) : now;
  const GameRecord edited_seen = entry_turned ? Turned(edited) : edited;
  MergedEntry merged{now, ""};
  merged.game.NoLine = edited.NoLine;
  switch (kind) {
    case EntryKind::kScores: {
      if (now_seen.Score1 != seen.Score1 || now_seen.Score2 != seen.Score2) {
        merged.clash = "its scores have been changed by another program";
        return merged;
      }
      GameRecord result = now_seen;
      result.Score1 = edited_seen.Score1;
      result.Score2 = edited_seen.Score2;
      merged.game = now_turned ? Turned(result) : result;
      merged.game.NoLine = edited.NoLine;
      return merged;
    }
    case EntryKind::kLine: {
      // The bits are compared, so 0 and -0 count as different lines.
      if (now_turned || std::bit_cast<uint32_t>(now.Line) != std::bit_cast<uint32_t>(seen.Line)) {
        merged.clash = "its line has been changed by another program";
        return merged;
      }
      // edited.Line already belongs to the side the entry chose, so `now` is turned to that side
      // first and the line is copied with its sign unchanged.
      GameRecord result = entry_turned ? Turned(now) : now;
      result.Line = edited.Line;
      result.NoLine = edited.NoLine;
      merged.game = result;
      return merged;
    }
  }
  return merged;
}

std::optional<int32_t> FindGame(const std::vector<GameRecord>& games, int32_t record_number,
                                const GameRecord& seen) {
  std::optional<int32_t> best;
  bool best_exact = false;
  int64_t best_distance = 0;
  for (size_t i = 0; i < games.size(); ++i) {
    if (!SameGame(games[i], seen)) {
      continue;
    }
    const auto number = static_cast<int32_t>(i + 1);
    const bool exact = SameBytes(games[i], seen);
    const int64_t distance = std::llabs(static_cast<int64_t>(number) - record_number);
    // An exact record beats a changed one, then the nearer wins, and a tie keeps the lower number.
    // With record_number 5 and changed matches at 3 and 7, 3 stays; an exact match at 9 beats
    // both.
    if (!best || (exact && !best_exact) || (exact == best_exact && distance < best_distance)) {
      best = number;
      best_exact = exact;
      best_distance = distance;
    }
  }
  return best;
}

std::string GameText(const GameRecord& game) {
  return "the game " + text::Cp437NameForMessage(game.Team1.Trimmed()) + " - " +
         text::Cp437NameForMessage(game.Team2.Trimmed()) + " of week " +
         std::to_string(game.Week);
}

std::string GoneText(const GameRecord& game, std::string_view nothing) {
  return GameText(game) + " is no longer in the file (another program deleted or changed it); " +
         std::string(nothing);
}

}  // namespace data

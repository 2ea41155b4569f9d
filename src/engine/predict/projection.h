#pragma once

// The score projection: each team's played games of the weeks before the
// selected week, tallied in three splits (all games, conference games, games
// on the projected game's surface), give both teams' expected points. The
// tallies of many teams come from one read of the records; 16-bit sums wrap
// and do not depend on the order of the records.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/records.h"

namespace predict {

struct Split {
  int16_t Games = 0;
  int16_t PointsFor = 0;
  int16_t PointsAgainst = 0;
};

// A team's counted games of the weeks before the selected week.
struct TeamTally {
  Split All;
  Split Conference;  // games whose two teams were in one conference
  Split Surface;     // games on the surface of the game being projected
  int16_t SuWins = 0, SuLosses = 0, SuTies = 0;
  int16_t AtsWins = 0, AtsLosses = 0, AtsPushes = 0;
};

// One counted game added to a split, and to a team's tally from its side:
// its points scored and allowed and the line seen from it (every field but
// Surface, which the caller keeps by surface).
void AddToSplit(Split& split, int16_t scored, int16_t allowed);
void AddToTally(TeamTally& tally, const data::GameRecord& game, int16_t scored, int16_t allowed,
                float line);

// Tallies of the named teams from one read of the records: a record counts
// for a team when the team is its Team1 or its Team2 (checked independently),
// its Week is below `week` and it is played.
class EarlierGames {
 public:
  EarlierGames(const std::vector<data::GameRecord>& games,
               int16_t week,
               const std::vector<data::NameText>& names);
  // The tally of `name` with its surface split taken on `surface`; all zero
  // for a name that was not asked for or has no counted game.
  TeamTally Tally(const data::NameText& name, const data::SurfaceText& surface) const;

 private:
  struct Entry {
    TeamTally tally;  // every field but Surface
    std::map<std::string, Split> by_surface;
  };
  std::unordered_map<std::string, Entry> entries_;
};

struct Projection {
  int16_t n = 0;  // splits in which both teams have a counted game
  float X = 0.0f;
  float Y = 0.0f;
  bool projected = false;  // X + Y > 0
  float E1 = 0.0f;         // Team1's expected points
  float E2 = 0.0f;         // Team2's expected points
};

// Projects the game of `a` (Team1) against `b` (Team2).
Projection Project(const TeamTally& a, const TeamTally& b);

enum class Side { kNone, kTeam1, kTeam2 };

// The side expected to cover the line. Neither side when E1 + Line = E2.
struct LinePick {
  Side side = Side::kNone;
  float line = 0.0f;    // the line seen from the picked side
  float points = 0.0f;  // the pick's expected points
  float opponent_points = 0.0f;
  float rating = 0.0f;  // expected margin by which the pick covers
};
LinePick PickAgainstLine(float e1, float e2, float line);

// The power value of a sheet: 100 plus the average margin of the counted
// games, or 0 for a team without counted games.
float PowerValue(const Split& all);

// Average points of a split (points / games); 0 without games.
float Average(int16_t points, int16_t games);

// One match-up sheet: both teams' tallies, power values and projection, and
// the predicted winners straight up and against the line (full texts: a
// 14-character name, "To Close      " or "To Close To Call", or 15 blanks
// when nothing could be projected).
struct WinnerSheet {
  TeamTally team1, team2;
  float power1 = 0.0f, power2 = 0.0f;
  Projection projection;
  std::string su_winner, ats_winner;
};
WinnerSheet MakeWinnerSheet(const std::vector<data::GameRecord>& games,
                            int16_t week,
                            const data::GameRecord& game);
WinnerSheet MakeWinnerSheet(const EarlierGames& earlier, const data::GameRecord& game);

}  // namespace predict

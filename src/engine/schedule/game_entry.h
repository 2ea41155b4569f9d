#pragma once

// What the entry screens do to a game record: the new game of the add
// screen, the favourite's turn-round and the line of the line screen, the
// scores of the score screen, and how the schedule view lists a game.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/records.h"
#include "schedule/field_opening.h"

namespace schedule {

// A new, unplayed game: Team1 the home (or first chosen) team, both
// conferences from the team records, Line and scores 0.
data::GameRecord NewGame(int16_t season,
                         int16_t week,
                         const data::TeamRecord& home,
                         const data::TeamRecord& away,
                         std::string_view site,
                         const data::SurfaceText& surface);

// Makes Team2 the favourite: the teams trade places with their scores and
// conference codes, the opening line and the prices turn to the new Team1's side, and
// "HOME" and "AWAY" turn round ("NEUT" and "BOWL"
// stay). A game whose site is none of the four is left as it is and false
// comes back.
bool TurnRound(data::GameRecord& game);

// The most points a favourite may give; a larger typed line is refused.
inline constexpr float kMostPointsGiven = 99.5f;

// The stored line of a typed line (the number read from its field): the
// points the favourite gives are its magnitude (4.5 and -4.5 both give 4.5),
// stored negated. A pick'em game (0) is stored as 0, never as -0.
float LineFromTyped(float typed);
// True when the typed line gives more than kMostPointsGiven points.
bool LineTooLarge(float typed);

// The text a line field opens with for a stored game: the points given, in
// at most `width` characters ("3.5", "14"), rounded when they do not fit
// ("7.333" for 7.3333 in five); blank for a game without a line, a pick'em,
// and a line that is not a number.
FieldOpening PointsGivenText(const data::GameRecord& game, int width);
// The favourite a stored line names: 2 when Team2 gives the points (Line
// above 0), otherwise 1.
int FavouriteOf(const data::GameRecord& game);
// The text a score field of `width` digits opens with: the stored score of
// a played game from the first column; blank for an unplayed game and for a
// score that does not fit (negative, or 100 and more for two digits), which
// is then not exact unless the score is 0.
FieldOpening ScoreText(const data::GameRecord& game, int16_t score, int width);

// A typed score (the number read from its field) as the record's 16-bit
// integer, rounded to the nearest and held inside the 16-bit range.
int16_t ScoreFromTyped(float typed);

// The surface as the schedule lists it: "Natural", "Artificial", or the
// stored code for any other value.
std::string SurfaceLabel(const data::SurfaceText& surface);

// The schedule view's order of a game's teams: the home team first
// ("HOME" lists Team1, "AWAY" Team2; neutral and bowl games list Team1).
// `listed` is false for a game whose site is none of the four; such a game
// has no line in the schedule view.
struct ScheduleOrder {
  bool listed = false;
  const data::NameText* home = nullptr;
  const data::NameText* away = nullptr;
  bool neutral = false;  // carries the "NEUT" marker
};
ScheduleOrder ScheduleOrderOf(const data::GameRecord& game);

}  // namespace schedule

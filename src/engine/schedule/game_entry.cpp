/*
 * Turns typed figures into stored game fields and stored fields back into the text and order the
 * screens show. The line helpers work on magnitudes: LineFromTyped stores points given as a
 * negative line, and PointsGivenText drops the sign again before FigureOpening fits the figure to
 * its field. TurnRound changes a record in place, while the other functions leave their game
 * untouched.
 */
#include "schedule/game_entry.h"

#include <cmath>
#include <utility>

namespace schedule {

data::GameRecord NewGame(int16_t season,
                         int16_t week,
                         const data::TeamRecord& home,
                         const data::TeamRecord& away,
                         std::string_view site,
                         const data::SurfaceText& surface) {
  data::GameRecord game;
  game.Season = season;
  game.Week = week;
  game.Site = data::SiteText::From(site);
  game.Team1 = home.TeamName;
  game.Conf1 = home.Conference;
  game.Team2 = away.TeamName;
  game.Conf2 = away.Conference;
  game.Surface = surface;
  return game;
}

bool TurnRound(data::GameRecord& game) {
  if (game.Site == "HOME") {
    game.Site = data::SiteText::From("AWAY");
  } else if (game.Site == "AWAY") {
    game.Site = data::SiteText::From("HOME");
  } else if (!(game.Site == "NEUT") && !(game.Site == "BOWL")) {
    // The site is settled before any swap, so a refused record is never left half turned.
    return false;
  }
  // Line is not touched: a stored -3 still means that Team1 gives 3, and Team1 is now the other
  // team.
  std::swap(game.Team1, game.Team2);
  std::swap(game.Score1, game.Score2);
  std::swap(game.Conf1, game.Conf2);
  if (game.OpenLine) {
    game.OpenLine = *game.OpenLine * -1.0f;
  }
  game.Prices = game.Prices.Turned();
  return true;
}

float LineFromTyped(float typed) {
  const float points = std::fabs(typed);
  const float line = points * -1.0f;
  // Negating 0 gives -0, which compares equal to 0, so this test replaces it with a plain 0.
  return line == 0.0f ? 0.0f : line;
}

bool LineTooLarge(float typed) {
  return std::fabs(typed) > kMostPointsGiven;
}

FieldOpening PointsGivenText(const data::GameRecord& game, int width) {
  const float points = std::fabs(game.Line);
  if (game.NoLine || points == 0.0f || !std::isfinite(points)) {
    return {};
  }
  return FigureOpening(points, width);
}

int FavouriteOf(const data::GameRecord& game) {
  return game.Line > 0.0f ? 2 : 1;
}

FieldOpening ScoreText(const data::GameRecord& game, int16_t score, int width) {
  if (!data::IsPlayed(game) || score < 0) {
    // Blank counts as exact only for a stored 0; for another score the flag tells that the blank
    // does not stand for the stored figure.
    return {"", score == 0};
  }
  return FigureOpening(static_cast<float>(score), width);
}

int16_t ScoreFromTyped(float typed) {
  // Under the default rounding mode halves go to the even neighbour: 20.5 gives 20 and 21.5 gives
  // 22. The limits are tested before the cast because converting an out-of-range float to int16_t
  // is undefined.
  const float rounded = std::nearbyint(typed);
  if (rounded >= 32767.0f) {
    return INT16_MAX;
  }
  if (rounded <= -32768.0f) {
    return INT16_MIN;
  }
  return static_cast<int16_t>(rounded);
}

std::string SurfaceLabel(const data::SurfaceText& surface) {
  if (surface == "NAT") {
    return "Natural";
  }
  if (surface == "ART") {
    return "Artificial";
  }
  return surface.str();
}

// The pointers refer into `game`, so the result must not outlive that record; an unlisted game
// leaves both null.
ScheduleOrder ScheduleOrderOf(const data::GameRecord& game) {
  ScheduleOrder order;
  if (game.Site == "HOME" || game.Site == "BOWL" || game.Site == "NEUT") {
    order = {true, &game.Team1, &game.Team2, game.Site == "NEUT"};
  } else if (game.Site == "AWAY") {
    order = {true, &game.Team2, &game.Team1, false};
  }
  return order;
}

}  // namespace schedule

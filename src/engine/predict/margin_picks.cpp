/*
 * Turns projected margins into picks and ranks ratings into tables. Both MakeMarginPicks overloads
 * run through one template, PicksOf, and differ only in which ratings they hand it for a game.
 * PicksOf projects each game, lets MarginPickOf choose the sides, then sorts by the key from
 * MarginPickKeyOf.
 */
#include "predict/margin_picks.h"

#include <algorithm>
#include <cmath>

namespace predict {

MarginPick MarginPickOf(const data::WeekGame& w, float margin) {
  MarginPick p;
  p.game = w.game;
  p.record = w.record;
  p.margin = margin;
  p.su = p.margin > 0.0f ? Side::kTeam1 : p.margin < 0.0f ? Side::kTeam2 : Side::kNone;
  // A game whose line is not posted yet has no pick against the spread.
  p.has_line = !w.game.NoLine && !data::LineNotYetPosted(w.game);
  if (p.has_line) {
    // The line is Team1's. At -7, a projected 10 gives 3 and picks Team1; a projected 4 gives -3
    // and picks Team2 with an edge of 3.
    p.cover = p.margin + w.game.Line;
    p.ats = p.cover > 0.0f ? Side::kTeam1 : p.cover < 0.0f ? Side::kTeam2 : Side::kNone;
  }
  return p;
}

MarginPickKey MarginPickKeyOf(const MarginPick& pick) {
  // The size ignores direction, so without a line a margin of -9 ranks ahead of one of 6.
  return {pick.has_line, pick.has_line ? pick.Edge() : std::fabs(pick.margin)};
}

namespace {

template <typename RatingsOf>
std::vector<MarginPick> PicksOf(const data::TeamList& teams,
                                RatingsOf ratings_of,
                                const std::vector<data::WeekGame>& week_games) {
  std::vector<MarginPick> picks;
  picks.reserve(week_games.size());
  for (const data::WeekGame& w : week_games) {
    picks.push_back(MarginPickOf(w, ProjectedMargin(ratings_of(w.game), teams, w.game)));
  }
  std::stable_sort(picks.begin(), picks.end(), [](const MarginPick& a, const MarginPick& b) {
    return MarginPickBefore(MarginPickKeyOf(a), MarginPickKeyOf(b));
  });
  return picks;
}

}  // namespace

std::vector<MarginPick> MakeMarginPicks(const data::TeamList& teams,
                                        const MarginRatings& ratings,
                                        const std::vector<data::WeekGame>& week_games) {
  // The spelled-out return type keeps the lambda returning a reference; a deduced one would copy
  // all the ratings for each game.
  return PicksOf(
      teams, [&ratings](const data::GameRecord&) -> const MarginRatings& { return ratings; },
      week_games);
}

std::vector<MarginPick> MakeMarginPicks(const data::TeamList& teams,
                                        const WeekMarginRatings& ratings,
                                        const std::vector<data::WeekGame>& week_games) {
  return PicksOf(
      teams,
      [&ratings](const data::GameRecord& g) -> const MarginRatings& { return ratings.For(g); },
      week_games);
}

std::vector<RatedTeam> RankMarginRatings(const MarginRatings& ratings) {
  std::vector<RatedTeam> table;
  for (size_t t = 0; t < ratings.rating.size(); ++t) {
    // Team-list entries count from 1, the vector from 0.
    table.push_back({static_cast<int>(t + 1), ratings.rating[t], ratings.games[t]});
  }
  std::stable_sort(table.begin(), table.end(),
                   [](const RatedTeam& a, const RatedTeam& b) { return a.rating > b.rating; });
  return table;
}

std::vector<RatedUnlisted> RankUnlistedRatings(const MarginRatings& ratings) {
  std::vector<RatedUnlisted> table;
  for (const UnlistedValue& u : ratings.unlisted) {
    // The list also holds names without a fitted game, whose value rests on the prior alone; they
    // are left out.
    if (u.games > 0) {
      table.push_back({u.name, u.value, u.games});
    }
  }
  std::stable_sort(table.begin(), table.end(), [](const RatedUnlisted& a, const RatedUnlisted& b) {
    return a.rating > b.rating;
  });
  return table;
}

}  // namespace predict

#include "predict/power_rating.h"

#include <cassert>

namespace predict {

std::vector<TeamTotals> TallyPoints(const data::TeamList& teams,
                                    const std::vector<data::GameRecord>& games,
                                    int week_limit,
                                    const Progress& progress) {
  std::vector<TeamTotals> totals(static_cast<size_t>(teams.size()));
  const int count = static_cast<int>(games.size());
  for (int r = 0; r < count; ++r) {
    if (progress) {
      progress(r + 1, count);
    }
    const data::GameRecord& game = games[static_cast<size_t>(r)];
    if (game.Week >= week_limit) {
      continue;
    }
    const bool played = data::IsPlayed(game);
    // The last matching entry takes the game; an unlisted team takes no part.
    const int i = teams.Find(game.Team1);
    const int j = teams.Find(game.Team2);
    // Points of an unplayed game are added too; they are normally 0.
    auto add = [&](int index, int16_t scored, int16_t allowed) {
      if (index <= 0) {
        return;
      }
      TeamTotals& t = totals[static_cast<size_t>(index - 1)];
      if (played) {
        t.GamesPlayed = data::Add16(t.GamesPlayed, 1);
      }
      t.PointsFor = data::Add16(t.PointsFor, scored);
      t.PointsAgainst = data::Add16(t.PointsAgainst, allowed);
    };
    add(i, game.Score1, game.Score2);
    add(j, game.Score2, game.Score1);
  }
  return totals;
}

std::vector<OpponentTotals> SumOpponents(const data::TeamList& teams,
                                         const std::vector<data::GameRecord>& games,
                                         const std::vector<float>& values,
                                         int week_limit) {
  assert(values.size() == static_cast<size_t>(teams.size()));
  // Every entry of one name sees the same records, so the sums are kept once
  // per name, at the name's last entry, and copied to the others at the end.
  std::vector<OpponentTotals> by_name(static_cast<size_t>(teams.size()));
  auto add_opponents = [&](OpponentTotals& sums, const std::vector<int>& opponents, bool twice) {
    for (int h : opponents) {
      const float value = values[static_cast<size_t>(h - 1)];
      sums.OpponentSum = sums.OpponentSum + value;
      sums.OpponentCount = data::Add16(sums.OpponentCount, 1);
      // A team named on both sides of a record meets itself from both
      // sides, once per entry of its name.
      if (twice) {
        sums.OpponentSum = sums.OpponentSum + value;
        sums.OpponentCount = data::Add16(sums.OpponentCount, 1);
      }
    }
  };
  for (const data::GameRecord& game : games) {
    if (game.Week >= week_limit) {
      continue;
    }
    const std::vector<int>& first = teams.FindAll(game.Team1);
    const std::vector<int>& second = teams.FindAll(game.Team2);
    const bool same_name = game.Team1 == game.Team2;
    if (!first.empty()) {
      add_opponents(by_name[static_cast<size_t>(first.back() - 1)], second, same_name);
    }
    if (!second.empty() && !same_name) {
      add_opponents(by_name[static_cast<size_t>(second.back() - 1)], first, false);
    }
  }
  std::vector<OpponentTotals> totals(by_name.size());
  for (int p = 1; p <= teams.size(); ++p) {
    totals[static_cast<size_t>(p - 1)] =
        by_name[static_cast<size_t>(teams.Find(teams.Name(p)) - 1)];
  }
  return totals;
}

std::vector<TeamTotals> ComputeBaseRatings(const data::TeamList& teams,
                                           const std::vector<data::GameRecord>& games,
                                           const Progress& progress) {
  std::vector<TeamTotals> totals = TallyPoints(teams, games, kAllWeeks, progress);
  for (TeamTotals& t : totals) {
    float rating = static_cast<float>(data::Sub16(t.PointsFor, t.PointsAgainst));
    if (t.GamesPlayed > 0) {
      rating = rating / static_cast<float>(t.GamesPlayed);
    }
    rating = rating + 100.0f;
    t.BaseRating = rating;
  }
  return totals;
}

std::vector<float> ComputeSuperRatings(const data::TeamList& teams,
                                       const std::vector<data::GameRecord>& games,
                                       const std::vector<TeamTotals>& base,
                                       const Progress& progress) {
  assert(base.size() == static_cast<size_t>(teams.size()));
  std::vector<float> base_ratings;
  base_ratings.reserve(base.size());
  for (const TeamTotals& t : base) {
    base_ratings.push_back(t.BaseRating);
  }
  const std::vector<OpponentTotals> opponents = SumOpponents(teams, games, base_ratings);
  const int n = teams.size();
  std::vector<float> super(static_cast<size_t>(n));
  for (int p = 1; p <= n; ++p) {
    if (progress) {
      progress(p, n);
    }
    const OpponentTotals& o = opponents[static_cast<size_t>(p - 1)];
    // A team with no opponent in the records gets a neutral schedule: an
    // opponent average of 100, which leaves the base rating unchanged.
    float rating = 100.0f;
    if (o.OpponentCount != 0) {
      rating = o.OpponentSum / static_cast<float>(o.OpponentCount);
    }
    rating = rating + -100.0f;
    rating = base_ratings[static_cast<size_t>(p - 1)] + rating;
    super[static_cast<size_t>(p - 1)] = rating;
  }
  return super;
}

}  // namespace predict

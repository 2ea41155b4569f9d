#include "predict/power_rating.h"

#include <bit>
#include <cassert>

#include "predict/repeated_sum.h"

namespace predict {

std::vector<TeamTotals> TallyPoints(const data::TeamList& teams,
                                    const std::vector<data::GameRecord>& games,
                                    int week_limit,
                                    const Progress& progress) {
  return TallyPoints(teams, games, teams.FindTeams(games), week_limit, progress);
}

std::vector<TeamTotals> TallyPoints(const data::TeamList& teams,
                                    const std::vector<data::GameRecord>& games,
                                    const data::GameSides& sides,
                                    int week_limit,
                                    const Progress& progress) {
  assert(sides.size() == games.size());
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
    const auto [i, j] = sides[static_cast<size_t>(r)];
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

namespace {

// Consecutive entries of one name whose values are the same bit for bit.
struct ValueRun {
  float value = 0.0f;
  int64_t entries = 0;
};

// Each name's entries in index order as runs of equal values, kept at the
// name's last entry: runs[begin[t - 1] .. begin[t]) for a last entry t, an
// empty range for the others.
struct NameRuns {
  std::vector<ValueRun> runs;
  std::vector<size_t> begin;
};

NameRuns RunsOfEachName(const data::TeamList& teams, const std::vector<float>& values) {
  NameRuns name_runs;
  name_runs.begin.reserve(static_cast<size_t>(teams.size()) + 1);
  for (int t = 1; t <= teams.size(); ++t) {
    name_runs.begin.push_back(name_runs.runs.size());
    if (teams.LastOf(t) != t) {
      continue;
    }
    for (int h : teams.SameName(t)) {
      const float value = values[static_cast<size_t>(h - 1)];
      if (name_runs.runs.size() > name_runs.begin.back() &&
          std::bit_cast<uint32_t>(name_runs.runs.back().value) == std::bit_cast<uint32_t>(value)) {
        ++name_runs.runs.back().entries;
      } else {
        name_runs.runs.push_back({value, 1});
      }
    }
  }
  name_runs.begin.push_back(name_runs.runs.size());
  return name_runs;
}

}  // namespace

std::vector<OpponentTotals> SumOpponents(const data::TeamList& teams,
                                         const std::vector<data::GameRecord>& games,
                                         const std::vector<float>& values,
                                         int week_limit) {
  return SumOpponents(teams, games, teams.FindTeams(games), values, week_limit);
}

std::vector<OpponentTotals> SumOpponents(const data::TeamList& teams,
                                         const std::vector<data::GameRecord>& games,
                                         const data::GameSides& sides,
                                         const std::vector<float>& values,
                                         int week_limit) {
  assert(values.size() == static_cast<size_t>(teams.size()));
  assert(sides.size() == games.size());
  // Every entry of one name sees the same records, so the sums are kept once
  // per name, at the name's last entry, and copied to the others at the end.
  // A record adds the values of the opponent's entries in index order, one
  // after another; a run of entries with one value is added through
  // AddRepeatedly, which gives the same sum as adding it entry by entry.
  const NameRuns name_runs = RunsOfEachName(teams, values);
  std::vector<OpponentTotals> by_name(static_cast<size_t>(teams.size()));
  // `each` is 2 for a team named on both sides of a record: it meets itself
  // from both sides, so every entry of its name is added twice in a row.
  auto add_opponents = [&](OpponentTotals& sums, int opponent, int64_t each) {
    const size_t from = name_runs.begin[static_cast<size_t>(opponent - 1)];
    const size_t to = name_runs.begin[static_cast<size_t>(opponent)];
    for (size_t r = from; r < to; ++r) {
      const int64_t additions = name_runs.runs[r].entries * each;
      sums.OpponentSum = AddRepeatedly(sums.OpponentSum, name_runs.runs[r].value, additions);
      // The 16-bit count wraps as it would one by one.
      sums.OpponentCount =
          data::Add16(sums.OpponentCount, static_cast<int16_t>(static_cast<uint16_t>(additions)));
    }
  };
  for (size_t r = 0; r < games.size(); ++r) {
    const data::GameRecord& game = games[r];
    if (game.Week >= week_limit) {
      continue;
    }
    const auto [first, second] = sides[r];
    if (first == 0 || second == 0) {
      continue;  // an unlisted team is no opponent, and its opponent meets no one
    }
    if (game.Team1 == game.Team2) {
      add_opponents(by_name[static_cast<size_t>(first - 1)], second, 2);
    } else {
      add_opponents(by_name[static_cast<size_t>(first - 1)], second, 1);
      add_opponents(by_name[static_cast<size_t>(second - 1)], first, 1);
    }
  }
  std::vector<OpponentTotals> totals(by_name.size());
  for (int p = 1; p <= teams.size(); ++p) {
    totals[static_cast<size_t>(p - 1)] = by_name[static_cast<size_t>(teams.LastOf(p) - 1)];
  }
  return totals;
}

std::vector<TeamTotals> ComputeBaseRatings(const data::TeamList& teams,
                                           const std::vector<data::GameRecord>& games,
                                           const Progress& progress) {
  return ComputeBaseRatings(teams, games, teams.FindTeams(games), progress);
}

std::vector<TeamTotals> ComputeBaseRatings(const data::TeamList& teams,
                                           const std::vector<data::GameRecord>& games,
                                           const data::GameSides& sides,
                                           const Progress& progress) {
  std::vector<TeamTotals> totals = TallyPoints(teams, games, sides, kAllWeeks, progress);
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
  return ComputeSuperRatings(teams, games, teams.FindTeams(games), base, progress);
}

std::vector<float> ComputeSuperRatings(const data::TeamList& teams,
                                       const std::vector<data::GameRecord>& games,
                                       const data::GameSides& sides,
                                       const std::vector<TeamTotals>& base,
                                       const Progress& progress) {
  assert(base.size() == static_cast<size_t>(teams.size()));
  std::vector<float> base_ratings;
  base_ratings.reserve(base.size());
  for (const TeamTotals& t : base) {
    base_ratings.push_back(t.BaseRating);
  }
  const std::vector<OpponentTotals> opponents =
      SumOpponents(teams, games, sides, base_ratings, kAllWeeks);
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

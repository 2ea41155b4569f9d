/*
 * Recomputes team ratings and one game's score projection from the raw records with plain nested
 * loops. Points are tallied per team first and turned into a base rating, and the average rating
 * of the opponents then shifts that base up or down around 100. The season ratings and the weekly
 * pick ratings share the same two passes, which take the week as an exclusive upper limit. Working
 * tables are 1-based and lose slot 0 on return. The order of the sums and the points where a value
 * is stored as float are part of the result, so regrouping the arithmetic can change the last
 * bits.
 */
#include "support/literal_reference.h"

namespace testing_support {

namespace {

// Index 0 is unused so the loops run from 1 to N.
template <typename T>
std::vector<T> Table(size_t n) {
  return std::vector<T>(n + 1);
}

// Drops the unused slot 0, so team t of the loops ends at index t - 1, in step with the team list.
// Table() makes that slot even for zero teams, so the erase is valid for an empty list too.
template <typename T>
std::vector<T> Unpad(std::vector<T> table) {
  table.erase(table.begin());
  return table;
}

// Neither scan stops at a match, so a name listed twice resolves to its last entry: listed at 3
// and 7, it gives 7. A result of 0 means the name is not in the list.
void LookUp(const std::vector<data::NameText>& teams, const data::GameRecord& g, int& i, int& j) {
  i = 0;
  j = 0;
  const int n = static_cast<int>(teams.size());
  for (int t = 1; t <= n; ++t) {
    if (teams[t - 1] == g.Team1) {
      i = t;
    }
    if (teams[t - 1] == g.Team2) {
      j = t;
    }
  }
}

// One opponent pass per team, over the records of weeks below `week`.
void OpponentPasses(const std::vector<data::NameText>& teams,
                    const std::vector<data::GameRecord>& games,
                    int week,
                    const std::vector<float>& value,
                    std::vector<float>& sum,
                    std::vector<int16_t>& count) {
  const int n = static_cast<int>(teams.size());
  for (int p = 1; p <= n; ++p) {
    for (const data::GameRecord& g : games) {
      // Only the week is tested: a game without a score still counts as a meeting with that
      // opponent.
      if (g.Week >= week) {
        continue;
      }
      if (!(g.Team1 == teams[p - 1]) && !(g.Team2 == teams[p - 1])) {
        continue;
      }
      // Every list entry with the opponent's name adds its value, so an opponent listed twice
      // counts twice for one game, and an unlisted one adds nothing.
      for (int h = 1; h <= n; ++h) {
        if (g.Team1 == teams[p - 1] && g.Team2 == teams[h - 1]) {
          sum[p] = sum[p] + value[h];
          count[p] = data::Add16(count[p], 1);
        }
        // Not an else: a game with the same name on both sides meets both conditions and is
        // counted from each side.
        if (g.Team2 == teams[p - 1] && g.Team1 == teams[h - 1]) {
          sum[p] = sum[p] + value[h];
          count[p] = data::Add16(count[p], 1);
        }
      }
    }
  }
}

// Credits each side of a game to the one entry LookUp finds. Earlier entries of a repeated name
// therefore stay at zero here, while OpponentPasses fills every one of them.
void PointPass(const std::vector<data::NameText>& teams,
               const std::vector<data::GameRecord>& games,
               int week,
               std::vector<int16_t>& played,
               std::vector<int16_t>& points_for,
               std::vector<int16_t>& points_against) {
  for (const data::GameRecord& g : games) {
    if (g.Week >= week) {
      continue;
    }
    int i = 0;
    int j = 0;
    LookUp(teams, g, i, j);
    // A game counts as played when its two scores add up to more than zero: 7-0 does, 0-0 does
    // not.
    const bool is_played = data::Add16(g.Score1, g.Score2) > 0;
    if (i > 0) {
      if (is_played) {
        played[i] = data::Add16(played[i], 1);
      }
      points_for[i] = data::Add16(points_for[i], g.Score1);
      points_against[i] = data::Add16(points_against[i], g.Score2);
    }
    if (j > 0) {
      if (is_played) {
        played[j] = data::Add16(played[j], 1);
      }
      points_for[j] = data::Add16(points_for[j], g.Score2);
      points_against[j] = data::Add16(points_against[j], g.Score1);
    }
  }
}

// Larger than any 16-bit week, so the week test in the passes skips no record.
constexpr int kEveryWeek = 1 << 30;

}  // namespace

// The base rating is the average margin per played game plus 100: 70 points for and 49 against in
// 3 games give 21 / 3 + 100 = 107. A team without games skips the division and gets 100.
LiteralTotals LiteralBaseRatings(const std::vector<data::NameText>& teams,
                                 const std::vector<data::GameRecord>& games) {
  const size_t n = teams.size();
  auto played = Table<int16_t>(n);
  auto points_for = Table<int16_t>(n);
  auto points_against = Table<int16_t>(n);
  auto base = Table<float>(n);
  PointPass(teams, games, kEveryWeek, played, points_for, points_against);
  for (size_t t = 1; t <= n; ++t) {
    base[t] = static_cast<float>(data::Sub16(points_for[t], points_against[t]));
    if (played[t] > 0) {
      base[t] = base[t] / static_cast<float>(played[t]);
    }
    base[t] = base[t] + 100.0f;
  }
  return {Unpad(played), Unpad(points_for), Unpad(points_against), Unpad(base)};
}

// Adds to each base rating how far its opponents' average lies from 100: a base of 107 with
// opponents at 104 and 110 gives 107 + (107 - 100) = 114. `base` must hold one value per team, in
// the order of `teams`.
std::vector<float> LiteralSuperRatings(const std::vector<data::NameText>& teams,
                                       const std::vector<data::GameRecord>& games,
                                       const std::vector<float>& base) {
  const size_t n = teams.size();
  auto value = Table<float>(n);
  for (size_t t = 1; t <= n; ++t) {
    value[t] = base[t - 1];
  }
  auto sum = Table<float>(n);
  auto count = Table<int16_t>(n);
  auto super = Table<float>(n);
  OpponentPasses(teams, games, kEveryWeek, value, sum, count);
  for (size_t p = 1; p <= n; ++p) {
    // The written formula divides unguarded; the engine's choice for a team
    // without opponents (an average of 100) is reproduced here.
    super[p] = count[p] != 0 ? sum[p] / static_cast<float>(count[p]) : 100.0f;
    super[p] = super[p] + -100.0f;
    super[p] = value[p] + super[p];
  }
  return Unpad(super);
}

// Applies the opponent correction twice, first with the opponents' base ratings and then with
// their corrected ones, using only games before `week`.
LiteralPickRatings LiteralPickRating(const std::vector<data::NameText>& teams,
                                     const std::vector<data::GameRecord>& games,
                                     int16_t week) {
  const size_t n = teams.size();
  auto played = Table<int16_t>(n);
  auto points_for = Table<int16_t>(n);
  auto points_against = Table<int16_t>(n);
  auto pick_base = Table<float>(n);
  auto opponent_sum = Table<float>(n);
  auto opponent_count = Table<int16_t>(n);
  auto adjusted = Table<float>(n);
  auto adj_sum = Table<float>(n);
  auto adj_count = Table<int16_t>(n);
  auto rating = Table<float>(n);
  PointPass(teams, games, week, played, points_for, points_against);
  for (size_t t = 1; t <= n; ++t) {
    pick_base[t] = static_cast<float>(data::Sub16(points_for[t], points_against[t]));
    // The 100 is added only for a team with a played game, unlike in LiteralBaseRatings. A team
    // without one stays at 0 here, and that 0 goes into the averages of its opponents.
    if (played[t] > 0) {
      pick_base[t] = pick_base[t] / static_cast<float>(played[t]);
      pick_base[t] = pick_base[t] + 100.0f;
    }
  }
  OpponentPasses(teams, games, week, pick_base, opponent_sum, opponent_count);
  for (size_t p = 1; p <= n; ++p) {
    if (opponent_count[p] > 0) {
      float x = opponent_sum[p] / static_cast<float>(opponent_count[p]);
      x = x + -100.0f;
      x = pick_base[p] + x;
      adjusted[p] = x;
    }
  }
  // Reads the corrected ratings of all teams, so the loop above must have finished for every team
  // first.
  OpponentPasses(teams, games, week, adjusted, adj_sum, adj_count);
  for (size_t p = 1; p <= n; ++p) {
    if (adj_count[p] > 0) {
      float x = adj_sum[p] / static_cast<float>(adj_count[p]);
      x = x + -100.0f;
      // Builds on the corrected rating, not on the base: 114 with opponents averaging 103 gives
      // 117. A team without opponents keeps a rating of 0.
      rating[p] = adjusted[p] + x;
    }
  }
  // The values fill the struct by position, so they must follow its field order; two swapped
  // vectors of the same type would still compile.
  return {Unpad(played),    Unpad(points_for), Unpad(points_against), Unpad(opponent_count),
          Unpad(adj_count), Unpad(pick_base),  Unpad(opponent_sum),   Unpad(adjusted),
          Unpad(adj_sum),   Unpad(rating)};
}

LiteralProjection LiteralProject(const std::vector<data::GameRecord>& games,
                                 int16_t week,
                                 const data::GameRecord& game) {
  // games, points scored, points allowed of splits all, conference, surface
  int16_t a[3][3] = {};
  int16_t b[3][3] = {};
  // Tallies one team's played games before `week` into its three splits; one game can fall into
  // all of them.
  auto count = [&](int16_t(&split)[3][3], const data::NameText& team) {
    for (const data::GameRecord& r : games) {
      if (!(r.Week < week) || !(data::Add16(r.Score1, r.Score2) > 0)) {
        continue;
      }
      for (int side = 0; side < 2; ++side) {
        if (!(team == (side == 0 ? r.Team1 : r.Team2))) {
          continue;
        }
        const int16_t scored = side == 0 ? r.Score1 : r.Score2;
        const int16_t allowed = side == 0 ? r.Score2 : r.Score1;
        // The conference split compares the two sides of the past record with each other, while
        // the surface split compares the record with the game being projected.
        const bool in[3] = {true, r.Conf1 == r.Conf2, r.Surface == game.Surface};
        for (int s = 0; s < 3; ++s) {
          if (in[s]) {
            split[s][0] = data::Add16(split[s][0], 1);
            split[s][1] = data::Add16(split[s][1], scored);
            split[s][2] = data::Add16(split[s][2], allowed);
          }
        }
      }
    }
  };
  count(a, game.Team1);
  count(b, game.Team2);
  LiteralProjection p;
  float xs[3] = {0.0f, 0.0f, 0.0f};
  float ys[3] = {0.0f, 0.0f, 0.0f};
  for (int s = 0; s < 3; ++s) {
    // A split is used only when both teams have a game in it, which also keeps the divisors above
    // zero. With 60 points scored in 2 games by the first team and 40 allowed in 2 by the second,
    // its X is 30 + 20 = 50.
    if (a[s][0] > 0 && b[s][0] > 0) {
      p.n = data::Add16(p.n, 1);
      // X(s) and Y(s) are the named values; the averages inside them are
      // held in double until the split's value is stored.
      xs[s] = static_cast<float>(static_cast<double>(a[s][1]) / a[s][0] +
                                 static_cast<double>(b[s][2]) / b[s][0]);
      ys[s] = static_cast<float>(static_cast<double>(b[s][1]) / b[s][0] +
                                 static_cast<double>(a[s][2]) / a[s][0]);
    }
  }
  // The three splits are added in double and rounded to float once, at the store.
  p.X = static_cast<float>(static_cast<double>(xs[0]) + xs[1] + xs[2]);
  p.Y = static_cast<float>(static_cast<double>(ys[0]) + ys[1] + ys[2]);
  // With no usable split both sums are 0, so this test also prevents a division by n = 0.
  if (static_cast<double>(p.X) + p.Y > 0.0) {
    p.X = p.X / static_cast<float>(p.n);
    p.Y = p.Y / static_cast<float>(p.n);
  }
  return p;
}

}  // namespace testing_support

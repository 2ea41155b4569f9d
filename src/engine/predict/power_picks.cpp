/*
 * Rates teams on a scale centred on 100 and turns two ratings and a line into a settled pick.
 * ComputePickRatings tallies the earlier weeks and hands PickRatingsFrom a way to sum opponents'
 * values, which it uses once for each of two corrections. MakePowerPicks reads the resulting
 * PickRating, filters the week's games and calls PickGame for the rest. TallyPowerPicks then
 * counts the outcomes.
 */
#include "predict/power_picks.h"

#include "predict/settlement.h"

namespace predict {

namespace {

// The rating before plus the opponents' average of it less 100; 0 without
// an opponent, so no average divides by zero.
std::vector<float> Correct(const std::vector<float>& rating,
                           const std::vector<OpponentTotals>& opponents,
                           int n,
                           const Progress& progress) {
  // Entries start at 0 and stay there for a team without opponents, which later makes
  // MakePowerPicks pass over its games.
  std::vector<float> corrected(static_cast<size_t>(n));
  for (int p = 1; p <= n; ++p) {
    if (progress) {
      progress(p, n);
    }
    const OpponentTotals& o = opponents[static_cast<size_t>(p - 1)];
    if (o.OpponentCount > 0) {
      // A rating of 107 with opponents summing to 309 over 3 meetings gives 103, then 3, then 110.
      // Regrouping these float steps could change the last bits of the rating.
      float x = o.OpponentSum / static_cast<float>(o.OpponentCount);
      x = x + -100.0f;
      x = rating[static_cast<size_t>(p - 1)] + x;
      corrected[static_cast<size_t>(p - 1)] = x;
    }
  }
  return corrected;
}

void Count(int16_t& counter) {
  counter = data::Add16(counter, 1);
}

}  // namespace

PickRatings PickRatingsFrom(std::vector<TeamTotals> tallies,
                            const OpponentSums& sum_opponents,
                            const PickProgress& progress) {
  const int n = static_cast<int>(tallies.size());
  PickRatings r;
  r.tallies = std::move(tallies);
  r.PickBase.resize(static_cast<size_t>(n));
  for (int t = 1; t <= n; ++t) {
    const TeamTotals& tally = r.tallies[static_cast<size_t>(t - 1)];
    float base = static_cast<float>(data::Sub16(tally.PointsFor, tally.PointsAgainst));
    // With 90 points for and 69 against in 3 games, the base is 21 / 3 + 100 = 107.
    if (tally.GamesPlayed > 0) {
      base = base / static_cast<float>(tally.GamesPlayed);
      base = base + 100.0f;
    }
    r.PickBase[static_cast<size_t>(t - 1)] = base;
  }
  r.opponents = sum_opponents(r.PickBase);
  r.PickAdjusted = Correct(r.PickBase, r.opponents, n, progress.first_teams);
  // The second correction needs every team's PickAdjusted, so the first must have finished for the
  // whole list before these sums are taken.
  r.adjusted_opponents = sum_opponents(r.PickAdjusted);
  r.PickRating = Correct(r.PickAdjusted, r.adjusted_opponents, n, progress.second_teams);
  return r;
}

PickRatings ComputePickRatings(const data::TeamList& teams,
                               const std::vector<data::GameRecord>& games,
                               int16_t week,
                               const PickProgress& progress) {
  // The lookup is made once and shared by the tally and both opponent sums, so all three passes
  // match records to teams identically.
  const data::GameSides sides = teams.FindTeams(games);
  return PickRatingsFrom(TallyPoints(teams, games, sides, week, progress.records),
                         [&](const std::vector<float>& values) {
                           return SumOpponents(teams, games, sides, values, week);
                         },
                         progress);
}

PowerPick PickGame(const data::GameRecord& game, float r1, float r2) {
  PowerPick pick;
  // R1 + Line is no named value: it is compared in double, and PickMargin
  // is rounded once when it is stored.
  const double covered = static_cast<double>(r1) + game.Line;
  if (covered > r2) {
    pick.side = Side::kTeam1;
    pick.PickTeam = game.Team1;
    pick.PickOpponent = game.Team2;
    pick.PickLine = game.Line;
    pick.PickMargin = static_cast<float>(covered - r2);
  } else if (covered < r2) {
    pick.side = Side::kTeam2;
    pick.PickTeam = game.Team2;
    pick.PickOpponent = game.Team1;
    pick.PickLine = OpponentLine(game.Line);
    pick.PickMargin = static_cast<float>(static_cast<double>(pick.PickLine) + r2 - r1);
  }
  // The result is taken from the side whose name the pick bears; level
  // sides have no pick and no result.
  if (covered != r2) {
    if (pick.PickTeam == game.Team1) {
      pick.PickResult = SettledAs(Settle(game.Score1, game.Score2, game.Line));
    }
    if (pick.PickTeam == game.Team2) {
      pick.PickResult = SettledAs(Settle(game.Score2, game.Score1, OpponentLine(game.Line)));
    }
  }
  // This comes last so that it overrides whatever was settled above: scores adding to 0 would
  // otherwise settle against the line like a real result. It applies to level games too.
  if (data::Add16(game.Score1, game.Score2) == 0) {
    pick.PickResult = Settled::kNotPlayed;
  }
  return pick;
}

std::vector<PowerPick> MakePowerPicks(const data::TeamList& teams,
                                      const std::vector<float>& pick_rating,
                                      const std::vector<data::WeekGame>& week_games) {
  std::vector<PowerPick> picks;
  for (const data::WeekGame& w : week_games) {
    // A team missing from the list keeps a rating of 0 and is not picked.
    const int i = teams.Find(w.game.Team1);
    const int j = teams.Find(w.game.Team2);
    const float r1 = i > 0 ? pick_rating[static_cast<size_t>(i - 1)] : 0.0f;
    const float r2 = j > 0 ? pick_rating[static_cast<size_t>(j - 1)] : 0.0f;
    // A game without a line has nothing to pick against.
    if (r1 > 0.0f && r2 > 0.0f && !w.game.NoLine) {
      picks.push_back(PickGame(w.game, r1, r2));
    }
  }
  return picks;
}

PowerTotals TallyPowerPicks(const std::vector<PowerPick>& picks) {
  PowerTotals totals;
  totals.predicted = static_cast<int16_t>(picks.size());
  for (size_t k = 0; k < picks.size(); ++k) {
    const PowerPick& pick = picks[k];
    // Unplayed picks stay in predicted but reach neither the counters nor the best bets. A level
    // pick of a played game does go on: it adds no win, loss or push, yet is still offered below
    // with its margin of 0.
    if (pick.PickResult == Settled::kNotPlayed) {
      continue;
    }
    const bool win = pick.PickResult == Settled::kWin;
    const bool loss = pick.PickResult == Settled::kLoss;
    const bool push = pick.PickResult == Settled::kPush;
    if (win) {
      Count(totals.wins);
    } else if (loss) {
      Count(totals.losses);
    } else if (push) {
      Count(totals.pushes);
    }
    // Exactly 10 counts. These counters repeat the outcome already counted above, so they are a
    // subset of the totals and not an addition to them.
    if (pick.PickMargin >= 10.0f) {
      Count(totals.over10_games);
      if (win) {
        Count(totals.over10_wins);
      } else if (loss) {
        Count(totals.over10_losses);
      } else if (push) {
        Count(totals.over10_pushes);
      }
    }
    // The number offered is the pick's place in the full list, counted from 1 with unplayed picks
    // included, so it still points at the right entry after skips.
    totals.best.Offer(static_cast<int>(k + 1), pick.PickMargin, pick.PickLine);
  }
  return totals;
}

}  // namespace predict

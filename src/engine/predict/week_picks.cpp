/*
 * Projects a week's games from earlier results and turns each projection into a row seen from the
 * picked side. QuickPicks and CheckPicks share ProjectWeek and differ only in the row their
 * callback builds: the first keeps expected points, the second the stored scores and the settled
 * result. TallyCheck then reads the finished check rows, counting results and offering each played
 * row to the best bets.
 */
#include "predict/week_picks.h"

#include "predict/settlement.h"

namespace predict {

namespace {

std::vector<data::NameText> WeekNames(const std::vector<data::WeekGame>& week_games) {
  std::vector<data::NameText> names;
  for (const data::WeekGame& w : week_games) {
    names.push_back(w.game.Team1);
    names.push_back(w.game.Team2);
  }
  return names;
}

// Projects every game of the week from one read of the records, calling
// `on_game` with each projected game and its pick against the line.
template <typename OnGame>
void ProjectWeek(const std::vector<data::GameRecord>& games,
                 int16_t week,
                 const std::vector<data::WeekGame>& week_games,
                 const GameProgress& progress,
                 OnGame on_game) {
  // The names of both sides of every game are gathered first, so one EarlierGames can serve all
  // the tallies below instead of the records being read again for each game.
  const EarlierGames earlier(games, week, WeekNames(week_games));
  const int count = static_cast<int>(week_games.size());
  // Counting from 1 lets `m` go straight to the progress callback, which reaches `count` on the
  // last game.
  for (int m = 1; m <= count; ++m) {
    const data::GameRecord& game = week_games[static_cast<size_t>(m - 1)].game;
    const Projection p =
        Project(earlier.Tally(game.Team1, game.Surface), earlier.Tally(game.Team2, game.Surface));
    // A game without a line has no pick against it and takes no row.
    if (p.projected && !game.NoLine) {
      on_game(game, PickAgainstLine(p.E1, p.E2, game.Line));
    }
    // Progress is reported for skipped games too, so the number of calls matches the week's games
    // and not the rows produced.
    if (progress) {
      progress(m, count);
    }
  }
}

// The pick's and its opponent's names, by the picked side.
template <typename Row>
void NameSides(Row& row, const data::GameRecord& game, bool team1_picked) {
  row.pick = team1_picked ? game.Team1 : game.Team2;
  row.opponent = team1_picked ? game.Team2 : game.Team1;
}

}  // namespace

std::vector<QuickRow> QuickPicks(const std::vector<data::GameRecord>& games,
                                 int16_t week,
                                 const std::vector<data::WeekGame>& week_games,
                                 const GameProgress& progress) {
  std::vector<QuickRow> rows;
  ProjectWeek(games, week, week_games, progress,
              [&rows](const data::GameRecord& game, const LinePick& pick) {
                QuickRow row;
                // A level game skips this block but is still pushed, which leaves a default row
                // with blank names in its place.
                if (pick.side != Side::kNone) {
                  NameSides(row, game, pick.side == Side::kTeam1);
                  row.line = pick.line;
                  row.points = pick.points;
                  row.opponent_points = pick.opponent_points;
                  row.rating = pick.rating;
                }
                rows.push_back(row);
              });
  return rows;
}

std::vector<CheckRow> CheckPicks(const std::vector<data::GameRecord>& games,
                                 int16_t week,
                                 const std::vector<data::WeekGame>& week_games,
                                 const GameProgress& progress) {
  std::vector<CheckRow> rows;
  ProjectWeek(games, week, week_games, progress,
              [&rows](const data::GameRecord& game, const LinePick& pick) {
                CheckRow row;
                if (pick.side != Side::kNone) {
                  const bool first = pick.side == Side::kTeam1;
                  NameSides(row, game, first);
                  row.score = first ? game.Score1 : game.Score2;
                  row.opponent_score = first ? game.Score2 : game.Score1;
                  row.line = pick.line;
                  row.rating = pick.rating;
                  row.result = SettledAs(Settle(row.score, row.opponent_score, row.line));
                  // Settle knows nothing of unplayed games: 0-0 at a line of -3 would stand as a
                  // loss, so the result is overwritten after settling. The score and rating stay
                  // in the row.
                  if (data::Add16(game.Score1, game.Score2) == 0) {
                    row.result = Settled::kNotPlayed;
                  }
                }
                rows.push_back(row);
              });
  return rows;
}

// One row can take the overall place and one of the other two. With margins 2.5, 4 and 4 on lines
// -3, +6 and -1, row 2 ends as overall and underdog, while row 3 fails to displace it overall but
// takes favourite from row 1.
void BestBets::Offer(int index, float margin, float line) {
  if (margin > overall.margin) {
    overall = {margin, index};
  }
  if (line < 0.0f && margin > favourite.margin) {
    favourite = {margin, index};
  }
  if (line > 0.0f && margin > underdog.margin) {
    underdog = {margin, index};
  }
}

float Share(int16_t count, int16_t of) {
  // No game to share among: the share is shown as nothing won, lost or pushed.
  if (of == 0) {
    return 0.0f;
  }
  // Both counts are converted before dividing, since integer division would turn 3 of 8 into 0
  // instead of 0.375.
  const float share = static_cast<float>(count) / static_cast<float>(of);
  return share;
}

CheckTotals TallyCheck(const std::vector<CheckRow>& rows) {
  CheckTotals totals;
  totals.predicted = static_cast<int16_t>(rows.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    const CheckRow& row = rows[k];
    // Skipping here keeps an unplayed game out of the best bets as well as the counts, even when
    // its rating is the largest.
    if (row.result == Settled::kNotPlayed) {
      continue;
    }
    if (row.result == Settled::kWin) {
      totals.won = data::Add16(totals.won, 1);
    } else if (row.result == Settled::kLoss) {
      totals.lost = data::Add16(totals.lost, 1);
    } else if (row.result == Settled::kPush) {
      totals.pushed = data::Add16(totals.pushed, 1);
    }
    // The index counts all rows, skipped ones included, so it points into the list as displayed. A
    // row without a pick arrives with rating 0 and cannot beat the starting margin of 0.
    totals.best.Offer(static_cast<int>(k + 1), row.rating, row.line);
  }
  return totals;
}

}  // namespace predict

#include "predict/week_board.h"

#include <algorithm>
#include <unordered_map>

#include "data/bet_log.h"
#include "data/week_table.h"
#include "predict/margin_ratings.h"
#include "predict/points_model.h"
#include "predict/week_chances.h"

namespace predict {

namespace {

// The bets, the bankroll and the frozen state of `board`'s week, and the
// picks valued at the bankroll read.
data::Status ReadBetLog(const data::Season& files, const MarginSeason& season, WeekBoard& board) {
  auto settings = files.Settings();
  if (!settings) {
    return data::Status::Failure(settings.error());
  }
  SeasonBasis basis = SeasonStakeBasis(files, settings->staking, season.games);
  if (!basis.problem.empty()) {
    return data::Status::Failure(basis.problem);
  }
  auto bets = data::LoadBets(files);
  if (!bets) {
    return data::Status::Failure(bets.error());
  }
  auto frozen = data::LoadFrozenPicks(files, board.week);
  if (!frozen) {
    return data::Status::Failure(frozen.error());
  }
  // Bets are counted by the game's index in the season's games (its record
  // number less one).
  std::unordered_map<size_t, int> bets_on;
  for (const std::optional<size_t>& game : data::FindBetGames(season.games, *bets)) {
    if (game) {
      ++bets_on[*game];
    }
  }
  board.basis = basis.basis;
  board.frozen.clear();
  for (const data::FrozenPick& pick : *frozen) {
    if (board.frozen.empty() || pick.frozen < board.frozen) {
      board.frozen = pick.frozen;
    }
  }
  for (BoardGame& g : board.games) {
    const auto found = bets_on.find(static_cast<size_t>(g.record - 1));
    g.bets = found == bets_on.end() ? 0 : found->second;
    g.margin_value = ValueOf(board.chances, g.margin, board.basis);
    g.total_value = ValueOf(board.chances, g.total, board.basis);
  }
  return data::Ok();
}

}  // namespace

data::Result<WeekBoard> MakeWeekBoard(const data::Season& files,
                                      const MarginSeason& season,
                                      int16_t week) {
  WeekBoard board;
  board.week = week;
  const std::vector<data::WeekGame> week_games = data::LoadWeekTable(season.games, week);
  if (!week_games.empty()) {
    // The picks as Margin Picks and Total Picks make them: each game from
    // the fits of its date.
    const WeekMarginRatings ratings =
        FitWeekMarginRatings(season.teams, season.games, week, season.prior, MarginSettings{});
    const std::vector<MarginPick> margin = MakeMarginPicks(season.teams, ratings, week_games);
    const WeekPointsModels models = FitWeekPointsModels(season.teams, season.games, week,
                                                        season.points_prior, PointsSettings{});
    const std::vector<TotalPick> totals =
        MakeTotalPicks(season.teams, models, season.games, week, week_games);
    board.chances = WeekChanceCurves(season, week, LastSeasonPicks(season));
    // Both lists come largest edge first; the board keeps record order, so
    // each pick is found by its record (a week of a large season holds
    // tens of thousands of games).
    std::unordered_map<int32_t, size_t> at;
    board.games.resize(week_games.size());
    for (size_t i = 0; i < week_games.size(); ++i) {
      at.emplace(week_games[i].record, i);
      board.games[i].record = week_games[i].record;
      board.games[i].game = week_games[i].game;
    }
    for (const MarginPick& p : margin) {
      board.games[at.at(p.record)].margin = p;
    }
    for (const TotalPick& t : totals) {
      board.games[at.at(t.record)].total = t;
    }
  }
  if (data::Status read = ReadBetLog(files, season, board); !read) {
    return data::Result<WeekBoard>::Failure(read.error());
  }
  return board;
}

data::Status RefreshWeekBoard(const data::Season& files,
                              const MarginSeason& season,
                              WeekBoard& board) {
  WeekBoard next = board;
  if (data::Status read = ReadBetLog(files, season, next); !read) {
    return read;
  }
  board = std::move(next);
  return data::Ok();
}

}  // namespace predict

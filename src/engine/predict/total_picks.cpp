/*
 * Turns a points model's forecasts for one week into over/under picks, listed by how far each
 * forecast lies from the closing total. Both MakeTotalPicks overloads hand PicksOf a function that
 * returns the model for a game, so the rest of the work is shared. PicksOf forecasts each game,
 * lets TotalPickOf build the pick, then sorts by TotalPickKeyOf. Side and edge come from the
 * points model; E1 + E2 only travels beside them.
 */
#include "predict/total_picks.h"

#include <algorithm>
#include <cmath>


namespace predict {

TotalSide PickTotal(float projected, float total) {
  return projected > total   ? TotalSide::kOver
         : projected < total ? TotalSide::kUnder
                             : TotalSide::kNone;
}

// `side` must be over or under: kNone is not kOver, so it would be graded like an under. Over 45
// with 24-20 gives 44, a loss; 25-20 is a push.
Outcome SettleTotal(TotalSide side, int16_t score1, int16_t score2, float total) {
  const float final_total = static_cast<float>(score1) + static_cast<float>(score2);
  if (final_total == total) {
    return Outcome::kPush;
  }
  const bool went_over = final_total > total;
  return (side == TotalSide::kOver) == went_over ? Outcome::kWin : Outcome::kLoss;
}

std::string_view TotalSideText(TotalSide side) {
  switch (side) {
    case TotalSide::kOver:
      return "OVER";
    case TotalSide::kUnder:
      return "UNDER";
    case TotalSide::kNone:
      break;
  }
  return "";
}

TotalPick TotalPickOf(const data::WeekGame& w,
                      const PointsModel& model,
                      const ScoreForecast& forecast,
                      const Projection& projection) {
  TotalPick p;
  p.game = w.game;
  p.record = w.record;
  p.modelled = model.totals_fitted > 0;
  // Without a fitted model `model` keeps its zero forecast, but E1 + E2 below is still filled in,
  // since it does not depend on the model.
  if (p.modelled) {
    p.model = forecast;
  }
  if (projection.projected) {
    p.projection = projection.E1 + projection.E2;
  }
  // A model fitted to no game projects nothing worth a pick.
  if (w.game.Total && p.modelled) {
    // A forecast of 48.5 against a total of 45 gives the over with edge 3.5.
    p.side = PickTotal(p.model.total, *w.game.Total);
    p.edge = std::fabs(p.model.total - *w.game.Total);
  }
  return p;
}

TotalPickKey TotalPickKeyOf(const TotalPick& pick) {
  // A game with a total but no fitted model has edge 0, so it sorts after larger edges yet before
  // games without a total.
  return {pick.game.Total.has_value(), pick.edge};
}

namespace {

template <typename ModelOf>
std::vector<TotalPick> PicksOf(const data::TeamList& teams,
                               ModelOf model_of,
                               const std::vector<data::GameRecord>& games,
                               int16_t week,
                               const std::vector<data::WeekGame>& week_games) {
  // Holds both teams of each game, the same names that Tally is asked for below; a repeated name
  // is not filtered out.
  std::vector<data::NameText> names;
  for (const data::WeekGame& w : week_games) {
    names.push_back(w.game.Team1);
    names.push_back(w.game.Team2);
  }
  const EarlierGames earlier(games, week, names);
  std::vector<TotalPick> picks;
  for (const data::WeekGame& w : week_games) {
    const PointsModel& model = model_of(w.game);
    const ScoreForecast forecast =
        model.totals_fitted > 0 ? ForecastScore(model, teams, w.game) : ScoreForecast{};
    picks.push_back(TotalPickOf(w, model, forecast,
                                Project(earlier.Tally(w.game.Team1, w.game.Surface),
                                        earlier.Tally(w.game.Team2, w.game.Surface))));
  }
  std::stable_sort(picks.begin(), picks.end(), [](const TotalPick& a, const TotalPick& b) {
    return TotalPickBefore(TotalPickKeyOf(a), TotalPickKeyOf(b));
  });
  return picks;
}

}  // namespace

std::vector<TotalPick> MakeTotalPicks(const data::TeamList& teams,
                                      const PointsModel& model,
                                      const std::vector<data::GameRecord>& games,
                                      int16_t week,
                                      const std::vector<data::WeekGame>& week_games) {
  return PicksOf(
      teams, [&model](const data::GameRecord&) -> const PointsModel& { return model; }, games,
      week, week_games);
}

std::vector<TotalPick> MakeTotalPicks(const data::TeamList& teams,
                                      const WeekPointsModels& models,
                                      const std::vector<data::GameRecord>& games,
                                      int16_t week,
                                      const std::vector<data::WeekGame>& week_games) {
  return PicksOf(
      teams, [&models](const data::GameRecord& g) -> const PointsModel& { return models.For(g); },
      games, week, week_games);
}

}  // namespace predict

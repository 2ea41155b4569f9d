/*
 * Gathers graded picks into chance curves and reads the chances of single picks from them.
 * LastSeasonPicks supplies the older history, WeekChanceCurves joins it with this season's walk,
 * and both lookup functions then read from the curves.
 */
#include "predict/week_chances.h"

#include "data/season.h"
#include "predict/season_record.h"

namespace predict {

PickHistory LastSeasonPicks(const MarginSeason& season) {
  if (season.previous.empty() || !season.prior_warning.empty()) {
    return {};
  }
  // Read beside this season: nothing in last season's folder is changed.
  const auto last = LoadMarginSeason(data::Season::Peek(season.previous));
  // A failed load gives an empty history and no error, so the curves then rest on this season
  // alone.
  if (!last.ok()) {
    return {};
  }
  PointsSettings points_settings;
  return ComputeSeasonRecords(last->teams, last->games, last->prior, MarginSettings{},
                              last->points_prior, points_settings)
      .history;
}

ChanceCurves WeekChanceCurves(const MarginSeason& season,
                              int16_t week,
                              const PickHistory& last_season) {
  const SeasonRecords walked =
      ComputeSeasonRecords(season.teams, season.games, season.prior, MarginSettings{},
                           season.points_prior, PointsSettings{}, 2, {}, last_season, week);
  // `last_season` goes both into the walk and into the final curves.
  return ChanceCurves(walked.history, last_season);
}

MarginPickChances ChancesOf(const ChanceCurves& curves, const MarginPick& pick) {
  constexpr int kMargin = static_cast<int>(Method::kMarginPicks);
  MarginPickChances out;
  if (pick.ats != Side::kNone) {
    out.cover = curves.Of(kMargin, ChanceKind::kCover).At(pick.Edge());
  }
  if (pick.su != Side::kNone) {
    // The straight-up edge is the margin without its sign: -6.5 is looked up as 6.5.
    out.win = curves.Of(kMargin, ChanceKind::kWin).At(pick.margin < 0.0f ? -pick.margin : pick.margin);
  }
  return out;
}

std::optional<double> ChanceOf(const ChanceCurves& curves, const TotalPick& pick) {
  if (pick.side == TotalSide::kNone) {
    return std::nullopt;
  }
  return curves.Of(kPointsModelChances, ChanceKind::kOverUnder).At(pick.edge);
}

}  // namespace predict

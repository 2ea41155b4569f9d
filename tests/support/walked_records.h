#pragma once

// A season's records as the Season Record walks them: both records come from
// one walk (ComputeSeasonRecords, as the screen and the command line run it).

#include <cstdint>
#include <vector>

#include "data/records.h"
#include "data/team_list.h"
#include "predict/margin_season.h"
#include "predict/points_model.h"
#include "predict/season_record.h"

namespace testing_support {

// A season folder's records with its own priors and the default settings,
// grading `graded`.
inline predict::SeasonRecords WalkedRecords(const predict::MarginSeason& season,
                                            predict::GradedGames graded) {
  return predict::ComputeSeasonRecords(season.teams, season.games, season.prior, {},
                                       season.points_prior, {}, 2, {}, {}, 0, graded);
}

// The spread record of the walk from `prior` and `settings`; the walk's
// over/under half starts from the same margin prior with neutral paces.
inline predict::SeasonRecord SpreadRecord(const data::TeamList& teams,
                                          const std::vector<data::GameRecord>& games,
                                          const predict::MarginPrior& prior,
                                          const predict::MarginSettings& settings,
                                          int16_t from_week = 2,
                                          const predict::WeekProgress& progress = {}) {
  predict::PointsSettings points_settings;
  points_settings.margin = settings;
  predict::PointsPrior points_prior = predict::NeutralPointsPrior(teams, games, points_settings);
  points_prior.margin = prior;
  return predict::ComputeSeasonRecords(teams, games, prior, settings, points_prior,
                                       points_settings, from_week, progress)
      .spread;
}

// The over/under record of the walk from `prior` and `settings`; the walk's
// spread half uses the same margin prior and settings.
inline predict::TotalsRecord TotalsRecordOf(const data::TeamList& teams,
                                            const std::vector<data::GameRecord>& games,
                                            const predict::PointsPrior& prior,
                                            const predict::PointsSettings& settings,
                                            int16_t from_week = 2,
                                            const predict::WeekProgress& progress = {}) {
  return predict::ComputeSeasonRecords(teams, games, prior.margin, settings.margin, prior,
                                       settings, from_week, progress)
      .totals;
}

}  // namespace testing_support

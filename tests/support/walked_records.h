#pragma once

// A season folder's records as the Season Record walks them, with its own
// priors and the default settings, grading `graded`.

#include "predict/margin_season.h"
#include "predict/season_record.h"

namespace testing_support {

inline predict::SeasonRecords WalkedRecords(const predict::MarginSeason& season,
                                            predict::GradedGames graded) {
  return predict::ComputeSeasonRecords(season.teams, season.games, season.prior, {},
                                       season.points_prior, {}, 2, {}, {}, 0, graded);
}

}  // namespace testing_support

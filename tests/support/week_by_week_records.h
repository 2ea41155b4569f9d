#pragma once

// The season and over/under records computed the straightforward way: every
// graded week on its own, from the weekly screens' own functions over all the
// records (a name lookup per game per step, a fresh fit per week). Slow on
// purpose; the engine's walk over the weeks must give identical figures.

#include <cstdint>
#include <vector>

#include "data/records.h"
#include "data/team_list.h"
#include "predict/points_model.h"
#include "predict/season_record.h"
#include "predict/totals_record.h"

namespace testing_support {

predict::SeasonRecord WeekByWeekSeasonRecord(const data::TeamList& teams,
                                             const std::vector<data::GameRecord>& games,
                                             const predict::MarginPrior& prior,
                                             const predict::MarginSettings& settings,
                                             int16_t from_week = 2);

predict::TotalsRecord WeekByWeekTotalsRecord(const data::TeamList& teams,
                                             const std::vector<data::GameRecord>& games,
                                             const predict::PointsPrior& prior,
                                             const predict::PointsSettings& settings,
                                             int16_t from_week = 2);

}  // namespace testing_support

#pragma once

// What the margin ratings and the points model need from a season folder: its team list, its
// games with their no-line marks, and the prior from the previous season's
// folder that the season's settings name. A previous season that cannot be
// read leaves the prior neutral and says why; it never stops this season's
// figures.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "data/result.h"
#include "data/season.h"
#include "data/team_list.h"
#include "predict/margin_ratings.h"
#include "predict/points_model.h"

namespace predict {

struct MarginSeason {
  std::vector<data::TeamRecord> team_records;
  data::TeamList teams;
  std::vector<data::GameRecord> games;
  MarginPrior prior;
  // The points model's prior: the same ratings, and last season's paces.
  PointsPrior points_prior;
  std::filesystem::path previous;  // the previous season's folder; empty when none is named
  // Why the prior is neutral although a previous season was named; empty otherwise.
  std::string prior_warning;
};

// What the screens, Write to File and the command line say before
// `prior_warning` when the previous season could not be read.
inline constexpr std::string_view kPriorWarningLead =
    "Last season could not be read; ratings start at 0:";

// Reads `folder`'s settings, team and game files (a damaged one gives its
// message) and, when the settings name a previous season, last season's
// final ratings and paces from it.
data::Result<MarginSeason> LoadMarginSeason(const data::Season& folder,
                                            const MarginSettings& settings = {});

}  // namespace predict

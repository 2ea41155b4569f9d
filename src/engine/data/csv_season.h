#pragma once

// Building season records from the CSV files of a real season: the team
// list (team, conference label, home surface) and the games (week, date,
// first team, second team, site, scores, closing line, surface). When the
// second team is the favourite it becomes Team1 with its score and
// conference, and the site turns round; Line is the favourite's side. A
// game with an empty line is marked NoLine and keeps Line 0.

#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "data/result.h"

namespace data {

Result<std::vector<TeamRecord>> TeamsFromCsv(std::string_view csv);
// `season` is the two-digit year stored in every record.
Result<std::vector<GameRecord>> GamesFromCsv(std::string_view csv,
                                             const std::vector<TeamRecord>& teams,
                                             int16_t season);

}  // namespace data

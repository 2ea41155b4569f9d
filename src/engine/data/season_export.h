#pragma once

// The season written out as CSV in the program's own shapes: the games one
// row per record in record order (first_team is Team1, the line as stored,
// from Team1's side, empty for a game marked as having no line; the date,
// the closing total and the opening line from Team1's side that GAMEINFO.CSV
// holds, empty when unknown; then the prices, from Team1's side first, when
// some game has one), and the team list as team, conference label and home
// surface. Importing the games into
// a season with the same teams gives the same records and side-file values
// back.

#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "data/season_import.h"
#include "data/season_settings.h"

namespace data {

inline constexpr std::string_view kGamesCsvHeader =
    "week,date,first_team,second_team,site,first_score,second_score,line,surface,total,open_line";
// The price columns that follow kGamesCsvHeader's when some game has a price.
inline constexpr std::string_view kGamesCsvPriceColumns =
    "first_moneyline,second_moneyline,first_spread_price,second_spread_price,over_price,"
    "under_price";
inline constexpr std::string_view kTeamsCsvHeader = "team,conference,home_surface";

// The line as the CSV holds it: the shortest text that reads back as the
// same float ("-3.5", "-7", "0").
std::string LineText(float line);

// The games CSV, header first; each row ends in "\n".
std::string GamesCsv(const std::vector<GameRecord>& games, TextCodec codec = {});

// The teams CSV, header first, with each code's label from `conferences`
// (a code without a label is written as its number).
std::string TeamsCsv(const std::vector<TeamRecord>& teams, const ConferenceTable& conferences,
                     TextCodec codec = {});

}  // namespace data

#pragma once

// The printable score sheet of one week: each game with its site, its two
// teams, its line and an empty box for each score, in lines of at most 80
// columns, a page of 60 lines at a time with a form feed between pages.

#include <cstdint>
#include <string>
#include <vector>

#include "data/season_import.h"
#include "data/week_table.h"

namespace reports {

inline constexpr int kSheetPageLines = 60;
inline constexpr int kSheetGamesPerPage = 27;

// The sheet's text; names go through `codec` into the file's UTF-8.
std::string ScoreSheet(int16_t week, int year, const std::vector<data::WeekGame>& games,
                       data::TextCodec codec = {});

}  // namespace reports

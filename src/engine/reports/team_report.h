#pragma once

// The team report's counters: every team's straight-up and against-the-spread
// record over the whole game file, beside its games played, points and base
// rating. Only GamesPlayed asks whether a game was played, so a scheduled
// 0-0 record counts as a straight-up tie and is settled against its line.

#include <cstdint>
#include <vector>

#include "data/records.h"
#include "data/team_list.h"
#include "predict/power_rating.h"

namespace reports {

struct TeamReportLine {
  predict::TeamTotals totals;  // GamesPlayed, PointsFor, PointsAgainst, BaseRating
  int16_t SuWins = 0;
  int16_t SuLosses = 0;
  int16_t SuTies = 0;
  int16_t AtsWins = 0;
  int16_t AtsLosses = 0;
  int16_t AtsPushes = 0;
};

// One line per team-list entry (element t - 1 is team t), in team-file
// order. Calls progress(record, count) before each game record.
std::vector<TeamReportLine> TallyTeamReport(const data::TeamList& teams,
                                            const std::vector<data::GameRecord>& games,
                                            const predict::Progress& progress = {});

}  // namespace reports

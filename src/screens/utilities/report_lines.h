#pragma once

// The season's list and trend reports for the command line and Write to
// File: each computed by the engine calls its screen makes into its typed
// rows (reports/report_rows.h), and written as the text of its screen's
// rows (without the frame), as CSV or as JSON (report_views.h).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "data/result.h"
#include "data/season.h"
#include "data/team_list.h"
#include "reports/report_table.h"

namespace utilities {

// What a report needs besides the season.
enum class ReportNeeds { kNothing, kWeek, kOptionalWeek, kLineRange, kTeam };

struct ReportOptions {
  int16_t week = 0;  // 1-16; 0 when not given (the trends then count every game)
  std::string low;   // the Line Report's two fields, as typed
  std::string high;
  std::string team;  // a team's name, matched as an import matches names
};

// The season files a report reads.
struct ReportSeason {
  data::ConferenceTable conferences;           // the settings' table (the seed one if unread)
  std::vector<data::TeamRecord> team_records;  // read only for `with_teams`
  data::TeamList teams;
  std::vector<data::GameRecord> games;
};

struct ReportKind {
  std::string_view name;   // as typed after `report`
  std::string_view title;  // as the menus name it
  ReportNeeds needs;
  bool with_teams;  // reads the team list beside the games
  // The report's rows; fails with a message (a team not in the team list,
  // a line that is no number). The caller checks the week.
  data::Result<reports::ReportTable> (*build)(const ReportSeason& season,
                                              const ReportOptions& options);
  // The rows as the screen shows them, headings first, trailing blanks
  // removed.
  std::vector<std::string> (*text)(const reports::ReportTable& table);
};

// Every report, in the order the menus list them.
const std::vector<ReportKind>& ReportKinds();
// The report called `name`, or nullptr.
const ReportKind* FindReportKind(std::string_view name);

// The report `kind` of the season in `season`. Fails with a message when a
// file cannot be read, the team is not in the team list or a line is not a
// number; the caller checks the week.
data::Result<reports::ReportTable> BuildReport(const ReportKind& kind,
                                               const data::Season& season,
                                               const ReportOptions& options);

// The text form of a table `kind` built, each line ending in "\n".
std::string ReportText(const ReportKind& kind, const reports::ReportTable& table);

}  // namespace utilities

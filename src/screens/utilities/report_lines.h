#pragma once

// The season's reports as lines of text and as CSV, for the command line and
// for Write to File. Each report is computed by the engine calls its screen
// makes and its rows are drawn by the screen's own row functions on a
// scratch screen, then read back: the text is the screen's rows without the
// frame, and the CSV cells are the same rows cut at the columns' headings.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/result.h"
#include "data/season.h"

namespace utilities {

// What a report needs besides the season.
enum class ReportNeeds { kNothing, kWeek, kOptionalWeek, kLineRange, kTeam };

struct ReportKind {
  std::string_view name;   // as typed after `report`
  std::string_view title;  // as the menus name it
  ReportNeeds needs;
};

// Every report, in the order the menus list them.
const std::vector<ReportKind>& ReportKinds();
// The report called `name`, or nullptr.
const ReportKind* FindReportKind(std::string_view name);

struct ReportOptions {
  int16_t week = 0;  // 1-16; 0 when not given (the trends then count every game)
  std::string low;   // the Line Report's two fields, as typed
  std::string high;
  std::string team;  // a team's name, matched as an import matches names
};

struct ReportTable {
  std::vector<std::string> text;  // the screen's rows, trailing spaces removed
  std::vector<std::string> csv_header;
  std::vector<std::vector<std::string>> csv_rows;
  std::string notice;  // what the screen would say instead of a list; empty when it lists
};

// The report `kind` of the season in `season`. Fails with a message when a
// file cannot be read, the team is not in the team list or a line is not a
// number; the caller checks the week.
data::Result<ReportTable> BuildReport(const ReportKind& kind, const data::Season& season,
                                      const ReportOptions& options);

// The text lines, each ending in "\n".
std::string ReportText(const ReportTable& table);
// The header row and one row per report line.
std::string ReportCsv(const ReportTable& table);

}  // namespace utilities

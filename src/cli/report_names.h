#pragma once

// The reports `varsitron report NAME` prints, by name. Each report adds one
// row to the table in report_names.cpp.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/season.h"
#include "reports/report_table.h"

namespace cli {

// The options `report` takes beside NAME, for the reports that use them.
struct ReportOptions {
  const data::Season* season = nullptr;  // the season of --season DIR
  std::optional<int> week;       // --week N (1-16)
  std::optional<int> from_week;  // --from-week N (1-16)
  std::string low;               // --low X, --high Y: the line report's range, as typed there
  std::string high;
  std::string team;             // --team T
  std::string format = "text";  // --format text|csv|json
  bool by_edge = false;      // --by-edge: the season record cut by edge
  bool listed_only = false;  // --listed-only: only games between two listed teams
};

// The options beside --season and --format that a report takes, and those
// of them it needs: a set of these bits each.
enum ReportOption : unsigned {
  kWeekOption = 1,         // --week N
  kFromWeekOption = 2,     // --from-week N
  kLineRangeOption = 4,    // --low X and --high Y
  kTeamOption = 8,         // --team T
  kByEdgeOption = 16,      // --by-edge
  kListedOnlyOption = 32,  // --listed-only
};
struct ReportRules {
  unsigned takes = 0;
  unsigned needs = 0;  // a part of `takes`
};

struct ReportName {
  std::string_view name;         // as typed after `report`
  std::string_view description;  // one line for `varsitron report --help`
  ReportRules rules;
  // Prints the report of options.season to `out`, its options checked
  // against `rules` already; messages go to `err`. Returns the exit status
  // (command_line.h).
  int (*run)(const ReportOptions& options, std::ostream& out, std::ostream& err) = nullptr;
};

// The one rule of `report NAME`'s options: every option given is one the
// report takes, and every one it needs is given. The message names the
// option ("this report takes no --team", "--week N is needed (1-16)");
// empty when the options are right.
std::string ReportOptionProblem(const ReportRules& rules, const ReportOptions& options);

// The report's rows as --format asks for them: CSV, JSON, or its text form
// through `text`.
std::string FormattedReport(const ReportOptions& options,
                            const reports::ReportTable& table,
                            const std::function<std::string(const reports::ReportTable&)>& text);

// Every report, in the order the help lists them.
const std::vector<ReportName>& ReportNames();

// A report of utilities::ReportKinds() by its name (report_names.cpp),
// printed as text, CSV or JSON.
int RunSeasonReport(std::string_view name,
                    const ReportOptions& options,
                    std::ostream& out,
                    std::ostream& err);

// The margin ratings' reports (margin_report_runs.cpp).
int RunSeasonRecordReport(const ReportOptions& options, std::ostream& out, std::ostream& err);
int RunMarginPicksReport(const ReportOptions& options, std::ostream& out, std::ostream& err);
int RunMarginRatingsReport(const ReportOptions& options, std::ostream& out, std::ostream& err);
int RunTotalPicksReport(const ReportOptions& options, std::ostream& out, std::ostream& err);
// The week board (Predictor > Week Board).
int RunBoardReport(const ReportOptions& options, std::ostream& out, std::ostream& err);

// The bet log's report (bet_command.cpp).
int RunBetsReport(const ReportOptions& options, std::ostream& out, std::ostream& err);
// The frozen picks graded at their frozen numbers (picks_command.cpp).
int RunFrozenPicksReport(const ReportOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli

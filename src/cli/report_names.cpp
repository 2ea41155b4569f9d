/*
 * Maps report names to the functions that print them, with the options a report takes and needs.
 * Some rows are written out with a run function of their own; the others come from SeasonReport,
 * which reads their rules from the utilities kind of the same name. The command finds a row,
 * passes its rules to ReportOptionProblem, sets options.season and then calls run. That order
 * matters: RunSeasonReport reads the season through a pointer that is null until the command sets
 * it. It then builds the table and prints it through FormattedReport.
 */
#include "cli/report_names.h"

#include <ostream>

#include "cli/command_line.h"
#include "utilities/report_lines.h"
#include "utilities/report_views.h"

namespace cli {

namespace {

// ReportName::run is a plain function pointer and cannot carry a name with it, so the name is
// fixed at compile time, with one function made per kName.
template <const char* kName>
int Run(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  return RunSeasonReport(kName, options, out, err);
}

// Named arrays, because a string literal cannot be a template argument. Each has to be a name
// FindReportKind finds, since its result is used without a test.
constexpr char kQuick[] = "quick";
constexpr char kCheck[] = "check";
constexpr char kPowerPicks[] = "power-picks";
constexpr char kFavDog[] = "fav-dog";
constexpr char kHomeAway[] = "home-away";
constexpr char kLines[] = "lines";
constexpr char kTeamReport[] = "team-report";
constexpr char kRankings[] = "rankings";
constexpr char kSuperRankings[] = "super-rankings";
constexpr char kConferences[] = "conferences";
constexpr char kTeam[] = "team";

// A season report's options, from what its kind needs.
ReportRules SeasonReportRules(std::string_view name) {
  // The pairs are {takes, needs}: an optional week is taken but not needed, so leaving it out
  // gives no message.
  switch (utilities::FindReportKind(name)->needs) {
    case utilities::ReportNeeds::kWeek:
      return {kWeekOption, kWeekOption};
    case utilities::ReportNeeds::kOptionalWeek:
      return {kWeekOption, 0};
    case utilities::ReportNeeds::kLineRange:
      return {kLineRangeOption, kLineRangeOption};
    case utilities::ReportNeeds::kTeam:
      return {kTeamOption, kTeamOption};
    case utilities::ReportNeeds::kNothing:
      break;
  }
  return {};
}

// One kName serves as the name typed, the key of the rules and the key of the report built, so the
// three cannot drift apart.
template <const char* kName>
ReportName SeasonReport(std::string_view description) {
  return {kName, description, SeasonReportRules(kName), &Run<kName>};
}

}  // namespace

std::string ReportOptionProblem(const ReportRules& rules, const ReportOptions& options) {
  struct Option {
    unsigned bit;
    bool given;
    const char* name;
    // Empty for the two flags. An empty result means the options are right, so a row that came to
    // need a flag would first need a message here.
    const char* needed;
  };
  const Option kOptions[] = {
      {kWeekOption, options.week.has_value(), "--week", "--week N is needed (1-16)"},
      {kFromWeekOption, options.from_week.has_value(), "--from-week",
       "--from-week N is needed (1-16)"},
      {kLineRangeOption, !options.low.empty(), "--low", "--low X and --high Y are needed"},
      {kLineRangeOption, !options.high.empty(), "--high", "--low X and --high Y are needed"},
      {kTeamOption, !options.team.empty(), "--team", "--team T is needed"},
      {kByEdgeOption, options.by_edge, "--by-edge", ""},
      {kListedOnlyOption, options.listed_only, "--listed-only", ""},
  };
  // An option the report does not take is refused, never ignored: a week
  // given to a report of the whole season would look like that week's.
  for (const Option& o : kOptions) {
    // The week board takes 1 (kWeekOption), and --team has bit 8: 1 & 8 is 0, so --team is refused
    // there.
    if (o.given && (rules.takes & o.bit) == 0) {
      return std::string("this report takes no ") + o.name;
    }
  }
  for (const Option& o : kOptions) {
    // --low and --high share a bit but have a row each, so `lines --low -3` passes the first loop
    // and stops here at the --high row.
    if (!o.given && (rules.needs & o.bit) != 0) {
      return o.needed;
    }
  }
  return {};
}

std::string FormattedReport(const ReportOptions& options,
                            const reports::ReportTable& table,
                            const std::function<std::string(const reports::ReportTable&)>& text) {
  if (options.format == "csv") {
    return utilities::ReportCsv(table);
  }
  if (options.format == "json") {
    return utilities::ReportJson(table);
  }
  // The text form is made just for this case; CSV and JSON never call `text`.
  return text(table);
}

int RunSeasonReport(std::string_view name,
                    const ReportOptions& request,
                    std::ostream& out,
                    std::ostream& err) {
  const utilities::ReportKind* kind = utilities::FindReportKind(name);
  utilities::ReportOptions options;
  // 0 stands for no week given. It cannot be typed, as the parser takes 1 to 16, a range that also
  // fits int16_t.
  options.week = static_cast<int16_t>(request.week.value_or(0));
  options.low = request.low;
  options.high = request.high;
  options.team = request.team;
  auto table = utilities::BuildReport(*kind, *request.season, options);
  if (!table) {
    const bool usage_error = kind->needs == utilities::ReportNeeds::kLineRange ||
                             kind->needs == utilities::ReportNeeds::kTeam;
    err << "varsitron report " << name << ": " << table.error() << "\n";
    // rfind at position 0 tests how the message starts. For the two kinds that read typed text, a
    // message starting with an option's name is a usage error; other failures count as a refused
    // input.
    return usage_error && table.error().rfind("--", 0) == 0 ? kExitUsage : kExitRefused;
  }
  // A notice does not stop the report. It goes to `err` so that CSV or JSON on `out` holds nothing
  // but the report.
  if (!table->notice.empty()) {
    err << "varsitron report " << name << ": " << table->notice << "\n";
  }
  out << FormattedReport(request, *table, [kind](const reports::ReportTable& rows) {
    return utilities::ReportText(*kind, rows);
  });
  return kExitOk;
}

// Built on the first call and kept until the program ends, so callers may hold the reference and
// the string views in its rows.
const std::vector<ReportName>& ReportNames() {
  // One row per report: {"name", "what it prints", {takes, needs}, &Run},
  // or SeasonReport<kName>("what it prints") for a report of
  // utilities::ReportKinds(), whose options come from its kind.
  static const std::vector<ReportName> kReports = {
      {"season-record",
       "Season Record: every method's straight-up and spread record beside the closing line's, "
       "week by week, the over/under records and the line moves "
       "[--from-week N] [--by-edge] [--listed-only]",
       {kFromWeekOption | kByEdgeOption | kListedOnlyOption, 0},
       &RunSeasonRecordReport},
      {"margin-picks",
       "Margin Picks of --week N, largest edge first",
       {kWeekOption, kWeekOption},
       &RunMarginPicksReport},
      {"margin-ratings",
       "Margin ratings before --week N, or the final ones",
       {kWeekOption, 0},
       &RunMarginRatingsReport},
      {"total-picks",
       "Total Picks: the over/under picks of --week N, largest edge first",
       {kWeekOption, kWeekOption},
       &RunTotalPicksReport},
      {"board",
       "Week Board: each game of --week N with its site, opening and closing line, total, "
       "spread and over/under picks with their chances and stakes, and its bets",
       {kWeekOption, kWeekOption},
       &RunBoardReport},
      {"bets",
       "Bets: every bet graded at the number taken, open bets first, then the totals",
       {0, 0},
       &RunBetsReport},
      {"frozen-picks",
       "Frozen picks graded at their frozen numbers, then each method's record (of --week N, "
       "or every week)",
       {kWeekOption, 0},
       &RunFrozenPicksReport},
      SeasonReport<kRankings>("Power rankings: every team by base rating"),
      SeasonReport<kSuperRankings>("Super power rankings: by rating corrected for schedule"),
      SeasonReport<kTeamReport>("Team report: each team's S.U. and A.T.S. record, averages, power"),
      SeasonReport<kQuick>("QUICK Predict picks of --week N"),
      SeasonReport<kCheck>("Check Predictions: the picks of --week N against the results"),
      SeasonReport<kPowerPicks>("Power picks of --week N"),
      SeasonReport<kFavDog>("Favorite vs underdog (of --week N, or every game)"),
      SeasonReport<kHomeAway>("Home vs away (of --week N, or every game)"),
      SeasonReport<kLines>("Line report: favourites with a line from --low X to --high Y"),
      SeasonReport<kConferences>("Conference report: each conference against the others"),
      SeasonReport<kTeam>("A team's season sheet (--team T)"),
  };
  return kReports;
}

}  // namespace cli

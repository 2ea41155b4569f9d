#include "cli/report_names.h"

#include <ostream>

#include "cli/command_line.h"
#include "utilities/report_lines.h"
#include "utilities/report_views.h"

namespace cli {

namespace {

template <const char* kName>
int Run(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  return RunSeasonReport(kName, options, out, err);
}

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

}  // namespace

std::string FormattedReport(const ReportOptions& options,
                            const reports::ReportTable& table,
                            const std::function<std::string(const reports::ReportTable&)>& text) {
  if (options.format == "csv") {
    return utilities::ReportCsv(table);
  }
  if (options.format == "json") {
    return utilities::ReportJson(table);
  }
  return text(table);
}

int RunSeasonReport(std::string_view name,
                    const ReportOptions& request,
                    std::ostream& out,
                    std::ostream& err) {
  const utilities::ReportKind* kind = utilities::FindReportKind(name);
  auto usage = [&](const std::string& message) {
    err << "varsitron report " << name << ": " << message << "\n";
    return kExitUsage;
  };
  // An option the report does not take is refused, never ignored: a week
  // given to a report of the whole season would look like that week's.
  using utilities::ReportNeeds;
  const bool takes_week =
      kind->needs == ReportNeeds::kWeek || kind->needs == ReportNeeds::kOptionalWeek;
  if (request.week && !takes_week) {
    return usage("this report takes no --week");
  }
  if (request.from_week) {
    return usage("this report takes no --from-week");
  }
  if ((!request.low.empty() || !request.high.empty()) && kind->needs != ReportNeeds::kLineRange) {
    return usage("this report takes no --low or --high");
  }
  if (!request.team.empty() && kind->needs != ReportNeeds::kTeam) {
    return usage("this report takes no --team");
  }
  switch (kind->needs) {
    case utilities::ReportNeeds::kWeek:
      if (!request.week) {
        return usage("--week N is needed (1-16)");
      }
      break;
    case utilities::ReportNeeds::kLineRange:
      if (request.low.empty() || request.high.empty()) {
        return usage("--low X and --high Y are needed");
      }
      break;
    case utilities::ReportNeeds::kTeam:
      if (request.team.empty()) {
        return usage("--team T is needed");
      }
      break;
    default:
      break;
  }
  utilities::ReportOptions options;
  options.week = static_cast<int16_t>(request.week.value_or(0));
  options.low = request.low;
  options.high = request.high;
  options.team = request.team;
  auto table = utilities::BuildReport(*kind, *request.season, options);
  if (!table) {
    const bool usage_error = kind->needs == utilities::ReportNeeds::kLineRange ||
                             kind->needs == utilities::ReportNeeds::kTeam;
    err << "varsitron report " << name << ": " << table.error() << "\n";
    return usage_error && table.error().rfind("--", 0) == 0 ? kExitUsage : kExitRefused;
  }
  if (!table->notice.empty()) {
    err << "varsitron report " << name << ": " << table->notice << "\n";
  }
  out << FormattedReport(request, *table, [kind](const reports::ReportTable& rows) {
    return utilities::ReportText(*kind, rows);
  });
  return kExitOk;
}

const std::vector<ReportName>& ReportNames() {
  // One row per report: {"name", "what it prints", &RunFunction}, or
  // {"name", "what it prints", nullptr, &RunWithOptions}.
  static const std::vector<ReportName> kReports = {
      {"season-record",
       "every method's straight-up and spread record beside the closing line's, week by week, "
       "the over/under records and the line moves "
       "[--from-week N] [--format text|csv|json]",
       nullptr, &RunSeasonRecordReport},
      {"margin-picks",
       "the margin picks of a week, largest edge first (--week N) [--format text|csv|json]",
       nullptr, &RunMarginPicksReport},
      {"margin-ratings",
       "the margin ratings before week N, or the final ones [--week N] [--format text|csv|json]",
       nullptr, &RunMarginRatingsReport},
      {"total-picks",
       "the over/under picks of a week, largest edge first (--week N) [--format text|csv|json]",
       nullptr, &RunTotalPicksReport},
      {kRankings, "Power rankings: every team by base rating", nullptr, &Run<kRankings>},
      {kSuperRankings, "Super power rankings: by rating corrected for schedule", nullptr,
       &Run<kSuperRankings>},
      {kTeamReport, "Team report: each team's S.U. and A.T.S. record, averages, power", nullptr,
       &Run<kTeamReport>},
      {kQuick, "QUICK Predict picks of --week N", nullptr, &Run<kQuick>},
      {kCheck, "Check Predictions: the picks of --week N against the results", nullptr,
       &Run<kCheck>},
      {kPowerPicks, "Power picks of --week N", nullptr, &Run<kPowerPicks>},
      {kFavDog, "Favorite vs underdog (of --week N, or every game)", nullptr, &Run<kFavDog>},
      {kHomeAway, "Home vs away (of --week N, or every game)", nullptr, &Run<kHomeAway>},
      {kLines, "Line report: favourites with a line from --low X to --high Y", nullptr,
       &Run<kLines>},
      {kConferences, "Conference report: each conference against the others", nullptr,
       &Run<kConferences>},
      {kTeam, "A team's season sheet (--team T)", nullptr, &Run<kTeam>},
  };
  return kReports;
}

}  // namespace cli

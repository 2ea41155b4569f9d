#include "cli/report_names.h"

#include <ostream>

#include "cli/command_line.h"
#include "utilities/report_lines.h"

namespace cli {

namespace {

template <const char* kName>
int Run(const ReportRequest& request) {
  return RunSeasonReport(kName, request);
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

int RunSeasonReport(std::string_view name, const ReportRequest& request) {
  const utilities::ReportKind* kind = utilities::FindReportKind(name);
  auto usage = [&](const std::string& message) {
    request.err << "varsitron report " << name << ": " << message << "\n";
    return kExitUsage;
  };
  switch (kind->needs) {
    case utilities::ReportNeeds::kWeek:
      if (request.week == 0) {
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
  options.week = request.week;
  options.low = request.low;
  options.high = request.high;
  options.team = request.team;
  auto table = utilities::BuildReport(*kind, request.season, options);
  if (!table) {
    const bool usage_error = kind->needs == utilities::ReportNeeds::kLineRange ||
                             kind->needs == utilities::ReportNeeds::kTeam;
    request.err << "varsitron report " << name << ": " << table.error() << "\n";
    return usage_error && table.error().rfind("--", 0) == 0 ? kExitUsage : kExitRefused;
  }
  if (!table->notice.empty()) {
    request.err << "varsitron report " << name << ": " << table->notice << "\n";
  }
  request.out << (request.csv ? utilities::ReportCsv(*table) : utilities::ReportText(*table));
  return kExitOk;
}

const std::vector<ReportName>& ReportNames() {
  // One row per report: {"name", "what it prints", &RunFunction}.
  static const std::vector<ReportName> kReports = {
      {kRankings, "Power rankings: every team by base rating", &Run<kRankings>},
      {kSuperRankings, "Super power rankings: by rating corrected for schedule",
       &Run<kSuperRankings>},
      {kTeamReport, "Team report: each team's S.U. and A.T.S. record, averages, power",
       &Run<kTeamReport>},
      {kQuick, "QUICK Predict picks of --week N", &Run<kQuick>},
      {kCheck, "Check Predictions: the picks of --week N against the results", &Run<kCheck>},
      {kPowerPicks, "Power picks of --week N", &Run<kPowerPicks>},
      {kFavDog, "Favorite vs underdog (of --week N, or every game)", &Run<kFavDog>},
      {kHomeAway, "Home vs away (of --week N, or every game)", &Run<kHomeAway>},
      {kLines, "Line report: favourites with a line from --low X to --high Y", &Run<kLines>},
      {kConferences, "Conference report: each conference against the others", &Run<kConferences>},
      {kTeam, "A team's season sheet (--team T)", &Run<kTeam>},
  };
  return kReports;
}

}  // namespace cli

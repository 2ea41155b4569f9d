// `varsitron report` of the margin ratings' and the points model's reports:
// each report's options checked, the season read with its messages, and the
// report's text or CSV (utilities/margin_reports.h) printed.

#include <ostream>

#include "cli/command_line.h"
#include "cli/report_names.h"
#include "predict/margin_season.h"
#include "utilities/margin_reports.h"

namespace cli {

namespace {

data::Result<predict::MarginSeason> Load(const ReportOptions& options, std::ostream& err) {
  auto season = predict::LoadMarginSeason(*options.season);
  if (!season.ok()) {
    err << "varsitron report: " << season.error() << "\n";
  } else if (!season->prior_warning.empty()) {
    err << "varsitron report: " << predict::kPriorWarningLead << " " << season->prior_warning
        << "\n";
  }
  return season;
}

bool Csv(const ReportOptions& options) {
  return options.format == "csv";
}

}  // namespace

int RunSeasonRecordReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  if (options.week) {
    err << "varsitron report season-record: use --from-week, not --week\n";
    return kExitUsage;
  }
  auto season = Load(options, err);
  if (!season.ok()) {
    return kExitRefused;
  }
  std::optional<int16_t> from_week;
  if (options.from_week) {
    from_week = static_cast<int16_t>(*options.from_week);
  }
  out << utilities::SeasonRecordReport(*season, from_week, Csv(options));
  return kExitOk;
}

int RunTotalPicksReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  if (!options.week || options.from_week) {
    err << "varsitron report total-picks: --week N (1-16) is needed\n";
    return kExitUsage;
  }
  auto season = Load(options, err);
  if (!season.ok()) {
    return kExitRefused;
  }
  out << utilities::TotalPicksReport(*season, static_cast<int16_t>(*options.week), Csv(options));
  return kExitOk;
}

int RunMarginPicksReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  if (!options.week || options.from_week) {
    err << "varsitron report margin-picks: --week N (1-16) is needed\n";
    return kExitUsage;
  }
  auto season = Load(options, err);
  if (!season.ok()) {
    return kExitRefused;
  }
  out << utilities::MarginPicksReport(*season, static_cast<int16_t>(*options.week), Csv(options));
  return kExitOk;
}

int RunMarginRatingsReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  if (options.from_week) {
    err << "varsitron report margin-ratings: use --week, not --from-week\n";
    return kExitUsage;
  }
  auto season = Load(options, err);
  if (!season.ok()) {
    return kExitRefused;
  }
  std::optional<int16_t> week;
  if (options.week) {
    week = static_cast<int16_t>(*options.week);
  }
  out << utilities::MarginRatingsReport(*season, week, Csv(options));
  return kExitOk;
}

}  // namespace cli

// `varsitron report` of the margin ratings' and the points model's reports:
// the season read with its messages and the report's rows
// (utilities/margin_reports.h) printed as text, CSV or JSON. Their options
// were checked against the report's rules (report_names.cpp) before.

#include <ostream>
#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "cli/report_names.h"
#include "predict/margin_season.h"
#include "predict/pick_value.h"
#include "predict/week_board.h"
#include "predict/week_board_lines.h"
#include "reports/margin_rows.h"
#include "utilities/margin_reports.h"

namespace cli {

namespace {

// "varsitron report margin-picks: ", which begins every message of report `name`.
std::string Lead(std::string_view name) {
  return "varsitron report " + std::string(name) + ": ";
}

data::Result<predict::MarginSeason> Load(std::string_view name, const ReportOptions& options,
                                         std::ostream& err) {
  auto season = predict::LoadMarginSeason(*options.season);
  if (!season.ok()) {
    err << Lead(name) << season.error() << "\n";
  } else if (!season->prior_warning.empty()) {
    err << Lead(name) << predict::kPriorWarningLead << " " << season->prior_warning
        << "\n";
  } else if (options.format == "csv" && !season->prior.without_prior.empty()) {
    // The text form names them in its last line, JSON in its summary; a
    // CSV keeps to its rows.
    err << Lead(name) << predict::WithoutPriorText(*season) << ": "
        << predict::WithoutPriorNames(*season) << "\n";
  }
  return season;
}

// The picks' stakes: from the bankroll after the season's settled bets, or
// the starting one (said on standard error) when the bet log cannot be read.
predict::StakeBasis StakeBasis(std::string_view name, const ReportOptions& options,
                               const predict::MarginSeason& season, std::ostream& err) {
  predict::SeasonBasis basis = predict::SeasonStakeBasis(*options.season, season.games);
  if (!basis.problem.empty()) {
    err << Lead(name) << predict::kStakeBasisLead << " " << basis.problem << "\n";
  }
  return basis.basis;
}

// The report's rows in the format asked for.
std::string Written(const ReportOptions& options, const reports::ReportTable& table) {
  return FormattedReport(options, table, [](const reports::ReportTable& rows) {
    return utilities::MarginReportText(rows);
  });
}

}  // namespace

int RunSeasonRecordReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  auto season = Load("season-record", options, err);
  if (!season.ok()) {
    return kExitRefused;
  }
  std::optional<int16_t> from_week;
  if (options.from_week) {
    from_week = static_cast<int16_t>(*options.from_week);
  }
  out << Written(options, utilities::SeasonRecordRows(*season, from_week,
                                                     options.listed_only
                                                         ? predict::GradedGames::kListedOnly
                                                         : predict::GradedGames::kAll,
                                                     options.by_edge));
  return kExitOk;
}

int RunTotalPicksReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  auto season = Load("total-picks", options, err);
  if (!season.ok()) {
    return kExitRefused;
  }
  out << Written(options, utilities::TotalPicksRows(*season, static_cast<int16_t>(*options.week),
                                                     StakeBasis("total-picks", options, *season, err)));
  return kExitOk;
}

int RunMarginPicksReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  auto season = Load("margin-picks", options, err);
  if (!season.ok()) {
    return kExitRefused;
  }
  out << Written(options, utilities::MarginPicksRows(*season, static_cast<int16_t>(*options.week),
                                                      StakeBasis("margin-picks", options, *season, err)));
  return kExitOk;
}

int RunMarginRatingsReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  auto season = Load("margin-ratings", options, err);
  if (!season.ok()) {
    return kExitRefused;
  }
  std::optional<int16_t> week;
  if (options.week) {
    week = static_cast<int16_t>(*options.week);
  }
  out << Written(options, utilities::MarginRatingsRows(*season, week));
  return kExitOk;
}

int RunBoardReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  auto season = Load("board", options, err);
  if (!season.ok()) {
    return kExitRefused;
  }
  auto board =
      predict::MakeWeekBoard(*options.season, *season, static_cast<int16_t>(*options.week));
  if (!board) {
    err << Lead("board") << board.error() << "\n";
    return kExitRefused;
  }
  const reports::ReportTable table = reports::WeekBoardTable(*board);
  if (!table.notice.empty()) {
    err << Lead("board") << table.notice << "\n";
  }
  out << FormattedReport(options, table, [](const reports::ReportTable& rows) {
    return predict::WeekBoardText(rows);
  });
  return kExitOk;
}

}  // namespace cli

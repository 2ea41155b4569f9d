// `varsitron report NAME [--week N] [--from-week N] [--low X --high Y]
// [--team T] [--format text|csv|json]`: one of the season's reports without the
// full screen, for the season in --season DIR (the current folder by default).

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "cli/command_line.h"
#include "cli/report_names.h"
#include "cli/season_check.h"
#include "cli/subcommand.h"

namespace cli {

namespace {

// Joins the names with commas in table order. The help text and the unknown-name message both use
// it, so a new row in the table shows up in both.
std::string KnownReports() {
  std::string names;
  for (const ReportName& report : ReportNames()) {
    names += (names.empty() ? "" : ", ") + std::string(report.name);
  }
  return names.empty() ? "none yet" : names;
}

// Every report with what it prints, for the end of `report --help`.
std::string ReportList() {
  size_t width = 0;
  for (const ReportName& report : ReportNames()) {
    width = std::max(width, report.name.size());
  }
  std::string list = "Reports:\n";
  for (const ReportName& report : ReportNames()) {
    list += "  " + std::string(report.name) + std::string(width + 2 - report.name.size(), ' ') +
            std::string(report.description) + "\n";
  }
  return list + "Each one is written as text (the default), CSV or JSON with --format.";
}

}  // namespace

void AddReportCommand(CLI::App& app, CommandRun& run) {
  std::string description = "Print a report of the season (reports: " + KnownReports() + ")";
  CLI::App* sub = app.add_subcommand("report", description);
  // `varsitron report NAME --season DIR` reads as well as `--season DIR report NAME`.
  sub->fallthrough();
  sub->footer(ReportList());
  auto name = std::make_shared<std::string>();
  auto options = std::make_shared<ReportOptions>();
  sub->add_option("NAME", *name, "The report to print")->required();
  sub->add_option("--week", options->week, "The week (1-16, 16 the bowls)")
      ->check(CLI::Range(1, 16));
  sub->add_option("--from-week", options->from_week, "The first week graded (1-16)")
      ->check(CLI::Range(1, 16));
  sub->add_option("--low", options->low,
                  "The line report's Low Line, as typed there (-3: favourites by 3 or more)");
  sub->add_option("--high", options->high,
                  "The line report's High Line, as typed there (-7: by 7 or fewer)");
  sub->add_option("--team", options->team, "The team of a team's season sheet");
  sub->add_option("--format", options->format, "text, csv or json")
      ->check(CLI::IsMember({"text", "csv", "json"}));
  sub->add_flag("--by-edge", options->by_edge,
                "season-record: each method's record by edge (0-3, 3-6, 6-10, 10+ points)");
  sub->add_flag("--listed-only", options->listed_only,
                "season-record: grade only the games between two listed teams");
  sub->callback([&run, name, options] {
    run = [name, options](CommandContext& ctx) {
      for (const ReportName& report : ReportNames()) {
        if (report.name == *name) {
          if (!RequireSeason(ctx)) {
            return kExitUsage;
          }
          if (const std::string problem = ReportOptionProblem(report.rules, *options);
              !problem.empty()) {
            ctx.err << "varsitron report " << *name << ": " << problem << "\n";
            return kExitUsage;
          }
          options->season = &*ctx.opened;
          return report.run(*options, ctx.out, ctx.err);
        }
      }
      ctx.err << "varsitron report: there is no report \"" << *name
              << "\" (reports: " << KnownReports() << ")\n";
      return kExitUsage;
    };
  });
}

}  // namespace cli

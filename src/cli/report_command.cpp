// `varsitron report NAME`: one of the season's reports as text on standard
// output, for the season in --season DIR (the current folder by default).

#include <memory>
#include <ostream>
#include <string>

#include "cli/command_line.h"
#include "cli/report_names.h"
#include "cli/season_check.h"
#include "cli/subcommand.h"

namespace cli {

namespace {

std::string KnownReports() {
  std::string names;
  for (const ReportName& report : ReportNames()) {
    names += (names.empty() ? "" : ", ") + std::string(report.name);
  }
  return names.empty() ? "none yet" : names;
}

}  // namespace

void AddReportCommand(CLI::App& app, CommandRun& run) {
  std::string description = "Print a report of the season (reports: " + KnownReports() + ")";
  CLI::App* sub = app.add_subcommand("report", description);
  auto name = std::make_shared<std::string>();
  sub->add_option("NAME", *name, "The report to print")->required();
  sub->callback([&run, name] {
    run = [name](CommandContext& ctx) {
      for (const ReportName& report : ReportNames()) {
        if (report.name == *name) {
          if (!RequireSeason(ctx)) {
            return kExitUsage;
          }
          return report.run(ctx.season, ctx.out, ctx.err);
        }
      }
      ctx.err << "varsitron report: there is no report \"" << *name
              << "\" (reports: " << KnownReports() << ")\n";
      return kExitUsage;
    };
  });
}

}  // namespace cli

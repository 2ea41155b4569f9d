// `varsitron report NAME [--week N] [--low X --high Y] [--team T]
// [--format text|csv]`: one of the season's reports without the full
// screen, for the season in --season DIR (the current folder by default).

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

struct ReportArgs {
  std::string name;
  int week = 0;
  std::string low;
  std::string high;
  std::string team;
  std::string format = "text";
};

}  // namespace

void AddReportCommand(CLI::App& app, CommandRun& run) {
  std::string description = "Print a report of the season (reports: " + KnownReports() + ")";
  CLI::App* sub = app.add_subcommand("report", description);
  auto args = std::make_shared<ReportArgs>();
  sub->add_option("NAME", args->name, "The report to print")->required();
  sub->add_option("--week", args->week, "The week (1-16) of a week's report")
      ->check(CLI::Range(1, 16));
  sub->add_option("--low", args->low,
                  "The line report's Low Line, as typed there (-3: favourites by 3 or more)");
  sub->add_option("--high", args->high,
                  "The line report's High Line, as typed there (-7: by 7 or fewer)");
  sub->add_option("--team", args->team, "The team of a team's season sheet");
  sub->add_option("--format", args->format, "text (the screen's rows) or csv")
      ->check(CLI::IsMember({"text", "csv"}));
  sub->callback([&run, args] {
    run = [args](CommandContext& ctx) {
      for (const ReportName& report : ReportNames()) {
        if (report.name == args->name) {
          if (!RequireSeason(ctx)) {
            return kExitUsage;
          }
          const ReportRequest request{ctx.season, static_cast<int16_t>(args->week),
                                      args->low,  args->high,
                                      args->team, args->format == "csv",
                                      ctx.out,    ctx.err};
          return report.run(request);
        }
      }
      ctx.err << "varsitron report: there is no report \"" << args->name
              << "\" (reports: " << KnownReports() << ")\n";
      return kExitUsage;
    };
  });
}

}  // namespace cli

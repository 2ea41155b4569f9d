#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

#include "cli/full_screen.h"
#include "cli/standard_output.h"
#include "cli/subcommand.h"

namespace cli {

namespace {

// What a subcommand printed is its result: standard output that could not
// take it all (a full disk, /dev/full) makes the run a failure, said on
// standard error. (A closed pipe ends the program by SIGPIPE before this.)
int CheckedOutput(int status, std::ostream& out, std::ostream& err) {
  out.flush();
  const auto* file = dynamic_cast<const DescriptorOutput*>(out.rdbuf());
  const int failure = file != nullptr ? file->failure() : 0;
  if (out && failure == 0) {
    return status;
  }
  err << "varsitron: standard output: write failed"
      << (failure != 0 ? std::string(" (") + std::strerror(failure) + ")" : std::string())
      << "\n";
  return status == kExitOk ? kExitRefused : status;
}

}  // namespace

const char* VersionText() {
  return "varsitron " VARSITRON_VERSION;
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app("Varsitron: handicapping one college-football season.", "varsitron");
  app.set_version_flag("--version", VersionText(), "Print the version and end");
  CommandContext ctx{.out = out, .err = err};
  std::string season = ".";
  app.add_option("--season", season, "The season folder (default: the current folder)")
      ->type_name("DIR");
  app.add_flag("--skip-intro", ctx.skip_intro,
               "Go straight to the main menu bar, without the title images");
  app.require_subcommand(0, 1);
  // --season may also follow the subcommand ("report NAME --season DIR");
  // the subcommands inherit this from the program's parser.
  app.fallthrough();
  app.footer("Without a subcommand the full-screen program runs on the season folder.");
  CommandRun run;
  for (const SubcommandEntry& entry : Subcommands()) {
    entry.add(app, run);
  }
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e, out, err);
    return CheckedOutput(code == 0 ? kExitOk : kExitUsage, out, err);
  }
  ctx.season = season;
  if (!run) {
    return RunFullScreen(ctx);
  }
  return CheckedOutput(run(ctx), out, err);
}

}  // namespace cli

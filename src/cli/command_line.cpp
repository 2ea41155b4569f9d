#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <ostream>

#include "cli/full_screen.h"
#include "cli/subcommand.h"

namespace cli {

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
    return code == 0 ? kExitOk : kExitUsage;
  }
  ctx.season = season;
  if (!run) {
    return RunFullScreen(ctx);
  }
  return run(ctx);
}

}  // namespace cli

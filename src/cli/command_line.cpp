#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <memory>
#include <new>
#include <ostream>
#include <string>

#include "cli/full_screen.h"
#include "cli/parser.h"
#include "cli/standard_output.h"
#include "cli/subcommand.h"
#include "data/temp_files.h"
#include "platform/terminal.h"

namespace cli {

namespace {

// A subcommand ended by a signal takes its temporary files with it, then
// ends by that signal as it would have, so its status says which.
void EndBySignal(int sig) {
  data::RemoveTempFilesNow();
  ::signal(sig, SIG_DFL);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, sig);
  ::sigprocmask(SIG_UNBLOCK, &one, nullptr);
  ::raise(sig);
}

// The full-screen program has its own handlers; a subcommand catches the
// ending signals for its temporary files, leaving alone any it was started
// with ignored (nohup). A write beyond the file size limit fails with a
// message instead of ending it.
void CatchEndingSignals() {
  struct sigaction sa {};
  sa.sa_handler = EndBySignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : platform::EndingSignals()) {
    struct sigaction before {};
    if (::sigaction(sig, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
      ::sigaction(sig, &sa, nullptr);
    }
  }
  ::signal(SIGXFSZ, SIG_IGN);
}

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
      << (failure != 0 ? std::string(" (") + std::strerror(failure) + ")" : std::string()) << "\n";
  return status == kExitOk ? kExitRefused : status;
}

}  // namespace

const char* VersionText() {
  return "varsitron " VARSITRON_VERSION;
}

std::unique_ptr<CLI::App> MakeParser(ParsedLine& line) {
  auto app = std::make_unique<CLI::App>("Varsitron: handicapping one college-football season.",
                                        "varsitron");
  app->set_version_flag("--version", VersionText(), "Print the version and end");
  const char* season_help = "The season folder (default: the current folder)";
  app->add_option("--season", line.season, season_help)->type_name("DIR");
  app->add_flag("--skip-intro", line.skip_intro,
                "Go straight to the main menu bar, without the title images");
  app->require_subcommand(0, 1);
  // The program's options may also follow a subcommand; the subcommands
  // inherit this from the program's parser.
  app->fallthrough();
  for (const SubcommandEntry& entry : Subcommands()) {
    entry.add(*app, line.run);
    if (entry.on_season) {
      // Each subcommand on a season lists --season in its own help
      // ("report NAME --season DIR"), at every level below it too.
      std::vector<CLI::App*> level = {app->get_subcommand(std::string(entry.name))};
      while (!level.empty()) {
        CLI::App* sub = level.back();
        level.pop_back();
        sub->add_option("--season", line.season, season_help)->type_name("DIR");
        for (CLI::App* inner : sub->get_subcommands({})) {
          level.push_back(inner);
        }
      }
    }
  }
  // Set once the subcommands are in place, which would otherwise inherit it:
  // their help ends with their own options.
  app->footer("Without a subcommand the full-screen program runs on the season folder.");
  return app;
}

int RunCommandLine(const std::vector<std::string>& args,
                   std::ostream& out,
                   std::ostream& err,
                   const shell::FeatureTable& features) {
  ParsedLine line;
  const std::unique_ptr<CLI::App> app = MakeParser(line);
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app->parse(reversed);
  } catch (const CLI::ParseError& e) {
    const int code = app->exit(e, out, err);
    return CheckedOutput(code == 0 ? kExitOk : kExitUsage, out, err);
  }
  CommandContext ctx{.season = line.season, .skip_intro = line.skip_intro, .out = out, .err = err};
  if (!line.run) {
    return RunFullScreen(ctx, features);
  }
  CatchEndingSignals();
  // Running out of memory ends a subcommand with a message, not an abort;
  // what it was rewriting keeps its old contents (every rewrite is written
  // beside the file and renamed over it only when whole).
  int status = kExitRefused;
  try {
    status = line.run(ctx);
  } catch (const std::bad_alloc&) {
    out.flush();
    err << "varsitron: out of memory; the command was given up and nothing more was written\n";
  }
  return CheckedOutput(status, out, err);
}

}  // namespace cli

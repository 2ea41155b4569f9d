#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <new>
#include <ostream>
#include <string>

#include "cli/full_screen.h"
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
      << (failure != 0 ? std::string(" (") + std::strerror(failure) + ")" : std::string())
      << "\n";
  return status == kExitOk ? kExitRefused : status;
}

}  // namespace

const char* VersionText() {
  return "varsitron " VARSITRON_VERSION;
}

int RunCommandLine(const std::vector<std::string>& args,
                   std::ostream& out,
                   std::ostream& err,
                   const shell::FeatureTable& features) {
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
    return RunFullScreen(ctx, features);
  }
  CatchEndingSignals();
  // Running out of memory ends a subcommand with a message, not an abort;
  // what it was rewriting keeps its old contents (every rewrite is written
  // beside the file and renamed over it only when whole).
  int status = kExitRefused;
  try {
    status = run(ctx);
  } catch (const std::bad_alloc&) {
    out.flush();
    err << "varsitron: out of memory; the command was given up and nothing more was written\n";
  }
  return CheckedOutput(status, out, err);
}

}  // namespace cli

// `varsitron export games|teams FILE`: the season's games or team list as
// CSV in the program's own shapes; FILE "-" is standard output. A file is
// written whole (beside the old one, then renamed over it); an existing file
// is replaced, as any output argument, but never one of the season's own.

#include <memory>
#include <ostream>
#include <string>

#include "cli/command_line.h"
#include "cli/season_check.h"
#include "cli/subcommand.h"
#include "data/game_info.h"
#include "data/season_export.h"
#include "data/season_files.h"
#include "data/season_settings.h"
#include "text/text_codec.h"

namespace cli {

namespace {

struct ExportOptions {
  std::string what;
  std::string file;
};

data::Result<std::string> ExportText(const data::Season& season, const std::string& what) {
  using R = data::Result<std::string>;
  if (what == "games") {
    auto games = data::ReadSeasonGames(season);
    if (!games) {
      return R::Failure(games.error());
    }
    return data::GamesCsv(*games, text::Cp437Codec());
  }
  auto settings = season.Settings();
  if (!settings) {
    return R::Failure(settings.error());
  }
  auto teams = season.ReadTeams();
  if (!teams) {
    return R::Failure(teams.error());
  }
  return data::TeamsCsv(*teams, settings->conferences, text::Cp437Codec());
}

int RunExport(CommandContext& ctx, const ExportOptions& options) {
  if (!RequireSeason(ctx)) {
    return kExitUsage;
  }
  auto text = ExportText(*ctx.opened, options.what);
  if (!text) {
    ctx.err << "varsitron export: " << text.error() << "\n";
    return kExitRefused;
  }
  return WriteOutput(ctx, "export", options.file, *text);
}

}  // namespace

int WriteOutput(CommandContext& ctx,
                std::string_view command,
                const std::string& file,
                const std::string& text) {
  if (file == "-") {
    ctx.out << text;
    return kExitOk;
  }
  const data::Season season = ctx.opened ? *ctx.opened : data::Season::Peek(ctx.season);
  if (data::Status own = season.RefuseSeasonFile(file); !own) {
    ctx.err << "varsitron " << command << ": " << own.error() << "\n";
    return kExitRefused;
  }
  if (data::Status written = data::WriteWholeFile(file, {text.begin(), text.end()}); !written) {
    ctx.err << "varsitron " << command << ": " << written.error() << "\n";
    return kExitRefused;
  }
  return kExitOk;
}

void AddExportCommand(CLI::App& app, CommandRun& run) {
  CLI::App* sub = app.add_subcommand("export", "Write the season's games or teams as CSV");
  // Shared because parsing fills the fields after this function has returned, and the stored run
  // reads them later still.
  auto options = std::make_shared<ExportOptions>();
  sub->add_option("WHAT", options->what, "games or teams")
      ->required()
      ->check(CLI::IsMember({"games", "teams"}));
  sub->add_option("FILE", options->file, "The file to write; - for standard output")->required();
  // The callback only stores the job; RunCommandLine runs it after parsing, once ctx.season is
  // set. `run` is captured by reference and must outlive the parse.
  sub->callback([&run, options] {
    run = [options](CommandContext& ctx) { return RunExport(ctx, *options); };
  });
}

}  // namespace cli

#pragma once

// What a subcommand is: one small file that adds its CLI11 subcommand to the
// program's parser and, when chosen, leaves behind what is to run. The table
// in subcommand_table.cpp lists them all; ARCHITECTURE.md says how to add one.

#include <CLI/CLI.hpp>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include <optional>

#include "data/season.h"
#include "data/season_import.h"

namespace cli {

// Options that stand before any subcommand, and the streams a run writes to.
struct CommandContext {
  std::filesystem::path season = ".";                 // --season DIR
  bool skip_intro = false;                            // --skip-intro
  std::optional<data::Season> opened = std::nullopt;  // the season, once RequireSeason opened it
  std::ostream& out;
  std::ostream& err;
};

// What a chosen subcommand runs once the whole line has been parsed; it
// returns the exit status (command_line.h).
using CommandRun = std::function<int(CommandContext&)>;

// Adds one subcommand to `app`. When the subcommand is chosen its callback
// stores its run in `run`.
using AddSubcommand = void (*)(CLI::App& app, CommandRun& run);

struct SubcommandEntry {
  std::string_view name;
  AddSubcommand add;
  bool on_season = true;  // works on the season of --season (new-season makes one)
};

// Every subcommand of the program, in the order `--help` lists them.
const std::vector<SubcommandEntry>& Subcommands();

// The subcommands, one file each.
void AddNewSeasonCommand(CLI::App& app, CommandRun& run);
void AddReportCommand(CLI::App& app, CommandRun& run);
void AddImportCommand(CLI::App& app, CommandRun& run);
void AddExportCommand(CLI::App& app, CommandRun& run);
void AddBetCommand(CLI::App& app, CommandRun& run);
void AddPicksCommand(CLI::App& app, CommandRun& run);

// Writes `text` to `file` whole, or to ctx.out when `file` is "-"; one of
// the season's own files is refused (exit 1), any other is replaced. A
// failure is reported on ctx.err as `command`'s; returns the exit status.
int WriteOutput(CommandContext& ctx,
                std::string_view command,
                const std::string& file,
                const std::string& text);

}  // namespace cli

// `varsitron import [--dry-run] [--skip-bad] [--aliases FILE] FILE.csv`:
// games, lines and scores from a CSV merged into the season, with a summary
// of what changed and of every refused row. Names are matched through the
// season's aliases, to which --aliases adds its rows. A file with a refused
// row writes nothing unless --skip-bad is given.

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "cli/season_check.h"
#include "cli/subcommand.h"
#include "data/season_files.h"
#include "data/season_import.h"
#include "data/season_settings.h"
#include "data/team_aliases.h"
#include "text/cp437.h"

namespace cli {

namespace {

struct ImportOptions {
  std::string file;
  std::string aliases;
  bool dry_run = false;
  bool skip_bad = false;
};

int RunImport(CommandContext& ctx, const ImportOptions& options) {
  if (!RequireSeason(ctx)) {
    return kExitUsage;
  }
  auto fail = [&ctx](const std::string& message) {
    ctx.err << "varsitron import: " << message << "\n";
    return kExitRefused;
  };
  auto settings = data::LoadSeasonSettings(ctx.season);
  if (!settings) {
    return fail(settings.error());
  }
  bool too_long = false;
  auto bytes = data::ReadFileBytes(options.file, data::kLongestImportFile, &too_long);
  if (!bytes) {
    return fail(bytes.error() + (too_long ? ", more than an import reads; nothing was written" : ""));
  }
  auto teams = data::ReadTeams(ctx.season);
  if (!teams) {
    return fail(teams.error());
  }
  auto games = data::ReadGames(ctx.season);
  if (!games) {
    return fail(games.error());
  }
  auto aliases = data::LoadAliases(ctx.season);
  if (!aliases) {
    return fail(aliases.error());
  }
  const data::AliasTable season_aliases = *aliases;
  if (!options.aliases.empty()) {
    // Its rows join the season's ALIASES.CSV, so it can be no longer.
    auto added = data::ReadFileBytes(
        options.aliases, data::LongestSeasonFile(ctx.season, data::kAliasesFileName), &too_long);
    if (!added) {
      return fail(added.error() + (too_long ? ", more than the season's " +
                                                  std::string(data::kAliasesFileName) +
                                                  " can hold; nothing was written"
                                            : ""));
    }
    auto table = data::ParseAliases(
        std::string_view(reinterpret_cast<const char*>(added->data()), added->size()));
    if (!table) {
      return fail(options.aliases + ": " + table.error());
    }
    for (const data::TeamAlias& row : table->rows()) {
      aliases->Put(row.alias, row.team);
    }
  }
  data::AliasPairs pairs;
  for (const data::TeamAlias& row : aliases->rows()) {
    pairs.emplace_back(row.alias, row.team);
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  auto plan = data::PlanImport(text, *games, *teams, pairs, data::SeasonDigits(settings->year),
                               ImportCodec());
  if (!plan) {
    return fail(options.file + ": " + plan.error());
  }
  for (const std::string& line : data::SummaryLines(plan->summary)) {
    ctx.out << line << "\n";
  }
  const size_t refused = plan->summary.refused.size();
  if (refused > 0 && !options.skip_bad) {
    ctx.out << "Nothing was written: " << refused << (refused == 1 ? " row was" : " rows were")
            << " refused (--skip-bad imports the other rows).\n";
    return kExitRefused;
  }
  if (options.dry_run) {
    ctx.out << "Nothing was written (dry run).\n";
    return kExitOk;
  }
  if (!(aliases->rows() == season_aliases.rows())) {
    if (data::Status saved = data::SaveAliases(ctx.season, *aliases); !saved) {
      return fail(saved.error());
    }
    ctx.out << "The aliases of " << options.aliases << " were added to the season.\n";
  }
  if (data::Status stored = data::StoreImport(ctx.season, *plan); !stored) {
    return fail(stored.error());
  }
  ctx.out << (plan->records_changed ? "The game file was rewritten.\n"
                                    : "The game file is unchanged.\n");
  return kExitOk;
}

}  // namespace

data::TextCodec ImportCodec() {
  return {text::Utf8ToCp437, text::Cp437ToUtf8};
}

void AddImportCommand(CLI::App& app, CommandRun& run) {
  CLI::App* sub = app.add_subcommand("import", "Merge games, lines and scores from a CSV file");
  auto options = std::make_shared<ImportOptions>();
  sub->add_option("FILE", options->file, "The CSV file (this program's shape or open-data games)")
      ->required();
  sub->add_option("--aliases", options->aliases,
                  "An alias,team CSV whose rows are added to the season's aliases");
  sub->add_flag("--dry-run", options->dry_run, "Print what would change and write nothing");
  sub->add_flag("--skip-bad", options->skip_bad,
                "Import the good rows of a file with refused rows");
  sub->callback([&run, options] {
    run = [options](CommandContext& ctx) { return RunImport(ctx, *options); };
  });
}

}  // namespace cli

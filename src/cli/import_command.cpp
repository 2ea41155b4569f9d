// `varsitron import [--dry-run] [--skip-bad] [--strict] [--aliases FILE]
// [--delimiter D] [--provider NAME] FILE.csv`: games, lines and scores from a
// CSV merged into the season, with a summary of what changed and of every
// refused row. Names are matched through the season's aliases, to which
// --aliases adds its rows. A file with a refused row writes nothing unless
// --skip-bad is given.

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "cli/season_check.h"
#include "cli/subcommand.h"
#include "data/import_source.h"
#include "data/season_files.h"
#include "data/season_import.h"
#include "data/season_settings.h"
#include "data/team_aliases.h"
#include "text/cp437.h"
#include "text/plain_text.h"
#include "text/text_codec.h"

namespace cli {

namespace {

struct ImportOptions {
  std::string file;
  std::string aliases;
  bool dry_run = false;
  bool skip_bad = false;
  bool strict = false;
  std::string delimiter;  // as given; empty: found from the header line
  std::string provider;
};

// The delimiter `given` names: "," ";" "tab" or "\t" (typed or a tab).
std::optional<char> ParseDelimiter(std::string_view given) {
  if (given == "," || given == ";") {
    return given.front();
  }
  if (given == "\t" || given == "\\t" || text::AsciiLower(given) == "tab") {
    return data::kCsvTab;
  }
  return std::nullopt;
}

int RunImport(CommandContext& ctx, const ImportOptions& options) {
  if (!RequireSeason(ctx)) {
    return kExitUsage;
  }
  const std::optional<char> delimiter =
      options.delimiter.empty() ? std::optional(data::kCsvFindDelimiter)
                                : ParseDelimiter(options.delimiter);
  if (!delimiter) {
    ctx.err << "varsitron import: --delimiter \"" << text::VisibleText(options.delimiter)
            << "\" is none of \",\" \";\" tab (or \\t)\n";
    return kExitUsage;
  }
  auto fail = [&ctx](const std::string& message) {
    ctx.err << "varsitron import: " << message << "\n";
    return kExitRefused;
  };
  const data::Season& season = *ctx.opened;
  auto settings = season.Settings();
  if (!settings) {
    return fail(settings.error());
  }
  auto source = data::ImportSource::Open(options.file, data::kLongestImportFile);
  if (!source) {
    return fail(source.error() + "; nothing was written");
  }
  bool too_long = false;
  data::AliasTable extra;
  if (!options.aliases.empty()) {
    // Its rows join the season's ALIASES.CSV, so it can be no longer.
    auto added =
        data::ReadFileBytes(options.aliases, season.LongestFile(data::kAliasesFileName), &too_long);
    if (!added) {
      return fail(added.error() +
                  (too_long ? ", more than the season's " + std::string(data::kAliasesFileName) +
                                  " can hold; nothing was written"
                            : ""));
    }
    auto table = data::ParseAliases(
        std::string_view(reinterpret_cast<const char*>(added->data()), added->size()));
    if (!table) {
      return fail(options.aliases + ": " + table.error());
    }
    extra = std::move(*table);
  }
  const data::CsvPieces pieces = [&source] { return source->Next(); };
  data::ImportOptions import_options;
  import_options.whole_rows = source->pipe();
  import_options.strict = options.strict;
  import_options.delimiter = *delimiter;
  import_options.provider = options.provider;
  // The plan is stored only when every row was taken or --skip-bad is given,
  // and the provider asked for is the file's; a dry run stores nothing and
  // takes no lock.
  const auto accepted = [&options, &import_options](const data::ImportPlan& plan) {
    return (plan.summary.refused_count == 0 || options.skip_bad) &&
           !data::ProviderProblem(plan.summary, import_options);
  };
  auto import = options.dry_run
                    ? data::PlanSeasonImport(season, source->name(), pieces, extra,
                                             text::Cp437Codec(), import_options)
                    : data::ImportIntoSeason(season, source->name(), pieces, extra,
                                             text::Cp437Codec(), import_options, accepted);
  if (!import) {
    return fail(import.error() + "; nothing was written");
  }
  const data::ImportPlan* plan = &import->plan;
  if (auto problem = data::ProviderProblem(plan->summary, import_options)) {
    ctx.err << "varsitron import: " << *problem << "; nothing was written\n";
    return kExitUsage;
  }
  // The refused rows go to standard error, the counts to standard output;
  // a name quoted from the file shows its control characters there too.
  const std::vector<std::string> summary = data::SummaryLines(plan->summary);
  for (const std::string& line : summary) {
    if (line.starts_with("  row ") || line.starts_with("  and ")) {
      ctx.err << line << "\n";
    } else {
      ctx.out << text::VisibleText(line) << "\n";
    }
  }
  const size_t refused = static_cast<size_t>(plan->summary.refused_count);
  if (refused > 0 && !options.skip_bad) {
    ctx.out << "Nothing was written: " << refused << (refused == 1 ? " row was" : " rows were")
            << " refused (--skip-bad imports the other rows).\n";
    return kExitRefused;
  }
  if (options.dry_run) {
    ctx.out << "Nothing was written (dry run).\n";
    return kExitOk;
  }
  if (import->stored && !*import->stored) {
    return fail(import->stored->error());
  }
  if (import->aliases_added && !options.aliases.empty()) {
    ctx.out << "The aliases of " << options.aliases << " were added to the season.\n";
  }
  if (const size_t added = plan->new_aliases.size(); added > 0) {
    ctx.out << added << (added == 1 ? " alias row" : " alias rows")
            << " of names outside the team list went to ALIASES.CSV.\n";
  }
  ctx.out << (plan->records_changed ? "The game file was rewritten.\n"
                                    : "The game file is unchanged.\n");
  if (import->side_file_written) {
    ctx.out
        << "GAMEINFO.CSV was rewritten (totals, opening lines, dates, prices, no-line marks).\n";
  }
  return kExitOk;
}

}  // namespace

void AddImportCommand(CLI::App& app, CommandRun& run) {
  CLI::App* sub = app.add_subcommand("import", "Merge games, lines and scores from a CSV file");
  auto options = std::make_shared<ImportOptions>();
  sub->add_option("FILE", options->file,
                  "The CSV file (this program's shape or open-data games); - for standard input")
      ->required();
  sub->add_option("--aliases", options->aliases,
                  "An alias,team CSV whose rows are added to the season's aliases")
      ->type_name("FILE");
  sub->add_flag("--dry-run", options->dry_run, "Print what would change and write nothing");
  sub->add_flag("--skip-bad", options->skip_bad,
                "Import the good rows of a file with refused rows");
  sub->add_flag("--strict", options->strict,
                "Refuse every row naming a team that is neither listed nor known to the season");
  sub->add_option("--delimiter", options->delimiter,
                  "The character between fields: , or ; or tab (also \\t); "
                  "default: the one the header line uses")
      ->type_name("CHAR");
  sub->add_option("--provider", options->provider,
                  "Read only this provider's rows of a file with a provider column "
                  "(default: the median of a game's rows)")
      ->type_name("NAME");
  sub->callback([&run, options] {
    run = [options](CommandContext& ctx) { return RunImport(ctx, *options); };
  });
}

}  // namespace cli

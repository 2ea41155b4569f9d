/*
 * Builds the subcommand table once, on the first call; each call returns the same table, where
 * only new-season works without a season.
 */
#include "cli/subcommand.h"

namespace cli {

const std::vector<SubcommandEntry>& Subcommands() {
  static const std::vector<SubcommandEntry> kSubcommands = {
      {"new-season", &AddNewSeasonCommand, /*on_season=*/false},
      {"import", &AddImportCommand},
      {"export", &AddExportCommand},
      {"report", &AddReportCommand},
      {"bet", &AddBetCommand},
      {"picks", &AddPicksCommand},
  };
  return kSubcommands;
}

}  // namespace cli

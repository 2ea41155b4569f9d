#include "cli/subcommand.h"

namespace cli {

const std::vector<SubcommandEntry>& Subcommands() {
  static const std::vector<SubcommandEntry> kSubcommands = {
      {"import", &AddImportCommand},
      {"export", &AddExportCommand},
      {"report", &AddReportCommand},
  };
  return kSubcommands;
}

}  // namespace cli

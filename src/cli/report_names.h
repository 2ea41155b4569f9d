#pragma once

// The reports `varsitron report NAME` prints, by name. Each report adds one
// row to the table in report_names.cpp.

#include <filesystem>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace cli {

struct ReportName {
  std::string_view name;         // as typed after `report`
  std::string_view description;  // one line for `varsitron report --help`
  // Prints the report of the season in `season` to `out`; messages go to
  // `err`. Returns the exit status (command_line.h).
  int (*run)(const std::filesystem::path& season, std::ostream& out, std::ostream& err);
};

// Every report, in the order the help lists them.
const std::vector<ReportName>& ReportNames();

}  // namespace cli

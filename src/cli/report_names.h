#pragma once

// The reports `varsitron report NAME` prints, by name. Each report adds one
// row to the table in report_names.cpp.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// What `report` was given besides the name.
struct ReportRequest {
  std::filesystem::path season;
  int16_t week = 0;  // --week N (1-16), 0 when not given
  std::string low;   // --low X, --high Y: a line range
  std::string high;
  std::string team;     // --team T
  bool csv = false;     // --format csv (else text)
  std::ostream& out;
  std::ostream& err;
};

struct ReportName {
  std::string_view name;         // as typed after `report`
  std::string_view description;  // one line for `varsitron report --help`
  // Prints the report; messages go to request.err. Returns the exit status
  // (command_line.h): kExitUsage when an option it needs is missing or wrong.
  int (*run)(const ReportRequest& request);
};

// Every report, in the order the help lists them.
const std::vector<ReportName>& ReportNames();

// The report of utilities::ReportKinds() called request's name: checks the
// options the report needs and prints it as text or CSV.
int RunSeasonReport(std::string_view name, const ReportRequest& request);

}  // namespace cli

#include "cli/report_names.h"

namespace cli {

const std::vector<ReportName>& ReportNames() {
  // One row per report: {"name", "what it prints", &RunFunction}.
  static const std::vector<ReportName> kReports = {};
  return kReports;
}

}  // namespace cli

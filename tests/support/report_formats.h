#pragma once

// A report's CSV and JSON read back with Python's own csv and json modules
// (tests/cli/check_report_formats.py): one header of unique snake_case keys,
// the JSON rows under the same keys, every column of one kind, each CSV cell
// the JSON value written out.

#include <string>

namespace testing_support {

// Fails the running test with Python's account of what does not hold.
void ExpectPythonReadsBothForms(const std::string& name,
                                const std::string& csv,
                                const std::string& json);

}  // namespace testing_support

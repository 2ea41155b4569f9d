/*
 * Writes both forms to scratch files, runs the Python checker on them through a shell, and fails
 * the running test unless it exits with 0 and its output begins with "ok ".
 */
#include "support/report_formats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "support/season_fixture.h"

namespace testing_support {

void ExpectPythonReadsBothForms(const std::string& name,
                                const std::string& csv,
                                const std::string& json) {
  TempSeason scratch;
  const std::filesystem::path csv_file = scratch.dir() / "report.csv";
  const std::filesystem::path json_file = scratch.dir() / "report.json";
  // Each stream is a temporary, closed at the end of its statement, so the data is flushed before
  // Python opens the files.
  std::ofstream(csv_file, std::ios::binary) << csv;
  std::ofstream(json_file, std::ios::binary) << json;
  const std::string command =
      "python3 '" VARSITRON_SOURCE_DIR "/tests/cli/check_report_formats.py' " + name + " '" +
      csv_file.string() + "' '" + json_file.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string said;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) {
    said.append(buf, n);
  }
  EXPECT_EQ(pclose(pipe), 0) << said;
  EXPECT_EQ(said.rfind("ok ", 0), 0u) << said;
}

}  // namespace testing_support

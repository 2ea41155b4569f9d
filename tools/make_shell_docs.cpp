// Writes the program's bash completion and man page from its own parser, so
// they list exactly the subcommands and options the program takes.
//
// usage: make_shell_docs COMPLETION_FILE MAN_FILE

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "cli/parser.h"
#include "cli/report_names.h"
#include "cli/shell_docs.h"

namespace {

bool WriteText(const char* path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_shell_docs COMPLETION_FILE MAN_FILE\n");
    return 2;
  }
  cli::ParsedLine line;
  const std::unique_ptr<CLI::App> app = cli::MakeParser(line);
  cli::PositionalChoices extra;
  for (const cli::ReportName& report : cli::ReportNames()) {
    extra["report NAME"].push_back({std::string(report.name), std::string(report.description)});
  }
  for (const auto& [path, text] :
       {std::pair{argv[1], cli::BashCompletion(*app, extra)},
        std::pair{argv[2], cli::ManPage(*app, extra, VARSITRON_VERSION)}}) {
    if (!WriteText(path, text)) {
      std::fprintf(stderr, "make_shell_docs: %s could not be written\n", path);
      return 1;
    }
  }
  return 0;
}

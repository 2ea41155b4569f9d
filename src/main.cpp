// Varsitron: handicapping one college-football season in the terminal. The
// program works on the data files in the current directory.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal.h"
#include "shell/context.h"
#include "shell/feature_table.h"
#include "shell/menus.h"

namespace {

// The exit notice again, once the terminal is back in its normal state, so
// it stays visible on terminals that drop the program's screen.
void PrintExitNotice() {
  const std::string colour = "\033[1;37;44m";
  const std::string reset = "\033[0m";
  const std::string inner(45, '\xCD');
  // Column 15, as on the exit screen.
  const std::string indent(14, ' ');
  std::string out = "\n";
  out += indent + colour + platform::Cp437ToUtf8("\xC9" + inner + "\xBB") + reset + "\n";
  for (std::string_view line : shell::ExitNotice()) {
    out +=
        indent + colour + platform::Cp437ToUtf8("\xBA" + std::string(line) + "\xBA") + reset + "\n";
  }
  out += indent + colour + platform::Cp437ToUtf8("\xC8" + inner + "\xBC") + reset + "\n";
  std::fputs(out.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main() {
  platform::Screen screen;
  std::string error;
  auto terminal = platform::Terminal::Start(screen, &error);
  if (!terminal) {
    std::fprintf(stderr, "varsitron: %s\n", error.c_str());
    return 2;
  }
  shell::Context ctx{screen, *terminal, std::filesystem::current_path()};
  const shell::FeatureTable features = shell::MakeFeatureTable();
  try {
    shell::RunProgram(ctx, features);
    terminal->Present();
    terminal->Stop();
    if (terminal->ScreenLostOnStop()) {
      PrintExitNotice();
    }
    return 0;
  } catch (const platform::ProgramInterrupted& stop) {
    terminal->Stop();
    return 128 + stop.signal;
  } catch (const std::exception& e) {
    terminal->Stop();
    std::fprintf(stderr, "varsitron: %s\n", e.what());
    return 1;
  } catch (...) {
    terminal->Stop();
    std::fprintf(stderr, "varsitron: ended by an unknown failure\n");
    return 1;
  }
}

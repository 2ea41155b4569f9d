// Varsitron: handicapping one college-football season in the terminal. The
// program works on the data files in the current directory.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "data/season_files.h"
#include "data/temp_files.h"
#include "platform/terminal.h"
#include "shell/context.h"
#include "shell/feature_table.h"
#include "shell/menus.h"

int main() {
  platform::Screen screen;
  std::string error;
  auto terminal = platform::Terminal::Start(screen, &error);
  if (!terminal) {
    std::fprintf(stderr, "varsitron: %s\n", error.c_str());
    return 2;
  }
  platform::SetSignalCleanup(&data::RemoveTempFilesNow);
  shell::Context ctx{screen, *terminal, std::filesystem::current_path()};
  // Temporary files of copies killed while they rewrote a file go first.
  data::RemoveLeftoverRewrites(ctx.folder);
  const shell::FeatureTable features = shell::MakeFeatureTable();
  try {
    shell::RunProgram(ctx, features);
    terminal->Present();
    terminal->Stop();
    if (terminal->ScreenLostOnStop()) {
      // The exit notice box stays visible after the program has ended.
      std::fputs(("\n" + platform::RowsAsTerminalText(screen, 7, 19, 15, 61)).c_str(), stdout);
      std::fflush(stdout);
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

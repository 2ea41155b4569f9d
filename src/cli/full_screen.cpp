// The full-screen program on the season in --season DIR.

#include "cli/full_screen.h"

#include <cstdio>
#include <exception>
#include <ostream>
#include <string>

#include "app/features.h"
#include "cli/command_line.h"
#include "data/season_files.h"
#include "data/season_settings.h"
#include "data/temp_files.h"
#include "platform/cp437.h"
#include "platform/terminal.h"
#include "shell/context.h"
#include "shell/menus.h"

namespace cli {

int RunFullScreen(CommandContext& cmd) {
  std::error_code ec;
  if (!std::filesystem::is_directory(cmd.season, ec)) {
    cmd.err << "varsitron: " << data::SeasonFolderProblem(cmd.season) << "\n";
    return kExitUsage;
  }
  if (std::string why = data::SeasonFolderProblem(cmd.season); !why.empty()) {
    cmd.err << "varsitron: " << why
            << "\nStart a season there with: varsitron new-season --year YYYY --teams FILE.csv DIR\n";
    return kExitUsage;
  }
  platform::Screen screen;
  std::string error;
  auto terminal = platform::Terminal::Start(screen, &error);
  if (!terminal) {
    cmd.err << "varsitron: " << platform::VisibleText(error) << "\n";
    return kExitUsage;
  }
  platform::SetSignalCleanup(&data::RemoveTempFilesNow);
  shell::Context ctx{screen, *terminal, std::filesystem::absolute(cmd.season, ec)};
  // Temporary files of copies killed while they rewrote a file go first.
  data::RemoveLeftoverRewrites(ctx.folder);
  try {
    shell::RunProgram(ctx, app::Features(), {.skip_intro = cmd.skip_intro});
    terminal->Present();
    terminal->Stop();
    if (terminal->ScreenLostOnStop()) {
      // The exit notice box stays visible after the program has ended.
      cmd.out << "\n" << platform::RowsAsTerminalText(screen, 7, 19, 15, 61);
      cmd.out.flush();
    }
    return kExitOk;
  } catch (const platform::ProgramInterrupted& stop) {
    terminal->Stop();
    return 128 + stop.signal;
  } catch (const std::exception& e) {
    terminal->Stop();
    cmd.err << "varsitron: " << platform::VisibleText(e.what()) << "\n";
    return kExitRefused;
  } catch (...) {
    terminal->Stop();
    cmd.err << "varsitron: ended by an unknown failure\n";
    return kExitRefused;
  }
}

}  // namespace cli

// The full-screen program on the season in --season DIR.

#include "cli/full_screen.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "data/season_files.h"
#include "data/season_settings.h"
#include "data/temp_files.h"
#include "platform/terminal.h"
#include "shell/context.h"
#include "shell/frames.h"
#include "shell/menus.h"
#include "text/cp437.h"
#include "utilities/setup_screen.h"

namespace cli {

namespace {

// The program's own screen images: installed in share/varsitron beside the
// bin folder of the program, or, in a build tree, in its sample folder.
std::vector<std::filesystem::path> ProgramImageFolders() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    return {};
  }
  const std::filesystem::path bin = exe.parent_path();
  std::vector<std::filesystem::path> folders;
  for (const std::filesystem::path& candidate :
       {bin.parent_path() / "share" / "varsitron", bin / "sample"}) {
    if (std::filesystem::is_directory(candidate, ec)) {
      folders.push_back(candidate);
    }
  }
  return folders;
}

}  // namespace

int RunFullScreen(CommandContext& cmd, const shell::FeatureTable& features) {
  std::error_code ec;
  if (cmd.season.is_relative() && std::filesystem::current_path(ec).empty()) {
    // The current folder was deleted (it has no path any more); the shell's
    // idea of it names it.
    const char* pwd = std::getenv("PWD");
    cmd.err << "varsitron: the current folder"
            << (pwd != nullptr && *pwd != '\0' ? " " + text::VisibleText(pwd) : std::string())
            << " no longer exists (it was deleted or moved)\n";
    return kExitUsage;
  }
  const data::Season peeked = data::Season::Peek(cmd.season);
  if (!std::filesystem::is_directory(cmd.season, ec) || data::FolderDeleted(cmd.season)) {
    cmd.err << "varsitron: " << text::VisibleText(peeked.FolderProblem()) << "\n";
    return kExitUsage;
  }
  const std::string no_season = peeked.FolderProblem();
  auto refuse_no_season = [&] {
    cmd.err
        << "varsitron: " << text::VisibleText(no_season)
        << "\nStart a season there with: varsitron new-season --year YYYY --teams FILE.csv DIR\n";
    return kExitUsage;
  };
  // SEASON.CFG naming a game file that is not there, beside one that is:
  // said, and the program ends, so no screen starts an empty second season.
  const std::string other_game_file = peeked.OtherGameFileProblem();
  auto refuse_other_game_file = [&] {
    cmd.err << "varsitron: " << other_game_file << "\n";
    return kExitUsage;
  };
  platform::Screen screen;
  std::string error;
  auto terminal = platform::Terminal::Start(screen, &error);
  if (!terminal) {
    if (!no_season.empty()) {
      return refuse_no_season();
    }
    if (!other_game_file.empty()) {
      return refuse_other_game_file();
    }
    cmd.err << "varsitron: " << text::VisibleText(error) << "\n";
    return kExitUsage;
  }
  platform::SetSignalCleanup(&data::RemoveTempFilesNow);
  // Opening finishes a change a killed copy left half made and removes the
  // temporary files of killed rewrites, before anything else.
  shell::Context ctx{screen, *terminal, data::Season::Open(cmd.season)};
  ctx.image_folders = ProgramImageFolders();
  ctx.may_print = true;
  try {
    // A folder without a season is offered an empty one of its own, whose
    // teams are then added in Setup Program; declined, the program ends.
    if (!no_season.empty() && !utilities::OfferNewSeason(ctx)) {
      terminal->Stop();
      return refuse_no_season();
    }
    if (!other_game_file.empty()) {
      shell::ShowMessage(ctx, {other_game_file});
      terminal->Stop();
      return refuse_other_game_file();
    }
    if (!ctx.season.Recovered().empty()) {
      shell::ShowMessage(ctx, {ctx.season.Recovered()});
    }
    shell::RunProgram(ctx, features, {.skip_intro = cmd.skip_intro});
    terminal->Present();
    terminal->Stop();
    // The exit notice box stays visible after the program has ended, once,
    // at its place: the normal screen is cleared first, so a terminal that
    // ignores the alternate screen (and still shows the program's last
    // screen) shows no second copy below the first.
    const shell::NoticeBox& box = shell::kExitNoticeBox;
    cmd.out << terminal->ClearScreenText() << std::string(box.top - 1, '\n')
            << platform::RowsAsTerminalText(screen, box.top, box.bottom(), box.left, box.right());
    cmd.out.flush();
    return kExitOk;
  } catch (const platform::ProgramInterrupted& stop) {
    terminal->Stop();
    return 128 + stop.signal;
  } catch (const std::bad_alloc&) {
    terminal->Stop();
    cmd.err << "varsitron: out of memory; the program was ended\n";
    return kExitRefused;
  } catch (const std::exception& e) {
    terminal->Stop();
    cmd.err << "varsitron: " << text::VisibleText(e.what()) << "\n";
    return kExitRefused;
  } catch (...) {
    terminal->Stop();
    cmd.err << "varsitron: ended by an unknown failure\n";
    return kExitRefused;
  }
}

}  // namespace cli

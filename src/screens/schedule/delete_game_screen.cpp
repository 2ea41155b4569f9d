// Removing a game added by mistake: the game chooser of the score screen
// steps through the week's games, Enter asks for a confirmation, and Y
// removes the game's record (the records after it move up by one).

#include <vector>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/week_table.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "schedule/entry_common.h"
#include "schedule/schedule.h"
#include "shell/frames.h"

namespace schedule {

namespace {

// Asks "Delete this game? (Y/N)" below the chooser; true for Y, false for N
// or Esc. The box is shaded away again.
bool ConfirmDelete(shell::Context& ctx) {
  platform::Screen& screen = ctx.screen;
  screen.SetColour(platform::colours::kWindow);
  shell::DrawBox(screen, 14, 26, 29, 3);
  screen.SetColour(platform::colours::kHeading);
  screen.Put(15, 29, "Delete this game? (Y/N)");
  bool answer = false;
  for (;;) {
    const platform::Key key = shell::WaitKey(ctx);
    if (key == "y" || key == "Y") {
      answer = true;
      break;
    }
    if (key == "n" || key == "N" || key == platform::key::kEsc) {
      break;
    }
  }
  shell::ShadeRows(screen, 14, 16, 26, 29);
  return answer;
}

// Removes the game shown, unless its record no longer holds it (another
// copy of the program changed the file since the week was read), and with
// it what GAMEINFO.CSV kept about it.
void RemoveGame(shell::Context& ctx, const data::WeekGame& entry) {
  // The game file is rewritten whole: long work on a big season.
  data::Status removed = data::Ok();
  {
    const shell::BusyBox busy(ctx, "Processing DATA");
    removed = data::DeleteGameAndItsRow(ctx.season, entry.record, entry.game);
  }
  if (!removed) {
    ReportWriteFailure(ctx, removed);
  }
}

}  // namespace

void DeleteGame(shell::Context& ctx) {
  shell::ShadeSelectorArea(ctx.screen);
  std::vector<data::WeekGame> table;
  if (!LoadSelectedWeek(ctx, table) || table.empty()) {
    return;
  }
  int g = 1;
  for (;;) {
    // After a removal the week may hold fewer games; the chooser folds the
    // game number back into it.
    DrawGameChooser(ctx.screen, "(ENTER) To Delete");
    if (!ChooseGame(ctx, table, g)) {
      return;
    }
    if (!ConfirmDelete(ctx)) {
      continue;
    }
    RemoveGame(ctx, table[static_cast<size_t>(g - 1)]);
    // Record numbers after the removed game have moved: read the week again.
    bool loaded = false;
    {
      const shell::BusyBox busy(ctx, "Processing DATA");
      auto games = data::ReadSeasonGames(ctx.season);
      loaded = games.ok();
      if (loaded) {
        table = data::LoadWeekTable(*games, ctx.SelectedWeek);
      }
    }
    if (!loaded && !LoadSelectedWeek(ctx, table)) {
      return;
    }
    if (table.empty()) {
      return;
    }
  }
}

}  // namespace schedule

// Print Score Sheet: the selected week's games on a printable sheet with
// empty score boxes, written beside the season's files and sent to the
// printer when one is set up; otherwise the screen says where the file is.

#include <string>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/season_settings.h"
#include "data/week_table.h"
#include "reports/score_sheet.h"
#include "shell/frames.h"
#include "shell/load.h"
#include "text/cp437.h"
#include "utilities/printer.h"
#include "utilities/utilities_screens.h"

namespace utilities {

void PrintScoreSheet(shell::Context& ctx) {
  const int16_t week = ctx.SelectedWeek;
  shell::DrawProgressBox(ctx.screen, 13, 30, "Writing");
  ctx.keyboard.Show();
  auto games = data::ReadSeasonGames(ctx.folder);
  if (!shell::Loaded(ctx, games)) {
    return;
  }
  auto settings = data::LoadSeasonSettings(ctx.folder);
  const int year = settings ? settings->year : data::kFirstYear;
  const std::string text = reports::ScoreSheet(week, year, data::LoadWeekTable(*games, week),
                                               {text::Utf8ToCp437, text::Cp437ToUtf8});
  const std::string name =
      week == 16 ? "scoresheet-bowl.txt" : "scoresheet-week" + std::to_string(week) + ".txt";
  const std::filesystem::path path = ctx.folder / name;
  // Message lines are UTF-8 text: the box shows their control characters
  // and maps them to the screen's characters itself.
  const std::string shown = path.string();
  if (data::Status written = data::WriteWholeFile(path, {text.begin(), text.end()}); !written) {
    shell::ShowMessage(ctx,
                       {"The score sheet was not written:", written.error()});
    return;
  }
  if (!PrinterReady()) {
    shell::ShowMessage(ctx, {"No printer is set up. The score sheet is in", shown});
    return;
  }
  if (data::Status printed = PrintFile(path); !printed) {
    shell::ShowMessage(
        ctx, {"The score sheet could not be printed: " + printed.error(), "It is in", shown});
    return;
  }
  shell::ShowMessage(ctx, {"The score sheet was sent to the printer. It is also in", shown});
}

}  // namespace utilities

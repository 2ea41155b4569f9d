// Print Score Sheet: the selected week's games on a printable sheet with
// empty score boxes, written beside the season's files and sent to the
// printer when one is set up; otherwise the screen says where the file is.

#include <chrono>
#include <string>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/season_settings.h"
#include "data/week_table.h"
#include "reports/score_sheet.h"
#include "shell/frames.h"
#include "shell/load.h"
#include "text/cp437.h"
#include "text/text_codec.h"
#include "utilities/printer.h"
#include "utilities/utilities_screens.h"

namespace utilities {

void PrintScoreSheet(shell::Context& ctx) {
  const int16_t week = ctx.SelectedWeek;
  shell::DrawProgressBox(ctx.screen, 13, 30, "Writing");
  ctx.keyboard.Show();
  auto games = data::ReadSeasonGames(ctx.season);
  if (!shell::Loaded(ctx, games)) {
    return;
  }
  auto settings = ctx.season.Settings();
  const int year = settings ? settings->year : data::kFirstYear;
  const std::string text =
      reports::ScoreSheet(week, year, data::LoadWeekTable(*games, week), text::Cp437Codec());
  const std::string name =
      week == 16 ? "scoresheet-bowl.txt" : "scoresheet-week" + std::to_string(week) + ".txt";
  const std::filesystem::path path = ctx.season.folder() / name;
  // Message lines are UTF-8 text: the box shows their control characters
  // and maps them to the screen's characters itself.
  const std::string shown = path.string();
  if (data::Status written = data::WriteWholeFile(path, {text.begin(), text.end()}); !written) {
    shell::ShowMessage(ctx,
                       {"The score sheet was not written:", written.error()});
    return;
  }
  // The printer's programs may take long (a print service that does not
  // answer): the box says so after a moment, Esc gives up, the time is
  // bounded, and each ending says where the sheet is.
  Printed printed;  // kNoPrinter when the program may not print
  if (ctx.may_print) {
    shell::WaitBox box(ctx, "Sending the sheet to the printer...");
    printed = SendToPrinter(
        path, [&box](std::chrono::milliseconds left) { return box.Show(left); });
  }
  switch (printed.outcome) {
    case Printed::Outcome::kNoPrinter:
      shell::ShowMessage(ctx, {"No printer is set up. The score sheet is in", shown});
      break;
    case Printed::Outcome::kSent:
      shell::ShowMessage(ctx, {"The score sheet was sent to the printer. It is also in", shown});
      break;
    case Printed::Outcome::kRefused:
      shell::ShowMessage(
          ctx, {"The score sheet could not be printed: " + printed.why, "It is in", shown});
      break;
    case Printed::Outcome::kGivenUp:
      shell::ShowMessage(ctx, {"Printing was given up; the sheet may not have reached the "
                               "printer. It is in",
                               shown});
      break;
    case Printed::Outcome::kTimedOut:
      shell::ShowMessage(
          ctx, {"The printer did not answer within " +
                    std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                       kPrinterWaitLimit)
                                       .count()) +
                    " s; the sheet may not have reached it. It is in",
                shown});
      break;
  }
}

}  // namespace utilities

// Entering the over/under totals of a week: the game chooser steps through
// the week's games with each one's stored total beside its scores, Enter
// opens the total field on the shown game, and an accepted total is kept in
// the season's GAMEINFO.CSV at once (the game records have no room for it).
// A blank field clears the total; Esc leaves the stored one as it is. The
// total goes on the game wherever another copy has moved it; when another
// copy deleted the game or renamed one of its teams, the message says so
// and the chooser goes on with the week as it is stored.

#include <algorithm>
#include <optional>
#include <vector>

#include "data/game_info.h"
#include "data/week_table.h"
#include "platform/colour.h"
#include "schedule/entry_common.h"
#include "schedule/schedule.h"
#include "schedule/total_entry.h"
#include "shell/form_editor.h"
#include "shell/frames.h"
#include "shell/load.h"
#include "shell/number_format.h"

namespace schedule {

namespace {

constexpr int kTotalRow = 9;
constexpr int kTotalCol = 72;
constexpr int kTotalWidth = 5;

std::optional<float> StoredTotal(const data::GameInfoTable& info, const data::GameRecord& game) {
  const auto row = info.Find(game);
  return row ? row->total : std::nullopt;
}

void ShowTotal(platform::Screen& screen, const std::optional<float>& total) {
  screen.SetColour(platform::colours::kHeading);
  screen.Put(kTotalRow, 62, "Total:");
  screen.SetColour(platform::colours::kWindow);
  PutOver(screen, kTotalRow, kTotalCol, total ? shell::Picture(*total, "###.#") : std::string(),
          kEntryLastCol - kTotalCol + 1);
}

// The typed total of the shown game; nothing when the field is left with
// Esc, or accepted as it opened over a total it could not hold (the stored
// one stands). A refused text leaves a note on the chooser's lower border
// and the field open.
std::optional<TypedTotal> TakeTotal(shell::Context& ctx, const std::optional<float>& stored) {
  const FieldOpening opening = TotalText(stored, kTotalWidth);
  std::vector<shell::EditField> fields = {
      {kTotalRow, kTotalCol, kTotalWidth, shell::kSignedReal, false, opening.text}};
  for (;;) {
    if (shell::EditFields(ctx, fields,
                          {platform::colours::kTotalField, platform::colours::kTotalFieldLeft}) ==
            shell::EditEnd::kEscaped ||
        KeepsStored(opening, fields[0].text)) {
      return std::nullopt;
    }
    const TypedTotal typed = TotalFromField(fields[0].text);
    if (!typed.refused) {
      return typed;
    }
    ctx.screen.SetColour(platform::colours::kHeading);
    ctx.screen.Put(12, 52, " above 0, 200 at most ");
  }
}

// The first row below the game chooser's frame (rows 6 to 12).
constexpr int kBelowTheChooser = 13;

// Reads the week's totals again after the week was read; false, after the
// message, when GAMEINFO.CSV can no longer be read.
bool ReloadTotals(shell::Context& ctx, data::GameInfoTable& info) {
  auto loaded = data::LoadGameInfo(ctx.season);
  if (!shell::Loaded(ctx, loaded)) {
    return false;
  }
  info = std::move(*loaded);
  return true;
}

}  // namespace

void EnterTotals(shell::Context& ctx) {
  shell::ShadeSelectorArea(ctx.screen);
  // The week and its totals, read together (the season's stamp covers both)
  // and read again before a game is shown whenever the files changed.
  EntryWeek week;
  data::GameInfoTable info;
  if (!LoadEntryWeek(ctx, week) || week.table.empty() || !ReloadTotals(ctx, info)) {
    return;
  }
  std::vector<data::WeekGame>& table = week.table;
  const auto refresh = [&](int& number) {
    const Fresh fresh = RefreshEntryWeek(ctx, week, number);
    if ((fresh == Fresh::kReadAgain || fresh == Fresh::kGone) && !ReloadTotals(ctx, info)) {
      table.clear();  // the chooser ends
    }
  };
  int g = 1;
  for (;;) {
    DrawGameChooser(ctx.screen, "(ENTER) To Select");
    const bool chosen = ChooseGame(
        ctx, table, g,
        [&](int number) {
          ShowTotal(ctx.screen, StoredTotal(info, table[static_cast<size_t>(number - 1)].game));
        },
        refresh);
    if (!chosen) {
      return;
    }
    data::WeekGame& entry = table[static_cast<size_t>(g - 1)];
    if (const auto typed = TakeTotal(ctx, StoredTotal(info, entry.game))) {
      // The total goes to the game wherever another copy has moved it, and
      // under the names the game file gives it now.
      auto stored = [&] {
        // GAMEINFO.CSV is rewritten whole: long work on a big season.
        const shell::BusyBox busy(ctx, "Processing DATA");
        return data::StoreGameTotal(ctx.season, entry.record, entry.game, typed->total, &info);
      }();
      if (stored) {
        entry.record = stored->record_number;
        entry.game = stored->game;
      } else {
        // The stored total stays beside the message; then the week is read
        // again and the chooser stays on the game (or the last one left),
        // showing what is stored.
        ShowTotal(ctx.screen, StoredTotal(info, entry.game));
        ReportWriteFailure(ctx, data::Status::Failure(stored.error()), kBelowTheChooser);
        if (!LoadEntryWeek(ctx, week) || table.empty() || !ReloadTotals(ctx, info)) {
          return;
        }
        g = std::min(g, static_cast<int>(table.size()));
        continue;
      }
    }
    g = g < static_cast<int>(table.size()) ? g + 1 : 1;
  }
}

}  // namespace schedule

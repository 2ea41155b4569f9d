// Entering the over/under totals of a week: the game chooser steps through
// the week's games with each one's stored total beside its scores, Enter
// opens the total field on the shown game, and an accepted total is kept in
// the season's GAMEINFO.CSV at once (the game records have no room for it).
// A blank field clears the total; Esc leaves the stored one as it is.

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

// Puts the game's total in the side file as it is under the lock, so a row
// another copy has changed meanwhile keeps its other columns.
data::Status StoreTotal(shell::Context& ctx,
                        const data::GameRecord& game,
                        const std::optional<float>& total,
                        data::GameInfoTable& info) {
  // GAMEINFO.CSV is rewritten whole: long work on a big season.
  const shell::BusyBox busy(ctx, "Processing DATA");
  return data::ChangeGameInfo(
      ctx.folder, [&](data::GameInfoTable& fresh) { fresh.SetTotal(game, total); }, &info);
}

}  // namespace

void EnterTotals(shell::Context& ctx) {
  shell::ShadeSelectorArea(ctx.screen);
  std::vector<data::WeekGame> table;
  if (!LoadSelectedWeek(ctx, table) || table.empty()) {
    return;
  }
  auto loaded = data::LoadGameInfo(ctx.folder);
  if (!shell::Loaded(ctx, loaded)) {
    return;
  }
  data::GameInfoTable info = std::move(*loaded);
  const int count = static_cast<int>(table.size());
  int g = 1;
  for (;;) {
    DrawGameChooser(ctx.screen, "(ENTER) To Select");
    const bool chosen = ChooseGame(ctx, table, g, [&](int number) {
      ShowTotal(ctx.screen, StoredTotal(info, table[static_cast<size_t>(number - 1)].game));
    });
    if (!chosen) {
      return;
    }
    const data::GameRecord& game = table[static_cast<size_t>(g - 1)].game;
    if (const auto typed = TakeTotal(ctx, StoredTotal(info, game))) {
      if (data::Status stored = StoreTotal(ctx, game, typed->total, info); !stored) {
        ShowTotal(ctx.screen, StoredTotal(info, game));
        ReportWriteFailure(ctx, stored);
      }
    }
    g = g < count ? g + 1 : 1;
  }
}

}  // namespace schedule

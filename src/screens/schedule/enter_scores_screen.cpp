// Entering the scores of a week: the game chooser steps through the week's
// games, Enter takes both scores of the shown game in two two-digit fields,
// and accepted scores are written to the game's record at once. The fields
// open with the stored scores of a played game; Esc in the editor leaves
// the game as it is stored. Each game is shown as the file holds it when it
// is shown: the week is read again whenever the season's files changed.

#include <algorithm>
#include <vector>

#include "data/season_files.h"
#include "data/week_table.h"
#include "platform/colour.h"
#include "schedule/entry_common.h"
#include "schedule/game_entry.h"
#include "schedule/schedule.h"
#include "shell/field_number.h"
#include "shell/form_editor.h"
#include "shell/frames.h"

namespace schedule {

namespace {

// The first row below the game chooser's frame (rows 6 to 12).
constexpr int kBelowTheChooser = 13;

// Both scores of `game` when the editor is accepted; false, with the game
// untouched, when it is left with Esc. A field accepted as it opened over a
// score it could not hold keeps that score.
bool TakeScores(shell::Context& ctx, data::GameRecord& game) {
  ctx.screen.SetColour(platform::colours::kScoreFieldLeft);
  ctx.screen.SetColour(platform::colours::kScoreField);
  const FieldOpening opening1 = ScoreText(game, game.Score1, 2);
  const FieldOpening opening2 = ScoreText(game, game.Score2, 2);
  std::vector<shell::EditField> fields = {{9, 27, 2, shell::kDigits, false, opening1.text},
                                          {9, 52, 2, shell::kDigits, false, opening2.text}};
  if (shell::EditFields(ctx, fields,
                        {platform::colours::kScoreField, platform::colours::kScoreFieldLeft}) ==
      shell::EditEnd::kEscaped) {
    return false;
  }
  if (!KeepsStored(opening1, fields[0].text)) {
    game.Score1 = ScoreFromTyped(shell::FieldNumber(fields[0].text));
  }
  if (!KeepsStored(opening2, fields[1].text)) {
    game.Score2 = ScoreFromTyped(shell::FieldNumber(fields[1].text));
  }
  return true;
}

}  // namespace

namespace {

// The entry from the menus (`listed` null: the game chooser), or of the one
// game `listed` (a list's row) alone.
void RunScores(shell::Context& ctx, const data::WeekGame* listed) {
  shell::ShadeSelectorArea(ctx.screen);
  // An entry is written over the same game, wherever it is now, and only
  // while its scores there are still those the screen read.
  EntryWeek week;
  if (!LoadEntryWeek(ctx, week) || week.table.empty()) {
    return;
  }
  std::vector<data::WeekGame>& table = week.table;
  int g = 1;
  // Started on one game, the entry opens that game's fields at once and
  // returns after them.
  const bool direct = listed != nullptr;
  if (direct) {
    // Found again where another copy has moved it; gone, it is said so.
    g = FindListedGame(ctx, table, *listed);
    if (g == 0) {
      return;
    }
  }
  const auto refresh = [&](int& number) { RefreshEntryWeek(ctx, week, number); };
  for (;;) {
    DrawGameChooser(ctx.screen, "(ENTER) To Select");
    if (direct) {
      // The list's game as it is stored now; gone since, it is said so.
      const data::WeekGame chosen = table[static_cast<size_t>(g - 1)];
      const Fresh fresh = RefreshEntryWeek(ctx, week, g);
      if (fresh == Fresh::kUnreadable ||
          (fresh == Fresh::kGone && FindListedGame(ctx, table, chosen) == 0)) {
        return;
      }
      ShowChooserGame(ctx.screen, table[static_cast<size_t>(g - 1)], g);
    } else if (!ChooseGame(ctx, table, g, {}, refresh)) {
      return;
    }
    data::GameRecord typed = table[static_cast<size_t>(g - 1)].game;
    const auto show_stored = [&] {
      // The fields show the scores as they were read, above the message.
      ShowChooserGame(ctx.screen, table[static_cast<size_t>(g - 1)], g);
    };
    if (TakeScores(ctx, typed) && !StoreEntry(ctx, data::EntryKind::kScores, table, week.stored,
                                              g, typed, show_stored, kBelowTheChooser)) {
      // The week was read again: the chooser stays on the game (or the last
      // one left) and shows what is stored. One game's entry ends there.
      if (table.empty() || direct) {
        return;
      }
      g = std::min(g, static_cast<int>(table.size()));
      continue;
    }
    if (direct) {
      return;
    }
    g += 1;
    if (g > static_cast<int>(table.size())) {
      g = 1;
    }
  }
}

}  // namespace

void EnterScores(shell::Context& ctx) {
  RunScores(ctx, nullptr);
}

void EnterScoresOf(shell::Context& ctx, const data::WeekGame& listed) {
  RunScores(ctx, &listed);
}

}  // namespace schedule

// Entering the scores of a week: the game chooser steps through the week's
// games, Enter takes both scores of the shown game in two two-digit fields,
// and accepted scores are written to the game's record at once. The fields
// open with the stored scores of a played game; Esc in the editor leaves
// the game as it is stored.

#include <vector>

#include "data/season_files.h"
#include "data/week_table.h"
#include "platform/colour.h"
#include "schedule/entry_common.h"
#include "schedule/form_editor.h"
#include "schedule/game_entry.h"
#include "schedule/schedule.h"
#include "shell/frames.h"

namespace schedule {

namespace {

// The first row below the game chooser's frame (rows 6 to 12).
constexpr int kBelowTheChooser = 13;

// Both scores of `game` when the editor is accepted; false, with the game
// untouched, when it is left with Esc.
bool TakeScores(shell::Context& ctx, data::GameRecord& game) {
  ctx.screen.SetColour(platform::colours::kScoreFieldLeft);
  ctx.screen.SetColour(platform::colours::kScoreField);
  std::vector<EditField> fields = {{9, 27, 2, kDigits, false, ScoreText(game, game.Score1, 2)},
                                   {9, 52, 2, kDigits, false, ScoreText(game, game.Score2, 2)}};
  if (EditFields(ctx, fields,
                 {platform::colours::kScoreField, platform::colours::kScoreFieldLeft}) ==
      EditEnd::kEscaped) {
    return false;
  }
  game.Score1 = ScoreFromField(fields[0].text);
  game.Score2 = ScoreFromField(fields[1].text);
  return true;
}

}  // namespace

void EnterScores(shell::Context& ctx) {
  shell::ShadeRows(ctx.screen, 5, 15, 2, 55);
  std::vector<data::WeekGame> table;
  if (!LoadSelectedWeek(ctx, table) || table.empty()) {
    return;
  }
  const int count = static_cast<int>(table.size());
  // What the game file holds for each game; an entry is written only over
  // exactly that, so it never lands on a game another copy has changed.
  std::vector<data::GameRecord> stored;
  for (const data::WeekGame& entry : table) {
    stored.push_back(entry.game);
  }
  int g = 1;
  for (;;) {
    DrawGameChooser(ctx.screen, "(ENTER) To Select");
    if (!ChooseGame(ctx, table, g)) {
      return;
    }
    data::WeekGame& entry = table[static_cast<size_t>(g - 1)];
    data::GameRecord& on_file = stored[static_cast<size_t>(g - 1)];
    data::GameRecord typed = entry.game;
    if (TakeScores(ctx, typed)) {
      if (data::Status written = data::WriteGame(ctx.folder, entry.record, typed, &on_file);
          written) {
        on_file = typed;
        entry.game = typed;
      } else {
        // The fields show the stored scores again, above the message.
        ShowChooserGame(ctx.screen, entry, g, ctx.screen);
        ReportWriteFailure(ctx, written, kBelowTheChooser);
      }
    }
    g += 1;
    if (g > count) {
      g = 1;
    }
  }
}

}  // namespace schedule

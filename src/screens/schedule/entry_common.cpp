/*
 * Keeps a loaded week in step with the season's files while the entry screens step through its
 * games and edit them. A week is loaded with a stamp; a later difference in the stamp causes a
 * reload, after which the shown game is matched by identity, since its position may have changed.
 * The table and the stored records run parallel, index for index, because a write passes the
 * stored record as what the screen last read. The chooser draws a game and waits for a key,
 * leaving reloads to its callback, while notices and questions put the screen back afterwards.
 */
#include "schedule/entry_common.h"

#include <cstdlib>

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "data/game_identity.h"
#include "data/game_info.h"
#include "data/season_files.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "shell/frames.h"
#include "shell/load.h"
#include "shell/number_format.h"
#include "shell/wrap.h"

namespace schedule {

// The last cell is `col + cells - 1`: a score at column 27 with 7 cells ends at column 33.
// Blanking the rest wipes a longer figure left by the game shown before.
void PutOver(platform::Screen& screen, int row, int col, std::string_view text, int cells) {
  shell::PutCut(screen, row, col, text, col + cells - 1, shell::Next::kText,
                shell::CutRest::kBlanks);
}

// On a failed read `table` keeps its old contents, so a caller that must not go on with them
// clears it first.
bool LoadSelectedWeek(shell::Context& ctx, std::vector<data::WeekGame>& table) {
  auto games = data::ReadSeasonGames(ctx.season);
  if (!shell::Loaded(ctx, games)) {
    return false;
  }
  table = data::LoadWeekTable(*games, ctx.SelectedWeek);
  return true;
}

bool LoadEntryWeek(shell::Context& ctx, EntryWeek& week) {
  // Stamped before the read: a change made while it reads shows next time.
  week.stamp = ctx.season.Stamp();
  // Cleared before the read because LoadSelectedWeek leaves its table alone on failure; a failed
  // load thus ends with both vectors empty.
  week.table.clear();
  week.stored.clear();
  if (!LoadSelectedWeek(ctx, week.table)) {
    return false;
  }
  for (const data::WeekGame& entry : week.table) {
    week.stored.push_back(entry.game);
  }
  return true;
}

Fresh RefreshEntryWeek(shell::Context& ctx, EntryWeek& week, int& number) {
  if (ctx.season.Stamp() == week.stamp) {
    return Fresh::kSame;
  }
  // Copied out before the reload, which clears the table the game stands in. A number outside the
  // week yields no game, and a successful reload then ends as kGone.
  const std::optional<data::WeekGame> shown =
      number >= 1 && number <= static_cast<int>(week.table.size())
          ? std::optional<data::WeekGame>(week.table[static_cast<size_t>(number - 1)])
          : std::nullopt;
  if (!LoadEntryWeek(ctx, week)) {
    week.table.clear();
    week.stored.clear();
    return Fresh::kUnreadable;
  }
  const int place = shown ? PlaceOfGame(week.table, *shown) : 0;
  if (place > 0) {
    number = place;
    return Fresh::kReadAgain;
  }
  // The inner max keeps the upper bound from falling below 1, which std::clamp does not allow.
  // Number 9 in a week now of 7 games becomes 7; in an empty week it becomes 1, so callers must
  // test the table before indexing with it.
  number = std::clamp(number, 1, std::max(1, static_cast<int>(week.table.size())));
  return Fresh::kGone;
}

// Scans the whole table, as the same teams may fill more than one record. An unmoved game has
// distance 0, which nothing can beat. On a tie the earlier row wins: for old record 10 with
// matches at 8 and then 12, the one at 8 is kept.
int PlaceOfGame(const std::vector<data::WeekGame>& table, const data::WeekGame& game) {
  int found = 0;
  int32_t distance = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    if (!data::SameGame(table[i].game, game.game)) {
      continue;
    }
    const int32_t away = std::abs(table[i].record - game.record);
    if (found == 0 || away < distance) {
      found = static_cast<int>(i) + 1;
      distance = away;
    }
  }
  return found;
}

namespace {

// Puts the screen's cells and cursor back as `saved` and `cursor` hold them.
void PutBack(platform::Screen& screen,
             std::span<const platform::Cell> saved,
             const platform::Cursor& cursor) {
  // The cells are handed to CopyIn as raw bytes, so a change in the size of a cell must stop the
  // build.
  static_assert(sizeof(platform::Cell) == 2, "a cell is a character and an attribute byte");
  screen.CopyIn(0, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(saved.data()),
                                            saved.size_bytes()));
  screen.Locate(cursor.row, cursor.col);
  screen.ShowCursor(cursor.visible);
  screen.SetCursorShape(cursor.shape);
}

}  // namespace

platform::Key ShowNotice(shell::Context& ctx, const std::vector<std::string>& lines, int top) {
  const auto saved = ctx.screen.Cells();
  const platform::Cursor cursor = ctx.screen.CursorState();
  platform::Key key = shell::ShowMessage(ctx, lines, top);
  PutBack(ctx.screen, saved, cursor);
  return key;
}

bool AskYesNo(shell::Context& ctx, int row, int col, std::string_view question) {
  return AskYesNoOrEsc(ctx, row, col, question).value_or(false);
}

std::optional<bool> AskYesNoOrEsc(shell::Context& ctx,
                                  int row,
                                  int col,
                                  std::string_view question) {
  platform::Screen& screen = ctx.screen;
  const auto saved = screen.Cells();
  const platform::Cursor cursor = screen.CursorState();
  screen.SetColour(platform::colours::kWindow);
  // Six extra columns leave three on either side of the text: a 20-character question gets a box
  // 26 wide, with its text starting at `col + 3`.
  shell::DrawBox(screen, row, col, static_cast<int>(question.size()) + 6, 3);
  screen.SetColour(platform::colours::kHeading);
  screen.Put(row + 1, col + 3, question);
  std::optional<bool> answer;
  // Other keys are ignored. Esc leaves `answer` empty, and each way out passes through PutBack.
  for (;;) {
    const platform::Key key = shell::WaitKey(ctx);
    if (key == "y" || key == "Y") {
      answer = true;
      break;
    }
    if (key == "n" || key == "N") {
      answer = false;
      break;
    }
    if (key == platform::key::kEsc) {
      break;
    }
  }
  PutBack(screen, saved, cursor);
  return answer;
}

void ReportWriteFailure(shell::Context& ctx, const data::Status& status, int top) {
  ShowNotice(ctx,
             {"The entry could not be stored in the game file.", status.error(),
              "Nothing stored before has been lost."},
             top);
}

int FindListedGame(shell::Context& ctx, const std::vector<data::WeekGame>& table,
                   const data::WeekGame& listed) {
  const int found = PlaceOfGame(table, listed);
  if (found == 0) {
    // The names come from `listed`, since the table has no row for the game.
    const data::GameRecord& g = listed.game;
    ShowNotice(ctx, {"The game " + std::string(g.Team1.Trimmed()) + " - " +
                         std::string(g.Team2.Trimmed()) + " of week " + std::to_string(g.Week) +
                         " is no longer in the file (another program deleted or changed it)."});
  }
  return found;
}

bool StoreEntry(shell::Context& ctx, data::EntryKind kind, std::vector<data::WeekGame>& table,
                std::vector<data::GameRecord>& stored, int g, const data::GameRecord& edited,
                const std::function<void()>& show_stored, int top, const EntryWrite& write) {
  // `g` must lie within the table; 0 would wrap to a huge index.
  const auto i = static_cast<size_t>(g - 1);
  auto written = write ? write(table[i].record, stored[i], edited)
                       : ctx.season.WriteEntry(kind, table[i].record, stored[i], edited);
  if (written) {
    // The record number may differ from the one passed in. Both copies take the returned game, or
    // the next entry on it would be compared with outdated contents.
    table[i].record = written->record_number;
    table[i].game = written->game;
    stored[i] = written->game;
    return true;
  }
  // Must run before the table is cleared: the score screen's callback reads row `g` from it.
  show_stored();
  ReportWriteFailure(ctx, data::Status::Failure(written.error()), top);
  table.clear();
  stored.clear();
  // If this read fails too, its own message is shown and both vectors stay empty. `g` is not
  // adjusted here, so the caller fits it to the new size.
  if (LoadSelectedWeek(ctx, table)) {
    for (const data::WeekGame& entry : table) {
      stored.push_back(entry.game);
    }
  }
  return false;
}

void DrawGameChooser(platform::Screen& screen, std::string_view action) {
  namespace glyph = shell::glyph;
  screen.SetColour(platform::colours::kDimmed);
  shell::DrawBox(screen, 6, 3, 76, 7);
  screen.Put(
      11, 4,
      std::string(" ") + glyph::kArrowUp + "or" + glyph::kArrowDown + " to Cycle Through Games");
  screen.Put(11, 37, action);
  screen.SetColour(platform::colours::kHeading);
  shell::PutLabels(screen, {{7, 5, "Week:"},
                            {7, 17, "Favorite:"},
                            {7, 42, "Underdog:"},
                            {7, 67, "Line"},
                            {9, 17, "Score:"},
                            {9, 42, "Score:"},
                            {11, 64, "(ESC) To Exit"}});
  screen.SetColour(platform::colours::kWindow);
}

void PutLine(platform::Screen& screen, int row, const data::GameRecord& game) {
  constexpr int kCol = 72;
  // Columns 72 to 77 give 6 cells. Empty text for a game without a line still blanks them,
  // removing the previous game's line.
  PutOver(screen, row, kCol, game.NoLine ? std::string() : shell::Picture(game.Line, "###.#"),
          kEntryLastCol - kCol + 1);
}

void ShowChooserGame(platform::Screen& screen, const data::WeekGame& entry, int number) {
  const data::GameRecord& game = entry.game;
  screen.SetColour(platform::colours::kWindow);
  screen.Put(7, 10, shell::PlainNumber(static_cast<float>(game.Week)));
  screen.Put(9, 5, "Game #:");
  // The game's number ends before the "Score:" label at column 17.
  shell::PutCut(screen, 9, 12, shell::PlainNumber(static_cast<float>(number)), 16,
                shell::Next::kText);
  screen.Put(7, 27, game.Team1.view());
  screen.Put(7, 52, game.Team2.view());
  PutLine(screen, 7, game);
  PutOver(screen, 9, 27, shell::Picture(static_cast<float>(game.Score1), "##"), kScoreCells);
  PutOver(screen, 9, 52, shell::Picture(static_cast<float>(game.Score2), "##"), kScoreCells);
}

bool ChooseGame(shell::Context& ctx,
                const std::vector<data::WeekGame>& table,
                int& number,
                const std::function<void(int number)>& also_show,
                const std::function<void(int& number)>& refresh) {
  number = shell::WrapPosition(number, static_cast<int>(table.size()));
  for (;;) {
    if (refresh) {
      // The callback may refill the very vector `table` refers to, so the empty test, the count
      // and the row lookup all come after it. It must leave `number` within the new table.
      refresh(number);
      if (table.empty()) {
        return false;
      }
    }
    const int count = static_cast<int>(table.size());
    ShowChooserGame(ctx.screen, table[static_cast<size_t>(number - 1)], number);
    if (also_show) {
      also_show(number);
    }
    const int code = shell::WaitCode(ctx);
    // Tested before the step, so leaving with Esc keeps `number` on the game shown.
    if (code == platform::keys::kEsc) {
      return false;
    }
    number = shell::StepUpDown(code, number, count);
    if (code == platform::keys::kEnter) {
      return true;
    }
  }
}

}  // namespace schedule

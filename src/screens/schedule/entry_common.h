#pragma once

// Screen helpers shared by the schedule screens: loading the selected week
// with a message when the game file cannot be read, the message for a write
// that failed, and the game chooser of the score and delete screens.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/result.h"
#include "data/season_files.h"
#include "data/season_stamp.h"
#include "data/week_table.h"
#include "platform/keys.h"
#include "shell/context.h"

namespace schedule {

// Reads the game file (with GAMEINFO.CSV's no-line marks) and fills
// `table` with the games of `SelectedWeek`. False, after a message naming
// the file and the reason, when it cannot be read.
bool LoadSelectedWeek(shell::Context& ctx, std::vector<data::WeekGame>& table);

// The selected week of an entry screen as it shows it: the games, what the
// file held for each when it was read (an entry is written over a game only
// while its own fields there are still these), and the season's stamp taken
// just before that read, so a change made by anything else (another copy,
// an import) is seen before a game is shown again.
struct EntryWeek {
  std::vector<data::WeekGame> table;
  std::vector<data::GameRecord> stored;
  data::SeasonStamp stamp;
};

// Reads the selected week into `week`. False, after a message naming the
// file and the reason, when it cannot be read.
bool LoadEntryWeek(shell::Context& ctx, EntryWeek& week);

// What RefreshEntryWeek found.
enum class Fresh {
  kSame,        // nothing changed since the week was read
  kReadAgain,   // read again; `number` is on its game where that is now
  kGone,        // read again, and the game is no longer there
  kUnreadable,  // the file could not be read: its message shown, the week empty
};

// Reads the week again when the season's files changed since it was read,
// so game `number` (1-based) is shown as it is stored now. `number` follows
// its game to the record nearest its old one that holds it; when the game is
// gone it stays where it was, within the week.
Fresh RefreshEntryWeek(shell::Context& ctx, EntryWeek& week, int& number);

// The place (1-based) in `table` of `game`: its record when that still holds
// the same game (week, teams, site, either side first), else the nearest
// record that does; 0 when none does.
int PlaceOfGame(const std::vector<data::WeekGame>& table, const data::WeekGame& game);

// Shows the reason a write failed and waits for a key; the screen is put back
// as it was, so the feature goes on where it stood.
// The box starts at row `top` (centred for 0), so a screen can keep the
// stored value it shows again in sight beside the message.
void ReportWriteFailure(shell::Context& ctx, const data::Status& status, int top = 0);

// Stores `edited`, the entry made on game `g` (1-based) of `table`, whose
// `stored[g - 1]` is what the file held when the screen read it. A game
// another copy has moved is found where it is now, and only the entry's own
// fields are written. True when stored: the table and `stored` then hold
// what the file holds. False after the reason is shown in full: the week is
// read again, so the screen goes on with what is stored (the table may have
// fewer games, or none). `show_stored` puts the game as it was read back on
// the screen beside the message, whose box starts at row `top` (centred for 0).
// `write` stores the entry in place of data::WriteEntry (Enter Lines stores
// its no-line mark in the same step).
using EntryWrite = std::function<data::Result<data::StoredGame>(
    int32_t record_number, const data::GameRecord& seen, const data::GameRecord& edited)>;
bool StoreEntry(shell::Context& ctx, data::EntryKind kind, std::vector<data::WeekGame>& table,
                std::vector<data::GameRecord>& stored, int g, const data::GameRecord& edited,
                const std::function<void()>& show_stored, int top = 0,
                const EntryWrite& write = {});

// The place (1-based) in `table` of the game `listed` was when a list showed
// it: its record when that still holds the same game (week, teams, site,
// either side first), else the nearest record that does. 0, after a message
// saying so, when another copy has deleted or changed it.
int FindListedGame(shell::Context& ctx, const std::vector<data::WeekGame>& table,
                   const data::WeekGame& listed);

// Shows `lines` in a message box (from row `top`, or centred for 0) and
// waits for a key; the screen, cursor included, is put back as it was.
platform::Key ShowNotice(shell::Context& ctx, const std::vector<std::string>& lines, int top = 0);

// Asks `question` in a box at (row, col) and waits for Y or N; true for Y,
// false for N or Esc. The screen is put back as it was.
bool AskYesNo(shell::Context& ctx, int row, int col, std::string_view question);
// The same question where Esc gives up: nothing after Esc.
std::optional<bool> AskYesNoOrEsc(shell::Context& ctx, int row, int col,
                                  std::string_view question);

// The game chooser's frame in (7,4) on rows 6 to 12, with `action` (such as
// "(ENTER) To Select") at row 11, column 37, and its headings in (14,4).
// Leaves the colours at (15,4).
void DrawGameChooser(platform::Screen& screen, std::string_view action);

// Cells a shown score may cover: a value in the overflow form is longer than
// its picture, and the next game's value must not leave its digits standing.
inline constexpr int kScoreCells = 7;
// The last column inside the entry windows, whose right border stands at
// column 78.
inline constexpr int kEntryLastCol = 77;
// Puts the figure `text` at (row, col) in a field of `cells` cells, cut at
// its edge and blanked after it; a label or the border follows the field.
void PutOver(platform::Screen& screen, int row, int col, std::string_view text, int cells);

// Puts a game's line in "###.#" at (row, 72), the last item before the
// window's right border at column 78; a game without a line shows blanks. A
// line in the overflow form is cut at the border.
void PutLine(platform::Screen& screen, int row, const data::GameRecord& game);

// Game `number` of the chooser in (15,4): week, teams, line and scores.
void ShowChooserGame(platform::Screen& screen, const data::WeekGame& entry, int number);

// Runs the keys of the game chooser drawn by DrawGameChooser over the games
// of `table` (not empty), from game `number`: Up and Down step through the
// games with the wrap rule and the game is shown again before every wait.
// True on Enter, with `number` the game chosen; false on Esc. `also_show`,
// when given, draws what a screen keeps beside the game (such as its total)
// each time the game is shown. `refresh`, when given, is called before each
// showing and may read `table` again (moving `number` with its game); the
// chooser ends (false) when the week has no game left.
bool ChooseGame(shell::Context& ctx,
                const std::vector<data::WeekGame>& table,
                int& number,
                const std::function<void(int number)>& also_show = {},
                const std::function<void(int& number)>& refresh = {});

}  // namespace schedule

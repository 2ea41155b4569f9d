#pragma once

// Windows of every screen: the double-line box, the shading that removes a
// window, the result window for lists, the progress box of long
// computations, and the message box for errors.

#include <array>
#include <chrono>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "platform/screen.h"
#include "shell/context.h"

namespace shell {

// CP437 characters of the frames and hints.
namespace glyph {
inline constexpr char kTopLeft = '\xC9';
inline constexpr char kTopRight = '\xBB';
inline constexpr char kBottomLeft = '\xC8';
inline constexpr char kBottomRight = '\xBC';
inline constexpr char kHorizontal = '\xCD';
inline constexpr char kVertical = '\xBA';
inline constexpr char kTeeLeft = '\xCC';   // ╠
inline constexpr char kTeeRight = '\xB9';  // ╣
inline constexpr char kTeeDown = '\xCB';   // ╦
inline constexpr char kTeeUp = '\xCA';     // ╩
inline constexpr char kLightShade = '\xB0';
inline constexpr char kArrowUp = '\x18';
inline constexpr char kArrowDown = '\x19';
inline constexpr char kTriangleRight = '\x10';
inline constexpr char kTriangleLeft = '\x11';
}  // namespace glyph

// A double-line box with its top-left corner at (row, col), `width` columns
// wide (corners included) and `rows` rows high, drawn row by row in the
// current colours; its inside is cleared to spaces.
void DrawBox(platform::Screen& screen, int row, int col, int width, int rows);

// Overprints `count` cells from (row, col) with the light shade in (9,0);
// the current colours are left at (9,0), as drawing in them leaves them.
void Shade(platform::Screen& screen, int row, int col, int count);
// Shades rows `first` to `last`, `count` cells each from column `col`.
void ShadeRows(platform::Screen& screen, int first, int last, int col, int count);
// Shades the pull-down and the week selector an entry screen opens over:
// rows 5 to 15, 55 cells from column 2.
void ShadeSelectorArea(platform::Screen& screen);

// The box of a feature window over the whole screen: row 5, column 3,
// 75 x 16, in the current colours.
void DrawWindowBox(platform::Screen& screen);

// The result window: a box at row 5, column 3, 75 x 16 in (15,4) whose top
// border has a gap at columns 63-75 holding "(↑↓)To Scroll", and
// "(ESC) To Exit" over the bottom border at column 63, both in (14,4).
// Leaves the colours at (15,4).
void DrawResultWindow(platform::Screen& screen);

// The result window's two hints in (14,4): "(↑↓)To Scroll" at (5, 63) and
// "(ESC) To Exit" at (20, 63), for windows of another shape that carry them.
// Leaves the colours at (15,4).
void DrawScrollHints(platform::Screen& screen);

inline constexpr int kProgressBoxWidth = 20;

// The progress box: 20 x 4 at (row, col) in (15,4) with `label` on its
// second row (column col + 2) in (14,4). Leaves the colours at (15,4).
void DrawProgressBox(platform::Screen& screen, int row, int col, std::string_view label);

// A progress box where a feature shows it, with the layout of its counter
// on the box's third row: n in the plain number format, "Of", and the count,
// each at its column counted from the box's left border; a number too wide
// is cut before "Of" or the border (PutCut).
struct ProgressBox {
  int row = 0;  // top-left corner
  int col = 0;
  std::string_view label;
  int n_col = 0;
  int of_col = 0;
  int count_col = 0;

  // Draws the box with its label (DrawProgressBox); colours left at (15,4).
  void Draw(platform::Screen& screen) const;
  // Prints "n Of count" in (15,4).
  void Count(platform::Screen& screen, int n, int count) const;
  // Step n of count of long work: Count, and the screen shown (see
  // ShowProgressOn), at the first and the last step and about ten times a
  // second between; the steps between leave the counter as it stands.
  void Step(platform::Screen& screen, int n, int count) const;
};

// From now on, progress counters present the screen through `keyboard`
// (nullptr: they only draw), so long work shows its progress box.
void ShowProgressOn(platform::Keyboard* keyboard);

// The progress box over one long step that has no counter of its own (a
// whole-file rewrite, a big file read again): drawn and shown at once when
// made, and the screen put back as it was, cursor included, when it goes,
// so the screen that follows is drawn exactly as it would be without it.
class BusyBox {
 public:
  BusyBox(Context& ctx, std::string_view label);
  ~BusyBox();
  BusyBox(const BusyBox&) = delete;
  BusyBox& operator=(const BusyBox&) = delete;

 private:
  platform::Screen& screen_;
  std::array<platform::Cell, platform::kRows * platform::kCols> saved_;
  platform::Cursor cursor_;
  platform::Colour colour_;
};

// The record counter of the rankings, the reports and Power picks.
inline constexpr ProgressBox kRecordProgress{5, 42, "Processing DATA", 1, 8, 11};
// Their team counter, redrawn with the box before each team's pass.
inline constexpr ProgressBox kTeamProgress{5, 42, "Processing DATA", 2, 6, 8};
// The game counter of QUICK Predict and Check Predictions.
inline constexpr ProgressBox kGameProgress{13, 6, "Processing", 2, 7, 10};

// One column of a list's headings: its heading and the dashes under it.
struct ColumnHeading {
  int col;
  std::string_view heading;
  std::string_view rule;  // empty: a dash under each character of the heading
};

// Prints each heading at (row, col) and its rule at (row + 1, col), in the
// current colours.
void DrawColumnHeadings(platform::Screen& screen, int row, std::span<const ColumnHeading> columns);

// A fixed text of a screen (a field's label, a key hint) and its place.
struct Label {
  int row;
  int col;
  std::string_view text;
};
// Prints each label at its place, in the current colours, in the order given.
void PutLabels(platform::Screen& screen, std::initializer_list<Label> labels);

// The frame of a list page: the result window, `hint` over its top border
// at column 5 (none when empty) and the headings on rows 6 and 7, all in
// (14,4). Leaves the colours at (15,4).
void DrawListFrame(platform::Screen& screen,
                   std::string_view hint,
                   std::span<const ColumnHeading> headings);

// Puts the figure `text` in its field, columns `col` to `last_col`, as
// FitFigure fits it: a figure too wide for its field shows in the overflow
// form, cut at the field's edge, and never runs into the next field or over
// a window's border. `next` says what follows the field: another figure, or
// a name, a label or a border, which a whole figure may touch. With
// CutRest::kBlanks the rest of the field is blanked, so a shorter figure
// leaves nothing of a wider one drawn there before.
enum class Next { kFigure, kText };
enum class CutRest { kLeft, kBlanks };
void PutCut(platform::Screen& screen,
            int row,
            int col,
            std::string_view text,
            int last_col,
            Next next = Next::kFigure,
            CutRest rest = CutRest::kLeft);

// A message box in (15,4) with the lines in (14,4), waiting for one key.
// Used for errors a user should read (a file that cannot be read or written).
// Long lines are wrapped at spaces over as many rows as they need, and
// control characters in them are shown ("^["). The box is centred on row 12,
// or starts at row `top` when that is given (moved up as far as it must to
// fit the screen).
platform::Key ShowMessage(Context& ctx, const std::vector<std::string>& lines, int top = 0);
// The message's lines as the box shows them: CP437, `width` columns at most.
std::vector<std::string> WrapMessage(const std::vector<std::string>& lines, size_t width);

// The box of a wait that may last (another copy's lock, the printer): its
// heading over "at most N s more; (ESC) gives up", in (15,4) at rows 10-14.
class WaitBox {
 public:
  WaitBox(Context& ctx, std::string heading);
  ~WaitBox();
  WaitBox(const WaitBox&) = delete;
  WaitBox& operator=(const WaitBox&) = delete;

  // Shows the box with the time `left` and reads the keys typed meanwhile
  // (Ctrl+C ends the program); false when one of them was Esc.
  bool Show(std::chrono::milliseconds left);
  // Puts the screen back as it was before the box first showed.
  void Close();

 private:
  Context& ctx_;
  std::string heading_;
  std::optional<platform::Screen> saved_;
};

// From now on, a write of ctx's season that waits for another copy's lock
// shows a WaitBox saying so (Esc gives up) and puts the screen back when the
// wait ends (the season's options hold the report).
void WatchLockWaits(Context& ctx);
// From now on, a big side file of ctx's season parsed for a screen shows the
// progress box meanwhile (BusyBox), on `ctx`'s screen.
void WatchLongReads(Context& ctx);

}  // namespace shell

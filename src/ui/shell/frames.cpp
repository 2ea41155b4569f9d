/*
 * Draws the boxes, list frames and counters by writing CP437 strings into the cells of a Screen.
 * Long work reports through ProgressBox::Step, which draws on the steps ProgressDue lets through
 * and presents them with the keyboard given to ShowProgressOn. BusyBox and WaitBox cover the
 * screen for a while and put it back, whereas ShowMessage restores just the colours and leaves its
 * box standing. WatchLongReads and WatchLockWaits hang those two boxes on callbacks in the
 * season's options, so the Context must live until the callbacks are cleared.
 */
#include "shell/frames.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "data/game_info.h"
#include "data/season_files.h"
#include "platform/colour.h"
#include "shell/number_format.h"
#include "text/cp437.h"

namespace shell {

using platform::Screen;
namespace colours = platform::colours;

void DrawBox(Screen& screen, int row, int col, int width, int rows) {
  // The borders take two columns, so a width of 20 leaves 18. The floor of 0 keeps a negative
  // length from becoming a huge string size.
  const int inner = std::max(width - 2, 0);
  for (int r = 0; r < rows; ++r) {
    std::string line;
    if (r == 0) {
      line = std::string(1, glyph::kTopLeft) + std::string(inner, glyph::kHorizontal) +
             glyph::kTopRight;
    } else if (r == rows - 1) {
      line = std::string(1, glyph::kBottomLeft) + std::string(inner, glyph::kHorizontal) +
             glyph::kBottomRight;
    } else {
      line = std::string(1, glyph::kVertical) + std::string(inner, ' ') + glyph::kVertical;
    }
    screen.Put(row + r, col, line);
  }
}

void PutCut(Screen& screen,
            int row,
            int col,
            std::string_view text,
            int last_col,
            Next next,
            CutRest rest) {
  const int width = std::max(last_col - col + 1, 0);
  std::string shown = FitFigure(text, width, next == Next::kText);
  if (rest == CutRest::kBlanks) {
    shown.resize(static_cast<size_t>(width), ' ');
  }
  screen.Put(row, col, shown);
}

void Shade(Screen& screen, int row, int col, int count) {
  screen.SetColour(colours::kShade);
  screen.Put(row, col, std::string(static_cast<size_t>(std::max(count, 0)), glyph::kLightShade));
}

void ShadeRows(Screen& screen, int first, int last, int col, int count) {
  for (int row = first; row <= last; ++row) {
    Shade(screen, row, col, count);
  }
}

void ShadeSelectorArea(Screen& screen) {
  ShadeRows(screen, 5, 15, 2, 55);
}

void DrawWindowBox(Screen& screen) {
  DrawBox(screen, 5, 3, 75, 16);
}

void DrawResultWindow(Screen& screen) {
  screen.SetColour(colours::kWindow);
  DrawWindowBox(screen);
  // The corner and 59 bars fill columns 3 to 62, the 13 blanks columns 63 to 75, and the last two
  // characters 76 and 77. The scroll hint is 13 characters long and fills the gap exactly.
  screen.Put(5, 3,
             std::string(1, glyph::kTopLeft) + std::string(59, glyph::kHorizontal) +
                 std::string(13, ' ') + glyph::kHorizontal + glyph::kTopRight);
  DrawScrollHints(screen);
}

void DrawScrollHints(Screen& screen) {
  screen.SetColour(colours::kHeading);
  screen.Put(5, 63, std::string("(") + glyph::kArrowUp + glyph::kArrowDown + ")To Scroll");
  screen.Put(20, 63, "(ESC) To Exit");
  screen.SetColour(colours::kWindow);
}

void DrawProgressBox(Screen& screen, int row, int col, std::string_view label) {
  screen.SetColour(colours::kWindow);
  DrawBox(screen, row, col, kProgressBoxWidth, 4);
  screen.SetColour(colours::kHeading);
  screen.Put(row + 1, col + 2, label);
  screen.SetColour(colours::kWindow);
}

void ProgressBox::Draw(Screen& screen) const {
  DrawProgressBox(screen, row, col, label);
}

namespace {

// Where long work shows its progress: the keyboard of the running program,
// whose Show presents the screen at once.
platform::Keyboard* g_progress_keyboard = nullptr;

// A counter is drawn and shown about ten times a second, and always at its
// first and last step: drawing it for each of a million records would take
// longer than the work it counts.
bool ProgressDue(int n, int count) {
  using Clock = std::chrono::steady_clock;
  // Both statics are shared by all counters. A new counter is not held back by the one before,
  // because its first step is drawn whatever the time and restarts the interval.
  static Clock::time_point last_shown;
  static int calls = 0;
  if (n <= 1 || n >= count) {
    last_shown = Clock::now();
    return true;
  }
  // A counter of a few hundred steps (weeks, teams) reads the clock at each.
  if (count > 256 && ++calls % 256 != 0) {
    return false;
  }
  const Clock::time_point now = Clock::now();
  if (now - last_shown < std::chrono::milliseconds(100)) {
    return false;
  }
  last_shown = now;
  return true;
}

}  // namespace

void ShowProgressOn(platform::Keyboard* keyboard) {
  g_progress_keyboard = keyboard;
}

// For kRecordProgress, at column 42, n may fill columns 43 to 49, "Of" stands at 50, and the count
// may fill 53 to 60, just inside the border at 61.
void ProgressBox::Count(Screen& screen, int n, int count) const {
  screen.SetColour(colours::kWindow);
  // Each number ends before "Of", or inside the box's right border.
  PutCut(screen, row + 2, col + n_col, PlainNumber(n), col + of_col - 1, Next::kText);
  screen.Put(row + 2, col + of_col, "Of");
  PutCut(screen, row + 2, col + count_col, PlainNumber(count), col + kProgressBoxWidth - 2,
         Next::kText);
}

void ProgressBox::Step(Screen& screen, int n, int count) const {
  // Set before the test, so the colours after a step are the same whether or not it was drawn.
  screen.SetColour(colours::kWindow);
  if (!ProgressDue(n, count)) {
    return;
  }
  Count(screen, n, count);
  if (g_progress_keyboard != nullptr) {
    g_progress_keyboard->Show();
  }
}

// The members save the cells, cursor and colour before the body draws; saved any later, the box
// itself would come back in the destructor.
BusyBox::BusyBox(Context& ctx, std::string_view label)
    : screen_(ctx.screen),
      saved_(ctx.screen.Cells()),
      cursor_(ctx.screen.CursorState()),
      colour_(ctx.screen.CurrentColour()) {
  DrawProgressBox(screen_, 13, 30, label);
  ctx.keyboard.Show();
}

BusyBox::~BusyBox() {
  static_assert(sizeof(platform::Cell) == 2, "a cell is a character and an attribute byte");
  // The cells go back as raw bytes from offset 0, hence the size check above. They hold neither
  // the cursor nor the current colour, so those are set separately.
  screen_.CopyIn(0, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(saved_.data()),
                                             saved_.size() * sizeof(platform::Cell)));
  screen_.Locate(cursor_.row, cursor_.col);
  screen_.ShowCursor(cursor_.visible);
  screen_.SetCursorShape(cursor_.shape);
  screen_.SetColour(colour_);
}

void PutLabels(Screen& screen, std::initializer_list<Label> labels) {
  for (const Label& label : labels) {
    screen.Put(label.row, label.col, label.text);
  }
}

void DrawColumnHeadings(Screen& screen, int row, std::span<const ColumnHeading> columns) {
  for (const ColumnHeading& column : columns) {
    screen.Put(row, column.col, column.heading);
    if (column.rule.empty()) {
      screen.Put(row + 1, column.col, std::string(column.heading.size(), '-'));
    } else {
      screen.Put(row + 1, column.col, column.rule);
    }
  }
}

void DrawListFrame(Screen& screen, std::string_view hint, std::span<const ColumnHeading> headings) {
  DrawResultWindow(screen);
  screen.SetColour(colours::kHeading);
  if (!hint.empty()) {
    screen.Put(5, 5, hint);
  }
  DrawColumnHeadings(screen, 6, headings);
  screen.SetColour(colours::kWindow);
}

// `width` must be at least 1, so that each pass of the loop takes something off the line. An empty
// line still gives one empty row.
std::vector<std::string> WrapMessage(const std::vector<std::string>& lines, size_t width) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    // Messages may quote file names or data: their control characters are
    // shown, names of the records keep their CP437 letters, and every cell
    // goes through the CP437 map.
    std::string rest = text::Utf8ToCp437(text::VisibleMessageText(line));
    while (rest.size() > width) {
      // The search includes index `width` itself, so a word ending exactly at the edge stays
      // whole: "hello world" at width 5 gives "hello" and "world".
      size_t cut = rest.rfind(' ', width);
      if (cut == std::string::npos || cut == 0) {
        cut = width;  // a word longer than the box is split
      }
      out.push_back(rest.substr(0, cut));
      const size_t next = rest.find_first_not_of(' ', cut);
      rest.erase(0, next == std::string::npos ? rest.size() : next);
    }
    out.push_back(rest);
  }
  return out;
}

platform::Key ShowMessage(Context& ctx, const std::vector<std::string>& lines, int top_row) {
  Screen& screen = ctx.screen;
  const platform::Colour saved = screen.CurrentColour();
  const int width = 62;
  std::vector<std::string> text = WrapMessage(lines, static_cast<size_t>(width - 4));
  // The box fits the screen; a message longer than that (pages of file
  // names, a path of a thousand characters) keeps its first lines and its
  // last, where the reason is, with "..." for the lines between.
  constexpr size_t kMostLines = 19;
  if (text.size() > kMostLines) {
    // Nine lines at each end and the "..." make 19; a message of 30 lines loses the 12 in the
    // middle.
    constexpr size_t kHead = kMostLines / 2;
    constexpr size_t kTail = kMostLines - kHead - 1;
    text.erase(text.begin() + kHead, text.end() - kTail);
    text.insert(text.begin() + kHead, "...");
  }
  // Two borders, a blank row and the prompt add 4. When centred, one line gives 5 rows from row
  // 10, and the longest message 23 rows from row 3.
  const int rows = static_cast<int>(text.size()) + 4;
  const int top = top_row > 0 ? std::max(1, std::min(top_row, platform::kRows + 1 - rows))
                              : std::max(3, 12 - rows / 2);
  screen.SetColour(colours::kWindow);
  DrawBox(screen, top, 10, width, rows);
  screen.SetColour(colours::kHeading);
  for (size_t i = 0; i < text.size(); ++i) {
    screen.Put(top + 1 + static_cast<int>(i), 12, text[i]);
  }
  screen.SetColour(colours::kWindow);
  screen.Put(top + rows - 2, 12, "Press any key to go on");
  screen.SetColour(saved);
  return ctx.keyboard.Wait();
}

WaitBox::WaitBox(Context& ctx, std::string heading) : ctx_(ctx), heading_(std::move(heading)) {}

WaitBox::~WaitBox() {
  Close();
}

bool WaitBox::Show(std::chrono::milliseconds left) {
  // Saved on the first call of a wait only, since a later call would save a screen with the box on
  // it.
  if (!saved_.has_value()) {
    saved_ = ctx_.screen;
  }
  Screen& screen = ctx_.screen;
  const platform::Colour colour = screen.CurrentColour();
  // Rounded up to whole seconds: 1 ms left shows 1, 1001 ms show 2, and an overrun shows 0.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::max(left, std::chrono::milliseconds(0)) +
                           std::chrono::milliseconds(999))
                           .count();
  screen.SetColour(colours::kWindow);
  DrawBox(screen, 10, 10, 62, 5);
  screen.SetColour(colours::kHeading);
  screen.Put(11, 12, heading_);
  screen.SetColour(colours::kWindow);
  screen.Put(12, 12, "at most " + std::to_string(seconds) + " s more; (ESC) gives up");
  screen.SetColour(colour);
  ctx_.keyboard.Show();
  // Keys typed meanwhile are read (Ctrl+C ends the program), and only Esc
  // means something here.
  while (std::optional<platform::Key> key = ctx_.keyboard.Poll()) {
    if (platform::MenuKeyCode(*key) == platform::keys::kEsc) {
      return false;
    }
  }
  return true;
}

// Dropping the copy makes a second Close, such as the destructor's, do nothing, and lets the next
// wait save the screen as it then is.
void WaitBox::Close() {
  if (saved_.has_value()) {
    ctx_.screen = *saved_;
    saved_.reset();
  }
}

void WatchLongReads(Context& ctx) {
  // A BusyBox can be neither copied nor moved, so it is built inside a shared optional, and copies
  // of the callback act on the same box.
  auto busy = std::make_shared<std::optional<BusyBox>>();
  ctx.season.options().long_read = [&ctx, busy](bool begun) {
    if (begun) {
      busy->emplace(ctx, "Processing DATA");
    } else {
      busy->reset();
    }
  };
}

void WatchLockWaits(Context& ctx) {
  auto box =
      std::make_shared<WaitBox>(ctx, "Waiting for another copy of the program to finish writing");
  // Read once, here: a limit changed in the options later does not reach the box. With a limit of
  // 10 s and 3 s waited, it says 7.
  const std::chrono::milliseconds limit = ctx.season.options().lock_wait_limit;
  ctx.season.options().lock_wait = {
      [box, limit](std::chrono::milliseconds waited) { return box->Show(limit - waited); },
      [box] { box->Close(); }};
}

}  // namespace shell

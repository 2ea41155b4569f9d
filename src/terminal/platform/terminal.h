#pragma once

// The terminal back end, the only code that knows ncursesw. It presents the
// cell screen (sending only the cells that changed since the last frame),
// turns terminal bytes into PC keys, and restores the terminal on every way
// out: a normal end, Ctrl+C, every signal that ends a process, a terminal
// that closed, an exception or std::terminate. Ctrl+Z suspends the program
// with the terminal given back; `fg` draws the screen again. Where the terminal has fewer than 16
// colours, bright foregrounds are bold; without colours, highlights reverse.

#include <deque>
#include <memory>
#include <span>
#include <string>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/terminal_input.h"

struct screen;  // the curses screen, kept opaque here

namespace platform {

// Thrown out of a wait when the program is to end at once: Ctrl+C or a
// signal. `signal` is the signal number (SIGINT for Ctrl+C).
struct ProgramInterrupted {
  int signal;
};

class Terminal : public Keyboard {
 public:
  // Takes over the terminal for `screen`. Returns nullptr and sets *error
  // when standard input or output is not a terminal or the terminal type
  // cannot position the cursor.
  static std::unique_ptr<Terminal> Start(const Screen& screen, std::string* error);
  ~Terminal() override;

  Key Wait() override;
  void WaitPending() override;
  std::optional<Key> Poll() override;
  void Beep() override;
  void Show() override;

  // Draws the changed cells and the cursor. Shows a message instead while
  // the terminal is smaller than 80 x 25.
  void Present();
  // Gives the terminal back (idempotent).
  void Stop();
  // The bytes that clear the terminal's screen and put the cursor at its
  // top left, for text written after Stop. Terminals that ignore the
  // alternate screen keep the program's last screen until it is cleared.
  const std::string& ClearScreenText() const { return clear_screen_; }

 private:
  explicit Terminal(const Screen& screen) : screen_(screen) {}
  bool Init(std::string* error);
  // Reads what the terminal has sent, waiting at most `timeout_ms`.
  void ReadInput(int timeout_ms);
  // Gives the terminal back, stops until `fg`, and draws everything again.
  void Suspend();
  bool TooSmall() const;
  void ShowTooSmall();

  const Screen& screen_;
  ::screen* curses_screen_ = nullptr;
  const char* set_shape_ = nullptr;    // terminfo Ss: cursor shape, or nullptr
  const char* reset_shape_ = nullptr;  // terminfo Se
  bool shape_set_ = false;
  std::string clear_screen_;
  Screen last_;
  bool last_valid_ = false;
  Cursor last_cursor_;
  bool cursor_valid_ = false;
  bool stopped_ = true;
  bool many_colours_ = false;
  bool has_colours_ = false;
  std::string pending_bytes_;
  std::deque<Key> keys_;
  int escape_delay_ms_ = kDefaultEscapeDelayMs;  // ESCDELAY's, read at the start
};

// The cells of rows first_row..last_row, columns first_col..last_col, as text
// for a terminal in its normal state: colours as SGR sequences and every cell
// through the CP437 map, one line per row, indented to first_col. This
// leaves the program's last box behind where the terminal drops its screen.
std::string RowsAsTerminalText(const Screen& screen,
                               int first_row,
                               int last_row,
                               int first_col,
                               int last_col);

// Installs the handlers of every signal that ends a process (the waiting
// Terminal then ends the program in good order; when the program is busy the
// handler restores the terminal itself), of the faults (terminal restored,
// then their own action) and of SIGTSTP (suspend with the terminal given
// back). SIGXFSZ is ignored, so an over-long write fails with a message.
void InstallSignalHandlers();

// A function the handlers call before they restore the terminal and end the
// program at once, with async-signal-safe calls only (removing temporary
// files, for one).
void SetSignalCleanup(void (*cleanup)());

// The signals whose default action ends the process and that a handler can
// catch (the faults and abort aside): the one list the full-screen program
// and the subcommands catch.
std::span<const int> EndingSignals();

}  // namespace platform

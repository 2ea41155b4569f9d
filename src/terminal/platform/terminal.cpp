#include "platform/terminal.h"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/terminal_input.h"
#include "text/cp437.h"

namespace platform {

namespace {

volatile std::sig_atomic_t g_signal = 0;
// The terminal state before the program took it over, for the handlers.
struct termios g_saved_termios;
bool g_have_termios = false;
// The program's own terminal state, to take the terminal again after `fg`.
struct termios g_program_termios;
bool g_have_program_termios = false;
// Bytes that give the terminal back: leave the alternate screen, show the
// cursor, reset colours. Filled in before the handlers can run.
char g_restore[256];
size_t g_restore_len = 0;
// Bytes that take it again after a suspension: the alternate screen, the
// cursor hidden.
char g_resume[128];
size_t g_resume_len = 0;
volatile std::sig_atomic_t g_in_wait = 0;
// Set while the program holds the terminal, so the emergency restore runs
// only then.
volatile std::sig_atomic_t g_holding = 0;
// Ctrl+Z arrived while the program waited for a key: the wait suspends.
volatile std::sig_atomic_t g_suspend = 0;
// The program went on after a suspension that began while it was busy, so
// the whole screen has to be drawn again.
volatile std::sig_atomic_t g_redraw = 0;
void (*g_cleanup)() = nullptr;

// The signals whose default action ends the process. The faults and abort
// keep their default action (and a core dump) once the terminal is back.
constexpr int kEndingSignals[] = {SIGINT,    SIGTERM, SIGHUP,  SIGPIPE,   SIGQUIT, SIGUSR1,
                                  SIGUSR2,   SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
                                  SIGPWR,    SIGSTKFLT};
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP, SIGABRT};
struct sigaction g_fault_before[NSIG];

void WriteAll(const char* bytes, size_t len) {
  while (len > 0) {
    const ssize_t n = write(STDOUT_FILENO, bytes, len);
    if (n <= 0) {
      return;
    }
    bytes += n;
    len -= static_cast<size_t>(n);
  }
}

// Gives the terminal back with nothing but async-signal-safe calls: the
// saved terminal modes and the bytes that undo the program's screen.
void RestoreAtOnce() {
  if (!g_holding) {
    return;
  }
  g_holding = 0;
  WriteAll(g_restore, g_restore_len);
  if (g_have_termios) {
    tcsetattr(STDIN_FILENO, TCSADRAIN, &g_saved_termios);
  }
}

void Unblock(int sig) {
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, sig);
  sigprocmask(SIG_UNBLOCK, &one, nullptr);
}

void OnSignal(int sig) {
  if (g_in_wait && g_signal == 0) {
    // The program is waiting for a key: the wait ends it in good order.
    g_signal = sig;
    return;
  }
  // Busy, or a second signal: give the terminal back from here and end.
  if (g_cleanup != nullptr) {
    g_cleanup();
  }
  RestoreAtOnce();
  _exit(128 + sig);
}

void OnFault(int sig, siginfo_t* info, void*) {
  if (g_cleanup != nullptr) {
    g_cleanup();
  }
  RestoreAtOnce();
  sigaction(sig, &g_fault_before[sig], nullptr);
  if (info == nullptr || info->si_code <= 0) {
    // Sent, not caused: send it again to the action it had before.
    Unblock(sig);
    raise(sig);
  }
  // A fault happens again when the handler returns, now with that action.
}

void OnStop(int);

void InstallStopHandler() {
  struct sigaction sa {};
  sa.sa_handler = OnStop;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &sa, nullptr);
}

// Stops the process group as the terminal's Ctrl+Z does and returns after
// `fg`. Async-signal-safe.
void StopHere(bool whole_group) {
  signal(SIGTSTP, SIG_DFL);
  Unblock(SIGTSTP);
  if (whole_group) {
    kill(0, SIGTSTP);
  } else {
    raise(SIGTSTP);
  }
  InstallStopHandler();
}

void OnStop(int) {
  if (g_in_wait) {
    g_suspend = 1;
    return;
  }
  // Busy: hand the terminal back from here, stop, and take it again.
  const int saved_errno = errno;
  const bool held = g_holding;
  RestoreAtOnce();
  StopHere(false);
  if (held) {
    if (g_have_program_termios) {
      tcsetattr(STDIN_FILENO, TCSADRAIN, &g_program_termios);
    }
    WriteAll(g_resume, g_resume_len);
    g_holding = 1;
    g_redraw = 1;
  }
  errno = saved_errno;
}

// A failure that escapes everything still leaves a usable terminal.
[[noreturn]] void OnTerminate() {
  if (g_cleanup != nullptr) {
    g_cleanup();
  }
  RestoreAtOnce();
  const char message[] = "varsitron: ended by an internal failure\n";
  ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
  (void)ignored;
  std::abort();
}

// A terminfo string capability, or nullptr when the terminal has none.
const char* Capability(const char* name) {
  const char* cap = tigetstr(const_cast<char*>(name));
  if (cap == nullptr || cap == reinterpret_cast<char*>(-1) || *cap == '\0') {
    return nullptr;
  }
  return cap;
}

// How long a wait for a key lasts before the loop looks at signals and the
// terminal's size again.
constexpr int kIdleWaitMs = 200;

// True when standard input has hung up or closed.
bool TerminalGone() {
  struct pollfd in {};
  in.fd = STDIN_FILENO;
  in.events = POLLIN;
  return ::poll(&in, 1, 0) > 0 && (in.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// DECSCUSR shapes; the PC's cursor blinks.
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;

// PC colour numbers to curses colour numbers.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

template <size_t kSize>
void AppendCapability(char (&bytes)[kSize], size_t& len, const char* cap) {
  if (cap == nullptr) {
    return;
  }
  const size_t cap_len = std::strlen(cap);
  if (len + cap_len < kSize) {
    std::memcpy(bytes + len, cap, cap_len);
    len += cap_len;
  }
}

void AppendRestore(const char* cap) {
  AppendCapability(g_restore, g_restore_len, cap);
}

}  // namespace

void InstallSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : kEndingSignals) {
    sigaction(sig, &sa, nullptr);
  }
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) {
    sigaction(sig, &sa, nullptr);
  }
  struct sigaction fault {};
  fault.sa_sigaction = OnFault;
  fault.sa_flags = SA_SIGINFO;
  sigemptyset(&fault.sa_mask);
  for (int sig : kFaultSignals) {
    sigaction(sig, &fault, &g_fault_before[sig]);
  }
  InstallStopHandler();
  // A write beyond the file size limit then fails with a message instead
  // of ending the program.
  signal(SIGXFSZ, SIG_IGN);
}

void SetSignalCleanup(void (*cleanup)()) {
  g_cleanup = cleanup;
}

std::span<const int> EndingSignals() {
  return kEndingSignals;
}

std::unique_ptr<Terminal> Terminal::Start(const Screen& screen, std::string* error) {
  std::unique_ptr<Terminal> terminal(new Terminal(screen));
  if (!terminal->Init(error)) {
    return nullptr;
  }
  return terminal;
}

bool Terminal::Init(std::string* error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    *error = "standard input and output must be a terminal";
    return false;
  }
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
    // The screen's glyphs need a UTF-8 locale; C.UTF-8 is always there.
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  // How long the rest of an escape sequence may take to arrive before the
  // ESC that began it is the Esc key: ESCDELAY, as other terminal programs
  // read it, for a slow remote link.
  escape_delay_ms_ = EscapeDelayMs(std::getenv("ESCDELAY"));
  // The locale serves the terminal's characters only: every figure on the
  // screen and in the files written is written with a point.
  std::setlocale(LC_NUMERIC, "C");
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    *error = "TERM is not set, so the terminal type is unknown";
    return false;
  }
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
    *error = std::string("the terminal type '") + term + "' is not known";
    return false;
  }
  const bool can_move = Capability("cup") != nullptr;
  del_curterm(cur_term);
  if (!can_move) {
    *error = std::string("the terminal type '") + term + "' cannot position the cursor";
    return false;
  }
  if (tcgetattr(STDIN_FILENO, &g_saved_termios) == 0) {
    g_have_termios = true;
  }
  curses_screen_ = newterm(nullptr, stdout, stdin);
  if (curses_screen_ == nullptr) {
    *error = std::string("the terminal type '") + term + "' cannot be used";
    return false;
  }
  stopped_ = false;
  g_holding = 1;
  raw();  // Ctrl+S and Ctrl+Q arrive as keys
  noecho();
  nonl();
  // Ctrl+C, Ctrl+Z and Ctrl+\ stay signals, so they act even while the
  // program computes and reads no keys.
  if (struct termios modes {}; tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_lflag |= ISIG;
    tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
    def_prog_mode();
    g_program_termios = modes;
    g_have_program_termios = true;
  }
  keypad(stdscr, FALSE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  curs_set(0);
  if (has_colors()) {
    start_color();
    has_colours_ = true;
    many_colours_ = COLORS >= 16 && COLOR_PAIRS >= 129;
    if (many_colours_) {
      for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 16; ++fg) {
          const short cfg = static_cast<short>(kCursesColour[fg & 7] + (fg >= 8 ? 8 : 0));
          init_pair(static_cast<short>(1 + bg * 16 + fg), cfg, kCursesColour[bg]);
        }
      }
    } else {
      // Pair 0 is the terminal's own light grey on black; the others are
      // numbered so that (7,0) falls on it.
      for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 8; ++fg) {
          const int pair = bg * 8 + (7 - fg);
          if (pair > 0 && pair < COLOR_PAIRS) {
            init_pair(static_cast<short>(pair), kCursesColour[fg], kCursesColour[bg]);
          }
        }
      }
    }
  }
  set_shape_ = Capability("Ss");
  reset_shape_ = Capability("Se");
  const char* clear = Capability("clear");
  clear_screen_ = clear != nullptr ? clear : "\033[H\033[2J";
  g_restore_len = 0;
  AppendRestore(Capability("sgr0"));
  AppendRestore(reset_shape_);
  AppendRestore(Capability("cnorm"));
  AppendRestore(Capability("rmcup"));
  g_resume_len = 0;
  AppendCapability(g_resume, g_resume_len, Capability("smcup"));
  AppendCapability(g_resume, g_resume_len, Capability("civis"));
  InstallSignalHandlers();
  std::set_terminate(OnTerminate);
  return true;
}

Terminal::~Terminal() {
  Stop();
}

void Terminal::Stop() {
  if (stopped_) {
    return;
  }
  stopped_ = true;
  if (reset_shape_ != nullptr && shape_set_) {
    putp(reset_shape_);
  }
  curs_set(1);
  endwin();
  g_holding = 0;
  if (g_have_termios) {
    tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_termios);
  }
  delscreen(curses_screen_);
  curses_screen_ = nullptr;
}

bool Terminal::TooSmall() const {
  return LINES < kRows || COLS < kCols;
}

void Terminal::ShowTooSmall() {
  erase();
  attrset(A_NORMAL);
  const std::string message[] = {
      "Varsitron needs a terminal of 80 columns by 25 rows.",
      "This one has " + std::to_string(COLS) + " columns by " + std::to_string(LINES) + " rows.",
      "Make the window larger to go on.",
  };
  int row = 0;
  for (const std::string& line : message) {
    mvaddnstr(row++, 0, line.c_str(), COLS);
  }
  curs_set(0);
  refresh();
  last_valid_ = false;
  cursor_valid_ = false;
}

void Terminal::Present() {
  if (stopped_) {
    return;
  }
  if (g_redraw) {
    g_redraw = 0;
    last_valid_ = false;
    cursor_valid_ = false;
  }
  if (TooSmall()) {
    ShowTooSmall();
    return;
  }
  if (!last_valid_) {
    clearok(curscr, TRUE);
  }
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      const Cell& cell = screen_.At(row, col);
      if (last_valid_ && last_.At(row, col) == cell) {
        continue;
      }
      const Colour colour = Colour::FromAttr(cell.attr);
      wchar_t glyph[2] = {static_cast<wchar_t>(text::Cp437ToUnicode(cell.ch)), 0};
      attr_t attrs = A_NORMAL;
      short pair = 0;
      if (many_colours_) {
        pair = static_cast<short>(1 + colour.bg * 16 + colour.fg);
      } else if (has_colours_) {
        pair = static_cast<short>(colour.bg * 8 + (7 - (colour.fg & 7)));
        if (pair >= COLOR_PAIRS) {
          pair = 0;
        }
        if (colour.fg >= 8) {
          attrs |= A_BOLD;
        }
      } else {
        // Without colours, black and blue backgrounds (the main screen, the
        // menus) stay normal and the others (highlights, windows) are shown
        // reversed, so a highlight still stands out; bright is bold.
        if (colour.bg != 0 && colour.bg != 1) {
          attrs |= A_REVERSE;
        }
        if (colour.fg >= 8) {
          attrs |= A_BOLD;
        }
      }
      cchar_t cc;
      setcchar(&cc, glyph, attrs, pair, nullptr);
      mvadd_wch(row - 1, col - 1, &cc);
    }
  }
  last_ = screen_;
  last_valid_ = true;
  const Cursor& cursor = screen_.CursorState();
  if (!cursor_valid_ || !(cursor == last_cursor_)) {
    const bool block = cursor.shape == CursorShape::kBlock;
    if (!cursor.visible) {
      curs_set(0);
    } else if (set_shape_ != nullptr) {
      // The terminal sets the shape itself; "very visible" would only make
      // it blink on some terminals.
      putp(tiparm(set_shape_, block ? kBlinkingBlock : kBlinkingUnderline));
      shape_set_ = true;
      curs_set(1);
    } else {
      // Where the terminal cannot set the shape, its "very visible" cursor
      // is the block (the Linux console) and the normal one the underline.
      curs_set(block ? 2 : 1);
    }
    last_cursor_ = cursor;
    cursor_valid_ = true;
  }
  if (cursor.visible) {
    move(cursor.row - 1, std::min(cursor.col, kCols) - 1);
  }
  refresh();
}

void Terminal::ReadInput(int timeout_ms) {
  g_in_wait = 1;
  if (g_signal != 0) {
    g_in_wait = 0;
    throw ProgramInterrupted{g_signal};
  }
  timeout(timeout_ms);
  int ch = getch();
  g_in_wait = 0;
  if (g_signal != 0) {
    throw ProgramInterrupted{g_signal};
  }
  if (g_suspend) {
    Suspend();
  }
  if (ch == ERR && TerminalGone()) {
    // Nothing will ever be typed again: end as a hang-up does, rather than
    // wait on a closed terminal for ever.
    throw ProgramInterrupted{SIGHUP};
  }
  bool got = false;
  while (ch != ERR) {
    if (ch == KEY_RESIZE) {
      last_valid_ = false;
      Present();
    } else if (ch >= 0 && ch < 256) {
      pending_bytes_ += static_cast<char>(ch);
      got = true;
    }
    timeout(0);
    ch = getch();
  }
  // A lone ESC (or an unfinished sequence) with nothing after it within the
  // wait is taken as it stands.
  const bool flush = !got;
  if (pending_bytes_.empty()) {
    return;
  }
  ParsedInput parsed = ParseTerminalInput(pending_bytes_, flush);
  pending_bytes_.erase(0, parsed.consumed);
  if (parsed.interrupt) {
    throw ProgramInterrupted{SIGINT};
  }
  if (parsed.suspend) {
    Suspend();
  }
  if (TooSmall()) {
    return;  // keys typed blind are dropped
  }
  for (Key& key : parsed.keys) {
    keys_.push_back(std::move(key));
  }
}

void Terminal::Suspend() {
  g_suspend = 0;
  if (reset_shape_ != nullptr && shape_set_) {
    putp(reset_shape_);
  }
  curs_set(1);
  endwin();
  g_holding = 0;
  StopHere(true);
  // Back after `fg`: curses takes the terminal again at the next refresh,
  // and everything is drawn anew (the shell has written over the screen).
  g_holding = 1;
  refresh();
  last_valid_ = false;
  cursor_valid_ = false;
  Present();
}

void Terminal::Show() {
  Present();
  ReadInput(0);
}

Key Terminal::Wait() {
  WaitPending();
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void Terminal::WaitPending() {
  Present();
  while (keys_.empty()) {
    const bool was_small = TooSmall();
    ReadInput(pending_bytes_.empty() ? kIdleWaitMs : escape_delay_ms_);
    if (was_small != TooSmall() || (TooSmall() && keys_.empty())) {
      Present();
    }
  }
}

std::optional<Key> Terminal::Poll() {
  if (keys_.empty()) {
    ReadInput(0);
  }
  if (keys_.empty()) {
    return std::nullopt;
  }
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void Terminal::Beep() {
  beep();
}

std::string RowsAsTerminalText(const Screen& screen,
                               int first_row,
                               int last_row,
                               int first_col,
                               int last_col) {
  std::string out;
  for (int row = first_row; row <= last_row; ++row) {
    out.append(static_cast<size_t>(std::max(first_col - 1, 0)), ' ');
    int last_attr = -1;
    for (int col = first_col; col <= last_col; ++col) {
      const Cell& cell = screen.At(row, col);
      if (cell.attr != last_attr) {
        const Colour colour = Colour::FromAttr(cell.attr);
        const int fg = kCursesColour[colour.fg & 7] + (colour.fg >= 8 ? 90 : 30);
        const int bg = kCursesColour[colour.bg & 7] + 40;
        out += "\033[0;" + std::to_string(fg) + ";" + std::to_string(bg) + "m";
        last_attr = cell.attr;
      }
      out += text::EncodeUtf8(text::Cp437ToUnicode(cell.ch));
    }
    out += "\033[0m\n";
  }
  return out;
}

}  // namespace platform

// The Week Board: the rows of reports::WeekBoardTable drawn in the layout
// the text form shares (week_board_lines.h). The board is computed once; a
// bet placed or a freeze reads only BETS.DB again, and the stakes, marks
// and frozen state follow.

#include "predict/week_board_screen.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "bets/bets_screen.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "predict/frozen_picks.h"
#include "predict/margin_season_screen.h"
#include "predict/pick_value_cells.h"
#include "predict/week_board.h"
#include "predict/week_board_lines.h"
#include "reports/margin_rows.h"
#include "schedule/entry_common.h"
#include "shell/frames.h"
#include "shell/load.h"
#include "shell/wrap.h"
#include "text/cp437.h"

namespace predict {

namespace {

namespace colours = platform::colours;
namespace keys = platform::keys;
using platform::Screen;

constexpr int kGamesPerPage = 6;  // two lines each, rows 8 to 19
constexpr int kFirstRow = 8;
constexpr int kStatusLast = 61;  // the bottom border's text ends before "(ESC) To Exit"

struct BoardState {
  MarginSeason season;
  WeekBoard board;
  reports::ReportTable table;
  int current = 1;     // 1..games, the highlighted game
  bool value = false;  // F1: each pick's value at its price instead of the picks
};

// Puts a game's two lines on the screen from `row`.
class ScreenOut : public BoardLineOut {
 public:
  ScreenOut(Screen& screen, int row) : screen_(screen), row_(row) {}
  void Text(int line, int col, std::string_view text) override {
    screen_.Put(row_ + line, col,
                text::Utf8ToCp437Reversibly(text).value_or(text::Utf8ToCp437(text)));
  }
  void Figure(int line, int col, std::string_view figure, int last) override {
    shell::PutCut(screen_, row_ + line, col, figure, last);
  }

 private:
  Screen& screen_;
  int row_;
};

// The value view's columns: each team, its line's pick, and the pick's
// price, fair price, EV%, Edge% and stake as the pick screens' value views
// show them (pick_value_cells.h).
constexpr int kValuePickCol = 23;
constexpr int kValueCol = 39;
constexpr shell::ColumnHeading kValueColumns[] = {{5, "ST", ""},
                                                  {8, "Team", ""},
                                                  {kValuePickCol, "Pick", ""},
                                                  {kValueCol, "Price", ""},
                                                  {kValueCol + kValueFieldStep, "Fair", ""},
                                                  {kValueCol + 2 * kValueFieldStep, "EV%", ""},
                                                  {kValueCol + 3 * kValueFieldStep, "Edge%", ""},
                                                  {kValueCol + 4 * kValueFieldStep, "Stake", ""}};

// A game's two value lines: the site letters and teams as the board shows
// them, then the spread pick's value on the first, the over/under pick's
// on the second.
void DrawValueGame(Screen& screen, const BoardState& s, size_t i, int row) {
  ScreenOut out(screen, row);
  LayOutBoardTeams(s.table, i, out);
  const BoardGame& g = s.board.games[i];
  out.Text(0, kValuePickCol, reports::CellString(s.table.At(i, "spread_pick")));
  if (g.margin_value.spread) {
    PutPickValue(screen, row, kValueCol, *g.margin_value.spread);
  }
  out.Text(1, kValuePickCol, reports::CellString(s.table.At(i, "total_pick")));
  if (g.total_value) {
    PutPickValue(screen, row + 1, kValueCol, *g.total_value);
  }
}

void Draw(Screen& screen, const BoardState& s) {
  if (s.value) {
    shell::DrawListFrame(screen, "Value  (F1) Picks  (ENTER) Bet  (F3) Freeze Picks",
                         kValueColumns);
  } else {
    shell::DrawListFrame(screen, "(ENTER) Bet  (F1) Value  (F3) Freeze Picks", BoardColumns());
  }
  screen.SetColour(colours::kHeading);
  screen.Put(20, 5, BoardStatus(s.table).substr(0, kStatusLast - 4));
  const int count = static_cast<int>(s.table.rows.size());
  if (count == 0) {
    screen.Put(8, 13, s.table.notice);
    screen.SetColour(colours::kWindow);
    return;
  }
  const int first = (s.current - 1) / kGamesPerPage * kGamesPerPage + 1;
  for (int i = first; i < first + kGamesPerPage && i <= count; ++i) {
    const int row = kFirstRow + 2 * (i - first);
    screen.SetColour(i == s.current ? colours::kListCursor : colours::kWindow);
    screen.Put(row, 4, std::string(73, ' '));
    screen.Put(row + 1, 4, std::string(73, ' '));
    if (s.value) {
      DrawValueGame(screen, s, static_cast<size_t>(i - 1), row);
    } else {
      ScreenOut out(screen, row);
      LayOutBoardGame(s.table, static_cast<size_t>(i - 1), out);
    }
  }
  screen.SetColour(colours::kWindow);
}

// BETS.DB read again after a bet or a freeze; a file that cannot be read
// is said, and the board keeps what it showed.
void Refresh(shell::Context& ctx, BoardState& s) {
  const data::Status read = RefreshWeekBoard(ctx.season, s.season, s.board);
  if (!shell::Loaded(ctx, read)) {
    return;
  }
  s.table = reports::WeekBoardTable(s.board);
}

void Freeze(shell::Context& ctx, BoardState& s) {
  const std::string week = std::to_string(s.board.week);
  if (!s.board.frozen.empty()) {
    schedule::ShowNotice(ctx, {"Week " + week + " was frozen at " + s.board.frozen + " (UTC).",
                               "Freezing again keeps the first picks."});
    return;
  }
  const data::Result<int> stored =
      FreezePicks(ctx.season, s.season, s.board.week, std::chrono::system_clock::now(), false);
  if (!stored) {
    schedule::ShowNotice(ctx, {"The picks were not frozen:", stored.error()});
  } else {
    schedule::ShowNotice(ctx, {"Week " + week + ": " + std::to_string(*stored) +
                               " picks frozen in " + std::string(data::kBetsFileName) + "."});
  }
  Refresh(ctx, s);
}

}  // namespace

void ShowWeekBoard(shell::Context& ctx) {
  auto season = LoadMarginSeasonShown(ctx);
  if (!season) {
    return;
  }
  BoardState s;
  s.season = std::move(*season);
  auto board = MakeWeekBoard(ctx.season, s.season, ctx.SelectedWeek);
  if (!shell::Loaded(ctx, board)) {
    return;
  }
  s.board = std::move(*board);
  s.table = reports::WeekBoardTable(s.board);
  for (;;) {
    Draw(ctx.screen, s);
    const int code = shell::WaitCode(ctx);
    const int count = static_cast<int>(s.table.rows.size());
    // A week without games shows its notice until any key; Esc on the
    // value view goes back to the picks.
    if (code == keys::kEsc && s.value) {
      s.value = false;
      continue;
    }
    if (code == keys::kEsc || count == 0) {
      return;
    }
    switch (code) {
      case keys::kEnter:
        if (bets::EnterBet(ctx, s.board.games[static_cast<size_t>(s.current - 1)].game)) {
          Refresh(ctx, s);
        }
        break;
      case keys::kF1:
        s.value = !s.value;
        break;
      case keys::kF3:
        Freeze(ctx, s);
        break;
      case keys::kPgDn:
        s.current = std::min(count, s.current + kGamesPerPage);
        break;
      case keys::kPgUp:
        s.current = std::max(1, s.current - kGamesPerPage);
        break;
      default:
        s.current = shell::StepUpDown(code, s.current, count);
        break;
    }
  }
}

}  // namespace predict

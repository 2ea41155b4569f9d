/*
 * Shows the selected week's games one at a time, each as two side-by-side panels with the teams'
 * earlier results. ShowGameMatchUps reads the season and the week table once, then loops: it
 * builds the match-up of the current game, hands it to RunMatchUp and steps to another game by the
 * move that comes back. RunMatchUp runs a paged list whose drawing and key hooks share one
 * MatchUpState; the key hook stores the move there before it leaves the list.
 */
#include "teams/match_ups_screen.h"

#include <string>
#include <vector>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/week_table.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "shell/frames.h"
#include "shell/load.h"
#include "shell/number_format.h"
#include "shell/paged_list.h"
#include "shell/wrap.h"
#include "teams/match_ups.h"
#include "teams/next_hint.h"

namespace teams {

namespace {

namespace colours = platform::colours;
namespace keys = platform::keys;
using platform::Screen;
namespace glyph = shell::glyph;

constexpr int kHistoryRows = 11;  // row indexes a page holds, rows 9 to 19
constexpr int kFirstHistoryRow = 9;

// The columns of one panel: week, site, line, opponent, PF, PA, and the
// last column inside the panel.
struct PanelColumns {
  int week;
  int site;
  int line;
  int opponent;
  int pf;
  int pa;
  int last;
};
// Headings stand one column right of the integers, whose sign position
// comes first; the right panel's week starts under its heading.
constexpr PanelColumns kLeftHeadings{3, 6, 10, 16, 32, 36, 39};
constexpr PanelColumns kRightHeadings{42, 46, 50, 56, 72, 76, 79};
constexpr PanelColumns kLeftValues{2, 6, 10, 16, 31, 35, 39};
constexpr PanelColumns kRightValues{42, 46, 50, 56, 71, 75, 79};

// kNone is what remains when the list ends without Left or Right, and it ends the whole screen.
enum class GameMove { kNone, kNext, kPrevious };

struct MatchUpState {
  // Not owned: points into the week table of ShowGameMatchUps, which outlives the state.
  const data::GameRecord* game = nullptr;
  MatchUp match_up;
  GameMove move = GameMove::kNone;
};

void DrawHeadings(Screen& screen, const PanelColumns& at) {
  const shell::ColumnHeading columns[] = {
      {at.week, "WK", "--"},     {at.site, "ST", "--"},
      {at.line, "Line", "----"}, {at.opponent, "Opponent", "--------"},
      {at.pf, "PF", "--"},       {at.pa, "PA", "--"}};
  shell::DrawColumnHeadings(screen, 7, columns);
}

void DrawFrame(Screen& screen, const MatchUpState& state) {
  screen.SetColour(colours::kWindow);
  // The box covers rows 5 to 20 (5 + 16 - 1), so it must come first: the tees at column 40 and the
  // hint in row 5 are written over its border.
  shell::DrawBox(screen, 5, 1, 80, 16);
  screen.Put(5, 40, std::string(1, glyph::kTeeDown));
  for (int row = 6; row <= 19; ++row) {
    screen.Put(row, 40, std::string(1, glyph::kVertical));
  }
  screen.Put(20, 40, std::string(1, glyph::kTeeUp));
  screen.SetColour(colours::kDimmed);
  screen.Put(5, 3, NextHint("Game"));
  shell::DrawScrollHints(screen);
  screen.SetColour(colours::kHeading);
  DrawHeadings(screen, kLeftHeadings);
  DrawHeadings(screen, kRightHeadings);
  screen.Put(6, 18, state.game->Team1.view());
  screen.Put(6, 55, state.game->Team2.view());
  screen.SetColour(colours::kWindow);
}

void DrawEntry(Screen& screen,
               const std::vector<HistoryEntry>& history,
               int index,
               int row,
               const PanelColumns& at) {
  // The list counts from 1 and serves both panels, whose histories can differ in length. Index 4
  // against a history of 3 games draws nothing, while the other panel may still have a row there.
  if (index > static_cast<int>(history.size())) {
    return;
  }
  const HistoryEntry& entry = history[static_cast<size_t>(index - 1)];
  // Each figure's field ends one column before the next field starts: the left panel's week has
  // columns 2 to 5, as the site stands at 6.
  shell::PutCut(screen, row, at.week, shell::PlainNumber(entry.HistWeek), at.site - 1,
                shell::Next::kText);
  screen.Put(row, at.site, std::string(1, entry.HistSite));
  // A game without a line keeps the column blank, so the stored figure can't be mistaken for a
  // real line.
  if (!entry.HistNoLine) {
    shell::PutCut(screen, row, at.line, shell::PlainNumber(entry.HistLine), at.opponent - 1,
                  shell::Next::kText);
  }
  screen.Put(row, at.opponent, entry.HistOpponent.view());
  shell::PutCut(screen, row, at.pf, shell::PlainNumber(entry.HistPF), at.pa - 1);
  shell::PutCut(screen, row, at.pa, shell::PlainNumber(entry.HistPA), at.last, shell::Next::kText);
}

void DrawRow(Screen& screen, const MatchUpState& state, int index, int row) {
  screen.SetColour(colours::kWindow);
  DrawEntry(screen, state.match_up.left, index, row, kLeftValues);
  DrawEntry(screen, state.match_up.right, index, row, kRightValues);
}

// Left and Right leave the list so that the next game's histories, and
// their row count, are built afresh.
shell::PagedKey MatchUpKey(MatchUpState& state, int code) {
  if (code == keys::kRight) {
    state.move = GameMove::kNext;
    return shell::PagedKey::kLeave;
  }
  if (code == keys::kLeft) {
    state.move = GameMove::kPrevious;
    return shell::PagedKey::kLeave;
  }
  return shell::PagedKey::kIgnore;
}

// Shows one game's match-up until a key leaves it; returns the move asked.
GameMove RunMatchUp(shell::Context& ctx, const data::GameRecord& game, MatchUp match_up) {
  MatchUpState state;
  state.game = &game;
  state.match_up = std::move(match_up);
  shell::PagedList list;
  // Counted from the state's copy, as the parameter has been moved from by now.
  list.count = state.match_up.Rows();
  list.page_size = kHistoryRows;
  list.first_row = kFirstHistoryRow;
  list.draw_frame = [&] { DrawFrame(ctx.screen, state); };
  list.draw_row = [&](int index, int row) { DrawRow(ctx.screen, state, index, row); };
  list.on_key = [&](int code) { return MatchUpKey(state, code); };
  if (list.count == 0) {
    // Without rows the list draws nothing: the empty panels still show.
    DrawFrame(ctx.screen, state);
  }
  shell::RunPagedList(ctx, list);
  return state.move;
}

}  // namespace

void ShowGameMatchUps(shell::Context& ctx) {
  const auto games = data::ReadSeasonGames(ctx.season);
  if (!shell::Loaded(ctx, games)) {
    return;
  }
  const std::vector<data::WeekGame> week = data::LoadWeekTable(*games, ctx.SelectedWeek);
  // Past this point the week has a game, which the index below and the wrap both rely on.
  if (week.empty()) {
    return;
  }
  const int game_count = static_cast<int>(week.size());
  int current = 1;
  for (;;) {
    const data::GameRecord& game = week[static_cast<size_t>(current - 1)].game;
    const MatchUp match_up = BuildMatchUp(*games, game.Team1, game.Team2, ctx.SelectedWeek);
    // Each call starts a new state with kNone, so an earlier Left or Right can't carry over to the
    // next game.
    switch (RunMatchUp(ctx, game, match_up)) {
      case GameMove::kNone:
        return;
      case GameMove::kNext:
        // Positions count from 1: with 10 games, Right on game 10 asks for 11 and wraps to 1.
        current = shell::WrapPosition(current + 1, game_count);
        break;
      case GameMove::kPrevious:
        current = shell::WrapPosition(current - 1, game_count);
        break;
    }
  }
}

}  // namespace teams

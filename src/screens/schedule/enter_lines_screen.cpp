// Entering the lines of a week: for one game, or for every game with F10,
// the user names the favourite (turning the game round when it is Team2)
// and types the points it gives. Each accepted game is written back to its
// own record before the next one is asked; Esc at the favourite or in the
// line box ends the pass and leaves that game as it is stored. N marks the
// shown game as one without a line (kept in GAMEINFO.CSV); entering a line
// takes the mark away. Each game is shown as the file holds it when it is
// shown: the week is read again whenever the season's files changed.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/week_table.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "schedule/entry_common.h"
#include "schedule/game_entry.h"
#include "schedule/schedule.h"
#include "shell/field_number.h"
#include "shell/form_editor.h"
#include "shell/frames.h"
#include "shell/number_format.h"
#include "shell/wrap.h"

namespace schedule {

namespace {

namespace keys = platform::keys;
namespace glyph = shell::glyph;

struct LinesState {
  // A line is written over the same game, wherever it is now, and only
  // while its line there is still the one the screen read.
  EntryWeek week;
  int current = 1;  // 1..table size
};

int TableSize(const LinesState& s) {
  return static_cast<int>(s.week.table.size());
}

void DrawSelectionWindow(platform::Screen& screen) {
  screen.SetColour(platform::colours::kDimmed);
  shell::DrawBox(screen, 5, 3, 76, 5);
  screen.Put(8, 4,
             std::string(" ") + glyph::kArrowUp + "or" + glyph::kArrowDown +
                 " to Cycle Through Games    (F10) To Enter All Games    (N) No Line");
  screen.SetColour(platform::colours::kHeading);
  screen.Put(6, 5, "Week:");
  screen.Put(6, 17, "Favorite:");
  screen.Put(6, 42, "Underdog:");
  screen.Put(6, 67, "Line");
}

void ShowGame(platform::Screen& screen, const data::GameRecord& game) {
  screen.SetColour(platform::colours::kWindow);
  screen.Put(6, 10, shell::PlainNumber(static_cast<float>(game.Week)));
  screen.Put(6, 27, game.Team1.view());
  screen.Put(6, 52, game.Team2.view());
  PutLine(screen, 6, game);
}

// The favourite box: Up/Left and Down/Right move between the two teams,
// Enter names the chosen one, Esc names none (false). The choice starts at
// the favourite of the stored line. A game that cannot be turned round
// keeps Team1 as its favourite.
bool NameFavourite(shell::Context& ctx, data::GameRecord& game) {
  platform::Screen& screen = ctx.screen;
  screen.SetColour(platform::colours::kPanel);
  shell::DrawBox(screen, 11, 20, 42, 3);
  screen.Put(12, 63, std::string(1, glyph::kTriangleLeft) + " Select Favorite");
  int choice = FavouriteOf(game);
  ctx.keyboard.DiscardPending();
  for (;;) {
    screen.SetColour(platform::colours::kPanel);
    screen.Put(12, 22, game.Team1.view());
    screen.Put(12, 40, "VS");
    screen.Put(12, 46, game.Team2.view());
    screen.SetColour(platform::colours::kHeading);
    screen.Put(12, choice == 1 ? 22 : 46, (choice == 1 ? game.Team1 : game.Team2).view());
    const int code = shell::WaitCode(ctx);
    if (code == keys::kUp || code == keys::kLeft) {
      choice = shell::WrapPosition(choice - 1, 2);
    } else if (code == keys::kDown || code == keys::kRight) {
      choice = shell::WrapPosition(choice + 1, 2);
    } else if (code == keys::kEsc) {
      return false;
    } else if (code == keys::kEnter) {
      if (choice == 1 || TurnRound(game)) {
        return true;
      }
    }
  }
}

// The line box: the points the favourite gives, stored negated. It opens
// with the stored points; a line above the most a favourite may give is
// refused with a note on the box's lower border and the field stays open.
// Accepted as it opened over points it could not hold exactly, the stored
// points stand. False, with the line untouched, when the box is left with
// Esc.
bool TakeLine(shell::Context& ctx, data::GameRecord& game) {
  platform::Screen& screen = ctx.screen;
  screen.SetColour(platform::colours::kPanel);
  shell::DrawBox(screen, 15, 32, 20, 3);
  screen.Put(16, 34, "Enter Line:");
  // A line of more than four characters (imported quarter points, "34.25",
  // or a hand-made 7.3333 rounded to "7.333") takes the fifth cell the box
  // has beside the field; every other line fits the field's four.
  const FieldOpening opening = PointsGivenText(game, 5);
  const int width = opening.text.size() > 4 ? 5 : 4;
  std::vector<shell::EditField> fields = {
      {16, 46, width, shell::kSignedReal, false, opening.text}};
  for (;;) {
    if (shell::EditFields(ctx, fields,
                          {platform::colours::kLineField, platform::colours::kLineFieldLeft}) ==
        shell::EditEnd::kEscaped) {
      return false;
    }
    const float typed = KeepsStored(opening, fields[0].text)
                            ? std::fabs(game.Line)
                            : shell::FieldNumber(fields[0].text);
    if (!LineTooLarge(typed)) {
      game.Line = LineFromTyped(typed);
      game.NoLine = false;
      return true;
    }
    screen.SetColour(platform::colours::kHeading);
    screen.Put(17, 33, " 99.5 at most ");
    screen.SetColour(platform::colours::kPanel);
  }
}

// Stores `game` as the entry made on game `g` and keeps GAMEINFO.CSV's
// no-line mark in step with it, in one step. False when it could not be
// stored: the message has been shown and the week read again.
bool StoreGame(shell::Context& ctx, LinesState& s, int g, const data::GameRecord& game) {
  const bool mark_changes = game.NoLine != s.week.stored[static_cast<size_t>(g - 1)].NoLine;
  const auto show_stored = [&] {
    shell::ShadeRows(ctx.screen, 15, 17, 32, 22);
    ShowGame(ctx.screen, s.week.table[static_cast<size_t>(g - 1)].game);
  };
  data::Status marked = data::Ok();
  const auto write = [&](int32_t record, const data::GameRecord& seen,
                         const data::GameRecord& edited) {
    // GAMEINFO.CSV is rewritten whole with the mark: long work on a big season.
    std::optional<shell::BusyBox> busy;
    if (mark_changes) {
      busy.emplace(ctx, "Processing DATA");
    }
    return data::StoreLineEntry(ctx.season, record, seen, edited, &marked);
  };
  if (!StoreEntry(ctx, data::EntryKind::kLine, s.week.table, s.week.stored, g, game, show_stored,
                  0, write)) {
    return false;
  }
  data::WeekGame& entry = s.week.table[static_cast<size_t>(g - 1)];
  if (!marked) {
    // The record holds the new line; the mark could not follow.
    entry.game.NoLine = !game.NoLine;
    s.week.stored[static_cast<size_t>(g - 1)].NoLine = !game.NoLine;
    shell::ShadeRows(ctx.screen, 15, 17, 32, 22);
    ShowGame(ctx.screen, entry.game);
    ReportWriteFailure(ctx, marked);
  }
  return true;
}

// Favourite and line for games `from` to `to`, or for the whole week (F10);
// each accepted game is stored at once, and each is shown again as stored
// when the files changed meanwhile. Esc ends the pass at the game it was
// pressed on.
void RunPass(shell::Context& ctx, LinesState& s, int from, int to, bool whole_week = false) {
  int last = to;
  for (int g = from; g <= to; ++g) {
    if (RefreshEntryWeek(ctx, s.week, g) != Fresh::kSame) {
      to = whole_week ? TableSize(s) : std::min(to, TableSize(s));
      if (g > to || s.week.table.empty()) {
        last = g;
        break;
      }
      ShowGame(ctx.screen, s.week.table[static_cast<size_t>(g - 1)].game);
    }
    data::GameRecord game = s.week.table[static_cast<size_t>(g - 1)].game;
    if (!NameFavourite(ctx, game) || !TakeLine(ctx, game)) {
      last = g;
      break;
    }
    if (!StoreGame(ctx, s, g, game)) {
      // The week was read again and its games may have moved: the pass
      // ends here, on what is stored.
      last = g;
      to = g;
    }
    shell::ShadeRows(ctx.screen, 15, 17, 32, 22);
    if (g < to) {
      ShowGame(ctx.screen, s.week.table[static_cast<size_t>(g)].game);
    }
  }
  shell::Shade(ctx.screen, 11, 18, 62);
  shell::Shade(ctx.screen, 12, 18, 62);
  shell::Shade(ctx.screen, 13, 18, 60);
  shell::ShadeRows(ctx.screen, 15, 17, 32, 22);
  s.current = last + 1;
}

// N: the shown game had no line. Its Line becomes 0 and GAMEINFO.CSV marks it.
// False when it could not be stored and the week was read again.
bool MarkNoLine(shell::Context& ctx, LinesState& s) {
  data::GameRecord game = s.week.table[static_cast<size_t>(s.current - 1)].game;
  if (game.NoLine) {
    return true;
  }
  game.Line = 0.0f;
  game.NoLine = true;
  return StoreGame(ctx, s, s.current, game);
}

}  // namespace

namespace {

// The entry from the menus (`listed` null: the game chooser), or of the one
// game `listed` (a list's row) alone.
void RunLines(shell::Context& ctx, const data::WeekGame* listed) {
  shell::ShadeSelectorArea(ctx.screen);
  LinesState s;
  if (!LoadEntryWeek(ctx, s.week) || s.week.table.empty()) {
    return;
  }
  // Started on one game, the entry takes that game's favourite and line at
  // once and returns.
  const bool direct = listed != nullptr;
  if (direct) {
    // Found again where another copy has moved it; gone, it is said so.
    s.current = FindListedGame(ctx, s.week.table, *listed);
    if (s.current == 0) {
      return;
    }
  }
  for (;;) {
    if (s.week.table.empty()) {
      return;
    }
    DrawSelectionWindow(ctx.screen);
    if (s.current <= 0 || s.current > TableSize(s)) {
      s.current = 1;
    }
    if (direct) {
      // The list's game as it is stored now; gone since, it is said so.
      const data::WeekGame chosen = s.week.table[static_cast<size_t>(s.current - 1)];
      const Fresh fresh = RefreshEntryWeek(ctx, s.week, s.current);
      if (fresh == Fresh::kUnreadable ||
          (fresh == Fresh::kGone && FindListedGame(ctx, s.week.table, chosen) == 0)) {
        return;
      }
      ShowGame(ctx.screen, s.week.table[static_cast<size_t>(s.current - 1)].game);
      RunPass(ctx, s, s.current, s.current);
      return;
    }
    for (bool pass = false; !pass;) {
      if (RefreshEntryWeek(ctx, s.week, s.current) == Fresh::kUnreadable ||
          s.week.table.empty()) {
        return;
      }
      ShowGame(ctx.screen, s.week.table[static_cast<size_t>(s.current - 1)].game);
      const int code = shell::WaitCode(ctx);
      s.current = shell::StepUpDown(code, s.current, TableSize(s));
      if (code == keys::kEsc) {
        return;
      } else if (code == keys::kEnter) {
        RunPass(ctx, s, s.current, s.current);
        pass = true;
      } else if (code == keys::kF10) {
        RunPass(ctx, s, 1, TableSize(s), true);
        pass = true;
      } else if (code == 'n' || code == 'N') {
        pass = !MarkNoLine(ctx, s);
      }
    }
  }
}

}  // namespace

void EnterLines(shell::Context& ctx) {
  RunLines(ctx, nullptr);
}

void EnterLinesOf(shell::Context& ctx, const data::WeekGame& listed) {
  RunLines(ctx, &listed);
}

}  // namespace schedule

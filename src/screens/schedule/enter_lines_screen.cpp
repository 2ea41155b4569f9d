// Entering the lines of a week: for one game, or for every game with F10,
// the user names the favourite (turning the game round when it is Team2)
// and types the points it gives. Each game is written back to its own
// record before the next one is asked.

#include <string>
#include <vector>

#include "data/season_files.h"
#include "data/week_table.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "schedule/entry_common.h"
#include "schedule/form_editor.h"
#include "schedule/game_entry.h"
#include "schedule/schedule.h"
#include "shell/frames.h"
#include "shell/number_format.h"
#include "shell/wrap.h"

namespace schedule {

namespace {

namespace keys = platform::keys;
namespace glyph = shell::glyph;

constexpr platform::Colour kGreyOnRed{7, 4};
constexpr platform::Colour kWhiteOnBlue{15, 1};

struct LinesState {
  std::vector<data::WeekGame> table;
  // What the game file holds for each game; a line is written only over
  // exactly that, so it never lands on a game another copy has changed.
  std::vector<data::GameRecord> stored;
  int current = 1;  // 1..table size
  // The screen as the selection window was last drawn, under the shown line.
  platform::Screen window;
};

int TableSize(const LinesState& s) {
  return static_cast<int>(s.table.size());
}

void DrawSelectionWindow(platform::Screen& screen) {
  screen.SetColour(kGreyOnRed);
  shell::DrawBox(screen, 5, 3, 76, 5);
  screen.Put(8, 4,
             std::string(" ") + glyph::kArrowUp + "or" + glyph::kArrowDown +
                 " to Cycle Through Games    (F10) To Enter All Games");
  screen.SetColour(platform::colours::kHeading);
  screen.Put(6, 5, "Week:");
  screen.Put(6, 17, "Favorite:");
  screen.Put(6, 42, "Underdog:");
  screen.Put(6, 67, "Line");
}

void ShowGame(platform::Screen& screen,
              const data::GameRecord& game,
              const platform::Screen& window) {
  screen.SetColour(platform::colours::kWindow);
  screen.Put(6, 10, shell::PlainNumber(static_cast<float>(game.Week)));
  screen.Put(6, 27, game.Team1.view());
  screen.Put(6, 52, game.Team2.view());
  PutLine(screen, 6, game.Line, window);
}

// The favourite box: Up/Left and Down/Right move between the two teams,
// Enter names the chosen one. A game that cannot be turned round keeps
// Team1 as its favourite.
void NameFavourite(shell::Context& ctx, data::GameRecord& game) {
  platform::Screen& screen = ctx.screen;
  screen.SetColour(kWhiteOnBlue);
  shell::DrawBox(screen, 11, 20, 42, 3);
  screen.Put(12, 63, std::string(1, glyph::kTriangleLeft) + " Select Favorite");
  int choice = 1;
  ctx.keyboard.DiscardPending();
  for (;;) {
    screen.SetColour(kWhiteOnBlue);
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
    } else if (code == keys::kEnter) {
      if (choice == 1 || TurnRound(game)) {
        return;
      }
    }
  }
}

// The line box: the points the favourite gives, stored negated.
void TakeLine(shell::Context& ctx, data::GameRecord& game) {
  platform::Screen& screen = ctx.screen;
  screen.SetColour(kWhiteOnBlue);
  shell::DrawBox(screen, 15, 32, 20, 3);
  screen.Put(16, 34, "Enter Line:");
  std::vector<EditField> fields = {{16, 46, 4, kSignedReal, false, " "}};
  EditFields(ctx, fields, {{12, 0}, {0, 12}});
  game.Line = LineFromField(fields[0].text);
}

// Favourite and line for games `from` to `to`; each is stored at once.
void RunPass(shell::Context& ctx, LinesState& s, int from, int to) {
  for (int g = from; g <= to; ++g) {
    data::WeekGame& entry = s.table[static_cast<size_t>(g - 1)];
    NameFavourite(ctx, entry.game);
    TakeLine(ctx, entry.game);
    data::GameRecord& on_file = s.stored[static_cast<size_t>(g - 1)];
    if (data::Status written = data::WriteGame(ctx.folder, entry.record, entry.game, &on_file);
        written) {
      on_file = entry.game;
    } else {
      ReportWriteFailure(ctx, written);
    }
    shell::ShadeRows(ctx.screen, 15, 17, 32, 22);
    if (g < to) {
      ShowGame(ctx.screen, s.table[static_cast<size_t>(g)].game, s.window);
    }
  }
  shell::Shade(ctx.screen, 11, 18, 62);
  shell::Shade(ctx.screen, 12, 18, 62);
  shell::Shade(ctx.screen, 13, 18, 60);
  shell::ShadeRows(ctx.screen, 15, 17, 32, 22);
  s.current = to + 1;
}

}  // namespace

void EnterLines(shell::Context& ctx) {
  shell::ShadeRows(ctx.screen, 5, 15, 2, 55);
  LinesState s;
  if (!LoadSelectedWeek(ctx, s.table) || s.table.empty()) {
    return;
  }
  for (const data::WeekGame& entry : s.table) {
    s.stored.push_back(entry.game);
  }
  for (;;) {
    DrawSelectionWindow(ctx.screen);
    s.window = ctx.screen;
    if (s.current <= 0 || s.current > TableSize(s)) {
      s.current = 1;
    }
    for (bool pass = false; !pass;) {
      ShowGame(ctx.screen, s.table[static_cast<size_t>(s.current - 1)].game, s.window);
      const int code = shell::WaitCode(ctx);
      s.current = shell::StepUpDown(code, s.current, TableSize(s));
      if (code == keys::kEsc) {
        return;
      } else if (code == keys::kEnter) {
        RunPass(ctx, s, s.current, s.current);
        pass = true;
      } else if (code == keys::kF10) {
        RunPass(ctx, s, 1, TableSize(s));
        pass = true;
      }
    }
  }
}

}  // namespace schedule

// Missing Data: what the season lacks before the selected week can be
// predicted, with a highlighted game that Enter opens in its entry screen.
// The list is read again after each entry, so a game that got its score or
// line leaves it.

#include <algorithm>
#include <string>
#include <vector>

#include "data/game_info.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "schedule/missing_data.h"
#include "schedule/schedule.h"
#include "shell/frames.h"
#include "shell/load.h"
#include "shell/number_format.h"
#include "shell/wrap.h"
#include "utilities/utilities_screens.h"

namespace utilities {

namespace {

namespace colours = platform::colours;
namespace keys = platform::keys;
using platform::Screen;

constexpr int kPageRows = 12;
constexpr int kFirstRow = 8;
// The shaded work area between the menu bar's rule and the bottom rule.
constexpr int kWorkFirstRow = 4;
constexpr int kWorkLastRow = 21;
constexpr int kScreenColumns = 80;

constexpr shell::ColumnHeading kColumns[] = {{5, "Week", "----"},
                                             {11, "Site", "----"},
                                             {18, "Team", "----"},
                                             {35, "Opponent", "--------"},
                                             {52, "Missing", "-------"}};

struct MissingState {
  std::vector<schedule::MissingGame> games;
  int current = 1;  // 1..games, the highlighted game
};

enum class Outcome { kStay, kOpen, kLeave };

void DrawRow(Screen& screen, const schedule::MissingGame& missing, int row, bool highlighted) {
  screen.SetColour(highlighted ? colours::kListCursor : colours::kWindow);
  screen.Put(row, 4, std::string(73, ' '));
  const data::GameRecord& g = missing.entry.game;
  shell::PutCut(screen, row, 5, shell::PlainNumber(static_cast<int>(g.Week)), 10,
                shell::Next::kText);
  screen.Put(row, 11, g.Site.view());
  screen.Put(row, 18, g.Team1.view());
  screen.Put(row, 35, g.Team2.view());
  screen.Put(row, 52, missing.needs_score ? "Score" : "Line");
  screen.SetColour(colours::kWindow);
}

void Draw(Screen& screen, const MissingState& s) {
  shell::DrawResultWindow(screen);
  screen.SetColour(colours::kHeading);
  screen.Put(5, 5, "(ENTER) To Enter");
  shell::DrawColumnHeadings(screen, 6, kColumns);
  screen.SetColour(colours::kWindow);
  const int first = (s.current - 1) / kPageRows * kPageRows + 1;
  for (int i = first; i < first + kPageRows && i <= static_cast<int>(s.games.size()); ++i) {
    DrawRow(screen, s.games[static_cast<size_t>(i - 1)], kFirstRow + i - first, i == s.current);
  }
}

Outcome OnKey(MissingState& s, int code) {
  const int count = static_cast<int>(s.games.size());
  switch (code) {
    case keys::kEsc:
      return Outcome::kLeave;
    case keys::kEnter:
      return Outcome::kOpen;
    case keys::kPgDn:
      s.current = std::min(count, s.current + kPageRows);
      return Outcome::kStay;
    case keys::kPgUp:
      s.current = std::max(1, s.current - kPageRows);
      return Outcome::kStay;
    default:
      s.current = shell::StepUpDown(code, s.current, count);
      return Outcome::kStay;
  }
}

}  // namespace

void MissingData(shell::Context& ctx) {
  const int16_t week = ctx.SelectedWeek;
  MissingState s;
  for (;;) {
    auto games = data::ReadSeasonGames(ctx.season);
    if (!shell::Loaded(ctx, games)) {
      return;
    }
    s.games = schedule::FindMissingData(*games, week);
    if (s.games.empty()) {
      shell::DrawResultWindow(ctx.screen);
      ctx.screen.SetColour(colours::kHeading);
      ctx.screen.Put(
          10, 20,
          "No game lacks a score or a line for week" + shell::PlainNumber(static_cast<int>(week)));
      ctx.screen.SetColour(colours::kWindow);
      shell::WaitKey(ctx);
      return;
    }
    s.current = std::min(s.current, static_cast<int>(s.games.size()));
    Outcome outcome = Outcome::kStay;
    while (outcome == Outcome::kStay) {
      Draw(ctx.screen, s);
      outcome = OnKey(s, shell::WaitCode(ctx));
    }
    if (outcome == Outcome::kLeave) {
      return;
    }
    // The entry screens work on the selected week: the game's own week for
    // the time of the entry.
    // The entry screen opens on a clean work area, as it does from its own
    // menu, and the list comes back on one: neither leaves the other's frame
    // behind.
    const schedule::MissingGame chosen = s.games[static_cast<size_t>(s.current - 1)];
    ctx.SelectedWeek = chosen.entry.game.Week;
    shell::ShadeRows(ctx.screen, kWorkFirstRow, kWorkLastRow, 1, kScreenColumns);
    if (chosen.needs_score) {
      schedule::EnterScoresOf(ctx, chosen.entry);
    } else {
      schedule::EnterLinesOf(ctx, chosen.entry);
    }
    shell::ShadeRows(ctx.screen, kWorkFirstRow, kWorkLastRow, 1, kScreenColumns);
    ctx.SelectedWeek = week;
  }
}

}  // namespace utilities

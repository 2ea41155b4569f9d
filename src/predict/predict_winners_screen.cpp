// Predict Winners: one match-up sheet per game of the selected week, both
// teams' power values, records, averages and expected points, and the
// predicted winners. The frame is drawn once; stepping rewrites the fields
// in place, each sheet from a fresh read of the records.

#include <algorithm>
#include <string>
#include <vector>

#include "data/season_files.h"
#include "data/week_table.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "predict/predict_screens.h"
#include "predict/projection.h"
#include "shell/frames.h"
#include "shell/number_format.h"

namespace predict {

namespace {

namespace colours = platform::colours;
namespace glyph = shell::glyph;
using shell::Picture;
using shell::PlainNumber;

// Filled once by PredictWinners; after that only `current` changes. It counts from 1, so DrawSheet
// subtracts 1 to index `week_games`, which must not be empty.
struct WinnersState {
  std::vector<data::GameRecord> games;
  std::vector<data::WeekGame> week_games;
  int16_t week = 0;
  int current = 1;  // 1..number of games, clamped at both ends
};

// What the key loop does next: wait again with the sheet untouched, draw the current sheet, or
// leave the screen.
enum class SheetKey { kStay, kRedraw, kDone };

void DrawFrame(platform::Screen& screen) {
  screen.SetColour(colours::kWindow);
  shell::DrawBox(screen, 5, 3, 75, 16);
  // A tee, 73 bars and a tee make 75 characters, the same 75 given to DrawBox, so the divider runs
  // from border to border, columns 3 to 77.
  screen.Put(
      16, 3,
      std::string(1, glyph::kTeeLeft) + std::string(73, glyph::kHorizontal) + glyph::kTeeRight);
  screen.SetColour(colours::kHeading);
  // Starting from a std::string makes each + append; a bare literal plus a character would be
  // pointer arithmetic.
  screen.Put(5, 63, std::string("(") + glyph::kArrowUp + glyph::kArrowDown + ")To Scroll");
  screen.Put(20, 63, "(ESC) To Exit");
  screen.Put(6, 5, "Week:");
  screen.Put(6, 17, "Favorite:");
  screen.Put(6, 42, "Underdog:");
  screen.Put(6, 67, "Line");
  screen.SetColour(colours::kWindow);
}

// The headings of one team's column, its name left at column `col`.
void DrawTeamLabels(platform::Screen& screen, int col) {
  screen.SetColour(colours::kHeading);
  screen.Put(9, col, "--------------");
  screen.Put(10, col + 14, "S.U.");
  screen.Put(10, col + 24, "A.T.S");
  const char* const kLabels[] = {"Wins    :", "Losses  :", "Ties    :", "Avg PF  :", "Avg PA  :"};
  for (int i = 0; i < 5; ++i) {
    screen.Put(11 + i, col, kLabels[i]);
  }
}

// One team's records and averages; its column of labels starts at `col`.
void DrawTeamFigures(platform::Screen& screen, const TeamTally& t, int col) {
  // Both arrays follow the order of the first three labels in DrawTeamLabels, so index i lands on
  // row 11 + i beside its label.
  const int16_t su[] = {t.SuWins, t.SuLosses, t.SuTies};
  const int16_t ats[] = {t.AtsWins, t.AtsLosses, t.AtsPushes};
  for (int i = 0; i < 3; ++i) {
    screen.Put(11 + i, col + 14, PlainNumber(static_cast<int>(su[i])));
    screen.Put(11 + i, col + 24, PlainNumber(static_cast<int>(ats[i])));
  }
  // With no games there is nothing to divide by, so zeros are written as text and Average is not
  // called.
  if (t.All.Games > 0) {
    screen.Put(14, col + 11, Picture(Average(t.All.PointsFor, t.All.Games), "##.##"));
    screen.Put(15, col + 11, Picture(Average(t.All.PointsAgainst, t.All.Games), "##.##"));
  } else {
    screen.Put(14, col + 11, "00.00");
    screen.Put(15, col + 11, "00.00");
  }
}

// A winner text in its 16-column field, blanks behind a shorter text.
std::string WinnerField(const std::string& text) {
  std::string field = text;
  // A text longer than 16 is cut here. The fixed length fills columns 60 to 75 and so covers the
  // winner left by the sheet before.
  field.resize(16, ' ');
  return field;
}

void DrawSheet(platform::Screen& screen, const WinnersState& state) {
  const data::GameRecord& game = state.week_games[static_cast<size_t>(state.current - 1)].game;
  screen.SetColour(colours::kWindow);
  screen.Put(6, 11, PlainNumber(static_cast<int>(game.Week)));
  screen.Put(6, 27, game.Team1.view());
  screen.Put(6, 52, game.Team2.view());
  screen.Put(6, 72, Picture(game.Line, "###.#"));
  screen.Put(8, 6, game.Team1.view());
  screen.SetColour(colours::kHeading);
  screen.Put(8, 22, "POWER:");
  screen.Put(8, 62, "POWER:");
  DrawTeamLabels(screen, 6);
  // DrawTeamLabels leaves the heading colour set, so the window colour is set again after each
  // call.
  screen.SetColour(colours::kWindow);
  screen.Put(8, 45, game.Team2.view());
  DrawTeamLabels(screen, 45);
  screen.SetColour(colours::kWindow);

  // Worked out again for each drawing, from the season's games in memory; no sheet is kept when
  // the user steps away.
  const WinnerSheet sheet = MakeWinnerSheet(state.games, state.week, game);
  screen.Put(8, 29, Picture(sheet.power1, "###.#"));
  screen.Put(8, 69, Picture(sheet.power2, "###.#"));
  DrawTeamFigures(screen, sheet.team1, 6);
  DrawTeamFigures(screen, sheet.team2, 45);

  const Projection& p = sheet.projection;
  screen.Put(18, 6, game.Team1.view());
  screen.Put(18, 25, Picture(p.E1, "##.##"));
  // The second team's row is highlighted only when it is expected to score more: 24.0 against 27.5
  // is highlighted, while equal points keep the window colour.
  screen.SetColour(p.E2 > p.E1 ? colours::kHeading : colours::kWindow);
  screen.Put(19, 6, game.Team2.view());
  screen.Put(19, 25, Picture(p.E2, "##.##"));
  screen.SetColour(colours::kHeading);
  screen.Put(17, 35, "Predicted S.U. Winner  :");
  screen.Put(18, 35, "Predicted A.T.S. Winner:");
  screen.SetColour(colours::kWindow);
  screen.Put(17, 60, WinnerField(sheet.su_winner));
  screen.Put(18, 60, WinnerField(sheet.ats_winner));
}

// Moves `current` and says what to do; the drawing is left to the loop in PredictWinners.
SheetKey HandleKey(WinnersState& state, int code) {
  namespace keys = platform::keys;
  const int last = static_cast<int>(state.week_games.size());
  switch (code) {
    case keys::kEsc:
      return SheetKey::kDone;
    case keys::kUp:
      // On the first sheet this gives max(0, 1) = 1, so the same sheet is drawn again.
      state.current = std::max(state.current - 1, 1);
      return SheetKey::kRedraw;
    case keys::kDown:
    case keys::kEnter:
      // With 12 games, stepping on from sheet 12 gives min(13, 12) = 12; there is no wrap to the
      // first.
      state.current = std::min(state.current + 1, last);
      return SheetKey::kRedraw;
    default:
      return SheetKey::kStay;
  }
}

}  // namespace

void PredictWinners(shell::Context& ctx) {
  data::Result<std::vector<data::GameRecord>> games = data::ReadGames(ctx.folder);
  if (!games.ok()) {
    shell::ShowMessage(ctx, {games.error()});
    return;
  }
  WinnersState state;
  // The records are moved, not copied, so `games` must not be read below; the week table is built
  // from `state.games`.
  state.games = std::move(*games);
  state.week = ctx.SelectedWeek;
  state.week_games = data::LoadWeekTable(state.games, ctx.SelectedWeek);
  // This check protects DrawSheet, which would otherwise index an empty vector with 0.
  if (state.week_games.empty()) {
    return;
  }
  DrawFrame(ctx.screen);
  // Starting at kRedraw draws the first sheet before the first wait for a key.
  for (SheetKey outcome = SheetKey::kRedraw; outcome != SheetKey::kDone;) {
    if (outcome == SheetKey::kRedraw) {
      DrawSheet(ctx.screen, state);
    }
    outcome = HandleKey(state, shell::WaitCode(ctx));
    // Runs after Esc too, so the screen is handed back in the window colour.
    ctx.screen.SetColour(colours::kWindow);
  }
}

}  // namespace predict

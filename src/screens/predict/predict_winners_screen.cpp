// Predict Winners: one match-up sheet per game of the selected week, both
// teams' power values, records, averages and expected points, and the
// predicted winners. The frame is drawn once; stepping rewrites the fields
// in place, each sheet from a fresh read of the records.

#include <algorithm>
#include <string>
#include <vector>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/week_table.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "predict/predict_screens.h"
#include "predict/projection.h"
#include "shell/frames.h"
#include "shell/load.h"
#include "shell/number_format.h"

namespace predict {

namespace {

namespace colours = platform::colours;
namespace glyph = shell::glyph;
using shell::Picture;
using shell::PlainNumber;

struct WinnersState {
  shell::WeekGames loaded;
  int16_t week = 0;
  int current = 1;  // 1..number of games, clamped at both ends
};

enum class SheetKey { kStay, kRedraw, kDone };

void DrawFrame(platform::Screen& screen) {
  screen.SetColour(colours::kWindow);
  shell::DrawWindowBox(screen);
  screen.Put(
      16, 3,
      std::string(1, glyph::kTeeLeft) + std::string(73, glyph::kHorizontal) + glyph::kTeeRight);
  screen.SetColour(colours::kHeading);
  screen.Put(5, 63, std::string("(") + glyph::kArrowUp + glyph::kArrowDown + ")To Scroll");
  shell::PutLabels(screen, {{20, 63, "(ESC) To Exit"},
                            {6, 5, "Week:"},
                            {6, 17, "Favorite:"},
                            {6, 42, "Underdog:"},
                            {6, 67, "Line"}});
  screen.SetColour(colours::kWindow);
}

// The last column of each team's half of the sheet.
constexpr int kTeam1LastCol = 44;
constexpr int kTeam2LastCol = 76;

// Writes `text` at (row, col) with blanks up to `last_col`, so a shorter
// figure leaves nothing of a wider one from the sheet before; a figure too
// wide is cut there. Most fields end at a label or a border.
void PutField(platform::Screen& screen,
              int row,
              int col,
              int last_col,
              std::string_view text,
              shell::Next next = shell::Next::kText) {
  shell::PutCut(screen, row, col, text, last_col, next, shell::CutRest::kBlanks);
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

// One team's records and averages; its column of labels starts at `col`
// and its half of the sheet ends at `last_col`.
void DrawTeamFigures(platform::Screen& screen, const TeamTally& t, int col, int last_col) {
  const int16_t su[] = {t.SuWins, t.SuLosses, t.SuTies};
  const int16_t ats[] = {t.AtsWins, t.AtsLosses, t.AtsPushes};
  for (int i = 0; i < 3; ++i) {
    PutField(screen, 11 + i, col + 14, col + 23, PlainNumber(static_cast<int>(su[i])),
             shell::Next::kFigure);
    PutField(screen, 11 + i, col + 24, last_col, PlainNumber(static_cast<int>(ats[i])));
  }
  if (t.All.Games > 0) {
    PutField(screen, 14, col + 11, last_col,
             Picture(Average(t.All.PointsFor, t.All.Games), "##.##"));
    PutField(screen, 15, col + 11, last_col,
             Picture(Average(t.All.PointsAgainst, t.All.Games), "##.##"));
  } else {
    PutField(screen, 14, col + 11, last_col, "00.00");
    PutField(screen, 15, col + 11, last_col, "00.00");
  }
}

void DrawSheet(platform::Screen& screen, const WinnersState& state) {
  const data::GameRecord& game = state.loaded.week_games[static_cast<size_t>(state.current - 1)].game;
  screen.SetColour(colours::kWindow);
  screen.Put(6, 11, PlainNumber(static_cast<int>(game.Week)));
  screen.Put(6, 27, game.Team1.view());
  screen.Put(6, 52, game.Team2.view());
  PutField(screen, 6, 72, kTeam2LastCol, game.NoLine ? "" : Picture(game.Line, "###.#"));
  screen.Put(8, 6, game.Team1.view());
  screen.SetColour(colours::kHeading);
  screen.Put(8, 22, "POWER:");
  screen.Put(8, 62, "POWER:");
  DrawTeamLabels(screen, 6);
  screen.SetColour(colours::kWindow);
  screen.Put(8, 45, game.Team2.view());
  DrawTeamLabels(screen, 45);
  screen.SetColour(colours::kWindow);

  const WinnerSheet sheet = MakeWinnerSheet(state.loaded.games, state.week, game);
  PutField(screen, 8, 29, kTeam1LastCol, Picture(sheet.power1, "###.#"));
  PutField(screen, 8, 69, kTeam2LastCol, Picture(sheet.power2, "###.#"));
  DrawTeamFigures(screen, sheet.team1, 6, kTeam1LastCol);
  DrawTeamFigures(screen, sheet.team2, 45, kTeam2LastCol);

  const Projection& p = sheet.projection;
  screen.Put(18, 6, game.Team1.view());
  // The expected points end before the winner labels at column 35.
  PutField(screen, 18, 25, 34, Picture(p.E1, "##.##"));
  screen.SetColour(p.E2 > p.E1 ? colours::kHeading : colours::kWindow);
  screen.Put(19, 6, game.Team2.view());
  PutField(screen, 19, 25, 34, Picture(p.E2, "##.##"));
  screen.SetColour(colours::kHeading);
  screen.Put(17, 35, "Predicted S.U. Winner  :");
  screen.Put(18, 35, "Predicted A.T.S. Winner:");
  screen.SetColour(colours::kWindow);
  // Each winner text fills columns 60 to 75, blanks behind a shorter one.
  PutField(screen, 17, 60, 75, sheet.su_winner);
  PutField(screen, 18, 60, 75, sheet.ats_winner);
}

SheetKey HandleKey(WinnersState& state, int code) {
  namespace keys = platform::keys;
  const int last = static_cast<int>(state.loaded.week_games.size());
  switch (code) {
    case keys::kEsc:
      return SheetKey::kDone;
    case keys::kUp:
      state.current = std::max(state.current - 1, 1);
      return SheetKey::kRedraw;
    case keys::kDown:
    case keys::kEnter:
      state.current = std::min(state.current + 1, last);
      return SheetKey::kRedraw;
    default:
      return SheetKey::kStay;
  }
}

}  // namespace

void PredictWinners(shell::Context& ctx) {
  std::optional<shell::WeekGames> loaded = shell::LoadSelectedWeek(ctx);
  if (!loaded) {
    return;
  }
  WinnersState state;
  state.loaded = std::move(*loaded);
  state.week = ctx.SelectedWeek;
  DrawFrame(ctx.screen);
  for (SheetKey outcome = SheetKey::kRedraw; outcome != SheetKey::kDone;) {
    if (outcome == SheetKey::kRedraw) {
      DrawSheet(ctx.screen, state);
    }
    outcome = HandleKey(state, shell::WaitCode(ctx));
    ctx.screen.SetColour(colours::kWindow);
  }
}

}  // namespace predict

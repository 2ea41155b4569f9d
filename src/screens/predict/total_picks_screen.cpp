// Total Picks: the points model's over/under picks of the selected week,
// each game with its line, closing total, both projected totals, the pick,
// its edge and the chance that it comes true; games without a closing total close the list with their
// projections only.

#include "predict/total_picks_screen.h"

#include <optional>
#include <string>
#include <vector>

#include "data/week_table.h"
#include "platform/colour.h"
#include "predict/margin_season_screen.h"
#include "predict/total_picks.h"
#include "predict/week_chances.h"
#include "shell/frames.h"
#include "shell/number_format.h"
#include "shell/paged_list.h"

namespace predict {

namespace {

namespace colours = platform::colours;
using shell::Picture;

// Two names of 14, then five-cell numbers: all inside the window's border at 77.
constexpr shell::ColumnHeading kColumns[] = {
    {5, "Favorite", ""}, {20, "Underdog", ""}, {35, "Line", ""}, {41, "Total", ""},
    {47, "Model", ""},   {53, "E1+E2", ""},    {60, "Pick", ""}, {66, "Edge", ""},
    {71, "Chance", ""}};

void DrawFrame(platform::Screen& screen) {
  shell::DrawListFrame(screen, "", kColumns);
}

void DrawRow(platform::Screen& screen, const TotalPick& p, const ChanceCurves& chances, int row) {
  screen.SetColour(colours::kWindow);
  screen.Put(row, kColumns[0].col, p.game.Team1.view());
  screen.Put(row, kColumns[1].col, p.game.Team2.view());
  // Each figure ends before the next column; E1+E2 is followed by the
  // pick's text, the edge by the chance's.
  auto figure = [&](size_t c, const std::string& text) {
    shell::PutCut(screen, row, kColumns[c].col, text, kColumns[c + 1].col - 1,
                  c == 5 || c == 7 ? shell::Next::kText : shell::Next::kFigure);
  };
  if (!p.game.NoLine) {
    figure(2, Picture(p.game.Line, "###.#"));
  }
  if (p.game.Total) {
    figure(3, Picture(*p.game.Total, "###.#"));
  }
  if (p.modelled) {
    figure(4, Picture(p.model.total, "###.#"));
  }
  if (p.projection) {
    figure(5, Picture(*p.projection, "###.#"));
  }
  if (p.side != TotalSide::kNone) {
    screen.Put(row, kColumns[6].col, TotalSideText(p.side));
    figure(7, Picture(p.edge, "##.#"));
    if (const std::optional<double> chance = ChanceOf(chances, p)) {
      const std::string text = shell::ChancePercent(*chance);
      screen.Put(row, 77 - static_cast<int>(text.size()), text);
    }
  }
}

}  // namespace

void TotalPicks(shell::Context& ctx) {
  const PointsSettings settings;
  const auto season = LoadMarginSeasonShown(ctx);
  if (!season) {
    return;
  }
  const std::vector<data::WeekGame> week_games =
      data::LoadWeekTable(season->games, ctx.SelectedWeek);
  if (week_games.empty()) {
    return;
  }
  const PointsModel model = FitPointsModel(season->teams, season->games, ctx.SelectedWeek,
                                           season->points_prior, settings);
  const std::vector<TotalPick> picks =
      MakeTotalPicks(season->teams, model, season->games, ctx.SelectedWeek, week_games);
  const ChanceCurves chances =
      WeekChanceCurves(*season, ctx.SelectedWeek, LastSeasonPicks(*season));
  platform::Screen& screen = ctx.screen;
  shell::PagedList list;
  list.count = static_cast<int>(picks.size());
  list.draw_frame = [&screen] { DrawFrame(screen); };
  list.draw_row = [&screen, &picks, &chances](int index, int row) {
    DrawRow(screen, picks[static_cast<size_t>(index - 1)], chances, row);
  };
  shell::RunPagedList(ctx, list);
}

}  // namespace predict

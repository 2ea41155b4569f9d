// Total Picks: the points model's over/under picks of the selected week,
// each game with its line, closing total, both projected totals, the pick,
// its edge and the chance that it comes true; games without a closing total close the list with their
// projections only. F1 shows what each pick is worth at its price: its
// price, fair price, expected value, edge in probability and suggested stake.

#include "predict/total_picks_screen.h"

#include <optional>
#include <string>
#include <vector>

#include "data/week_table.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "predict/margin_season_screen.h"
#include "predict/pick_value.h"
#include "predict/pick_value_cells.h"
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
  shell::DrawListFrame(screen, "(F1) Value", kColumns);
}

// The value view: the game and its pick, the pick's value at its price and
// its chance.
constexpr shell::ColumnHeading kValueColumns[] = {
    {5, "Favorite", ""}, {20, "Underdog", ""}, {35, "Pick", ""}, {41, "Price", ""},
    {47, "Fair", ""},    {53, "EV%", ""},      {59, "Edge%", ""}, {65, "Stake", ""},
    {71, "Chance", ""}};

void DrawValueRow(platform::Screen& screen, const TotalPick& p,
                  const std::optional<PickValue>& value, int row) {
  screen.SetColour(colours::kWindow);
  screen.Put(row, kValueColumns[0].col, p.game.Team1.view());
  screen.Put(row, kValueColumns[1].col, p.game.Team2.view());
  if (value) {
    screen.Put(row, kValueColumns[2].col, TotalSideText(p.side));
    PutPickValue(screen, row, kValueColumns[3].col, *value);
    const std::string text = predict::ChancePercent(value->chance);
    screen.Put(row, 77 - static_cast<int>(text.size()), text);
  }
}

void ShowValue(shell::Context& ctx, const std::vector<TotalPick>& picks,
               const ChanceCurves& chances, const std::vector<data::GameRecord>& games) {
  const StakeBasis basis = StakeBasisShown(ctx, games);
  std::vector<std::optional<PickValue>> values;
  values.reserve(picks.size());
  for (const TotalPick& p : picks) {
    values.push_back(ValueOf(chances, p, basis));
  }
  shell::PagedList list;
  list.count = static_cast<int>(picks.size());
  list.draw_frame = [&ctx] { shell::DrawListFrame(ctx.screen, "Value", kValueColumns); };
  list.draw_row = [&ctx, &picks, &values](int index, int row) {
    const size_t i = static_cast<size_t>(index - 1);
    DrawValueRow(ctx.screen, picks[i], values[i], row);
  };
  list.on_key = [](int) { return shell::PagedKey::kIgnore; };
  shell::RunPagedList(ctx, list);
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
  if (!p.game.NoLine && !data::LineNotYetPosted(p.game)) {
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
      const std::string text = predict::ChancePercent(*chance);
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
  const WeekPointsModels models = FitWeekPointsModels(season->teams, season->games,
                                                      ctx.SelectedWeek, season->points_prior,
                                                      settings);
  const std::vector<TotalPick> picks =
      MakeTotalPicks(season->teams, models, season->games, ctx.SelectedWeek, week_games);
  const ChanceCurves chances =
      WeekChanceCurves(*season, ctx.SelectedWeek, LastSeasonPicks(*season));
  platform::Screen& screen = ctx.screen;
  shell::PagedList list;
  list.count = static_cast<int>(picks.size());
  list.draw_frame = [&screen] { DrawFrame(screen); };
  list.draw_row = [&screen, &picks, &chances](int index, int row) {
    DrawRow(screen, picks[static_cast<size_t>(index - 1)], chances, row);
  };
  list.on_key = [&ctx, &picks, &chances, &season](int code) {
    if (code == platform::keys::kF1) {
      ShowValue(ctx, picks, chances, season->games);
      return shell::PagedKey::kRestart;
    }
    return shell::PagedKey::kIgnore;
  };
  shell::RunPagedList(ctx, list);
}

}  // namespace predict

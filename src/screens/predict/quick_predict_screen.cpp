// QUICK Predict and Check Predictions: the week's picks against the line
// from the score projection, listed a page of twelve at a time; Check
// Predictions also settles each pick and shows the weekly totals on F1.

#include <span>
#include <string>
#include <vector>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/week_table.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "predict/predict_screens.h"
#include "predict/week_picks.h"
#include "shell/frames.h"
#include "shell/load.h"
#include "shell/number_format.h"
#include "shell/paged_list.h"

namespace predict {

namespace {

namespace colours = platform::colours;
using shell::Picture;
using shell::PlainNumber;

// The week's games and every record, or nothing after a message (or when
// the week has no game), with the progress box standing.
std::optional<shell::WeekGames> LoadWeek(shell::Context& ctx) {
  // The box is drawn before the load so that it stands while the records are read; the game steps
  // and the notice of too little data come later over the same box.
  shell::kGameProgress.Draw(ctx.screen);
  return shell::LoadSelectedWeek(ctx);
}

// The callback keeps a reference to the screen, so it must not outlive it. Both callers pass it as
// a temporary straight into the call that computes the rows.
GameProgress ShowGameProgress(platform::Screen& screen) {
  return [&screen](int m, int count) { shell::kGameProgress.Step(screen, m, count); };
}

constexpr shell::ColumnHeading kQuickColumns[] = {{6, "Computer Pick", "-------------"},
                                                  {26, "Opponent", "--------"},
                                                  {46, "Line", "----"},
                                                  {55, "PF", "--"},
                                                  {63, "PA", "--"},
                                                  {70, "Rating", "------"}};
// PA stands at 60 here, not at 63 as in the quick list: the scores are whole numbers and need less
// room than points with two decimals.
constexpr shell::ColumnHeading kCheckColumns[] = {{6, "Computer Pick", "-------------"},
                                                  {26, "Opponent", "--------"},
                                                  {46, "Line", "----"},
                                                  {55, "PF", "--"},
                                                  {60, "PA", "--"},
                                                  {70, "Result", "------"}};

// Holds the notice until a key is pressed; both callers then leave without opening a list.
void NotEnoughData(shell::Context& ctx) {
  DrawNotEnoughData(ctx.screen);
  shell::WaitKey(ctx);
}

struct CheckState {
  std::vector<CheckRow> rows;
};

// The box comes first, as it fills rows 7 to 18 and would wipe out the week written on row 8. The
// tally is taken anew from the rows each time.
void DrawCheckTotals(shell::Context& ctx, const CheckState& state) {
  platform::Screen& screen = ctx.screen;
  const CheckTotals totals = TallyCheck(state.rows);
  DrawWeeklyTotalsBox(screen, false);
  screen.Put(8, 9, "Week:" + PlainNumber(static_cast<int>(ctx.SelectedWeek)));
  // The order matters: DrawTotalsColumn puts these on rows 11, 12 and 13 as won, lost and pushed.
  const int16_t counts[] = {totals.won, totals.lost, totals.pushed};
  // With no margin column beside it, this column may run to the last one inside the box.
  DrawTotalsColumn(screen, 32, kTotalsBoxLastCol, totals.predicted, counts);
  // Index 0 stands for "no such pick": a blank name, line 0, no result.
  const CheckRow empty;
  // Best-bet indexes count from 1, so index 1 is rows[0]. The result holds views into `state` or
  // `empty`, so `empty` is declared outside the lambda to live until DrawBestBets returns.
  auto bet = [&](const BestBet& best) {
    const CheckRow& row = best.index > 0 ? state.rows[static_cast<size_t>(best.index - 1)] : empty;
    return BestBetRow{row.pick.view(), row.line, CheckResultText(row.result)};
  };
  const BestBetRow bets[] = {bet(totals.best.overall), bet(totals.best.favourite),
                             bet(totals.best.underdog)};
  DrawBestBets(screen, bets, "+##.#");
}

}  // namespace

std::span<const shell::ColumnHeading> QuickColumns() {
  return kQuickColumns;
}

// Each figure is cut one column before the next field starts: the line runs from 46 to 53, the
// points from 54 to 61, the opponent's points from 62 to 69 and the rating from 70 to 76.
void DrawQuickRow(platform::Screen& screen, const QuickRow& row, int screen_row) {
  screen.SetColour(colours::kWindow);
  screen.Put(screen_row, 6, row.pick.view());
  screen.Put(screen_row, 26, row.opponent.view());
  shell::PutCut(screen, screen_row, 46, PlainNumber(row.line), 53);
  shell::PutCut(screen, screen_row, 54, Picture(row.points, "##.##"), 61);
  shell::PutCut(screen, screen_row, 62, Picture(row.opponent_points, "##.##"), 69);
  shell::PutCut(screen, screen_row, 70, Picture(row.rating, "##.##"), 76, shell::Next::kText);
}

std::span<const shell::ColumnHeading> CheckColumns() {
  return kCheckColumns;
}

// The scores use fields 54 to 58 and 59 to 69, each starting one column left of its heading.
void DrawCheckRow(platform::Screen& screen, const CheckRow& row, int screen_row) {
  screen.SetColour(colours::kWindow);
  screen.Put(screen_row, 6, row.pick.view());
  screen.Put(screen_row, 26, row.opponent.view());
  shell::PutCut(screen, screen_row, 46, PlainNumber(row.line), 53);
  shell::PutCut(screen, screen_row, 54, PlainNumber(static_cast<int>(row.score)), 58);
  shell::PutCut(screen, screen_row, 59, PlainNumber(static_cast<int>(row.opponent_score)), 69,
                shell::Next::kText);
  screen.Put(screen_row, 70, CheckResultText(row.result));
}

void QuickPredict(shell::Context& ctx) {
  const std::optional<shell::WeekGames> input = LoadWeek(ctx);
  if (!input) {
    return;
  }
  const std::vector<QuickRow> rows =
      QuickPicks(input->games, ctx.SelectedWeek, input->week_games, ShowGameProgress(ctx.screen));
  // An empty result gets the notice instead of a list with a count of 0.
  if (rows.empty()) {
    NotEnoughData(ctx);
    return;
  }
  platform::Screen& screen = ctx.screen;
  shell::PagedList list;
  list.count = static_cast<int>(rows.size());
  list.draw_frame = [&screen] { shell::DrawListFrame(screen, "", kQuickColumns); };
  // The list counts rows from 1 and the vector from 0: index 13, the first row of the second page,
  // reads rows[12].
  list.draw_row = [&screen, &rows](int index, int screen_row) {
    DrawQuickRow(screen, rows[static_cast<size_t>(index - 1)], screen_row);
  };
  shell::RunPagedList(ctx, list);
}

void CheckPredictions(shell::Context& ctx) {
  const std::optional<shell::WeekGames> input = LoadWeek(ctx);
  if (!input) {
    return;
  }
  CheckState state;
  state.rows =
      CheckPicks(input->games, ctx.SelectedWeek, input->week_games, ShowGameProgress(ctx.screen));
  if (state.rows.empty()) {
    NotEnoughData(ctx);
    return;
  }
  platform::Screen& screen = ctx.screen;
  shell::PagedList list;
  list.count = static_cast<int>(state.rows.size());
  list.draw_frame = [&screen] { shell::DrawListFrame(screen, "(F1) Totals", kCheckColumns); };
  list.draw_row = [&screen, &state](int index, int screen_row) {
    DrawCheckRow(screen, state.rows[static_cast<size_t>(index - 1)], screen_row);
  };
  // Codes other than F1 are ignored here. After the totals the list must restart, since the box
  // overwrote part of it, and the window colour is set back first.
  list.on_key = [&ctx, &state](int code) {
    if (code != platform::keys::kF1) {
      return shell::PagedKey::kIgnore;
    }
    DrawCheckTotals(ctx, state);
    shell::WaitKey(ctx);
    ctx.screen.SetColour(colours::kWindow);
    return shell::PagedKey::kRestart;
  };
  shell::RunPagedList(ctx, list);
}

}  // namespace predict

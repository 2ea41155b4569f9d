// Power picks: the three-stage rating of every team from the weeks before the
// selected week, a pick against the line for each game whose teams both rate
// above 0, the list of picks a page of twelve at a time, and the weekly
// totals on F1.

#include <string>
#include <vector>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/team_list.h"
#include "data/week_table.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "predict/power_picks.h"
#include "predict/predict_screens.h"
#include "shell/frames.h"
#include "shell/load.h"
#include "shell/number_format.h"
#include "shell/paged_list.h"

namespace predict {

namespace {

namespace colours = platform::colours;
using shell::Picture;
using shell::PlainNumber;

// The picks must keep their order while the screen runs, because the list rows and the best bets
// both find a pick by its place here, counted from 1.
struct PowerPicksState {
  std::vector<PowerPick> picks;
};

constexpr shell::ColumnHeading kPickColumns[] = {{6, "Computer Pick", "-------------"},
                                                 {26, "Opponent", "--------"},
                                                 {46, "Line", "----"},
                                                 {55, "Margin", "------"},
                                                 {68, "Result", "------"}};

void DrawPickFrame(platform::Screen& screen) {
  shell::DrawListFrame(screen, "(F1) Totals", kPickColumns);
}

// Tallies the picks afresh on each call. The box is drawn before the figures, since it would
// otherwise cover them and it leaves the colours they are written in.
void DrawPowerTotals(platform::Screen& screen, const PowerPicksState& state) {
  const PowerTotals totals = TallyPowerPicks(state.picks);
  DrawWeeklyTotalsBox(screen, true);
  const int16_t all[] = {totals.wins, totals.losses, totals.pushes};
  const int16_t over10[] = {totals.over10_wins, totals.over10_losses, totals.over10_pushes};
  // This column is cut at 48 because the margin column starts at 49.
  DrawTotalsColumn(screen, 32, 48, totals.predicted, all);
  DrawTotalsColumn(screen, 49, kTotalsBoxLastCol, totals.over10_games, over10);
  // Index 0 stands for "no such pick": a blank name, line 0, no result.
  const PowerPick empty;
  // An index of 3 reads picks[2]. The row holds views of the pick's text, so the reference must
  // reach a pick in the state or `empty`, which both outlive DrawBestBets.
  auto bet = [&](const BestBet& best) {
    const PowerPick& pick =
        best.index > 0 ? state.picks[static_cast<size_t>(best.index - 1)] : empty;
    return BestBetRow{pick.PickTeam.view(), pick.PickLine, PowerResultText(pick.PickResult)};
  };
  const BestBetRow bets[] = {bet(totals.best.overall), bet(totals.best.favourite),
                             bet(totals.best.underdog)};
  DrawBestBets(screen, bets, "+##");
}

}  // namespace

std::span<const shell::ColumnHeading> PowerPickColumns() {
  return kPickColumns;
}

// Sets its own colour, so a row does not depend on what was drawn before it. The line is cut at
// 54, just before the margin at 55.
void DrawPowerPickRow(platform::Screen& screen, const PowerPick& pick, int row) {
  screen.SetColour(colours::kWindow);
  screen.Put(row, 6, pick.PickTeam.view());
  screen.Put(row, 26, pick.PickOpponent.view());
  shell::PutCut(screen, row, 46, PlainNumber(pick.PickLine), 54);
  shell::PutCut(screen, row, 55, Picture(pick.PickMargin, "##.##"), 67, shell::Next::kText);
  screen.Put(row, 68, PowerResultText(pick.PickResult));
}

void PowerPicks(shell::Context& ctx) {
  platform::Screen& screen = ctx.screen;
  shell::kRecordProgress.Draw(screen);
  data::Result<std::vector<data::TeamRecord>> team_records = ctx.season.ReadTeams();
  // Teams and games must both load before any rating starts; a failure of either ends the screen.
  if (!shell::Loaded(ctx, team_records)) {
    return;
  }
  data::Result<std::vector<data::GameRecord>> games = data::ReadSeasonGames(ctx.season);
  if (!shell::Loaded(ctx, games)) {
    return;
  }
  const data::TeamList teams(*team_records);
  PickProgress progress;
  progress.records = [&screen](int r, int count) {
    shell::kRecordProgress.Step(screen, r, count);
  };
  // The team box is drawn again on every step, because the first step may find the record box
  // still on the screen.
  progress.first_teams = [&screen](int p, int n) {
    shell::kTeamProgress.Draw(screen);
    shell::kTeamProgress.Step(screen, p, n);
  };
  progress.second_teams = progress.first_teams;
  const PickRatings ratings = ComputePickRatings(teams, *games, ctx.SelectedWeek, progress);
  PowerPicksState state;
  state.picks =
      MakePowerPicks(teams, ratings.PickRating, data::LoadWeekTable(*games, ctx.SelectedWeek));

  // The callbacks hold references to `state` and `screen`, so the picks must not change while the
  // list runs.
  shell::PagedList list;
  list.count = static_cast<int>(state.picks.size());
  list.draw_frame = [&screen] { DrawPickFrame(screen); };
  list.draw_row = [&screen, &state](int index, int row) {
    DrawPowerPickRow(screen, state.picks[static_cast<size_t>(index - 1)], row);
  };
  // F1 holds the totals until a key is pressed, then sets the window colour back and restarts the
  // list, which the box has partly covered. Other codes are ignored here.
  list.on_key = [&ctx, &state](int code) {
    if (code != platform::keys::kF1) {
      return shell::PagedKey::kIgnore;
    }
    DrawPowerTotals(ctx.screen, state);
    shell::WaitKey(ctx);
    ctx.screen.SetColour(colours::kWindow);
    return shell::PagedKey::kRestart;
  };
  shell::RunPagedList(ctx, list);
}

}  // namespace predict

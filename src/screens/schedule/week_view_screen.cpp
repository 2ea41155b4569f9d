// The schedule, lines and scores of the selected week, page by page in the
// result window. The schedule view always puts the home team under
// "Home Team"; the lines and scores views list Team1, the favourite, first.
// The lines view adds a "Total" column at the right when a game of the week
// has an over/under total in the season's GAMEINFO.CSV.

#include <optional>
#include <string>
#include <vector>

#include "data/game_info.h"
#include "data/week_table.h"
#include "platform/colour.h"
#include "schedule/entry_common.h"
#include "schedule/game_entry.h"
#include "shell/frames.h"
#include "shell/number_format.h"
#include "shell/paged_list.h"

namespace schedule {

namespace {

enum class View { kSchedule, kLines, kScores };

View ViewOf(shell::MenuCode menu_code) {
  switch (menu_code) {
    case shell::MenuCode::kViewLines:
      return View::kLines;
    case shell::MenuCode::kViewScores:
      return View::kScores;
    default:
      return View::kSchedule;
  }
}

const std::vector<shell::ColumnHeading>& HeadingsOf(View view) {
  static const std::vector<shell::ColumnHeading> kSchedule = {{5, "Week", "----"},
                                                              {10, "Home Team", "---------"},
                                                              {30, "Away Team", "---------"},
                                                              {50, "Surface", "-------"}};
  static const std::vector<shell::ColumnHeading> kLines = {{5, "Week", "----"},
                                                           {10, "Site", "----"},
                                                           {20, "Favorite", "--------"},
                                                           {40, "Line", "----"},
                                                           {50, "Underdog", "--------"}};
  static const std::vector<shell::ColumnHeading> kScores = {
      {5, "Week", "----"},    {10, "Site", "----"},         {20, "Favorite", "--------"},
      {40, "Score", "-----"}, {50, "Underdog", "--------"}, {70, "Score", "-----"}};
  switch (view) {
    case View::kLines:
      return kLines;
    case View::kScores:
      return kScores;
    case View::kSchedule:
      break;
  }
  return kSchedule;
}

// The totals column of the lines view: after the underdog's 14 characters
// (columns 50 to 63), inside the window's right border at column 77.
constexpr shell::ColumnHeading kTotalHeading = {66, "Total", "-----"};
// The last column inside the window.
constexpr int kLastCol = 76;

void DrawFrame(platform::Screen& screen, View view, bool with_totals) {
  std::vector<shell::ColumnHeading> headings = HeadingsOf(view);
  if (with_totals) {
    headings.push_back(kTotalHeading);
  }
  shell::DrawListFrame(screen, "", headings);
}

void DrawGame(platform::Screen& screen,
              View view,
              const data::GameRecord& game,
              const std::optional<float>& total,
              int row) {
  screen.SetColour(platform::colours::kWindow);
  screen.Put(row, 5, shell::PlainNumber(static_cast<float>(game.Week)));
  switch (view) {
    case View::kSchedule: {
      const ScheduleOrder order = ScheduleOrderOf(game);
      screen.Put(row, 10, order.home->view());
      screen.Put(row, 30, order.away->view());
      screen.Put(row, 50, SurfaceLabel(game.Surface));
      if (order.neutral) {
        screen.Put(row, 62, "NEUT");
      }
      break;
    }
    case View::kLines:
      screen.Put(row, 10, game.Site.view());
      screen.Put(row, 20, game.Team1.view());
      if (!game.NoLine) {
        shell::PutCut(screen, row, 40, shell::PlainNumber(game.Line), 49, shell::Next::kText);
      }
      screen.Put(row, 50, game.Team2.view());
      if (total) {
        shell::PutCut(screen, row, kTotalHeading.col, shell::PlainNumber(*total), kLastCol,
                      shell::Next::kText);
      }
      break;
    case View::kScores:
      screen.Put(row, 10, game.Site.view());
      screen.Put(row, 20, game.Team1.view());
      shell::PutCut(screen, row, 40, shell::PlainNumber(static_cast<float>(game.Score1)), 49,
                    shell::Next::kText);
      screen.Put(row, 50, game.Team2.view());
      shell::PutCut(screen, row, 70, shell::PlainNumber(static_cast<float>(game.Score2)), kLastCol,
                    shell::Next::kText);
      break;
  }
}

}  // namespace

void ViewWeek(shell::Context& ctx) {
  std::vector<data::WeekGame> table;
  if (!LoadSelectedWeek(ctx, table)) {
    return;
  }
  const View view = ViewOf(ctx.MenuCode);
  // A game the schedule cannot place (a site other than the four) has no
  // line there, and it takes no row of the page either.
  std::vector<const data::GameRecord*> shown;
  for (const data::WeekGame& entry : table) {
    if (view != View::kSchedule || ScheduleOrderOf(entry.game).listed) {
      shown.push_back(&entry.game);
    }
  }
  // The side file was read with the games, which carry their totals; only
  // the lines view shows them.
  std::vector<std::optional<float>> totals(shown.size());
  bool with_totals = false;
  if (view == View::kLines) {
    for (size_t i = 0; i < shown.size(); ++i) {
      totals[i] = shown[i]->Total;
      with_totals = with_totals || totals[i].has_value();
    }
  }

  // A week whose games all have no line still shows its window and headings;
  // only a week without games draws nothing.
  if (shown.empty() && !table.empty()) {
    DrawFrame(ctx.screen, view, with_totals);
  }

  shell::PagedList list;
  list.count = static_cast<int>(shown.size());
  list.draw_frame = [&] { DrawFrame(ctx.screen, view, with_totals); };
  list.draw_row = [&](int index, int row) {
    const size_t i = static_cast<size_t>(index - 1);
    DrawGame(ctx.screen, view, *shown[i], totals[i], row);
  };
  shell::RunPagedList(ctx, list);
}

}  // namespace schedule

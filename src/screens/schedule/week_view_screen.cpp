// The schedule, lines and scores of the selected week, page by page in the
// result window. The schedule view always puts the home team under
// "Home Team"; the lines and scores views list Team1, the favourite, first.

#include <string>
#include <vector>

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

struct Heading {
  int col;
  const char* title;
  const char* rule;
};

const std::vector<Heading>& HeadingsOf(View view) {
  static const std::vector<Heading> kSchedule = {{5, "Week", "----"},
                                                 {10, "Home Team", "---------"},
                                                 {30, "Away Team", "---------"},
                                                 {50, "Surface", "-------"}};
  static const std::vector<Heading> kLines = {{5, "Week", "----"},
                                              {10, "Site", "----"},
                                              {20, "Favorite", "--------"},
                                              {40, "Line", "----"},
                                              {50, "Underdog", "--------"}};
  static const std::vector<Heading> kScores = {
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

void DrawFrame(platform::Screen& screen, View view) {
  shell::DrawResultWindow(screen);
  screen.SetColour(platform::colours::kHeading);
  for (const Heading& h : HeadingsOf(view)) {
    screen.Put(6, h.col, h.title);
    screen.Put(7, h.col, h.rule);
  }
  screen.SetColour(platform::colours::kWindow);
}

void DrawGame(platform::Screen& screen, View view, const data::GameRecord& game, int row) {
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
        screen.Put(row, 40, shell::PlainNumber(game.Line));
      }
      screen.Put(row, 50, game.Team2.view());
      break;
    case View::kScores:
      screen.Put(row, 10, game.Site.view());
      screen.Put(row, 20, game.Team1.view());
      screen.Put(row, 40, shell::PlainNumber(static_cast<float>(game.Score1)));
      screen.Put(row, 50, game.Team2.view());
      screen.Put(row, 70, shell::PlainNumber(static_cast<float>(game.Score2)));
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

  // A week whose games all have no line still shows its window and headings;
  // only a week without games draws nothing.
  if (shown.empty() && !table.empty()) {
    DrawFrame(ctx.screen, view);
  }

  shell::PagedList list;
  list.count = static_cast<int>(shown.size());
  list.draw_frame = [&] { DrawFrame(ctx.screen, view); };
  list.draw_row = [&](int index, int row) {
    DrawGame(ctx.screen, view, *shown[static_cast<size_t>(index - 1)], row);
  };
  shell::RunPagedList(ctx, list);
}

}  // namespace schedule

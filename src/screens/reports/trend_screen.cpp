/*
 * Runs the one-screen trend reports: each draws the report frame, reads the game file, tallies the
 * games and puts the result on screen. The week reports and the line report pass a TrendTally to
 * the shared favourite/underdog layout, while the conference report draws its own columns, one row
 * per conference. A failed read ends a report before anything is tallied. The conference drawing
 * functions take only a screen and plain values, so they also work outside the interactive report.
 */
#include "reports/trend_screen.h"

#include <array>
#include <string_view>
#include <vector>

#include "data/season_settings.h"
#include "platform/colour.h"
#include "predict/projection.h"
#include "reports/report_frame_screen.h"
#include "reports/trend_tally.h"
#include "shell/field_number.h"
#include "shell/form_editor.h"
#include "shell/frames.h"
#include "shell/number_format.h"
#include "shell/paged_list.h"

namespace reports {

namespace colours = platform::colours;
using platform::Screen;
using shell::PlainNumber;

namespace {

// Rows 9 to 17 of the report frame hold one conference each.
constexpr int kConferenceRows = 9;

using Tally = TrendTally (*)(const std::vector<data::GameRecord>&, int16_t);

// The two week reports differ only in their labels and in the function that counts, so both come
// in as arguments; `tally` receives the selected week unchanged.
void ShowWeekTrend(shell::Context& ctx, const TrendLabels& labels, Tally tally) {
  DrawReportFrame(ctx.screen);
  std::vector<data::GameRecord> games;
  if (!LoadGames(ctx, games)) {
    return;
  }
  DrawTrendReport(ctx.screen, labels, tally(games, ctx.SelectedWeek));
  shell::WaitKey(ctx);
}

// The first W, L, T head the su_ counts and the second W, L, P the ats_ counts. Moving a column
// here means moving the matching positions in DrawConferenceRow too.
constexpr shell::ColumnHeading kConferenceColumns[] = {{5, "Conference", "----------"},
                                                       {20, "W", "-"},
                                                       {26, "L", "-"},
                                                       {32, "T", "-"},
                                                       {42, "W", "-"},
                                                       {48, "L", "-"},
                                                       {54, "P", "-"},
                                                       {60, "Avg.PF", "------"},
                                                       {70, "Avg.PA", "------"}};

}  // namespace

// The span points at a constant array of static lifetime, so callers may keep it.
std::span<const shell::ColumnHeading> ConferenceColumns() {
  return kConferenceColumns;
}

void DrawConferenceHeadings(Screen& screen) {
  screen.SetColour(colours::kHeading);
  screen.Put(6, 33, "Conference Report");
  shell::DrawColumnHeadings(screen, 7, kConferenceColumns);
  // DrawConferenceRow sets no colour itself; rows drawn after the headings rely on this one.
  screen.SetColour(colours::kWindow);
}

void DrawConferenceRow(Screen& screen,
                       int screen_row,
                       std::string_view label,
                       const ConferenceTally& row) {
  screen.Put(screen_row, 5, label);
  // Each closing limit is the column just before the next field starts: 24 before 25, 40 before
  // 41, 69 before 70.
  shell::PutCut(screen, screen_row, 19, PlainNumber(row.su_wins), 24);
  shell::PutCut(screen, screen_row, 25, PlainNumber(row.su_losses), 30);
  shell::PutCut(screen, screen_row, 31, PlainNumber(row.su_ties), 40);
  shell::PutCut(screen, screen_row, 41, PlainNumber(row.ats_wins), 46);
  shell::PutCut(screen, screen_row, 47, PlainNumber(row.ats_losses), 52);
  shell::PutCut(screen, screen_row, 53, PlainNumber(row.ats_pushes), 59);
  // A conference without a game against another has no averages; its
  // columns stay empty.
  if (row.games <= 0) {
    return;
  }
  shell::PutCut(screen, screen_row, 60,
                shell::Picture(predict::Average(row.points_for, row.games), "##.##"), 69);
  shell::PutCut(screen, screen_row, 70,
                shell::Picture(predict::Average(row.points_against, row.games), "##.##"), 76,
                shell::Next::kText);
}

void ShowFavoriteVsUnderdog(shell::Context& ctx) {
  ShowWeekTrend(ctx, kFavoriteLabels, &TallyFavoriteVsUnderdog);
}

void ShowHomeVsAway(shell::Context& ctx) {
  ShowWeekTrend(ctx, kHomeLabels, &TallyHomeVsAway);
}

void ShowLineReport(shell::Context& ctx) {
  Screen& screen = ctx.screen;
  screen.SetColour(colours::kWindow);
  shell::DrawBox(screen, 6, 42, 20, 4);
  screen.Put(7, 44, "Low  Line :");
  screen.Put(8, 44, "High Line :");
  // The labels fill columns 44 to 54, so both five-cell fields start at 55.
  std::vector<shell::EditField> fields = {
      {7, 55, 5, shell::kSignedReal, false, ""},
      {8, 55, 5, shell::kSignedReal, false, ""},
  };
  // The report follows however the editor ends, with what the fields hold.
  shell::EditFields(ctx, fields, {colours::kLineRangeField, colours::kLineRangeFieldLeft});
  const float low_line = shell::FieldNumber(fields[0].text);
  const float high_line = shell::FieldNumber(fields[1].text);

  // The frame spans rows 5 to 20 and columns 3 to 77 and so lies over the entry box; it has to be
  // drawn after the editing ends.
  DrawReportFrame(screen);
  std::vector<data::GameRecord> games;
  if (!LoadGames(ctx, games)) {
    return;
  }
  DrawTrendReport(screen, kFavoriteLabels, TallyLineRange(games, low_line, high_line));
  shell::WaitKey(ctx);
}

void ShowConferenceReport(shell::Context& ctx) {
  DrawReportFrame(ctx.screen);
  std::vector<data::GameRecord> games;
  if (!LoadGames(ctx, games)) {
    return;
  }
  // The games were read, so the season's settings load.
  const auto settings = ctx.season.Settings();
  const data::ConferenceTable table =
      settings ? settings->conferences : data::ConferenceTable::Default();
  // Tallied with the same table's count, because draw_row looks up both label and tally by
  // conference code.
  const std::vector<ConferenceTally> rows = TallyConferences(games, table.Count());
  auto draw_row = [&](int code, int screen_row) {
    // Codes start at 1 and the vector at 0: code 1 reads rows[0].
    DrawConferenceRow(ctx.screen, screen_row, table.Label(code),
                      rows[static_cast<size_t>(code - 1)]);
  };
  if (table.Count() <= kConferenceRows) {
    DrawConferenceHeadings(ctx.screen);
    for (int code = 1; code <= table.Count(); ++code) {
      // Code 1 lands on row 9 and code 9 on row 17, the last one available.
      draw_row(code, 8 + code);
    }
    shell::WaitKey(ctx);
    return;
  }
  // A table longer than the report's nine rows is paged like the lists.
  shell::PagedList list;
  list.count = table.Count();
  list.page_size = kConferenceRows;
  list.first_row = 9;
  list.draw_frame = [&] {
    DrawReportFrame(ctx.screen);
    shell::DrawScrollHints(ctx.screen);
    DrawConferenceHeadings(ctx.screen);
  };
  // The callbacks refer to this function's locals, which outlive the RunPagedList call.
  list.draw_row = draw_row;
  shell::RunPagedList(ctx, list);
}

}  // namespace reports

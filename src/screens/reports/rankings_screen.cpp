/*
 * Shows the ranked team lists and the team report, and draws the rows of both. Each list first
 * loads the season, then computes its whole table behind a progress box, and only then opens a
 * paged window that draws rows from the finished table. The two rankings share one path and differ
 * by a flag. The row functions take a screen and a row and set no colour, so a caller outside the
 * paged window can use them too.
 */
#include "reports/rankings_screen.h"

#include <span>
#include <vector>

#include "platform/colour.h"
#include "predict/projection.h"
#include "reports/rating_sort.h"
#include "reports/report_frame_screen.h"
#include "reports/team_report.h"
#include "shell/frames.h"
#include "shell/number_format.h"
#include "shell/paged_list.h"

namespace reports {

namespace colours = platform::colours;
using platform::Screen;
using shell::PlainNumber;

namespace {

constexpr shell::ColumnHeading kRankingColumns[] = {{6, "#", "-"},
                                                    {10, "Team", "----"},
                                                    {30, "Power", "-----"}};
// The first W, L and T count straight-up results; the second W and L, with P for pushes, count
// results against the spread.
constexpr shell::ColumnHeading kTeamReportColumns[] = {{6, "#", "-"},
                                                       {10, "Team", "----"},
                                                       {27, "W", "-"},
                                                       {31, "L", "-"},
                                                       {35, "T", "-"},
                                                       {40, "W", "-"},
                                                       {44, "L", "-"},
                                                       {48, "P", "-"},
                                                       {54, "Avg.PF", "------"},
                                                       {62, "Avg.PA", "------"},
                                                       {71, "Power", "-----"}};

void ShowRankings(shell::Context& ctx, bool super) {
  // LoadSeason also draws the record progress box, which the callback from RecordProgress steps
  // but does not draw, so it has to run before RankTeams.
  const std::optional<ReportSeason> season = LoadSeason(ctx);
  if (!season) {
    return;
  }
  Screen& screen = ctx.screen;
  const std::vector<RankingEntry> table = RankTeams(
      season->teams, season->games, super, RecordProgress(screen), [&screen](int n, int count) {
        // Nothing has drawn the team box before this callback runs, so it draws the box itself
        // ahead of each step.
        shell::kTeamProgress.Draw(screen);
        shell::kTeamProgress.Step(screen, n, count);
      });

  shell::PagedList list;
  list.count = static_cast<int>(table.size());
  list.draw_frame = [&screen] { shell::DrawListFrame(screen, "", kRankingColumns); };
  // Positions count from 1 and the vector from 0, so position 1 shows table[0]. The lambda refers
  // to `table` and `screen`, which therefore have to outlive the list's run.
  list.draw_row = [&](int position, int row) {
    DrawRankingRow(screen, position, table[static_cast<size_t>(position - 1)], row);
  };
  shell::RunPagedList(ctx, list);
}

}  // namespace

std::span<const shell::ColumnHeading> RankingColumns() {
  return kRankingColumns;
}

void DrawRankingRow(Screen& screen, int position, const RankingEntry& entry, int row) {
  // The field starts one column before its heading at 6 and ends at 9, just before the name in
  // column 10.
  shell::PutCut(screen, row, 5, PlainNumber(position), 9, shell::Next::kText);
  screen.Put(row, 10, entry.name.view());
  shell::PutCut(screen, row, 30, shell::Picture(entry.rating, "###.#"), 76, shell::Next::kText);
}

std::span<const shell::ColumnHeading> TeamReportColumns() {
  return kTeamReportColumns;
}

// `t` is the team's number in the team file, printed as the row's number. Each field's last column
// lies before the start of the next: wins may fill 26 to 29, and losses begin at 30.
void DrawTeamReportRow(Screen& screen,
                       int t,
                       const data::NameText& name,
                       const TeamReportLine& line,
                       int row) {
  const predict::TeamTotals& totals = line.totals;
  shell::PutCut(screen, row, 5, PlainNumber(t), 9, shell::Next::kText);
  screen.Put(row, 10, name.view());
  shell::PutCut(screen, row, 26, PlainNumber(line.SuWins), 29);
  shell::PutCut(screen, row, 30, PlainNumber(line.SuLosses), 33);
  shell::PutCut(screen, row, 34, PlainNumber(line.SuTies), 38);
  shell::PutCut(screen, row, 39, PlainNumber(line.AtsWins), 42);
  shell::PutCut(screen, row, 43, PlainNumber(line.AtsLosses), 46);
  shell::PutCut(screen, row, 47, PlainNumber(line.AtsPushes), 53);
  // A team without a played game has no averages; both columns stay
  // empty, and its rating is 100 plus the undivided difference.
  if (totals.GamesPlayed > 0) {
    shell::PutCut(screen, row, 54,
                  shell::Picture(predict::Average(totals.PointsFor, totals.GamesPlayed), "##.##"),
                  61);
    shell::PutCut(
        screen, row, 62,
        shell::Picture(predict::Average(totals.PointsAgainst, totals.GamesPlayed), "##.##"), 69);
  }
  // Outside the condition above, so the rating is shown even for a team that has not played.
  shell::PutCut(screen, row, 70, shell::Picture(totals.BaseRating, "###.#"), 76,
                shell::Next::kText);
}

void ShowPowerRankings(shell::Context& ctx) {
  ShowRankings(ctx, false);
}

void ShowSuperPowerRankings(shell::Context& ctx) {
  ShowRankings(ctx, true);
}

void ShowTeamReport(shell::Context& ctx) {
  const std::optional<ReportSeason> season = LoadSeason(ctx);
  if (!season) {
    return;
  }
  Screen& screen = ctx.screen;
  const std::vector<TeamReportLine> lines =
      TallyTeamReport(season->teams, season->games, RecordProgress(screen));

  shell::PagedList list;
  list.count = static_cast<int>(lines.size());
  list.draw_frame = [&screen] { shell::DrawListFrame(screen, "", kTeamReportColumns); };
  list.draw_row = [&](int t, int row) {
    // The same `t` picks the name and the line, so `lines` has to stay in team-file order; sorting
    // it would put records beside the wrong names.
    DrawTeamReportRow(screen, t, season->teams.Name(t), lines[static_cast<size_t>(t - 1)], row);
  };
  shell::RunPagedList(ctx, list);
}

}  // namespace reports

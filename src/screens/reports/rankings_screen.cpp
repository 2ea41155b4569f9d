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

// The result window of a list page with its two heading rows.
void DrawListFrame(Screen& screen, std::span<const shell::ColumnHeading> headings) {
  shell::DrawResultWindow(screen);
  screen.SetColour(colours::kHeading);
  shell::DrawColumnHeadings(screen, 6, headings);
  screen.SetColour(colours::kWindow);
}

void ShowRankings(shell::Context& ctx, bool super) {
  Screen& screen = ctx.screen;
  shell::kRecordProgress.Draw(screen);
  data::TeamList teams;
  std::vector<data::GameRecord> games;
  if (!LoadSeason(ctx, teams, games)) {
    return;
  }
  const std::vector<predict::TeamTotals> base =
      predict::ComputeBaseRatings(teams, games, RecordProgress(screen));
  std::vector<RankingEntry> table(static_cast<size_t>(teams.size()));
  for (int t = 1; t <= teams.size(); ++t) {
    table[static_cast<size_t>(t - 1)] = {base[static_cast<size_t>(t - 1)].BaseRating,
                                         teams.Name(t)};
  }
  if (super) {
    const std::vector<float> ratings =
        predict::ComputeSuperRatings(teams, games, base, [&screen](int n, int count) {
          shell::kTeamProgress.Draw(screen);
          shell::kTeamProgress.Step(screen, n, count);
        });
    for (size_t t = 0; t < ratings.size(); ++t) {
      table[t].rating = ratings[t];
    }
  }
  SortByRating(table);

  static constexpr shell::ColumnHeading kHeadings[] = {
      {6, "#", "-"}, {10, "Team", "----"}, {30, "Power", "-----"}};
  shell::PagedList list;
  list.count = static_cast<int>(table.size());
  list.draw_frame = [&screen] { DrawListFrame(screen, kHeadings); };
  list.draw_row = [&](int position, int row) {
    const RankingEntry& entry = table[static_cast<size_t>(position - 1)];
    screen.Put(row, 5, PlainNumber(position));
    screen.Put(row, 10, entry.name.view());
    screen.Put(row, 30, shell::Picture(entry.rating, "###.#"));
  };
  shell::RunPagedList(ctx, list);
}

}  // namespace

void ShowPowerRankings(shell::Context& ctx) {
  ShowRankings(ctx, false);
}

void ShowSuperPowerRankings(shell::Context& ctx) {
  ShowRankings(ctx, true);
}

void ShowTeamReport(shell::Context& ctx) {
  Screen& screen = ctx.screen;
  shell::kRecordProgress.Draw(screen);
  data::TeamList teams;
  std::vector<data::GameRecord> games;
  if (!LoadSeason(ctx, teams, games)) {
    return;
  }
  const std::vector<TeamReportLine> lines = TallyTeamReport(teams, games, RecordProgress(screen));

  static constexpr shell::ColumnHeading kHeadings[] = {{6, "#", "-"},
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
  shell::PagedList list;
  list.count = static_cast<int>(lines.size());
  list.draw_frame = [&screen] { DrawListFrame(screen, kHeadings); };
  list.draw_row = [&](int t, int row) {
    const TeamReportLine& line = lines[static_cast<size_t>(t - 1)];
    const predict::TeamTotals& totals = line.totals;
    screen.Put(row, 5, PlainNumber(t));
    screen.Put(row, 10, teams.Name(t).view());
    screen.Put(row, 26, PlainNumber(line.SuWins));
    screen.Put(row, 30, PlainNumber(line.SuLosses));
    screen.Put(row, 34, PlainNumber(line.SuTies));
    screen.Put(row, 39, PlainNumber(line.AtsWins));
    screen.Put(row, 43, PlainNumber(line.AtsLosses));
    screen.Put(row, 47, PlainNumber(line.AtsPushes));
    // A team without a played game has no averages; both columns stay
    // empty, and its rating is 100 plus the undivided difference.
    if (totals.GamesPlayed > 0) {
      screen.Put(row, 54,
                 shell::Picture(predict::Average(totals.PointsFor, totals.GamesPlayed), "##.##"));
      screen.Put(
          row, 62,
          shell::Picture(predict::Average(totals.PointsAgainst, totals.GamesPlayed), "##.##"));
    }
    screen.Put(row, 70, shell::Picture(totals.BaseRating, "###.#"));
  };
  shell::RunPagedList(ctx, list);
}

}  // namespace reports

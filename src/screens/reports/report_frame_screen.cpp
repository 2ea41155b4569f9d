/*
 * Loads a season for the reports and draws the frame and body of the trend reports. Loading draws
 * the progress box, reads the teams and then the games, and gives up at the first read that fails.
 * The trend body is one layout for two reports: a label set supplies the wording, and a tally
 * supplies counts for sides A and B in the same order. Its columns are fixed, so labels and
 * figures have to fit each other's widths.
 */
#include "reports/report_frame_screen.h"

#include <string>
#include <utility>

#include "data/game_info.h"
#include "data/season_files.h"
#include "platform/colour.h"
#include "predict/projection.h"
#include "predict/week_picks.h"
#include "shell/frames.h"
#include "shell/load.h"
#include "shell/number_format.h"

namespace reports {

namespace colours = platform::colours;
using platform::Screen;
using shell::PlainNumber;

// Labels are drawn from column 7 or 45 and have to end before their figures. "Wins By Favorite:"
// has 17 characters, so it fills 7 to 23 before the count at 24, or 45 to 61 before the count at
// 62.
const TrendLabels kFavoriteLabels = {"Favorite VS Underdog",      30,
                                     "Wins By Favorite:",         "Wins By Underdog:",
                                     "Ties            :",         "Wins By Favorite:",
                                     "Wins By Underdog:",         "Pushes          :",
                                     "Avg. Score For FAVORITE :", "Avg. Score For UNDERDOG :"};
const TrendLabels kHomeLabels = {"Home VS Away",
                                 33,
                                 "Wins By Home    :",
                                 "Wins By Away    :",
                                 "Ties            :",
                                 "Wins By Home   :",
                                 "Wins By Away   :",
                                 "Pushes         :",
                                 "Avg. Score For Home Team :",
                                 "Avg. Score For Away Team :"};

// On a failed read `games` is left as it was, since it is assigned only after the check.
bool LoadGames(shell::Context& ctx, std::vector<data::GameRecord>& games) {
  data::Result<std::vector<data::GameRecord>> read = data::ReadSeasonGames(ctx.season);
  if (!shell::Loaded(ctx, read)) {
    return false;
  }
  games = std::move(read.value());
  return true;
}

std::optional<ReportSeason> LoadSeason(shell::Context& ctx) {
  shell::kRecordProgress.Draw(ctx.screen);
  data::Result<std::vector<data::TeamRecord>> read = ctx.season.ReadTeams();
  if (!shell::Loaded(ctx, read)) {
    return std::nullopt;
  }
  // The games start empty and are filled by LoadGames; if that fails, the teams already read are
  // dropped with the season.
  ReportSeason season{data::TeamList(read.value()), {}};
  if (!LoadGames(ctx, season.games)) {
    return std::nullopt;
  }
  return season;
}

// The returned callback keeps a reference to `screen`, so it must not outlive it. It only steps
// the box; LoadSeason draws it.
predict::Progress RecordProgress(Screen& screen) {
  return [&screen](int n, int count) { shell::kRecordProgress.Step(screen, n, count); };
}

void DrawReportFrame(Screen& screen) {
  screen.SetColour(colours::kWindow);
  shell::DrawWindowBox(screen);
  std::string footer = " :Stats For Current Season Only";
  // Padding to 73 characters makes the footer cover columns 4 to 76, the full inside of the
  // window.
  footer.resize(73, ' ');
  screen.Put(19, 4, footer);
}

namespace {

// A count at `col` and its share of the games at `share_col`, the share's
// field ending at `last_col`.
void PrintShare(Screen& screen,
                int row,
                int col,
                int share_col,
                int last_col,
                int16_t count,
                int16_t games) {
  // The count is cut one column before the share: with the share at 31, a count at 24 may fill 24
  // to 30.
  shell::PutCut(screen, row, col, PlainNumber(count), share_col - 1);
  shell::PutCut(screen, row, share_col, shell::Picture(predict::Share(count, games), ".###%"),
                last_col, shell::Next::kText);
}

void PrintAverage(Screen& screen, int row, int16_t points, int16_t games) {
  shell::PutCut(screen, row, 33, shell::Picture(predict::Average(points, games), "##.##"), 76,
                shell::Next::kText);
}

}  // namespace

void DrawTrendReport(Screen& screen, const TrendLabels& labels, const TrendTally& tally) {
  screen.SetColour(colours::kHeading);
  screen.Put(6, labels.title_col, labels.title);
  screen.SetColour(colours::kWindow);
  screen.Put(6, 60, "# Games:");
  // Drawn before the check for an empty tally, so a report without games still shows its count.
  shell::PutCut(screen, 6, 68, PlainNumber(tally.games), 76, shell::Next::kText);
  screen.SetColour(colours::kHeading);
  screen.Put(8, 7, "S.U.");
  screen.Put(9, 7, "----");
  screen.Put(8, 45, "A.T.S");
  screen.Put(9, 45, "-----");
  screen.Put(10, 7, labels.su_a);
  screen.Put(11, 7, labels.su_b);
  screen.Put(12, 7, labels.ties);
  screen.Put(10, 45, labels.ats_a);
  screen.Put(11, 45, labels.ats_b);
  screen.Put(12, 45, labels.pushes);
  screen.Put(15, 7, labels.average_a);
  screen.Put(16, 7, labels.average_b);
  // Set before the early return, so the window colour is current on both ways out, and the figures
  // below are drawn in it.
  screen.SetColour(colours::kWindow);
  // Shares and averages are taken over the games counted; with none there
  // is nothing to show beside the labels.
  if (tally.games <= 0) {
    return;
  }
  // The straight-up shares end before the spread labels at column 45, the
  // spread shares inside the window's border.
  PrintShare(screen, 10, 24, 31, 44, tally.side_a_wins, tally.games);
  PrintShare(screen, 11, 24, 31, 44, tally.side_b_wins, tally.games);
  PrintShare(screen, 12, 24, 31, 44, tally.ties, tally.games);
  // Against the spread the shares are of the games that had a line.
  if (tally.spread_games > 0) {
    PrintShare(screen, 10, 62, 69, 76, tally.side_a_covers, tally.spread_games);
    PrintShare(screen, 11, 62, 69, 76, tally.side_b_covers, tally.spread_games);
    PrintShare(screen, 12, 62, 69, 76, tally.pushes, tally.spread_games);
  }
  // Averages are taken over all games counted, including those without a line, so they do not use
  // spread_games.
  PrintAverage(screen, 15, tally.side_a_points, tally.games);
  PrintAverage(screen, 16, tally.side_b_points, tally.games);
}

}  // namespace reports

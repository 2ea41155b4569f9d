// Season Record: every method's record beside the closing line's, all on
// the same games (said above the rows), one row a method, and below them
// the over/under records beside the closing total's error; Enter on a
// method or an over/under row shows its weeks, a page of twelve at a time,
// each with a bar of its winning share; F2 shows how the line moved after
// each method's picks against the opening line; F3 how well each method's
// stated chances held (Brier scores beside a coin's and the closing
// line's), Enter there its picks by stated chance; F4 grades only the games
// between two listed teams (and back). On a method's weeks F1 cuts its
// record by the size of its edge. A figure with no game to be taken over is
// left blank.

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/colour.h"
#include "data/bet_log.h"
#include "platform/keys.h"
#include "predict/margin_season_screen.h"
#include "predict/frozen_picks.h"
#include "predict/pick_chances.h"
#include "predict/predict_screens.h"
#include "predict/season_record.h"
#include "predict/week_chances.h"
#include "predict/totals_record.h"
#include "shell/frames.h"
#include "shell/load.h"
#include "shell/number_format.h"
#include "shell/paged_list.h"
#include "shell/wrap.h"

namespace predict {

namespace {

namespace colours = platform::colours;
namespace keys = platform::keys;
using shell::Picture;
using shell::PlainNumber;

constexpr int kBarCol = 57;
constexpr int kBarCells = 20;  // 5% a cell, so the middle is an even split

// The summary's columns. Each figure's field starts in its heading's first
// column and ends before the next heading (a count's blank sign position
// stands in the cell before it), so the whole line is used: a record of
// ten characters keeps a blank before the next figure, and P-Val ends at
// the border.
enum SummaryColumn { kMethod, kGames, kSu, kSuPct, kAts, kAtsPct, kUnits, kError, kPValue };
constexpr shell::ColumnHeading kSummaryColumns[] = {
    {5, "Method", "------"}, {21, "Games", "-----"},   {27, "S.U.", "----"},
    {38, "Pct", "---"},      {43, "A.T.S.", "------"}, {54, "Pct", "---"},
    {59, "Units", "-----"},  {66, "Error", "-----"},   {72, "P-110", "-----"},
};

// Puts a summary figure in its column's field.
void PutFigure(platform::Screen& screen, int row, SummaryColumn c, const std::string& text) {
  const bool last = c == kPValue;
  const int col = kSummaryColumns[c].col - (c == kGames ? 1 : 0);
  shell::PutCut(screen, row, col, text, last ? 76 : kSummaryColumns[c + 1].col - 1,
                last ? shell::Next::kText : shell::Next::kFigure);
}

std::string Record(int won, int lost, int tied) {
  std::string text = std::to_string(won) + "-" + std::to_string(lost);
  if (tied > 0) {
    text += "-" + std::to_string(tied);
  }
  return text;
}

// The summary's rows: the spread methods from row 9, the over/under rows
// after their heading on row 13.
constexpr int kFirstMethodRow = 9;
constexpr int kOverUnderRow = 13;

void DrawSummaryFrame(platform::Screen& screen, const SeasonRecord& r, bool listed_only) {
  shell::DrawResultWindow(screen);
  screen.SetColour(colours::kHeading);
  screen.Put(20, 5, listed_only ? "(F4) Listed Teams Only: On" : "(F4) Listed Teams Only: Off");
  screen.SetColour(colours::kHeading);
  screen.Put(5, 5, "(ENTER) Week By Week  (F2) Line Moves  (F3) Chances");
  shell::DrawColumnHeadings(screen, 7, kSummaryColumns);
  screen.Put(kOverUnderRow, 5, "Over/Under, closing totals");
  screen.Put(kOverUnderRow, kSummaryColumns[kAts].col, "O/U");
  screen.Put(17, 5, "Each week from the games of the weeks before it, every row on the same.");
  screen.Put(18, 5, "QUICK/Winners: QUICK Predict's and Predict Winners' picks are the same.");
  screen.Put(19, 5, "Units at -110; Error: mean miss; P-110: p-value vs break-even 52.38%.");
  // The games graded are the season's figures, in the figures' colour.
  screen.SetColour(colours::kWindow);
  shell::PutCut(screen, 6, 5, GradedGamesText(r), 76, shell::Next::kText);
}

// A method's name, 15 columns from column 5 of its row, in the selected
// row's colour when `selected`; the colour is the window's after it.
void PutMethodName(platform::Screen& screen, int row, std::string_view method, bool selected) {
  screen.SetColour(selected ? colours::kSelectedRow : colours::kWindow);
  std::string name(method);
  name.resize(15, ' ');
  screen.Put(row, 5, name);
  screen.SetColour(colours::kWindow);
}

// An over/under row: its record in the spread columns, its total error.
void DrawTotalsRow(platform::Screen& screen, const TotalsMethodRecord& m, int row, bool selected) {
  PutMethodName(screen, row, TotalsMethodName(m.method), selected);
  const TotalsFigures& f = m.season;
  PutFigure(screen, row, kGames, PlainNumber(m.picks ? f.picked : f.error_games));
  // A season without closing totals leaves the figures blank, and one
  // without a decided pick its share and p-value.
  if (m.picks && f.picked > 0) {
    PutFigure(screen, row, kAts, Record(f.won, f.lost, f.pushed));
    PutFigure(screen, row, kUnits, Picture(static_cast<float>(f.Units()), "+###.#"));
  }
  if (m.picks && f.HasShare()) {
    PutFigure(screen, row, kAtsPct, Picture(static_cast<float>(f.Share()), ".###"));
    PutFigure(screen, row, kPValue, Picture(static_cast<float>(f.PValue()), "#.###"));
  }
  if (f.error_games > 0) {
    PutFigure(screen, row, kError, Picture(static_cast<float>(f.MeanError()), "##.##"));
  }
}

// The closing-line value of each method's picks made against the opening
// line: how often, and by how many points, the line then moved toward them.
void ShowLineMoves(shell::Context& ctx, const SeasonRecord& r) {
  platform::Screen& screen = ctx.screen;
  shell::DrawResultWindow(screen);
  screen.SetColour(colours::kHeading);
  screen.Put(5, 5, "Line Moves After The Picks Against The Opening Line");
  const shell::ColumnHeading kColumns[] = {
      {5, "Method", "------"}, {21, "Picks", "-----"}, {28, "Toward", "------"},
      {36, "Pct", "---"},      {41, "CLV Points", "----------"},
  };
  shell::DrawColumnHeadings(screen, 6, kColumns);
  screen.Put(13, 5, "Picks: the method's picks against the opening line, played games with");
  screen.Put(14, 5, "both lines. Toward: the close moved to the pick's side (it was dearer");
  screen.Put(15, 5, "at the close); CLV Points: average points toward the pick, less away.");
  screen.Put(17, 5, "Picks made against the closing line are left out: the close has already");
  screen.Put(18, 5, "moved to meet them, so their moves cannot be measured fairly.");
  screen.SetColour(colours::kWindow);
  int row = 8;
  for (const MethodRecord& m : r.methods) {
    if (!m.picks_ats) {
      continue;
    }
    const RecordFigures& f = m.season;
    std::string name(MethodName(m.method));
    name.resize(15, ' ');
    screen.Put(row, 5, name);
    // Each figure starts in its heading's column (a count after its sign's
    // place).
    shell::PutCut(screen, row, 20, PlainNumber(f.moves_known), 27);
    if (f.HasMoves()) {
      shell::PutCut(screen, row, 27, PlainNumber(f.moved_toward), 35);
      shell::PutCut(screen, row, 36, Picture(static_cast<float>(f.MoveShare()), ".###"), 40);
      shell::PutCut(screen, row, 41, Picture(static_cast<float>(f.AverageMove()), "+##.##"), 76,
                    shell::Next::kText);
    }
    ++row;
  }
  while (shell::WaitCode(ctx) != keys::kEsc) {
  }
}

// A page of rows, one of them highlighted and chosen with Up/Down:
// `draw(position)` draws the page, `act(code, position)` acts on any other
// key after the step; Esc leaves.
template <typename Draw, typename Act>
void ChooseRows(shell::Context& ctx, int count, Draw draw, Act act) {
  int position = 1;
  for (;;) {
    draw(position);
    const int code = shell::WaitCode(ctx);
    ctx.screen.SetColour(colours::kWindow);
    if (code == keys::kEsc) {
      return;
    }
    position = shell::StepUpDown(code, position, count);
    act(code, position);
  }
}

// The chances pages: one row a method with the Brier score of its cover
// chances, and of its win chances beside the closing line's on the same
// picks (those of games with a line); the points model's over/under chances
// below. Enter shows the highlighted method's picks by stated chance.
struct ChanceRow {
  std::string name;
  int method = 0;                             // its place in SeasonChances
  ChanceKind first = ChanceKind::kCover;      // the kind of the first columns
  bool has_first = true, has_win = true;
};

std::vector<ChanceRow> ChanceRows(const SeasonRecord& r) {
  std::vector<ChanceRow> rows;
  for (const MethodRecord& m : r.methods) {
    rows.push_back({std::string(MethodName(m.method)), static_cast<int>(m.method),
                    ChanceKind::kCover, m.picks_ats, m.picks_su});
  }
  rows.push_back({std::string(TotalsMethodName(TotalsMethod::kPointsModel)), kPointsModelChances,
                  ChanceKind::kOverUnder, true, false});
  return rows;
}

constexpr int kChanceOverUnderRow = 14;  // below its label, after the methods' rows
constexpr shell::ColumnHeading kChanceColumns[] = {
    {5, "Method", "------"}, {21, "Picks", "-----"}, {28, "Cover", "-----"},
    {35, "Picks", "-----"},  {42, "Win", "-----"},   {49, "Line", "-----"},
};

void DrawChancesFrame(platform::Screen& screen) {
  shell::DrawResultWindow(screen);
  screen.SetColour(colours::kHeading);
  screen.Put(5, 5, "(ENTER) By Stated Chance");
  shell::DrawColumnHeadings(screen, 6, kChanceColumns);
  screen.Put(kChanceOverUnderRow - 1, 5, "Over/Under");
  screen.Put(kChanceOverUnderRow - 1, kChanceColumns[2].col, "O/U");
  screen.Put(16, 5, "Brier score: mean squared miss of the stated chance; a coin's is .250.");
  screen.Put(17, 5, "Win and Line: the same picks of games with a line, the line's chance");
  screen.Put(18, 5, "from how its favourites of that spread won. Each week's chances come");
  screen.Put(19, 5, "from the picks graded before it (last season's while it is young).");
  screen.SetColour(colours::kWindow);
}

void DrawChanceRow(platform::Screen& screen, const SeasonChances& chances, const ChanceRow& c,
                   int row, bool selected) {
  screen.SetColour(selected ? colours::kSelectedRow : colours::kWindow);
  std::string name = c.name;
  name.resize(15, ' ');
  screen.Put(row, 5, name);
  screen.SetColour(colours::kWindow);
  auto brier = [](double value) { return Picture(static_cast<float>(value), ".###"); };
  const ChanceCalibration& first = chances.Of(c.method, c.first);
  if (c.has_first) {
    shell::PutCut(screen, row, 20, PlainNumber(first.count), 27);
    if (first.count > 0) {
      shell::PutCut(screen, row, 28, brier(first.Brier()), 34);
    }
  }
  const ChanceCalibration& win = chances.Of(c.method, ChanceKind::kWin);
  if (!c.has_win) {
    return;
  }
  // The closing line's own row: its win chances on its picks.
  const bool line = c.method == kClosingLineChances;
  const int count = line ? win.count : win.line_count;
  shell::PutCut(screen, row, 34, PlainNumber(count), 41);
  if (count > 0) {
    shell::PutCut(screen, row, 42, brier(line ? win.Brier() : win.BrierOnLineGames()), 48);
    shell::PutCut(screen, row, 49, brier(line ? win.Brier() : win.LineBrier()), 76,
                  shell::Next::kText);
  }
}

// The bands of one kind's chances side by side with the win chances': the
// count, the mean stated chance and the share that came true.
void ShowChanceBands(shell::Context& ctx, const SeasonChances& chances, const ChanceRow& c) {
  const ChanceCalibration& first = chances.Of(c.method, c.first);
  const ChanceCalibration& win = chances.Of(c.method, ChanceKind::kWin);
  std::vector<int> bands;
  for (int b = 0; b < kChanceBands; ++b) {
    const size_t i = static_cast<size_t>(b);
    if ((c.has_first && first.bands[i].count > 0) || (c.has_win && win.bands[i].count > 0)) {
      bands.push_back(b);
    }
  }
  platform::Screen& screen = ctx.screen;
  const std::string_view kind = c.first == ChanceKind::kOverUnder ? "O/U" : "Cover";
  shell::PagedList list;
  list.count = static_cast<int>(bands.size());
  list.draw_frame = [&] {
    shell::DrawResultWindow(screen);
    screen.SetColour(colours::kHeading);
    screen.Put(5, 5, c.name + ", By Stated Chance");
    const shell::ColumnHeading kColumns[] = {
        {5, "Chance", ""}, {15, kind, ""}, {22, "Stated", ""}, {30, "True", ""},
        {40, "Win", ""},   {47, "Stated", ""}, {55, "True", ""},
    };
    shell::DrawColumnHeadings(screen, 6, kColumns);
    screen.SetColour(colours::kWindow);
  };
  list.draw_row = [&](int index, int row) {
    const int b = bands[static_cast<size_t>(index - 1)];
    screen.SetColour(colours::kWindow);
    const int low = b * 100 / kChanceBands;
    screen.Put(row, 5, std::to_string(low) + "-" + std::to_string(low + 100 / kChanceBands) + "%");
    auto put = [&](const ChanceBand& band, int col) {
      if (band.count == 0) {
        return;
      }
      shell::PutCut(screen, row, col - 1, PlainNumber(band.count), col + 6);
      shell::PutCut(screen, row, col + 7, Picture(static_cast<float>(band.MeanStated()), "#.###"),
                    col + 14);
      shell::PutCut(screen, row, col + 15, Picture(static_cast<float>(band.TrueShare()), "#.###"),
                    col + 22, shell::Next::kText);
    };
    if (c.has_first) {
      put(first.bands[static_cast<size_t>(b)], 15);
    }
    if (c.has_win) {
      put(win.bands[static_cast<size_t>(b)], 40);
    }
  };
  list.on_key = [](int) { return shell::PagedKey::kIgnore; };
  shell::RunPagedList(ctx, list);
}

void ShowChances(shell::Context& ctx, const SeasonRecord& r, const SeasonChances& chances) {
  platform::Screen& screen = ctx.screen;
  const std::vector<ChanceRow> rows = ChanceRows(r);
  const int count = static_cast<int>(rows.size());
  ChooseRows(
      ctx, count,
      [&](int position) {
        DrawChancesFrame(screen);
        for (int i = 1; i <= count; ++i) {
          // The over/under row sits below its label.
          DrawChanceRow(screen, chances, rows[static_cast<size_t>(i - 1)],
                        i < count ? 7 + i : kChanceOverUnderRow, i == position);
        }
      },
      [&](int code, int position) {
        if (code == keys::kEnter) {
          ShowChanceBands(ctx, chances, rows[static_cast<size_t>(position - 1)]);
        }
      });
}

void DrawSummaryRow(platform::Screen& screen, const MethodRecord& m, int row, bool selected) {
  PutMethodName(screen, row, MethodName(m.method), selected);
  const RecordFigures& f = m.season;
  PutFigure(screen, row, kGames, PlainNumber(f.picked));
  // Without a graded game the row is its count alone; a share and a
  // p-value need a decided game.
  if (m.picks_su && f.picked > 0) {
    PutFigure(screen, row, kSu, Record(f.su_won, f.su_lost, f.su_tied));
  }
  if (m.picks_su && f.HasSuShare()) {
    PutFigure(screen, row, kSuPct, Picture(static_cast<float>(f.SuShare()), ".###"));
  }
  if (m.picks_ats && f.picked > 0) {
    PutFigure(screen, row, kAts, Record(f.ats_won, f.ats_lost, f.ats_pushed));
    PutFigure(screen, row, kUnits, Picture(static_cast<float>(f.Units()), "+###.#"));
  }
  if (m.picks_ats && f.HasAtsShare()) {
    PutFigure(screen, row, kAtsPct, Picture(static_cast<float>(f.AtsShare()), ".###"));
    PutFigure(screen, row, kPValue,
              Picture(static_cast<float>(BreakEvenPValue(f.ats_won, f.ats_lost)), "#.###"));
  }
  if (m.projects_margin && f.HasError()) {
    PutFigure(screen, row, kError, Picture(static_cast<float>(f.MeanError()), "##.##"));
  }
}

// The week pages' columns: the spread methods' records under S.U. and
// A.T.S., an over/under record under O/U in the A.T.S. column's place.
constexpr int kWeekCol = 4, kGamesCol = 10, kSuCol = 18, kAtsCol = 28, kPctCol = 37,
              kUnitsCol = 43, kErrorCol = 50;

void DrawWeeksFrame(platform::Screen& screen,
                    std::string_view name,
                    bool straight_up,
                    std::string_view record,
                    std::string_view bar,
                    bool by_edge) {
  shell::DrawResultWindow(screen);
  screen.SetColour(colours::kHeading);
  screen.Put(5, 5, std::string(name) + ", Week By Week" + (by_edge ? "  (F1) By Edge" : ""));
  const shell::ColumnHeading kColumns[] = {
      {5, "Week", "----"}, {11, "Games", "-----"}, {kErrorCol, "Error", "-----"}};
  shell::DrawColumnHeadings(screen, 6, kColumns);
  if (straight_up) {
    const shell::ColumnHeading su[] = {{kSuCol, "S.U.", "----"}};
    shell::DrawColumnHeadings(screen, 6, su);
  }
  // Without a record (the closing total's error only) no share or units.
  if (!record.empty()) {
    const shell::ColumnHeading picks[] = {{kAtsCol, record, ""},
                                          {kPctCol, "Pct", "---"},
                                          {kUnitsCol, "Units", "-----"},
                                          {kBarCol, bar, ""}};
    shell::DrawColumnHeadings(screen, 6, picks);
  }
  screen.SetColour(colours::kWindow);
}

void DrawWeeksFrame(platform::Screen& screen, const MethodRecord& m) {
  DrawWeeksFrame(screen, MethodName(m.method), true, "A.T.S.",
                 m.picks_ats ? "Spread Wins" : "Straight-Up Wins", true);
}

// An over/under row's weeks: the record, its share with a bar, the units;
// the closing total only its error.
void DrawWeeksFrame(platform::Screen& screen, const TotalsMethodRecord& m) {
  DrawWeeksFrame(screen, TotalsMethodName(m.method), false, m.picks ? "O/U" : "",
                 "Over/Under Wins", m.picks);
}

// A bar of full blocks, 5% a cell, with a half block for a remainder of at
// least half a cell; in (14,4) when the share beats -110, else (15,4).
void DrawBar(platform::Screen& screen, int row, double share, bool against_spread) {
  const int halves = static_cast<int>(share * kBarCells * 2 + 0.5);
  std::string bar(static_cast<size_t>(halves / 2), '\xDB');
  if (halves % 2 == 1) {
    bar += '\xDD';
  }
  const bool winning = against_spread ? share > kBreakEvenShare : share > 0.5;
  screen.SetColour(winning ? colours::kHeading : colours::kWindow);
  screen.Put(row, kBarCol, bar);
  screen.SetColour(colours::kWindow);
}

void DrawWeekRow(platform::Screen& screen, const MethodRecord& m, const RecordWeek& w, int row) {
  screen.SetColour(colours::kWindow);
  const RecordFigures& f = w.figures;
  // Counts after their blank sign position, every other figure from its
  // heading's first column.
  shell::PutCut(screen, row, kWeekCol, PlainNumber(static_cast<int>(w.week)), kGamesCol - 1);
  shell::PutCut(screen, row, kGamesCol, PlainNumber(f.picked), kSuCol - 1);
  if (f.picked == 0) {
    return;  // a week without a graded game: its count alone
  }
  if (m.picks_su) {
    shell::PutCut(screen, row, kSuCol, Record(f.su_won, f.su_lost, f.su_tied), kAtsCol - 1);
  }
  if (m.picks_ats) {
    shell::PutCut(screen, row, kAtsCol, Record(f.ats_won, f.ats_lost, f.ats_pushed), kPctCol - 1);
    shell::PutCut(screen, row, kUnitsCol, Picture(static_cast<float>(f.Units()), "+##.#"),
                  kErrorCol - 1);
  }
  const int decided = m.picks_ats ? f.ats_won + f.ats_lost : f.su_won + f.su_lost;
  if (decided > 0) {
    const double share = m.picks_ats ? f.AtsShare() : f.SuShare();
    shell::PutCut(screen, row, kPctCol, Picture(static_cast<float>(share), ".###"),
                  kUnitsCol - 1);
    DrawBar(screen, row, share, m.picks_ats);
  }
  if (f.margin_games > 0) {
    shell::PutCut(screen, row, kErrorCol, Picture(static_cast<float>(f.MeanError()), "##.##"),
                  kBarCol - 1, shell::Next::kText);
  }
}

// An over/under week: the games picked (the closing total: the games with
// one), the record against the closing total and its share against -110.
void DrawWeekRow(platform::Screen& screen,
                 const TotalsMethodRecord& m,
                 const TotalsWeek& w,
                 int row) {
  screen.SetColour(colours::kWindow);
  const TotalsFigures& f = w.figures;
  shell::PutCut(screen, row, kWeekCol, PlainNumber(static_cast<int>(w.week)), kGamesCol - 1);
  shell::PutCut(screen, row, kGamesCol, PlainNumber(m.picks ? f.picked : f.error_games),
                kSuCol - 1);
  if (m.picks && f.picked > 0) {
    shell::PutCut(screen, row, kAtsCol, Record(f.won, f.lost, f.pushed), kPctCol - 1);
    shell::PutCut(screen, row, kUnitsCol, Picture(static_cast<float>(f.Units()), "+##.#"),
                  kErrorCol - 1);
  }
  if (m.picks && f.won + f.lost > 0) {
    shell::PutCut(screen, row, kPctCol, Picture(static_cast<float>(f.Share()), ".###"),
                  kUnitsCol - 1);
    DrawBar(screen, row, f.Share(), true);
  }
  if (f.error_games > 0) {
    shell::PutCut(screen, row, kErrorCol, Picture(static_cast<float>(f.MeanError()), "##.##"),
                  kBarCol - 1, shell::Next::kText);
  }
}

// A method's record cut by the size of its edge: each band's picks, their
// record against the spread (or the total) with its share and units, and
// the straight-up record of its picks by projected margin (the closing
// line's by its spread).
struct EdgeCutRows {
  std::string name;
  int method = 0;                         // its place in EdgeCut
  ChanceKind kind = ChanceKind::kCover;   // of the first record
  bool first = true, straight_up = true;  // which records it has
};

void ShowEdgeCut(shell::Context& ctx, const EdgeCut& cut, const EdgeCutRows& c) {
  platform::Screen& screen = ctx.screen;
  shell::DrawResultWindow(screen);
  screen.SetColour(colours::kHeading);
  screen.Put(5, 5, c.name + ", By Edge");
  const std::string_view record = c.kind == ChanceKind::kOverUnder ? "O/U" : "A.T.S.";
  const shell::ColumnHeading kColumns[] = {
      {5, "Edge", "----"},    {12, "Picks", "-----"}, {19, record, ""},
      {31, "Pct", "---"},     {37, "Units", "-----"}, {45, "S.U.", "----"},
      {57, "Pct", "---"},
  };
  shell::DrawColumnHeadings(screen, 6, kColumns);
  screen.Put(14, 5, c.kind == ChanceKind::kOverUnder
                        ? "Edge: points the projected total is off the closing total."
                        : "Edge: points the pick's projection beats the line by.");
  if (c.straight_up) {
    screen.Put(15, 5, c.method == kClosingLineChances
                          ? "S.U.: the favourite straight up, by the size of its spread."
                          : "S.U.: the straight-up pick, by its projected margin.");
  }
  screen.Put(16, 5, "Units at -110; each week from the games of the weeks before it.");
  screen.SetColour(colours::kWindow);
  const auto& first = cut.Of(c.method, c.kind);
  const auto& su = cut.Of(c.method, ChanceKind::kWin);
  for (int b = 0; b < kEdgeBands; ++b) {
    const int row = 8 + b;
    const EdgeBandRecord& f = first[static_cast<size_t>(b)];
    const EdgeBandRecord& w = su[static_cast<size_t>(b)];
    screen.Put(row, 5, EdgeBandName(b));
    if (c.first) {
      shell::PutCut(screen, row, 11, PlainNumber(f.Picks()), 18);
      if (f.Picks() > 0) {
        shell::PutCut(screen, row, 19, Record(f.won, f.lost, f.pushed), 30);
        shell::PutCut(screen, row, 37,
                      Picture(static_cast<float>(UnitsAtMinus110(f.won, f.lost)), "+###.#"), 44);
      }
      if (f.won + f.lost > 0) {
        shell::PutCut(screen, row, 31,
                      Picture(static_cast<float>(DecidedShare(f.won, f.lost)), "#.###"), 36);
      }
    } else {
      shell::PutCut(screen, row, 11, PlainNumber(w.Picks()), 18);
    }
    if (c.straight_up && w.Picks() > 0) {
      shell::PutCut(screen, row, 45, Record(w.won, w.lost, w.pushed), 56);
      if (w.won + w.lost > 0) {
        shell::PutCut(screen, row, 57,
                      Picture(static_cast<float>(DecidedShare(w.won, w.lost)), "#.###"), 76,
                      shell::Next::kText);
      }
    }
  }
  while (shell::WaitCode(ctx) != keys::kEsc) {
  }
}

EdgeCutRows EdgeCutOf(const MethodRecord& m) {
  return {std::string(MethodName(m.method)), static_cast<int>(m.method),
          ChanceKind::kCover, m.picks_ats, m.picks_su};
}

EdgeCutRows EdgeCutOf(const TotalsMethodRecord& m) {
  return {std::string(TotalsMethodName(m.method)),
          m.method == TotalsMethod::kPointsModel ? kPointsModelChances : kScoreProjectionChances,
          ChanceKind::kOverUnder, true, false};
}

template <typename Kind>
void ShowWeeks(shell::Context& ctx, const Kind& m, const EdgeCut& cut) {
  shell::PagedList list;
  list.count = static_cast<int>(m.weeks.size());
  list.draw_frame = [&ctx, &m] { DrawWeeksFrame(ctx.screen, m); };
  list.draw_row = [&ctx, &m](int index, int row) {
    DrawWeekRow(ctx.screen, m, m.weeks[static_cast<size_t>(index - 1)], row);
  };
  list.on_key = [&ctx, &m, &cut](int code) {
    if (code != platform::keys::kF1) {
      return shell::PagedKey::kIgnore;
    }
    if constexpr (std::is_same_v<Kind, TotalsMethodRecord>) {
      if (!m.picks) {
        return shell::PagedKey::kIgnore;  // the closing total picks nothing
      }
    }
    ShowEdgeCut(ctx, cut, EdgeCutOf(m));
    return shell::PagedKey::kRestart;
  };
  shell::RunPagedList(ctx, list);
}

// The frozen picks graded at their frozen numbers, each method beside its
// walk-forward record of the same weeks; any key leaves.
void ShowFrozenPicks(shell::Context& ctx, const MarginSeason& season, const SeasonRecords& records) {
  platform::Screen& screen = ctx.screen;
  auto picks = data::LoadFrozenPicks(ctx.season);
  if (!shell::Loaded(ctx, picks)) {
    return;
  }
  const std::vector<FrozenBeside> rows =
      FrozenBesideWalkForward(GradeFrozenPicks(season.games, *picks), records);
  shell::DrawResultWindow(screen);
  screen.SetColour(colours::kHeading);
  screen.Put(5, 5, "Frozen Picks Beside The Walk-Forward Record");
  const shell::ColumnHeading kColumns[] = {
      {5, "Method", "------"},    {21, "Kind", "----"},   {33, "Weeks", "-----"},
      {40, "Frozen", "------"},   {51, "Units", "-----"}, {58, "Walk-Forward", "------------"},
      {71, "Units", "-----"}};
  shell::DrawColumnHeadings(screen, 6, kColumns);
  screen.SetColour(colours::kWindow);
  if (rows.empty()) {
    screen.Put(8, 5, "No week frozen yet (varsitron picks freeze --week N)");
  }
  int row = 8;
  for (const FrozenBeside& r : rows) {
    if (row > 19) {
      break;
    }
    screen.Put(row, 5, data::NameText::From(r.frozen.method).view());
    screen.Put(row, 21, data::PickKindText(r.frozen.kind));
    shell::PutCut(screen, row, 32, PlainNumber(r.weeks), 38, shell::Next::kText);
    shell::PutCut(screen, row, 40, Record(r.frozen.won, r.frozen.lost, r.frozen.push), 50);
    const bool units = r.frozen.kind != data::PickKind::kStraightUp;
    if (units) {
      shell::PutCut(screen, row, 51, Picture(static_cast<float>(r.frozen.Units()), "+##.#"), 57,
                    shell::Next::kText);
    }
    if (r.has_walk_forward) {
      shell::PutCut(screen, row, 58, Record(r.won, r.lost, r.push), 70);
      if (units) {
        shell::PutCut(screen, row, 71, Picture(static_cast<float>(r.Units()), "+##.#"), 76,
                      shell::Next::kText);
      }
    }
    ++row;
  }
  shell::WaitCode(ctx);
}

}  // namespace

void ShowSeasonRecord(shell::Context& ctx) {
  platform::Screen& screen = ctx.screen;
  const auto season = LoadMarginSeasonShown(ctx);
  if (!season) {
    return;
  }
  // A large season takes a while: one counter over the graded weeks. The
  // record of the games between listed teams is made when first asked for.
  const PickHistory last_season = LastSeasonPicks(*season);
  const auto compute = [&](GradedGames graded) {
    shell::kRecordProgress.Draw(screen);
    return ComputeSeasonRecords(
        season->teams, season->games, season->prior, MarginSettings{}, season->points_prior,
        PointsSettings{}, 2,
        [&screen](int n, int count) { shell::kRecordProgress.Step(screen, n, count); },
        last_season, 0, graded);
  };
  const SeasonRecords all = compute(GradedGames::kAll);
  std::optional<SeasonRecords> listed;
  bool listed_only = false;
  const SeasonRecords* shown = &all;
  if (all.spread.last_week == 0) {
    DrawNotEnoughData(screen);
    ctx.keyboard.Wait();
    return;
  }
  // The highlight goes over the spread methods, then the over/under rows.
  const int spread = static_cast<int>(all.spread.methods.size());
  const int count = spread + static_cast<int>(all.totals.methods.size());
  ChooseRows(
      ctx, count,
      [&](int position) {
        const SeasonRecord& record = shown->spread;
        const TotalsRecord& totals = shown->totals;
        DrawSummaryFrame(screen, record, listed_only);
        for (int i = 1; i <= spread; ++i) {
          DrawSummaryRow(screen, record.methods[static_cast<size_t>(i - 1)],
                         kFirstMethodRow + i - 1, i == position);
        }
        for (int i = spread + 1; i <= count; ++i) {
          DrawTotalsRow(screen, totals.methods[static_cast<size_t>(i - spread - 1)],
                        kOverUnderRow + i - spread, i == position);
        }
      },
      [&](int code, int position) {
        const SeasonRecord& record = shown->spread;
        const TotalsRecord& totals = shown->totals;
        if (code == keys::kEnter && position <= spread) {
          // Without a graded game there is no week to show.
          const MethodRecord& m = record.methods[static_cast<size_t>(position - 1)];
          if (!m.weeks.empty()) {
            ShowWeeks(ctx, m, shown->by_edge);
          }
        } else if (code == keys::kEnter) {
          // A season without closing totals has no over/under week to show.
          const TotalsMethodRecord& t =
              totals.methods[static_cast<size_t>(position - spread - 1)];
          if (!t.weeks.empty()) {
            ShowWeeks(ctx, t, shown->by_edge);
          }
        } else if (code == keys::kF2) {
          ShowLineMoves(ctx, record);
        } else if (code == keys::kF3) {
          ShowChances(ctx, record, shown->chances);
        } else if (code == keys::kF4) {
          listed_only = !listed_only;
          if (listed_only && !listed) {
            listed = compute(GradedGames::kListedOnly);
          }
          shown = listed_only ? &*listed : &all;
        } else if (code == keys::kF5) {
          ShowFrozenPicks(ctx, *season, all);
        }
      });
}

}  // namespace predict

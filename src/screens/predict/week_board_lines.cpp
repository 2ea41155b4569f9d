/*
 * Lays out one week board game on two lines and builds the board's status and text form from the
 * same table. The layout functions look cells up by key and hand them to a BoardLineOut with a
 * line, a start column and, for figures, a last column, so one layout serves whichever output the
 * caller passes. TextOut is such an output: it gathers a game's two lines, which WeekBoardText
 * then joins under the headings. Team2's lines are derived from Team1's, not read from cells of
 * their own.
 */
#include "predict/week_board_lines.h"

#include <variant>

#include "predict/pick_chances.h"
#include "predict/settlement.h"
#include "shell/number_format.h"
#include "text/plain_text.h"
#include "utilities/report_views.h"

namespace predict {

namespace {

using reports::Cell;
using reports::ReportTable;

constexpr shell::ColumnHeading kColumns[] = {
    {5, "ST", ""},    {8, "Team", ""},  {23, "Open", ""},   {30, "Close", ""}, {37, "Total", ""},
    {44, "Pick", ""}, {59, "Edge", ""}, {64, "Chance", ""}, {71, "Stake", ""}};

// The fields' columns. A line or a total is a plain number with its sign
// position and the blank after it, up to "-19.75 ".
constexpr int kMarkCol = 4;
constexpr int kSiteCol = 5;
constexpr int kTeamCol = 8;
constexpr int kOpenCol = 23, kOpenLast = 29;
constexpr int kCloseCol = 30, kCloseLast = 36;
constexpr int kTotalCol = 37, kTotalLast = 43;
constexpr int kPickCol = 44;
constexpr int kEdgeCol = 59, kEdgeLast = 62;
constexpr int kChanceLast = 69;  // a chance ends under the heading's end
constexpr int kStakeCol = 71, kStakeLast = 75;

// The inside of the result window.
constexpr int kFirstColumn = 4;
constexpr int kLastColumn = 76;

// The format comes from the column with the same key, so `key` has to name a column of the table.
std::string Shown(const ReportTable& t, size_t row, std::string_view key) {
  return utilities::ShownFigure(t.At(row, key), t.columns[t.ColumnOf(key)].format);
}

// A line of Team1's from Team2's side: the same figure the other way round.
std::string ShownFromTeam2(const ReportTable& t, size_t row, std::string_view key) {
  const auto* line = std::get_if<float>(&t.At(row, key));
  // A cell that holds no float gives an empty string, so Team2's field stays blank.
  if (line == nullptr) {
    return "";
  }
  return utilities::ShownFigure(reports::NumberCell(OpponentLine(*line)),
                                t.columns[t.ColumnOf(key)].format);
}

// A pick's edge, chance and stake on `line`.
void PutPickFigures(const ReportTable& t,
                    size_t row,
                    int line,
                    std::string_view edge,
                    std::string_view chance,
                    std::string_view stake,
                    BoardLineOut& out) {
  out.Figure(line, kEdgeCol, Shown(t, row, edge), kEdgeLast);
  if (const auto* value = std::get_if<float>(&t.At(row, chance))) {
    // The chance is set flush right by its length: three characters start at 69 + 1 - 3 = 67, four
    // at 66, and both end in column 69.
    const std::string percent = predict::ChancePercent(*value);
    out.Text(line, kChanceLast + 1 - static_cast<int>(percent.size()), percent);
  }
  if (const auto* value = std::get_if<float>(&t.At(row, stake))) {
    out.Figure(line, kStakeCol, shell::StakeFigure(*value), kStakeLast);
  }
}

// A team's site as Game Match-Ups shows it: the first letter of its word
// (H, A, N, B).
std::string SiteLetter(const std::string& site) {
  // A UTF-8 letter can take several bytes, and those of the form 10xxxxxx continue it. For the
  // bytes C3 89 `end` moves from 1 to 2 and the letter stays whole; for "Home" it stays 1.
  size_t end = site.empty() ? 0 : 1;
  while (end < site.size() && (static_cast<unsigned char>(site[end]) & 0xC0) == 0x80) {
    ++end;
  }
  return site.substr(0, end);
}

// The bankroll the stakes come from, as the board shows it.
std::string Bankroll(const ReportTable& t) {
  for (const reports::NamedCell& figure : t.summary) {
    // The first entry with this key is taken; a summary without one gives an empty string.
    if (figure.key == "bankroll") {
      return std::string(text::Trim(utilities::ShownFigure(figure.value, figure.format)));
    }
  }
  return "";
}

// Collects the text form's two lines of a game.
class TextOut : public BoardLineOut {
 public:
  void Text(int line, int col, std::string_view text) override { lines_[line].Put(col, text); }
  void Figure(int line, int col, std::string_view figure, int last) override {
    lines_[line].PutCut(col, figure, last);
  }
  std::string Line(int line) const { return lines_[line].Text(kFirstColumn, kLastColumn); }

 private:
  // Indexed by `line` without a check, so callers may pass 0 or 1 and nothing else.
  utilities::TextLine lines_[2];
};

}  // namespace

std::span<const shell::ColumnHeading> BoardColumns() {
  return kColumns;
}

void LayOutBoardTeams(const ReportTable& t, size_t row, BoardLineOut& out) {
  // std::get throws if the cell is not an int64_t, so the table has to hold a count here even when
  // there are no bets.
  if (std::get<int64_t>(t.At(row, "bets")) > 0) {
    out.Text(0, kMarkCol, "$");
  }
  out.Text(0, kSiteCol, SiteLetter(reports::CellString(t.At(row, "team1_site"))));
  out.Text(1, kSiteCol, SiteLetter(reports::CellString(t.At(row, "team2_site"))));
  out.Text(0, kTeamCol, reports::CellString(t.At(row, "team1")));
  out.Text(1, kTeamCol, reports::CellString(t.At(row, "team2")));
}

void LayOutBoardGame(const ReportTable& t, size_t row, BoardLineOut& out) {
  LayOutBoardTeams(t, row, out);
  out.Figure(0, kOpenCol, Shown(t, row, "opening_line"), kOpenLast);
  out.Figure(1, kOpenCol, ShownFromTeam2(t, row, "opening_line"), kOpenLast);
  out.Figure(0, kCloseCol, Shown(t, row, "line"), kCloseLast);
  out.Figure(1, kCloseCol, ShownFromTeam2(t, row, "line"), kCloseLast);
  // The total belongs to the game, not to a side, so the second line has no entry in this column.
  out.Figure(0, kTotalCol, Shown(t, row, "total"), kTotalLast);
  out.Text(0, kPickCol, reports::CellString(t.At(row, "spread_pick")));
  PutPickFigures(t, row, 0, "spread_edge", "cover_probability", "spread_suggested_stake", out);
  out.Text(1, kPickCol, reports::CellString(t.At(row, "total_pick")));
  PutPickFigures(t, row, 1, "total_edge", "over_under_probability", "total_suggested_stake", out);
}

std::string BoardStatus(const ReportTable& t) {
  // The week is read by position, not by key: it has to be the table's first option and an
  // int64_t.
  const int64_t week = std::get<int64_t>(t.options.front().value);
  std::string status = week == 16 ? std::string("Bowl Week") : "Week " + std::to_string(week);
  status += "  Bankroll " + Bankroll(t);
  const std::string& frozen = reports::CellString(t.Summary("frozen"));
  if (!frozen.empty()) {
    status += "  Frozen " + frozen;
  }
  return status;
}

std::string WeekBoardText(const ReportTable& t) {
  // Returns before the options and the summary are read, so a table with a notice needs neither
  // here.
  if (!t.notice.empty()) {
    return t.notice + "\n";
  }
  const int64_t week = std::get<int64_t>(t.options.front().value);
  const std::string& frozen = reports::CellString(t.Summary("frozen"));
  std::string out =
      "Week board, week " + std::to_string(week) + " (" + std::to_string(t.rows.size()) +
      (t.rows.size() == 1 ? " game" : " games") + "): bankroll " + Bankroll(t) + " units, " +
      (frozen.empty() ? "picks not frozen" : "picks frozen at " + frozen + " (UTC)") + "\n\n";
  utilities::TextLine heading, rule;
  for (const shell::ColumnHeading& column : kColumns) {
    heading.Put(column.col, column.heading);
    rule.Put(column.col, std::string(column.heading.size(), '-'));
  }
  out +=
      heading.Text(kFirstColumn, kLastColumn) + "\n" + rule.Text(kFirstColumn, kLastColumn) + "\n";
  for (size_t row = 0; row < t.rows.size(); ++row) {
    // A new TextOut for each game keeps the text of the game before out of fields that this one
    // leaves blank.
    TextOut lines;
    LayOutBoardGame(t, row, lines);
    out += lines.Line(0) + "\n" + lines.Line(1) + "\n";
  }
  return out;
}

}  // namespace predict

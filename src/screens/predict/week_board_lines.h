#pragma once

// The week board's layout, shared by its screen and its text form: each game
// of reports::WeekBoardTable on two lines, Team1's and then Team2's, each
// with its site (H home, A away, N neutral, B bowl, as Game Match-Ups
// shows it) and its opening and closing line from its own side; the first line
// holds the closing total and the spread pick, the second the over/under
// pick, each with its edge, chance and suggested stake. A "$" before the
// first line marks a game with bets.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reports/report_table.h"
#include "shell/frames.h"

namespace predict {

// The board's column headings, from column 5 to 75 of the result window.
std::span<const shell::ColumnHeading> BoardColumns();

// Where the board's lines go: text (UTF-8) put from `col`, and figures cut to
// their fields (shell::PutCut's rule), on `line` 0 or 1 of a game.
class BoardLineOut {
 public:
  virtual ~BoardLineOut() = default;
  virtual void Text(int line, int col, std::string_view text) = 0;
  virtual void Figure(int line, int col, std::string_view figure, int last) = 0;
};

// Lays out row `row` of a week board table on its two lines.
void LayOutBoardGame(const reports::ReportTable& table, size_t row, BoardLineOut& out);
// Only the start of each line: the bet mark, the sites and the teams
// (columns 4 to 21), as the board's other views begin.
void LayOutBoardTeams(const reports::ReportTable& table, size_t row, BoardLineOut& out);

// What the screen says on its bottom border: "Week 6  Bankroll 100.00" and,
// once frozen, "  Frozen 2027-01-03 06:00:00".
std::string BoardStatus(const reports::ReportTable& table);

// The text form of `report board`: a title line with the status, then the
// headings and each game's two lines as the screen shows them (columns 4 to
// 76), each line ending in "\n"; the notice alone for a week without games.
std::string WeekBoardText(const reports::ReportTable& table);

}  // namespace predict

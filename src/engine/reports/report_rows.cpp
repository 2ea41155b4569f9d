/*
 * Turns computed results into report tables: each builder lays down its columns once, then appends
 * its rows in the order the results came. Cells are matched to columns by position, so a column
 * list and the cells built for it have to change together. The pick reports share PickTable and
 * PickCells, the team and conference reports share RecordColumns, and the trend report writes a
 * fixed run of measures. An average without games or a game without a line becomes an empty cell,
 * not a zero. Names are converted from code page 437 to UTF-8 on the way in.
 */
#include "reports/report_rows.h"

#include <iterator>
#include <utility>
#include <vector>

#include "predict/projection.h"
#include "text/cp437.h"

namespace reports {

namespace {

constexpr Format kPoints = PictureFormat("##.##");
constexpr Format kPower = PictureFormat("###.#");
constexpr Format kShare = PictureFormat(".###%");

// A name that is blank once trimmed gives an empty cell, not a text cell holding nothing.
Cell NameCell(const data::NameText& name) {
  std::string text = RecordName(name);
  return text.empty() ? EmptyCell() : TextCell(std::move(text));
}

std::vector<NamedCell> WeekOption(int16_t week) {
  return {{"week", IntegerCell(week), kIntegerFormat}};
}

// A side's averages are taken over its played games; without one it has
// none.
Cell AverageCell(int16_t points, int16_t games) {
  // The test keeps a zero game count away from the average, and an empty cell stays distinct from
  // a real average of 0 points.
  return games > 0 ? NumberCell(predict::Average(points, games)) : EmptyCell();
}

// `first`, then `rest`: the columns or cells of a row.
template <typename T>
std::vector<T> Joined(std::vector<T> first, std::vector<T> rest) {
  // Both vectors are taken by value, so the elements of `rest` can be moved out instead of copied;
  // `rest` is not used again.
  first.insert(first.end(), std::make_move_iterator(rest.begin()),
               std::make_move_iterator(rest.end()));
  return first;
}

// A pick report's row: the pick, its opponent and the line, then `rest`.
std::vector<Cell> PickCells(const data::NameText& pick,
                            const data::NameText& opponent,
                            float line,
                            std::vector<Cell> rest) {
  // These three cells stand under the three columns PickTable opens with, so the two lists must
  // keep the same order.
  return Joined<Cell>({NameCell(pick), NameCell(opponent), NumberCell(line)}, std::move(rest));
}

// A pick report of `week`: its columns open with the pick, its opponent and
// the line, then `rest`; one row of `cells(row)` for each of `rows`.
template <typename Row, typename Cells>
ReportTable PickTable(std::string_view name,
                      int16_t week,
                      std::vector<Column> rest,
                      const std::vector<Row>& rows,
                      Cells cells) {
  // The columns are the three shared ones plus `rest`, and `cells` has to return exactly that
  // many: the quick report adds 3, so each of its rows holds 6 cells. Without rows the table still
  // carries its week and its columns.
  ReportTable table = NewTable(
      name, WeekOption(week),
      Joined<Column>({{"pick", kTextFormat}, {"opponent", kTextFormat}, {"line", kExactFormat}},
                     std::move(rest)));
  for (const Row& row : rows) {
    table.AddRow(cells(row));
  }
  return table;
}

// The won-lost columns of a team's or a conference's record, after `first`:
// straight up, against the spread, and the average points.
std::vector<Column> RecordColumns(std::vector<Column> first) {
  // Eight columns that both callers fill by position. The team report puts 2 before them and 1
  // after, so its rows hold 11 cells; the conference report puts 1 before them, so its rows hold
  // 9.
  return Joined<Column>(std::move(first), {{"su_won", kIntegerFormat},
                                           {"su_lost", kIntegerFormat},
                                           {"su_tied", kIntegerFormat},
                                           {"ats_won", kIntegerFormat},
                                           {"ats_lost", kIntegerFormat},
                                           {"ats_pushed", kIntegerFormat},
                                           {"points_for", kPoints},
                                           {"points_against", kPoints}});
}

}  // namespace

// The padding comes off while the name is still in the record's code page; only the rest is
// converted.
std::string RecordName(const data::NameText& name) {
  return text::Cp437ToUtf8(name.Trimmed());
}

// `even` changes the word for a push and nothing else. There is no default case, so a compiler
// that checks enum switches can point out a newly added result; a value without a case ends as an
// empty cell.
Cell SettledCell(predict::Settled result, std::string_view even) {
  switch (result) {
    case predict::Settled::kWin:
      return TextCell("win");
    case predict::Settled::kLoss:
      return TextCell("loss");
    case predict::Settled::kPush:
      return TextCell(std::string(even));
    case predict::Settled::kNotPlayed:
      return TextCell("not_played");
    case predict::Settled::kNone:
      break;
  }
  return EmptyCell();
}

// Reads back what SettledCell wrote. "push" and "tie" both become kPush, so spread and straight-up
// cells can be read alike; another word passed as `even` would not come back. An empty cell, a
// number or an unknown text gives kNone.
predict::Settled SettledOf(const Cell& cell) {
  const std::string& key = CellString(cell);
  if (key == "win") {
    return predict::Settled::kWin;
  }
  if (key == "loss") {
    return predict::Settled::kLoss;
  }
  if (key == "push" || key == "tie") {
    return predict::Settled::kPush;
  }
  if (key == "not_played") {
    return predict::Settled::kNotPlayed;
  }
  return predict::Settled::kNone;
}

ReportTable QuickTable(int16_t week, const std::vector<predict::QuickRow>& rows) {
  return PickTable(
      "quick", week, {{"pick_points", kPoints}, {"opponent_points", kPoints}, {"rating", kPoints}},
      rows, [](const predict::QuickRow& row) {
        return PickCells(
            row.pick, row.opponent, row.line,
            {NumberCell(row.points), NumberCell(row.opponent_points), NumberCell(row.rating)});
      });
}

// Scores are whole numbers here, unlike the projected points of the quick report. The result takes
// SettledCell's default word, so an even one reads "push", not "tie".
ReportTable CheckTable(int16_t week, const std::vector<predict::CheckRow>& rows) {
  return PickTable(
      "check", week,
      {{"pick_score", kIntegerFormat}, {"opponent_score", kIntegerFormat}, {"result", kTextFormat}},
      rows, [](const predict::CheckRow& row) {
        return PickCells(
            row.pick, row.opponent, row.line,
            {IntegerCell(row.score), IntegerCell(row.opponent_score), SettledCell(row.result)});
      });
}

ReportTable PowerPicksTable(int16_t week, const std::vector<predict::PowerPick>& picks) {
  return PickTable("power-picks", week, {{"margin", kPoints}, {"result", kTextFormat}}, picks,
                   [](const predict::PowerPick& pick) {
                     return PickCells(pick.PickTeam, pick.PickOpponent, pick.PickLine,
                                      {NumberCell(pick.PickMargin), SettledCell(pick.PickResult)});
                   });
}

// The keys are filled in by position, so each row must follow the member order of TrendMeasures.
// The array is static because callers keep a reference to one of its rows.
const TrendMeasures& MeasuresOf(TrendSides sides) {
  // One row a report: favourite against underdog, home against away.
  static const TrendMeasures kMeasures[] = {
      {"games", "su_favorite_wins", "su_underdog_wins", "su_ties", "ats_games", "ats_favorite_wins",
       "ats_underdog_wins", "ats_pushes", "favorite_average_points", "underdog_average_points"},
      {"games", "su_home_wins", "su_away_wins", "su_ties", "ats_games", "ats_home_wins",
       "ats_away_wins", "ats_pushes", "home_average_points", "away_average_points"}};
  return kMeasures[sides == TrendSides::kFavoriteUnderdog ? 0 : 1];
}

// Writes ten rows in a fixed order, straight up first, then against the spread, then the averages.
// The order of the calls at the end is the order of the rows, and only the keys depend on `sides`.
ReportTable TrendTable(std::string_view name,
                       TrendSides sides,
                       const TrendTally& tally,
                       std::vector<NamedCell> options) {
  ReportTable table = NewTable(name, std::move(options),
                               {{"measure", kTextFormat},
                                {"count", kIntegerFormat},
                                {"share", kShare},
                                {"average_points", kPoints}});
  const TrendMeasures& m = MeasuresOf(sides);
  // Each measure's row is added here, with a cell for all four columns; a figure the measure lacks
  // is passed as an empty cell.
  auto line = [&](std::string_view measure, Cell count, Cell share, Cell average) {
    table.AddRow(
        {TextCell(std::string(measure)), std::move(count), std::move(share), std::move(average)});
  };
  // Shares are of the games counted, against the spread of the games with a
  // line; with none the screen shows nothing beside the labels.
  auto shared = [&](std::string_view measure, int16_t count, int16_t of) {
    // Also keeps a zero divisor away from the share. With 12 games and none with a line, the
    // straight-up rows are filled and the spread rows are blank. A side without a win in those 12
    // games still shows a count of 0, because only the divisor is tested.
    if (of <= 0 || tally.games <= 0) {
      line(measure, EmptyCell(), EmptyCell(), EmptyCell());
      return;
    }
    line(measure, IntegerCell(count), NumberCell(predict::Share(count, of)), EmptyCell());
  };
  // The two game totals skip the test in `shared`, so they show 0 where the rows that depend on
  // them are blank.
  line(m.games, IntegerCell(tally.games), EmptyCell(), EmptyCell());
  shared(m.su_a, tally.side_a_wins, tally.games);
  shared(m.su_b, tally.side_b_wins, tally.games);
  shared(m.ties, tally.ties, tally.games);
  line(m.ats_games, IntegerCell(tally.spread_games), EmptyCell(), EmptyCell());
  shared(m.ats_a, tally.side_a_covers, tally.spread_games);
  shared(m.ats_b, tally.side_b_covers, tally.spread_games);
  shared(m.pushes, tally.pushes, tally.spread_games);
  // The averages are over all games counted, including those without a line, so they divide by
  // `games` and not by `spread_games`.
  line(m.average_a, EmptyCell(), EmptyCell(), AverageCell(tally.side_a_points, tally.games));
  line(m.average_b, EmptyCell(), EmptyCell(), AverageCell(tally.side_b_points, tally.games));
  return table;
}

// The lines carry no team number of their own: the line at index i belongs to team i + 1, so they
// must come in team-list order, with no team left out.
ReportTable TeamReportTable(const data::TeamList& teams, const std::vector<TeamReportLine>& lines) {
  ReportTable table = NewTable(
      "team-report", {},
      Joined<Column>(RecordColumns({{"team_number", kIntegerFormat}, {"team", kTextFormat}}),
                     {{"power", kPower}}));
  for (size_t i = 0; i < lines.size(); ++i) {
    const TeamReportLine& line = lines[i];
    const predict::TeamTotals& totals = line.totals;
    const int t = static_cast<int>(i) + 1;
    // A team that has not played gets empty averages but still shows its base rating and its
    // won-lost counts.
    table.AddRow({IntegerCell(t), NameCell(teams.Name(t)), IntegerCell(line.SuWins),
                  IntegerCell(line.SuLosses), IntegerCell(line.SuTies), IntegerCell(line.AtsWins),
                  IntegerCell(line.AtsLosses), IntegerCell(line.AtsPushes),
                  AverageCell(totals.PointsFor, totals.GamesPlayed),
                  AverageCell(totals.PointsAgainst, totals.GamesPlayed),
                  NumberCell(totals.BaseRating)});
  }
  return table;
}

// Nothing is sorted here: the rank is just the position, so the entries must come best first. Two
// equal ratings at the top get ranks 1 and 2, not a shared rank. `super` only picks the table's
// name; the ratings must already be of that kind.
ReportTable RankingTable(bool super, const std::vector<RankingEntry>& entries) {
  ReportTable table =
      NewTable(super ? "super-rankings" : "rankings", {},
               {{"rank", kIntegerFormat}, {"team", kTextFormat}, {"power", kPower}});
  for (size_t i = 0; i < entries.size(); ++i) {
    table.AddRow({IntegerCell(static_cast<int64_t>(i) + 1), NameCell(entries[i].name),
                  NumberCell(entries[i].rating)});
  }
  return table;
}

ReportTable ConferenceReportTable(const data::ConferenceTable& conferences,
                                  const std::vector<ConferenceTally>& rows) {
  ReportTable table = NewTable("conferences", {}, RecordColumns({{"conference", kTextFormat}}));
  for (size_t i = 0; i < rows.size(); ++i) {
    const ConferenceTally& row = rows[i];
    // The row's index gives the conference code, counted from 1, so row 0 takes the label of code
    // 1 and the rows must stay in code order.
    table.AddRow({TextCell(text::Cp437ToUtf8(conferences.Label(static_cast<int>(i) + 1))),
                  IntegerCell(row.su_wins), IntegerCell(row.su_losses), IntegerCell(row.su_ties),
                  IntegerCell(row.ats_wins), IntegerCell(row.ats_losses),
                  IntegerCell(row.ats_pushes), AverageCell(row.points_for, row.games),
                  AverageCell(row.points_against, row.games)});
  }
  return table;
}

ReportTable TeamSheetTable(const data::NameText& team, const teams::TeamSheet& sheet) {
  ReportTable table = NewTable("team", {{"team", TextCell(RecordName(team)), kTextFormat}},
                               {{"week", kIntegerFormat},
                                {"site", kTextFormat},
                                {"surface", kTextFormat},
                                {"opponent", kTextFormat},
                                {"line", kExactFormat},
                                {"points_for", kIntegerFormat},
                                {"points_against", kIntegerFormat},
                                {"su", kTextFormat},
                                {"ats", kTextFormat}});
  // Without a game the sheet has neither a year nor a POWER.
  if (!sheet.entries.empty()) {
    // The first entry's season stands for the whole sheet, and reading it needs at least one
    // entry. When these figures are left out, looking either one up with Summary gives an empty
    // cell.
    table.summary = {{"year", IntegerCell(sheet.entries.front().Season), kIntegerFormat},
                     {"power", NumberCell(sheet.power), kPower}};
  }
  for (const teams::SheetEntry& entry : sheet.entries) {
    // SheetNoLine decides whether there is a line, not the number itself, so a line of 0 stays a
    // figure. An even score reads "tie" in `su`, while an even spread result reads "push" in
    // `ats`.
    table.AddRow(
        {IntegerCell(entry.Week), TextCell(text::Cp437ToUtf8(entry.SheetSite.Trimmed())),
         TextCell(text::Cp437ToUtf8(entry.Surface.Trimmed())), NameCell(entry.SheetOpponent),
         entry.SheetNoLine ? EmptyCell() : NumberCell(entry.SheetLine), IntegerCell(entry.SheetPF),
         IntegerCell(entry.SheetPA), SettledCell(teams::StraightUpResult(entry), "tie"),
         SettledCell(teams::SpreadResult(entry))});
  }
  // The table keeps its columns and team option even with no rows; the notice tells the reader why
  // it is empty.
  if (sheet.entries.empty()) {
    table.notice = "No games in the game file";
  }
  return table;
}

}  // namespace reports

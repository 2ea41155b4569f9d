/*
 * Turns picks, ratings and season records that are already worked out into report tables. A
 * builder lists its columns first, hands them to NewTable with the options that label the report,
 * fills the summary, then adds rows of cells in the column order, so a new column needs a cell at
 * the same place in the rows. The small helpers near the top make the cells and write a figure
 * that does not apply as an empty cell, not as zero. The pick tables ask predict::ValueOf for
 * chances and stakes as they go, while the week board arrives with those values in it.
 */
#include "reports/margin_rows.h"

#include <optional>

#include "predict/pick_value.h"
#include "predict/week_chances.h"
#include "text/cp437.h"

#include "reports/report_rows.h"

namespace reports {

namespace {

// Edges use the picture without a sign place; projected margins, ratings, priors and the home edge
// use the signed one, because their direction matters to the reader.
constexpr Format kTenths = PictureFormat("##.#");
constexpr Format kSignedTenths = PictureFormat("+##.#");
constexpr Format kTotal = ExactFormat("###.#");
constexpr Format kShare = PictureFormat(".###");

// The side is turned into the picked team's name, so the reader never has to know which team was
// first in the record. No pick leaves the switch by its break and gives an empty cell.
Cell SideName(const data::GameRecord& game, predict::Side side) {
  switch (side) {
    case predict::Side::kTeam1:
      return TextCell(RecordName(game.Team1));
    case predict::Side::kTeam2:
      return TextCell(RecordName(game.Team2));
    case predict::Side::kNone:
      break;
  }
  return EmptyCell();
}

// The caller's value is computed before this call whatever `shown` says. The flag decides what is
// written, and does not stop a share or mean from being worked out over no games.
Cell Number(bool shown, double value) {
  return shown ? NumberCell(static_cast<float>(value)) : EmptyCell();
}

// The same rule for whole numbers: a hidden count is empty, so a 0 in the table means the count
// applies and is really zero.
Cell Count(bool shown, int value) {
  return shown ? IntegerCell(value) : EmptyCell();
}

// A totals method that makes no picks keeps its bare name, since it has no over/under record to
// label. EdgeCutTable adds the same " O/U" itself, so the two spellings must change together for
// rows of both reports to match by method.
std::string TotalsName(const predict::TotalsMethodRecord& m) {
  const std::string name(predict::TotalsMethodName(m.method));
  return m.picks ? name + " O/U" : name;
}

}  // namespace

// A chance as its decimal, to three places; empty without one.
Cell ChanceCell(std::optional<double> chance) {
  // The test is whether a chance is present, not whether it is above zero: a chance of 0.0 is
  // still written as a number.
  return chance ? NumberCell(static_cast<float>(*chance)) : EmptyCell();
}

// Shared by the probability columns of the pick tables and the board, so a chance reads the same
// in all of them.
constexpr Format kChance = PictureFormat("#.###");

namespace {

// Signed, because an expected value or a probability edge can fall below zero, and then the sign
// is the point of the figure.
constexpr Format kValue = PictureFormat("+#.###");
constexpr Format kStake = PictureFormat("####.##");
// A bankroll is written whole however large it grows.
constexpr Format kBankroll = PictureFormat("#########.##");

// The value columns of a pick (pick_value.h), or of the moneyline pick: its price
// and whether the game stores it, its fair price, expected value a unit,
// edge in probability and suggested stake.
void AddValueColumns(std::vector<Column>& columns, bool with_stored, bool moneyline) {
  // The moneyline block is seven columns and ignores `with_stored`. It carries its own side and
  // probability, which the other block leaves to the caller's columns. MarginPicksTable fills
  // these seven by hand, or with seven empty cells.
  if (moneyline) {
    columns.insert(columns.end(), {{"moneyline_pick", kTextFormat},
                                   {"moneyline_price", kIntegerFormat},
                                   {"moneyline_probability", kChance},
                                   {"moneyline_fair_price", kIntegerFormat},
                                   {"moneyline_expected_value", kValue},
                                   {"moneyline_probability_edge", kValue},
                                   {"moneyline_stake", kStake}});
    return;
  }
  // Six columns with the stored flag, five without. AddValueCells must be given the same
  // `with_stored`, or the cells after the price land one column off.
  columns.push_back({"price", kIntegerFormat});
  if (with_stored) {
    columns.push_back({"price_stored", kFlagFormat});
  }
  columns.insert(columns.end(), {{"fair_price", kIntegerFormat},
                                 {"expected_value", kValue},
                                 {"probability_edge", kValue},
                                 {"suggested_stake", kStake}});
}

// Writes the cells for the unprefixed block of AddValueColumns, in its order. The pick's chance is
// not among them: callers put it in their own probability column before calling this.
void AddValueCells(std::vector<Cell>& cells, const std::optional<predict::PickValue>& v,
                   bool with_stored) {
  if (!v) {
    // A pick without a value still has to fill its place in the row. The 6 and 5 are the column
    // counts of AddValueColumns with and without the stored flag, and must change with them.
    cells.insert(cells.end(), with_stored ? 6 : 5, EmptyCell());
    return;
  }
  cells.push_back(IntegerCell(v->price));
  if (with_stored) {
    cells.push_back(FlagCell(v->price_stored));
  }
  // The fair price is optional on its own, so a valued pick can have an empty cell here while its
  // price, expected value and stake are written.
  cells.push_back(v->fair_price ? IntegerCell(*v->fair_price) : EmptyCell());
  cells.push_back(NumberCell(static_cast<float>(v->expected_value)));
  cells.push_back(NumberCell(static_cast<float>(v->probability_edge)));
  cells.push_back(NumberCell(static_cast<float>(v->suggested_stake)));
}

// The bankroll the stakes are sized from, a summary figure.
NamedCell BankrollFigure(const predict::StakeBasis& basis) {
  return {"bankroll", NumberCell(static_cast<float>(basis.bankroll)), kBankroll};
}

}  // namespace

// One row per pick, in the order given. A row has 24 cells: 11 for the game and pick, 6 for the
// spread's value and 7 for the moneyline's.
ReportTable MarginPicksTable(int16_t week,
                             const std::vector<predict::MarginPick>& picks,
                             const predict::ChanceCurves& chances,
                             const predict::StakeBasis& basis) {
  std::vector<Column> columns = {{"week", kIntegerFormat},
                                 {"team1", kTextFormat},
                                 {"team2", kTextFormat},
                                 {"line", kExactFormat},
                                 {"no_line", kFlagFormat},
                                 {"projected_margin", kSignedTenths},
                                 {"spread_pick", kTextFormat},
                                 {"edge", kTenths},
                                 {"straight_up_pick", kTextFormat},
                                 {"cover_probability", kChance},
                                 {"win_probability", kChance}};
  // The order of these two calls fixes the order of the cell blocks below: spread value first,
  // moneyline second. Both must run before NewTable, which takes the columns by move.
  AddValueColumns(columns, true, false);
  AddValueColumns(columns, false, true);
  ReportTable table = NewTable("margin-picks", {{"week", IntegerCell(week), kIntegerFormat}},
                               std::move(columns));
  table.summary = {BankrollFigure(basis)};
  for (const predict::MarginPick& p : picks) {
    const data::GameRecord& g = p.game;
    // One call gives both chances, the spread's value and the moneyline's, all sized from the same
    // `basis` whose bankroll stands in the summary.
    const predict::MarginPickValue v = predict::ValueOf(chances, p, basis);
    // The line and the edge depend on `has_line`, since an edge needs a line to be measured
    // against. The projected margin is written either way, and `no_line` reports the record's own
    // flag, not `has_line`.
    std::vector<Cell> cells = {IntegerCell(week),
                               TextCell(RecordName(g.Team1)),
                               TextCell(RecordName(g.Team2)),
                               p.has_line ? NumberCell(g.Line) : EmptyCell(),
                               FlagCell(g.NoLine),
                               NumberCell(p.margin),
                               SideName(g, p.ats),
                               p.has_line ? NumberCell(p.Edge()) : EmptyCell(),
                               SideName(g, p.su),
                               ChanceCell(v.chances.cover),
                               ChanceCell(v.chances.win)};
    AddValueCells(cells, v.spread, true);
    // The moneyline has a side and a chance of its own, which AddValueCells does not write, so its
    // cells are listed here. Its side is read from the moneyline value and is not assumed to be
    // the straight-up pick.
    if (v.moneyline) {
      const predict::PickValue& m = v.moneyline->value;
      cells.insert(cells.end(), {SideName(g, v.moneyline->side), IntegerCell(m.price),
                                 ChanceCell(m.chance),
                                 m.fair_price ? IntegerCell(*m.fair_price) : EmptyCell(),
                                 NumberCell(static_cast<float>(m.expected_value)),
                                 NumberCell(static_cast<float>(m.probability_edge)),
                                 NumberCell(static_cast<float>(m.suggested_stake))});
    } else {
      // Keeps the row at full width; the 7 is the length of the moneyline block in
      // AddValueColumns.
      cells.insert(cells.end(), 7, EmptyCell());
    }
    table.AddRow(std::move(cells));
  }
  return table;
}

// Listed teams come first, ranked, then the unlisted opponents in their own order without rank or
// prior. `before_week` is written as an option to label the report; it filters nothing here, so
// the ratings must already be those for that week.
ReportTable MarginRatingsTable(const data::TeamList& teams,
                               const predict::MarginRatings& ratings,
                               const predict::MarginPrior& prior,
                               std::optional<int16_t> before_week) {
  std::vector<NamedCell> options;
  if (before_week) {
    options.push_back({"week", IntegerCell(*before_week), kIntegerFormat});
  }
  ReportTable table = NewTable("margin-ratings", std::move(options),
                               {{"rank", kIntegerFormat},
                                {"team", kTextFormat},
                                {"rating", kSignedTenths},
                                {"games", kIntegerFormat},
                                {"listed", kFlagFormat},
                                {"prior", kSignedTenths}});
  // These figures belong to the whole fit, not to one team, so they go in the summary.
  // `unlisted_opponents` is a single rating held beside the separate unlisted rows added at the
  // end.
  table.summary = {{"games_fitted", IntegerCell(ratings.games_fitted), kIntegerFormat},
                   {"prior_from_last_season", FlagCell(ratings.from_last_season), kFlagFormat},
                   {"home_edge", NumberCell(ratings.home_edge), kSignedTenths},
                   {"unlisted_opponents", NumberCell(ratings.others), kSignedTenths}};
  const std::vector<predict::RatedTeam> ranked = predict::RankMarginRatings(ratings);
  // The rank is the position in the ranked list plus one: index 0 is rank 1. Two teams with equal
  // ratings therefore still get different ranks.
  for (size_t i = 0; i < ranked.size(); ++i) {
    // Team numbers start at 1 while the prior's ratings start at index 0, so team 1 reads element
    // 0. HasPrior is asked first, and the element is read only when it says yes.
    table.AddRow({IntegerCell(static_cast<int64_t>(i) + 1),
                  TextCell(RecordName(teams.Name(ranked[i].team))), NumberCell(ranked[i].rating),
                  IntegerCell(ranked[i].games), FlagCell(true),
                  prior.HasPrior(ranked[i].team)
                      ? NumberCell(prior.rating[static_cast<size_t>(ranked[i].team - 1)])
                      : EmptyCell()});
  }
  // Unlisted opponents carry their name with them and have no team number to look up, so the rank
  // and prior cells stay empty and `listed` is false.
  for (const predict::RatedUnlisted& u : predict::RankUnlistedRatings(ratings)) {
    table.AddRow({EmptyCell(), TextCell(RecordName(u.name)), NumberCell(u.rating),
                  IntegerCell(u.games), FlagCell(false), EmptyCell()});
  }
  return table;
}

// One row per game passed in, picked or not: 10 cells for the game and its totals, then the 6
// value cells. A game without a pick still shows its line, its total and whatever estimates it
// has.
ReportTable TotalPicksTable(int16_t week,
                            const std::vector<predict::TotalPick>& picks,
                            const predict::ChanceCurves& chances,
                            const predict::StakeBasis& basis) {
  std::vector<Column> columns = {{"week", kIntegerFormat},
                                 {"team1", kTextFormat},
                                 {"team2", kTextFormat},
                                 {"line", kTotal},
                                 {"total", kTotal},
                                 {"model_total", PictureFormat("###.#")},
                                 {"projection_total", PictureFormat("###.#")},
                                 {"pick", kTextFormat},
                                 {"edge", kTenths},
                                 {"over_under_probability", kChance}};
  AddValueColumns(columns, true, false);
  ReportTable table = NewTable("total-picks", {{"week", IntegerCell(week), kIntegerFormat}},
                               std::move(columns));
  table.summary = {BankrollFigure(basis)};
  for (const predict::TotalPick& p : picks) {
    const data::GameRecord& g = p.game;
    // Governs the pick and edge cells together, so an edge is never shown without its side. The
    // model's and the projection's totals have tests of their own and can appear without a pick.
    const bool pick = p.side != predict::TotalSide::kNone;
    const std::optional<predict::PickValue> v = predict::ValueOf(chances, p, basis);
    // The line is left empty both when the record says there is none and when it is not yet
    // posted; in either case the number held in `Line` must not be read as a spread.
    std::vector<Cell> cells = {
        IntegerCell(week),
        TextCell(RecordName(g.Team1)),
        TextCell(RecordName(g.Team2)),
        g.NoLine || data::LineNotYetPosted(g) ? EmptyCell() : NumberCell(g.Line),
        g.Total ? NumberCell(*g.Total) : EmptyCell(),
        p.modelled ? NumberCell(p.model.total) : EmptyCell(),
        p.projection ? NumberCell(*p.projection) : EmptyCell(),
        pick ? TextCell(std::string(predict::TotalSideText(p.side))) : EmptyCell(),
        pick ? NumberCell(p.edge) : EmptyCell(),
        ChanceCell(v ? std::optional<double>(v->chance) : std::nullopt)};
    // `v` may be absent, and then the probability cell above and these six are all empty, which
    // keeps the row's width.
    AddValueCells(cells, v, true);
    table.AddRow(std::move(cells));
  }
  return table;
}

// Splits the season's record by size of edge: a block of rows for each method and kind of pick,
// one row per edge band. `from_week` and `listed_only` are written as options and select nothing
// here, so `records` must already be gathered with the same settings.
ReportTable EdgeCutTable(const predict::SeasonRecords& records,
                         std::optional<int16_t> from_week,
                         bool listed_only) {
  using predict::ChanceKind;
  std::vector<NamedCell> options;
  if (from_week) {
    options.push_back({"from_week", IntegerCell(*from_week), kIntegerFormat});
  }
  options.push_back({"listed_only", FlagCell(listed_only), kFlagFormat});
  ReportTable table = NewTable("season-record-by-edge", std::move(options),
                               {{"method", kTextFormat},
                                {"kind", kTextFormat},
                                {"edge", kTextFormat},
                                {"picks", kIntegerFormat},
                                {"won", kIntegerFormat},
                                {"lost", kIntegerFormat},
                                {"pushed", kIntegerFormat},
                                {"share", kShare},
                                {"units", PictureFormat("+###.#")}});
  table.summary = {{"last_week", IntegerCell(records.spread.last_week), kIntegerFormat}};
  // The bands are looked up by method number and kind together. The number comes from a different
  // enumeration for spread and totals methods, so the kind passed must belong to the method.
  auto add = [&](const std::string& name, int method, ChanceKind kind) {
    const auto& bands = records.by_edge.Of(method, kind);
    // Bands without picks get a row too, so each block has kEdgeBands rows and blocks can be
    // compared line by line.
    for (int b = 0; b < predict::kEdgeBands; ++b) {
      const predict::EdgeBandRecord& f = bands[static_cast<size_t>(b)];
      // Pushes decide nothing: a band with 0 won, 0 lost and 3 pushed shows 3 in its pushed column
      // but an empty share, which would otherwise divide by zero.
      const bool decided = f.won + f.lost > 0;
      // Units are counted at -110, the usual price of a spread or total bet. Straight-up picks are
      // not paid at that price, so their units stay empty.
      const bool units = kind != ChanceKind::kWin;
      table.AddRow({TextCell(name),
                    TextCell(kind == ChanceKind::kCover ? "ats"
                             : kind == ChanceKind::kWin ? "su"
                                                        : "ou"),
                    TextCell(std::string(predict::EdgeBandName(b))), IntegerCell(f.Picks()),
                    IntegerCell(f.won), IntegerCell(f.lost), IntegerCell(f.pushed),
                    decided ? NumberCell(static_cast<float>(predict::DecidedShare(f.won, f.lost)))
                            : EmptyCell(),
                    units ? NumberCell(static_cast<float>(predict::UnitsAtMinus110(f.won, f.lost)))
                          : EmptyCell()});
    }
  };
  // A method that picks both ways gets its spread block first, then its straight-up block; one
  // that does neither adds no rows.
  for (const predict::MethodRecord& m : records.spread.methods) {
    const std::string name(predict::MethodName(m.method));
    if (m.picks_ats) {
      add(name, static_cast<int>(m.method), ChanceKind::kCover);
    }
    if (m.picks_su) {
      add(name, static_cast<int>(m.method), ChanceKind::kWin);
    }
  }
  // Totals bands are filed under the chance-curve numbers, not the TotalsMethod value. Any picking
  // method other than the points model reads the score projection's bands, so a further method
  // would need its own case here.
  for (const predict::TotalsMethodRecord& m : records.totals.methods) {
    if (m.picks) {
      add(std::string(predict::TotalsMethodName(m.method)) + " O/U",
          m.method == predict::TotalsMethod::kPointsModel ? predict::kPointsModelChances
                                                          : predict::kScoreProjectionChances,
          ChanceKind::kOverUnder);
    }
  }
  return table;
}

// Puts spread methods and totals methods in one table of 22 columns, told apart by the `record`
// column. A method's week rows come first and its season row last. `from_week` only labels the
// report.
ReportTable SeasonRecordTable(const predict::SeasonRecords& records,
                              std::optional<int16_t> from_week) {
  std::vector<NamedCell> options;
  if (from_week) {
    options.push_back({"from_week", IntegerCell(*from_week), kIntegerFormat});
  }
  ReportTable table = NewTable("season-record", std::move(options),
                               {{"record", kTextFormat},
                                {"method", kTextFormat},
                                {"season", kFlagFormat},
                                {"week", kIntegerFormat},
                                {"games", kIntegerFormat},
                                {"su_won", kIntegerFormat},
                                {"su_lost", kIntegerFormat},
                                {"su_tied", kIntegerFormat},
                                {"su_share", kShare},
                                {"ats_won", kIntegerFormat},
                                {"ats_lost", kIntegerFormat},
                                {"ats_pushed", kIntegerFormat},
                                {"ats_share", kShare},
                                {"units", PictureFormat("+###.#")},
                                {"error_games", kIntegerFormat},
                                {"mean_error", PictureFormat("##.##")},
                                {"p_break_even", PictureFormat("#.###")},
                                {"p_coin", PictureFormat("#.###")},
                                {"moves_known", kIntegerFormat},
                                {"moved_toward", kIntegerFormat},
                                {"move_share", kShare},
                                {"average_move", PictureFormat("+##.##")}});
  const predict::SeasonRecord& r = records.spread;
  // The range and the game counts are taken from the spread record; the totals methods add nothing
  // to the summary.
  table.summary = {{"first_week", IntegerCell(r.first_week), kIntegerFormat},
                   {"last_week", IntegerCell(r.last_week), kIntegerFormat},
                   {"graded_games", IntegerCell(r.games), kIntegerFormat},
                   {"graded_first_week", IntegerCell(r.games_first_week), kIntegerFormat},
                   {"graded_last_week", IntegerCell(r.games_last_week), kIntegerFormat},
                   {"graded_games_text", TextCell(predict::GradedGamesText(r)), kTextFormat}};
  for (const predict::MethodRecord& m : r.methods) {
    // Nothing past the count without a graded game, no share or p-value
    // without a decided one, no error without a margin.
    auto add = [&](std::optional<int16_t> week, const predict::RecordFigures& f) {
      // A row without a week is the season's row. That one fact sets its flag, empties its week
      // cell and allows the p-values, which week rows leave empty.
      const bool season = !week.has_value();
      const bool graded = f.picked > 0;
      const bool su = m.picks_su && graded;
      const bool ats = m.picks_ats && graded;
      const bool ats_share = m.picks_ats && f.HasAtsShare();
      const bool known = m.picks_ats && f.HasMoves();
      // `moves_known` needs only a method that picks against the spread, so it can read 0 beside
      // three empty move cells: the zero tells the reader why they are empty. The error cells
      // follow `margin_games`, not the number of picks.
      table.AddRow({TextCell("spread"),
                    TextCell(std::string(predict::MethodName(m.method))),
                    FlagCell(season),
                    week ? IntegerCell(*week) : EmptyCell(),
                    IntegerCell(f.picked),
                    Count(su, f.su_won),
                    Count(su, f.su_lost),
                    Count(su, f.su_tied),
                    Number(m.picks_su && f.HasSuShare(), f.SuShare()),
                    Count(ats, f.ats_won),
                    Count(ats, f.ats_lost),
                    Count(ats, f.ats_pushed),
                    Number(ats_share, f.AtsShare()),
                    Number(ats, f.Units()),
                    IntegerCell(f.margin_games),
                    Number(m.projects_margin && f.HasError(), f.MeanError()),
                    Number(season && ats_share, predict::BreakEvenPValue(f.ats_won, f.ats_lost)),
                    Number(season && ats_share, predict::SpreadPValue(f.ats_won, f.ats_lost)),
                    Count(m.picks_ats, f.moves_known),
                    Count(known, f.moved_toward),
                    Number(known, f.MoveShare()),
                    Number(known, f.AverageMove())});
    };
    // Weeks are written in the order they are stored, and the season row must follow them; its
    // figures are held separately and are not summed from these rows.
    for (const predict::RecordWeek& w : m.weeks) {
      add(w.week, w.figures);
    }
    add(std::nullopt, m.season);
  }
  // Totals methods reuse the `ats_` columns for their over/under results, so a reader must check
  // `record` before adding up those columns.
  for (const predict::TotalsMethodRecord& m : records.totals.methods) {
    auto add = [&](std::optional<int16_t> week, const predict::TotalsFigures& f) {
      const bool season = !week.has_value();
      // The closing total has no picks, only its error; a season without
      // closing totals leaves the record blank, one without a decided pick
      // its share and p-values.
      const bool graded = m.picks && f.picked > 0;
      const bool decided = m.picks && f.HasShare();
      // For a method without picks the games column falls back to the games its error was measured
      // on: with 12 such games both `games` and `error_games` read 12. The four empty cells in the
      // middle are the straight-up columns, the four at the end the line moves; totals methods
      // have neither.
      table.AddRow({TextCell("over_under"),
                    TextCell(TotalsName(m)),
                    FlagCell(season),
                    week ? IntegerCell(*week) : EmptyCell(),
                    IntegerCell(m.picks ? f.picked : f.error_games),
                    EmptyCell(),
                    EmptyCell(),
                    EmptyCell(),
                    EmptyCell(),
                    Count(graded, f.won),
                    Count(graded, f.lost),
                    Count(graded, f.pushed),
                    Number(decided, f.Share()),
                    Number(graded, f.Units()),
                    IntegerCell(f.error_games),
                    Number(f.error_games > 0, f.MeanError()),
                    Number(season && decided, f.PValue()),
                    Number(season && decided, f.CoinPValue()),
                    EmptyCell(),
                    EmptyCell(),
                    EmptyCell(),
                    EmptyCell()});
    };
    for (const predict::TotalsWeek& w : m.weeks) {
      add(w.week, w.figures);
    }
    add(std::nullopt, m.season);
  }
  return table;
}

namespace {

// The site is trimmed while still in its stored code page, then converted to UTF-8 for the table.
std::string SiteWord(const data::SiteText& site) {
  return text::Cp437ToUtf8(site.Trimmed());
}

// The board's stakes to a hundredth (its screen and text show them as
// shell::StakeFigure does).
constexpr Format kBoardStake = PictureFormat("##.##");

}  // namespace

// One row per game of the board, 27 cells wide, with the spread and the total side by side. Both
// value blocks are needed in one row, so their names take a `spread_` or `total_` prefix and are
// spelled out here; their order must still follow AddValueCells, which fills both.
ReportTable WeekBoardTable(const predict::WeekBoard& board) {
  ReportTable table = NewTable("board", {{"week", IntegerCell(board.week), kIntegerFormat}},
                               {{"week", kIntegerFormat},
                                {"team1", kTextFormat},
                                {"team1_site", kTextFormat},
                                {"team2", kTextFormat},
                                {"team2_site", kTextFormat},
                                {"opening_line", kExactFormat},
                                {"line", kExactFormat},
                                {"total", kExactFormat},
                                {"spread_pick", kTextFormat},
                                {"spread_edge", kTenths},
                                {"cover_probability", kChance},
                                {"spread_price", kIntegerFormat},
                                {"spread_price_stored", kFlagFormat},
                                {"spread_fair_price", kIntegerFormat},
                                {"spread_expected_value", kValue},
                                {"spread_probability_edge", kValue},
                                {"spread_suggested_stake", kBoardStake},
                                {"total_pick", kTextFormat},
                                {"total_edge", kTenths},
                                {"over_under_probability", kChance},
                                {"total_price", kIntegerFormat},
                                {"total_price_stored", kFlagFormat},
                                {"total_fair_price", kIntegerFormat},
                                {"total_expected_value", kValue},
                                {"total_probability_edge", kValue},
                                {"total_suggested_stake", kBoardStake},
                                {"bets", kIntegerFormat}});
  // An empty `frozen` text becomes an empty cell, so readers can tell it from a real value.
  table.summary = {
      BankrollFigure(board.basis),
      {"frozen", board.frozen.empty() ? EmptyCell() : TextCell(board.frozen), kTextFormat}};
  // An empty week still returns the table with its columns and summary; the notice explains the
  // lack of rows, as in "Week 5 has no games" for week 5.
  if (board.games.empty()) {
    table.notice = "Week " + std::to_string(board.week) + " has no games";
  }
  for (const predict::BoardGame& b : board.games) {
    const data::GameRecord& g = b.game;
    const predict::MarginPick& m = b.margin;
    const predict::TotalPick& t = b.total;
    const bool over_under = t.side != predict::TotalSide::kNone;
    // The record holds one site, seen from team 1. Team 2's word is derived by mirroring it, so
    // the two cells cannot disagree. The edge here depends on a side being picked, not just on
    // there being a line.
    std::vector<Cell> cells = {IntegerCell(board.week),
                               TextCell(RecordName(g.Team1)),
                               TextCell(SiteWord(g.Site)),
                               TextCell(RecordName(g.Team2)),
                               TextCell(SiteWord(data::MirroredSite(g.Site))),
                               g.OpenLine ? NumberCell(*g.OpenLine) : EmptyCell(),
                               g.NoLine ? EmptyCell() : NumberCell(g.Line),
                               g.Total ? NumberCell(*g.Total) : EmptyCell(),
                               SideName(g, m.ats),
                               m.ats != predict::Side::kNone ? NumberCell(m.Edge()) : EmptyCell(),
                               ChanceCell(b.margin_value.chances.cover)};
    // Passing true matches the `spread_price_stored` column above; the second call below does the
    // same for `total_price_stored`.
    AddValueCells(cells, b.margin_value.spread, true);
    cells.push_back(over_under ? TextCell(std::string(predict::TotalSideText(t.side)))
                               : EmptyCell());
    cells.push_back(over_under ? NumberCell(t.edge) : EmptyCell());
    // The chance lives inside the total's value, so it is read only when that value exists;
    // otherwise this cell and the six after it are empty.
    cells.push_back(
        ChanceCell(b.total_value ? std::optional<double>(b.total_value->chance) : std::nullopt));
    AddValueCells(cells, b.total_value, true);
    cells.push_back(IntegerCell(b.bets));
    table.AddRow(std::move(cells));
  }
  return table;
}

}  // namespace reports

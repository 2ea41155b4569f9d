/*
 * Builds report tables from graded bets and frozen picks, and lays the same tables out as
 * fixed-width text. BetTable and FrozenPicksTable turn records into typed cells, converting team
 * names and sides from CP437 to UTF-8. BetTableText and FrozenPicksText work from the finished
 * table alone and find cells by column or summary key, so a key renamed on one side must be
 * renamed on the other. A figure that does not exist is an empty cell and not a zero, which lets
 * the text show a blank or "-" in its place.
 */
#include "reports/bet_report.h"

#include <charconv>
#include <cmath>
#include <variant>

#include "predict/pick_chances.h"
#include "text/cp437.h"

namespace reports {

namespace {

// `value` with `places` decimals and a point, whatever the locale; `sign`
// puts "+" before a value above 0.
std::string Decimal(double value, int places, bool sign = false) {
  char buffer[64];
  const auto res =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
  std::string text(buffer, res.ptr);
  // Rounding can leave a minus before nothing but zeros: -0.04 at one place becomes "-0.0". The
  // minus has to go before the sign step below, so that a signed value ends as "+0.0".
  if (text.starts_with("-") && text.find_first_not_of("-0.") == std::string::npos) {
    text.erase(0, 1);  // -0.0 reads as 0.0
  }
  if (sign && !text.starts_with("-")) {
    text.insert(0, "+");  // a signed zero reads +0.0, as on the screens
  }
  return text;
}

std::string PriceText(int price) {
  // 150 becomes "+150" and -110 keeps its own minus; 0 gets no sign.
  return (price > 0 ? "+" : "") + std::to_string(price);
}

std::string Percent(const std::optional<float>& share, bool sign) {
  // The share is a fraction, so 0.125 prints as "12.5%". The "-" keeps a missing share apart from
  // a real 0.0%.
  return share ? Decimal(*share * 100.0, 1, sign) + "%" : std::string("-");
}

std::string Pad(std::string text, size_t width, bool right) {
  // Widths count characters: a UTF-8 name's continuation bytes take no column.
  size_t columns = 0;
  for (unsigned char c : text) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80. A
    // two-byte letter such as C3 A9 thus counts as one column.
    columns += (c & 0xC0) != 0x80 ? 1 : 0;
  }
  // Text already as wide as the column is returned whole, never cut, so a long name pushes the
  // rest of its row to the right. `right` puts the spaces in front, which aligns the text to the
  // right.
  if (columns < width) {
    text.insert(right ? 0 : text.size(), width - columns, ' ');
  }
  return text;
}

std::string RecordText(int64_t won, int64_t lost, int64_t push) {
  return std::to_string(won) + "-" + std::to_string(lost) + "-" + std::to_string(push);
}

// A figure the report may leave out, as its cell holds it.
Cell OptionalCell(const std::optional<double>& value) {
  return value ? NumberCell(static_cast<float>(*value)) : EmptyCell();
}

// Gives a value only for a cell that holds a float. An integer cell gives none, just like an empty
// one, so integer columns have to be read with IntegerOf.
std::optional<float> FloatOf(const Cell& cell) {
  const auto* value = std::get_if<float>(&cell);
  return value ? std::optional<float>(*value) : std::nullopt;
}

// An empty or non-integer cell reads as 0, so a caller cannot tell a missing count from a zero
// one.
int64_t IntegerOf(const Cell& cell) {
  const auto* value = std::get_if<int64_t>(&cell);
  return value ? *value : 0;
}

// Finds the kind by comparing the text with BetKindText of each listed kind, so both directions
// share one spelling. Text that matches none is taken as a spread, and a new kind must be added to
// this list to be recognised.
data::BetKind BetKindOf(const std::string& text) {
  for (data::BetKind kind :
       {data::BetKind::kSpread, data::BetKind::kTotal, data::BetKind::kMoneyline}) {
    if (data::BetKindText(kind) == text) {
      return kind;
    }
  }
  return data::BetKind::kSpread;
}

// The shares and lines of both reports, written as the text form rounds them.
constexpr Format kMoney = PictureFormat("+####.##");
// Shares stay fractions in the table; the text forms turn them into percentages.
constexpr Format kShare = PictureFormat(".####");

}  // namespace

// Writes a number as its kind of bet is quoted. A moneyline is rounded to a whole price (-110
// gives "-110", 150 gives "+150"), a spread gets a sign and one decimal ("+3.5"), and a total has
// one decimal and no sign ("47.5"). BetTableText uses it for the taken and the closing number
// alike, so the two can be compared by eye.
std::string TakenText(data::BetKind kind, float number) {
  if (kind == data::BetKind::kMoneyline) {
    return PriceText(static_cast<int>(std::lround(number)));
  }
  return Decimal(number, 1, kind == data::BetKind::kSpread);
}

std::string UnitsText(double units) {
  // 1.5 units read "+1.50" and a loss of 1.1 reads "-1.10".
  return Decimal(units, 2, true);
}

ReportTable BetTable(const std::vector<predict::GradedBet>& graded) {
  // Cells carry no key of their own: AddRow below has to list its values in exactly this column
  // order, and a new column needs its cell at the same place.
  ReportTable table = NewTable("bets", {},
                               {{"id", kIntegerFormat},
                                {"placed", kTextFormat},
                                {"week", kIntegerFormat},
                                {"game", kTextFormat},
                                {"kind", kTextFormat},
                                {"side", kTextFormat},
                                {"taken", kExactFormat},
                                {"price", kIntegerFormat},
                                {"stake", kMoney},
                                {"closing", kExactFormat},
                                {"clv_points", kExactFormat},
                                {"clv_probability", kShare},
                                {"result", kTextFormat},
                                {"profit", kMoney},
                                {"method", kTextFormat},
                                {"note", kTextFormat}});
  for (const predict::GradedBet& g : predict::OpenFirst(graded)) {
    const data::Bet& bet = g.bet;
    const auto optional = [](const std::optional<float>& v) {
      return v ? NumberCell(*v) : EmptyCell();
    };
    // The profit of an open bet is left empty and not set to 0, so that it cannot be mistaken for
    // a settled bet that broke even.
    table.AddRow({IntegerCell(bet.id), TextCell(bet.placed), IntegerCell(bet.week),
                  TextCell(text::Cp437ToUtf8(bet.team1) + " - " + text::Cp437ToUtf8(bet.team2)),
                  TextCell(std::string(data::BetKindText(bet.kind))),
                  TextCell(text::Cp437ToUtf8(bet.side)), NumberCell(bet.taken),
                  IntegerCell(bet.price), NumberCell(static_cast<float>(bet.stake)),
                  optional(g.closing), optional(g.clv_points), OptionalCell(g.clv_probability),
                  TextCell(std::string(predict::BetResultText(g.result))),
                  g.result == predict::BetResult::kOpen ? EmptyCell()
                                                        : NumberCell(static_cast<float>(g.profit)),
                  TextCell(bet.method), TextCell(bet.note)});
  }
  // The totals are taken from `graded` itself, so the order of the rows has no effect on them.
  const predict::BetTotals t = predict::TotalBets(graded);
  // These entries are what BetTableText prints in its closing lines. Counts are integer cells and
  // amounts are float cells, and each must be read back with the matching helper. The averages and
  // shares may be empty.
  table.summary = {{"won", IntegerCell(t.won), kIntegerFormat},
                   {"lost", IntegerCell(t.lost), kIntegerFormat},
                   {"push", IntegerCell(t.push), kIntegerFormat},
                   {"open", IntegerCell(t.open), kIntegerFormat},
                   {"staked", NumberCell(static_cast<float>(t.staked)), kMoney},
                   {"units", NumberCell(static_cast<float>(t.units)), kMoney},
                   {"return_on_stake", OptionalCell(t.return_on_stake), kShare},
                   {"mean_clv_points", OptionalCell(t.mean_clv_points), kMoney},
                   {"beat_close_share", OptionalCell(t.beat_close_share), kShare},
                   {"bets_with_close", IntegerCell(t.with_close), kIntegerFormat}};
  return table;
}

std::string BetTableText(const ReportTable& table) {
  const int64_t open = IntegerOf(table.Summary("open"));
  std::string out =
      "Bets (" + std::to_string(table.rows.size()) + ", " + std::to_string(open) + " open)\n\n";
  // Without bets the text ends here, with no column headings and no record line.
  if (table.rows.empty()) {
    return out + "No bets in BETS.DB\n";
  }
  // The headings are spaced by hand to fit the Pad widths used in the loop below: 6 for the id, 19
  // for the time placed, 4 for the week, 31 for the game and so on. Change a width in both places.
  out +=
      "    Id Placed              Week Game                            Kind      Side           "
      "  Taken Price  Stake  Close    CLV  CLV %  Result  Profit\n";
  for (size_t r = 0; r < table.rows.size(); ++r) {
    // Looks up a cell of the current row by key. It returns a reference into `table`, so no cell
    // is copied.
    const auto at = [&](std::string_view key) -> const Cell& { return table.At(r, key); };
    const data::BetKind kind = BetKindOf(CellString(at("kind")));
    const std::optional<float> closing = FloatOf(at("closing"));
    const std::optional<float> clv_points = FloatOf(at("clv_points"));
    const std::optional<float> clv_probability = FloatOf(at("clv_probability"));
    const std::optional<float> profit = FloatOf(at("profit"));
    // A missing closing number, CLV or profit is passed to Pad as empty text, so its column is
    // filled with spaces and the later ones stay in line. The CLV probability is multiplied by 100
    // here: 0.025 shows as "+2.5".
    out += Pad(std::to_string(IntegerOf(at("id"))), 6, true) + " " +
           Pad(CellString(at("placed")), 19, false) + " " +
           Pad(std::to_string(IntegerOf(at("week"))), 4, true) + " " +
           Pad(text::VisibleText(CellString(at("game"))), 31, false) + " " +
           Pad(CellString(at("kind")), 9, false) + " " +
           Pad(text::VisibleText(CellString(at("side"))), 14, false) + " " +
           Pad(TakenText(kind, FloatOf(at("taken")).value_or(0.0f)), 7, true) + " " +
           Pad(PriceText(static_cast<int>(IntegerOf(at("price")))), 5, true) + " " +
           Pad(Decimal(FloatOf(at("stake")).value_or(0.0f), 2), 6, true) + " " +
           Pad(closing ? TakenText(kind, *closing) : "", 6, true) + " " +
           Pad(clv_points ? Decimal(*clv_points, 1, true) : "", 6, true) + " " +
           Pad(clv_probability ? Decimal(*clv_probability * 100.0, 1, true) : "", 6, true) + "  " +
           Pad(CellString(at("result")), 6, false) + " " +
           Pad(profit ? UnitsText(*profit) : "", 7, true) + "\n";
  }
  // Fits only the float entries of the summary; the counts below go through IntegerOf, because
  // FloatOf would give none for them.
  const auto summary = [&](std::string_view key) { return FloatOf(table.Summary(key)); };
  const std::optional<float> mean_clv = summary("mean_clv_points");
  // The record reads won-lost-push, such as "6-5-1", with open bets named separately. An average
  // or share without a value prints "-".
  out += "\nRecord " +
         RecordText(IntegerOf(table.Summary("won")), IntegerOf(table.Summary("lost")),
                    IntegerOf(table.Summary("push"))) +
         " (" + std::to_string(open) + " open)  Units " +
         UnitsText(summary("units").value_or(0.0f)) + "  Return on stake " +
         Percent(summary("return_on_stake"), true) + "\nMean closing-line value " +
         (mean_clv ? Decimal(*mean_clv, 2, true) + " points" : std::string("-")) +
         "  Beat the close " + Percent(summary("beat_close_share"), false) + " of " +
         std::to_string(IntegerOf(table.Summary("bets_with_close"))) + " bets with a close\n";
  return out;
}

// Puts two sorts of rows in one table, told apart by the "record" column. "pick" rows fill the
// columns from week to result, and "method" rows fill method, kind, the four counts and units; the
// other cells stay empty. `week` is only noted as an option of the report and filters nothing, so
// `graded` must already hold just the picks wanted.
ReportTable FrozenPicksTable(const std::vector<predict::GradedFrozenPick>& graded,
                             std::optional<int16_t> week) {
  std::vector<NamedCell> options;
  if (week) {
    options.push_back({"week", IntegerCell(*week), kIntegerFormat});
  }
  ReportTable table = NewTable("frozen-picks", std::move(options),
                               {{"record", kTextFormat},
                                {"week", kIntegerFormat},
                                {"frozen", kTextFormat},
                                {"method", kTextFormat},
                                {"kind", kTextFormat},
                                {"game", kTextFormat},
                                {"side", kTextFormat},
                                {"number", kExactFormat},
                                {"edge", PictureFormat("+##.##")},
                                {"chance", kShare},
                                {"result", kTextFormat},
                                {"won", kIntegerFormat},
                                {"lost", kIntegerFormat},
                                {"push", kIntegerFormat},
                                {"open", kIntegerFormat},
                                {"units", kMoney}});
  for (const predict::GradedFrozenPick& g : graded) {
    const data::FrozenPick& p = g.pick;
    // The five empty cells at the end stand for won, lost, push, open and units, which belong to
    // the "method" rows. They are needed because cells are matched to columns by position.
    table.AddRow({TextCell("pick"), IntegerCell(p.week), TextCell(p.frozen), TextCell(p.method),
                  TextCell(std::string(data::PickKindText(p.kind))),
                  TextCell(text::Cp437ToUtf8(p.team1) + " - " + text::Cp437ToUtf8(p.team2)),
                  TextCell(text::Cp437ToUtf8(p.side)),
                  p.number ? NumberCell(*p.number) : EmptyCell(), NumberCell(p.edge),
                  OptionalCell(p.chance), TextCell(std::string(predict::BetResultText(g.result))),
                  EmptyCell(), EmptyCell(), EmptyCell(), EmptyCell(), EmptyCell()});
  }
  // One row for each record that TotalFrozenPicks returns, added after all the picks.
  for (const predict::FrozenRecord& r : predict::TotalFrozenPicks(graded)) {
    // Straight-up picks are graded without a price, so they have no units.
    table.AddRow({TextCell("method"), EmptyCell(), EmptyCell(), TextCell(r.method),
                  TextCell(std::string(data::PickKindText(r.kind))), EmptyCell(), EmptyCell(),
                  EmptyCell(), EmptyCell(), EmptyCell(), EmptyCell(), IntegerCell(r.won),
                  IntegerCell(r.lost), IntegerCell(r.push), IntegerCell(r.open),
                  r.kind == data::PickKind::kStraightUp
                      ? EmptyCell()
                      : NumberCell(static_cast<float>(r.Units()))});
  }
  return table;
}

std::string FrozenPicksText(const ReportTable& table) {
  // Row numbers are collected in table order, so each group keeps the order it was added in. A row
  // whose "record" is not "pick" is treated as a method row.
  std::vector<size_t> picks, records;
  for (size_t r = 0; r < table.rows.size(); ++r) {
    (CellString(table.At(r, "record")) == "pick" ? picks : records).push_back(r);
  }
  std::string out = "Frozen picks (" + std::to_string(picks.size()) + ")\n\n";
  // Without picks the text stops here, before the list of records by method.
  if (picks.empty()) {
    return out + "No frozen picks in BETS.DB\n";
  }
  out +=
      "Week Method          Kind        Game                            Side             "
      "Number   Edge Chance Result\n";
  for (size_t r : picks) {
    const auto at = [&](std::string_view key) -> const Cell& { return table.At(r, key); };
    const std::string& kind = CellString(at("kind"));
    const std::optional<float> number = FloatOf(at("number"));
    const std::optional<float> chance = FloatOf(at("chance"));
    // The kind matters here only for the sign TakenText writes: a total of 45.5 is shown plain,
    // while the number of another kind of pick is written like a spread, as in "-3.5" or "+3.5".
    const data::BetKind number_kind = kind == data::PickKindText(data::PickKind::kTotal)
                                          ? data::BetKind::kTotal
                                          : data::BetKind::kSpread;
    out += Pad(std::to_string(IntegerOf(at("week"))), 4, true) + " " +
           Pad(CellString(at("method")), 15, false) + " " + Pad(kind, 11, false) + " " +
           Pad(text::VisibleText(CellString(at("game"))), 31, false) + " " +
           Pad(text::VisibleText(CellString(at("side"))), 14, false) + " " +
           Pad(number ? TakenText(number_kind, *number) : "", 7, true) + " " +
           Pad(Decimal(FloatOf(at("edge")).value_or(0.0f), 1), 6, true) + " " +
           Pad(chance ? predict::ChancePercent(*chance) : "", 6, true) + " " + CellString(at("result")) + "\n";
  }
  out += "\nAt the frozen numbers:\n";
  for (size_t r : records) {
    const auto at = [&](std::string_view key) -> const Cell& { return table.At(r, key); };
    // Units are empty for straight-up records, and the line then ends after the open count instead
    // of showing a zero.
    const std::optional<float> units = FloatOf(at("units"));
    out += "  " + Pad(CellString(at("method")), 15, false) + " " +
           Pad(CellString(at("kind")), 11, false) + " " +
           Pad(RecordText(IntegerOf(at("won")), IntegerOf(at("lost")), IntegerOf(at("push"))), 9,
               true) +
           " (" + std::to_string(IntegerOf(at("open"))) + " open)" +
           (units ? "  units " + Decimal(*units, 1, true) : std::string()) + "\n";
  }
  return out;
}

}  // namespace reports

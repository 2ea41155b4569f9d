#include "reports/bet_report.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "data/csv_reader.h"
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
  if (text.starts_with("-") && text.find_first_not_of("-0.") == std::string::npos) {
    text.erase(0, 1);  // -0.0 reads as 0.0
  }
  if (sign && value > 0.0 && text.find_first_not_of("0.") != std::string::npos) {
    text.insert(0, "+");
  }
  return text;
}

std::string PriceText(int price) {
  return (price > 0 ? "+" : "") + std::to_string(price);
}

std::string Optional(const std::optional<float>& value, data::BetKind kind) {
  return value ? TakenText(kind, *value) : std::string();
}

std::string Percent(const std::optional<double>& share, bool sign) {
  return share ? Decimal(*share * 100.0, 1, sign) + "%" : std::string("-");
}

std::string Pad(std::string text, size_t width, bool right) {
  // Widths count characters: a UTF-8 name's continuation bytes take no column.
  size_t columns = 0;
  for (unsigned char c : text) {
    columns += (c & 0xC0) != 0x80 ? 1 : 0;
  }
  if (columns < width) {
    text.insert(right ? 0 : text.size(), width - columns, ' ');
  }
  return text;
}

std::string RecordText(const predict::BetTotals& t) {
  return std::to_string(t.won) + "-" + std::to_string(t.lost) + "-" + std::to_string(t.push);
}

}  // namespace

std::string TakenText(data::BetKind kind, float number) {
  if (kind == data::BetKind::kMoneyline) {
    return PriceText(static_cast<int>(std::lround(number)));
  }
  return Decimal(number, 1, kind == data::BetKind::kSpread);
}

std::string UnitsText(double units) {
  return Decimal(units, 2, true);
}

BetReport MakeBetReport(const std::vector<predict::GradedBet>& graded) {
  BetReport report;
  report.totals = predict::TotalBets(graded);
  for (const predict::GradedBet& g : predict::OpenFirst(graded)) {
    const data::Bet& bet = g.bet;
    BetRow row;
    row.id = bet.id;
    row.placed = bet.placed;
    row.week = bet.week;
    row.game = text::Cp437ToUtf8(bet.team1) + " - " + text::Cp437ToUtf8(bet.team2);
    row.kind = std::string(data::BetKindText(bet.kind));
    row.bet_kind = bet.kind;
    row.side = text::Cp437ToUtf8(bet.side);
    row.taken = bet.taken;
    row.price = bet.price;
    row.stake = bet.stake;
    row.closing = g.closing;
    row.clv_points = g.clv_points;
    row.clv_probability = g.clv_probability;
    row.result = std::string(predict::BetResultText(g.result));
    row.profit = g.profit;
    row.method = bet.method;
    row.note = bet.note;
    report.rows.push_back(std::move(row));
  }
  return report;
}

std::string BetReportText(const BetReport& report) {
  const predict::BetTotals& t = report.totals;
  std::string out = "Bets (" + std::to_string(report.rows.size()) + ", " +
                    std::to_string(t.open) + " open)\n\n";
  if (report.rows.empty()) {
    return out + "No bets in BETS.DB\n";
  }
  out +=
      "    Id Placed              Week Game                            Kind      Side           "
      "  Taken Price  Stake  Close    CLV  CLV %  Result  Profit\n";
  for (const BetRow& r : report.rows) {
    out += Pad(std::to_string(r.id), 6, true) + " " + Pad(r.placed, 19, false) + " " +
           Pad(std::to_string(r.week), 4, true) + " " + Pad(text::VisibleText(r.game), 31, false) +
           " " + Pad(r.kind, 9, false) + " " + Pad(text::VisibleText(r.side), 14, false) + " " +
           Pad(TakenText(r.bet_kind, r.taken), 7, true) + " " + Pad(PriceText(r.price), 5, true) +
           " " + Pad(Decimal(r.stake, 2), 6, true) + " " +
           Pad(Optional(r.closing, r.bet_kind), 6, true) + " " +
           Pad(r.clv_points ? Decimal(*r.clv_points, 1, true) : "", 6, true) + " " +
           Pad(r.clv_probability ? Decimal(*r.clv_probability * 100.0, 1, true) : "", 6, true) +
           "  " + Pad(r.result, 6, false) + " " +
           Pad(r.result == "open" ? "" : UnitsText(r.profit), 7, true) + "\n";
  }
  out += "\nRecord " + RecordText(t) + " (" + std::to_string(t.open) + " open)  Units " +
         UnitsText(t.units) + "  Return on stake " + Percent(t.return_on_stake, true) +
         "\nMean closing-line value " +
         (t.mean_clv_points ? Decimal(*t.mean_clv_points, 2, true) + " points" : std::string("-")) +
         "  Beat the close " + Percent(t.beat_close_share, false) + " of " +
         std::to_string(t.with_close) + " bets with a close\n";
  return out;
}

std::string BetReportCsv(const BetReport& report) {
  std::string out =
      "id,placed,week,game,kind,side,taken,price,stake,closing,clv_points,clv_probability,"
      "result,profit,method,note\n";
  for (const BetRow& r : report.rows) {
    const std::string fields[] = {
        std::to_string(r.id),
        r.placed,
        std::to_string(r.week),
        r.game,
        r.kind,
        r.side,
        TakenText(r.bet_kind, r.taken),
        std::to_string(r.price),
        Decimal(r.stake, 2),
        Optional(r.closing, r.bet_kind),
        r.clv_points ? Decimal(*r.clv_points, 1) : "",
        r.clv_probability ? Decimal(*r.clv_probability, 4) : "",
        r.result,
        r.result == "open" ? "" : Decimal(r.profit, 2),
        r.method,
        r.note,
    };
    bool first = true;
    for (const std::string& field : fields) {
      if (!first) {
        out += ',';
      }
      first = false;
      data::AppendCsvField(out, field);
    }
    out += '\n';
  }
  const predict::BetTotals& t = report.totals;
  const auto optional = [](const std::optional<double>& v, int places) {
    return v ? Decimal(*v, places) : std::string();
  };
  out += "\nwon,lost,push,open,staked,units,return_on_stake,mean_clv_points,beat_close_share,"
         "bets_with_close\n";
  out += std::to_string(t.won) + "," + std::to_string(t.lost) + "," + std::to_string(t.push) +
         "," + std::to_string(t.open) + "," + Decimal(t.staked, 2) + "," + Decimal(t.units, 2) +
         "," + optional(t.return_on_stake, 4) + "," + optional(t.mean_clv_points, 2) + "," +
         optional(t.beat_close_share, 4) + "," + std::to_string(t.with_close) + "\n";
  return out;
}

std::string BetReportJson(const BetReport& report) {
  using json = nlohmann::ordered_json;
  const auto optional = [](const auto& v) { return v ? json(*v) : json(nullptr); };
  json bets = json::array();
  for (const BetRow& r : report.rows) {
    bets.push_back({
        {"id", r.id},
        {"placed", r.placed},
        {"week", r.week},
        {"game", r.game},
        {"kind", r.kind},
        {"side", r.side},
        {"taken", r.taken},
        {"price", r.price},
        {"stake", r.stake},
        {"closing", optional(r.closing)},
        {"clv_points", optional(r.clv_points)},
        {"clv_probability", optional(r.clv_probability)},
        {"result", r.result},
        {"profit", r.result == "open" ? json(nullptr) : json(r.profit)},
        {"method", r.method},
        {"note", r.note},
    });
  }
  const predict::BetTotals& t = report.totals;
  const json totals = {
      {"won", t.won},
      {"lost", t.lost},
      {"push", t.push},
      {"open", t.open},
      {"staked", t.staked},
      {"units", t.units},
      {"return_on_stake", optional(t.return_on_stake)},
      {"mean_clv_points", optional(t.mean_clv_points)},
      {"beat_close_share", optional(t.beat_close_share)},
      {"bets_with_close", t.with_close},
  };
  // Names come from the records: bytes that are no UTF-8 are replaced, not refused.
  return json{{"bets", bets}, {"totals", totals}}.dump(2, ' ', false,
                                                       json::error_handler_t::replace) +
         "\n";
}

FrozenReport MakeFrozenReport(const std::vector<predict::GradedFrozenPick>& graded) {
  FrozenReport report;
  report.records = predict::TotalFrozenPicks(graded);
  for (const predict::GradedFrozenPick& g : graded) {
    const data::FrozenPick& p = g.pick;
    report.rows.push_back({p.week, p.frozen, p.method, std::string(data::PickKindText(p.kind)),
                           text::Cp437ToUtf8(p.team1) + " - " + text::Cp437ToUtf8(p.team2),
                           text::Cp437ToUtf8(p.side), p.number, p.edge, p.chance,
                           std::string(predict::BetResultText(g.result))});
  }
  return report;
}

namespace {

std::string NumberText(const FrozenRow& r) {
  if (!r.number) {
    return "";
  }
  return TakenText(r.kind == "total" ? data::BetKind::kTotal : data::BetKind::kSpread, *r.number);
}

std::string RecordOf(const predict::FrozenRecord& r) {
  return std::to_string(r.won) + "-" + std::to_string(r.lost) + "-" + std::to_string(r.push);
}

}  // namespace

std::string FrozenReportText(const FrozenReport& report) {
  std::string out = "Frozen picks (" + std::to_string(report.rows.size()) + ")\n\n";
  if (report.rows.empty()) {
    return out + "No frozen picks in BETS.DB\n";
  }
  out += "Week Method          Kind        Game                            Side             "
         "Number   Edge Chance Result\n";
  for (const FrozenRow& r : report.rows) {
    out += Pad(std::to_string(r.week), 4, true) + " " + Pad(r.method, 15, false) + " " +
           Pad(r.kind, 11, false) + " " + Pad(text::VisibleText(r.game), 31, false) + " " +
           Pad(text::VisibleText(r.side), 14, false) + " " + Pad(NumberText(r), 7, true) + " " +
           Pad(Decimal(r.edge, 1), 6, true) + " " +
           Pad(r.chance ? Decimal(*r.chance, 3) : "", 6, true) + " " + r.result + "\n";
  }
  out += "\nAt the frozen numbers:\n";
  for (const predict::FrozenRecord& r : report.records) {
    out += "  " + Pad(r.method, 15, false) + " " + Pad(std::string(data::PickKindText(r.kind)), 11, false) +
           " " + Pad(RecordOf(r), 9, true) + " (" + std::to_string(r.open) + " open)" +
           (r.kind == data::PickKind::kStraightUp ? std::string()
                                                  : "  units " + Decimal(r.Units(), 1, true)) +
           "\n";
  }
  return out;
}

std::string FrozenReportCsv(const FrozenReport& report) {
  std::string out = "week,frozen,method,kind,game,side,number,edge,chance,result\n";
  for (const FrozenRow& r : report.rows) {
    const std::string fields[] = {std::to_string(r.week), r.frozen, r.method, r.kind, r.game,
                                  r.side, NumberText(r), Decimal(r.edge, 2),
                                  r.chance ? Decimal(*r.chance, 4) : "", r.result};
    bool first = true;
    for (const std::string& field : fields) {
      if (!first) {
        out += ',';
      }
      first = false;
      data::AppendCsvField(out, field);
    }
    out += '\n';
  }
  out += "\nmethod,kind,won,lost,push,open,units\n";
  for (const predict::FrozenRecord& r : report.records) {
    std::string line;
    data::AppendCsvField(line, r.method);
    out += line + "," + std::string(data::PickKindText(r.kind)) + "," + std::to_string(r.won) +
           "," + std::to_string(r.lost) + "," + std::to_string(r.push) + "," +
           std::to_string(r.open) + "," +
           (r.kind == data::PickKind::kStraightUp ? "" : Decimal(r.Units(), 2)) + "\n";
  }
  return out;
}

std::string FrozenReportJson(const FrozenReport& report) {
  using json = nlohmann::ordered_json;
  const auto optional = [](const auto& v) { return v ? json(*v) : json(nullptr); };
  json rows = json::array();
  for (const FrozenRow& r : report.rows) {
    rows.push_back({{"week", r.week},
                    {"frozen", r.frozen},
                    {"method", r.method},
                    {"kind", r.kind},
                    {"game", r.game},
                    {"side", r.side},
                    {"number", optional(r.number)},
                    {"edge", r.edge},
                    {"chance", optional(r.chance)},
                    {"result", r.result}});
  }
  json records = json::array();
  for (const predict::FrozenRecord& r : report.records) {
    records.push_back({{"method", r.method},
                       {"kind", std::string(data::PickKindText(r.kind))},
                       {"won", r.won},
                       {"lost", r.lost},
                       {"push", r.push},
                       {"open", r.open},
                       {"units", r.kind == data::PickKind::kStraightUp ? json(nullptr)
                                                                       : json(r.Units())}});
  }
  return json{{"picks", rows}, {"records", records}}.dump(2, ' ', false,
                                                         json::error_handler_t::replace) +
         "\n";
}

}  // namespace reports

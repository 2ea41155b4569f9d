// The margin ratings' and the points model's reports, for `varsitron report`
// and Write to File: the season record of every method with the over/under
// rows and the line moves (season-record), one week's margin picks
// (margin-picks), the ratings table (margin-ratings) and one week's
// over/under picks (total-picks). The text form lays out the typed rows in
// its own columns, each figure written as its screen writes it; team names
// are the rows' UTF-8, so no byte of the files reaches the terminal as a
// control sequence.

#include "utilities/margin_reports.h"

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "data/week_table.h"
#include "predict/margin_picks.h"
#include "predict/margin_season.h"
#include "predict/season_record.h"
#include "predict/settlement.h"
#include "predict/total_picks.h"
#include "predict/totals_record.h"
#include "predict/week_chances.h"
#include "reports/margin_rows.h"
#include "shell/number_format.h"
#include "text/plain_text.h"
#include "utilities/report_views.h"

namespace utilities {

namespace {

using reports::ReportTable;

bool Empty(const reports::Cell& cell) {
  return std::holds_alternative<std::monostate>(cell);
}

// A figure as its screen writes it, without the blanks around it.
std::string Trimmed(std::string_view text) {
  return std::string(text::Trim(text));
}

// Row `row`'s figure `key` as the screen writes it, without blanks; "" when
// the row has none.
std::string Shown(const ReportTable& t, size_t row, std::string_view key) {
  const size_t c = t.ColumnOf(key);
  return Trimmed(ShownFigure(t.rows[row][c], t.columns[c].format));
}

int64_t Integer(const ReportTable& t, size_t row, std::string_view key) {
  const auto* value = std::get_if<int64_t>(&t.At(row, key));
  return value ? *value : 0;
}

// Row `row`'s chance `key` as the screens show it ("54%"); "" without one.
std::string Percent(const ReportTable& t, size_t row, std::string_view key) {
  const auto* chance = std::get_if<float>(&t.At(row, key));
  return chance ? predict::ChancePercent(*chance) : "";
}

// Row `row`'s decimal `key` in points of a hundred ("+5.0" for 0.05); ""
// without one.
std::string Points(const ReportTable& t, size_t row, std::string_view key) {
  const auto* value = std::get_if<float>(&t.At(row, key));
  return value ? shell::Picture(*value * 100.0f, "+##.#") : "";
}

// Row `row`'s American price `key` ("+105", "-110"); "" without one.
std::string Price(const ReportTable& t, size_t row, std::string_view key) {
  const auto* value = std::get_if<int64_t>(&t.At(row, key));
  return value ? shell::Picture(static_cast<float>(*value), "+####") : "";
}

std::string Stake(const ReportTable& t, size_t row, std::string_view key) {
  const auto* value = std::get_if<float>(&t.At(row, key));
  return value ? shell::StakeFigure(*value) : "";
}

std::string Games(size_t count) {
  // Only a count of one takes the singular, so an empty list reads "0 games".
  return std::to_string(count) + (count == 1 ? " game" : " games");
}

// Pads or cuts `text` (UTF-8) to `width` characters on the left or right.
std::string Cell(const std::string& text, int width, bool right = false) {
  // Counts characters by skipping UTF-8 continuation bytes, whose top two bits are 10: a two-byte
  // accented letter counts once. Text of `width` characters or more is returned as it is, which
  // also keeps the unsigned subtraction below from wrapping.
  size_t chars = 0;
  for (unsigned char c : text) {
    chars += (c & 0xC0) != 0x80;
  }
  if (chars >= static_cast<size_t>(width)) {
    return text;
  }
  const std::string pad(static_cast<size_t>(width) - chars, ' ');
  return right ? pad + text : text + pad;
}

// Where a figure's cell stands: left-aligned with blanks written after it,
// right-aligned after blanks written before it, or right-aligned straight
// after the cell before, whose figure its first column keeps apart.
enum class Align { kLeft, kRight, kRightAfterBlanks };

// A figure's cell: as Cell pads it, and cut in the overflow form when it is
// wider, as the screens cut their fields.
std::string Figure(const std::string& text, int width, Align align = Align::kLeft) {
  // kRight gives up one column of its width so that a blank always parts the figure from the cell
  // before. At width 7 it has room for 6 characters, and "52.5" becomes three blanks and the
  // figure. The other two use the full width, because their callers write the blanks themselves.
  // Fitting comes before padding, so Cell receives text that has already been cut.
  const int room = align == Align::kRight ? width - 1 : width;
  return Cell(shell::FitFigure(text, room, true), width, align != Align::kLeft);
}

// A won-lost(-tied) record, "" when the row has none.
std::string Record(const ReportTable& t,
                   size_t row,
                   std::string_view won,
                   std::string_view lost,
                   std::string_view tied) {
  if (Empty(t.At(row, won))) {
    return "";
  }
  std::string text = Shown(t, row, won) + "-" + Shown(t, row, lost);
  if (Integer(t, row, tied) > 0) {
    text += "-" + Shown(t, row, tied);
  }
  return text;
}

bool SeasonRow(const ReportTable& t, size_t row) {
  const auto* season = std::get_if<bool>(&t.At(row, "season"));
  return season && *season;
}

bool SpreadRow(const ReportTable& t, size_t row) {
  return reports::CellString(t.At(row, "record")) == "spread";
}

void TotalsText(const ReportTable& t, std::ostream& out) {
  out << "\nOver/under (games with a closing total; error against the final total)\n";
  out << "Method             Games  O/U          Pct    Units   Error  P-110  P-Coin\n";
  for (size_t r = 0; r < t.rows.size(); ++r) {
    if (SpreadRow(t, r) || !SeasonRow(t, r)) {
      continue;
    }
    out << Cell(reports::CellString(t.At(r, "method")), 18)
        << Figure(Shown(t, r, "games"), 5, Align::kRightAfterBlanks) << "  "
        << Figure(Record(t, r, "ats_won", "ats_lost", "ats_pushed"), 12) << " "
        << Figure(Shown(t, r, "ats_share"), 5) << "  "
        << Figure(Shown(t, r, "units"), 6, Align::kRightAfterBlanks) << "  "
        << Figure(Shown(t, r, "mean_error"), 6, Align::kRightAfterBlanks) << "  "
        << Figure(Shown(t, r, "p_break_even"), 5) << "  " << Shown(t, r, "p_coin") << "\n";
  }
}

void LineMovesText(const ReportTable& t, std::ostream& out) {
  out << "\nLine moves after the picks against the opening line (played games with both "
         "lines; picks against the closing line are left out: the close has already moved to "
         "meet them)\n";
  out << "Method           Picks  Toward    Pct  CLV Points\n";
  for (size_t r = 0; r < t.rows.size(); ++r) {
    if (!SpreadRow(t, r) || !SeasonRow(t, r) || Empty(t.At(r, "moves_known"))) {
      continue;
    }
    out << Cell(reports::CellString(t.At(r, "method")), 16)
        << Figure(Shown(t, r, "moves_known"), 6, Align::kRightAfterBlanks)
        << Figure(Shown(t, r, "moved_toward"), 8, Align::kRight)
        << Figure(Shown(t, r, "move_share"), 7, Align::kRight)
        << Figure(Shown(t, r, "average_move"), 12, Align::kRight) << "\n";
  }
}

std::string SeasonRecordText(const ReportTable& t) {
  std::ostringstream out;
  if (std::get<int64_t>(t.Summary("last_week")) == 0) {
    return "No week has been played to grade.\n";
  }
  out << "Season record: " << reports::CellString(t.Summary("graded_games_text"))
      << " (every row on those games, each week from the games of the weeks before it; units "
         "at -110; P-110: p-value against break-even at -110, 52.38%; P-Coin: against a "
         "coin)\n";
  out << "QUICK/Winners: QUICK Predict's and Predict Winners' picks are the same.\n\n";
  out << "Method           Games  S.U.        Pct    A.T.S.       Pct    Units   Error  P-110  "
         "P-Coin\n";
  for (size_t r = 0; r < t.rows.size(); ++r) {
    if (!SpreadRow(t, r) || !SeasonRow(t, r)) {
      continue;
    }
    out << Cell(reports::CellString(t.At(r, "method")), 16)
        << Figure(Shown(t, r, "games"), 6, Align::kRightAfterBlanks) << "  "
        << Figure(Record(t, r, "su_won", "su_lost", "su_tied"), 11) << " "
        << Figure(Shown(t, r, "su_share"), 5) << "  "
        << Figure(Record(t, r, "ats_won", "ats_lost", "ats_pushed"), 12) << " "
        << Figure(Shown(t, r, "ats_share"), 5) << "  "
        << Figure(Shown(t, r, "units"), 6, Align::kRightAfterBlanks) << "  "
        << Figure(Shown(t, r, "mean_error"), 6, Align::kRightAfterBlanks) << "  "
        << Figure(Shown(t, r, "p_break_even"), 5) << "  " << Shown(t, r, "p_coin") << "\n";
  }
  TotalsText(t, out);
  LineMovesText(t, out);
  // Each spread method week by week, its weeks before its season row.
  bool heading = true;
  for (size_t r = 0; r < t.rows.size(); ++r) {
    if (!SpreadRow(t, r)) {
      continue;
    }
    if (SeasonRow(t, r)) {
      heading = true;
      continue;
    }
    if (heading) {
      out << "\n" << reports::CellString(t.At(r, "method")) << ", week by week\n";
      out << "Week  Games  S.U.      A.T.S.      Pct    Units   Error\n";
      heading = false;
    }
    const bool ats = !Empty(t.At(r, "ats_won")) || !Empty(t.At(r, "moves_known"));
    out << Figure(Shown(t, r, "week"), 4, Align::kRightAfterBlanks)
        << Figure(Shown(t, r, "games"), 7, Align::kRight) << "  "
        << Figure(Record(t, r, "su_won", "su_lost", "su_tied"), 9) << " "
        << Figure(Record(t, r, "ats_won", "ats_lost", "ats_pushed"), 11) << " "
        << Figure(Shown(t, r, ats ? "ats_share" : "su_share"), 5) << "  "
        << Figure(Shown(t, r, "units"), 6, Align::kRightAfterBlanks) << "  "
        << Figure(Shown(t, r, "mean_error"), 6, Align::kRightAfterBlanks) << "\n";
  }
  return out.str();
}

// `line` without the blanks at its end, and its line end.
std::string Ended(std::string line) {
  while (!line.empty() && line.back() == ' ') {
    line.pop_back();
  }
  return line + "\n";
}

// The bankroll line over a value section.
std::string ValueHeading(const ReportTable& t) {
  const auto* bankroll = std::get_if<float>(&t.Summary("bankroll"));
  return "\nValue at the stored prices (-110 where none is stored); stakes from a bankroll of " +
         (bankroll ? Trimmed(shell::Picture(*bankroll, "#########.##")) : std::string("0")) +
         "\n\n";
}

// A pick's price, fair price, expected value and edge in probability (both
// in points of a hundred) and suggested stake, as the value views show them.
std::string ValueCells(const ReportTable& t, size_t r) {
  return Figure(Price(t, r, "price"), 6, Align::kRightAfterBlanks) +
         Figure(Price(t, r, "fair_price"), 6, Align::kRight) +
         Figure(Points(t, r, "expected_value"), 6, Align::kRight) +
         Figure(Points(t, r, "probability_edge"), 7, Align::kRight);
}

// Each pick's value, as Margin Picks' F3 shows it: the spread pick's, and
// the moneyline pick's where the game has one.
std::string MarginValueText(const ReportTable& t) {
  std::ostringstream out;
  out << ValueHeading(t);
  out << "Spread Pick     Price  Fair   EV%  Edge%  Stake  Money Line     Price  Stake\n";
  for (size_t r = 0; r < t.rows.size(); ++r) {
    const std::string& pick = reports::CellString(t.At(r, "spread_pick"));
    const std::string& money = reports::CellString(t.At(r, "moneyline_pick"));
    out << Ended(Cell(pick.empty() ? reports::CellString(t.At(r, "team1")) : pick, 15) +
                 ValueCells(t, r) + Figure(Stake(t, r, "suggested_stake"), 7, Align::kRight) +
                 "  " + Cell(money, 14) + Figure(Price(t, r, "moneyline_price"), 6, Align::kRight) +
                 Figure(Stake(t, r, "moneyline_stake"), 7, Align::kRight));
  }
  return out.str();
}

// Each over/under pick's value, as Total Picks' F1 shows it.
std::string TotalValueText(const ReportTable& t) {
  std::ostringstream out;
  out << ValueHeading(t);
  out << "Favorite        Underdog        Pick   Price  Fair   EV%  Edge%  Stake\n";
  for (size_t r = 0; r < t.rows.size(); ++r) {
    out << Ended(Cell(reports::CellString(t.At(r, "team1")), 16) +
                 Cell(reports::CellString(t.At(r, "team2")), 16) + Cell(Shown(t, r, "pick"), 5) +
                 ValueCells(t, r) + Figure(Stake(t, r, "suggested_stake"), 7, Align::kRight));
  }
  return out.str();
}

std::string TotalPicksText(const ReportTable& t) {
  std::ostringstream out;
  out << "Total picks, week " << std::to_string(std::get<int64_t>(t.options.front().value)) << " ("
      << Games(t.rows.size()) << ")\n\n";
  out << "Favorite        Underdog          Line  Total  Model  E1+E2  Pick    Edge  Chance\n";
  for (size_t r = 0; r < t.rows.size(); ++r) {
    out << Cell(reports::CellString(t.At(r, "team1")), 16)
        << Cell(reports::CellString(t.At(r, "team2")), 16)
        << Figure(Shown(t, r, "line"), 6, Align::kRightAfterBlanks)
        << Figure(Shown(t, r, "total"), 7, Align::kRight)
        << Figure(Shown(t, r, "model_total"), 7, Align::kRight)
        << Figure(Shown(t, r, "projection_total"), 7, Align::kRight) << "  "
        << Cell(Shown(t, r, "pick"), 5) << Figure(Shown(t, r, "edge"), 6, Align::kRight)
        << Figure(Percent(t, r, "over_under_probability"), 8, Align::kRight) << "\n";
  }
  out << TotalValueText(t);
  return out.str();
}

// Each pick from its spread pick's side, as Margin Picks shows it: the
// pick's line and projected margin.
std::string MarginPicksText(const ReportTable& t) {
  std::ostringstream out;
  out << "Margin picks, week " << std::to_string(std::get<int64_t>(t.options.front().value)) << " ("
      << Games(t.rows.size()) << ")\n\n";
  out << "Spread Pick     Opponent         Line    Proj   Edge  Cover  Win  Straight Up\n";
  for (size_t r = 0; r < t.rows.size(); ++r) {
    const std::string& team1 = reports::CellString(t.At(r, "team1"));
    const std::string& team2 = reports::CellString(t.At(r, "team2"));
    const std::string& pick = reports::CellString(t.At(r, "spread_pick"));
    const bool first = pick != team2 || pick == team1;
    const float margin = std::get<float>(t.At(r, "projected_margin"));
    const reports::Cell& line = t.At(r, "line");
    const reports::Cell pick_line =
        Empty(line) || first ? line
                             : reports::NumberCell(predict::OpponentLine(std::get<float>(line)));
    const std::string& su = reports::CellString(t.At(r, "straight_up_pick"));
    out << Cell(first ? team1 : team2, 16) << Cell(first ? team2 : team1, 16)
        << Figure(Trimmed(ShownFigure(pick_line, t.columns[t.ColumnOf("line")].format)), 6,
                  Align::kRightAfterBlanks)
        << "  "
        << Figure(Trimmed(ShownFigure(reports::NumberCell(first ? margin : -margin),
                                      t.columns[t.ColumnOf("projected_margin")].format)),
                  6, Align::kRightAfterBlanks)
        << "  " << Figure(Shown(t, r, "edge"), 5, Align::kRightAfterBlanks)
        << Figure(Percent(t, r, "cover_probability"), 7, Align::kRight)
        << Figure(Percent(t, r, "win_probability"), 5, Align::kRight) << "  "
        << (su.empty() ? "To Close" : su) << "\n";
  }
  out << MarginValueText(t);
  return out.str();
}

std::string MarginRatingsText(const ReportTable& t) {
  std::ostringstream out;
  const auto* fitted = std::get_if<int64_t>(&t.Summary("games_fitted"));
  const auto* prior = std::get_if<bool>(&t.Summary("prior_from_last_season"));
  out << (t.options.empty() ? std::string("Final margin ratings")
                            : "Margin ratings before week " +
                                  std::to_string(std::get<int64_t>(t.options.front().value)))
      << " (" << Games(fitted ? static_cast<size_t>(*fitted) : 0)
      << "; prior: " << (prior && *prior ? "last season" : "none") << ")\n";
  auto summary = [&](std::string_view key) {
    for (const reports::NamedCell& figure : t.summary) {
      if (figure.key == key) {
        return Trimmed(ShownFigure(figure.value, figure.format));
      }
    }
    return std::string();
  };
  out << "Home edge " << summary("home_edge") << ", unlisted opponents "
      << summary("unlisted_opponents") << "\n\n";
  // The listed teams, then the unlisted opponents under their own heading,
  // numbered among themselves.
  out << "   #  Team            Rating  Games\n";
  int unlisted = 0;
  for (size_t r = 0; r < t.rows.size(); ++r) {
    const bool listed = std::get<bool>(t.At(r, "listed"));
    if (!listed && ++unlisted == 1) {
      out << "\nUnlisted opponents\n";
      out << "   #  Team            Rating  Games\n";
    }
    out << Figure(listed ? Shown(t, r, "rank") : std::to_string(unlisted), 4,
                  Align::kRightAfterBlanks)
        << "  " << Cell(reports::CellString(t.At(r, "team")), 14)
        << Figure(Shown(t, r, "rating"), 8, Align::kRight)
        << Figure(Shown(t, r, "games"), 7, Align::kRight) << "\n";
  }
  return out.str();
}

// With a last season, the listed teams it did not have as summary figures:
// how many, and their names (which the text forms print last).
ReportTable WithPriorSummary(ReportTable table, const predict::MarginSeason& season) {
  if (season.prior.from_last_season) {
    table.summary.push_back({"listed_without_prior",
                             reports::IntegerCell(static_cast<int64_t>(
                                 season.prior.without_prior.size())),
                             reports::kIntegerFormat});
    table.summary.push_back({"teams_without_prior",
                             reports::TextCell(predict::WithoutPriorNames(season)),
                             reports::kTextFormat});
  }
  return table;
}

// The text forms' last line with a last season: how many listed teams it
// did not have, and which.
std::string WithoutPriorLine(const ReportTable& table) {
  const auto* count = std::get_if<int64_t>(&table.Summary("listed_without_prior"));
  if (!count) {
    return "";
  }
  const std::string& names = reports::CellString(table.Summary("teams_without_prior"));
  return "\n" + std::to_string(*count) +
         (*count == 1 ? " listed team has no prior" : " listed teams have no prior") +
         (names.empty() ? "" : ": " + names) + "\n";
}

}  // namespace

ReportTable SeasonRecordRows(const predict::MarginSeason& season,
                             std::optional<int16_t> from_week,
                             predict::GradedGames graded,
                             bool by_edge) {
  const predict::SeasonRecords records = predict::ComputeSeasonRecords(
      season.teams, season.games, season.prior, {}, season.points_prior, {},
      from_week.value_or(2), {}, predict::LastSeasonPicks(season), 0, graded);
  if (by_edge) {
    return WithPriorSummary(
        reports::EdgeCutTable(records, from_week, graded == predict::GradedGames::kListedOnly),
        season);
  }
  return WithPriorSummary(reports::SeasonRecordTable(records, from_week), season);
}

ReportTable TotalPicksRows(const predict::MarginSeason& season, int16_t week,
                           const predict::StakeBasis& basis) {
  const predict::WeekPointsModels model =
      predict::FitWeekPointsModels(season.teams, season.games, week, season.points_prior, {});
  return WithPriorSummary(
      reports::TotalPicksTable(
          week,
          predict::MakeTotalPicks(season.teams, model, season.games, week,
                                  data::LoadWeekTable(season.games, week)),
          predict::WeekChanceCurves(season, week, predict::LastSeasonPicks(season)), basis),
      season);
}

ReportTable MarginPicksRows(const predict::MarginSeason& season, int16_t week,
                            const predict::StakeBasis& basis) {
  const predict::WeekMarginRatings ratings =
      predict::FitWeekMarginRatings(season.teams, season.games, week, season.prior, {});
  return WithPriorSummary(
      reports::MarginPicksTable(
          week,
          predict::MakeMarginPicks(season.teams, ratings, data::LoadWeekTable(season.games, week)),
          predict::WeekChanceCurves(season, week, predict::LastSeasonPicks(season)), basis),
      season);
}

ReportTable MarginRatingsRows(const predict::MarginSeason& season,
                              std::optional<int16_t> before_week) {
  const int16_t week = before_week.value_or(predict::kFinalRatings);
  return WithPriorSummary(
      reports::MarginRatingsTable(
          season.teams,
          predict::FitMarginRatings(season.teams, season.games, week, season.prior, {}),
          season.prior, before_week),
      season);
}

// Each method's records by edge: a table a method, its kinds side by side.
std::string EdgeCutText(const ReportTable& t) {
  std::ostringstream out;
  if (std::get<int64_t>(t.Summary("last_week")) == 0) {
    return "No week has been played to grade.\n";
  }
  out << "Records by edge (A.T.S. and O/U: points the projection beats the number by; S.U.: "
         "by the projected margin, the closing line's by its spread; units at -110)\n";
  // The rows come a method at a time, each kind's four bands in turn.
  constexpr size_t kBands = predict::kEdgeBands;
  for (size_t r = 0; r < t.rows.size();) {
    const std::string& method = reports::CellString(t.At(r, "method"));
    size_t end = r;
    while (end < t.rows.size() && reports::CellString(t.At(end, "method")) == method) {
      end += kBands;
    }
    out << "\n" << method << "\nEdge   ";
    for (size_t k = r; k < end; k += kBands) {
      const std::string& kind = reports::CellString(t.At(k, "kind"));
      out << (kind == "ats" ? "A.T.S.       Pct    Units  "
              : kind == "su" ? "S.U.         Pct  "
                             : "O/U          Pct    Units  ");
    }
    out << "\n";
    for (size_t b = 0; b < kBands; ++b) {
      out << Cell(reports::CellString(t.At(r + b, "edge")), 7);
      for (size_t k = r; k < end; k += kBands) {
        const size_t row = k + b;
        const bool picked = Integer(t, row, "picks") > 0;
        out << Figure(picked ? Record(t, row, "won", "lost", "pushed") : "", 12) << " "
            << Figure(Shown(t, row, "share"), 5) << "  ";
        if (reports::CellString(t.At(k, "kind")) != "su") {
          out << Figure(picked ? Shown(t, row, "units") : "", 6, Align::kRightAfterBlanks) << "  ";
        }
      }
      out << "\n";
    }
    r = end;
  }
  return out.str();
}

std::string MarginReportText(const ReportTable& table) {
  const std::string text = table.name == "season-record-by-edge" ? EdgeCutText(table)
                           : table.name == "season-record"         ? SeasonRecordText(table)
                           : table.name == "total-picks"           ? TotalPicksText(table)
                           : table.name == "margin-ratings"        ? MarginRatingsText(table)
                                                                   : MarginPicksText(table);
  return text + WithoutPriorLine(table);
}

const std::vector<MarginReportKind>& MarginReportKinds() {
  // Built on the first call and kept for the rest of the run, so callers may hold on to the
  // reference. The first text of each entry is the name that MarginReportText compares, so the two
  // must be changed together.
  static const std::vector<MarginReportKind> kKinds = {
      {"margin-picks", "Margin Picks", ReportNeeds::kWeek},
      {"season-record", "Season Record", ReportNeeds::kNothing},
      {"total-picks", "Total Picks", ReportNeeds::kWeek},
  };
  return kKinds;
}

std::string MarginReportText(const MarginReportKind& kind,
                             const predict::MarginSeason& season,
                             int16_t week,
                             const predict::StakeBasis& basis) {
  if (kind.name == "season-record") {
    return MarginReportText(SeasonRecordRows(season, std::nullopt));
  }
  if (kind.name == "total-picks") {
    return MarginReportText(TotalPicksRows(season, week, basis));
  }
  return MarginReportText(MarginPicksRows(season, week, basis));
}

}  // namespace utilities

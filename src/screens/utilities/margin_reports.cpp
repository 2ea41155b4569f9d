// The margin ratings' and the points model's reports, for `varsitron report`
// and Write to File: the season record of every method with the over/under
// rows and the line moves (season-record), one week's margin picks
// (margin-picks), the ratings table (margin-ratings) and one week's
// over/under picks (total-picks), as text or CSV. Team names are
// printed from their CP437 bytes as UTF-8, so no byte of the files reaches
// the terminal as a control sequence.

#include "utilities/margin_reports.h"

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "data/csv_reader.h"
#include "data/week_table.h"
#include "predict/margin_picks.h"
#include "predict/margin_season.h"
#include "predict/season_record.h"
#include "predict/settlement.h"
#include "predict/total_picks.h"
#include "predict/totals_record.h"
#include "shell/number_format.h"
#include "text/cp437.h"

namespace utilities {

namespace {

using predict::Side;

std::string Name(const data::NameText& name) {
  return text::Cp437ToUtf8(name.Trimmed());
}

// A figure with `decimals` decimals, rounded as the screens round it (their
// number pictures), so the text and CSV reports give the numbers the
// screens show; `sign` always shows the sign.
std::string Shown(double value, int decimals, bool sign) {
  std::string picture = sign ? "+#######" : "########";
  if (decimals > 0) {
    picture += "." + std::string(static_cast<size_t>(decimals), '#');
  }
  std::string text = shell::Picture(static_cast<float>(value), picture);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

std::string Fixed(double value, int decimals) {
  return Shown(value, decimals, false);
}

std::string Signed(double value, int decimals) {
  return Shown(value, decimals, true);
}

std::string Games(size_t count) {
  return std::to_string(count) + (count == 1 ? " game" : " games");
}

// Pads or cuts `text` (UTF-8) to `width` characters on the left or right.
std::string Cell(const std::string& text, int width, bool right = false) {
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
  const int room = align == Align::kRight ? width - 1 : width;
  return Cell(shell::FitFigure(text, room, true), width, align != Align::kLeft);
}

std::string Record(int won, int lost, int tied) {
  std::string text = std::to_string(won) + "-" + std::to_string(lost);
  if (tied > 0) {
    text += "-" + std::to_string(tied);
  }
  return text;
}

// The over/under rows' name: the projection's, and the closing total's own.
std::string TotalsName(const predict::TotalsMethodRecord& m) {
  const std::string name(predict::TotalsMethodName(m.method));
  return m.picks ? name + " O/U" : name;
}

void TotalsText(const predict::TotalsRecord& t, std::ostream& out) {
  out << "\nOver/under (games with a closing total; error against the final total)\n";
  out << "Method             Games  O/U          Pct    Units   Error  P-110  P-Coin\n";
  for (const predict::TotalsMethodRecord& m : t.methods) {
    const predict::TotalsFigures& f = m.season;
    // A season without closing totals leaves the figures blank, and one
    // without a decided pick its share and p-values.
    const bool graded = m.picks && f.picked > 0;
    const bool decided = m.picks && f.HasShare();
    out << Cell(TotalsName(m), 18)
        << Figure(std::to_string(m.picks ? f.picked : f.error_games), 5, Align::kRightAfterBlanks)
        << "  " << Figure(graded ? Record(f.won, f.lost, f.pushed) : "", 12) << " "
        << Figure(decided ? Fixed(f.Share(), 3) : "", 5) << "  "
        << Figure(graded ? Signed(f.Units(), 1) : "", 6, Align::kRightAfterBlanks) << "  "
        << Figure(f.error_games > 0 ? Fixed(f.MeanError(), 2) : "", 6, Align::kRightAfterBlanks)
        << "  " << Figure(decided ? Fixed(f.PValue(), 3) : "", 5) << "  "
        << (decided ? Fixed(f.CoinPValue(), 3) : "") << "\n";
  }
}

void LineMovesText(const predict::SeasonRecord& r, std::ostream& out) {
  out << "\nLine moves after the picks against the opening line (played games with both "
         "lines; picks against the closing line are left out: the close has already moved to "
         "meet them)\n";
  out << "Method           Picks  Toward    Pct  CLV Points\n";
  for (const predict::MethodRecord& m : r.methods) {
    if (!m.picks_ats) {
      continue;
    }
    const predict::RecordFigures& f = m.season;
    const bool known = f.HasMoves();
    out << Cell(std::string(predict::MethodName(m.method)), 16)
        << Figure(std::to_string(f.moves_known), 6, Align::kRightAfterBlanks)
        << Figure(known ? std::to_string(f.moved_toward) : "", 8, Align::kRight)
        << Figure(known ? Fixed(f.MoveShare(), 3) : "", 7, Align::kRight)
        << Figure(known ? Signed(f.AverageMove(), 2) : "", 12, Align::kRight) << "\n";
  }
}

// A method's figures as the summary and its weeks show them: nothing past
// the count without a graded game, no share or p-value without a decided
// one, no error without a margin.
struct MethodCells {
  std::string su, su_share, ats, ats_share, units, error, p_break_even, p_coin;
};
MethodCells CellsOf(const predict::MethodRecord& m, const predict::RecordFigures& f) {
  MethodCells c;
  const bool graded = f.picked > 0;
  if (m.picks_su && graded) {
    c.su = Record(f.su_won, f.su_lost, f.su_tied);
  }
  if (m.picks_su && f.HasSuShare()) {
    c.su_share = Fixed(f.SuShare(), 3);
  }
  if (m.picks_ats && graded) {
    c.ats = Record(f.ats_won, f.ats_lost, f.ats_pushed);
    c.units = Signed(f.Units(), 1);
  }
  if (m.picks_ats && f.HasAtsShare()) {
    c.ats_share = Fixed(f.AtsShare(), 3);
    c.p_break_even = Fixed(predict::BreakEvenPValue(f.ats_won, f.ats_lost), 3);
    c.p_coin = Fixed(predict::SpreadPValue(f.ats_won, f.ats_lost), 3);
  }
  if (m.projects_margin && f.HasError()) {
    c.error = Fixed(f.MeanError(), 2);
  }
  return c;
}

void SeasonText(const predict::SeasonRecord& r, const predict::TotalsRecord& t, std::ostream& out) {
  out << "Season record: " << predict::GradedGamesText(r)
      << " (every row on those games, each week from the games of the weeks before it; units "
         "at -110; P-110: p-value against break-even at -110, 52.38%; P-Coin: against a "
         "coin)\n";
  out << "QUICK/Winners: QUICK Predict's and Predict Winners' picks are the same.\n\n";
  out << "Method           Games  S.U.        Pct    A.T.S.       Pct    Units   Error  P-110  "
         "P-Coin\n";
  for (const predict::MethodRecord& m : r.methods) {
    const predict::RecordFigures& f = m.season;
    const MethodCells c = CellsOf(m, f);
    out << Cell(std::string(predict::MethodName(m.method)), 16)
        << Figure(std::to_string(f.picked), 6, Align::kRightAfterBlanks) << "  ";
    out << Figure(c.su, 11) << " " << Figure(c.su_share, 5) << "  ";
    out << Figure(c.ats, 12) << " " << Figure(c.ats_share, 5) << "  "
        << Figure(c.units, 6, Align::kRightAfterBlanks) << "  "
        << Figure(c.error, 6, Align::kRightAfterBlanks) << "  " << Figure(c.p_break_even, 5)
        << "  " << c.p_coin << "\n";
  }
  TotalsText(t, out);
  LineMovesText(r, out);
  for (const predict::MethodRecord& m : r.methods) {
    out << "\n" << predict::MethodName(m.method) << ", week by week\n";
    out << "Week  Games  S.U.      A.T.S.      Pct    Units   Error\n";
    for (const predict::RecordWeek& w : m.weeks) {
      const predict::RecordFigures& f = w.figures;
      const MethodCells c = CellsOf(m, f);
      out << Figure(std::to_string(w.week), 4, Align::kRightAfterBlanks)
          << Figure(std::to_string(f.picked), 7, Align::kRight) << "  " << Figure(c.su, 9) << " "
          << Figure(c.ats, 11) << " " << Figure(m.picks_ats ? c.ats_share : c.su_share, 5) << "  "
          << Figure(c.units, 6, Align::kRightAfterBlanks) << "  "
          << Figure(c.error, 6, Align::kRightAfterBlanks) << "\n";
    }
  }
}

// Every method's rows, then the over/under rows with their record in the
// ats columns and their total error in the error columns.
void SeasonCsv(const predict::SeasonRecord& r, const predict::TotalsRecord& t, std::ostream& out) {
  out << data::CsvLine({"method", "week", "games", "su_won", "su_lost", "su_tied", "ats_won",
                        "ats_lost", "ats_pushed", "units", "margin_games", "mean_error",
                        "p_break_even", "p_coin", "moves_known", "moved_toward", "points_moved"});
  for (const predict::MethodRecord& m : r.methods) {
    auto line = [&](const std::string& week, const predict::RecordFigures& f, bool season) {
      const MethodCells c = CellsOf(m, f);
      out << data::CsvLine(
          {std::string(predict::MethodName(m.method)), week, std::to_string(f.picked),
           std::to_string(f.su_won), std::to_string(f.su_lost), std::to_string(f.su_tied),
           std::to_string(f.ats_won), std::to_string(f.ats_lost), std::to_string(f.ats_pushed),
           m.picks_ats && f.picked > 0 ? Fixed(f.Units(), 1) : "", std::to_string(f.margin_games),
           c.error, season ? c.p_break_even : "", season ? c.p_coin : "",
           m.picks_ats ? std::to_string(f.moves_known) : "",
           m.picks_ats ? std::to_string(f.moved_toward) : "",
           m.picks_ats ? Fixed(f.points_moved, 2) : ""});
    };
    for (const predict::RecordWeek& w : m.weeks) {
      line(std::to_string(w.week), w.figures, false);
    }
    line("season", m.season, true);
  }
  for (const predict::TotalsMethodRecord& m : t.methods) {
    auto line = [&](const std::string& week, const predict::TotalsFigures& f, bool season) {
      const bool picks = m.picks;
      const bool decided = season && picks && f.HasShare();
      out << data::CsvLine(
          {TotalsName(m), week, std::to_string(picks ? f.picked : 0), "", "", "",
           picks ? std::to_string(f.won) : "", picks ? std::to_string(f.lost) : "",
           picks ? std::to_string(f.pushed) : "", picks && f.picked > 0 ? Fixed(f.Units(), 1) : "",
           std::to_string(f.error_games), f.error_games > 0 ? Fixed(f.MeanError(), 2) : "",
           decided ? Fixed(f.PValue(), 3) : "", decided ? Fixed(f.CoinPValue(), 3) : "", "", "",
           ""});
    };
    for (const predict::TotalsWeek& w : m.weeks) {
      line(std::to_string(w.week), w.figures, false);
    }
    line("season", m.season, true);
  }
}

}  // namespace

std::string SeasonRecordReport(const predict::MarginSeason& season,
                               std::optional<int16_t> from_week,
                               bool csv) {
  std::ostringstream out;
  const predict::SeasonRecords records = predict::ComputeSeasonRecords(
      season.teams, season.games, season.prior, {}, season.points_prior, {},
      from_week.value_or(2));
  const predict::SeasonRecord& r = records.spread;
  const predict::TotalsRecord& t = records.totals;
  if (csv) {
    SeasonCsv(r, t, out);
  } else if (r.last_week == 0) {
    out << "No week has been played to grade.\n";
  } else {
    SeasonText(r, t, out);
  }
  return out.str();
}

std::string TotalPicksReport(const predict::MarginSeason& season, int16_t week, bool csv) {
  std::ostringstream out;
  const predict::PointsModel model =
      predict::FitPointsModel(season.teams, season.games, week, season.points_prior, {});
  const auto picks = predict::MakeTotalPicks(season.teams, model, season.games, week,
                                             data::LoadWeekTable(season.games, week));
  if (csv) {
    out << data::CsvLine({"week", "team1", "team2", "line", "total", "model_total",
                          "projection_total", "pick", "edge"});
  } else {
    out << "Total picks, week " << week << " (" << Games(picks.size()) << ")\n\n";
    out << "Favorite        Underdog          Line  Total  Model  E1+E2  Pick    Edge\n";
  }
  for (const predict::TotalPick& p : picks) {
    const data::GameRecord& g = p.game;
    const bool pick = p.side != predict::TotalSide::kNone;
    const std::string line = g.NoLine ? "" : Fixed(g.Line, 1);
    const std::string total = g.Total ? Fixed(*g.Total, 1) : "";
    const std::string model_total = p.modelled ? Fixed(p.model.total, 1) : "";
    const std::string projection = p.projection ? Fixed(*p.projection, 1) : "";
    const std::string side(predict::TotalSideText(p.side));
    if (csv) {
      out << data::CsvLine({std::to_string(week), Name(g.Team1), Name(g.Team2), line, total,
                            model_total, projection, side, pick ? Fixed(p.edge, 1) : ""});
      continue;
    }
    out << Cell(Name(g.Team1), 16) << Cell(Name(g.Team2), 16)
        << Figure(line, 6, Align::kRightAfterBlanks) << Figure(total, 7, Align::kRight)
        << Figure(p.modelled ? Fixed(p.model.total, 1) : "", 7, Align::kRight)
        << Figure(p.projection ? Fixed(*p.projection, 1) : "", 7, Align::kRight) << "  "
        << Cell(side, 5) << Figure(pick ? Fixed(p.edge, 1) : "", 6, Align::kRight) << "\n";
  }
  return out.str();
}

std::string MarginPicksReport(const predict::MarginSeason& season, int16_t week, bool csv) {
  std::ostringstream out;
  const predict::MarginRatings ratings =
      predict::FitMarginRatings(season.teams, season.games, week, season.prior, {});
  const auto picks =
      predict::MakeMarginPicks(season.teams, ratings, data::LoadWeekTable(season.games, week));
  if (csv) {
    out << data::CsvLine({"week", "team1", "team2", "line", "no_line", "projected_margin",
                          "spread_pick", "edge", "straight_up_pick"});
  } else {
    out << "Margin picks, week " << week << " (" << Games(picks.size()) << ")\n\n";
    out << "Spread Pick     Opponent         Line    Proj   Edge  Straight Up\n";
  }
  for (const predict::MarginPick& p : picks) {
    const data::GameRecord& g = p.game;
    auto side_name = [&g](Side s) {
      return s == Side::kTeam1 ? Name(g.Team1) : s == Side::kTeam2 ? Name(g.Team2) : "";
    };
    if (csv) {
      out << data::CsvLine({std::to_string(week), Name(g.Team1), Name(g.Team2),
                            p.has_line ? Fixed(g.Line, 1) : "", p.has_line ? "0" : "1",
                            Fixed(p.margin, 1), side_name(p.ats),
                            p.has_line ? Fixed(p.Edge(), 1) : "", side_name(p.su)});
      continue;
    }
    const bool first = p.ats != Side::kTeam2;
    const float line = first ? g.Line : predict::OpponentLine(g.Line);
    out << Cell(Name(first ? g.Team1 : g.Team2), 16) << Cell(Name(first ? g.Team2 : g.Team1), 16)
        << Figure(p.has_line ? Signed(line, 1) : "", 6, Align::kRightAfterBlanks) << "  "
        << Figure(Signed(first ? p.margin : -p.margin, 1), 6, Align::kRightAfterBlanks) << "  "
        << Figure(p.has_line ? Fixed(p.Edge(), 1) : "", 5, Align::kRightAfterBlanks) << "  "
        << (p.su == Side::kNone ? "To Close" : side_name(p.su)) << "\n";
  }
  return out.str();
}

std::string MarginRatingsReport(const predict::MarginSeason& season,
                                std::optional<int16_t> before_week,
                                bool csv) {
  std::ostringstream out;
  const int16_t week = before_week.value_or(predict::kFinalRatings);
  const predict::MarginRatings r =
      predict::FitMarginRatings(season.teams, season.games, week, season.prior, {});
  const auto table = predict::RankMarginRatings(r);
  if (csv) {
    out << data::CsvLine({"rank", "team", "rating", "games"});
    for (size_t i = 0; i < table.size(); ++i) {
      out << data::CsvLine({std::to_string(i + 1), Name(season.teams.Name(table[i].team)),
                            Fixed(table[i].rating, 1), std::to_string(table[i].games)});
    }
    return out.str();
  }
  out << (before_week ? "Margin ratings before week " + std::to_string(week)
                       : std::string("Final margin ratings"))
      << " (" << Games(static_cast<size_t>(r.games_fitted)) << "; prior: " << (r.from_last_season ? "last season" : "none") << ")\n";
  out << "Home edge " << Signed(r.home_edge, 1) << ", unlisted opponents " << Signed(r.others, 1)
      << "\n\n";
  out << "   #  Team            Rating  Games\n";
  for (size_t i = 0; i < table.size(); ++i) {
    out << Figure(std::to_string(i + 1), 4, Align::kRightAfterBlanks) << "  "
        << Cell(Name(season.teams.Name(table[i].team)), 14)
        << Figure(Signed(table[i].rating, 1), 8, Align::kRight)
        << Figure(std::to_string(table[i].games), 7, Align::kRight) << "\n";
  }
  return out.str();
}

const std::vector<MarginReportKind>& MarginReportKinds() {
  static const std::vector<MarginReportKind> kKinds = {
      {"margin-picks", "Margin Picks", ReportNeeds::kWeek},
      {"season-record", "Season Record", ReportNeeds::kNothing},
      {"total-picks", "Total Picks", ReportNeeds::kWeek},
  };
  return kKinds;
}

std::string MarginReportText(const MarginReportKind& kind,
                             const predict::MarginSeason& season,
                             int16_t week) {
  if (kind.name == "season-record") {
    return SeasonRecordReport(season, std::nullopt, false);
  }
  if (kind.name == "total-picks") {
    return TotalPicksReport(season, week, false);
  }
  return MarginPicksReport(season, week, false);
}

}  // namespace utilities

// The margin ratings' reports of `varsitron report`: the season record of
// every method (season-record), one week's margin picks (margin-picks) and
// the ratings table (margin-ratings), as text or CSV. Team names are
// printed from their CP437 bytes as UTF-8, so no byte of the files reaches
// the terminal as a control sequence.

#include <ostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/report_names.h"
#include "data/csv_reader.h"
#include "data/week_table.h"
#include "predict/margin_picks.h"
#include "predict/margin_season.h"
#include "predict/season_record.h"
#include "predict/settlement.h"
#include "shell/number_format.h"
#include "text/cp437.h"

namespace cli {

namespace {

using predict::Side;

// Trims first and converts second, so the result is UTF-8, in which one CP437 letter can take
// several bytes. Cell counts characters and not bytes for this reason.
std::string Name(const data::NameText& name) {
  return text::Cp437ToUtf8(name.Trimmed());
}

// A figure with `decimals` decimals, rounded as the screens round it (their
// number pictures), so the text and CSV reports give the numbers the
// screens show; `sign` always shows the sign.
std::string Shown(double value, int decimals, bool sign) {
  // Both pictures have eight places before the point, the sign taking one of them. With one
  // decimal and a sign the picture becomes "+#######.#".
  std::string picture = sign ? "+#######" : "########";
  if (decimals > 0) {
    picture += "." + std::string(static_cast<size_t>(decimals), '#');
  }
  std::string text = shell::Picture(static_cast<float>(value), picture);
  // Leading blanks go, so a CSV field holds the bare figure and Cell alone decides the column
  // width in the text reports.
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

std::string Fixed(double value, int decimals) {
  return Shown(value, decimals, false);
}

// For the text columns where the direction matters, such as units, lines and ratings. The CSV
// writers use Fixed, which puts no plus before a figure.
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
    // In UTF-8 each byte after the first of a character has the bits 10xxxxxx, and the mask turns
    // exactly those into 0x80. An e with an acute accent, bytes C3 A9, therefore counts as one
    // character.
    chars += (c & 0xC0) != 0x80;
  }
  // Text that already fills the column is returned whole. The early return also keeps the unsigned
  // subtraction below from wrapping round to a huge padding length.
  if (chars >= static_cast<size_t>(width)) {
    return text;
  }
  const std::string pad(static_cast<size_t>(width) - chars, ' ');
  return right ? pad + text : text + pad;
}

// Ties appear only when there are some: 7, 3, 0 gives "7-3" and 7, 3, 1 gives "7-3-1". Pushes
// against the spread are passed in as ties.
std::string Record(int won, int lost, int tied) {
  std::string text = std::to_string(won) + "-" + std::to_string(lost);
  if (tied > 0) {
    text += "-" + std::to_string(tied);
  }
  return text;
}

// Prints whatever went wrong and hands the result on, so a caller only has to test ok(). An
// unreadable last season is a warning and not a failure: the report still runs, and its exit
// status does not show it.
data::Result<predict::MarginSeason> Load(const ReportOptions& options, std::ostream& err) {
  auto season = predict::LoadMarginSeason(options.season);
  if (!season.ok()) {
    err << "varsitron report: " << season.error() << "\n";
  } else if (!season->prior_warning.empty()) {
    err << "varsitron report: last season could not be read, ratings start at 0: "
        << season->prior_warning << "\n";
  }
  return season;
}

bool Csv(const ReportOptions& options) {
  return options.format == "csv";
}

// Prints one row per method for the whole season, then a weekly table for each method. A figure
// that does not apply to a method is an empty Cell of the same width, so the columns after it stay
// in line. The caller deals with a season that has no graded week.
void SeasonText(const predict::SeasonRecord& r, std::ostream& out) {
  out << "Season record, weeks " << r.first_week << " to " << r.last_week
      << " (spread figures, units and errors on games with a line; units at -110)\n\n";
  out << "Method           Games  S.U.        Pct    A.T.S.       Pct    Units   Error  P-Val\n";
  for (const predict::MethodRecord& m : r.methods) {
    const predict::RecordFigures& f = m.season;
    out << Cell(std::string(predict::MethodName(m.method)), 16)
        << Cell(std::to_string(f.picked), 6, true) << "  ";
    out << Cell(m.picks_su ? Record(f.su_won, f.su_lost, f.su_tied) : "", 11) << " "
        << Cell(m.picks_su ? Fixed(f.SuShare(), 3) : "", 5) << "  ";
    // The mean error depends on margin_games and not on the kind of pick, so it is filled whenever
    // a margin was graded and left blank when there would be nothing to average. The last column
    // needs no padding.
    out << Cell(m.picks_ats ? Record(f.ats_won, f.ats_lost, f.ats_pushed) : "", 12) << " "
        << Cell(m.picks_ats ? Fixed(f.AtsShare(), 3) : "", 5) << "  "
        << Cell(m.picks_ats ? Signed(f.Units(), 1) : "", 6, true) << "  "
        << Cell(f.margin_games > 0 ? Fixed(f.MeanError(), 2) : "", 6, true) << "  "
        << (m.picks_ats ? Fixed(predict::SpreadPValue(f.ats_won, f.ats_lost), 3) : "") << "\n";
  }
  for (const predict::MethodRecord& m : r.methods) {
    out << "\n" << predict::MethodName(m.method) << ", week by week\n";
    out << "Week  Games  S.U.      A.T.S.      Pct    Units   Error\n";
    for (const predict::RecordWeek& w : m.weeks) {
      const predict::RecordFigures& f = w.figures;
      // Ties and pushes decide nothing, so they are left out: a spread record of 3-1-2 has 4
      // decided games, and 0-0-2 has none and leaves Pct blank. The single Pct column shows the
      // spread share for methods that pick the spread and the straight-up share for the others.
      const int decided = m.picks_ats ? f.ats_won + f.ats_lost : f.su_won + f.su_lost;
      out << Cell(std::to_string(w.week), 4, true) << Cell(std::to_string(f.picked), 7, true)
          << "  " << Cell(m.picks_su ? Record(f.su_won, f.su_lost, f.su_tied) : "", 9) << " "
          << Cell(m.picks_ats ? Record(f.ats_won, f.ats_lost, f.ats_pushed) : "", 11) << " "
          << Cell(decided > 0 ? Fixed(m.picks_ats ? f.AtsShare() : f.SuShare(), 3) : "", 5) << "  "
          << Cell(m.picks_ats ? Signed(f.Units(), 1) : "", 6, true) << "  "
          << Cell(f.margin_games > 0 ? Fixed(f.MeanError(), 2) : "", 6, true) << "\n";
    }
  }
}

// Writes a row for each week of a method and then its season row. Counts and units are written for
// every method, even where the text report leaves them blank, so a reader must expect figures
// there for methods without such picks.
void SeasonCsv(const predict::SeasonRecord& r, std::ostream& out) {
  out << data::CsvLine({"method", "week", "games", "su_won", "su_lost", "su_tied", "ats_won",
                        "ats_lost", "ats_pushed", "units", "margin_games", "mean_error",
                        "p_value"});
  for (const predict::MethodRecord& m : r.methods) {
    // One writer serves both the week rows and the season row, so their fields cannot drift apart.
    // Its thirteen fields must stay in the order of the header above. The p-value is filled only
    // in the season row, and only for methods that pick the spread.
    auto line = [&](const std::string& week, const predict::RecordFigures& f, bool season) {
      out << data::CsvLine(
          {std::string(predict::MethodName(m.method)), week, std::to_string(f.picked),
           std::to_string(f.su_won), std::to_string(f.su_lost), std::to_string(f.su_tied),
           std::to_string(f.ats_won), std::to_string(f.ats_lost), std::to_string(f.ats_pushed),
           Fixed(f.Units(), 1), std::to_string(f.margin_games),
           f.margin_games > 0 ? Fixed(f.MeanError(), 2) : "",
           season && m.picks_ats ? Fixed(predict::SpreadPValue(f.ats_won, f.ats_lost), 3) : ""});
    };
    for (const predict::RecordWeek& w : m.weeks) {
      line(std::to_string(w.week), w.figures, false);
    }
    // The word "season" in the week column marks the total. Anyone adding up the rows must leave
    // it out, or each game counts twice.
    line("season", m.season, true);
  }
}

}  // namespace

int RunSeasonRecordReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  if (options.week) {
    err << "varsitron report season-record: use --from-week, not --week\n";
    return kExitUsage;
  }
  auto season = Load(options, err);
  if (!season.ok()) {
    return kExitRefused;
  }
  // Grading starts at week 2 unless --from-week names another week, so week 1 is graded only on
  // request.
  const predict::SeasonRecord r =
      predict::ComputeSeasonRecord(season->teams, season->games, season->prior, {},
                                   static_cast<int16_t>(options.from_week.value_or(2)));
  // CSV is tested before the empty season, so its output keeps the header and never turns into the
  // sentence meant for a person.
  if (Csv(options)) {
    SeasonCsv(r, out);
  } else if (r.last_week == 0) {
    out << "No week has been played to grade.\n";
  } else {
    SeasonText(r, out);
  }
  return kExitOk;
}

int RunMarginPicksReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  if (!options.week || options.from_week) {
    err << "varsitron report margin-picks: --week N (1-16) is needed\n";
    return kExitUsage;
  }
  auto season = Load(options, err);
  if (!season.ok()) {
    return kExitRefused;
  }
  const int16_t week = static_cast<int16_t>(*options.week);
  // The ratings are fitted for the week asked for and then applied to the games of that same week.
  // Both steps take their teams and games from the one loaded season.
  const predict::MarginRatings ratings =
      predict::FitMarginRatings(season->teams, season->games, week, season->prior, {});
  const auto picks =
      predict::MakeMarginPicks(season->teams, ratings, data::LoadWeekTable(season->games, week));
  if (Csv(options)) {
    out << data::CsvLine({"week", "team1", "team2", "line", "no_line", "projected_margin",
                          "spread_pick", "edge", "straight_up_pick"});
  } else {
    out << "Margin picks, week " << week << " (" << Games(picks.size()) << ")\n\n";
    out << "Spread Pick     Opponent         Line    Proj   Edge  Straight Up\n";
  }
  for (const predict::MarginPick& p : picks) {
    const data::GameRecord& g = p.game;
    // A pick of neither side gives an empty name. The CSV keeps it as a blank field, while the
    // text report prints "To Close" for the straight-up pick.
    auto side_name = [&g](Side s) {
      return s == Side::kTeam1 ? Name(g.Team1) : s == Side::kTeam2 ? Name(g.Team2) : "";
    };
    if (Csv(options)) {
      // The CSV keeps every game from team 1's side, whichever team is picked. The no_line column
      // is "1" when there is no line, which sets a missing line apart from a line of 0.
      out << data::CsvLine({std::to_string(week), Name(g.Team1), Name(g.Team2),
                            p.has_line ? Fixed(g.Line, 1) : "", p.has_line ? "0" : "1",
                            Fixed(p.margin, 1), side_name(p.ats),
                            p.has_line ? Fixed(p.Edge(), 1) : "", side_name(p.su)});
      continue;
    }
    // The text row is told from the side of the team picked against the spread, and from team 1's
    // side when there is no such pick. If team 2 is picked at a margin of -4.5, the names change
    // places, the line becomes the opponent's and the projection reads +4.5.
    const bool first = p.ats != Side::kTeam2;
    const float line = first ? g.Line : predict::OpponentLine(g.Line);
    out << Cell(Name(first ? g.Team1 : g.Team2), 16) << Cell(Name(first ? g.Team2 : g.Team1), 16)
        << Cell(p.has_line ? Signed(line, 1) : "", 6, true) << "  "
        << Cell(Signed(first ? p.margin : -p.margin, 1), 6, true) << "  "
        << Cell(p.has_line ? Fixed(p.Edge(), 1) : "", 5, true) << "  "
        << (p.su == Side::kNone ? "To Close" : side_name(p.su)) << "\n";
  }
  return kExitOk;
}

int RunMarginRatingsReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  if (options.from_week) {
    err << "varsitron report margin-ratings: use --week, not --from-week\n";
    return kExitUsage;
  }
  auto season = Load(options, err);
  if (!season.ok()) {
    return kExitRefused;
  }
  // Without --week the special value kFinalRatings takes the week's place, so the same fit serves
  // both kinds of table.
  const int16_t week = options.week ? static_cast<int16_t>(*options.week) : predict::kFinalRatings;
  const predict::MarginRatings r =
      predict::FitMarginRatings(season->teams, season->games, week, season->prior, {});
  const auto table = predict::RankMarginRatings(r);
  if (Csv(options)) {
    out << data::CsvLine({"rank", "team", "rating", "games"});
    // The rank is the place in the sorted table, so two teams with equal ratings still get
    // different numbers.
    for (size_t i = 0; i < table.size(); ++i) {
      out << data::CsvLine({std::to_string(i + 1), Name(season->teams.Name(table[i].team)),
                            Fixed(table[i].rating, 1), std::to_string(table[i].games)});
    }
    return kExitOk;
  }
  // The title tests the option and not the week variable, which may hold kFinalRatings and would
  // then print as a week number.
  out << (options.week ? "Margin ratings before week " + std::to_string(week)
                       : std::string("Final margin ratings"))
      << " (" << Games(static_cast<size_t>(r.games_fitted)) << "; prior: " << (r.from_last_season ? "last season" : "none") << ")\n";
  // These two figures belong to the fit as a whole and not to one team, so the CSV, with its one
  // row per team, has no place for them.
  out << "Home edge " << Signed(r.home_edge, 1) << ", unlisted opponents " << Signed(r.others, 1)
      << "\n\n";
  out << "   #  Team            Rating  Games\n";
  for (size_t i = 0; i < table.size(); ++i) {
    out << Cell(std::to_string(i + 1), 4, true) << "  "
        << Cell(Name(season->teams.Name(table[i].team)), 14)
        << Cell(Signed(table[i].rating, 1), 8, true)
        << Cell(std::to_string(table[i].games), 7, true) << "\n";
  }
  return kExitOk;
}

}  // namespace cli

/*
 * Turns a season's files into a named report, first as a typed table and then as lines of text
 * placed at the screens' own columns. A fixed list ties each report's name to a build function and
 * a text function, along with what the report needs from its caller. BuildReport reads the season
 * afresh on each call and hands it to the kind's builder; ReportText then passes the finished
 * table to the kind's text function. The two halves meet only in the table, so the column keys,
 * measure names and table name that a builder produces must match those the text side looks up.
 * Bad input and failed reads travel back as failed Results, not as exceptions thrown here.
 */
#include "utilities/report_lines.h"

#include <charconv>
#include <cmath>
#include <span>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/season_import.h"
#include "data/season_settings.h"
#include "data/week_table.h"
#include "predict/power_picks.h"
#include "predict/predict_screens.h"
#include "predict/week_picks.h"
#include "reports/rankings_screen.h"
#include "reports/rating_sort.h"
#include "reports/report_frame_screen.h"
#include "reports/report_rows.h"
#include "reports/team_report.h"
#include "reports/trend_screen.h"
#include "reports/trend_tally.h"
#include "shell/field_number.h"
#include "shell/frames.h"
#include "shell/number_format.h"
#include "teams/team_sheet.h"
#include "teams/view_teams_screen.h"
#include "text/cp437.h"
#include "text/text_codec.h"
#include "utilities/report_views.h"

namespace utilities {

namespace {

using data::Result;
using reports::Cell;
using reports::ReportTable;
using R = Result<ReportTable>;

// The inside of the result window and of the report frame.
constexpr int kFirstColumn = 4;
// Inclusive, so a line covers 76 - 4 + 1 = 73 columns. The column numbers in the field tables
// below are screen columns, counted as these two are, not offsets into the finished text.
constexpr int kLastColumn = 76;

std::string Inside(const TextLine& line) {
  return line.Text(kFirstColumn, kLastColumn);
}

// Where a column's figures stand in the screen's row: from `col`, as the
// screen puts a name or a word (`last` 0), or cut to the field `col` to
// `last` as it puts a figure. `word` gives the word the screen shows for a
// result.
struct TextField {
  // Matched against the table's column keys, so the fields of a layout may stand in another order
  // than the table's columns.
  std::string_view key;
  int col;
  int last = 0;
  // Handed on to PutCut. The layouts below set it on a figure field that is followed by a name, a
  // word or the end of the row, and leave it false when another figure field comes next.
  bool touches_next = false;
  // When set, it decides the text by itself: `last` and `touches_next` are not looked at, and the
  // layouts fill them with 0 and false only to reach this member.
  std::string_view (*word)(predict::Settled) = nullptr;
};

// The headings of a list, as the screen draws them from `row`: the heading
// line and the dashes under it.
void AddHeadings(std::vector<std::string>& lines, std::span<const shell::ColumnHeading> columns) {
  TextLine heading, rule;
  for (const shell::ColumnHeading& column : columns) {
    heading.Put(column.col, column.heading);
    // A heading without a rule of its own gets one dash per character, so a four-letter heading is
    // underlined with four dashes.
    rule.Put(column.col, column.rule.empty() ? std::string(column.heading.size(), '-')
                                             : std::string(column.rule));
  }
  lines.push_back(Inside(heading));
  lines.push_back(Inside(rule));
}

// Each row of `table` laid out in `fields`.
void AddRows(std::vector<std::string>& lines,
             const ReportTable& table,
             std::span<const TextField> fields) {
  for (size_t r = 0; r < table.rows.size(); ++r) {
    TextLine line;
    for (const TextField& field : fields) {
      // The index found here is used unchecked for both the cell and the column's format, so every
      // key in a layout has to be a column of the table it is used with.
      const size_t c = table.ColumnOf(field.key);
      const Cell& cell = table.rows[r][c];
      // The word must be tested before `last`, because word fields also have `last` 0 and would
      // otherwise be written as the raw cell.
      if (field.word != nullptr) {
        line.Put(field.col, field.word(reports::SettledOf(cell)));
      } else if (field.last == 0) {
        line.Put(field.col, reports::CellString(cell));
      } else {
        // The format comes from the table's column, not from the layout, so changing how many
        // decimals a figure shows is done where the table is built.
        line.PutCut(field.col, ShownFigure(cell, table.columns[c].format), field.last,
                    field.touches_next);
      }
    }
    lines.push_back(Inside(line));
  }
}

// Serves the reports that are nothing but a heading, its dashes and one line per row. With no rows
// the two heading lines are still returned.
std::vector<std::string> ListText(const ReportTable& table,
                                  std::span<const shell::ColumnHeading> columns,
                                  std::span<const TextField> fields) {
  std::vector<std::string> lines;
  AddHeadings(lines, columns);
  AddRows(lines, table, fields);
  return lines;
}

// The screens' rows (predict_screens.h, rankings_screen.h, trend_screen.h,
// view_teams_screen.h), field by field.
constexpr TextField kQuickFields[] = {{"pick", 6},
                                      {"opponent", 26},
                                      {"line", 46, 53},
                                      {"pick_points", 54, 61},
                                      {"opponent_points", 62, 69},
                                      {"rating", 70, 76, true}};
constexpr TextField kCheckFields[] = {{"pick", 6},
                                      {"opponent", 26},
                                      {"line", 46, 53},
                                      {"pick_score", 54, 58},
                                      {"opponent_score", 59, 69, true},
                                      {"result", 70, 0, false, &predict::CheckResultText}};
constexpr TextField kPowerPickFields[] = {{"pick", 6},
                                          {"opponent", 26},
                                          {"line", 46, 54},
                                          {"margin", 55, 67, true},
                                          {"result", 68, 0, false, &predict::PowerResultText}};
constexpr TextField kRankingFields[] = {{"rank", 5, 9, true},
                                        {"team", 10},
                                        {"power", 30, 76, true}};
// The figure fields adjoin: `su_won` ends at column 29 and `su_lost` begins at 30. Widening one
// means moving its neighbours and the headings, which come from reports::TeamReportColumns().
constexpr TextField kTeamReportFields[] = {
    {"team_number", 5, 9, true}, {"team", 10},           {"su_won", 26, 29},
    {"su_lost", 30, 33},         {"su_tied", 34, 38},    {"ats_won", 39, 42},
    {"ats_lost", 43, 46},        {"ats_pushed", 47, 53}, {"points_for", 54, 61},
    {"points_against", 62, 69},  {"power", 70, 76, true}};
constexpr TextField kConferenceFields[] = {
    {"conference", 5},      {"su_won", 19, 24},     {"su_lost", 25, 30},
    {"su_tied", 31, 40},    {"ats_won", 41, 46},    {"ats_lost", 47, 52},
    {"ats_pushed", 53, 59}, {"points_for", 60, 69}, {"points_against", 70, 76, true}};
// Straight-up and spread results use different word functions, since the two columns word a
// settled game separately.
constexpr TextField kSheetFields[] = {{"week", 4, 9, true},
                                      {"site", 10},
                                      {"surface", 18},
                                      {"opponent", 25},
                                      {"line", 43, 50},
                                      {"points_for", 51, 55},
                                      {"points_against", 56, 62, true},
                                      {"su", 63, 0, false, &teams::SheetStraightUpText},
                                      {"ats", 70, 0, false, &teams::SheetSpreadText}};

std::vector<std::string> QuickText(const ReportTable& table) {
  return ListText(table, predict::QuickColumns(), kQuickFields);
}

std::vector<std::string> CheckText(const ReportTable& table) {
  return ListText(table, predict::CheckColumns(), kCheckFields);
}

std::vector<std::string> PowerPicksText(const ReportTable& table) {
  return ListText(table, predict::PowerPickColumns(), kPowerPickFields);
}

std::vector<std::string> RankingText(const ReportTable& table) {
  return ListText(table, reports::RankingColumns(), kRankingFields);
}

std::vector<std::string> TeamReportText(const ReportTable& table) {
  return ListText(table, reports::TeamReportColumns(), kTeamReportFields);
}

// Doesn't use ListText because a title line has to come before the headings.
std::vector<std::string> ConferenceText(const ReportTable& table) {
  std::vector<std::string> lines;
  TextLine title;
  title.Put(33, "Conference Report");
  lines.push_back(Inside(title));
  AddHeadings(lines, reports::ConferenceColumns());
  AddRows(lines, table, kConferenceFields);
  return lines;
}

// The sheet's title line (teams::DrawSheetTitle), then its list.
std::vector<std::string> SheetText(const ReportTable& table) {
  std::vector<std::string> lines;
  TextLine title;
  title.Put(5, "Year:");
  // Takes the table's first option, so the team sheet's table must carry at least one, and the one
  // to show here must stay first.
  title.Put(35, reports::CellString(table.options.front().value));
  title.Put(63, "POWER:");
  const Cell& power = table.Summary("power");
  // An empty power cell leaves out the year's figure as well as the power; the labels "Year:" and
  // "POWER:" stay on the line either way.
  if (!std::holds_alternative<std::monostate>(power)) {
    title.PutCut(70, ShownFigure(power, reports::PictureFormat("###.#")), 76, true);
    title.PutCut(10, ShownFigure(table.Summary("year"), reports::kIntegerFormat), 34, true);
  }
  lines.push_back(Inside(title));
  AddHeadings(lines, teams::SheetColumns());
  AddRows(lines, table, kSheetFields);
  return lines;
}

// A one-screen trend report (reports::DrawTrendReport): its rows 6 to 16.
std::vector<std::string> TrendText(const ReportTable& table) {
  // The table's name picks the labels and measures. Only "home-away" gets the home and visitor
  // set; "fav-dog" and "lines" both fall to the favorite set, which matches the sides their
  // builders pass to TrendTable.
  const bool home = table.name == "home-away";
  const reports::TrendLabels& labels = home ? reports::kHomeLabels : reports::kFavoriteLabels;
  const reports::TrendMeasures& m = reports::MeasuresOf(
      home ? reports::TrendSides::kHomeAway : reports::TrendSides::kFavoriteUnderdog);
  // Finds a row by the text in its "measure" column, so the order of the table's rows doesn't
  // matter. Row 0 is the answer when no row matches, which requires a table with at least one row.
  auto row_of = [&](std::string_view measure) {
    for (size_t r = 0; r < table.rows.size(); ++r) {
      if (reports::CellString(table.At(r, "measure")) == measure) {
        return r;
      }
    }
    return size_t{0};
  };
  auto figure = [&](std::string_view measure, std::string_view key) {
    const size_t c = table.ColumnOf(key);
    return ShownFigure(table.rows[row_of(measure)][c], table.columns[c].format);
  };
  // Screen row 6 is index 0 and row 16 is index 10. Rows 7, 13 and 14 are never written and remain
  // as blank spacing between the blocks.
  std::vector<TextLine> rows(11);  // screen rows 6 to 16
  auto at = [&rows](int screen_row) -> TextLine& { return rows[size_t(screen_row - 6)]; };
  at(6).Put(labels.title_col, labels.title);
  at(6).Put(60, "# Games:");
  at(6).PutCut(68, figure(m.games, "count"), 76, true);
  at(8).Put(7, "S.U.");
  at(9).Put(7, "----");
  at(8).Put(45, "A.T.S");
  at(9).Put(45, "-----");
  // These four arrays run in parallel: index 0 is the first side, 1 the second, 2 the ties or
  // pushes. Each index fills one screen row, 10 to 12, with straight-up on the left and the spread
  // on the right.
  const std::string_view su[] = {m.su_a, m.su_b, m.ties};
  const std::string_view su_labels[] = {labels.su_a, labels.su_b, labels.ties};
  const std::string_view ats[] = {m.ats_a, m.ats_b, m.pushes};
  const std::string_view ats_labels[] = {labels.ats_a, labels.ats_b, labels.pushes};
  for (int i = 0; i < 3; ++i) {
    TextLine& line = at(10 + i);
    line.Put(7, su_labels[i]);
    line.Put(45, ats_labels[i]);
    line.PutCut(24, figure(su[i], "count"), 30);
    line.PutCut(31, figure(su[i], "share"), 44, true);
    line.PutCut(62, figure(ats[i], "count"), 68);
    line.PutCut(69, figure(ats[i], "share"), 76, true);
  }
  at(15).Put(7, labels.average_a);
  at(16).Put(7, labels.average_b);
  at(15).PutCut(33, figure(m.average_a, "average_points"), 76, true);
  at(16).PutCut(33, figure(m.average_b, "average_points"), 76, true);
  std::vector<std::string> lines;
  for (const TextLine& line : rows) {
    lines.push_back(Inside(line));
  }
  return lines;
}

// A number as the Line Report's field reads it, once it is one. The field
// knows no exponent ("1e308" would be read as 1), so none is taken.
Result<float> LineBound(std::string_view text, const char* which) {
  double value = 0.0;
  const auto res =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // The end pointer must reach the end of the text: "7.5x" stops at the x and "1e308" at the e, so
  // both fail. from_chars also accepts "inf" and "nan", which is why finiteness is tested
  // separately. A leading plus sign or space is refused too.
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() ||
      !std::isfinite(value)) {
    return Result<float>::Failure(std::string("--") + which + " must be a number, such as -7.5");
  }
  // The parsed double only proves that the text is a number. The value returned is the one the
  // screen's field would read from the same text.
  return shell::FieldNumber(text);
}

// QUICK Predict and Check Predictions have nothing to show for a week whose
// games could not be projected.
ReportTable WithPickNotice(ReportTable table, bool projected) {
  // The table is kept as it is and only gains the notice, so a text function still has its columns
  // to work with.
  if (!projected) {
    table.notice = "Not Enough DATA To Predict Games";
  }
  return table;
}

// A week with games but no pick rows counts as not projected and gets the notice. A week with no
// games at all does not: with 10 games and 0 rows the notice is set, with 0 games and 0 rows it
// isn't.
R BuildQuick(const ReportSeason& s, const ReportOptions& options) {
  const auto week_games = data::LoadWeekTable(s.games, options.week);
  const auto rows = predict::QuickPicks(s.games, options.week, week_games);
  return WithPickNotice(reports::QuickTable(options.week, rows),
                        !rows.empty() || week_games.empty());
}

R BuildCheck(const ReportSeason& s, const ReportOptions& options) {
  const auto week_games = data::LoadWeekTable(s.games, options.week);
  const auto rows = predict::CheckPicks(s.games, options.week, week_games);
  return WithPickNotice(reports::CheckTable(options.week, rows),
                        !rows.empty() || week_games.empty());
}

// The ratings are computed for the same week whose games are then picked, and both steps use the
// team list, so this kind must be loaded with teams.
R BuildPowerPicks(const ReportSeason& s, const ReportOptions& options) {
  const predict::PickRatings ratings = predict::ComputePickRatings(s.teams, s.games, options.week);
  return reports::PowerPicksTable(
      options.week, predict::MakePowerPicks(s.teams, ratings.PickRating,
                                            data::LoadWeekTable(s.games, options.week)));
}

// The trends count every game without a week.
std::vector<reports::NamedCell> TrendWeek(const ReportOptions& options) {
  // A week of 0 or less means none was given. The table then carries no "week" option, in step
  // with TrendWeekOf, which uses the same test to tally all games.
  if (options.week <= 0) {
    return {};
  }
  return {{"week", reports::IntegerCell(options.week), reports::kIntegerFormat}};
}

int16_t TrendWeekOf(const ReportOptions& options) {
  return options.week > 0 ? options.week : reports::kAllGames;
}

R BuildFavDog(const ReportSeason& s, const ReportOptions& options) {
  return reports::TrendTable("fav-dog", reports::TrendSides::kFavoriteUnderdog,
                             reports::TallyFavoriteVsUnderdog(s.games, TrendWeekOf(options)),
                             TrendWeek(options));
}

// The name "home-away" is more than a label: TrendText compares against it to choose its layout,
// so the two must change together.
R BuildHomeAway(const ReportSeason& s, const ReportOptions& options) {
  return reports::TrendTable("home-away", reports::TrendSides::kHomeAway,
                             reports::TallyHomeVsAway(s.games, TrendWeekOf(options)),
                             TrendWeek(options));
}

R BuildLines(const ReportSeason& s, const ReportOptions& options) {
  auto low = LineBound(options.low, "low");
  auto high = LineBound(options.high, "high");
  // Both bounds are parsed before either is reported, and when both are bad the message is the one
  // for "low".
  if (!low || !high) {
    return R::Failure(!low ? low.error() : high.error());
  }
  return reports::TrendTable("lines", reports::TrendSides::kFavoriteUnderdog,
                             reports::TallyLineRange(s.games, *low, *high),
                             {{"low", reports::NumberCell(*low), reports::kExactFormat},
                              {"high", reports::NumberCell(*high), reports::kExactFormat}});
}

R BuildTeamReport(const ReportSeason& s, const ReportOptions&) {
  return reports::TeamReportTable(s.teams, reports::TallyTeamReport(s.teams, s.games));
}

// The same flag goes to the ranking and to the table, here false and in the super rankings true;
// the two must agree or the table would be described as the other kind.
R BuildRankings(const ReportSeason& s, const ReportOptions&) {
  return reports::RankingTable(false, reports::RankTeams(s.teams, s.games, false));
}

R BuildSuperRankings(const ReportSeason& s, const ReportOptions&) {
  return reports::RankingTable(true, reports::RankTeams(s.teams, s.games, true));
}

// Works from the conference table and the games alone, which is why its entry in the list doesn't
// ask for the team records.
R BuildConferences(const ReportSeason& s, const ReportOptions&) {
  const data::ConferenceTable& conferences = s.conferences;
  return reports::ConferenceReportTable(conferences,
                                        reports::TallyConferences(s.games, conferences.Count()));
}

R BuildTeamSheet(const ReportSeason& s, const ReportOptions& options) {
  const data::TeamNameMatch match(s.team_records, {}, text::Cp437Codec());
  const int index = match.Find(options.team);
  // Find gives an index into `team_records`, negative when nothing matches. From here on the
  // record's own name is used, not the text the caller typed, so the games are searched by the
  // name in the team list.
  if (index < 0) {
    return R::Failure("no team \"" + options.team + "\" in the team list");
  }
  const data::NameText& team = s.team_records[size_t(index)].TeamName;
  return reports::TeamSheetTable(team, teams::BuildTeamSheet(s.games, team));
}

// Teams are read only on request; otherwise `team_records` and `teams` stay empty. A failed read
// of the teams or the games fails the whole load.
Result<ReportSeason> LoadSeason(const data::Season& dir, bool with_teams) {
  ReportSeason season;
  const auto settings = dir.Settings();
  // Unreadable settings are not an error here: the default conference table takes their place and
  // the report goes on.
  season.conferences = settings ? settings->conferences : data::ConferenceTable::Default();
  if (with_teams) {
    auto teams = dir.ReadTeams();
    if (!teams) {
      return Result<ReportSeason>::Failure(teams.error());
    }
    season.team_records = std::move(*teams);
    // Built from the records in their final place, after the move, since the local result no
    // longer holds them.
    season.teams = data::TeamList(season.team_records);
  }
  auto games = data::ReadSeasonGames(dir);
  if (!games) {
    return Result<ReportSeason>::Failure(games.error());
  }
  season.games = std::move(*games);
  return season;
}

}  // namespace

const std::vector<ReportKind>& ReportKinds() {
  using N = ReportNeeds;
  // Built once, on the first call, and kept until the program ends, so pointers from
  // FindReportKind stay valid. The flag after the needs is `with_teams`: it has to be true for any
  // builder that reads `teams` or `team_records`, as nothing else loads them.
  static const std::vector<ReportKind> kKinds = {
      {"quick", "QUICK Predict", N::kWeek, false, &BuildQuick, &QuickText},
      {"check", "Check Predictions", N::kWeek, false, &BuildCheck, &CheckText},
      {"power-picks", "Power Picks", N::kWeek, true, &BuildPowerPicks, &PowerPicksText},
      {"fav-dog", "Favorite VS Underdog", N::kOptionalWeek, false, &BuildFavDog, &TrendText},
      {"home-away", "Home VS Away", N::kOptionalWeek, false, &BuildHomeAway, &TrendText},
      {"lines", "Line Report", N::kLineRange, false, &BuildLines, &TrendText},
      {"team-report", "Team Report", N::kNothing, true, &BuildTeamReport, &TeamReportText},
      {"rankings", "Power Rankings", N::kNothing, true, &BuildRankings, &RankingText},
      {"super-rankings", "Super Power Rankings", N::kNothing, true, &BuildSuperRankings,
       &RankingText},
      {"conferences", "Conference Report", N::kNothing, false, &BuildConferences, &ConferenceText},
      {"team", "Team Season Sheet", N::kTeam, true, &BuildTeamSheet, &SheetText},
  };
  return kKinds;
}

// The match is exact, including case. An unknown name gives nullptr, which the caller must test
// before use.
const ReportKind* FindReportKind(std::string_view name) {
  for (const ReportKind& kind : ReportKinds()) {
    if (kind.name == name) {
      return &kind;
    }
  }
  return nullptr;
}

// The options go to the builder as given, without a check against the kind's needs. A builder that
// doesn't use an option ignores it, while a bad line bound or an unknown team comes back as a
// failure.
Result<ReportTable> BuildReport(const ReportKind& kind,
                                const data::Season& dir,
                                const ReportOptions& options) {
  auto season = LoadSeason(dir, kind.with_teams);
  if (!season) {
    return R::Failure(season.error());
  }
  return kind.build(*season, options);
}

std::string ReportText(const ReportKind& kind, const ReportTable& table) {
  std::vector<std::string> lines = kind.text(table);
  // Only empty lines at the end are dropped; those inside, such as the spacing of a trend report,
  // are kept. If nothing is left the result is an empty string, without a newline.
  while (!lines.empty() && lines.back().empty()) {
    lines.pop_back();
  }
  std::string out;
  for (const std::string& line : lines) {
    out += line + "\n";
  }
  return out;
}

}  // namespace utilities

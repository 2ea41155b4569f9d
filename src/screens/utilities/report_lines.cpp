#include "utilities/report_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "data/csv_reader.h"
#include "data/game_info.h"
#include "data/season_files.h"
#include "data/season_import.h"
#include "data/season_settings.h"
#include "data/team_list.h"
#include "data/week_table.h"
#include "platform/screen.h"
#include "platform/screen_text.h"
#include "predict/power_picks.h"
#include "predict/predict_screens.h"
#include "predict/week_picks.h"
#include "reports/rankings_screen.h"
#include "reports/rating_sort.h"
#include "reports/report_frame_screen.h"
#include "reports/team_report.h"
#include "reports/trend_screen.h"
#include "reports/trend_tally.h"
#include "shell/field_number.h"
#include "shell/frames.h"
#include "teams/team_sheet.h"
#include "teams/view_teams_screen.h"
#include "text/cp437.h"
#include "text/text_codec.h"

namespace utilities {

namespace {

using data::Result;
using platform::Screen;

// The inside of the result window and of the report frame.
constexpr int kFirstColumn = 4;
constexpr int kLastColumn = 76;
constexpr int kHeadingRow = 6;
constexpr int kDrawRow = 8;
constexpr int16_t kEveryWeek = 17;

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  return text;
}

std::string Trim(std::string text) {
  text = TrimRight(std::move(text));
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string Cells(const Screen& screen, int row, int from, int to) {
  return platform::TextAt(screen, row, from, to - from + 1);
}

// A list report: its columns, and a function that draws row `index` (from
// 1) and returns the screen row it drew on. The cells of a row run from one
// heading to the next, starting a column early for the numbers' sign.
struct ListReport {
  std::span<const shell::ColumnHeading> columns;
  int count = 0;
  std::function<int(Screen&, int index)> draw;
};

// `headings` draws the rows above the list, from row 6, and returns the row
// of its last line.
ReportTable FromList(const ListReport& list, const std::function<int(Screen&)>& headings) {
  ReportTable table;
  Screen scratch;
  const int last_heading = headings(scratch);
  for (int row = kHeadingRow; row <= last_heading; ++row) {
    table.text.push_back(TrimRight(Cells(scratch, row, kFirstColumn, kLastColumn)));
  }
  std::vector<int> starts;
  for (const shell::ColumnHeading& column : list.columns) {
    starts.push_back(std::max(kFirstColumn, column.col - 1));
    table.csv_header.emplace_back(column.heading);
  }
  starts.front() = kFirstColumn;
  for (int index = 1; index <= list.count; ++index) {
    scratch.Clear();
    const int row = list.draw(scratch, index);
    table.text.push_back(TrimRight(Cells(scratch, row, kFirstColumn, kLastColumn)));
    std::vector<std::string> cells;
    for (size_t c = 0; c < starts.size(); ++c) {
      const int end = c + 1 < starts.size() ? starts[c + 1] - 1 : kLastColumn;
      cells.push_back(Trim(Cells(scratch, row, starts[c], end)));
    }
    table.csv_rows.push_back(std::move(cells));
  }
  return table;
}

ReportTable FromList(const ListReport& list) {
  return FromList(list, [&list](Screen& screen) {
    shell::DrawColumnHeadings(screen, kHeadingRow, list.columns);
    return kHeadingRow + 1;
  });
}

// A one-screen trend report: the rows of the frame as text; as CSV, each
// label with its count and share, and each average.
ReportTable FromTrend(const reports::TrendLabels& labels, const reports::TrendTally& tally) {
  Screen scratch;
  reports::DrawTrendReport(scratch, labels, tally);
  ReportTable table;
  for (int row = kHeadingRow; row <= 18; ++row) {
    table.text.push_back(TrimRight(Cells(scratch, row, kFirstColumn, kLastColumn)));
  }
  while (!table.text.empty() && table.text.back().empty()) {
    table.text.pop_back();
  }
  // Each label loses its colon; the straight-up and spread columns share
  // labels, so the CSV names them.
  auto label = [&](const char* side, int row, int from, int to) {
    std::string text = Trim(Cells(scratch, row, from, to));
    if (!text.empty() && text.back() == ':') {
      text = Trim(text.substr(0, text.size() - 1));
    }
    return side + text;
  };
  table.csv_header = {"line", "count", "share"};
  table.csv_rows.push_back({"# Games", Trim(Cells(scratch, kHeadingRow, 68, kLastColumn)), ""});
  for (int row = 10; row <= 12; ++row) {
    table.csv_rows.push_back({label("S.U. ", row, 7, 23), Trim(Cells(scratch, row, 24, 30)),
                              Trim(Cells(scratch, row, 31, 44))});
  }
  for (int row = 10; row <= 12; ++row) {
    table.csv_rows.push_back({label("A.T.S. ", row, 45, 61), Trim(Cells(scratch, row, 62, 68)),
                              Trim(Cells(scratch, row, 69, kLastColumn))});
  }
  for (int row = 15; row <= 16; ++row) {
    table.csv_rows.push_back({label("", row, 7, 32), Trim(Cells(scratch, row, 33, 44)), ""});
  }
  return table;
}

struct Season {
  std::vector<data::TeamRecord> team_records;
  data::TeamList teams;
  std::vector<data::GameRecord> games;
};

Result<Season> LoadSeason(const std::filesystem::path& dir, bool with_teams) {
  Season season;
  if (with_teams) {
    auto teams = data::ReadTeams(dir);
    if (!teams) {
      return Result<Season>::Failure(teams.error());
    }
    season.team_records = std::move(*teams);
    season.teams = data::TeamList(season.team_records);
  }
  auto games = data::ReadSeasonGames(dir);
  if (!games) {
    return Result<Season>::Failure(games.error());
  }
  season.games = std::move(*games);
  return season;
}

// A number as the Line Report's field reads it, once it is one. The field
// knows no exponent ("1e308" would be read as 1), so none is taken.
Result<float> LineBound(std::string_view text, const char* which) {
  double value = 0.0;
  const auto res =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() ||
      !std::isfinite(value)) {
    return Result<float>::Failure(std::string("--") + which + " must be a number, such as -7.5");
  }
  return shell::FieldNumber(text);
}

ReportTable PickNotice(ReportTable table, bool projected) {
  if (!projected) {
    table.notice = "Not Enough DATA To Predict Games";
  }
  return table;
}

}  // namespace

const std::vector<ReportKind>& ReportKinds() {
  static const std::vector<ReportKind> kKinds = {
      {"quick", "QUICK Predict", ReportNeeds::kWeek},
      {"check", "Check Predictions", ReportNeeds::kWeek},
      {"power-picks", "Power Picks", ReportNeeds::kWeek},
      {"fav-dog", "Favorite VS Underdog", ReportNeeds::kOptionalWeek},
      {"home-away", "Home VS Away", ReportNeeds::kOptionalWeek},
      {"lines", "Line Report", ReportNeeds::kLineRange},
      {"team-report", "Team Report", ReportNeeds::kNothing},
      {"rankings", "Power Rankings", ReportNeeds::kNothing},
      {"super-rankings", "Super Power Rankings", ReportNeeds::kNothing},
      {"conferences", "Conference Report", ReportNeeds::kNothing},
      {"team", "Team Season Sheet", ReportNeeds::kTeam},
  };
  return kKinds;
}

const ReportKind* FindReportKind(std::string_view name) {
  for (const ReportKind& kind : ReportKinds()) {
    if (kind.name == name) {
      return &kind;
    }
  }
  return nullptr;
}

Result<ReportTable> BuildReport(const ReportKind& kind,
                                const std::filesystem::path& dir,
                                const ReportOptions& options) {
  using R = Result<ReportTable>;
  const std::string_view name = kind.name;
  const bool with_teams = name == "power-picks" || name == "team-report" || name == "rankings" ||
                          name == "super-rankings" || name == "team";
  auto loaded = LoadSeason(dir, with_teams);
  if (!loaded) {
    return R::Failure(loaded.error());
  }
  const Season& s = *loaded;
  const int16_t week = options.week;

  if (name == "quick" || name == "check") {
    const auto week_games = data::LoadWeekTable(s.games, week);
    if (name == "quick") {
      const auto rows = predict::QuickPicks(s.games, week, week_games);
      return PickNotice(FromList({predict::QuickColumns(), static_cast<int>(rows.size()),
                                  [&](Screen& screen, int i) {
                                    predict::DrawQuickRow(screen, rows[size_t(i - 1)], kDrawRow);
                                    return kDrawRow;
                                  }}),
                        !rows.empty() || week_games.empty());
    }
    const auto rows = predict::CheckPicks(s.games, week, week_games);
    return PickNotice(FromList({predict::CheckColumns(), static_cast<int>(rows.size()),
                                [&](Screen& screen, int i) {
                                  predict::DrawCheckRow(screen, rows[size_t(i - 1)], kDrawRow);
                                  return kDrawRow;
                                }}),
                      !rows.empty() || week_games.empty());
  }
  if (name == "power-picks") {
    const predict::PickRatings ratings = predict::ComputePickRatings(s.teams, s.games, week);
    const auto picks =
        predict::MakePowerPicks(s.teams, ratings.PickRating, data::LoadWeekTable(s.games, week));
    return FromList(
        {predict::PowerPickColumns(), static_cast<int>(picks.size()), [&](Screen& screen, int i) {
           predict::DrawPowerPickRow(screen, picks[size_t(i - 1)], kDrawRow);
           return kDrawRow;
         }});
  }
  if (name == "fav-dog" || name == "home-away") {
    const int16_t trend_week = week > 0 ? week : kEveryWeek;
    return name == "fav-dog"
               ? FromTrend(reports::kFavoriteLabels,
                           reports::TallyFavoriteVsUnderdog(s.games, trend_week))
               : FromTrend(reports::kHomeLabels, reports::TallyHomeVsAway(s.games, trend_week));
  }
  if (name == "lines") {
    auto low = LineBound(options.low, "low");
    auto high = LineBound(options.high, "high");
    if (!low || !high) {
      return R::Failure(!low ? low.error() : high.error());
    }
    return FromTrend(reports::kFavoriteLabels, reports::TallyLineRange(s.games, *low, *high));
  }
  if (name == "team-report") {
    const auto lines = reports::TallyTeamReport(s.teams, s.games);
    return FromList(
        {reports::TeamReportColumns(), static_cast<int>(lines.size()), [&](Screen& screen, int t) {
           reports::DrawTeamReportRow(screen, t, s.teams.Name(t), lines[size_t(t - 1)], kDrawRow);
           return kDrawRow;
         }});
  }
  if (name == "rankings" || name == "super-rankings") {
    const auto table = reports::RankTeams(s.teams, s.games, name == "super-rankings");
    return FromList(
        {reports::RankingColumns(), static_cast<int>(table.size()), [&](Screen& screen, int i) {
           reports::DrawRankingRow(screen, i, table[size_t(i - 1)], kDrawRow);
           return kDrawRow;
         }});
  }
  if (name == "conferences") {
    const auto settings = data::LoadSeasonSettings(dir);
    const data::ConferenceTable conferences =
        settings ? settings->conferences : data::ConferenceTable::Default();
    const auto rows = reports::TallyConferences(s.games, conferences.Count());
    return FromList({reports::ConferenceColumns(), static_cast<int>(rows.size()),
                     [&](Screen& screen, int code) {
                       reports::DrawConferenceRow(screen, kDrawRow, conferences.Label(code),
                                                  rows[size_t(code - 1)]);
                       return kDrawRow;
                     }},
                    [](Screen& screen) {
                      reports::DrawConferenceHeadings(screen);
                      return kHeadingRow + 2;
                    });
  }
  if (name == "team") {
    const data::TeamNameMatch match(s.team_records, {}, text::Cp437Codec());
    const int index = match.Find(options.team);
    if (index < 0) {
      return R::Failure("no team \"" + options.team + "\" in the team list");
    }
    const data::NameText& team = s.team_records[size_t(index)].TeamName;
    const teams::TeamSheet sheet = teams::BuildTeamSheet(s.games, team);
    ReportTable table =
        FromList({teams::SheetColumns(), static_cast<int>(sheet.entries.size()),
                  [&](Screen& screen, int i) {
                    teams::DrawSheetEntry(screen, sheet.entries[size_t(i - 1)], kDrawRow);
                    return kDrawRow;
                  }},
                 [&](Screen& screen) {
                   teams::DrawSheetTitle(screen, team, sheet);
                   shell::DrawColumnHeadings(screen, kHeadingRow + 1, teams::SheetColumns());
                   return kHeadingRow + 2;
                 });
    if (sheet.entries.empty()) {
      table.notice = "No games in the game file";
    }
    return table;
  }
  return R::Failure("there is no report \"" + std::string(name) + "\"");
}

std::string ReportText(const ReportTable& table) {
  std::string out;
  for (const std::string& line : table.text) {
    out += line + "\n";
  }
  return out;
}

std::string ReportCsv(const ReportTable& table) {
  std::string out = data::CsvLine(table.csv_header);
  for (const auto& row : table.csv_rows) {
    out += data::CsvLine(row);
  }
  return out;
}

}  // namespace utilities

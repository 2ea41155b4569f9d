// Every `varsitron report NAME` against the screen it mirrors, on the sample
// season and on 2023: the text rows are the rows read off the screen run in
// process with scripted keys, page after page; the CSV cells hold the
// figures of the screen's columns in full, and Python reads the CSV and the
// JSON back as one table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <sstream>

#include "cli/command_line.h"
#include "data/csv_reader.h"
#include "platform/keys.h"
#include "predict/predict_screens.h"
#include "reports/rankings_screen.h"
#include "reports/trend_screen.h"
#include "support/report_formats.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"
#include "teams/view_teams_screen.h"

namespace cli {
namespace {

namespace key = platform::key;
using testing_support::Make2023Season;
using testing_support::ScreenHarness;

// Splits at line feeds and drops them. A line feed at the very end adds no empty last line, while
// blank lines inside the text stay, as they are rows of the report.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// Reads columns 4 to 76 of a row, 73 in all, and trims blanks at the right only. Blanks at the
// left stay because the printed lines must match the screen's indentation exactly.
std::string Inside(const platform::Screen& screen, int row) {
  std::string text = platform::TextAt(screen, row, 4, 73);
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  return text;
}

// Runs of spaces as one, ends trimmed: a row's cells joined by one space.
std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    // A space is kept only directly after another character, which drops leading spaces and
    // shortens runs: "  a   b " becomes "a b " here, and the loop below takes off the last one.
    if (c != ' ' || (!out.empty() && out.back() != ' ')) {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') {
    out.pop_back();
  }
  return out;
}

// Pairs a command line with the screen and the keys that show the same report, and says which
// screen rows to read. Headings start at row 6, so a list with its first row at 8 has two heading
// rows and one starting at 9 has three; the comparison with the CSV relies on that.
struct Case {
  const char* name;
  std::vector<std::string> args;  // after `report`
  std::function<void(shell::Context&)> screen;
  // Becomes SelectedWeek before the screen runs and has to agree with the --week in `args`. A
  // trend report over every game has 17 here and no --week.
  int16_t week;
  std::vector<platform::Key> keys;
  int first_row, last_row;  // the rows of the report on each screen
  bool list;                // paged list: headings above first_row, rows below
  // A span owns nothing, so the headings it refers to must outlive the table of cases. It stays
  // empty for the reports of one screen, whose cells are not cut into columns.
  std::span<const shell::ColumnHeading> columns;  // a list's headings
};

// The rows the screen showed. A one-screen report: its last screen. A list:
// the headings once, then each new page's rows.
std::vector<std::string> ScreenRows(const Case& c, const std::vector<platform::Screen>& shots) {
  std::vector<std::string> rows;
  if (!c.list) {
    // Only the last snapshot counts: the line report first asks for its range, and the earlier
    // snapshots show that input. Blank rows between the figures are kept here, since the command
    // prints them too.
    for (int row = c.first_row; row <= c.last_row; ++row) {
      rows.push_back(Inside(shots.back(), row));
    }
  }
  const platform::Screen* previous = nullptr;
  for (const platform::Screen& shot : shots) {
    if (!c.list) {
      break;
    }
    // A list page has a rule of dashes just above its first row. The prefix test looks only at the
    // start of that row, so gaps between the dashes do no harm.
    if (Squeezed(Inside(shot, c.first_row - 1)).rfind('-', 0) != 0) {
      continue;  // not a list page (the team picker, say)
    }
    // The scripted keys press Down a fixed number of times, however short the list is. Presses
    // past the end show the same page again, and counting it would repeat its rows.
    if (previous && platform::ScreenText(*previous) == platform::ScreenText(shot)) {
      continue;  // the end-of-list wait again
    }
    // The headings stand on each page but are printed once, so they are taken from the first page
    // only.
    if (rows.empty()) {
      for (int row = 6; row < c.first_row; ++row) {
        rows.push_back(Inside(shot, row));
      }
    }
    for (int row = c.first_row; row <= c.last_row; ++row) {
      // The last page may be only partly filled; its blank rows are no rows of the list.
      if (const std::string text = Inside(shot, row); !text.empty()) {
        rows.push_back(text);
      }
    }
    // Points into `shots`, which does not change during the loop, so the pointer stays valid.
    previous = &shot;
  }
  while (!rows.empty() && rows.back().empty()) {
    rows.pop_back();
  }
  return rows;
}

// A cell of a list row on the screen: from one column heading (a column
// early, for a figure's sign) to the next.
std::vector<std::string> ScreenCells(const std::string& text,
                                     std::span<const shell::ColumnHeading> columns) {
  std::vector<std::string> chars;  // the row's characters, from column 4
  // Splits the text into whole characters, so that an index is a screen column. A letter such as é
  // takes two bytes in UTF-8 but one column, and counting bytes would shift the cells after it.
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    // Bytes whose top two bits are 10 continue a character; the loop adds them to the byte that
    // began it.
    while (i + length < text.size() &&
           (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
      ++length;
    }
    chars.push_back(text.substr(i, length));
    i += length;
  }
  // Stops at the end of the row, so a column past the trimmed text gives an empty cell and no
  // access out of range.
  auto cut = [&chars](size_t from, size_t to) {
    std::string cell;
    for (size_t i = from; i < std::min(to, chars.size()); ++i) {
      cell += chars[i];
    }
    return cell;
  };
  std::vector<size_t> starts;
  for (const shell::ColumnHeading& column : columns) {
    // Screen column 4 is index 0, and one more column is taken on the left for a sign. A heading
    // at column 20 thus starts its cell at index 15, which is screen column 19.
    starts.push_back(static_cast<size_t>(std::max(0, column.col - 5)));
  }
  // The first cell takes everything from the left edge, wherever its heading stands.
  starts.front() = 0;
  std::vector<std::string> cells;
  for (size_t c = 0; c < starts.size(); ++c) {
    const size_t end = c + 1 < starts.size() ? starts[c + 1] : chars.size();
    std::string cell = cut(starts[c], end);
    // For a cell of blanks only, the search finds nothing and the erase removes the whole text. In
    // the next line the same "not found" value plus one wraps to 0, which is a valid position in
    // the empty string.
    cell.erase(0, cell.find_first_not_of(' '));
    cell.erase(cell.find_last_not_of(' ') + 1);
    cells.push_back(cell);
  }
  return cells;
}

// Accepts a text only if all of it is a number: ".765" gives 0.765, while "12%" stops at the
// percent sign and gives nothing. from_chars ignores the locale, so the decimal point is read the
// same on any machine.
std::optional<double> Number(const std::string& text) {
  double value = 0.0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// Whether a CSV cell holds the figure the screen shows: the same number
// (the screen's ".765" is the CSV's 0.765, "3" its 3), or the same word
// ("Win" is "win", "NP" "not_played").
bool SameFigure(const std::string& csv, const std::string& shown) {
  // The CSV side decides how to compare. If it holds a number, the screen must hold one too.
  // Comparing doubles exactly works because two spellings of one decimal value, such as 0.765 and
  // .765, are read as the same double.
  if (const auto number = Number(csv)) {
    const auto on_screen = Number(shown);
    return on_screen && *on_screen == *number;
  }
  auto lower = [](const std::string& text) {
    std::string word;
    for (char ch : text) {
      // The cast to unsigned char is needed because tolower is undefined for negative values,
      // which bytes beyond ASCII can have as plain char.
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return word;
  };
  const std::string word = lower(shown);
  return lower(csv) == word || (csv == "not_played" && word == "np");
}

// For each season and case the screen runs first, and its rows become the expected text. The
// command then prints the report as text, which must match line for line, and as CSV and JSON,
// which are compared with each other and, for lists, with the screen's cells.
TEST(ReportCommand, EveryReportPrintsTheRowsItsScreenShows) {
  // The same number of presses serves every list, whatever its length; ScreenRows leaves out the
  // repeated pages that follow the end.
  const std::vector<platform::Key> pages(12, key::kDown);
  // Adds any tail of keys, not just Esc. Both lists are taken by value, so `pages` stays as it is
  // for the next use.
  auto then_esc = [](std::vector<platform::Key> keys, std::vector<platform::Key> tail) {
    keys.insert(keys.end(), tail.begin(), tail.end());
    return keys;
  };
  const std::vector<platform::Key> page_down = then_esc(pages, {key::kEsc});
  // Types -3, Enter, -7, Enter into the screen's two fields, the same range that the case gives as
  // --low and --high, and then leaves with Esc.
  std::vector<platform::Key> line_keys;
  for (char ch : std::string("-3")) {
    line_keys.push_back(platform::CharKey(ch));
  }
  line_keys.push_back(key::kEnter);
  for (char ch : std::string("-7")) {
    line_keys.push_back(platform::CharKey(ch));
  }
  line_keys.insert(line_keys.end(), {key::kEnter, key::kEsc});
  // In the team case the first Enter takes the team the picker stands on, so the case relies on
  // that being Air Force in both seasons. Two Escs follow, one for the sheet and one for the
  // picker.
  const Case kCases[] = {
      {"rankings",
       {"rankings"},
       &reports::ShowPowerRankings,
       0,
       page_down,
       8,
       19,
       true,
       reports::RankingColumns()},
      {"super-rankings",
       {"super-rankings"},
       &reports::ShowSuperPowerRankings,
       0,
       page_down,
       8,
       19,
       true,
       reports::RankingColumns()},
      {"team-report",
       {"team-report"},
       &reports::ShowTeamReport,
       0,
       page_down,
       8,
       19,
       true,
       reports::TeamReportColumns()},
      {"quick",
       {"quick", "--week", "7"},
       &predict::QuickPredict,
       7,
       page_down,
       8,
       19,
       true,
       predict::QuickColumns()},
      {"check",
       {"check", "--week", "12"},
       &predict::CheckPredictions,
       12,
       page_down,
       8,
       19,
       true,
       predict::CheckColumns()},
      {"power-picks",
       {"power-picks", "--week", "9"},
       &predict::PowerPicks,
       9,
       page_down,
       8,
       19,
       true,
       predict::PowerPickColumns()},
      {"fav-dog, every game",
       {"fav-dog"},
       &reports::ShowFavoriteVsUnderdog,
       17,
       {key::kEsc},
       6,
       18,
       false,
       {}},
      {"home-away, one week",
       {"home-away", "--week", "5"},
       &reports::ShowHomeVsAway,
       5,
       {key::kEsc},
       6,
       18,
       false,
       {}},
      {"lines",
       {"lines", "--low", "-3", "--high", "-7"},
       &reports::ShowLineReport,
       0,
       line_keys,
       6,
       18,
       false,
       {}},
      {"conferences",
       {"conferences"},
       &reports::ShowConferenceReport,
       0,
       page_down,
       9,
       17,
       true,
       reports::ConferenceColumns()},
      {"team",
       {"team", "--team", "air force"},
       &teams::ViewTeams,
       0,
       then_esc({key::kEnter}, then_esc(pages, {key::kEsc, key::kEsc})),
       9,
       19,
       true,
       teams::SheetColumns()},
  };
  testing_support::TempSeason sample;
  sample.CopySample();
  testing_support::TempSeason root;
  const std::filesystem::path seasons[] = {sample.dir(), Make2023Season(root.dir())};
  for (const std::filesystem::path& season : seasons) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(season.filename().string() + ": " + c.name);
      // A new harness for each case keeps the context and snapshots of one screen out of the next.
      ScreenHarness h(season);
      h.ctx.SelectedWeek = c.week;
      // The whole script is queued before the screen starts, because Run comes back only when the
      // screen has ended.
      for (const platform::Key& k : c.keys) {
        h.keys.Add(k);
      }
      h.Run(c.screen);
      const std::vector<std::string> shown = ScreenRows(c, h.keys.Snapshots());
      // More than two rows are asked for, so two heading rows with nothing below them cannot pass
      // as a match.
      ASSERT_GT(shown.size(), 2u);

      std::vector<std::string> args = {"--season", season.string(), "report"};
      args.insert(args.end(), c.args.begin(), c.args.end());
      std::ostringstream out, err;
      ASSERT_EQ(RunCommandLine(args, out, err), 0) << err.str();
      EXPECT_EQ(Lines(out.str()), shown);

      // Repeats the same command with only --format added, working on a copy so that `args` stays
      // free of it for the second format.
      auto run = [&](const char* format) {
        std::vector<std::string> with = args;
        with.insert(with.end(), {"--format", format});
        std::ostringstream format_out, format_err;
        EXPECT_EQ(RunCommandLine(with, format_out, format_err), 0) << format_err.str();
        return format_out.str();
      };
      const std::string csv = run("csv");
      testing_support::ExpectPythonReadsBothForms(c.args.front(), csv, run("json"));
      if (!c.list) {
        continue;  // the trends' figures: TrendFiguresAreTheScreens
      }
      // Each list row's cells hold the figures the screen shows in its
      // columns, in full.
      auto table = data::ReadCsvTable(csv);
      ASSERT_TRUE(table.ok()) << table.error();
      const size_t heading_rows = static_cast<size_t>(c.first_row - 6);
      // The CSV's header is held apart from its rows, so only the screen's heading rows are
      // subtracted. Equal counts also make the indexing of `shown` below valid.
      ASSERT_EQ(table->rows.size(), shown.size() - heading_rows);
      for (size_t i = 0; i < table->rows.size(); ++i) {
        const std::vector<std::string>& fields = table->rows[i].fields;
        const std::vector<std::string> cells = ScreenCells(shown[heading_rows + i], c.columns);
        ASSERT_EQ(fields.size(), cells.size());
        for (size_t f = 0; f < fields.size(); ++f) {
          // A figure the CSV leaves empty must be blank on the screen as well; otherwise
          // SameFigure compares the two.
          EXPECT_TRUE(fields[f].empty() ? cells[f].empty() : SameFigure(fields[f], cells[f]))
              << "row " << i + 1 << " column " << table->header.fields[f] << ": CSV \"" << fields[f]
              << "\", screen \"" << cells[f] << "\"";
        }
      }
    }
  }
}

// The margin reports' CSV and JSON read back with Python, on the sample and
// on the 2023 season (long names shortened, quarter-point lines, a name
// beyond ASCII).
TEST(ReportCommand, MarginReportsParseBackInBothFormats) {
  testing_support::TempSeason sample;
  sample.CopySample();
  testing_support::TempSeason root;
  const std::filesystem::path seasons[] = {sample.dir(), Make2023Season(root.dir())};
  const std::vector<std::string> kReports[] = {
      {"season-record"},
      {"season-record", "--from-week", "5"},
      {"margin-picks", "--week", "7"},
      {"margin-ratings"},
      {"margin-ratings", "--week", "9"},
      {"total-picks", "--week", "7"},
      {"board", "--week", "6"},
  };
  for (const std::filesystem::path& season : seasons) {
    for (const std::vector<std::string>& report : kReports) {
      SCOPED_TRACE(season.filename().string() + ": " + report.front());
      auto run = [&](const char* format) {
        std::vector<std::string> args = {"--season", season.string(), "report"};
        args.insert(args.end(), report.begin(), report.end());
        args.insert(args.end(), {"--format", format});
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine(args, out, err), 0) << err.str();
        return out.str();
      };
      const std::string csv = run("csv");
      // More than two line ends means a header and at least two rows, so an empty report cannot
      // pass just because Python can read it.
      EXPECT_GT(std::count(csv.begin(), csv.end(), '\n'), 2);
      testing_support::ExpectPythonReadsBothForms(report.front(), csv, run("json"));
    }
  }
}

// A trend report's rows beside the one screen it fills: each measure's
// count and share where the screen shows them, from the screen's row 6 on.
TEST(ReportCommand, TrendFiguresAreTheScreens) {
  testing_support::TempSeason sample;
  sample.CopySample();
  ScreenHarness h(sample.dir());
  // Week 17 makes the screen cover every game, which matches the command below being run without
  // --week.
  h.ctx.SelectedWeek = 17;
  h.keys.Add(key::kEsc);
  h.Run(&reports::ShowHomeVsAway);
  const platform::Screen& screen = h.keys.Snapshots().back();
  std::ostringstream out, err;
  ASSERT_EQ(
      RunCommandLine({"--season", sample.dir().string(), "report", "home-away", "--format", "csv"},
                     out, err),
      0)
      << err.str();
  auto table = data::ReadCsvTable(out.str());
  ASSERT_TRUE(table.ok()) << table.error();
  // Columns are inclusive, and a column of 0 means that the measure has no such figure: "games"
  // has only a count, the two averages only a figure.
  struct Where {
    const char* measure;
    int row, count_col, count_last, figure_col, figure_last;  // figure: the share or average
  };
  const Where kWhere[] = {
      {"games", 6, 68, 76, 0, 0},
      {"su_home_wins", 10, 24, 30, 31, 44},
      {"su_away_wins", 11, 24, 30, 31, 44},
      {"su_ties", 12, 24, 30, 31, 44},
      {"ats_home_wins", 10, 62, 68, 69, 76},
      {"ats_away_wins", 11, 62, 68, 69, 76},
      {"ats_pushes", 12, 62, 68, 69, 76},
      {"home_average_points", 15, 0, 0, 33, 76},
      {"away_average_points", 16, 0, 0, 33, 76},
  };
  // Reads from `col` up to and including `last`, so 24 to 30 is seven columns. Blanks go at both
  // ends and a percent sign at the right, since Number refuses a text with anything left over.
  auto on_screen = [&screen](int row, int col, int last) {
    std::string text = platform::TextAt(screen, row, col, last - col + 1);
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(" %") + 1);
    return text;
  };
  size_t found = 0;
  for (const auto& csv_row : table->rows) {
    const std::vector<std::string>& f = csv_row.fields;
    for (const Where& w : kWhere) {
      // Finds the place on the screen by the measure's name, so the order of the CSV rows does not
      // matter.
      if (f[0] != w.measure) {
        continue;
      }
      SCOPED_TRACE(w.measure);
      ++found;
      if (w.count_col > 0) {
        EXPECT_TRUE(SameFigure(f[1], on_screen(w.row, w.count_col, w.count_last))) << f[1];
      }
      if (w.figure_col > 0) {
        // A share stands in the third field and an average in the fourth, so the one that is
        // filled in is taken.
        const std::string& figure = f[2].empty() ? f[3] : f[2];
        EXPECT_FALSE(figure.empty());
        EXPECT_TRUE(SameFigure(figure, on_screen(w.row, w.figure_col, w.figure_last))) << figure;
      }
    }
  }
  // Without this count, a measure that was renamed or dropped from the CSV would match nothing and
  // the loop would pass without comparing it.
  EXPECT_EQ(found, std::size(kWhere));
}

// Checks the status and a piece of the message for each wrong command line, including options that
// a report does not take.
TEST(ReportCommand, MissingOrWrongOptionsExitWithAUsageMessage) {
  testing_support::TempSeason sample;
  sample.CopySample();
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* err;
  };
  // Status 2 means that the command line itself is wrong. An unknown team gets 1, since only the
  // season can tell that it is not there. Week 1 is a valid request with nothing to predict, so it
  // exits with 0 and still explains itself on standard error.
  const Case kCases[] = {
      {"no week", {"quick"}, 2, "--week N is needed"},
      {"a board without its week", {"board"}, 2, "--week N is needed"},
      {"week 17", {"check", "--week", "17"}, 2, "not in range"},
      {"week 0", {"power-picks", "--week", "0"}, 2, "not in range"},
      {"no line range", {"lines", "--low", "-3"}, 2, "--low X and --high Y are needed"},
      {"a line that is no number",
       {"lines", "--low", "x", "--high", "-7"},
       2,
       "--low must be a number"},
      {"a line in exponent form, which the field would read as 1",
       {"lines", "--low", "1e308", "--high", "-7"},
       2,
       "--low must be a number"},
      {"no team", {"team"}, 2, "--team T is needed"},
      {"unknown team", {"team", "--team", "Gotham"}, 1, "no team \"Gotham\""},
      {"unknown format, naming the known ones",
       {"rankings", "--format", "xml"},
       2,
       "text,csv,json"},
      {"a week to a report of the season", {"rankings", "--week", "3"}, 2, "takes no --week"},
      {"a week to a team's sheet",
       {"team", "--team", "Nebraska", "--week", "3"},
       2,
       "takes no --week"},
      {"a first week to a week's report",
       {"quick", "--week", "7", "--from-week", "2"},
       2,
       "takes no --from-week"},
      {"a line range to the rankings",
       {"super-rankings", "--low", "-3", "--high", "-7"},
       2,
       "takes no --low"},
      {"a team to the line report",
       {"lines", "--low", "-3", "--high", "-7", "--team", "Texas"},
       2,
       "takes no --team"},
      {"unknown name", {"standings"}, 2, "there is no report \"standings\""},
      {"week 1 has nothing to predict", {"quick", "--week", "1"}, 0, "Not Enough DATA"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--season", sample.dir().string(), "report"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::ostringstream out, err;
    // These expectations do not stop the loop, so one run shows all the cases that fail.
    EXPECT_EQ(RunCommandLine(args, out, err), c.status);
    EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace cli

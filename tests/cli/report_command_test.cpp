// Every `varsitron report NAME` against the screen it mirrors, on the sample
// season: the text rows are the rows read off the screen run in process
// with scripted keys, page after page, and the CSV rows hold the same cells.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "cli/command_line.h"
#include "platform/keys.h"
#include "predict/predict_screens.h"
#include "reports/rankings_screen.h"
#include "reports/trend_screen.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"
#include "teams/view_teams_screen.h"

namespace cli {
namespace {

namespace key = platform::key;
using testing_support::ScreenHarness;

// A final newline adds no empty line, because getline gives nothing after it. Blank lines in the
// middle are kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// Reads one row from within the screen's frame. Trailing blanks are dropped because the screen
// pads its rows, while leading ones stay, so indentation is still compared with the printed text.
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
    // A space is kept only after a character that is not a space, which also drops leading ones: "
    // 7   Rice " becomes "7 Rice".
    if (c != ' ' || (!out.empty() && out.back() != ' ')) {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') {
    out.pop_back();
  }
  return out;
}

// Pairs one report command with the screen function and the keys that bring up the same report.
struct Case {
  const char* name;
  std::vector<std::string> args;  // after `report`
  std::function<void(shell::Context&)> screen;
  // Becomes the context's selected week before the screen runs. It must agree with --week where
  // the arguments give one.
  int16_t week;
  std::vector<platform::Key> keys;
  int first_row, last_row;  // the rows of the report on each screen
  bool list;                // paged list: headings above first_row, rows below
};

// The rows the screen showed. A one-screen report: its last screen. A list:
// the headings once, then each new page's rows.
std::vector<std::string> ScreenRows(const Case& c, const std::vector<platform::Screen>& shots) {
  // Rebuilds the report as one list of rows from the snapshots, in the form the command prints it:
  // no repeated headings and no repeated pages.
  std::vector<std::string> rows;
  if (!c.list) {
    for (int row = c.first_row; row <= c.last_row; ++row) {
      rows.push_back(Inside(shots.back(), row));
    }
  }
  const platform::Screen* previous = nullptr;
  for (const platform::Screen& shot : shots) {
    if (!c.list) {
      break;
    }
    // A list page is known by the row of dashes directly above its first data row.
    if (Squeezed(Inside(shot, c.first_row - 1)).rfind('-', 0) != 0) {
      continue;  // not a list page (the team picker, say)
    }
    // Pressing Down on the last page shows the same text again, and without this check its rows
    // would be counted twice.
    if (previous && platform::ScreenText(*previous) == platform::ScreenText(shot)) {
      continue;  // the end-of-list wait again
    }
    if (rows.empty()) {
      // Headings begin at row 6 and are taken from the first list page only. With first_row 8
      // these are rows 6 and 7, the second being the dashes.
      for (int row = 6; row < c.first_row; ++row) {
        rows.push_back(Inside(shot, row));
      }
    }
    for (int row = c.first_row; row <= c.last_row; ++row) {
      // The last page may be partly filled, so blank rows are left out.
      if (const std::string text = Inside(shot, row); !text.empty()) {
        rows.push_back(text);
      }
    }
    previous = &shot;
  }
  while (!rows.empty() && rows.back().empty()) {
    rows.pop_back();
  }
  return rows;
}

// Runs each report three ways, as a screen, as text and as CSV, and compares the results.
TEST(ReportCommand, EveryReportPrintsTheRowsItsScreenShows) {
  // Extra presses do no harm because ScreenRows skips repeated pages. A list needing more than
  // nine would be cut short and fail the comparison.
  const std::vector<platform::Key> pages(9, key::kDown);
  auto then_esc = [](std::vector<platform::Key> keys, std::vector<platform::Key> tail) {
    keys.insert(keys.end(), tail.begin(), tail.end());
    return keys;
  };
  const std::vector<platform::Key> page_down = then_esc(pages, {key::kEsc});
  // Types -3, Enter, -7, Enter into the line report's two fields and then leaves with Esc,
  // matching --low -3 --high -7 in its case.
  std::vector<platform::Key> line_keys;
  for (char ch : std::string("-3")) {
    line_keys.push_back(platform::CharKey(ch));
  }
  line_keys.push_back(key::kEnter);
  for (char ch : std::string("-7")) {
    line_keys.push_back(platform::CharKey(ch));
  }
  line_keys.insert(line_keys.end(), {key::kEnter, key::kEsc});
  const Case kCases[] = {
      {"rankings", {"rankings"}, &reports::ShowPowerRankings, 0, page_down, 8, 19, true},
      {"super-rankings",
       {"super-rankings"},
       &reports::ShowSuperPowerRankings,
       0,
       page_down,
       8,
       19,
       true},
      {"team-report", {"team-report"}, &reports::ShowTeamReport, 0, page_down, 8, 19, true},
      {"quick", {"quick", "--week", "7"}, &predict::QuickPredict, 7, page_down, 8, 19, true},
      {"check", {"check", "--week", "12"}, &predict::CheckPredictions, 12, page_down, 8, 19, true},
      {"power-picks",
       {"power-picks", "--week", "9"},
       &predict::PowerPicks,
       9,
       page_down,
       8,
       19,
       true},
      {"fav-dog, every game",
       {"fav-dog"},
       &reports::ShowFavoriteVsUnderdog,
       17,
       {key::kEsc},
       6,
       18,
       false},
      {"home-away, one week",
       {"home-away", "--week", "5"},
       &reports::ShowHomeVsAway,
       5,
       {key::kEsc},
       6,
       18,
       false},
      {"lines",
       {"lines", "--low", "-3", "--high", "-7"},
       &reports::ShowLineReport,
       0,
       line_keys,
       6,
       18,
       false},
      {"conferences", {"conferences"}, &reports::ShowConferenceReport, 0, {key::kEsc}, 9, 17, true},
      {"team",
       {"team", "--team", "air force"},
       &teams::ViewTeams,
       0,
       then_esc({key::kEnter}, then_esc(pages, {key::kEsc, key::kEsc})),
       9,
       19,
       true},
  };
  testing_support::TempSeason sample;
  sample.CopySample();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScreenHarness h(sample.dir());
    h.ctx.SelectedWeek = c.week;
    for (const platform::Key& k : c.keys) {
      // The keys are queued before the screen starts, since it takes its input from this queue
      // while it runs.
      h.keys.Add(k);
    }
    h.Run(c.screen);
    const std::vector<std::string> shown = ScreenRows(c, h.keys.Snapshots());
    // Guards against a comparison that passes, or indexes past the headings, because hardly any
    // rows were captured.
    ASSERT_GT(shown.size(), 2u);

    std::vector<std::string> args = {"--season", sample.dir().string(), "report"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::ostringstream out, err;
    ASSERT_EQ(RunCommandLine(args, out, err), 0) << err.str();
    EXPECT_EQ(Lines(out.str()), shown);

    // Added to the same arguments, so the CSV run differs from the text run only in its format.
    args.insert(args.end(), {"--format", "csv"});
    std::ostringstream csv_out, csv_err;
    ASSERT_EQ(RunCommandLine(args, csv_out, csv_err), 0) << csv_err.str();
    const std::vector<std::string> csv = Lines(csv_out.str());
    if (!c.list) {
      continue;  // a trend report's CSV names its lines; the text covers its figures
    }
    // Each list row's cells, joined, are the row the screen shows.
    const size_t heading_rows = static_cast<size_t>(c.first_row - 6);
    // The CSV has one header line in place of the screen's heading rows. With first_row 8 there
    // are 2 of those, so 30 shown rows would mean 29 CSV lines.
    ASSERT_EQ(csv.size(), shown.size() - heading_rows + 1);
    // Starts at 1 to skip the CSV header. CSV row 1 then belongs to shown[heading_rows], the first
    // data row.
    for (size_t i = 1; i < csv.size(); ++i) {
      std::string joined;
      std::istringstream cells(csv[i]);
      // Splits at every comma without regard to quotes, so this holds only while no cell contains
      // a comma.
      for (std::string cell; std::getline(cells, cell, ',');) {
        joined += (joined.empty() ? "" : " ") + cell;
      }
      // Both sides are squeezed because the screen aligns its columns with spaces, and an empty
      // cell leaves a doubled space in the joined row.
      EXPECT_EQ(Squeezed(joined), Squeezed(shown[heading_rows + i - 1])) << "CSV row " << i;
    }
  }
}

// Each case must end with the given status and name its cause on standard error.
TEST(ReportCommand, MissingOrWrongOptionsExitWithAUsageMessage) {
  testing_support::TempSeason sample;
  sample.CopySample();
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* err;
  };
  // An unknown team gives 1 because the option is well formed but the season lacks the team. The
  // last case succeeds with 0, yet its notice must still go to standard error.
  const Case kCases[] = {
      {"no week", {"quick"}, 2, "--week N is needed"},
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
      {"unknown format", {"rankings", "--format", "xml"}, 2, "--format"},
      {"a week to a report of the season", {"rankings", "--week", "3"}, 2, "takes no --week"},
      {"a week to a team's sheet", {"team", "--team", "Nebraska", "--week", "3"}, 2,
       "takes no --week"},
      {"a first week to a week's report", {"quick", "--week", "7", "--from-week", "2"}, 2,
       "takes no --from-week"},
      {"a line range to the rankings", {"super-rankings", "--low", "-3", "--high", "-7"}, 2,
       "takes no --low"},
      {"a team to the line report", {"lines", "--low", "-3", "--high", "-7", "--team", "Texas"},
       2, "takes no --team"},
      {"unknown name", {"standings"}, 2, "there is no report \"standings\""},
      {"week 1 has nothing to predict", {"quick", "--week", "1"}, 0, "Not Enough DATA"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--season", sample.dir().string(), "report"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine(args, out, err), c.status);
    EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace cli

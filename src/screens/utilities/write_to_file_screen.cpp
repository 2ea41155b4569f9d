// Write to File: the season's games or team list as CSV, or any report as
// the text of its screen (the margin reports as `varsitron report NAME`
// prints them), written whole to a file (by default in the season folder,
// named after what it holds) and its path shown. The season's own files are
// refused; any other existing file is replaced only after Y.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/game_info.h"
#include "data/season_export.h"
#include "data/season_files.h"
#include "data/season_settings.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "predict/margin_season.h"
#include "predict/margin_season_screen.h"
#include "predict/pick_value.h"
#include "schedule/entry_common.h"
#include "shell/form_editor.h"
#include "shell/frames.h"
#include "shell/wrap.h"
#include "text/cp437.h"
#include "text/plain_text.h"
#include "text/text_codec.h"
#include "utilities/margin_reports.h"
#include "utilities/report_lines.h"
#include "utilities/utilities_screens.h"

namespace utilities {

namespace {

namespace colours = platform::colours;
namespace keys = platform::keys;
using platform::Screen;

constexpr shell::EditColours kFieldColours{colours::kFileField, colours::kFileFieldLeft};
constexpr int kBoxRow = 5;
constexpr int kBoxCol = 20;
constexpr int kBoxWidth = 40;

// One thing the screen can write: the games, the teams, or a report.
struct Choice {
  std::string title;
  const ReportKind* report = nullptr;  // nullptr for the two CSV files and the margin reports
  bool games = false;
  const MarginReportKind* margin = nullptr;  // a margin report

  // The report's name as `report NAME` takes it; empty for the CSV files.
  std::string_view name() const {
    return report ? report->name : margin ? margin->name : std::string_view();
  }
  ReportNeeds needs() const {
    return report ? report->needs : margin ? margin->needs : ReportNeeds::kNothing;
  }
};

std::vector<Choice> Choices() {
  std::vector<Choice> choices = {{"Games of the Season (CSV)", nullptr, true},
                                 {"Team List (CSV)", nullptr, false}};
  for (const ReportKind& kind : ReportKinds()) {
    choices.push_back({std::string(kind.title), &kind, false});
  }
  for (const MarginReportKind& kind : MarginReportKinds()) {
    choices.push_back({std::string(kind.title), nullptr, false, &kind});
  }
  return choices;
}

// At most this many choices show at once, so the box ends on row 21, inside
// the work area; the list scrolls with the highlight.
constexpr int kShownChoices = 12;

// Draws choices top + 1 ... top + shown (1-based) with `current`
// highlighted; an arrow on the right border says more lie above or below.
void DrawChoices(Screen& screen, const std::vector<Choice>& choices, int current, int top) {
  const int count = static_cast<int>(choices.size());
  const int shown = std::min(count, kShownChoices);
  screen.SetColour(colours::kWindow);
  shell::DrawBox(screen, kBoxRow, kBoxCol, kBoxWidth, shown + 5);
  if (top > 0) {
    screen.Put(kBoxRow + 3, kBoxCol + kBoxWidth - 1, std::string(1, shell::glyph::kArrowUp));
  }
  if (top + shown < count) {
    screen.Put(kBoxRow + 2 + shown, kBoxCol + kBoxWidth - 1,
               std::string(1, shell::glyph::kArrowDown));
  }
  screen.SetColour(colours::kHeading);
  screen.Put(kBoxRow + 1, kBoxCol + 2, "Write to File");
  const int last = kBoxRow + shown + 4;
  screen.Put(last, kBoxCol + 2, "(ENTER) To Select");
  screen.Put(last, kBoxCol + 25, "(ESC) To Exit");
  for (int row = 1; row <= shown; ++row) {
    const int i = top + row;
    std::string text = " " + choices[static_cast<size_t>(i - 1)].title;
    text.resize(kBoxWidth - 4, ' ');
    screen.SetColour(i == current ? colours::kListCursor : colours::kWindow);
    screen.Put(kBoxRow + 2 + row, kBoxCol + 2, text);
  }
  screen.SetColour(colours::kWindow);
}

// The highlighted choice after Enter (1-based), or 0 after Esc.
int Choose(shell::Context& ctx, const std::vector<Choice>& choices) {
  const int count = static_cast<int>(choices.size());
  const int shown = std::min(count, kShownChoices);
  int current = 1;
  int top = 0;
  for (;;) {
    top = std::clamp(top, current - shown, current - 1);
    DrawChoices(ctx.screen, choices, current, top);
    const int code = shell::WaitCode(ctx);
    if (code == keys::kEsc) {
      return 0;
    }
    if (code == keys::kEnter) {
      return current;
    }
    current = shell::StepUpDown(code, current, count);
  }
}

// A box of labelled fields under the list; false after Esc.
bool AskFields(shell::Context& ctx,
               const std::vector<std::string>& labels,
               std::vector<shell::EditField>& fields) {
  Screen& screen = ctx.screen;
  const int rows = static_cast<int>(labels.size()) + 2;
  screen.SetColour(colours::kWindow);
  shell::DrawBox(screen, 12, 8, 64, rows);
  screen.SetColour(colours::kHeading);
  for (size_t i = 0; i < labels.size(); ++i) {
    screen.Put(13 + static_cast<int>(i), 10, labels[i]);
    fields[i].row = 13 + static_cast<int>(i);
    fields[i].col = 21;
  }
  screen.SetColour(colours::kWindow);
  return shell::EditFields(ctx, fields, kFieldColours) == shell::EditEnd::kAccepted;
}

// The week typed in a field: 1-16, or 0 when left blank and `optional`;
// -1 when it is neither.
int TypedWeek(const std::string& text, bool optional) {
  const std::string week(text::Trim(text));
  if (week.empty()) {
    return optional ? 0 : -1;
  }
  int value = 0;
  for (char c : week) {
    if (c < '0' || c > '9' || value > 16) {
      return -1;
    }
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 16 ? value : -1;
}

// The report's options from the user; false after Esc.
bool AskOptions(shell::Context& ctx, ReportNeeds needs, ReportOptions& options) {
  for (;;) {
    std::vector<std::string> labels;
    std::vector<shell::EditField> fields;
    switch (needs) {
      case ReportNeeds::kNothing:
        return true;
      case ReportNeeds::kWeek:
        labels = {"Week     :"};
        fields = {{0, 0, 2, shell::kDigits, false, ""}};
        break;
      case ReportNeeds::kOptionalWeek:
        labels = {"Week     :      (blank: every game)"};
        fields = {{0, 0, 2, shell::kDigits, false, ""}};
        break;
      case ReportNeeds::kLineRange:
        labels = {"Low  Line:", "High Line:"};
        fields = {{0, 0, 5, shell::kSignedReal, false, ""},
                  {0, 0, 5, shell::kSignedReal, false, ""}};
        break;
      case ReportNeeds::kTeam:
        labels = {"Team     :"};
        fields = {{0, 0, 14, shell::kNameText, false, ""}};
        break;
    }
    if (!AskFields(ctx, labels, fields)) {
      return false;
    }
    std::string problem;
    if (needs == ReportNeeds::kWeek || needs == ReportNeeds::kOptionalWeek) {
      const int week = TypedWeek(fields[0].text, needs == ReportNeeds::kOptionalWeek);
      options.week = static_cast<int16_t>(week);
      problem = week < 0 ? "The week must be 1 to 16." : "";
    } else if (needs == ReportNeeds::kLineRange) {
      options.low = std::string(text::Trim(fields[0].text));
      options.high = std::string(text::Trim(fields[1].text));
      problem = options.low.empty() || options.high.empty() ? "Both lines are needed." : "";
    } else {
      options.team = text::Cp437ToUtf8(text::Trim(fields[0].text));
      problem = options.team.empty() ? "A team is needed." : "";
    }
    if (problem.empty()) {
      return true;
    }
    shell::ShowMessage(ctx, {problem});
  }
}

std::string DefaultName(const Choice& choice, const ReportOptions& options) {
  if (choice.name().empty()) {
    return choice.games ? "games.csv" : "teams.csv";
  }
  std::string name(choice.name());
  if (options.week > 0) {
    name += "-week" + std::to_string(options.week);
  }
  return name + ".txt";
}

// The text to write; `warning` gets what must be said before it is written
// (a margin report's previous season that could not be read).
data::Result<std::string> Contents(const data::Season& season,
                                   const Choice& choice,
                                   const ReportOptions& options,
                                   std::vector<std::string>& warning) {
  using R = data::Result<std::string>;
  const text::TextCodec codec = text::Cp437Codec();
  if (choice.report) {
    auto table = BuildReport(*choice.report, season, options);
    if (!table) {
      return R::Failure(table.error());
    }
    std::string text = ReportText(*choice.report, *table);
    if (!table->notice.empty()) {
      text += table->notice + "\n";
    }
    return text;
  }
  if (choice.margin) {
    auto loaded = predict::LoadMarginSeason(season);
    if (!loaded) {
      return R::Failure(loaded.error());
    }
    warning = predict::PriorWarningMessage(*loaded);
    predict::SeasonBasis basis;
    if (choice.margin->needs == ReportNeeds::kWeek) {
      // The picks' stakes, from the bankroll after the settled bets.
      basis = predict::SeasonStakeBasis(season, loaded->games);
      if (!basis.problem.empty()) {
        warning.insert(warning.end(), {std::string(predict::kStakeBasisLead), basis.problem});
      }
    }
    return MarginReportText(*choice.margin, *loaded, options.week, basis.basis);
  }
  if (choice.games) {
    auto games = data::ReadSeasonGames(season);
    if (!games) {
      return R::Failure(games.error());
    }
    return data::GamesCsv(*games, codec);
  }
  auto teams = season.ReadTeams();
  if (!teams) {
    return R::Failure(teams.error());
  }
  auto settings = season.Settings();
  return data::TeamsCsv(*teams, settings ? settings->conferences : data::ConferenceTable::Default(),
                        codec);
}

// Asks before an existing file is replaced; true for Y.
bool ReplaceAnswered(shell::Context& ctx, const std::filesystem::path& path) {
  std::string name = text::Utf8ToCp437(path.filename().string());
  constexpr size_t kLongest = 40;
  if (name.size() > kLongest) {
    name = name.substr(0, kLongest - 3) + "...";
  }
  const std::string question = name + " exists. Replace it? (Y/N)";
  const int col = (80 - static_cast<int>(question.size()) - 6) / 2;
  return schedule::AskYesNo(ctx, 16, col, question);
}

}  // namespace

void WriteToFile(shell::Context& ctx) {
  const std::vector<Choice> choices = Choices();
  const int chosen = Choose(ctx, choices);
  if (chosen == 0) {
    return;
  }
  const Choice& choice = choices[static_cast<size_t>(chosen - 1)];
  ReportOptions options;
  if (!choice.name().empty() && !AskOptions(ctx, choice.needs(), options)) {
    return;
  }
  std::vector<shell::EditField> name = {
      {0, 0, 48, shell::kAnyText, false, text::Utf8ToCp437(DefaultName(choice, options))}};
  if (!AskFields(ctx, {"File     :"}, name)) {
    return;
  }
  const std::string typed = text::Cp437ToUtf8(text::Trim(name[0].text));
  if (typed.empty()) {
    shell::ShowMessage(ctx, {"No file was written: the file name is empty."});
    return;
  }
  // The file goes in the season folder: a name with a folder part (another
  // folder, "..", an absolute path) is refused, so no other season's file
  // and nothing outside the folder is ever written.
  const std::filesystem::path typed_path(typed);
  if (typed_path.has_parent_path() || typed_path.is_absolute() || typed == "." ||
      typed == "..") {
    shell::ShowMessage(ctx, {"No file was written:",
                             typed + ": give a plain file name; the file is written in the "
                                     "season folder"});
    return;
  }
  const std::filesystem::path path = ctx.season.folder() / typed_path;
  if (data::Status own = ctx.season.RefuseSeasonFile(path); !own) {
    shell::ShowMessage(ctx, {"No file was written:", own.error()});
    return;
  }
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && !ReplaceAnswered(ctx, path)) {
    return;
  }
  shell::DrawProgressBox(ctx.screen, 13, 30, "Writing");
  ctx.keyboard.Show();
  std::vector<std::string> warning;
  auto text = Contents(ctx.season, choice, options, warning);
  if (text && !warning.empty()) {
    shell::ShowMessage(ctx, warning);
    shell::DrawProgressBox(ctx.screen, 13, 30, "Writing");
    ctx.keyboard.Show();
  }
  data::Status written = text ? data::WriteWholeFile(path, {text->begin(), text->end()})
                              : data::Status::Failure(text.error());
  if (!written) {
    shell::ShowMessage(ctx, {"No file was written:", written.error()});
    return;
  }
  shell::ShowMessage(ctx, {"Written to", path.string()});
}

}  // namespace utilities

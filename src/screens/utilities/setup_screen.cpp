#include "utilities/setup_screen.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "data/game_info.h"
#include "data/new_season.h"
#include "data/season_files.h"
#include "data/season_import.h"
#include "data/season_settings.h"
#include "data/season_stamp.h"
#include "data/team_edits.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "schedule/entry_common.h"
#include "schedule/field_opening.h"
#include "shell/form_editor.h"
#include "shell/frames.h"
#include "shell/number_format.h"
#include "shell/team_picker.h"
#include "shell/wrap.h"
#include "text/cp437.h"
#include "text/plain_text.h"
#include "text/text_codec.h"

namespace utilities {

namespace {

namespace colours = platform::colours;
namespace fs = std::filesystem;
using platform::Screen;

// Action items, rows 11 to 19 at column 7.
enum class Action {
  kAddTeam,
  kRenameTeam,
  kTeamConference,
  kTeamSurface,
  kDeleteTeam,
  kAddConference,
  kRenameConference,
  kDeleteConference,
  kNewSeason,
  kSeasonSettings,
};
struct Item {
  const char* text;
  Action action;
};
constexpr Item kItems[] = {
    {"Add Team         ", Action::kAddTeam},
    {"Rename Team      ", Action::kRenameTeam},
    {"Team Conference  ", Action::kTeamConference},
    {"Team Surface     ", Action::kTeamSurface},
    {"Delete Team      ", Action::kDeleteTeam},
    {"Add Conference   ", Action::kAddConference},
    {"Rename Conference", Action::kRenameConference},
    {"Delete Conference", Action::kDeleteConference},
    {"New Season       ", Action::kNewSeason},
    {"Season Settings  ", Action::kSeasonSettings},
};
constexpr int kItemCount = static_cast<int>(std::size(kItems));
constexpr int kFirstItemRow = 11;
// The rows below the summary hold nine items; the last one (Season
// Settings) stands on the row above the first, so Up from Add Team and Down
// from New Season reach it as the next row of the list. A season that cannot be read shows its
// message there instead and offers the nine.
constexpr int kItemsBelow = 9;

int ItemRow(int index) {
  return index < kItemsBelow ? kFirstItemRow + index : kFirstItemRow - 1;
}

int ItemCount(const std::string& error) {
  return error.empty() ? kItemCount : kItemsBelow;
}

// What the summary shows, read again when the season's files change.
struct Summary {
  // Empty when the read succeeded. When it is set, the fields below may still hold their defaults,
  // so test it before using them.
  std::string error;  // the reason the season could not be read
  data::SeasonSettings settings;
  std::vector<data::TeamRecord> teams;
  int games = 0;
  int with_line = 0;
  int with_score = 0;
};

Summary ReadSummary(const data::Season& season) {
  Summary s;
  auto settings = season.Settings();
  if (!settings) {
    s.error = settings.error();
    return s;
  }
  s.settings = std::move(*settings);
  auto teams = season.ReadTeams();
  auto games = data::ReadSeasonGames(season);
  if (!teams || !games) {
    s.error = !teams ? teams.error() : games.error();
    return s;
  }
  s.teams = std::move(*teams);
  s.games = static_cast<int>(games->size());
  for (const data::GameRecord& g : *games) {
    // A line of 0 is a pick'em; only GAMEINFO.CSV's mark says there is none.
    s.with_line += g.NoLine ? 0 : 1;
    s.with_score += data::IsPlayed(g) ? 1 : 0;
  }
  return s;
}

std::string Games(int count) {
  return std::to_string(count) + (count == 1 ? " game" : " games");
}

// The season folder as the file system names it: "/seasons/s94", not the
// "/seasons/s94/." of a start in the folder itself.
std::string ShownFolder(const fs::path& folder) {
  // The error_code form of canonical reports a failure instead of throwing. A folder that cannot
  // be resolved is then shown by its path tidied as text, without looking at the disk.
  std::error_code ec;
  const fs::path real = fs::canonical(folder, ec);
  return (ec ? folder.lexically_normal() : real).string();
}

// `text` cut to `width` cells from its start, the cut marked at its left.
std::string FitLeft(const std::string& text, size_t width) {
  if (text.size() <= width) {
    return text;
  }
  // The three dots count towards the width. With width 63, a text of 70 characters becomes the
  // dots and its last 60, which keeps the season's own folder name in view. The width must be at
  // least 3, or the unsigned subtraction wraps.
  return "..." + text.substr(text.size() - (width - 3));
}

void DrawConferences(Screen& screen, const data::ConferenceTable& table) {
  screen.SetColour(colours::kHeading);
  screen.Put(10, 30, "Conferences");
  screen.SetColour(colours::kWindow);
  for (int code = 1; code <= table.Count(); ++code) {
    // Codes count from 1 and fill columns of nine rows, as many as there are items. Code 9 lands
    // on row 19, column 30; code 10 starts the next column at row 11, column 46.
    const int row = kFirstItemRow + (code - 1) % 9;
    const int col = 30 + 16 * ((code - 1) / 9);
    // A blank before a one-digit code lines its digit up with the units of the two-digit codes.
    std::string cell =
        (code < 10 ? " " : "") + std::to_string(code) + " " + std::string(table.Label(code));
    screen.Put(row, col, cell);
  }
}

void DrawSetup(shell::Context& ctx, const Summary& s, int position) {
  Screen& screen = ctx.screen;
  screen.SetColour(colours::kWindow);
  shell::DrawWindowBox(screen);
  screen.SetColour(colours::kHeading);
  shell::PutLabels(screen, {{6, 33, "Setup Program"},
                            {20, 63, "(ESC) To Exit"},
                            {20, 5, "(ENTER) To Select"},
                            {7, 5, "Folder:"},
                            {8, 5, "Year:"},
                            {8, 20, "Teams:"},
                            {8, 35, "Conferences:"},
                            {9, 5, "Games:"},
                            {9, 20, "With a line:"},
                            {9, 42, "With a score:"}});
  screen.SetColour(colours::kWindow);
  screen.Put(7, 13, text::Utf8ToCp437(FitLeft(ShownFolder(ctx.season.folder()), 63)));
  if (!s.error.empty()) {
    screen.Put(8, 11, "?");
    screen.Put(10, 5, s.error.substr(0, 72));
  } else {
    // Counts in full (a large season holds more than a 16-bit count), each
    // cut at the next label.
    shell::PutCut(screen, 8, 11, std::to_string(s.settings.year), 19, shell::Next::kText);
    shell::PutCut(screen, 8, 27, shell::PlainNumber(static_cast<int>(s.teams.size())), 34,
                  shell::Next::kText);
    shell::PutCut(screen, 8, 48, shell::PlainNumber(s.settings.conferences.Count()), 76,
                  shell::Next::kText);
    shell::PutCut(screen, 9, 12, shell::PlainNumber(s.games), 19, shell::Next::kText);
    shell::PutCut(screen, 9, 33, shell::PlainNumber(s.with_line), 41, shell::Next::kText);
    shell::PutCut(screen, 9, 56, shell::PlainNumber(s.with_score), 76, shell::Next::kText);
    DrawConferences(screen, s.settings.conferences);
  }
  for (int i = 0; i < ItemCount(s.error); ++i) {
    screen.SetColour(i + 1 == position ? colours::kSetupItemHighlight : colours::kSetupItem);
    screen.Put(ItemRow(i), 7, kItems[i].text);
  }
  screen.SetColour(colours::kWindow);
}

// A small form over the items: one labelled field per row from row 12,
// with what it holds said after it when `hint` is given.
struct FormField {
  const char* label;  // 6 characters, or longer for every field of a form
  int width;
  int kind;
  std::string text;
  std::string_view hint = {};
  bool utf8 = false;  // `text` is UTF-8 (a folder's name), shown in code page 437
};

// Edits the fields in a box at row 11, column 4; false on Esc. The fields
// start at column 13, after labels of 6 characters, or one column after
// the form's longest label.
bool RunForm(shell::Context& ctx, const char* title, std::vector<FormField>& fields) {
  Screen& screen = ctx.screen;
  int field_col = 13;
  for (const FormField& f : fields) {
    field_col = std::max(field_col, 7 + static_cast<int>(std::string_view(f.label).size()));
  }
  int width = 25;
  for (const FormField& f : fields) {
    const int hint = f.hint.empty() ? 0 : 2 + static_cast<int>(f.hint.size());
    width = std::max(width, field_col - 3 + f.width + hint);
  }
  const int rows = static_cast<int>(fields.size()) + 4;
  screen.SetColour(colours::kWindow);
  shell::DrawBox(screen, 11, 4, width, rows);
  screen.SetColour(colours::kHeading);
  screen.Put(12, 6, title);
  screen.Put(11 + rows - 2, 6, "F10 Accept  Esc Cancel");
  std::vector<shell::EditField> edit;
  // Each field as it opens, trailing blanks left out.
  std::vector<std::string> opened;
  for (size_t i = 0; i < fields.size(); ++i) {
    const int row = 13 + static_cast<int>(i);
    screen.SetColour(colours::kHeading);
    screen.Put(row, 6, fields[i].label);
    if (!fields[i].hint.empty()) {
      screen.Put(row, field_col + fields[i].width + 2, fields[i].hint);
    }
    std::string text = fields[i].utf8 ? text::Utf8ToCp437(fields[i].text) : fields[i].text;
    text.resize(static_cast<size_t>(fields[i].width), ' ');
    opened.emplace_back(text::TrimEnd(text, " "));
    edit.push_back({row, field_col, fields[i].width, fields[i].kind, false, text});
  }
  screen.SetColour(colours::kWindow);
  const shell::EditEnd end = shell::EditFields(ctx, edit, {colours::kSetupField, colours::kWindow});
  ctx.screen.ShowCursor(false);
  if (end != shell::EditEnd::kAccepted) {
    return false;
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    std::string text = edit[i].text;
    while (!text.empty() && text.back() == ' ') {
      text.pop_back();
    }
    // A field left as it opened keeps its stored value whole: one longer
    // than the field opens cut to it, and a folder's letters the code page
    // does not hold open as '?'.
    if (text == opened[i]) {
      continue;
    }
    fields[i].text = fields[i].utf8 ? text::Cp437ToUtf8(text) : text;
  }
  return true;
}

// Picks a team in a box like Add Game's; false on Esc or an empty list.
bool PickTeam(shell::Context& ctx, const std::vector<data::TeamRecord>& teams, std::string& name) {
  if (teams.empty()) {
    schedule::ShowNotice(ctx, {"The team list is empty."});
    return false;
  }
  std::vector<data::NameText> names;
  for (const data::TeamRecord& t : teams) {
    names.push_back(t.TeamName);
  }
  const shell::TeamPickerLook look = {"Select Team", colours::kWindow, colours::kHeading,
                                      colours::kSetupPickerMark, true};
  // Counts from 1 and is set by the picker, which is why 1 is subtracted when the name is looked
  // up.
  int selected = 1;
  ctx.keyboard.DiscardPending();
  const int code = shell::PickTeam(ctx, names, selected, look);
  if (code != platform::keys::kEnter) {
    return false;
  }
  // The trimmed name is the key for everything that follows: TeamNamed compares it with trimmed
  // names, and the data calls receive it as it is. On Esc the caller's name is left untouched.
  name = std::string(names[static_cast<size_t>(selected - 1)].Trimmed());
  return true;
}

// Returns the first match, or nullptr. The pointer leads into the given vector, so it is good only
// as long as that vector lives unchanged.
const data::TeamRecord* TeamNamed(const std::vector<data::TeamRecord>& teams,
                                  const std::string& name) {
  for (const data::TeamRecord& t : teams) {
    if (t.TeamName.Trimmed() == name) {
      return &t;
    }
  }
  return nullptr;
}

// The number typed in a digits field; 0 for none.
int FieldInt(const std::string& text) {
  // Characters that are not digits are skipped, so "1 2" reads as 12. A typed 0 and a blank field
  // both give 0, and callers cannot tell them apart.
  int value = 0;
  bool any = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
      // Stopping past 9999 bounds the result at 99999, so a long run of digits cannot overflow the
      // int.
      if (value > 9999) {
        break;
      }
    }
  }
  return any ? value : 0;
}

int16_t SurfaceCode(const std::string& typed) {
  const std::string upper = text::AsciiUpper(typed);
  return upper == "NAT" ? 1 : upper == "ART" ? 2 : 0;
}

// What came of a form's entry. Esc gives up wherever it is pressed: in the
// form, at a question about the entry, or on the message of its refusal.
enum class Entry { kTaken, kRefused, kGivenUp };

// The key that closed the message decides: Esc leaves the form as well, and any other key brings
// the form back with the entry still in it.
Entry Refused(platform::Key closing_key) {
  return closing_key == platform::key::kEsc ? Entry::kGivenUp : Entry::kRefused;
}

// A change that may rewrite the game file whole, under the progress box.
data::Status UnderProgress(shell::Context& ctx, const std::function<data::Status()>& change) {
  // The box object lives until the change has returned, so its lifetime is over before the caller
  // shows the outcome.
  const shell::BusyBox busy(ctx, "Processing DATA");
  return change();
}

// Shows what came of a change.
Entry Tell(shell::Context& ctx, const data::Status& status, const std::string& done) {
  // On success the closing key is ignored: the change is already written, so Esc on this message
  // cannot mean giving it up.
  if (status) {
    schedule::ShowNotice(ctx, {done});
    return Entry::kTaken;
  }
  return Refused(schedule::ShowNotice(ctx, {"Nothing was changed:", status.error()}));
}

// A refusal of a new season: nothing was made.
Entry Refuse(shell::Context& ctx, const std::string& why) {
  return Refused(schedule::ShowNotice(ctx, {"Nothing was created:", why}));
}

// Runs the form until `take` takes what was typed: a refused entry has shown
// its message and comes back in the form as it was typed, to be put right,
// until it is taken (true) or given up (false).
bool RunFormUntilDone(shell::Context& ctx,
                      const char* title,
                      std::vector<FormField>& fields,
                      const std::function<Entry()>& take) {
  for (;;) {
    if (!RunForm(ctx, title, fields)) {
      return false;
    }
    // The callback reads the fields by reference, trimmed by RunForm just before. A refusal leaves
    // them alone, and that is how the next round opens with the same text.
    switch (take()) {
      case Entry::kTaken:
        return true;
      case Entry::kGivenUp:
        return false;
      case Entry::kRefused:
        break;
    }
  }
}

// Offers to switch to the new season; true when ctx.season was changed.
bool NewSeason(shell::Context& ctx, const Summary& s) {
  const int year = s.error.empty() ? std::min(s.settings.year + 1, data::kLastYear) : 2026;
  std::vector<FormField> fields = {{"Year: ", 4, shell::kDigits, std::to_string(year)},
                                   {"Name: ", 24, shell::kAnyText, ""}};
  fields[1].text = "season" + fields[0].text;
  int new_year = 0;
  std::string name;
  fs::path dir;
  const bool made = RunFormUntilDone(ctx, "New season beside this one", fields, [&] {
    new_year = FieldInt(fields[0].text);
    if (new_year < data::kFirstYear || new_year > data::kLastYear) {
      return Refuse(ctx, "the year must be from 1900 to 2099");
    }
    name = fields[1].text;
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
      return Refuse(ctx, "the folder needs a plain name");
    }
    dir = ctx.season.folder().parent_path() / name;
    auto season = data::SeasonAfter(ctx.season, dir, new_year);
    data::Status created =
        season ? data::CreateSeason(dir, *season) : data::Status::Failure(season.error());
    return created ? Entry::kTaken : Refuse(ctx, created.error());
  });
  if (!made) {
    return false;
  }
  const std::string question =
      "Season " + std::to_string(new_year) + " made in " + name + ". Switch to it? (Y/N)";
  if (!schedule::AskYesNo(ctx, 12, std::max(2, 40 - static_cast<int>(question.size()) / 2 - 3),
                          question)) {
    return false;
  }
  ctx.season = data::Season::Open(dir, ctx.season.options());
  return true;
}

// Runs one action; true when Setup is to end (the season was switched).
bool RunAction(shell::Context& ctx,
               Action action,
               const Summary& s,
               const std::function<void()>& redraw) {
  const data::Season& season = ctx.season;
  std::string name;
  switch (action) {
    case Action::kAddTeam: {
      std::vector<FormField> fields = {{"Name: ", 14, shell::kNameText, ""},
                                       {"Conf: ", 2, shell::kDigits, "1"},
                                       {"Surf: ", 3, shell::kAnyText, "NAT"}};
      RunFormUntilDone(ctx, "Add a team", fields, [&] {
        data::TeamRecord team;
        team.TeamName = data::NameText::From(fields[0].text);
        team.Conference = static_cast<int16_t>(FieldInt(fields[1].text));
        team.HomeSurface = SurfaceCode(fields[2].text);
        data::Status done = data::Ok();
        if (team.HomeSurface == 0) {
          done = data::Status::Failure("the surface is NAT or ART");
        } else if (std::string why = data::TeamNameProblem(s.teams, fields[0].text);
                   !why.empty()) {
          done = data::Status::Failure(why);
        } else {
          done = data::AddTeam(season, team);
        }
        return Tell(ctx, done, "\"" + fields[0].text + "\" is in the team list.");
      });
      return false;
    }
    case Action::kRenameTeam: {
      if (!PickTeam(ctx, s.teams, name)) {
        return false;
      }
      redraw();
      std::vector<FormField> fields = {{"Name: ", 14, shell::kNameText, name}};
      RunFormUntilDone(ctx, "Rename the team", fields, [&] {
        int changed = 0;
        data::Status done = UnderProgress(ctx, [&] {
          return data::RenameTeam(season, name, fields[0].text, text::Cp437Codec(), &changed);
        });
        return Tell(ctx, done, "Renamed in the team list and in " + Games(changed) + ".");
      });
      return false;
    }
    case Action::kTeamConference: {
      if (!PickTeam(ctx, s.teams, name)) {
        return false;
      }
      redraw();
      const data::TeamRecord* team = TeamNamed(s.teams, name);
      // A code the two digits cannot show (below 0, above 99) opens blank,
      // and accepting the field as it opened leaves it as it is.
      const schedule::FieldOpening opening =
          !team ? schedule::FieldOpening{}
          : team->Conference < 0
              ? schedule::FieldOpening{"", false}
              : schedule::FigureOpening(static_cast<float>(team->Conference), 2);
      std::vector<FormField> fields = {{"Conf: ", 2, shell::kDigits, opening.text}};
      RunFormUntilDone(ctx, "Conference of the team", fields, [&] {
        if (schedule::KeepsStored(opening, fields[0].text)) {
          return Entry::kGivenUp;
        }
        const auto code = static_cast<int16_t>(FieldInt(fields[0].text));
        auto games = season.ReadGames();
        const int named = games ? data::GamesNaming(*games, data::NameText::From(name)) : 0;
        const std::optional<bool> in_games =
            named > 0 ? schedule::AskYesNoOrEsc(ctx, 12, 8,
                                                "Change the conference in its " + Games(named) +
                                                    " too? (Y/N)")
                      : false;
        if (!in_games) {
          return Entry::kGivenUp;
        }
        int changed = 0;
        return Tell(ctx, UnderProgress(ctx, [&] {
                      return data::SetTeamConference(season, name, code, *in_games, &changed);
                    }),
                    "Conference changed" +
                        (*in_games ? " in the team list and in " + Games(changed) + "."
                                   : " in the team list."));
      });
      return false;
    }
    case Action::kTeamSurface: {
      if (!PickTeam(ctx, s.teams, name)) {
        return false;
      }
      redraw();
      const data::TeamRecord* team = TeamNamed(s.teams, name);
      std::vector<FormField> fields = {
          {"Surf: ", 3, shell::kAnyText, team && team->HomeSurface == 2 ? "ART" : "NAT"}};
      RunFormUntilDone(ctx, "Home surface", fields, [&] {
        const int16_t surface = SurfaceCode(fields[0].text);
        return Tell(ctx,
                    surface == 0 ? data::Status::Failure("the surface is NAT or ART")
                                 : data::SetTeamSurface(season, name, surface),
                    "Home surface changed.");
      });
      return false;
    }
    case Action::kDeleteTeam: {
      if (!PickTeam(ctx, s.teams, name)) {
        return false;
      }
      redraw();
      if (!schedule::AskYesNo(ctx, 12, 20, "Delete " + name + " from the team list? (Y/N)")) {
        return false;
      }
      Tell(ctx, UnderProgress(ctx, [&] { return data::DeleteTeam(season, name); }),
           "\"" + name + "\" has left the team list.");
      return false;
    }
    case Action::kAddConference: {
      std::vector<FormField> fields = {{"Label:", 8, shell::kAnyText, ""}};
      RunFormUntilDone(ctx, "Add a conference", fields, [&] {
        int16_t code = 0;
        data::Status done = data::AddConference(season, fields[0].text, &code);
        return Tell(ctx, done, fields[0].text + " is conference " + std::to_string(code) + ".");
      });
      return false;
    }
    case Action::kRenameConference: {
      std::vector<FormField> fields = {{"Code: ", 2, shell::kDigits, ""},
                                       {"Label:", 8, shell::kAnyText, ""}};
      RunFormUntilDone(ctx, "Rename a conference", fields, [&] {
        return Tell(ctx, data::RenameConference(season, FieldInt(fields[0].text), fields[1].text),
                    "Conference " + fields[0].text + " is now " + fields[1].text + ".");
      });
      return false;
    }
    case Action::kDeleteConference: {
      std::vector<FormField> fields = {{"Code: ", 2, shell::kDigits, ""}};
      RunFormUntilDone(ctx, "Remove a conference", fields, [&] {
        return Tell(ctx, data::DeleteConference(season, FieldInt(fields[0].text)),
                    "Conference " + fields[0].text + " was removed.");
      });
      return false;
    }
    case Action::kNewSeason:
      return NewSeason(ctx, s);
    case Action::kSeasonSettings: {
      // The previous season's folder as SEASON.CFG names it, relative to
      // this season's (empty for none), and the staking values as it writes
      // them; all are checked, and stored together, as SEASON.CFG is read.
      const data::StakingSettings& staking = s.settings.staking;
      std::vector<FormField> fields = {
          {"Previous", 58, shell::kAnyText, s.settings.previous, {}, true},
          {"Bankroll", 12, shell::kSignedReal, data::BankrollText(staking.bankroll),
           "units at the start of the season"},
          {"Kelly", 6, shell::kSignedReal, data::KellyFractionText(staking.kelly_fraction),
           "the share of the Kelly stake staked"},
          {"Largest", 8, shell::kAnyText, data::LargestStakeText(staking),
           "one stake at most: units, or a share (\"5%\")"},
      };
      RunFormUntilDone(ctx, "Season settings", fields, [&] {
        data::StakingSettings typed = staking;
        std::string why;
        const char* kKeys[] = {"bankroll", "kelly fraction", "largest stake"};
        for (size_t i = 0; i < std::size(kKeys); ++i) {
          if (!data::ParseStakingValue(kKeys[i], fields[i + 1].text, typed, why)) {
            return Tell(ctx, data::Status::Failure(why), "");
          }
        }
        return Tell(ctx, data::SetSeasonSettings(season, fields[0].text, typed),
                    fields[0].text.empty()
                        ? std::string("The settings are stored; no previous season is named.")
                        : "The settings are stored; the previous season is " + fields[0].text +
                              ".");
      });
      return false;
    }
  }
  return false;
}

}  // namespace

void SetupProgram(shell::Context& ctx) {
  int position = 1;
  ctx.keyboard.DiscardPending();
  // The summary is read again only when the season's files changed: by an
  // action here or by anything else (another copy, an editor).
  std::optional<Summary> kept;
  data::SeasonStamp kept_stamp;
  for (;;) {
    data::SeasonStamp stamp = ctx.season.Stamp();
    if (!kept || !(stamp == kept_stamp)) {
      kept = ReadSummary(ctx.season);
      kept_stamp = std::move(stamp);
    }
    const Summary& summary = *kept;
    position = std::min(position, ItemCount(summary.error));
    DrawSetup(ctx, summary, position);
    const int code = shell::WaitCode(ctx);
    if (code == platform::keys::kEsc) {
      return;
    }
    position = shell::StepUpDown(code, position, ItemCount(summary.error));
    if (code == platform::keys::kEnter) {
      if (!summary.error.empty() && kItems[position - 1].action != Action::kNewSeason) {
        schedule::ShowNotice(ctx, {"The season cannot be read:", summary.error});
        continue;
      }
      auto redraw = [&] { DrawSetup(ctx, summary, position); };
      if (RunAction(ctx, kItems[position - 1].action, summary, redraw)) {
        return;
      }
      kept.reset();  // what the action wrote is read afresh

    }
  }
}

bool OfferNewSeason(shell::Context& ctx) {
  Screen& screen = ctx.screen;
  screen.SetColour(colours::kBar);
  screen.Clear();
  screen.ShowCursor(false);
  screen.SetColour(colours::kWindow);
  shell::DrawBox(screen, 8, 4, 74, 5);
  screen.SetColour(colours::kHeading);
  screen.Put(9, 6, "This folder holds no season (no team file and no game file):");
  screen.SetColour(colours::kWindow);
  screen.Put(10, 6, text::Utf8ToCp437(FitLeft(ctx.season.folder().string(), 70)));
  screen.SetColour(colours::kHeading);
  screen.Put(11, 6, "Start a new season here? (Y/N)");
  for (;;) {
    const platform::Key key = shell::WaitKey(ctx);
    if (key == "y" || key == "Y") {
      break;
    }
    if (key == "n" || key == "N" || key == platform::key::kEsc) {
      return false;
    }
  }
  std::vector<FormField> fields = {{"Year: ", 4, shell::kDigits, "2026"}};
  return RunFormUntilDone(ctx, "A new season here", fields, [&] {
    const int year = FieldInt(fields[0].text);
    if (year < data::kFirstYear || year > data::kLastYear) {
      return Refuse(ctx, "the year must be from 1900 to 2099");
    }
    data::SeasonSettings settings;
    settings.year = year;
    settings.conferences = data::ConferenceTable::Default();
    settings.from_file = true;
    const data::Status made = data::StartSeasonHere(ctx.season, settings);
    return made ? Entry::kTaken : Refuse(ctx, made.error());
  });
}

}  // namespace utilities

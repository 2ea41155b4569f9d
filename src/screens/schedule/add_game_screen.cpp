// Adding games: the home team, then the away team from the paged team list,
// and for neutral-site and bowl games the surface. Every completed game is
// appended to the game file before the next one is picked. A team never
// plays itself, and a second game between the same two teams in one week
// is added only when the user says so.

#include <optional>
#include <string>
#include <vector>

#include "data/season_files.h"
#include "data/season_settings.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "schedule/entry_common.h"
#include "schedule/game_entry.h"
#include "schedule/schedule.h"
#include "shell/frames.h"
#include "shell/load.h"
#include "shell/team_picker.h"
#include "shell/wrap.h"

namespace schedule {

namespace {

namespace keys = platform::keys;

namespace colours = platform::colours;

const shell::TeamPickerLook kHomePicker = {"Select Home Team", colours::kHomePicker,
                                           colours::kHomePickerHeading, colours::kHomePickerMark,
                                           true};
const shell::TeamPickerLook kAwayPicker = {"Select Away Team", colours::kAwayPicker,
                                           colours::kAwayPickerHeading, colours::kAwayPickerMark};

struct AddState {
  std::vector<data::TeamRecord> teams;
  std::vector<data::NameText> names;
  data::SurfaceText surface;  // kept from the previous game when a home field has no surface
  int16_t season = 0;
  std::string site;
};

// The surface picker of neutral-site and bowl games: Up and Down switch
// between "NAT" and "ART", Enter takes the one shown; Esc takes none.
std::optional<data::SurfaceText> PickSurface(shell::Context& ctx) {
  platform::Screen& screen = ctx.screen;
  screen.SetColour(colours::kPanel);
  shell::DrawBox(screen, 6, 49, 27, 3);
  screen.Put(7, 51, "Select Surface:");
  int choice = 1;
  for (;;) {
    screen.SetColour(colours::kPanelHeading);
    screen.Put(7, 68, choice == 1 ? "NAT" : "ART");
    const int code = shell::WaitCode(ctx);
    choice = shell::StepUpDown(code, choice, 2);
    if (code == keys::kEnter) {
      return data::SurfaceText::From(choice == 1 ? "NAT" : "ART");
    }
    if (code == keys::kEsc) {
      return std::nullopt;
    }
  }
}

enum class GameOutcome { kAdded, kDropped, kLeave };

// True when the game file already holds a game of the new game's week
// between the same two teams, in either order.
bool OnSchedule(shell::Context& ctx, const data::GameRecord& game) {
  const auto games = ctx.season.ReadGames();
  if (!games) {
    return false;  // the append that follows reports what is wrong
  }
  for (const data::GameRecord& g : *games) {
    if (g.Week == game.Week && ((g.Team1 == game.Team1 && g.Team2 == game.Team2) ||
                                (g.Team1 == game.Team2 && g.Team2 == game.Team1))) {
      return true;
    }
  }
  return false;
}

// One game from the home picker to the record; kLeave on Esc at the home team.
GameOutcome PickGame(shell::Context& ctx, AddState& s) {
  ctx.keyboard.CapsLockOff();
  int home = 1;
  ctx.keyboard.DiscardPending();
  if (shell::PickTeam(ctx, s.names, home, kHomePicker) == keys::kEsc) {
    return GameOutcome::kLeave;
  }
  const data::TeamRecord& home_team = s.teams[static_cast<size_t>(home - 1)];
  if (home_team.HomeSurface == 1) {
    s.surface = data::SurfaceText::From("NAT");
  } else if (home_team.HomeSurface == 2) {
    s.surface = data::SurfaceText::From("ART");
  }

  int away = 1;
  for (;;) {
    away = 1;
    ctx.keyboard.DiscardPending();
    if (shell::PickTeam(ctx, s.names, away, kAwayPicker) == keys::kEsc) {
      return GameOutcome::kDropped;
    }
    if (!(s.names[static_cast<size_t>(away - 1)] == home_team.TeamName)) {
      break;
    }
    ShowNotice(ctx, {"A team cannot play itself.", "Pick another away team."});
  }
  if (ctx.MenuCode == shell::MenuCode::kAddNeutGame ||
      ctx.MenuCode == shell::MenuCode::kAddBowlGame) {
    const auto surface = PickSurface(ctx);
    if (!surface) {
      return GameOutcome::kDropped;
    }
    s.surface = *surface;
  }
  const data::GameRecord game = NewGame(s.season, ctx.SelectedWeek, home_team,
                                        s.teams[static_cast<size_t>(away - 1)], s.site, s.surface);
  if (OnSchedule(ctx, game) &&
      !AskYesNo(ctx, 11, 20, "This week already has this game. Add it again? (Y/N)")) {
    return GameOutcome::kDropped;
  }
  int32_t record = 0;
  if (data::Status stored = ctx.season.AppendGame(game, &record); !stored) {
    ReportWriteFailure(ctx, stored);
  }
  return GameOutcome::kAdded;
}

}  // namespace

void AddGame(shell::Context& ctx) {
  platform::Screen& screen = ctx.screen;
  shell::ShadeSelectorArea(screen);

  auto games = ctx.season.ReadGames();
  if (!shell::Loaded(ctx, games)) {
    return;
  }
  auto teams = ctx.season.ReadTeams();
  if (!shell::Loaded(ctx, teams)) {
    return;
  }
  AddState s;
  s.teams = std::move(*teams);
  for (const data::TeamRecord& team : s.teams) {
    s.names.push_back(team.TeamName);
  }
  // The games were read, so the season's settings load.
  const auto settings = ctx.season.Settings();
  s.season = settings ? data::SeasonDigits(settings->year) : 0;
  switch (ctx.MenuCode) {
    case shell::MenuCode::kAddNeutGame:
      s.site = "NEUT";
      break;
    case shell::MenuCode::kAddBowlGame:
      s.site = "BOWL";
      break;
    default:
      s.site = "HOME";
      break;
  }

  for (;;) {
    const GameOutcome outcome = PickGame(ctx, s);
    if (outcome == GameOutcome::kLeave) {
      return;
    }
    if (outcome == GameOutcome::kAdded) {
      shell::Shade(screen, 5, 2, 55);
      shell::ShadeRows(screen, 6, 8, 2, 75);
      shell::ShadeRows(screen, 9, 21, 2, 55);
    }
  }
}

}  // namespace schedule

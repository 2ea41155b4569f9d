/*
 * Lets the user pick a team and shows its season sheet, a paged table of its games with a totals
 * box on F1. ViewTeams loads the team list, runs the picker and then loops: it reads the games,
 * builds the sheet of the current team and steps to another team by the SheetExit that RunSheet
 * returns. RunSheet drives a paged list whose hooks share one SheetState. The title, entry and
 * result-text functions keep no state of their own, so other callers can draw the same rows.
 */
#include "teams/view_teams_screen.h"

#include <string>
#include <vector>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/team_list.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "shell/frames.h"
#include "shell/load.h"
#include "shell/number_format.h"
#include "shell/paged_list.h"
#include "shell/team_picker.h"
#include "shell/wrap.h"
#include "teams/next_hint.h"
#include "teams/team_sheet.h"

namespace teams {

namespace {

// A game's result in the sheet: "Win", "Loss", `even` for a tie or a push,
// "NP" for a game not played yet, nothing for a game without a line.
std::string_view ResultText(predict::Settled result, std::string_view even) {
  switch (result) {
    case predict::Settled::kWin:
      return "Win";
    case predict::Settled::kLoss:
      return "Loss";
    case predict::Settled::kPush:
      // The caller's word comes back as a view, not a copy, so it has to outlive the result; both
      // callers below pass literals.
      return even;
    case predict::Settled::kNotPlayed:
      return "NP";
    case predict::Settled::kNone:
      break;
  }
  return "";
}

namespace colours = platform::colours;
namespace keys = platform::keys;
using platform::Colour;
using platform::Screen;

// The PF and PA headings stand one column right of where DrawSheetEntry starts the figures (52
// against 51, 57 against 56), which leaves room for the sign. Move a heading and its field
// together.
constexpr shell::ColumnHeading kSheetColumns[] = {
    {4, "Week", "----"},  {10, "Site", "----"},
    {18, "Surf", "----"}, {25, "Opponent", "--------"},
    {43, "Line", "----"}, {52, "PF", "--"},
    {57, "PA", "--"},     {63, "SU", "--"},
    {70, "ATS", "---"}};

constexpr int kSheetRows = 11;  // games a sheet page holds, rows 9 to 19
constexpr int kFirstSheetRow = 9;

// Where the sheet goes after its key loop.
enum class SheetExit { kLeave, kNextTeam, kPreviousTeam };

struct SheetState {
  // Not owned: points at the name inside the TeamList of ViewTeams, which lives as long as the
  // loop there.
  const data::NameText* name = nullptr;
  TeamSheet sheet;
  // Stays kLeave unless SheetKey sees Left or Right, so a list ended by another key ends the view.
  SheetExit exit = SheetExit::kLeave;
};

void DrawSheetFrame(Screen& screen, const SheetState& state) {
  shell::DrawResultWindow(screen);
  screen.SetColour(colours::kDimmed);
  screen.Put(20, 5, NextHint("Team"));
  screen.SetColour(colours::kHeading);
  screen.Put(5, 5, "(F1) Totals");
  DrawSheetTitle(screen, *state.name, state.sheet);
  // DrawSheetTitle leaves the window colour set, so the heading colour has to be chosen again.
  screen.SetColour(colours::kHeading);
  shell::DrawColumnHeadings(screen, 7, kSheetColumns);
  screen.SetColour(colours::kWindow);
  if (state.sheet.entries.empty()) {
    // No game gives no margin to divide: the sheet says so instead of
    // showing a POWER or a year.
    screen.SetColour(colours::kDimmed);
    screen.Put(kFirstSheetRow, 25, "No games in the game file");
    screen.SetColour(colours::kWindow);
  }
}

void DrawSheetRow(Screen& screen, const SheetState& state, int index, int row) {
  // The list counts its rows from 1, the vector from 0.
  DrawSheetEntry(screen, state.sheet.entries[static_cast<size_t>(index - 1)], row);
}

}  // namespace

std::span<const shell::ColumnHeading> SheetColumns() {
  return kSheetColumns;
}

void DrawSheetTitle(Screen& screen, const data::NameText& name, const TeamSheet& sheet) {
  screen.SetColour(colours::kHeading);
  screen.Put(6, 5, "Year:");
  screen.Put(6, 35, name.view());
  screen.Put(6, 63, "POWER:");
  screen.SetColour(colours::kWindow);
  // The season is read from the first entry, and front() on an empty vector would be undefined.
  if (!sheet.entries.empty()) {
    shell::PutCut(screen, 6, 70, shell::Picture(sheet.power, "###.#"), 76, shell::Next::kText);
    shell::PutCut(screen, 6, 10, shell::PlainNumber(sheet.entries.front().Season), 34,
                  shell::Next::kText);
  }
}

std::string_view SheetStraightUpText(predict::Settled result) {
  return ResultText(result, "Tie");
}

std::string_view SheetSpreadText(predict::Settled result) {
  return ResultText(result, "Push");
}

void DrawSheetEntry(Screen& screen, const SheetEntry& entry, int row) {
  // One colour holds for the whole row, the result texts included; the last line sets the window
  // colour again for whatever is drawn next.
  screen.SetColour(IsPlayed(entry) ? colours::kWindow : colours::kDimmed);
  shell::PutCut(screen, row, 4, shell::PlainNumber(entry.Week), 9, shell::Next::kText);
  screen.Put(row, 10, entry.SheetSite.view());
  screen.Put(row, 18, entry.Surface.view());
  screen.Put(row, 25, entry.SheetOpponent.view());
  if (!entry.SheetNoLine) {
    shell::PutCut(screen, row, 43, shell::PlainNumber(entry.SheetLine), 50);
  }
  // PF is followed by another number and leaves the last argument at its default; PA is followed
  // by the SU text and passes kText. The other fields of the row keep to the same rule.
  shell::PutCut(screen, row, 51, shell::PlainNumber(entry.SheetPF), 55);
  shell::PutCut(screen, row, 56, shell::PlainNumber(entry.SheetPA), 62, shell::Next::kText);
  screen.Put(row, 63, SheetStraightUpText(StraightUpResult(entry)));
  screen.Put(row, 70, SheetSpreadText(SpreadResult(entry)));
  screen.SetColour(colours::kWindow);
}

namespace {

// The season totals over the sheet, until a key is pressed.
void ShowTotals(shell::Context& ctx, const TeamSheet& sheet) {
  Screen& screen = ctx.screen;
  const std::array<SplitTotals, kSplitCount> totals = SeasonTotals(sheet);
  screen.SetColour(colours::kPanel);
  // The box covers rows 7 to 18 and columns 7 to 73. The split rows start at 11, so at most seven
  // fit above the bottom border.
  shell::DrawBox(screen, 7, 7, 67, 12);
  screen.Put(8, 57, "Season Totals");
  screen.SetColour(colours::kPanelHeading);
  screen.Put(8, 23, "(S.U.)");
  screen.Put(8, 37, "(A.T.S.)");
  static constexpr shell::ColumnHeading kColumns[] = {
      {20, "W", "-"},           {25, "L", "-"},           {30, "T", "-"},
      {35, "W", "-"},           {40, "L", "-"},           {45, "P", "-"},
      {49, "Avg.PF", "------"}, {58, "Avg.PA", "------"}, {68, "POWER", "-----"}};
  shell::DrawColumnHeadings(screen, 9, kColumns);
  for (int s = 0; s < kSplitCount; ++s) {
    screen.Put(11 + s, 9, kSplitLabels[static_cast<size_t>(s)]);
  }
  screen.SetColour(colours::kPanel);
  for (int s = 0; s < kSplitCount; ++s) {
    const SplitTotals& split = totals[static_cast<size_t>(s)];
    const int row = 11 + s;
    // A split without games keeps its counts and averages blank, but its POWER is still drawn
    // below.
    if (split.count > 0) {
      // The order must match the headings from left to right: W, L, T straight up, then W, L, P
      // against the spread.
      const int16_t counts[] = {split.su_wins,  split.su_losses,  split.su_ties,
                                split.ats_wins, split.ats_losses, split.ats_pushes};
      for (int c = 0; c < 6; ++c) {
        // Six fields of five columns each: c = 3 takes columns 34 to 38, under the W at 35, and c
        // = 5 ends at 48, just before Avg.PF at 49.
        shell::PutCut(screen, row, 19 + 5 * c, shell::PlainNumber(counts[c]), 23 + 5 * c);
      }
      shell::PutCut(screen, row, 49, shell::Picture(split.avg_pf, "##.##"), 57);
      shell::PutCut(screen, row, 58, shell::Picture(split.avg_pa, "##.##"), 67);
    }
    // The box's right border stands at column 73.
    shell::PutCut(screen, row, 68, shell::Picture(split.power, "###.#"), 72, shell::Next::kText);
  }
  // Keeps the box up until a key comes. The code is dropped, so that key does nothing to the
  // sheet.
  shell::WaitCode(ctx);
}

// The sheet's key hook: Left and Right leave for another team, F1 shows the
// totals and then the sheet again from page 1.
shell::PagedKey SheetKey(shell::Context& ctx, SheetState& state, int code) {
  switch (code) {
    case keys::kRight:
      state.exit = SheetExit::kNextTeam;
      return shell::PagedKey::kLeave;
    case keys::kLeft:
      state.exit = SheetExit::kPreviousTeam;
      return shell::PagedKey::kLeave;
    case keys::kF1:
      ShowTotals(ctx, state.sheet);
      if (state.sheet.entries.empty()) {
        // Without rows the list draws no frame of its own.
        DrawSheetFrame(ctx.screen, state);
      }
      // The totals box was painted over the sheet, so the list has to draw its page again.
      return shell::PagedKey::kRestart;
    default:
      return shell::PagedKey::kIgnore;
  }
}

// Shows the sheet of `name` until a key leaves it.
SheetExit RunSheet(shell::Context& ctx, const data::NameText& name, TeamSheet sheet) {
  SheetState state;
  state.name = &name;
  state.sheet = std::move(sheet);
  shell::PagedList list;
  // Taken from the state's sheet, since the parameter has already been moved from.
  list.count = static_cast<int>(state.sheet.entries.size());
  list.page_size = kSheetRows;
  list.first_row = kFirstSheetRow;
  // The hooks hold references to the local state, which is sound because the list runs and ends
  // within this call.
  list.draw_frame = [&] { DrawSheetFrame(ctx.screen, state); };
  list.draw_row = [&](int index, int row) { DrawSheetRow(ctx.screen, state, index, row); };
  list.on_key = [&](int code) { return SheetKey(ctx, state, code); };
  if (list.count == 0) {
    DrawSheetFrame(ctx.screen, state);
  }
  shell::RunPagedList(ctx, list);
  return state.exit;
}

}  // namespace

void ViewTeams(shell::Context& ctx) {
  const auto teams = ctx.season.ReadTeams();
  if (!shell::Loaded(ctx, teams)) {
    return;
  }
  const data::TeamList list(*teams);
  const int team_count = list.size();
  // An empty list stops here, before the picker and the wrap, which both need at least one team.
  if (team_count == 0) {
    shell::ShowMessage(ctx, {std::string(data::kTeamFileName) + " holds no teams."});
    return;
  }
  ctx.keyboard.CapsLockOff();
  // Keys typed ahead would otherwise reach the picker before the user has seen it.
  ctx.keyboard.DiscardPending();
  int current = 1;
  const shell::TeamPickerLook look = {"Select Team", colours::kWindow, colours::kHeading,
                                      colours::kTeamListMark};
  // Only Enter goes on to a sheet, with the picked position in `current`; with another code the
  // view ends without reading the games.
  if (shell::PickTeam(ctx, list.Names(), current, look) != keys::kEnter) {
    return;
  }
  for (;;) {
    ctx.screen.SetColour(colours::kWindow);
    // The game file is read again for every sheet, so each one shows the
    // file as it stands.
    const auto games = data::ReadSeasonGames(ctx.season);
    // A failed read ends the view, even after sheets of other teams have been shown.
    if (!shell::Loaded(ctx, games)) {
      return;
    }
    const data::NameText& name = list.Name(current);
    switch (RunSheet(ctx, name, BuildTeamSheet(*games, name))) {
      case SheetExit::kLeave:
        return;
      case SheetExit::kNextTeam:
        current = shell::WrapPosition(current + 1, team_count);
        break;
      case SheetExit::kPreviousTeam:
        // Positions count from 1: with 100 teams, Left on team 1 asks for 0 and wraps to 100.
        current = shell::WrapPosition(current - 1, team_count);
        break;
    }
  }
}

}  // namespace teams

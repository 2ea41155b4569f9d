/*
 * Lets the user choose a team from a paged list of names. PickTeam draws the box once and then
 * runs the key loop, which repaints the current page before every wait and moves the selection by
 * letter, Tab or arrow. The selection is a team number counted from 1, kept in the caller's
 * variable, and the page shown is worked out from it each time, so no separate page state can fall
 * out of step.
 */
#include "shell/team_picker.h"

#include <cctype>
#include <string>

#include "platform/keys.h"
#include "shell/frames.h"
#include "shell/wrap.h"

namespace shell {

namespace {

// Letter jumps of the alphabetical 86-team list.
constexpr struct {
  char letter;
  int team;
} kTeamJumpTable[] = {{'a', 1},  {'b', 8},  {'c', 11}, {'d', 16}, {'e', 17}, {'f', 18}, {'g', 21},
                      {'h', 23}, {'i', 25}, {'k', 29}, {'l', 32}, {'m', 34}, {'n', 43}, {'o', 50},
                      {'p', 55}, {'r', 58}, {'s', 60}, {'t', 67}, {'u', 76}, {'v', 78}, {'w', 81}};

constexpr int kFixedTableTeams = 86;

}  // namespace

// Returns a team number counted from 1, or 0 for no jump, which lets the caller try the key as
// something else. Only lower-case letters jump, though names match in either case.
int TeamJump(char letter, const std::vector<data::NameText>& names) {
  if (letter < 'a' || letter > 'z') {
    return 0;
  }
  // The first team of the letter. On the sample season's list that is
  // exactly the fixed table's team; an 86-team list of another season jumps
  // by its own names too.
  for (size_t i = 0; i < names.size(); ++i) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char above
    // 127 may have.
    if (std::tolower(static_cast<unsigned char>(names[i].bytes[0])) == letter) {
      return static_cast<int>(i + 1);
    }
  }
  // A letter no name starts with keeps the fixed table's jump on an 86-team
  // list, as the written picker has it.
  if (names.size() == kFixedTableTeams) {
    for (const auto& jump : kTeamJumpTable) {
      if (jump.letter == letter) {
        return jump.team;
      }
    }
  }
  return 0;
}

int TeamPageStart(int selected) {
  // Integer division drops the place within the page, so every team of a page gives the same
  // start.
  return (selected - 1) / kTeamsPerPage * kTeamsPerPage + 1;
}

void DrawTeamPage(platform::Screen& screen,
                  const std::vector<data::NameText>& names,
                  int selected,
                  platform::Colour list,
                  platform::Colour highlight) {
  const int count = static_cast<int>(names.size());
  const int start = TeamPageStart(selected);
  screen.SetColour(list);
  for (int i = 0; i < kTeamsPerPage; ++i) {
    const int team = start + i;
    if (team <= count) {
      screen.Put(7 + i, 5, names[static_cast<size_t>(team - 1)].view());
    } else {
      // Blanks wipe names left over from a fuller page when the last page is short.
      screen.Put(7 + i, 5, std::string(15, ' '));
    }
  }
  if (selected >= 1 && selected <= count) {
    screen.SetColour(highlight);
    screen.Put(7 + (selected - start), 5, names[static_cast<size_t>(selected - 1)].view());
  }
  screen.SetColour(list);
}

// Returns kEsc or kEnter. `selected` follows every move, so after Esc it holds the last
// highlighted team, not the one passed in; a caller that needs the old value must keep it.
int RunTeamPicker(Context& ctx,
                  const std::vector<data::NameText>& names,
                  int& selected,
                  platform::Colour list,
                  platform::Colour highlight) {
  namespace keys = platform::keys;
  const int count = static_cast<int>(names.size());
  for (;;) {
    DrawTeamPage(ctx.screen, names, selected, list, highlight);
    const int code = WaitCode(ctx);
    if (code == keys::kEsc || code == keys::kEnter) {
      if (count == 0 && code == keys::kEnter) {
        // Enter therefore always means a team was there to choose; an empty list can only be left
        // with Esc.
        continue;  // nothing to choose from
      }
      return code;
    }
    if (count == 0) {
      continue;
    }
    if (const int jump = TeamJump(static_cast<char>(code), names); jump > 0) {
      selected = jump;
    } else if (code == keys::kTab) {
      selected = WrapPosition(selected + kTeamsPerPage, count);
    } else {
      selected = StepUpDown(code, selected, count);
    }
  }
}

void DrawTeamPickerBox(platform::Screen& screen, const TeamPickerLook& look) {
  screen.SetColour(look.list);
  DrawBox(screen, 5, 3, 23, 16);
  screen.SetColour(look.heading);
  if (look.esc_hint) {
    // Written on the box's top border row, so it must come after DrawBox.
    screen.Put(5, 5, "(ESC) To Exit");
  }
  screen.Put(6, 5, look.title);
  screen.SetColour(look.list);
}

int PickTeam(Context& ctx,
             const std::vector<data::NameText>& names,
             int& selected,
             const TeamPickerLook& look) {
  DrawTeamPickerBox(ctx.screen, look);
  return RunTeamPicker(ctx, names, selected, look.list, look.mark);
}

}  // namespace shell

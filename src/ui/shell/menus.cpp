#include "shell/menus.h"

#include <string>

#include "data/screen_image.h"
#include "platform/keys.h"
#include "shell/frames.h"
#include "shell/wrap.h"

namespace shell {

namespace {

namespace keys = platform::keys;
namespace colours = platform::colours;
using platform::Colour;

constexpr Colour kPowerPicks{14, 1};
constexpr Colour kPowerPicksHighlight{14, 4};
constexpr Colour kSelectorEntry{15, 4};
constexpr Colour kSelectorHighlight{15, 1};

constexpr int kViewTeamsPosition = 4;

std::string WeekEntryText(int entry) {
  if (entry == 16) {
    return " *BOWL* ";
  }
  if (entry == 17) {
    return "(F1) ALL GAMES";
  }
  std::string text = "Week " + std::to_string(entry);
  text.resize(8, ' ');
  return text;
}

void DrawTitles(platform::Screen& screen, int position) {
  const auto& bar = MenuBar();
  screen.SetColour(colours::kBar);
  for (const PullDown& menu : bar) {
    screen.Put(2, menu.bar_col, menu.title);
  }
  screen.SetColour(colours::kHighlight);
  screen.Put(2, bar[static_cast<size_t>(position - 1)].bar_col,
             bar[static_cast<size_t>(position - 1)].title);
}

void DrawItems(platform::Screen& screen, const PullDown& menu, int position) {
  for (size_t i = 0; i < menu.items.size(); ++i) {
    const MenuItem& item = menu.items[i];
    screen.SetColour(static_cast<int>(i + 1) == position ? item.highlight : item.normal);
    screen.Put(6 + static_cast<int>(i), 7, item.text);
  }
  screen.SetColour(colours::kBar);
}

// Draws the selector's entries; entries 1-8 in the left column, 9-16 in the
// right, 17 (all games) below the left column.
void DrawWeekEntries(platform::Screen& screen, int left_col, int count, int position) {
  for (int entry = 1; entry <= count; ++entry) {
    int row = 0;
    int col = 0;
    if (entry <= 8) {
      row = 5 + entry;
      col = left_col;
    } else if (entry <= 16) {
      row = 5 + entry - 8;
      col = left_col + 10;
    } else {
      row = 14;
      col = left_col;
    }
    screen.SetColour(entry == position ? kSelectorHighlight : kSelectorEntry);
    screen.Put(row, col, WeekEntryText(entry));
  }
  screen.SetColour(kSelectorEntry);
}

void StartFeature(Context& ctx, FeatureEntry entry) {
  if (entry != nullptr) {
    entry(ctx);
  }
}

// The key loop shared by both week selectors; with `trends` the selector has
// the seventeenth entry and F1.
void RunWeekSelector(Context& ctx, const FeatureTable& features, bool trends) {
  const int count = trends ? 17 : 16;
  const int box_col = trends ? 32 : 29;
  const int left_col = trends ? 36 : 33;
  ctx.screen.SetColour(kSelectorEntry);
  DrawBox(ctx.screen, 5, box_col, 27, trends ? 11 : 10);
  int position = 1;
  ctx.keyboard.DiscardPending();
  DrawWeekEntries(ctx.screen, left_col, count, position);
  for (;;) {
    const int code = WaitCode(ctx);
    position = StepUpDown(code, position, count);
    if (code == keys::kRight) {
      position = WrapPosition(position + 8, count);
    } else if (code == keys::kLeft) {
      position = WrapPosition(position - 8, count);
    }
    DrawWeekEntries(ctx.screen, left_col, count, position);
    if (code == keys::kEsc) {
      return;
    }
    if (code == keys::kEnter || (trends && code == keys::kF1)) {
      ctx.SelectedWeek = static_cast<int16_t>(code == keys::kF1 ? 17 : position);
      StartFeature(ctx, features.ForCode(ctx.MenuCode));
      return;
    }
  }
}

}  // namespace

const std::vector<PullDown>& MenuBar() {
  static const std::vector<PullDown> kBar = {
      {"Schedule",
       3,
       20,
       7,
       {{"View Schedule", 1, Next::kWeekSelector},
        {"Add Regular Game", 2, Next::kWeekSelector},
        {"Add NEUT Game", 3, Next::kWeekSelector},
        {"Add BOWL Game", 4, Next::kWeekSelector},
        {"Delete Game", 5, Next::kWeekSelectorIfBuilt}}},
      {"Lines",
       15,
       17,
       4,
       {{"View Lines", 6, Next::kWeekSelector}, {"Enter Lines", 7, Next::kWeekSelector}}},
      {"Scores",
       23,
       17,
       4,
       {{"View Scores", 8, Next::kWeekSelector}, {"Enter Scores", 9, Next::kWeekSelector}}},
      {"View Teams", 32, 0, 0, {}},
      {"Predictor",
       45,
       22,
       9,
       {{"Predict Winners  ", 10, Next::kWeekSelector},
        {"QUICK Predict    ", 11, Next::kWeekSelector},
        {"Game Match-UPS   ", 15, Next::kWeekSelector},
        {"Check Predictions", 16, Next::kWeekSelector},
        {"** POWER PICKS **", 17, Next::kWeekSelector, Immediate::kViewTeams, kPowerPicks,
         kPowerPicksHighlight},
        {"Margin Picks     ", 18, Next::kWeekSelector},
        {"Season Record    ", 19, Next::kAtOnce, Immediate::kSeasonRecord}}},
      {"Trends",
       57,
       25,
       9,
       {{"Favorite VS Underdog", 30, Next::kTrendsWeekSelector},
        {"Home VS Away        ", 31, Next::kTrendsWeekSelector},
        {"Line Report         ", 0, Next::kAtOnce, Immediate::kLineReport},
        {"Team Report         ", 0, Next::kAtOnce, Immediate::kTeamReport},
        {"Power Rankings      ", 0, Next::kAtOnce, Immediate::kPowerRankings},
        {"Super Power Rankings", 0, Next::kAtOnce, Immediate::kSuperPowerRankings},
        {"Conference Report   ", 0, Next::kAtOnce, Immediate::kConferenceReport}}},
      {"Utilities",
       67,
       22,
       6,
       {{"Setup Program    "},
        {"Print Score Sheet"},
        {"Missing Data     "},
        {"Write to File    "}}},
  };
  return kBar;
}

const std::vector<std::string_view>& ExitNotice() {
  static const std::vector<std::string_view> kNotice = {
      "                 VARSITRON                   ",
      "        College Football Handicapping        ",
      "                                             ",
      "  Thank you for handicapping with us.        ",
      "  Your season's games, lines and scores are  ",
      "  kept in VRX94.DAT beside the team list     ",
      "  VRXTEAM.LST, ready for next week.          ",
      "                                             ",
      "  Picks are opinions, not promises: play     ",
      "  for fun and within your means.             ",
      "                                             ",
  };
  return kNotice;
}

void ShowImage(Context& ctx, std::string_view name) {
  const auto image = data::LoadScreenImage(ctx.folder, name);
  if (image) {
    ctx.screen.CopyIn(image->offset, image->payload);
    return;
  }
  const Colour saved = ctx.screen.CurrentColour();
  const platform::Cursor cursor = ctx.screen.CursorState();
  ctx.screen.SetColour(colours::kBar);
  ctx.screen.Clear();
  ctx.screen.SetColour(saved);
  ctx.screen.Locate(cursor.row, cursor.col);
}

void StartUp(Context& ctx) {
  ctx.screen.ShowCursor(false);
  for (std::string_view name : {"VR1.SCR", "VR2.SCR", "VR3.SCR", "VR4.SCR"}) {
    ShowImage(ctx, name);
    ctx.keyboard.Wait();
  }
  ctx.screen.ShowCursor(false);
  ShowImage(ctx, "VRX-INT.SCR");
  ctx.keyboard.WaitPending();
  ctx.screen.Clear();
}

void RunPullDown(Context& ctx, const FeatureTable& features, const PullDown& menu) {
  const int count = static_cast<int>(menu.items.size());
  ctx.screen.SetColour(colours::kBar);
  DrawBox(ctx.screen, 5, 5, menu.width, menu.rows);
  int position = 1;
  ctx.keyboard.DiscardPending();
  DrawItems(ctx.screen, menu, position);
  for (;;) {
    const int code = WaitCode(ctx);
    position = StepUpDown(code, position, count);
    DrawItems(ctx.screen, menu, position);
    if (code == keys::kEsc) {
      return;
    }
    if (code != keys::kEnter) {
      continue;
    }
    const MenuItem& item = menu.items[static_cast<size_t>(position - 1)];
    switch (item.next) {
      case Next::kIgnored:
        break;
      case Next::kWeekSelectorIfBuilt:
        if (features.ForCode(item.code) == nullptr) {
          break;
        }
        ctx.MenuCode = static_cast<int16_t>(item.code);
        WeekSelector(ctx, features);
        return;
      case Next::kWeekSelector:
        ctx.MenuCode = static_cast<int16_t>(item.code);
        WeekSelector(ctx, features);
        return;
      case Next::kTrendsWeekSelector:
        ctx.MenuCode = static_cast<int16_t>(item.code);
        TrendsWeekSelector(ctx, features);
        return;
      case Next::kAtOnce:
        StartFeature(ctx, features.ForItem(item.immediate));
        return;
    }
  }
}

void WeekSelector(Context& ctx, const FeatureTable& features) {
  RunWeekSelector(ctx, features, false);
}

void TrendsWeekSelector(Context& ctx, const FeatureTable& features) {
  RunWeekSelector(ctx, features, true);
}

bool MainMenuBar(Context& ctx, const FeatureTable& features) {
  // Entering the bar starts the program state afresh.
  ctx.SelectedWeek = 0;
  ctx.MenuCode = 0;
  ShowImage(ctx, "VRX1.SCR");
  ctx.screen.ShowCursor(false);
  ctx.screen.SetColour(colours::kBar);
  ctx.screen.Put(23, 15, "Varsitron");
  ctx.screen.SetColour(Colour{7, 1});
  ctx.screen.Put(23, 71, "Ver 2.0");
  int position = 1;
  ctx.keyboard.DiscardPending();
  const int count = static_cast<int>(MenuBar().size());
  for (;;) {
    DrawTitles(ctx.screen, position);
    const int code = WaitCode(ctx);
    if (code == keys::kLeft) {
      position = WrapPosition(position - 1, count);
    } else if (code == keys::kRight) {
      position = WrapPosition(position + 1, count);
    } else if (code == keys::kEsc) {
      return false;
    } else if (code == keys::kEnter) {
      if (position == kViewTeamsPosition) {
        StartFeature(ctx, features.ForItem(Immediate::kViewTeams));
      } else {
        RunPullDown(ctx, features, MenuBar()[static_cast<size_t>(position - 1)]);
      }
      return true;
    }
  }
}

void ExitScreen(Context& ctx) {
  ShowImage(ctx, "SB.SCR");
  ctx.keyboard.Wait();
  ctx.screen.SetColour(colours::kPlain);
  ctx.screen.Clear();
  ctx.screen.SetColour(colours::kBar);
  DrawBox(ctx.screen, 7, 15, 47, 13);
  const auto& notice = ExitNotice();
  for (size_t i = 0; i < notice.size(); ++i) {
    ctx.screen.Put(8 + static_cast<int>(i), 16, notice[i]);
  }
}

void RunProgram(Context& ctx, const FeatureTable& features, ProgramOptions options) {
  if (options.skip_intro) {
    ctx.screen.ShowCursor(false);
    ctx.screen.Clear();
  } else {
    StartUp(ctx);
  }
  while (MainMenuBar(ctx, features)) {
  }
  ExitScreen(ctx);
}

}  // namespace shell

/*
 * Runs the program from the intro images to the closing notice as nested key loops. RunProgram
 * calls MainMenuBar until Esc on the bar makes it return false; Enter there opens a pull-down,
 * which starts a feature directly or through a week selector. Each level returns once its feature
 * ends or Esc is pressed, so control falls back to RunProgram and the bar is drawn afresh. The
 * choice travels in the Context: MenuCode and, after a selector, SelectedWeek are set before the
 * feature's entry is called. Menu positions count from 1 throughout.
 */
#include "shell/menus.h"

#include <filesystem>
#include <string>

#include "data/screen_image.h"
#include "data/game_info.h"
#include "data/season_files.h"
#include "data/season_settings.h"
#include "platform/keys.h"
#include "shell/frames.h"
#include "shell/wrap.h"

namespace shell {

namespace {

namespace keys = platform::keys;
namespace colours = platform::colours;
using platform::Colour;

// The bar's titles and their pull-down boxes; a box is as tall as its items.
struct BarTitle {
  // Also the key that MenuBar compares with each row's `menu`, so a title changed here alone would
  // lose its items.
  std::string_view title;
  int bar_col;
  int width;  // 0: the title starts its feature itself
};
constexpr BarTitle kBarTitles[] = {
    {"Schedule", 3, 20},   {"Lines", 15, 17},  {"Scores", 23, 17},    {"View Teams", 32, 0},
    {"Predictor", 45, 22}, {"Trends", 57, 25}, {"Utilities", 67, 22},
};

std::string WeekEntryText(int entry) {
  if (entry == 16) {
    return " *BOWL* ";
  }
  if (entry == 17) {
    return "(F1) ALL GAMES";
  }
  std::string text = "Week " + std::to_string(entry);
  // Padded to the length of " *BOWL* ", so the highlight is equally wide on the first 16 entries.
  text.resize(8, ' ');
  return text;
}

void DrawTitles(platform::Screen& screen, const std::vector<PullDown>& bar, int position) {
  screen.SetColour(colours::kBar);
  for (const PullDown& menu : bar) {
    screen.Put(2, menu.bar_col, menu.title);
  }
  // The chosen title is printed again over its plain form, and the highlight colours stay current
  // afterwards. `position` must lie between 1 and the number of titles.
  screen.SetColour(colours::kHighlight);
  screen.Put(2, bar[static_cast<size_t>(position - 1)].bar_col,
             bar[static_cast<size_t>(position - 1)].title);
}

void DrawItems(platform::Screen& screen, const PullDown& menu, int position) {
  for (size_t i = 0; i < menu.items.size(); ++i) {
    const MenuRow& item = *menu.items[i];
    screen.SetColour(static_cast<int>(i + 1) == position ? ItemHighlight(item) : ItemColour(item));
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
      // Entry 9 lands on row 6 beside entry 1, and entry 16 on row 13.
      row = 5 + entry - 8;
      col = left_col + 10;
    } else {
      row = 14;
      col = left_col;
    }
    screen.SetColour(entry == position ? colours::kSelectorHighlight : colours::kSelector);
    screen.Put(row, col, WeekEntryText(entry));
  }
  screen.SetColour(colours::kSelector);
}

// The code is stored first, so the feature can read from the Context which item started it. The
// callers check beforehand that `entry` is not null.
void StartFeature(Context& ctx, const MenuRow& row) {
  ctx.MenuCode = row.code;
  row.entry(ctx);
}

// The key loop shared by both week selectors; with `trends` the selector has
// the seventeenth entry and F1.
void RunWeekSelector(Context& ctx, const MenuRow& row, bool trends) {
  const int count = trends ? 17 : 16;
  const int box_col = trends ? 32 : 29;
  const int left_col = trends ? 36 : 33;
  ctx.screen.SetColour(colours::kSelector);
  // Sixteen entries fill rows 6 to 13, so 10 rows with the borders are enough; the seventeenth, on
  // row 14, needs one more.
  DrawBox(ctx.screen, 5, box_col, 27, trends ? 11 : 10);
  int position = 1;
  ctx.keyboard.DiscardPending();
  DrawWeekEntries(ctx.screen, left_col, count, position);
  for (;;) {
    const int code = WaitCode(ctx);
    position = StepUpDown(code, position, count);
    if (code == keys::kRight) {
      // A column holds 8 entries, so Right goes from week 3 to week 11 on the same row.
      position = WrapPosition(position + 8, count);
    } else if (code == keys::kLeft) {
      position = WrapPosition(position - 8, count);
    }
    DrawWeekEntries(ctx.screen, left_col, count, position);
    if (code == keys::kEsc) {
      return;
    }
    if (code == keys::kEnter || (trends && code == keys::kF1)) {
      // F1 means entry 17 wherever the highlight stands. The week must be stored before the
      // feature starts; leaving with Esc keeps the 0 that MainMenuBar set.
      ctx.SelectedWeek = static_cast<int16_t>(code == keys::kF1 ? 17 : position);
      StartFeature(ctx, row);
      return;
    }
  }
}

}  // namespace

// The result points into `features` instead of copying its rows, so the table must outlive it.
// Items keep the table's order, and a row whose menu matches no title is left out.
std::vector<PullDown> MenuBar(const FeatureTable& features) {
  std::vector<PullDown> bar;
  for (const BarTitle& title : kBarTitles) {
    PullDown menu;
    menu.title = title.title;
    menu.bar_col = title.bar_col;
    menu.width = title.width;
    for (const MenuRow& row : features) {
      if (row.menu != title.title) {
        continue;
      }
      if (title.width == 0) {
        menu.started = &row;
      } else {
        menu.items.push_back(&row);
      }
    }
    menu.rows = menu.items.empty() ? 0 : static_cast<int>(menu.items.size()) + 2;
    bar.push_back(std::move(menu));
  }
  return bar;
}

Colour ItemColour(const MenuRow& row) {
  return row.emphasised ? colours::kMenuEmphasis : colours::kBar;
}

Colour ItemHighlight(const MenuRow& row) {
  return row.emphasised ? colours::kMenuEmphasisHighlight : colours::kHighlight;
}

// The file name in this text is also the marker ExitScreen searches for to put in the season's
// own, so the two places must change together.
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
  // The season's own image wins; a season folder needs only its data files.
  std::filesystem::path folder = ctx.season.folder();
  // With an error code, `exists` does not throw on a folder it cannot examine; the candidate is
  // passed over and the next one tried.
  std::error_code ec;
  if (!ctx.season.HasFile(name)) {
    for (const std::filesystem::path& candidate : ctx.image_folders) {
      if (std::filesystem::exists(data::FindFile(candidate, name), ec)) {
        folder = candidate;
        break;
      }
    }
  }
  const auto image = data::LoadScreenImage(folder, name);
  if (image) {
    ctx.screen.CopyIn(image->offset, image->payload);
    return;
  }
  // Without an image the screen is blanked in the bar's colours, so the previous screen does not
  // show through; colour and cursor are then put back.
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

// Needs at least one item, since the highlight starts on the first. The menu closes after one
// feature or selector, even when the selector was left with Esc: the user is then back on the bar,
// not in this list.
void RunPullDown(Context& ctx, const PullDown& menu) {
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
    const MenuRow& row = *menu.items[static_cast<size_t>(position - 1)];
    if (row.entry == nullptr) {
      continue;  // not built: the menu stays open
    }
    switch (row.opens) {
      case Opens::kWeekSelector:
        // Set before the selector opens, so it holds even if no week is chosen; MainMenuBar puts
        // it back to kNone on its next entry.
        ctx.MenuCode = row.code;
        WeekSelector(ctx, row);
        return;
      case Opens::kTrendsWeekSelector:
        ctx.MenuCode = row.code;
        TrendsWeekSelector(ctx, row);
        return;
      case Opens::kNothing:
        StartFeature(ctx, row);
        return;
    }
  }
}

void WeekSelector(Context& ctx, const MenuRow& row) {
  RunWeekSelector(ctx, row, false);
}

void TrendsWeekSelector(Context& ctx, const MenuRow& row) {
  RunWeekSelector(ctx, row, true);
}

bool MainMenuBar(Context& ctx, const FeatureTable& features) {
  // Entering the bar starts the program state afresh.
  ctx.SelectedWeek = 0;
  ctx.MenuCode = MenuCode::kNone;
  ShowImage(ctx, "VRX1.SCR");
  ctx.screen.ShowCursor(false);
  ctx.screen.SetColour(colours::kBar);
  ctx.screen.Put(23, 15, "Varsitron");
  ctx.screen.SetColour(colours::kVersion);
  ctx.screen.Put(23, 71, "Ver 2.0");
  // A season with its own settings names its year; the folders of before
  // (the sample's included) show the main screen as they always have.
  if (const auto settings = ctx.season.Settings(); settings && settings->from_file) {
    ctx.screen.SetColour(colours::kBar);
    ctx.screen.Put(23, 36, "Season " + std::to_string(settings->year));
  }
  // A local, so after each feature the highlight is back on the first title.
  int position = 1;
  ctx.keyboard.DiscardPending();
  const std::vector<PullDown> bar = MenuBar(features);
  const int count = static_cast<int>(bar.size());
  for (;;) {
    DrawTitles(ctx.screen, bar, position);
    const int code = WaitCode(ctx);
    if (code == keys::kLeft) {
      position = WrapPosition(position - 1, count);
    } else if (code == keys::kRight) {
      position = WrapPosition(position + 1, count);
    } else if (code == keys::kEsc) {
      return false;
    } else if (code == keys::kEnter) {
      const PullDown& menu = bar[static_cast<size_t>(position - 1)];
      if (menu.width == 0) {
        if (menu.started != nullptr && menu.started->entry != nullptr) {
          StartFeature(ctx, *menu.started);
        }
      } else if (!menu.items.empty()) {
        RunPullDown(ctx, menu);
      }
      // True even when the title had nothing to start: the caller then enters the bar again and
      // the whole screen is redrawn.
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
  const NoticeBox& box = kExitNoticeBox;
  DrawBox(ctx.screen, box.top, box.left, box.width, box.rows);
  // The notice names the season's own game file (as long as the sample's).
  const auto settings = ctx.season.Settings();
  // Without readable settings the name stays as the notice has it, and the replacement below
  // changes nothing.
  const std::string game_file = settings ? data::GameFileName(settings->year) : "VRX94.DAT";
  const auto& notice = ExitNotice();
  for (size_t i = 0; i < notice.size(); ++i) {
    std::string line(notice[i]);
    if (const size_t at = line.find("VRX94.DAT"); at != std::string::npos) {
      line.replace(at, game_file.size(), game_file);
    }
    ctx.screen.Put(box.top + 1 + static_cast<int>(i), box.left + 1, line);
  }
}

void RunProgram(Context& ctx, const FeatureTable& features, ProgramOptions options) {
  // The wait limit is copied from the season's options at this point, so it has to be set before
  // the program runs.
  WatchLockWaits(ctx);
  WatchLongReads(ctx);
  ShowProgressOn(&ctx.keyboard);
  // The wait report and the progress refer to this run's screen and
  // keyboard; they go with the run.
  struct StopWatching {
    data::Season& season;
    // Being a destructor, this also runs when an exception unwinds the run, so no callback is left
    // holding a reference to a Context that is gone.
    ~StopWatching() {
      season.options().lock_wait = {};
      season.options().long_read = {};
      ShowProgressOn(nullptr);
    }
  } stop_watching{ctx.season};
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

// Times what a user does on every screen of the program, on a synthetic
// season of 10,000 teams and 1,000,000 games: each feature from its start to
// its first screen, then each key it offers there (paging, F1/F2/F10, the
// pickers and their letter jumps, the week chooser, storing an entry on the
// big game file, Add and Delete Game, the Setup Program actions, the score
// sheet, Missing Data, Write to File), and the command line's reports,
// export and import. Three seasons: random (with a GAMEINFO.CSV row for
// every game with a line, as an imported season has), every game tied, and
// a team list where each name stands ten times, and one where one name
// stands COPIES more times and every tenth game names it.
//
// A timing harness, not a test: it prints each step's time, how often long
// work presented its progress box meanwhile, and the longest stretch the
// screen stood still ("still"); it asserts nothing. A step that took longer
// than 0.3 s without presenting the progress box is marked "NO PROGRESS".
//
// Run: build/tests/screen_timing [TEAMS GAMES [SKIP [COPIES [SEASONS]]]]
//   SKIP     menu codes (and "cli") to leave out, such as "18,19,cli"; "-"
//            for none
//   COPIES   the extra entries of the crowded season's one name (100,000;
//            0 leaves that season out)
//   SEASONS  which seasons to run: "random,tied,dupes,crowded" (the default)
// TIMING_SCREEN=1 prints each script's last screen (to check the scripts).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/features.h"
#include "data/game_info.h"
#include "data/season_files.h"
#include "platform/keys.h"
#include "platform/scripted_keyboard.h"
#include "shell/frames.h"
#include "shell/menus.h"
#include "support/command_run.h"
#include "support/random_season.h"
#include "support/screen_text.h"
#include "support/season_fixture.h"

namespace {

using platform::Key;
using Clock = std::chrono::steady_clock;
namespace key = platform::key;
using shell::MenuCode;

constexpr double kLongWork = 0.3;  // work this long shows its progress
constexpr double kTooSlow = 1.0;   // no step should take longer

// Takes both ends from the caller, so one clock reading can close a stretch and open the next with
// no time lost between them, as Show does.
double Since(Clock::time_point start, Clock::time_point now) {
  return std::chrono::duration<double>(now - start).count();
}

// A scripted keyboard that notes when each key was handed over, when the
// program next presented the screen to wait for the user, and each time
// long work presented its progress in between.
class TimingKeyboard : public platform::ScriptedKeyboard {
 public:
  // Opens span 0 at construction, so the first screen's time includes what RunScript does before
  // the feature starts, such as opening the season. It also means spans_ is never empty, which the
  // calls to back() rely on.
  explicit TimingKeyboard(const platform::Screen& screen) : ScriptedKeyboard(screen) {
    LimitSnapshots(1);
    spans_.push_back(Span{Clock::now(), std::nullopt, 0, 0.0});
    last_ = spans_.back().start;
  }

  // The work between one key's delivery and the next time the program waits for the user. `end`
  // stays empty while that work runs, and `shows` counts the calls of Show in it.
  struct Span {
    Clock::time_point start;
    std::optional<Clock::time_point> end;
    int shows = 0;
    double still = 0.0;  // the longest stretch without the screen presented
  };

  // Closes the running span before asking the script for a key and opens the next one after, so
  // the time the script itself takes belongs to neither. If the base call throws because the keys
  // have run out, Delivered is skipped and no span is opened for a key that never came.
  platform::Key Wait() override {
    if (!pending_) {
      Presented();
    }
    pending_ = false;
    Key k = ScriptedKeyboard::Wait();
    Delivered();
    return k;
  }
  // Ends the span but hands over no key. The key comes later through Wait or Poll, which is why
  // pending_ is set and the new span is not opened here.
  void WaitPending() override {
    Presented();
    ScriptedKeyboard::WaitPending();
    pending_ = true;
  }
  // An empty poll changes nothing, so work that looks for a key now and then stays one span. A key
  // found here opens a new span, but the span before it gets no end from Poll: it has one only if
  // WaitPending came first.
  std::optional<Key> Poll() override {
    std::optional<Key> k = ScriptedKeyboard::Poll();
    if (k) {
      pending_ = false;
      Delivered();
    }
    return k;
  }
  // Ends one still stretch and begins another. With a span starting at 0 s, calls at 0.2 s and 0.9
  // s and the end at 1.0 s, the stretches are 0.2, 0.7 and 0.1 s, and `still` becomes 0.7. The
  // base call comes first, so its own time counts in the stretch before.
  void Show() override {
    ScriptedKeyboard::Show();
    const auto now = Clock::now();
    Span& span = spans_.back();
    ++span.shows;
    span.still = std::max(span.still, Since(last_, now));
    last_ = now;
  }
  // The feature has returned or the script has run out.
  void Finish() { Presented(); }

  // Span 0: from the start to the first screen; span k: after key k.
  const std::vector<Span>& Spans() const { return spans_; }

 private:
  // The first call ends the span and later ones leave it alone, so Finish can be called whether or
  // not a wait has already closed it. The stretch since the last Show is counted too; with no Show
  // at all, `still` is the whole length of the span.
  void Presented() {
    Span& span = spans_.back();
    if (span.end) {
      return;
    }
    span.end = Clock::now();
    span.still = std::max(span.still, Since(last_, *span.end));
  }
  // Starts the span of the key just handed over. last_ moves along with it, or the first still
  // stretch would reach back into the span before.
  void Delivered() {
    spans_.push_back(Span{Clock::now(), std::nullopt, 0, 0.0});
    last_ = spans_.back().start;
  }

  // True from WaitPending until the key it waited for is handed over; the span is already closed
  // in that time.
  bool pending_ = false;
  std::vector<Span> spans_;
  // When the current still stretch began: the start of the newest span or the last Show, whichever
  // is later.
  Clock::time_point last_;
};

// One line of the printout: its keys are pressed in a row and timed together. There must be at
// least one key, since RunScript works out the step's last span as first + count - 1, and an empty
// step would end before it began.
struct Step {
  std::string label;
  std::vector<Key> keys;
};

// Makes one key for each char and adds no Enter; the scripts join that on where a field needs it.
std::vector<Key> Typed(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) {
    keys.push_back(platform::CharKey(c));
  }
  return keys;
}

// Strings key lists together in order: Join({Typed("45"), {key::kEnter}}) gives the three keys 4,
// 5, Enter.
std::vector<Key> Join(std::initializer_list<std::vector<Key>> parts) {
  std::vector<Key> keys;
  for (const auto& part : parts) {
    keys.insert(keys.end(), part.begin(), part.end());
  }
  return keys;
}

// A negative count gives an empty list; cast to size_t without the clamp, it would ask for an
// enormous vector.
std::vector<Key> Times(const Key& k, int n) {
  return std::vector<Key>(static_cast<size_t>(std::max(n, 0)), k);
}

// One scripted visit of a screen: what starts it, its week, and the steps
// taken once it shows.
struct Script {
  std::string code;  // the menu code (or "menu"), for SKIP
  std::string title;
  // Empty when the feature list has no row for the code; TimeSeason passes over such a script,
  // because calling an empty std::function throws.
  std::function<void(shell::Context&)> entry;
  MenuCode menu_code = MenuCode::kNone;
  int16_t week = 0;
  std::vector<Step> steps;
};

// `progress` is kept so that the closing lists can tell long work that showed its progress box
// from work that didn't.
struct Slow {
  std::string what;
  double seconds;
  bool progress;
};

// Gathers the steps worth a look over all seasons of the run, for the lists printed at the end.
// The two tests are independent: 1.4 s without a Show goes into both lists, 1.4 s with three Shows
// only into `slow`, 0.5 s with none only into `unshown`, and 0.5 s with one into neither.
struct Report {
  std::vector<Slow> slow;       // over kTooSlow
  std::vector<Slow> unshown;    // over kLongWork without progress
  void Note(const std::string& what, double seconds, int shows) {
    if (seconds > kTooSlow) {
      slow.push_back({what, seconds, shows > 0});
    }
    if (seconds > kLongWork && shows == 0) {
      unshown.push_back({what, seconds, false});
    }
  }
};

// `shows` < 0: work without a screen (the command line).
void PrintLine(const std::string& label, double seconds, double still, int shows) {
  std::printf("    %-52s %7.3f s", label.c_str(), seconds);
  if (shows < 0) {
    std::printf("\n");
    return;
  }
  if (shows > 0) {
    std::printf("  progress x%d", shows);
  }
  // The two marks exclude each other: where nothing was shown, the still time would mostly repeat
  // the time already printed. A step of 2.0 s with four Shows and a longest stretch of 0.5 s
  // prints "progress x4  (still 0.50 s)".
  if (seconds > kLongWork && shows == 0) {
    std::printf("  NO PROGRESS");
  } else if (still > kLongWork) {
    std::printf("  (still %.2f s)", still);
  }
  std::printf("\n");
}

// Plays one script against a real feature. All keys are queued first, the feature then runs to its
// end or until the keys run out, and the spans the keyboard noted are matched to the steps
// afterwards, so printing never falls inside a measured time. The season is opened from its folder
// for each script, so a script sees the files as the ones before it left them.
void RunScript(const std::string& season_name,
               const std::filesystem::path& folder,
               const Script& script,
               Report& report) {
  platform::Screen screen;
  TimingKeyboard keyboard(screen);
  // Span k belongs to key k, and span 0 to the first screen, hence the start at 1. Steps of 1, 3
  // and 1 keys get the ranges 1-1, 2-4 and 5-5.
  std::vector<std::pair<size_t, size_t>> ranges;  // each step's keys, 1-based spans
  size_t next = 1;
  for (const Step& step : script.steps) {
    for (const Key& k : step.keys) {
      keyboard.Add(k);
    }
    ranges.push_back({next, next + step.keys.size() - 1});
    next += step.keys.size();
  }
  // The context is built after the keyboard on purpose of the measure: its span 0 is already
  // running, so opening the season counts towards the first screen.
  shell::Context ctx{screen, keyboard, data::Season::Open(folder)};
  ctx.MenuCode = script.menu_code;
  ctx.SelectedWeek = script.week;
  // What the program's run sets up: counters shown, big reads under the box.
  shell::ShowProgressOn(&keyboard);
  shell::WatchLongReads(ctx);
  bool returned = false;
  // There are two ordinary ways out: the feature returns, or the keyboard throws ScriptEnded
  // because the feature still wants keys. `returned` keeps them apart for the steps that weren't
  // reached. Other exceptions are not caught and end the run.
  try {
    script.entry(ctx);
    returned = true;
  } catch (const platform::ScriptEnded&) {
  }
  // A feature that returns never waits again, so without this the span of its last key would have
  // no end, and leaving the screen would be reported as not reached.
  keyboard.Finish();
  // The keyboard is a local of this function, so the pointer given to ShowProgressOn has to be
  // taken back before it goes out of scope.
  shell::ShowProgressOn(nullptr);
  ctx.season.options().long_read = {};

  std::printf("  %-5s %s\n", script.code.c_str(), script.title.c_str());
  const auto& spans = keyboard.Spans();
  // Turns a range of spans into one printed line and one entry for the report. Times run from the
  // first key's delivery to the end of the last key's work; `shows` adds up over the keys, while
  // `still` is the longest stretch within a single key's span.
  auto line = [&](const std::string& label, size_t first, size_t last) {
    // The step's last span is missing when its last key was never asked for, which happens if the
    // feature returned early or failed to wait. Such a step prints no time and is left out of the
    // report.
    if (last >= spans.size() || !spans[last].end) {
      std::printf("    %-52s (not reached%s)\n", label.c_str(),
                  returned ? ": the screen had returned" : "");
      return;
    }
    double still = 0.0;
    int shows = 0;
    for (size_t i = first; i <= last; ++i) {
      still = std::max(still, spans[i].still);
      shows += spans[i].shows;
    }
    const double seconds = Since(spans[first].start, *spans[last].end);
    PrintLine(label, seconds, still, shows);
    report.Note(season_name + ": " + script.code + " " + script.title + ": " + label, seconds,
                shows);
  };
  line("first screen", 0, 0);
  for (size_t s = 0; s < script.steps.size(); ++s) {
    line(script.steps[s].label, ranges[s].first, ranges[s].second);
  }
  // Shows what was on the screen when the script stopped, which tells whether the keys led where
  // the labels say. Rows count from 1.
  if (std::getenv("TIMING_SCREEN") != nullptr) {
    for (int row = 1; row <= platform::kRows; ++row) {
      std::printf("      |%s|\n", platform::RowText(screen, row).c_str());
    }
  }
  // Output sent to a file or pipe is held in a buffer; flushing after each script lets a long run
  // be followed and keeps the finished times if a later script aborts.
  std::fflush(stdout);
}

// Returns null for a code without a row, which leaves the script's entry empty and makes
// TimeSeason pass over it. RowOf can't do the same, as it must return a reference, so it aborts.
shell::FeatureEntry EntryOf(MenuCode code) {
  for (const shell::MenuRow& row : app::Features()) {
    if (row.code == code) {
      return row.entry;
    }
  }
  return nullptr;
}

// The Trends script keeps this reference and uses it when it runs, well after Scripts has
// returned, so the rows of app::Features() must outlive the scripts.
const shell::MenuRow& RowOf(MenuCode code) {
  for (const shell::MenuRow& row : app::Features()) {
    if (row.code == code) {
      return row;
    }
  }
  std::abort();
}

// Builds the script of a feature that has its own menu row. The code's number becomes the text
// SKIP is compared with, so scripts sharing a code, such as the Write to File ones, are left out
// together.
Script Feature(MenuCode code,
               std::string title,
               int16_t week,
               std::vector<Step> steps) {
  Script s;
  s.code = std::to_string(shell::CodeNumber(code));
  s.title = std::move(title);
  s.entry = EntryOf(code);
  s.menu_code = code;
  s.week = week;
  s.steps = std::move(steps);
  return s;
}

// Every screen's script. `letter` is a letter many names of the season's
// team list start with, `name` one team of the list (for the command line),
// `pages` about the number of Down keys from a ranking's first page to its
// last.
std::vector<Script> Scripts(char letter, int pages) {
  // A letter jump is simply this character pressed in a picker, so the letter has to suit the team
  // list of the season being timed.
  const Key jump = platform::CharKey(letter);
  const Key other = platform::CharKey(letter == 't' ? 'o' : 'z');
  // Labels are text for the printout and nothing checks them: if a key leads somewhere else, its
  // time still appears under the label. The keys here and below therefore have to be kept in step
  // with the screens.
  const std::vector<Step> paging = {{"Down (next page)", {key::kDown}},
                                    {"Down (next page)", {key::kDown}},
                                    {"Up (page before)", {key::kUp}},
                                    {"Esc (leave)", {key::kEsc}}};
  auto week_view = [&](MenuCode code, std::string title) {
    return Feature(code, std::move(title), 8, paging);
  };
  // The three ways of adding a game differ in one extra Enter for the surface question: ten steps
  // without it, eleven with it. Leaving that Enter out would put the final Esc on the surface
  // question instead of on the screen to be left.
  auto add_game = [&](MenuCode code, std::string title, bool surface) {
    std::vector<Step> steps = {
        {"letter jump (home picker)", {jump}},
        {"other letter (no name: stays)", {other}},
        {"Tab (a page on)", {key::kTab}},
        {"Down", {key::kDown}},
        {"Up", {key::kUp}},
        {"Enter (home chosen: away picker)", {key::kEnter}},
        {"letter jump (away picker)", {jump}},
        {"Down", {key::kDown}}};
    if (surface) {
      steps.push_back({"Enter (away chosen: surface)", {key::kEnter}});
      steps.push_back({"Enter (surface: game appended)", {key::kEnter}});
    } else {
      steps.push_back({"Enter (away chosen: game appended)", {key::kEnter}});
    }
    steps.push_back({"Esc (leave)", {key::kEsc}});
    return Feature(code, std::move(title), 8, steps);
  };
  // The run to the end is a single step of `pages` keys, so its time is the sum over all those
  // pages and can pass the limits though each page is quick. The Up after it times paging back
  // from the far end of the list.
  const std::vector<Step> ranking_pages = {
      {"Down (next page)", {key::kDown}},
      {"Up (page before)", {key::kUp}},
      {"Down x" + std::to_string(pages) + " (to the end)", Times(key::kDown, pages)},
      {"Up (at the end: page before)", {key::kUp}},
      {"Esc (leave)", {key::kEsc}}};

  // The order matters: the scripts run in this sequence on one season folder, and several of them
  // store, add, delete or rename. Moving one changes the data the later ones are timed on.
  std::vector<Script> scripts;
  {
    // The menu bar to the Lines pull-down, View Lines, the week chooser.
    Script s;
    // Built by hand because the menu bar is no feature with a row of its own; its menu code stays
    // kNone and its week 0.
    s.code = "menu";
    s.title = "menu bar, pull-down and week chooser";
    s.entry = [](shell::Context& ctx) { shell::MainMenuBar(ctx, app::Features()); };
    s.steps = {{"Right (Lines)", {key::kRight}},
               {"Enter (pull-down)", {key::kEnter}},
               {"Enter (View Lines: week chooser)", {key::kEnter}},
               {"Down Down Right (week 11)", {key::kDown, key::kDown, key::kRight}},
               {"Enter (week 11's lines)", {key::kEnter}},
               {"Esc (back to the bar)", {key::kEsc}}};
    scripts.push_back(s);
    Script t;
    t.code = "menu";
    t.title = "Trends week chooser, F1 (all games)";
    const shell::MenuRow& row = RowOf(MenuCode::kFavoriteVsUnderdog);
    // `row` is itself a reference, so the capture refers to the row in the feature list and not to
    // a local that ends with this block. The script keeps the code "menu", so skipping the
    // Favorite VS Underdog code doesn't drop it.
    t.entry = [&row](shell::Context& ctx) { shell::TrendsWeekSelector(ctx, row); };
    t.menu_code = MenuCode::kFavoriteVsUnderdog;
    t.steps = {{"Down Right", {key::kDown, key::kRight}},
               {"F1 (every game: the report)", {key::kF1}},
               {"key (leave)", {key::kEsc}}};
    scripts.push_back(t);
  }
  scripts.push_back(week_view(MenuCode::kViewSchedule, "View Schedule"));
  scripts.push_back(add_game(MenuCode::kAddRegularGame, "Add Regular Game", false));
  scripts.push_back(add_game(MenuCode::kAddNeutGame, "Add NEUT Game", true));
  scripts.push_back(add_game(MenuCode::kAddBowlGame, "Add BOWL Game", true));
  // The box is first answered with N and then opened again for Y, so that refusing and deleting
  // are timed apart. The deletion is real and stays in the season for the scripts that follow.
  scripts.push_back(Feature(MenuCode::kDeleteGame, "Delete Game", 8,
                            {{"Down (next game)", {key::kDown}},
                             {"Up (game before)", {key::kUp}},
                             {"Down, Enter (the Y/N box)", {key::kDown, key::kEnter}},
                             {"N (kept)", {platform::CharKey('n')}},
                             {"Enter (the Y/N box)", {key::kEnter}},
                             {"Y (deleted, week read again)", {platform::CharKey('y')}},
                             {"Esc (leave)", {key::kEsc}}}));
  scripts.push_back(week_view(MenuCode::kViewLines, "View Lines"));
  // Goes through both ways of entering lines: one chosen game, then the F10 pass over the games.
  // The pass stores twice in separate steps, so a first store that costs more than the next one
  // can be seen.
  scripts.push_back(Feature(
      MenuCode::kEnterLines, "Enter Lines", 8,
      {{"Down (next game)", {key::kDown}},
       {"Enter (favourite box)", {key::kEnter}},
       {"Right (the other team)", {key::kRight}},
       {"Enter (line box)", {key::kEnter}},
       {"7 Enter (line stored)", Join({Typed("7"), {key::kEnter}})},
       {"N (no line: GAMEINFO.CSV)", {platform::CharKey('n')}},
       {"F10 (every game: favourite box)", {key::kF10}},
       {"Enter Enter (line box)", {key::kEnter}},
       {"3 Enter (first line stored)", Join({Typed("3"), {key::kEnter}})},
       {"Enter, 4 Enter (second line stored)", Join({{key::kEnter}, Typed("4"), {key::kEnter}})},
       {"Esc (pass ended)", {key::kEsc}},
       {"Esc (leave)", {key::kEsc}}}));
  // Two totals are stored one after the other, the second with a decimal point; the digits and the
  // Enter that stores them are one step.
  scripts.push_back(Feature(MenuCode::kEnterTotals, "Enter Totals", 8,
                            {{"Down (next game)", {key::kDown}},
                             {"Enter (total field)", {key::kEnter}},
                             {"45 Enter (total stored)", Join({Typed("45"), {key::kEnter}})},
                             {"Enter, 52.5 Enter (next total stored)",
                              Join({{key::kEnter}, Typed("52.5"), {key::kEnter}})},
                             {"Esc (leave)", {key::kEsc}}}));
  scripts.push_back(week_view(MenuCode::kViewScores, "View Scores"));
  scripts.push_back(Feature(
      MenuCode::kEnterScores, "Enter Scores", 8,
      {{"Down (next game)", {key::kDown}},
       {"Up (game before)", {key::kUp}},
       {"Enter (score fields)", {key::kEnter}},
       {"24 Enter 17 Enter (scores stored)",
        Join({Typed("24"), {key::kEnter}, Typed("17"), {key::kEnter}})},
       {"Enter, Esc (fields left: nothing stored)", {key::kEnter, key::kEsc}},
       {"Esc (leave)", {key::kEsc}}}));
  scripts.push_back(Feature(MenuCode::kViewTeams, "View Teams", 0,
                            {{"letter jump", {jump}},
                             {"Tab (a page on)", {key::kTab}},
                             {"Down", {key::kDown}},
                             {"Enter (the team's sheet)", {key::kEnter}},
                             {"Down (next page)", {key::kDown}},
                             {"F1 (season totals)", {key::kF1}},
                             {"key (the sheet again)", {key::kEsc}},
                             {"Right (next team)", {key::kRight}},
                             {"Left (team before)", {key::kLeft}},
                             {"Esc (leave)", {key::kEsc}}}));
  scripts.push_back(Feature(MenuCode::kPredictWinners, "Predict Winners", 8,
                            {{"Enter (next game)", {key::kEnter}},
                             {"Down (next game)", {key::kDown}},
                             {"Up (game before)", {key::kUp}},
                             {"Esc (leave)", {key::kEsc}}}));
  // Esc stands twice at the end because the first one closes the weekly totals and the second
  // leaves the list. The totals are a step of their own, apart from the cost of the list.
  auto with_f1 = [&](MenuCode code, std::string title) {
    return Feature(code, std::move(title), 8,
                   {{"Down (next page)", {key::kDown}},
                    {"Up (page before)", {key::kUp}},
                    {"F1 (weekly totals)", {key::kF1}},
                    {"key (the list again)", {key::kEsc}},
                    {"Esc (leave)", {key::kEsc}}});
  };
  scripts.push_back(Feature(MenuCode::kQuickPredict, "QUICK Predict", 8,
                            {{"Down (next page)", {key::kDown}},
                             {"Up (page before)", {key::kUp}},
                             {"Esc (leave)", {key::kEsc}}}));
  scripts.push_back(Feature(MenuCode::kGameMatchUps, "Game Match-UPS", 8,
                            {{"Down (next page)", {key::kDown}},
                             {"Right (next game)", {key::kRight}},
                             {"Left (game before)", {key::kLeft}},
                             {"Esc (leave)", {key::kEsc}}}));
  scripts.push_back(with_f1(MenuCode::kCheckPredictions, "Check Predictions"));
  scripts.push_back(with_f1(MenuCode::kPowerPicks, "** POWER PICKS **"));
  // Both side views, F1 and F2, need an Esc of their own before the one that leaves. With one too
  // few, the keys after it would go to the wrong view and the last step would not leave the
  // screen.
  scripts.push_back(Feature(MenuCode::kMarginPicks, "Margin Picks", 8,
                            {{"Down (next page)", {key::kDown}},
                             {"F1 (ratings table)", {key::kF1}},
                             {"Down (next page)", {key::kDown}},
                             {"Esc (the picks again)", {key::kEsc}},
                             {"F2 (over/under view)", {key::kF2}},
                             {"Esc (the picks again)", {key::kEsc}},
                             {"Esc (leave)", {key::kEsc}}}));
  scripts.push_back(Feature(MenuCode::kSeasonRecord, "Season Record", 0,
                            {{"Down", {key::kDown}},
                             {"Enter (the method's weeks)", {key::kEnter}},
                             {"Esc (back)", {key::kEsc}},
                             {"F2", {key::kF2}},
                             {"Esc (back)", {key::kEsc}},
                             {"Esc (leave)", {key::kEsc}}}));
  scripts.push_back(Feature(MenuCode::kTotalPicks, "Total Picks", 8, paging));
  scripts.push_back(Feature(MenuCode::kWeekBoard, "Week Board", 8,
                            {{"PgDn (next page)", {key::kPgDn}},
                             {"Up (game before)", {key::kUp}},
                             {"F3 (the week frozen)", {key::kF3}},
                             {"key (the board again)", {key::kEnter}},
                             {"Esc (leave)", {key::kEsc}}}));
  // Runs the two trend reports for one week and again for week 17, labelled as every game, to set
  // a week's cost beside a whole season's. Both weeks share a menu code, so SKIP drops them
  // together.
  for (int16_t week : {8, 17}) {
    const std::string of = week == 17 ? " (every game)" : " (week 8)";
    scripts.push_back(Feature(MenuCode::kFavoriteVsUnderdog, "Favorite VS Underdog" + of, week,
                              {{"key (leave)", {key::kEsc}}}));
    scripts.push_back(Feature(MenuCode::kHomeVsAway, "Home VS Away" + of, week,
                              {{"key (leave)", {key::kEsc}}}));
  }
  // Both bounds are typed in one step, so the time covers filling in the two fields as well as
  // making the report.
  scripts.push_back(Feature(
      MenuCode::kLineReport, "Line Report", 0,
      {{"-7 Enter 7 Enter (the report)", Join({Typed("-7"), {key::kEnter}, Typed("7"),
                                               {key::kEnter}})},
       {"key (leave)", {key::kEsc}}}));
  scripts.push_back(Feature(MenuCode::kTeamReport, "Team Report", 0, ranking_pages));
  scripts.push_back(Feature(MenuCode::kPowerRankings, "Power Rankings", 0, ranking_pages));
  scripts.push_back(
      Feature(MenuCode::kSuperPowerRankings, "Super Power Rankings", 0, ranking_pages));
  scripts.push_back(Feature(MenuCode::kConferenceReport, "Conference Report", 0,
                            {{"key (leave)", {key::kEsc}}}));
  // The steps count on the menu cursor staying where the last form left it. From Delete Team, four
  // Ups pass Team Surface, Team Conference and Rename Team and reach Add Team, and one more
  // reaches New Season. A row added to or moved in that menu shifts these counts. The rename,
  // conference and added team are carried out, so later scripts and the command line work on the
  // changed team list.
  scripts.push_back(Feature(
      MenuCode::kSetupProgram, "Setup Program", 0,
      {{"Down (Rename Team)", {key::kDown}},
       {"Enter (team picker)", {key::kEnter}},
       {"letter jump", {jump}},
       {"Enter (name form)", {key::kEnter}},
       {"Zz F10 (renamed: game file rewritten)", Join({Typed("Zz"), {key::kF10}})},
       {"key (notice gone: summary again)", {platform::CharKey('x')}},
       {"Down (Team Conference)", {key::kDown}},
       {"Enter, letter, Enter (conference form)", {key::kEnter, jump, key::kEnter}},
       {"2 F10 (the Y/N: games named counted)", Join({Typed("2"), {key::kF10}})},
       {"Y (conference set in its games)", {platform::CharKey('y')}},
       {"key (notice gone)", {platform::CharKey('x')}},
       {"Down (Team Surface)", {key::kDown}},
       {"Enter, letter, Enter (surface form)", {key::kEnter, jump, key::kEnter}},
       {"F10 (surface set)", {key::kF10}},
       {"key (notice gone)", {platform::CharKey('x')}},
       {"Down (Delete Team)", {key::kDown}},
       {"Enter, letter, Enter (Y/N)", {key::kEnter, jump, key::kEnter}},
       {"Y (refused: the team has games)", {platform::CharKey('y')}},
       {"key (notice gone)", {platform::CharKey('x')}},
       {"Up x4 (Add Team)", Times(key::kUp, 4)},
       {"Enter (add form)", {key::kEnter}},
       {"name F10 (added)", Join({Typed("Qqnew Team"), {key::kF10}})},
       {"key (notice gone)", {platform::CharKey('x')}},
       {"Up (New Season)", {key::kUp}},
       {"Enter (new season form)", {key::kEnter}},
       {"F10 (the season after, made)", {key::kF10}},
       {"N (not switched)", {platform::CharKey('n')}},
       {"Esc (leave)", {key::kEsc}}}));
  scripts.push_back(Feature(MenuCode::kPrintScoreSheet, "Print Score Sheet", 8,
                            {{"key (leave)", {key::kEsc}}}));
  // Ends by storing a score through the game's entry, so the step's time includes reading the list
  // again afterwards.
  scripts.push_back(Feature(MenuCode::kMissingData, "Missing Data", 8,
                            {{"PgDn", {key::kPgDn}},
                             {"PgUp", {key::kPgUp}},
                             {"Down", {key::kDown}},
                             {"Enter (the game's entry)", {key::kEnter}},
                             {"21 Enter 14 Enter (stored, the list read again)",
                              Join({Typed("21"), {key::kEnter}, Typed("14"), {key::kEnter}})},
                             {"Esc (leave)", {key::kEsc}}}));
  // Builds one Write to File script: `downs` is how far the wanted row lies below the first, and
  // `options` the keys for its questions. Optional steps are left out, not added empty, because a
  // step without keys has no span. The games CSV (0, none) gets three steps, Power Picks (4, "8"
  // and Enter) five.
  auto write = [&](std::string title, int downs, std::vector<Key> options) {
    std::vector<Step> steps;
    if (downs > 0) {
      steps.push_back({"Down x" + std::to_string(downs), Times(key::kDown, downs)});
    }
    steps.push_back({"Enter (chosen)", {key::kEnter}});
    if (!options.empty()) {
      steps.push_back({"options Enter (file name)", options});
    }
    steps.push_back({"Enter (written)", {key::kEnter}});
    steps.push_back({"key (leave)", {key::kEsc}});
    return Feature(MenuCode::kWriteToFile, "Write to File: " + std::move(title), 0, steps);
  };
  scripts.push_back(write("games CSV", 0, {}));
  scripts.push_back(write("team list CSV", 1, {}));
  scripts.push_back(write("QUICK Predict", 2, Join({Typed("8"), {key::kEnter}})));
  scripts.push_back(write("Power Picks", 4, Join({Typed("8"), {key::kEnter}})));
  scripts.push_back(write("Favorite VS Underdog", 5, {key::kEnter}));
  scripts.push_back(write("Team Report", 8, {}));
  scripts.push_back(write("Super Power Rankings", 10, {}));
  return scripts;
}

// True when the comma-separated `list` names `item`.
bool Listed(const std::string& list, const std::string& item) {
  // The commas around both sides make it match whole items: "8" is not found in "18,19", since
  // ",18,19," holds no ",8,". Spaces are not trimmed, so "18, 19" doesn't name "19". An empty list
  // names no code.
  return ("," + list + ",").find("," + item + ",") != std::string::npos;
}

// The command line's reports, export and import, in process.
void TimeCommandLine(const std::string& season_name,
                     const testing_support::TempSeason& season,
                     const std::string& team,
                     const std::string& skip,
                     Report& report) {
  const std::string dir = season.dir().string();
  // The exported files go beside the season folder, not into it, so they don't become part of the
  // season being timed. The folder is removed at the end.
  const std::filesystem::path scratch = season.dir().parent_path() / "timing-out";
  std::filesystem::create_directories(scratch);
  const std::string games_csv = (scratch / "games.csv").string();
  // Runs one command in process and prints its time. Longer labels are cut to 49 characters and
  // three dots, exactly the 52 of the printed column. A failing command doesn't stop the run: its
  // exit status joins the label and the first line of its error text is printed below.
  auto time = [&](const std::vector<std::string>& args, bool show_out = false) {
    std::vector<std::string> full = {"--season", dir};
    full.insert(full.end(), args.begin(), args.end());
    std::string label;
    for (const std::string& a : args) {
      label += (label.empty() ? "" : " ") + a;
    }
    if (label.size() > 52) {
      label = label.substr(0, 49) + "...";
    }
    const auto start = Clock::now();
    const testing_support::CommandRun run = testing_support::RunCli(full);
    const double seconds = Since(start, Clock::now());
    PrintLine(label + (run.status == 0 ? "" : " [exit " + std::to_string(run.status) + "]"),
              seconds, 0.0, -1);
    if (run.status != 0) {
      std::printf("      %s\n", run.err.substr(0, run.err.find('\n')).c_str());
    }
    if (show_out) {
      // Shows at most ten lines of the output, cut to 100 characters; the text was collected by
      // the run, so printing it costs no measured time.
      std::istringstream lines(run.out);
      int shown = 0;
      for (std::string text; shown < 10 && std::getline(lines, text); ++shown) {
        std::printf("      %s\n", text.substr(0, 100).c_str());
      }
    }
    // The command line has no screen to show progress on.
    report.Note(season_name + ": command line " + label, seconds, 1);
    std::fflush(stdout);
  };
  std::printf("  command line\n");
  struct ReportRun {
    std::string code;  // the screen the report shares its work with
    std::vector<std::string> args;
  };
  // The codes let SKIP leave out a report together with the screen that does the same work. The
  // export and import further down have no code and are left out only with "cli".
  const std::vector<ReportRun> reports = {
      {"34", {"report", "rankings"}},
      {"35", {"report", "super-rankings"}},
      {"33", {"report", "team-report"}},
      {"11", {"report", "quick", "--week", "8"}},
      {"16", {"report", "check", "--week", "8"}},
      {"17", {"report", "power-picks", "--week", "8"}},
      {"30", {"report", "fav-dog"}},
      {"31", {"report", "home-away", "--week", "8"}},
      {"32", {"report", "lines", "--low", "-7", "--high", "7"}},
      {"36", {"report", "conferences"}},
      {"37", {"report", "team", "--team", team}},
      {"37", {"report", "team", "--team", team, "--format", "csv"}},
      {"19", {"report", "season-record"}},
      {"18", {"report", "margin-picks", "--week", "8"}},
      {"18", {"report", "margin-ratings"}},
      {"20", {"report", "total-picks", "--week", "8"}},
  };
  for (const ReportRun& r : reports) {
    if (!Listed(skip, r.code)) {
      time(r.args);
    }
  }
  time({"export", "teams", (scratch / "teams.csv").string()});
  time({"export", "games", games_csv});
  // The export names teams the list lacks and games twice; --skip-bad
  // leaves those rows out, as a user would.
  time({"import", "--dry-run", "--skip-bad", games_csv}, true);
  // One game changed since the export: the import puts it back.
  auto games = data::Season::Open(season.dir()).ReadGames();
  // Skipped when the games can't be read or there are none, as there is then no middle game to
  // change.
  if (games && !games->empty()) {
    const data::GameRecord& seen = (*games)[games->size() / 2];
    data::GameRecord changed = seen;
    // The remainder keeps the new score below 60 and it never equals the old one: 24 becomes 25,
    // and 59 becomes 0. The import that follows so has a real difference to find. The middle game
    // has index size / 2, and the record number passed on is one higher, counting from 1.
    changed.Score1 = static_cast<int16_t>((changed.Score1 + 1) % 60);
    (void)testing_support::StoreScores(data::Season::Open(season.dir()),
                                       static_cast<int32_t>(games->size() / 2 + 1), seen, changed);
  }
  // The same file is imported twice: the first run meets the changed score, the second a season
  // the first has already been through.
  time({"import", "--skip-bad", games_csv}, true);
  time({"import", "--skip-bad", games_csv}, true);
  std::filesystem::remove_all(scratch);
}

// Times one season: the screens first, then the command line, which therefore reads the files as
// the screen scripts left them. `team` has to be a name those scripts don't change.
void TimeSeason(const std::string& name,
                const testing_support::TempSeason& season,
                char letter,
                int team_count,
                const std::string& team,
                const std::string& skip,
                Report& report) {
  std::printf("%s\n", name.c_str());
  // Rounds up: 10,000 teams give 834 and 110,000 give 9,167. With at least one team the result is
  // 1 or more, so the step that pages to the end always has a key.
  const int pages = (team_count + 11) / 12;
  for (const Script& script : Scripts(letter, pages)) {
    if (Listed(skip, script.code) || !script.entry) {
      continue;
    }
    RunScript(name, season.dir(), script, report);
  }
  if (!Listed(skip, "cli")) {
    TimeCommandLine(name, season, team, skip, report);
  }
}

// Fills surface and conference from the position in the list, so the records are the same on each
// run: surfaces alternate 1, 2, and conferences go from 1 to 9 and start again.
std::vector<data::TeamRecord> TeamRecords(const std::vector<data::NameText>& names) {
  std::vector<data::TeamRecord> teams;
  for (size_t i = 0; i < names.size(); ++i) {
    data::TeamRecord team;
    team.TeamName = names[i];
    team.HomeSurface = static_cast<int16_t>(1 + i % 2);
    team.Conference = static_cast<int16_t>(1 + i % 9);
    teams.push_back(team);
  }
  return teams;
}

// GAMEINFO.CSV as an imported season has it: every game with a line has its
// closing total and opening line, one game in fifty is marked without one.
void WriteGameInfo(const testing_support::TempSeason& season,
                   const std::vector<data::GameRecord>& games) {
  // A fixed seed gives the same file on each run, so times can be compared between runs.
  std::mt19937 rng(5);
  std::string text(data::kGameInfoHeader);
  text += '\n';
  std::set<std::tuple<int16_t, std::string, std::string>> seen;
  for (const data::GameRecord& g : games) {
    std::string a(g.Team1.Trimmed());
    std::string b(g.Team2.Trimmed());
    // The two names are put in order before the lookup, so A against B and B against A in one week
    // count as the same game. Only the first of them gets a row.
    if (!seen.insert({g.Week, std::min(a, b), std::max(a, b)}).second) {
      continue;
    }
    const bool no_line = rng() % 50 == 0;
    // Both kinds of row have six fields: a game without a line ends in "1,,", one with a line
    // leaves the mark blank and fills in a total from 30.5 to 69.5 and the opening line. Names are
    // written without quotes, so they must not hold a comma.
    text += std::to_string(g.Week) + "," + a + "," + b + "," + (no_line ? "1" : "") + ",";
    if (!no_line) {
      text += std::to_string(30 + rng() % 40) + ".5," + std::to_string(g.Line + 0.5f);
    } else {
      text += ",";
    }
    text += "\n";
  }
  season.WriteBytes("GAMEINFO.CSV", std::vector<uint8_t>(text.begin(), text.end()));
}

// Prints the steps in the order they were timed, not by length.
void PrintList(const char* title, const std::vector<Slow>& list) {
  std::printf("%s: %zu\n", title, list.size());
  for (const Slow& s : list) {
    std::printf("  %7.3f s  %s%s\n", s.seconds, s.what.c_str(),
                s.progress ? "" : "  (no progress box)");
  }
}

}  // namespace

// The optional arguments go by position. A number that can't be read becomes 0, as atoi does, and
// TEAMS must give at least eight teams, since the eighth is read below without a check.
int main(int argc, char** argv) {
  const int teams = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int games = argc > 2 ? std::atoi(argv[2]) : 1000000;
  // "-" stands for an empty list, so that COPIES and SEASONS can be given without skipping
  // anything.
  const std::string skip = argc > 3 && std::string(argv[3]) != "-" ? argv[3] : "";
  const int copies = argc > 4 ? std::atoi(argv[4]) : 100000;
  const std::string seasons = argc > 5 ? argv[5] : "random,tied,dupes,crowded";
  // All seasons below are made from this one, which stays unchanged. Each has its own TempSeason,
  // so what the scripts do to one season doesn't reach the next.
  const auto random = testing_support::MakeRandomSeason(11, teams, games);
  // A team the Setup Program script leaves as it is.
  const std::string listed_team(random.teams[7].Trimmed());
  Report report;

  if (Listed(seasons, "random")) {
    testing_support::TempSeason season;
    season.WriteTeams(TeamRecords(random.teams));
    season.WriteGames(random.games);
    WriteGameInfo(season, random.games);
    TimeSeason("random season (GAMEINFO.CSV row for every game)", season, 't', teams,
               listed_team, skip, report);
  }
  if (Listed(seasons, "tied")) {
    // Every game a 7-7 tie: every rating is 100, and the sort sees one long tie.
    testing_support::TempSeason season;
    season.WriteTeams(TeamRecords(random.teams));
    std::vector<data::GameRecord> tied = random.games;
    for (data::GameRecord& game : tied) {
      game.Score1 = 7;
      game.Score2 = 7;
    }
    season.WriteGames(tied);
    TimeSeason("every game tied", season, 't', teams, listed_team, skip, report);
  }
  if (Listed(seasons, "dupes")) {
    // Each name stands ten times in the team list, and names start with
    // every letter, so the pickers' letter jumps land all over the list.
    const int distinct = std::max(1, teams / 10);
    std::vector<data::NameText> names;
    for (int i = 0; i < teams; ++i) {
      // With 10,000 teams there are 1,000 distinct names; entry 27 is "Bville 27", and so are
      // entries 1027, 2027 and on to 9027. The lower bound of 1 on `distinct` keeps this remainder
      // defined for fewer than ten teams.
      const int k = i % distinct;
      names.push_back(data::NameText::From(std::string(1, static_cast<char>('A' + k % 26)) +
                                           "ville " + std::to_string(k)));
    }
    // Finds a team's place in the random list by its trimmed name. emplace keeps the first place
    // if a name occurs twice.
    std::map<std::string, int> index;
    for (size_t i = 0; i < random.teams.size(); ++i) {
      index.emplace(std::string(random.teams[i].Trimmed()), static_cast<int>(i));
    }
    std::vector<data::GameRecord> dupes = random.games;
    for (data::GameRecord& game : dupes) {
      // Renames both sides of each game to match the new list, so the games still belong to listed
      // teams. Ten old teams fall together under one new name, and a name the list doesn't have is
      // left as it is.
      for (data::NameText* team : {&game.Team1, &game.Team2}) {
        const auto it = index.find(std::string(team->Trimmed()));
        if (it != index.end()) {
          *team = names[static_cast<size_t>(it->second)];
        }
      }
    }
    testing_support::TempSeason season;
    season.WriteTeams(TeamRecords(names));
    season.WriteGames(dupes);
    TimeSeason("each name ten times", season, 'm', teams, std::string(names[3].Trimmed()),
               skip, report);
  }
  // Entry 1 is the team that gets copied, hence the need for two teams.
  if (Listed(seasons, "crowded") && copies > 0 && teams >= 2) {
    // One name stands `copies` more times, spread through the list, and
    // every tenth game names it, one in a thousand on both sides.
    std::mt19937 rng(12);
    const std::vector<data::TeamRecord> team_records = TeamRecords(random.teams);
    const data::NameText crowded = random.teams[1];
    // One flag for each entry of the final list: 10,000 teams and 100,000 copies give 110,000
    // flags, of which 100,000 are set. Shuffling the flags spreads the copies while the original
    // teams keep their order.
    std::vector<bool> is_copy(team_records.size() + static_cast<size_t>(copies), false);
    std::fill(is_copy.begin(), is_copy.begin() + copies, true);
    std::shuffle(is_copy.begin(), is_copy.end(), rng);
    std::vector<data::TeamRecord> crowded_records;
    size_t next = 0;
    for (bool copy : is_copy) {
      // `next` moves on only for a cleared flag, and there are exactly as many of those as
      // original teams, so it can't run past the end. The crowded name then stands copies + 1
      // times.
      crowded_records.push_back(copy ? team_records[1] : team_records[next++]);
    }
    std::vector<data::GameRecord> crowded_games = random.games;
    // Of 1,000,000 games, 100,000 get the name as Team2, and 100 of those get it as Team1 as well.
    for (size_t g = 0; g < crowded_games.size(); g += 10) {
      crowded_games[g].Team2 = crowded;
      if (g % 10000 == 0) {
        crowded_games[g].Team1 = crowded;
      }
    }
    testing_support::TempSeason season;
    season.WriteTeams(crowded_records);
    season.WriteGames(crowded_games);
    // The longer list's size is passed, not `teams`, so that the paging step has enough keys to
    // reach the end.
    TimeSeason("one name many times", season, 't', static_cast<int>(crowded_records.size()),
               listed_team, skip, report);
  }
  std::printf("\n");
  // Both lists cover all seasons that ran, and a step can stand in both. The exit status is 0
  // however long the steps took.
  PrintList("steps over 1 s", report.slow);
  PrintList("steps over 0.3 s without the progress box", report.unshown);
  return 0;
}

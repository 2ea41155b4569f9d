/*
 * Checks how a total is read from and shown in its field, then plays keys into EnterTotals and
 * compares what reaches the game info file. RunKeys writes the same three games for each run, adds
 * the closing Esc and loads the table back from disk, so the tests see what was saved. The Outcome
 * it returns also carries the harness, whose snapshots and beeps are read afterwards. Rice-Duke's
 * row holds a mark and an opening line beside its total, which shows whether an edit disturbs its
 * neighbours.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/game_info.h"
#include "platform/keys.h"
#include "schedule/schedule.h"
#include "schedule/total_entry.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"

namespace schedule {
namespace {

using testing_support::MakeGame;
using testing_support::ScreenHarness;
using testing_support::TempSeason;
namespace key = platform::key;

// A blank field is a valid answer meaning no total, so it gives no value and no refusal, while "0"
// gives no value and is refused. Callers need both members to tell the two apart. Blanks between
// digits are skipped, so " 4 7 " reads as 47, and 200 itself is still accepted.
TEST(TotalFromField, ReadsBlankNumbersAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool refused;
    std::optional<float> total;
  };
  const Case kCases[] = {
      {"", false, std::nullopt},   {"     ", false, std::nullopt}, {"52.5", false, 52.5f},
      {" 4 7 ", false, 47.0f},     {"200", false, 200.0f},         {".5", false, 0.5f},
      {"0", true, std::nullopt},   {"200.5", true, std::nullopt},  {"-45", true, std::nullopt},
      {"4-5", true, std::nullopt}, {"45.5.", true, std::nullopt},  {".", true, std::nullopt},
      {"-", true, std::nullopt}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const TypedTotal typed = TotalFromField(c.text);
    EXPECT_EQ(typed.refused, c.refused);
    EXPECT_EQ(typed.total, c.total);
  }
  struct Opening {
    std::optional<float> total;
    const char* text;
    bool exact;
  };
  // The width is five cells. 123.25 needs six, so it loses a decimal and is no longer exact. No
  // total and -3 both open blank, and only the exact flag tells that the second hides a stored
  // figure.
  const Opening kOpenings[] = {{52.5f, "52.5", true},     {61.0f, "61", true},
                               {std::nullopt, "", true},  {52.333f, "52.33", false},
                               {123.25f, "123.2", false}, {-3.0f, "", false}};
  for (const Opening& o : kOpenings) {
    SCOPED_TRACE(o.text);
    const FieldOpening opening = TotalText(o.total, 5);
    EXPECT_EQ(opening.text, o.text);
    EXPECT_EQ(opening.exact, o.exact);
  }
}

// Week 6: Army-Navy without a total, Rice-Duke with 61 kept from Duke's
// side beside an opening line and a no-line mark.
const std::vector<data::GameRecord> kSeason = {MakeGame(6, "Army", 0, "Navy", 0, -3.5f),
                                               MakeGame(5, "Utah", 0, "Iowa", 0),
                                               MakeGame(6, "Rice", 0, "Duke", 0)};
constexpr std::string_view kInfo =
    "week,team_a,team_b,no_line,total,open_line\n"
    "6,Duke,Rice,1,61,2.5\n";

// Keeps the harness alive after the run, together with the table as it was loaded from disk.
struct Outcome {
  std::unique_ptr<ScreenHarness> h;
  data::GameInfoTable info;
};

// Runs Enter Totals on week 6 with `keys`, then Esc to leave the chooser.
Outcome RunKeys(const TempSeason& season,
                const std::vector<platform::Key>& keys,
                std::string_view game_info = kInfo) {
  season.WriteGames(kSeason);
  season.WriteBytes("GAMEINFO.CSV", std::vector<uint8_t>(game_info.begin(), game_info.end()));
  Outcome out{std::make_unique<ScreenHarness>(season.dir()), {}};
  out.h->ctx.SelectedWeek = 6;
  for (const platform::Key& k : keys) {
    out.h->keys.Add(k);
  }
  out.h->keys.Add({key::kEsc});
  // EXPECT is used because the ASSERT macros return without a value and cannot stand in a function
  // that returns an Outcome. If the load fails, the table stays empty and the tests' own lookups
  // fail.
  EXPECT_TRUE(out.h->Run(&EnterTotals)) << "the chooser did not leave on Esc";
  auto info = data::LoadGameInfo(data::Season::Open(season.dir()));
  EXPECT_TRUE(info.ok()) << info.error();
  if (info) {
    out.info = *info;
  }
  return out;
}

TEST(EnterTotalsTest, KeyTable) {
  struct Case {
    const char* name;
    std::vector<platform::Key> keys;
    std::optional<float> army;  // Army-Navy's stored total afterwards
    std::optional<float> rice;  // Rice-Duke's
    int beeps;
  };
  // In the sign case the letter gives the one beep; "-" and "9" are taken into the field, and
  // Enter refuses -9 without a second beep. Ctrl-F3 then empties the field for 49. In the last
  // case Enter stores 33 and leaves the chooser on Rice-Duke, so the next Enter opens that game
  // and 55 is typed over its 61.
  const Case kCases[] = {
      {"a total typed for the first game",
       {key::kEnter, "5", "2", ".", "5", key::kEnter},
       52.5f,
       61.0f,
       0},
      {"the stored total opens the field and Enter keeps it",
       {key::kDown, key::kEnter, key::kEnter},
       std::nullopt,
       61.0f,
       0},
      {"typed over, then Esc: the stored total stays",
       {key::kUp, key::kEnter, "4", "4", key::kEsc},
       std::nullopt,
       61.0f,
       0},
      {"a blank field clears the total",
       {key::kDown, key::kEnter, key::kCtrlF3, key::kEnter},
       std::nullopt,
       std::nullopt,
       0},
      {"0 is refused and the field stays open for 45",
       {key::kEnter, "0", key::kEnter, "4", "5", key::kEnter},
       45.0f,
       61.0f,
       0},
      {"a letter beeps, a sign is refused",
       {key::kEnter, "a", "-", "9", key::kEnter, key::kCtrlF3, "4", "9", key::kF10},
       49.0f,
       61.0f,
       1},
      {"Enter moves on: two games in a row",
       {key::kEnter, "3", "3", key::kEnter, key::kEnter, "5", "5", key::kEnter},
       33.0f,
       55.0f,
       0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    const Outcome run = RunKeys(season, c.keys);
    const data::GameInfoTable& info = run.info;
    const auto army = info.Find(6, "Army", "Navy");
    // Army-Navy starts without a row, so a missing row counts as no total.
    EXPECT_EQ(army ? army->total : std::nullopt, c.army);
    // The other columns of Rice-Duke's row are kept, from Duke's side.
    const auto rice = info.Find(6, "Duke", "Rice");
    // The row must outlive even a cleared total, since it still holds the mark and the opening
    // line.
    ASSERT_TRUE(rice.has_value());
    EXPECT_EQ(rice->total, c.rice);
    EXPECT_TRUE(rice->no_line);
    EXPECT_EQ(rice->open_line, 2.5f);
    EXPECT_EQ(run.h->keys.Beeps(), c.beeps);
    // The game records are not touched.
    EXPECT_EQ(season.ReadBytes("VRX94.DAT"), testing_support::GameFileBytes(kSeason));
  }
}

TEST(EnterTotalsTest, ChooserShowsTheStoredTotalAndTheRefusal) {
  TempSeason season;
  const Outcome run =
      RunKeys(season, {key::kDown, key::kEnter, key::kCtrlF3, "2", "0", "1", key::kEnter, key::kEsc});
  const auto& snaps = run.h->keys.Snapshots();
  // Eight keys and the Esc added by RunKeys make nine waits. Index 2 is the field just opened,
  // index 7 the wait after 201 was refused, and index 8 the chooser after Esc left the field.
  ASSERT_EQ(snaps.size(), 9u);
  // Game 1 has no total; Down shows game 2 (Rice-Duke) with its 61.
  EXPECT_EQ(platform::TextAt(snaps[0], 9, 62, 15), "Total:         ");
  EXPECT_EQ(platform::TextAt(snaps[1], 7, 27, 4), "Rice");
  EXPECT_EQ(platform::TextAt(snaps[1], 9, 62, 15), "Total:     61.0");
  // The field opens holding the stored total.
  EXPECT_EQ(platform::TextAt(snaps[2], 9, 72, 5), "61   ");
  // 201 is refused with its note, and the field stays open.
  EXPECT_EQ(platform::TextAt(snaps[7], 12, 52, 22), " above 0, 200 at most ");
  EXPECT_EQ(platform::TextAt(snaps[7], 9, 72, 5), "201  ");
  // Esc there leaves the total as it was, and the chooser is drawn afresh.
  EXPECT_EQ(platform::TextAt(snaps[8], 12, 52, 22).find("above"), std::string::npos);
  // The lookup names the teams the other way round from the stored row and must still find it.
  EXPECT_EQ(run.info.Find(6, "Rice", "Duke")->total, 61.0f);
}

// A total the five-cell field cannot hold (a hand-made 52.333, one below 0)
// opens rounded or blank; Enter keeps it, and only typing replaces it.
TEST(EnterTotalsTest, ATotalTheFieldCannotHoldSurvivesEnter) {
  struct Case {
    const char* stored;  // Rice-Duke's total in GAMEINFO.CSV
    std::vector<platform::Key> keys;
    const char* opened;  // the field as it opens
    std::optional<float> total;
  };
  // 52.333 opens as 52.33, and Enter on that untouched text must not store 52.33. Emptying the
  // field first changes the text, so the same Enter then clears the total. For -3 the field is
  // blank from the start, and Enter keeps the figure instead of clearing it.
  const Case kCases[] = {
      {"52.333", {key::kDown, key::kEnter, key::kEnter}, "52.33", 52.333f},
      {"-3", {key::kDown, key::kEnter, key::kEnter}, "     ", -3.0f},
      {"52.333", {key::kDown, key::kEnter, key::kCtrlF3, "4", "8", key::kEnter}, "52.33", 48.0f},
      {"52.333", {key::kDown, key::kEnter, key::kCtrlF3, key::kEnter}, "52.33", std::nullopt},
  };
  for (const Case& c : kCases) {
    // The stored text repeats between cases, so the number of keys tells them apart in a failure.
    SCOPED_TRACE(testing::Message() << c.stored << " after " << c.keys.size() << " keys");
    TempSeason season;
    const std::string info = std::string("week,team_a,team_b,no_line,total,open_line\n6,Duke,Rice,1,") +
                             c.stored + ",2.5\n";
    const Outcome run = RunKeys(season, c.keys, info);
    ASSERT_GE(run.h->keys.Snapshots().size(), 3u);
    EXPECT_EQ(platform::TextAt(run.h->keys.Snapshots()[2], 9, 72, 5), c.opened);
    const auto rice = run.info.Find(6, "Duke", "Rice");
    ASSERT_TRUE(rice.has_value());
    EXPECT_EQ(rice->total, c.total);
  }
}

}  // namespace
}  // namespace schedule

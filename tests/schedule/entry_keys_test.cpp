// Ordinary key sequences on the entry screens over a season with stored
// results: only an accepted entry may change the game file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_info.h"
#include "data/season_files.h"
#include "platform/keys.h"
#include "schedule/field_opening.h"
#include "schedule/game_entry.h"
#include "schedule/schedule.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"

namespace schedule {
namespace {

using testing_support::GameFileBytes;
using testing_support::MakeGame;
using testing_support::MakeTeam;
using testing_support::ScreenHarness;
using testing_support::TempSeason;
namespace key = platform::key;

// The first two games are both in week 3, with Team1 giving the points, which is a negative line.
// The third is in week 4 and must come through every case unchanged. It also pairs Georgia with
// Nebraska, as the added game kNew does in week 3, so a match in another week must not count as a
// repeat.
const data::GameRecord kPlayed = MakeGame(3, "Nebraska", 42, "Texas Tech", 16, -14.5f);
const data::GameRecord kLined = MakeGame(3, "South Carolina", 0, "Georgia", 0, -3.0f);
const data::GameRecord kElsewhere = MakeGame(4, "Georgia", 0, "Nebraska", 0);

// The game is taken by value, so the shared constants stay as they are and calls can be nested, as
// in With(Scored(...), 3.5f).
data::GameRecord With(data::GameRecord game, float line) {
  game.Line = line;
  return game;
}
data::GameRecord Scored(data::GameRecord game, int score1, int score2) {
  game.Score1 = static_cast<int16_t>(score1);
  game.Score2 = static_cast<int16_t>(score2);
  return game;
}

// Each case starts from the same three games and compares the whole file afterwards, so a change
// to a game that was not being edited fails as well.
TEST(EntryKeysTest, OnlyAnAcceptedEntryChangesTheGameFile) {
  enum Feature { kScores, kLines, kAddRegular, kAddNeutral };
  struct Case {
    const char* name;
    Feature feature;
    std::vector<platform::Key> keys;
    std::vector<data::GameRecord> stored;  // the game file afterwards
    const char* message;                   // shown at some wait; "" for none
  };
  const std::vector<data::GameRecord> kStart = {kPlayed, kLined, kElsewhere};
  // The conferences 7 and 3 are those of Georgia and Nebraska in the team list written for each
  // case; the keys never type them.
  const data::GameRecord kNew = MakeGame({.week = 3,
                                          .team1 = "Georgia",
                                          .team2 = "Nebraska",
                                          .site = "HOME",
                                          .surface = "NAT",
                                          .conf1 = 7,
                                          .conf2 = 3});
  // Pairs the same teams as kLined in the same week, which is what brings up the question. It has
  // no line, so the added record can be told from the stored one.
  const data::GameRecord kAgain = MakeGame({.week = 3,
                                            .team1 = "South Carolina",
                                            .team2 = "Georgia",
                                            .site = "HOME",
                                            .surface = "NAT",
                                            .conf1 = 7,
                                            .conf2 = 7});
  // Fields open with the stored figure and typing goes over it cell by cell. In the F10 cases "7"
  // and three blanks therefore cover all of "14.5" and leave 7. After 120 is refused, Del takes
  // away the 1 and Enter stores 20, so the cursor must be back on the first digit. In the add
  // cases the list opens on Georgia: two Enters choose it twice, and "x" answers the refusal
  // before Down goes to Nebraska.
  const Case kCases[] = {
      {"scores: Enter, Esc keeps 42-16", kScores, {key::kEnter, key::kEsc}, kStart, ""},
      {"scores: two Enters keep 42-16",
       kScores,
       {key::kEnter, key::kEnter, key::kEnter},
       kStart,
       ""},
      {"scores: typed, then Esc", kScores, {key::kEnter, "2", "4", key::kEsc}, kStart, ""},
      {"scores: typed over the stored digits",
       kScores,
       {key::kEnter, "2", "4", key::kF10},
       {Scored(kPlayed, 24, 16), kLined, kElsewhere},
       ""},
      {"lines: Enter, Enter, Esc keeps -3",
       kLines,
       {key::kDown, key::kEnter, key::kEnter, key::kEsc},
       kStart,
       ""},
      {"lines: Esc at the favourite", kLines, {key::kEnter, key::kEsc}, kStart, ""},
      {"lines: the stored line is accepted as it stands",
       kLines,
       {key::kDown, key::kEnter, key::kEnter, key::kEnter},
       kStart,
       ""},
      {"F10: Esc at the first favourite ends the pass",
       kLines,
       {key::kF10, key::kDown, key::kEsc},
       kStart,
       ""},
      {"F10: Esc in the first line box ends the pass",
       kLines,
       {key::kF10, key::kEnter, key::kEsc},
       kStart,
       ""},
      {"F10: Esc at the second favourite keeps the first game",
       kLines,
       {key::kF10, key::kEnter, "7", " ", " ", " ", key::kEnter, key::kEsc},
       {With(kPlayed, -7.0f), kLined, kElsewhere},
       ""},
      {"F10: Esc in the second line box",
       kLines,
       {key::kF10, key::kEnter, "7", " ", " ", " ", key::kEnter, key::kDown, key::kEnter, "1",
        key::kEsc},
       {With(kPlayed, -7.0f), kLined, kElsewhere},
       ""},
      {"lines: -4.5 gives 4.5 points",
       kLines,
       {key::kDown, key::kEnter, key::kEnter, "-", "4", ".", "5", key::kEnter},
       {kPlayed, With(kLined, -4.5f), kElsewhere},
       ""},
      {"lines: 9999 is refused and the field stays open",
       kLines,
       {key::kDown, key::kEnter, key::kEnter, "9", "9", "9", "9", key::kEnter, key::kEsc},
       kStart,
       " 99.5 at most "},
      {"lines: after a refusal a smaller line is taken",
       kLines,
       {key::kDown, key::kEnter, key::kEnter, "1", "2", "0", key::kEnter, key::kDel, key::kEnter},
       {kPlayed, With(kLined, -20.0f), kElsewhere},
       " 99.5 at most "},
      {"add: the same team twice is refused",
       kAddRegular,
       {key::kEnter, key::kEnter, "x", key::kDown, key::kEnter},
       {kPlayed, kLined, kElsewhere, kNew},
       "A team cannot play itself."},
      {"add: a second game of the week, answered N",
       kAddRegular,
       {"s", key::kEnter, key::kEnter, "n"},
       kStart,
       "This week already has this game. Add it again? (Y/N)"},
      {"add: a second game of the week, answered Y",
       kAddRegular,
       {"s", key::kEnter, key::kEnter, "y"},
       {kPlayed, kLined, kElsewhere, kAgain},
       "This week already has this game. Add it again? (Y/N)"},
      {"add: Esc at the surface abandons the game",
       kAddNeutral,
       {key::kEnter, key::kDown, key::kEnter, key::kEsc},
       kStart,
       ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.WriteGames(kStart);
    season.WriteTeams({MakeTeam("Georgia", 7), MakeTeam("Nebraska", 3),
                       MakeTeam("South Carolina", 7), MakeTeam("Texas Tech", 8)});
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 3;
    for (const platform::Key& k : c.keys) {
      h.keys.Add(k);
    }
    // The two closing Escs lead out of whatever screen a case ends on; a case that has already
    // left may not need both.
    h.keys.Add({key::kEsc, key::kEsc});
    void (*feature)(shell::Context&) = &EnterScores;
    if (c.feature == kLines) {
      feature = &EnterLines;
    } else if (c.feature == kAddRegular || c.feature == kAddNeutral) {
      // Both add features run the same function, and only the menu code set here tells it whether
      // the game is regular or on neutral ground.
      feature = &AddGame;
      h.ctx.MenuCode = c.feature == kAddRegular ? shell::MenuCode::kAddRegularGame
                                                : shell::MenuCode::kAddNeutGame;
    }
    h.Run(feature);
    EXPECT_EQ(season.ReadBytes(data::kGameFileName), GameFileBytes(c.stored));
    bool shown = false;
    // A message may be gone after the next key, so all the waits are searched and not just the
    // last screen.
    for (const platform::Screen& snap : h.keys.Snapshots()) {
      shown = shown || platform::ScreenText(snap).find(c.message) != std::string::npos;
    }
    EXPECT_TRUE(shown) << "never shown: " << c.message;
  }
}

TEST(EntryKeysTest, StoredValuesOpenInTheFields) {
  TempSeason season;
  season.WriteGames({kPlayed, With(Scored(kLined, 100, 7), 3.5f)});
  {
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 3;
    // No Down is pressed, yet the second Enter opens the second game: leaving the fields with Esc
    // also moves the chooser on. Index 1 is therefore the first game's fields and index 3 the
    // second's.
    h.keys.Add({key::kEnter, key::kEsc, key::kEnter, key::kEsc, key::kEsc});
    h.Run(&EnterScores);
    const auto& snaps = h.keys.Snapshots();
    ASSERT_EQ(snaps.size(), 5u);
    EXPECT_EQ(platform::TextAt(snaps[1], 9, 27, 2), "42");
    EXPECT_EQ(platform::TextAt(snaps[1], 9, 52, 2), "16");
    EXPECT_EQ(snaps[1].CursorState().col, 27);
    EXPECT_EQ(platform::TextAt(snaps[3], 9, 27, 2), "  ") << "100 does not fit two digits";
    EXPECT_EQ(platform::TextAt(snaps[3], 9, 52, 2), "7 ");
  }
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 3;
  // The second game's Team2 gives 3.5: it is the favourite preselected.
  h.keys.Add({key::kDown, key::kEnter, key::kEnter, key::kEsc, key::kEsc});
  h.Run(&EnterLines);
  const auto& snaps = h.keys.Snapshots();
  ASSERT_EQ(snaps.size(), 5u);
  EXPECT_EQ(platform::ColourAt(snaps[2], 12, 46), (platform::Colour{14, 4}));
  // The box shows the points without a sign; which team gives them was settled at the favourite.
  EXPECT_EQ(platform::TextAt(snaps[3], 16, 46, 4), "3.5 ");
}

// Imported lines keep quarter points: one of 34.25 opens whole in the line
// box and Enter keeps it, where a blank field would have stored a pick'em.
TEST(EntryKeysTest, AQuarterPointLineOpensWholeAndEnterKeepsIt) {
  TempSeason season;
  const std::vector<data::GameRecord> games = {With(kLined, -34.25f), With(kPlayed, -3.25f)};
  season.WriteGames(games);
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 3;
  // Each game takes three Enters, for the chooser, the favourite and the line box, so the boxes
  // stand open at indexes 2 and 5.
  h.keys.Add({key::kEnter, key::kEnter, key::kEnter, key::kEnter, key::kEnter, key::kEnter,
              key::kEsc});
  h.Run(&EnterLines);
  // 34.25 and 3.25 are exact as floats, so equal bytes mean that no rounding happened on the way
  // through the field.
  EXPECT_EQ(season.ReadBytes(data::kGameFileName), GameFileBytes(games));
  const auto& snaps = h.keys.Snapshots();
  ASSERT_GE(snaps.size(), 6u);
  // The text fills columns 46 to 50, which leaves column 51 for the border.
  EXPECT_EQ(platform::TextAt(snaps[2], 16, 46, 5), "34.25");
  EXPECT_EQ(platform::TextAt(snaps[2], 16, 51, 1), "║") << "the box keeps its border";
  EXPECT_EQ(platform::TextAt(snaps[5], 16, 46, 5), "3.25 ");
}

TEST(FigureOpening, ShowsWhatFitsAndSaysWhetherItIsTheFigure) {
  struct Case {
    float value;
    int width;
    const char* text;
    bool exact;
  };
  // Decimals are dropped until the text fits, and closing zeros go too: 17.96 in three cells
  // cannot be 18.0, so it becomes 18. Exact compares the text with the stored float, so 7.0000005
  // shows as 7 but is not exact. When even the whole number is too wide, as 105 in two cells, the
  // field opens blank.
  const Case kCases[] = {
      {3.5f, 4, "3.5", true},       {34.25f, 5, "34.25", true},    {14.0f, 4, "14", true},
      {7.3333f, 5, "7.333", false}, {7.3333f, 4, "7.33", false},   {17.96f, 3, "18", false},
      {7.0000005f, 4, "7", false},  {105.0f, 2, "", false},        {0.0f, 2, "0", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.value << " in " << c.width);
    const FieldOpening opening = FigureOpening(c.value, c.width);
    EXPECT_EQ(opening.text, c.text);
    EXPECT_EQ(opening.exact, c.exact);
  }
  // Only a rounded text accepted as it opened keeps the stored figure.
  EXPECT_TRUE(KeepsStored({"7.333", false}, "7.333"));
  EXPECT_FALSE(KeepsStored({"7.333", false}, "7.3"));
  EXPECT_TRUE(KeepsStored({"", false}, ""));
  // An exact text gives back the stored figure when it is read, so there is nothing to keep.
  EXPECT_FALSE(KeepsStored({"3.5", true}, "3.5"));
}

// A stored figure its field cannot hold (a hand-made line of 7.3333, a score
// of 105 in a two-digit field) opens rounded or blank, and accepting the
// field as it opened stores it unchanged; typing still replaces it.
TEST(EntryKeysTest, AFigureTheFieldCannotHoldSurvivesEnter) {
  {
    TempSeason season;
    // Team2 gives the points in the second game: accepting turns it round,
    // and the points go with the new favourite.
    data::GameRecord turned = With(kPlayed, 7.3333f);
    // This copies the second game before TurnRound swaps its teams, so the file starts with the
    // game unturned, while turned becomes the record expected after the run.
    const std::vector<data::GameRecord> games = {With(kLined, -7.3333f), turned};
    ASSERT_TRUE(TurnRound(turned));
    // Sets the expected line outright: the new Team1 gives the same 7.3333 points, so the sign is
    // negative.
    turned.Line = -7.3333f;
    season.WriteGames(games);
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 3;
    h.keys.Add({key::kEnter, key::kEnter, key::kEnter, key::kEnter, key::kEnter, key::kEnter,
                key::kEsc});
    h.Run(&EnterLines);
    EXPECT_EQ(season.ReadBytes(data::kGameFileName), GameFileBytes({games[0], turned}));
    const auto& snaps = h.keys.Snapshots();
    ASSERT_GE(snaps.size(), 3u);
    EXPECT_EQ(platform::TextAt(snaps[2], 16, 46, 5), "7.333");
  }
  {
    TempSeason season;
    season.WriteGames({With(kLined, -7.3333f)});
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 3;
    // Ctrl-F3 empties the field first, since a 7 typed over 7.333 would leave the same text, which
    // counts as accepted unchanged.
    h.keys.Add({key::kEnter, key::kEnter, key::kCtrlF3, "7", key::kEnter, key::kEsc});
    h.Run(&EnterLines);
    EXPECT_EQ(season.ReadBytes(data::kGameFileName), GameFileBytes({With(kLined, -7.0f)}))
        << "a typed line replaces the stored one";
  }
  TempSeason season;
  const std::vector<data::GameRecord> games = {Scored(kLined, 105, 7), Scored(kPlayed, 105, 7)};
  season.WriteGames(games);
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 3;
  // The first game is accepted as it opens; in the second, 9 is typed into
  // the blank field.
  h.keys.Add({key::kEnter, key::kEnter, key::kEnter, key::kEnter, "9", key::kEnter, key::kEnter,
              key::kEsc});
  h.Run(&EnterScores);
  EXPECT_EQ(season.ReadBytes(data::kGameFileName),
            GameFileBytes({games[0], Scored(kPlayed, 9, 7)}));
}

TEST(EntryKeysTest, NoLineKeyMarksTheGameAndAnEnteredLineTakesTheMarkAway) {
  TempSeason season;
  season.WriteGames({kPlayed, kLined});
  {
    ScreenHarness h(season.dir());
    h.ctx.SelectedWeek = 3;
    h.keys.Add({key::kDown, "n", key::kEsc});
    ASSERT_TRUE(h.Run(&EnterLines));
    const auto& snaps = h.keys.Snapshots();
    EXPECT_EQ(platform::TextAt(snaps[0], 8, 64, 11), "(N) No Line");
    EXPECT_EQ(platform::TextAt(snaps[1], 6, 72, 5), " -3.0");
    // The blank also shows that the chooser stayed on this game, because the other one would show
    // its -14.5.
    EXPECT_EQ(platform::TextAt(snaps[2], 6, 72, 5), "     ") << "a game without a line shows none";
  }
  // The key changes two files: the line in the game file becomes 0, and the mark goes into the
  // game info.
  EXPECT_EQ(season.ReadBytes(data::kGameFileName), GameFileBytes({kPlayed, With(kLined, 0.0f)}));
  auto info = data::LoadGameInfo(data::Season::Open(season.dir()));
  ASSERT_TRUE(info) << info.error();
  ASSERT_TRUE(info->Find(kLined));
  EXPECT_TRUE(info->Find(kLined)->no_line);

  // Starts again from the files the first run left, so the mark has to be read from disk before
  // the entered line can remove it.
  ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = 3;
  h.keys.Add({key::kDown, key::kEnter, key::kEnter, "6", key::kEnter, key::kEsc});
  ASSERT_TRUE(h.Run(&EnterLines));
  EXPECT_EQ(season.ReadBytes(data::kGameFileName), GameFileBytes({kPlayed, With(kLined, -6.0f)}));
  info = data::LoadGameInfo(data::Season::Open(season.dir()));
  ASSERT_TRUE(info) << info.error();
  // The mark was all this game's row held, so the lookup finds no row at all once it is gone.
  EXPECT_FALSE(info->Find(kLined)) << "the entered line takes the mark away";
}

}  // namespace
}  // namespace schedule

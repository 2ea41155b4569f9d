#include "utilities/setup_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "data/season_files.h"
#include "data/season_settings.h"
#include "platform/keys.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"

namespace utilities {
namespace {

namespace key = platform::key;
using testing_support::MakeGame;
using testing_support::MakeTeam;
using testing_support::ScreenHarness;
using testing_support::TempSeason;

void MakeSeason(const TempSeason& season) {
  season.WriteTeams({MakeTeam("Baylor", 8), MakeTeam("Rice", 8, 2), MakeTeam("Texas", 8)});
  season.WriteGames({MakeGame(1, "Rice", 21, "Baylor", 14, -3.5f),
                     MakeGame(2, "Texas", 35, "Rice", 7, -14.0f),
                     MakeGame(3, "Baylor", 0, "Texas", 0), MakeGame(4, "Army", 3, "Texas", 10)});
  // Week 3's line of 0 is a pick'em; week 4's game has no line.
  const std::string info = "week,team_a,team_b,no_line,total,open_line\n4,Army,Texas,1,,\n";
  season.WriteBytes("GAMEINFO.CSV", std::vector<uint8_t>(info.begin(), info.end()));
}

TEST(SetupProgram, ShowsTheSeasonAndRenamesATeamThroughItsForm) {
  TempSeason season;
  MakeSeason(season);
  ScreenHarness h(season.dir());
  // Rename Team, "r" jumps to Rice, typed over with "Owls", F10, the
  // message's key, then Esc.
  h.keys.Add(
      {key::kDown, key::kEnter, "r", key::kEnter, "O", "w", "l", "s", key::kF10, "x", key::kEsc});
  EXPECT_TRUE(h.Run(&SetupProgram));
  const auto& shots = h.keys.Snapshots();
  ASSERT_GE(shots.size(), 10u);
  EXPECT_EQ(platform::TextAt(shots[0], 6, 33, 13), "Setup Program");
  EXPECT_EQ(platform::TextAt(shots[0], 8, 5, 47),
            "Year: 1994     Teams:  3      Conferences:  9  ");
  EXPECT_EQ(platform::TextAt(shots[0], 9, 5, 56),
            "Games:  4      With a line:  3       With a score:  3   ")
      << "a pick'em counts as a line; only the side file's mark says there is none";
  EXPECT_EQ(platform::TextAt(shots[0], 11, 7, 8), "Add Team");
  EXPECT_EQ(platform::ColourAt(shots[0], 11, 7), (platform::Colour{15, 1}));
  EXPECT_EQ(platform::TextAt(shots[0], 18, 30, 6), " 8 SWC");
  EXPECT_EQ(platform::ColourAt(shots[1], 12, 7), (platform::Colour{15, 1})) << "Down did not move";
  bool told = false;
  for (const auto& shot : shots) {
    told = told || platform::ScreenText(shot).find("Renamed in the team list and in 2 games.") !=
                       std::string::npos;
  }
  EXPECT_TRUE(told) << "the rename was not confirmed";
  auto games = data::Season::Open(season.dir()).ReadGames();
  ASSERT_TRUE(games);
  EXPECT_EQ((*games)[0].Team1.Trimmed(), "Owls");
  EXPECT_EQ((*games)[1].Team2.Trimmed(), "Owls");
  auto teams = data::Season::Open(season.dir()).ReadTeams();
  ASSERT_TRUE(teams);
  EXPECT_EQ((*teams)[1].TeamName.Trimmed(), "Owls");
  // The summary after the change is read afresh.
  EXPECT_EQ(platform::TextAt(h.screen, 8, 5, 4), "Year");
}

TEST(SetupProgram, ARefusedChangeSaysWhyAndANewSeasonCanBeSwitchedTo) {
  TempSeason parent;
  const std::filesystem::path dir = parent.dir() / "season1994";
  std::filesystem::create_directory(dir);
  data::SeasonSettings settings;
  settings.year = 1994;
  settings.conferences = data::ConferenceTable::Default();
  ASSERT_TRUE(data::Season::Open(dir).SaveSettings(settings));
  ASSERT_TRUE(data::Season::Open(dir).WriteTeams({MakeTeam("Rice", 8), MakeTeam("Texas", 8)}));
  ASSERT_TRUE(data::Season::Open(dir).AppendGame(MakeGame(1, "Rice", 0, "Texas", 0), nullptr));

  ScreenHarness h(dir);
  // Delete Team on Rice (named by a game): refused. Then New Season with
  // the offered year and name, and Y to switch.
  h.keys.Add({key::kDown, key::kDown, key::kDown, key::kDown, key::kEnter, "r", key::kEnter, "y",
              "x", key::kDown, key::kDown, key::kDown, key::kDown, key::kEnter, key::kF10, "y"});
  EXPECT_TRUE(h.Run(&SetupProgram)) << "switching did not end Setup";
  bool refused = false;
  for (const auto& shot : h.keys.Snapshots()) {
    refused = refused || platform::ScreenText(shot).find("\"Rice\" is named by 1 game; it stays") !=
                             std::string::npos;
  }
  EXPECT_TRUE(refused);
  EXPECT_EQ(data::Season::Open(dir).ReadTeams()->size(), 2u);
  EXPECT_EQ(h.ctx.season.folder(), parent.dir() / "season1995");
  auto made = h.ctx.season.Settings();
  ASSERT_TRUE(made) << made.error();
  EXPECT_EQ(made->year, 1995);
  EXPECT_EQ(made->previous, "../season1994");
  EXPECT_EQ(h.ctx.season.ReadTeams()->size(), 2u);
  EXPECT_TRUE(h.ctx.season.ReadGames()->empty());
}

// Add Team refused (conference 12 is not in the table) comes back with what
// was typed; put right, it is added. Started in the season folder itself
// ("dir/."), the Folder line names the folder, and a one-game rename says
// "1 game".
TEST(SetupProgram, ARefusedTeamKeepsItsEntryAndMessagesReadRight) {
  TempSeason season;
  season.WriteTeams({MakeTeam("Rice", 8), MakeTeam("Texas", 8)});
  season.WriteGames({MakeGame(1, "Rice", 21, "Texas", 14, -3.5f)});
  ScreenHarness h(season.dir() / ".");
  h.keys.Add({key::kEnter, "N", "a", "v", "y", key::kDown, "1", "2", key::kF10, "x"});
  h.keys.Add({key::kDown, "8", " ", key::kF10, "x"});
  h.keys.Add({key::kDown, key::kEnter, "r", key::kEnter, "O", "w", "l", "s", key::kF10, "x",
              key::kEsc});
  EXPECT_TRUE(h.Run(&SetupProgram));
  const auto& shots = h.keys.Snapshots();

  const std::string folder = std::filesystem::canonical(season.dir()).string();
  std::string shown = platform::TextAt(shots[0], 7, 13, 63);
  shown.erase(shown.find_last_not_of(' ') + 1);
  ASSERT_GE(shown.size(), 10u);
  if (shown.rfind("...", 0) == 0) {  // a long folder keeps its end
    EXPECT_EQ(folder.substr(folder.size() - (shown.size() - 3)), shown.substr(3)) << shown;
  } else {
    EXPECT_EQ(shown, folder);
  }
  EXPECT_EQ(shown.substr(shown.size() - 7), "/season") << shown;

  size_t refused = 0;
  while (refused < shots.size() &&
         platform::ScreenText(shots[refused]).find("conference 12 is not in the season's table") ==
             std::string::npos) {
    ++refused;
  }
  ASSERT_LT(refused + 1, shots.size()) << "the refusal was not shown";
  EXPECT_EQ(platform::TextAt(shots[refused + 1], 12, 6, 10), "Add a team");
  EXPECT_EQ(platform::TextAt(shots[refused + 1], 13, 13, 4), "Navy") << "the typed name was lost";
  EXPECT_EQ(platform::TextAt(shots[refused + 1], 14, 13, 2), "12");
  auto teams = data::Season::Open(season.dir()).ReadTeams();
  ASSERT_TRUE(teams);
  ASSERT_EQ(teams->size(), 3u);
  EXPECT_EQ((*teams)[0].TeamName.Trimmed(), "Navy");
  EXPECT_EQ((*teams)[0].Conference, 8);

  bool told = false;
  for (const auto& shot : shots) {
    told = told || platform::ScreenText(shot).find("Renamed in the team list and in 1 game.") !=
                       std::string::npos;
  }
  EXPECT_TRUE(told) << "one game is \"1 game\"";
}

// Every form refused on its entry shows why and comes back holding what was
// typed, so it can be put right; Esc then leaves it, and nothing changed.
TEST(SetupProgram, EveryRefusedFormComesBackAsTyped) {
  struct Field {
    int row;
    const char* text;
  };
  struct Case {
    const char* title;
    std::vector<platform::Key> keys;  // from the Setup list to the refusal
    const char* refusal;
    std::vector<Field> typed;  // the form's fields as it comes back
  };
  const auto downs = [](int n, std::vector<platform::Key> then) {
    std::vector<platform::Key> keys(static_cast<size_t>(n), key::kDown);
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
  };
  const Case kCases[] = {
      {"Rename the team",
       downs(1, {key::kEnter, "r", key::kEnter, "T", "e", "x", "a", "s", key::kF10}),
       "\"Texas\" is already in the team list",
       {{13, "Texas"}}},
      {"Conference of the team",
       downs(2, {key::kEnter, "r", key::kEnter, "1", "2", key::kF10, "n"}),
       "conference 12 is not in the season's table",
       {{13, "12"}}},
      {"Home surface",
       downs(3, {key::kEnter, "r", key::kEnter, "G", "R", "S", key::kF10}),
       "the surface is NAT or ART",
       {{13, "GRS"}}},
      {"Add a conference",
       downs(5, {key::kEnter, " ", "A", "B", key::kF10}),
       "the label starts or ends with a space",
       {{13, " AB"}}},
      {"Rename a conference",
       downs(6, {key::kEnter, "1", "2", key::kDown, "A", "B", "C", key::kF10}),
       "conference 12 is not in the table",
       {{13, "12"}, {14, "ABC"}}},
      {"Remove a conference",
       downs(7, {key::kEnter, "3", key::kF10}),
       "only the last conference",
       {{13, "3"}}},
      {"New season beside this one",
       downs(8, {key::kEnter, "1", "8", "5", "0", key::kF10}),
       "the year must be from 1900 to 2099",
       {{13, "1850"}, {14, "season1995"}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.title);
    TempSeason season;
    MakeSeason(season);
    const auto teams_before = season.ReadBytes(data::kTeamFileName);
    const auto settings_before = season.ReadBytes("SEASON.CFG");
    ScreenHarness h(season.dir());
    for (const platform::Key& k : c.keys) {
      h.keys.Add(k);
    }
    h.keys.Add({"x", key::kEsc, key::kEsc});
    EXPECT_TRUE(h.Run(&SetupProgram));
    const auto& shots = h.keys.Snapshots();
    ASSERT_GE(shots.size(), 3u);
    // The waits: ..., the refusal's notice, the form back, the Setup list.
    const auto& told = shots[shots.size() - 3];
    const auto& back = shots[shots.size() - 2];
    EXPECT_NE(platform::ScreenText(told).find(c.refusal), std::string::npos)
        << platform::ScreenText(told);
    EXPECT_EQ(platform::TextAt(back, 12, 6, static_cast<int>(std::string(c.title).size())),
              c.title);
    for (const Field& f : c.typed) {
      EXPECT_EQ(platform::TextAt(back, f.row, 13, static_cast<int>(std::string(f.text).size())),
                f.text)
          << "the typed entry was lost";
    }
    EXPECT_EQ(season.ReadBytes(data::kTeamFileName), teams_before);
    EXPECT_EQ(season.ReadBytes("SEASON.CFG"), settings_before);
    EXPECT_FALSE(std::filesystem::exists(season.dir().parent_path() / "season1995"));
  }
}

// Esc gives up an entry wherever it is pressed: on its refusal's message,
// and at Team Conference's question about the team's games.
TEST(SetupProgram, EscOnARefusalOrAQuestionGivesUpTheEntry) {
  const std::vector<std::vector<platform::Key>> kRuns = {
      {key::kDown, key::kDown, key::kDown, key::kEnter, "r", key::kEnter, "G", "R", "S",
       key::kF10, key::kEsc},
      {key::kDown, key::kDown, key::kEnter, "r", key::kEnter, "1", key::kF10, key::kEsc},
  };
  for (const auto& keys : kRuns) {
    SCOPED_TRACE(keys.size());
    TempSeason season;
    MakeSeason(season);
    const auto teams_before = season.ReadBytes(data::kTeamFileName);
    const auto games_before = season.ReadBytes("VRX94.DAT");
    ScreenHarness h(season.dir());
    for (const platform::Key& k : keys) {
      h.keys.Add(k);
    }
    h.keys.Add({key::kEsc});
    EXPECT_TRUE(h.Run(&SetupProgram));
    const auto& shots = h.keys.Snapshots();
    ASSERT_EQ(shots.size(), keys.size() + 1) << "a key was left over or taken by another box";
    // The last wait is the Setup list again, with no form over it.
    EXPECT_EQ(platform::TextAt(shots.back(), 11, 7, 8), "Add Team");
    EXPECT_EQ(season.ReadBytes(data::kTeamFileName), teams_before);
    EXPECT_EQ(season.ReadBytes("VRX94.DAT"), games_before);
  }
}

// A conference code the two-digit field cannot show opens blank, and
// accepting the field as it opened leaves the team as it is (a code of -5
// shown "-5" was read back as 5).
TEST(SetupProgram, ACodeTheConferenceFieldCannotShowIsKept) {
  for (const int code : {-5, 123}) {
    SCOPED_TRACE(code);
    TempSeason season;
    season.WriteTeams({MakeTeam("Baylor", 8), MakeTeam("Rice", code), MakeTeam("Texas", 8)});
    season.WriteGames({MakeGame(1, "Rice", 21, "Baylor", 14, -3.5f)});
    const auto teams_before = season.ReadBytes(data::kTeamFileName);
    ScreenHarness h(season.dir());
    h.keys.Add({key::kDown, key::kDown, key::kEnter, "r", key::kEnter, key::kF10, key::kEsc});
    EXPECT_TRUE(h.Run(&SetupProgram));
    const auto& shots = h.keys.Snapshots();
    ASSERT_GE(shots.size(), 6u);
    EXPECT_EQ(platform::TextAt(shots[5], 13, 13, 2), "  ");
    EXPECT_EQ(season.ReadBytes(data::kTeamFileName), teams_before);
  }
}

// Keys that write to the season from outside (another copy, an editor) just
// before the second key is given.
class ChangingKeyboard : public platform::ScriptedKeyboard {
 public:
  using platform::ScriptedKeyboard::ScriptedKeyboard;
  platform::Key Wait() override {
    if (++waits_ == 2 && before_second) {
      before_second();
    }
    return platform::ScriptedKeyboard::Wait();
  }
  std::function<void()> before_second;

 private:
  int waits_ = 0;
};

// Moving through the items reads the season once; a change made to it from
// outside is seen at the next key.
TEST(SetupProgram, TheSummaryIsReadAgainOnlyWhenTheSeasonChanges) {
  TempSeason season;
  MakeSeason(season);
  int game_file_reads = 0;
  data::SeasonOptions options;
  options.after_read = [&](const std::filesystem::path& path) {
    game_file_reads += path.filename() == data::kGameFileName ? 1 : 0;
  };
  platform::Screen screen;
  ChangingKeyboard keys(screen);
  keys.before_second = [&] {
    season.WriteGames({MakeGame(1, "Rice", 21, "Baylor", 14, -3.5f),
                       MakeGame(2, "Texas", 35, "Rice", 7, -14.0f),
                       MakeGame(3, "Baylor", 0, "Texas", 0), MakeGame(4, "Army", 3, "Texas", 10),
                       MakeGame(5, "Rice", 0, "Texas", 0, -7.0f)});
  };
  keys.Add({key::kDown, key::kDown, key::kDown, key::kDown, key::kUp, key::kEsc});
  shell::Context ctx{screen, keys, data::Season::Open(season.dir(), std::move(options))};
  SetupProgram(ctx);
  const auto& shots = keys.Snapshots();
  ASSERT_EQ(shots.size(), 6u);
  EXPECT_EQ(platform::TextAt(shots[1], 9, 5, 9), "Games:  4");
  EXPECT_EQ(platform::TextAt(shots[2], 9, 5, 9), "Games:  5") << "the outside change was not seen";
  EXPECT_EQ(platform::TextAt(shots[5], 9, 5, 9), "Games:  5");
  EXPECT_EQ(platform::ColourAt(shots[5], 14, 7), (platform::Colour{15, 1})) << "the fourth item";
  EXPECT_EQ(game_file_reads, 2) << "the first summary and the one after the change";
}

// A folder without a season: a refused year comes back in its form, and
// put right, the season is made.
TEST(OfferNewSeason, ARefusedYearComesBackAsTyped) {
  TempSeason folder;
  ScreenHarness h(folder.dir());
  h.keys.Add({"y", "1", "8", "5", "0", key::kF10, "x", "1", "9", "9", "5", key::kF10});
  bool made = false;
  h.Run([&](shell::Context& ctx) { made = OfferNewSeason(ctx); });
  EXPECT_TRUE(made);
  const auto& shots = h.keys.Snapshots();
  ASSERT_GE(shots.size(), 8u);
  EXPECT_NE(platform::ScreenText(shots[6]).find("the year must be from 1900 to 2099"),
            std::string::npos);
  EXPECT_EQ(platform::TextAt(shots[7], 13, 13, 4), "1850") << "the typed year was lost";
  auto settings = data::Season::Open(folder.dir()).Settings();
  ASSERT_TRUE(settings) << settings.error();
  EXPECT_EQ(settings->year, 1995);
}

// A season with an earlier one beside it, for the previous season's field.
std::filesystem::path MakeEarlierSeason(const TempSeason& season) {
  const std::filesystem::path earlier = season.dir().parent_path() / "s1993";
  std::filesystem::create_directory(earlier);
  std::ofstream(earlier / "VRXTEAM.LST");
  std::ofstream(earlier / "SEASON.CFG") << "year = 1993\n";
  return earlier;
}

void Type(ScreenHarness& h, std::string_view text) {
  for (char c : text) {
    h.keys.Add(platform::CharKey(c));
  }
}

// Season Settings stands on the row above Add Team (Up from it): its form
// opens with the previous season SEASON.CFG names and the staking values,
// and stores what is typed over them together.
TEST(SetupProgram, SeasonSettingsShowsAndChangesThePreviousSeasonAndTheStaking) {
  TempSeason season;
  MakeSeason(season);
  MakeEarlierSeason(season);
  ScreenHarness h(season.dir());
  h.keys.Add({key::kUp, key::kEnter});
  for (const char* typed : {"../s1993", "250", "0.5"}) {
    Type(h, typed);
    h.keys.Add(key::kEnter);
  }
  Type(h, "4");
  h.keys.Add({key::kF10, "x", key::kEsc});
  EXPECT_TRUE(h.Run(&SetupProgram));
  const auto& shots = h.keys.Snapshots();
  ASSERT_GE(shots.size(), 3u);
  EXPECT_EQ(platform::TextAt(shots[0], 10, 7, 15), "Season Settings");
  EXPECT_EQ(platform::ColourAt(shots[0], 11, 7), (platform::Colour{15, 1})) << "Add Team first";
  EXPECT_EQ(platform::ColourAt(shots[1], 10, 7), (platform::Colour{15, 1})) << "Up did not reach it";
  const platform::Screen& form = shots[2];
  EXPECT_EQ(platform::TextAt(form, 12, 6, 15), "Season settings");
  EXPECT_EQ(platform::TextAt(form, 13, 6, 9), "Previous ");
  EXPECT_EQ(platform::TextAt(form, 13, 15, 4), "    ") << "no previous season named yet";
  EXPECT_EQ(platform::TextAt(form, 14, 6, 55),
            "Bankroll 100           units at the start of the season");
  EXPECT_EQ(platform::TextAt(form, 15, 6, 52),
            "Kelly    0.25    the share of the Kelly stake staked");
  EXPECT_EQ(platform::TextAt(form, 16, 6, 12), "Largest  5% ");
  auto settings = data::Season::Open(season.dir()).Settings();
  ASSERT_TRUE(settings) << settings.error();
  EXPECT_EQ(settings->previous, "../s1993");
  EXPECT_EQ(settings->staking.bankroll, 250.0);
  EXPECT_EQ(settings->staking.kelly_fraction, 0.5);
  EXPECT_EQ(settings->staking.largest_stake, 4.0);
  EXPECT_FALSE(settings->staking.largest_in_percent);
}

// A previous season's folder shows in the field as well as it can, and,
// left as it opened, is kept whole while the staking values change: a path
// longer than the field opens cut to it (the cut path was stored, or refused
// as naming no season), a folder's letter beyond ASCII opens as its letter
// (it showed as the two code page 437 glyphs of its UTF-8 bytes).
TEST(SetupProgram, SeasonSettingsKeepsAPreviousSeasonItsFieldCannotHoldAsStored) {
  struct Case {
    const char* name;
    std::string folder;  // of the earlier season, beside this season's
    std::string shown;   // the field's first cells, as the screen shows them
  };
  const std::string deep = std::string(40, 'd') + "/" + std::string(40, 'e') + "/s1993";
  const Case kCases[] = {
      {"a path longer than the field", deep, "../" + deep.substr(0, 55)},
      {"a letter beyond ASCII", "S\xC3\xA4son/s1993", "../S\xC3\xA4son/s1993"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    MakeSeason(season);
    const std::filesystem::path earlier = MakeEarlierSeason(season);
    const std::filesystem::path moved = season.dir().parent_path() / c.folder;
    std::filesystem::create_directories(moved.parent_path());
    std::filesystem::rename(earlier, moved);
    const std::string cfg = "year = 1994\nprevious = ../" + c.folder + "\n";
    season.WriteBytes("SEASON.CFG", std::vector<uint8_t>(cfg.begin(), cfg.end()));
    ScreenHarness h(season.dir());
    h.keys.Add({key::kUp, key::kEnter, key::kEnter});
    Type(h, "300");
    h.keys.Add({key::kF10, "x", key::kEsc});
    EXPECT_TRUE(h.Run(&SetupProgram));
    const auto& shots = h.keys.Snapshots();
    ASSERT_GE(shots.size(), 3u);
    const std::string field = platform::TextAt(shots[2], 13, 15, 58);
    EXPECT_EQ(field.substr(0, c.shown.size()), c.shown);
    auto settings = data::Season::Open(season.dir()).Settings();
    ASSERT_TRUE(settings) << settings.error();
    EXPECT_EQ(settings->previous, "../" + c.folder);
    EXPECT_EQ(settings->staking.bankroll, 300.0);
  }
}

// A value SEASON.CFG would refuse is refused here with its reason, the form
// comes back as typed, and nothing is written.
TEST(SetupProgram, SeasonSettingsRefusesWhatSeasonCfgRefuses) {
  struct Case {
    int field;  // 0 the previous season, 1-3 the staking values
    const char* typed;
    const char* why;
  };
  const Case kCases[] = {
      {0, ".", "is this season itself"},
      {1, "0", "the bankroll is units above 0"},
      {1, "-5", "the bankroll is units above 0"},
      {2, "1.5", "the Kelly fraction is above 0 and 1 at most"},
      {3, "101%", "the largest stake is units above 0"},
      {3, "lots", "the largest stake is units above 0"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    TempSeason season;
    MakeSeason(season);
    MakeEarlierSeason(season);
    const std::string cfg = "year = 1994\nprevious = ../s1993\nbankroll = 80\n";
    season.WriteBytes("SEASON.CFG", std::vector<uint8_t>(cfg.begin(), cfg.end()));
    ScreenHarness h(season.dir());
    h.keys.Add({key::kUp, key::kEnter});
    for (int i = 0; i < c.field; ++i) {
      h.keys.Add(key::kEnter);
    }
    Type(h, c.typed);
    h.keys.Add({key::kF10, "x", key::kEsc, key::kEsc});
    EXPECT_TRUE(h.Run(&SetupProgram));
    bool refused = false, back_as_typed = false;
    for (const auto& shot : h.keys.Snapshots()) {
      const std::string text = platform::ScreenText(shot);
      refused = refused || (text.find("Nothing was changed:") != std::string::npos &&
                            text.find(c.why) != std::string::npos);
      back_as_typed =
          back_as_typed ||
          (refused && platform::TextAt(shot, 12, 6, 15) == "Season settings" &&
           platform::TextAt(shot, 13 + c.field, 15, static_cast<int>(std::strlen(c.typed))) ==
               c.typed);
    }
    EXPECT_TRUE(refused);
    EXPECT_TRUE(back_as_typed);
    EXPECT_EQ(season.ReadBytes("SEASON.CFG"), std::vector<uint8_t>(cfg.begin(), cfg.end()));
  }
}

}  // namespace
}  // namespace utilities

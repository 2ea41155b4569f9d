/*
 * Runs the team and conference edits against real files in a temporary folder, then checks the
 * bytes left on disk or the records read back. Most tests start from RiceSeason, where one team is
 * named in the game file, the team list and both side files, so a rename has to reach all of them.
 * Edits go through a newly opened Season, so they work from what earlier calls left on disk.
 * Refused edits are checked by their message, and renames also by comparing files before and
 * after. One test kills a child process in the middle of renaming to see that the game file stays
 * whole.
 */
#include "data/team_edits.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/season_settings.h"
#include "data/team_aliases.h"
#include "support/child_process.h"
#include "support/season_fixture.h"
#include "text/cp437.h"

namespace data {
namespace {

using testing_support::GameFileBytes;
using testing_support::MakeGame;
using testing_support::MakeTeam;
using testing_support::TempSeason;

std::vector<uint8_t> Text(std::string_view s) {
  return {s.begin(), s.end()};
}

// A default codec is enough here, since the names these tests pass to RenameTeam are plain ASCII.
const TextCodec kAscii{};

// A season whose games name "Rice" on either side, beside other games, with
// a partial record at the end of the game file.
struct RiceSeason {
  TempSeason season;
  // Rice is the first team of game 1 and the second team of game 2, so both sides are covered.
  // Game 4 names "Rice Owls", which a rename matching only the start of a name would wrongly
  // change.
  std::vector<GameRecord> games = {
      MakeGame(1, "Rice", 21, "Baylor", 14, -3.5f), MakeGame(2, "Texas", 35, "Rice", 7, -14.0f),
      MakeGame(3, "Baylor", 0, "Texas", 0), MakeGame(4, "Rice Owls", 3, "Texas", 10)};
  // These four bytes spell the team's name on purpose: a rename that searched raw bytes instead of
  // whole records would change them too.
  std::vector<uint8_t> tail = {'R', 'i', 'c', 'e'};
  RiceSeason() {
    // Only Rice's side of its two games carries code 8. The opponents' codes stay 0, which lets a
    // test see a change made to the wrong side.
    games[0].Conf1 = 8;
    games[1].Conf2 = 8;
    // Rice alone gets home surface 2, so a test can tell that its whole record moved when a new
    // name changes its place in the list.
    season.WriteTeams({MakeTeam("Baylor", 8), MakeTeam("Rice", 8, 2), MakeTeam("Texas", 8)});
    auto bytes = GameFileBytes(games);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    season.WriteBytes("VRX94.DAT", bytes);
    season.WriteBytes("GAMEINFO.CSV", Text("week,team_a,team_b,no_line,total,open_line\n"
                                           "3,Baylor,Texas,1,,\n2,Texas,Rice,,51.5,-13\n"));
    season.WriteBytes("ALIASES.CSV", Text("alias,team\nRice University,Rice\n"));
  }
  // Builds the complete game file expected after Rice is renamed to `name`: the two Rice fields
  // replaced, the rest of the records and the partial one at the end unchanged. Comparing against
  // it catches a change to any other byte.
  std::vector<uint8_t> GameBytesWith(std::string_view name) const {
    std::vector<GameRecord> want = games;
    want[0].Team1 = NameText::From(name);
    want[1].Team2 = NameText::From(name);
    auto bytes = GameFileBytes(want);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
  }
};

// The team names in the order the file stores them, not sorted here, so comparing with a list also
// checks the file's alphabetical order.
std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  const auto teams = data::Season::Open(dir).ReadTeams();
  for (const TeamRecord& t : *teams) {
    names.emplace_back(t.TeamName.Trimmed());
  }
  return names;
}

TEST(TeamEdits, ARenameReachesEveryGameAndBothSideFilesAndNothingElse) {
  RiceSeason s;
  int changed = 0;
  ASSERT_TRUE(RenameTeam(data::Season::Open(s.season.dir()), "Rice", "Air Force", kAscii, &changed));
  // The count is of games changed, not of files or list entries: games 1 and 2, but not the "Rice
  // Owls" game.
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(s.season.ReadBytes("VRX94.DAT"), s.GameBytesWith("Air Force"))
      << "a byte other than the renamed names changed";
  EXPECT_EQ(Names(s.season.dir()), (std::vector<std::string>{"Air Force", "Baylor", "Texas"}))
      << "the team file is out of alphabetical order";
  // "Air Force" sorts before "Baylor", so the renamed team is now the first record and must have
  // brought its surface 2 along.
  EXPECT_EQ(data::Season::Open(s.season.dir()).ReadTeams()->front().HomeSurface, 2);
  auto info = LoadGameInfo(data::Season::Open(s.season.dir()));
  ASSERT_TRUE(info) << info.error();
  ASSERT_TRUE(info->Find(2, "Texas", "Air Force"));
  // The total was stored in the row "2,Texas,Rice", so finding 51.5 under the new name shows that
  // the row was renamed and not dropped.
  EXPECT_EQ(info->Find(2, "Texas", "Air Force")->total, 51.5f);
  // An alias that pointed to the old name must follow the team to its new one.
  EXPECT_EQ(LoadAliases(data::Season::Open(s.season.dir()))->TeamFor("Rice University"), "Air Force");
}

// A data source keeps the old spelling: importing its file again after the
// rename must find the renamed team, not bring the games in a second time.
TEST(TeamEdits, ARenamedTeamIsStillFoundByItsOldName) {
  RiceSeason s;
  const auto& dir = s.season.dir();
  ASSERT_TRUE(RenameTeam(data::Season::Open(dir), "Rice", "Air Force", kAscii));
  auto aliases = LoadAliases(data::Season::Open(dir));
  ASSERT_TRUE(aliases) << aliases.error();
  // The import takes aliases as pairs with the alias first and the team second.
  AliasPairs pairs;
  for (const TeamAlias& row : aliases->rows()) {
    pairs.emplace_back(row.alias, row.team);
  }
  // The same two games RiceSeason stores, with the same scores and lines, but still spelled "Rice"
  // as a source outside the program would have them.
  const std::string csv =
      "week,date,first_team,second_team,site,first_score,second_score,line,surface\n"
      "1,,Rice,Baylor,HOME,21,14,-3.5,\n"
      "2,,Texas,Rice,HOME,35,7,-14,\n";
  auto plan = PlanImport(csv, *data::Season::Open(dir).ReadGames(), *data::Season::Open(dir).ReadTeams(), pairs, 94);
  ASSERT_TRUE(plan) << plan.error();
  // "Rice" has to resolve to "Air Force" through the alias the rename left. Both rows then match
  // stored games and none is added.
  EXPECT_EQ(plan->summary.added, 0) << "the old name's games came in again";
  EXPECT_TRUE(plan->summary.refused.empty());

  // Renamed back, the name is the team's own again and no alias of itself.
  ASSERT_TRUE(RenameTeam(data::Season::Open(dir), "Air Force", "Rice", kAscii));
  aliases = LoadAliases(data::Season::Open(dir));
  ASSERT_TRUE(aliases) << aliases.error();
  // After the first rename the rows lead to "Air Force", with "Rice" among the aliases. Renaming
  // back points "Rice University" to "Rice" again, drops the row that would read Rice,Rice, and
  // adds "Air Force" as the name just given up.
  EXPECT_EQ(aliases->rows(), (std::vector<TeamAlias>{{"Rice University", "Rice"},
                                                     {"Air Force", "Rice"}}));

}

TEST(TeamEdits, ARefusedRenameChangesNoFile) {
  struct Case {
    const char* name;
    const char* new_name;
    const char* message;
  };
  // Each new name breaks one rule. "Rice University Owls" has 20 characters where 14 fit, and the
  // three spaces count as no name at all. "Rice Owls" is missing from the team list but used by
  // game 4, so taking it would merge two teams' games.
  const Case kCases[] = {
      {"another team's name in another case", "TEXAS", "\"Texas\" is already in the team list"},
      {"too long", "Rice University Owls", "longer than 14 characters"},
      {"empty", "   ", "a team needs a name"},
      {"a name games already use", "Rice Owls", "1 games already name \"Rice Owls\""},
      {"another team's name without its punctuation", "Tex-as",
       "\"Tex-as\" is \"Texas\" once case, spaces and punctuation are left out"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh season for each case, so a rename that wrongly went through could not affect the
    // next one.
    RiceSeason s;
    const auto games = s.season.ReadBytes("VRX94.DAT");
    const auto teams = s.season.ReadBytes("VRXTEAM.LST");
    Status done = RenameTeam(data::Season::Open(s.season.dir()), "Rice", c.new_name, kAscii);
    ASSERT_FALSE(done);
    EXPECT_NE(done.error().find(c.message), std::string::npos) << done.error();
    EXPECT_EQ(s.season.ReadBytes("VRX94.DAT"), games);
    EXPECT_EQ(s.season.ReadBytes("VRXTEAM.LST"), teams);
  }
  // Another team's alias is refused, naming its row; the team's own alias
  // may become its name.
  RiceSeason s;
  s.season.WriteBytes("ALIASES.CSV", Text("alias,team\nRice University,Rice\nOwls,Rice\n"));
  const auto aliases = s.season.ReadBytes("ALIASES.CSV");
  // "owls" differs from the alias in case only and must still be matched.
  Status onto_alias = RenameTeam(data::Season::Open(s.season.dir()), "Baylor", "owls", kAscii);
  ASSERT_FALSE(onto_alias);
  EXPECT_EQ(onto_alias.error(),
            "\"owls\" is an alias of \"Rice\" (ALIASES.CSV line 3); remove that row first");
  EXPECT_EQ(s.season.ReadBytes("ALIASES.CSV"), aliases);
  // The same name is allowed for Rice, because the alias already leads to that team.
  EXPECT_TRUE(RenameTeam(data::Season::Open(s.season.dir()), "Rice", "Owls", kAscii));
}

TEST(TeamEdits, ARenameKilledAtAnyMomentLeavesTheGameFileWhole) {
  RiceSeason s;
  const auto as_rice = s.GameBytesWith("Rice");
  const auto as_owls = s.GameBytesWith("Owls");
  // A fixed seed gives the same series of kill moments on each run, though where the child has got
  // to by then still varies.
  std::mt19937 random(12);
  for (int trial = 0; trial < 60; ++trial) {
    // The moment is counted on the child's clock, from its start.
    const std::chrono::microseconds moment(random() % 20000);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      testing_support::SignalSelfAfter(SIGKILL, moment);
      // The loop has no exit, so the child ends by the signal and does not run on into the rest of
      // the test.
      for (;;) {
        (void)RenameTeam(data::Season::Open(s.season.dir()), "Rice", "Owls", kAscii);
        (void)RenameTeam(data::Season::Open(s.season.dir()), "Owls", "Rice", kAscii);
      }
    }
    int status = 0;
    ASSERT_TRUE(testing_support::WaitForChild(child, &status)) << "the child did not end";
    const auto now = s.season.ReadBytes("VRX94.DAT");
    // The whole file must equal one of the two versions. One game renamed and the other not, or a
    // cut partial record, matches neither.
    ASSERT_TRUE(now == as_rice || now == as_owls) << "trial " << trial << ": a torn game file";
    // A kill between the two files' rewrites leaves the team list one name
    // behind; the next trial starts from a consistent season again.
    const bool games_rice = now == as_rice;
    // The game file decides which name the team list gets. If the kill came after the games became
    // "Owls", the list is written with "Owls" as well.
    s.season.WriteTeams({MakeTeam("Baylor", 8), MakeTeam(games_rice ? "Rice" : "Owls", 8, 2),
                         MakeTeam("Texas", 8)});
    // With both files agreeing on "Owls", an ordinary rename brings the season back to "Rice" for
    // the next trial.
    if (!games_rice) {
      (void)RenameTeam(data::Season::Open(s.season.dir()), "Owls", "Rice", kAscii);
    }
  }
}

TEST(TeamEdits, ConferenceSurfaceAddAndDelete) {
  RiceSeason s;
  const std::filesystem::path dir = s.season.dir();
  int changed = 0;
  // The fourth argument asks for the team's code to be changed in its games too. Rice plays in
  // two, once on each side, hence the count of 2.
  ASSERT_TRUE(SetTeamConference(data::Season::Open(dir), "Rice", 9, true, &changed));
  EXPECT_EQ(changed, 2);
  const auto games = data::Season::Open(dir).ReadGames();
  EXPECT_EQ((*games)[0].Conf1, 9);
  EXPECT_EQ((*games)[1].Conf2, 9);
  EXPECT_EQ((*games)[1].Conf1, 0) << "the opponent's code changed";
  // With false only the team list changes: Texas is the first team of game 2, whose code must
  // still be 0.
  ASSERT_TRUE(SetTeamConference(data::Season::Open(dir), "Texas", 7, false));
  EXPECT_EQ(data::Season::Open(dir).ReadGames()->at(1).Conf1, 0) << "games changed without being asked";
  // The default table ends at code 9, so 10 is the first code outside it.
  EXPECT_FALSE(SetTeamConference(data::Season::Open(dir), "Texas", 10, false)) << "a code outside the table";

  ASSERT_TRUE(SetTeamSurface(data::Season::Open(dir), "Texas", 2));
  ASSERT_TRUE(AddTeam(data::Season::Open(dir), MakeTeam("army", 5)));
  // Ordering ignores case: by byte value "army" would come after the capitalised names.
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"army", "Baylor", "Rice", "Texas"}));
  // Adding "army" moved Texas from index 2 to index 3, and the surface set before must have moved
  // with it.
  EXPECT_EQ(data::Season::Open(dir).ReadTeams()->at(3).HomeSurface, 2);
  // Names are compared without regard to case, so "ARMY" counts as the team just added.
  EXPECT_NE(AddTeam(data::Season::Open(dir), MakeTeam("ARMY", 5)).error().find("already"), std::string::npos);

  Status refused = DeleteTeam(data::Season::Open(dir), "Rice");
  ASSERT_FALSE(refused);
  // Two games, not three: "Rice Owls" is a different name and does not count.
  EXPECT_EQ(refused.error(), "\"Rice\" is named by 2 games; it stays in the team list");
  ASSERT_TRUE(DeleteTeam(data::Season::Open(dir), "army"));
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"Baylor", "Rice", "Texas"}));
}

// Messages quote the records' names in UTF-8, so standard error and the
// message box alike show "Air Forcé" (0x82 in the records), while a control
// byte of a damaged name is still made visible ("^[") and not drawn as the
// PC's glyph.
TEST(TeamEdits, RecordNamesInMessagesAreUtf8AndControlBytesStayVisible) {
  TempSeason season;
  const std::string air_force = "Air Forc\x82";
  // An escape character inside the name, followed by ordinary text. Written raw to a terminal, the
  // sequence would clear the screen.
  const std::string damaged = "Bad\x1b[2J";
  season.WriteTeams({MakeTeam(air_force), MakeTeam(damaged), MakeTeam("Navy")});
  const GameRecord game = MakeGame(1, air_force, 0, "Navy", 0);
  season.WriteGames({game});
  const std::filesystem::path dir = season.dir();
  // A game of week 2 that the file, holding only one game of week 1, does not contain. Storing an
  // entry for it must fail, and the message then has to quote both awkward names.
  GameRecord gone = MakeGame(2, damaged, 0, air_force, 0);
  const auto entry = data::Season::Open(dir).WriteEntry(EntryKind::kScores, 1, gone, gone);
  ASSERT_FALSE(entry);
  struct Case {
    const char* name;
    std::string message;
    std::string shown;  // as standard error shows it
  };
  // The calls run while this table is filled and are all refused, so the season stays the same
  // from row to row. For "AIR FORC\x82" the message quotes the spelling in the list, not the one
  // typed.
  const Case kCases[] = {
      {"a team named by games", DeleteTeam(data::Season::Open(dir), air_force).error(),
       "\"Air Forc\xC3\xA9\" is named by 1 game; it stays in the team list"},
      {"a name already there", AddTeam(data::Season::Open(dir), MakeTeam("AIR FORC\x82")).error(),
       "\"Air Forc\xC3\xA9\" is already in the team list"},
      {"a damaged name already there", TeamNameProblem(*data::Season::Open(dir).ReadTeams(), damaged),
       "\"Bad^[[2J\" is already in the team list"},
      {"a team gone", DeleteTeam(data::Season::Open(dir), "Caf\x82").error(),
       "\"Caf\xC3\xA9\" is no longer in the team list"},
      {"a game gone", entry.error(),
       "VRX94.DAT: the game Bad^[[2J - Air Forc\xC3\xA9 of week 2 is no longer in the file "
       "(another program deleted or changed it); nothing was written"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // VisibleText must leave the two UTF-8 bytes of é alone and turn only the escape byte into
    // "^[".
    EXPECT_EQ(text::VisibleText(c.message), c.shown);
  }
}

TEST(TeamEdits, ConferencesAreAddedRenamedAndOnlyAnUnusedLastOneRemoved) {
  RiceSeason s;
  const std::filesystem::path dir = s.season.dir();
  int16_t code = 0;
  ASSERT_TRUE(AddConference(data::Season::Open(dir), "Big Ten", &code));
  // The default table has nine conferences, so a new one gets the next code, 10.
  EXPECT_EQ(code, 10);
  auto settings = data::Season::Open(dir).Settings();
  ASSERT_TRUE(settings) << settings.error();
  // RiceSeason has no SEASON.CFG, so adding the conference creates it. The new file must state
  // 1994, or VRX94.DAT would no longer be taken as the season's game file.
  EXPECT_EQ(settings->year, 1994) << "the sample's year was lost with its new SEASON.CFG";
  EXPECT_EQ(settings->conferences.Label(10), "Big Ten");
  // Labels that differ only in case count as the same conference.
  EXPECT_FALSE(AddConference(data::Season::Open(dir), "big ten", nullptr));
  ASSERT_TRUE(RenameConference(data::Season::Open(dir), 10, "B1G"));
  EXPECT_EQ(data::Season::Open(dir).Settings()->conferences.Label(10), "B1G");
  // Code 8 is used by the teams and by Rice's games. It is not the last code either, but the
  // message must give its use as the reason.
  EXPECT_NE(DeleteConference(data::Season::Open(dir), 8).error().find("in use"), std::string::npos);
  // No team or game here uses code 4, so it is refused for its position alone.
  EXPECT_NE(DeleteConference(data::Season::Open(dir), 4).error().find("only the last conference"), std::string::npos);
  ASSERT_TRUE(DeleteConference(data::Season::Open(dir), 10));
  EXPECT_EQ(data::Season::Open(dir).Settings()->conferences, ConferenceTable::Default());
  ASSERT_TRUE(data::Season::Open(dir).ReadGames()) << "the game file is no longer found";
}

// A conference edit rewrites only the lines it changes: the user's comments,
// blank lines and the other settings stay as they were, on a file that ends
// without a line end, on one whose table is the seed table, and on one whose
// lines end in CRLF (the lines written end so too).
TEST(TeamEdits, ConferenceEditsKeepTheSettingsFilesOtherLines) {
  // The seed table's first seven lines, as the program writes them.
  std::string seven;
  // Raised before each use, so the labels get codes 1 to 7 in the order listed.
  int code = 0;
  for (const char* label : {"ACC", "BIG-10", "BIG-8", "BIG-EAST", "IND", "PAC-10", "SEC"}) {
    seven += "conference " + std::to_string(++code) + " = " + label + "\n";
  }
  // The capital in "Conference 8", the comment behind it and the line after the table show what an
  // edit keeps. The new conference must go directly after code 9, not at the end of the file.
  const std::string commented = "# my season\nyear = 1994   # the sample's\nprevious = ../last\n\n" +
                                seven + "Conference 8 = SWC  # until 1995\nconference 9 = WAC\n# end\n";
  // The expected texts build on each other: each is the whole file after one more edit, not the
  // result of that edit on `before`.
  struct Case {
    const char* name;
    std::string before;
    std::string added;    // after AddConference(data::Season::Open(MWC))
    std::string renamed;  // then RenameConference(8, SWX)
    std::string removed;  // then DeleteConference(10)
  };
  // This file has neither a table nor a final line end. Adding a conference must first end the
  // line and then write out all nine default conferences before the tenth, or the setting and the
  // table would run together.
  const std::string seed = "year = 1994 # no table";
  const std::string seed_table = seven + "conference 8 = SWC\nconference 9 = WAC\n";
  // Renaming code 8 keeps the capital and the comment on its line, but leaves one space before the
  // "#" where there were two. Deleting code 10 takes out just its own line.
  const Case with_comments = {
      "comments and a previous season", commented,
      "# my season\nyear = 1994   # the sample's\nprevious = ../last\n\n" + seven +
          "Conference 8 = SWC  # until 1995\nconference 9 = WAC\nconference 10 = MWC\n# end\n",
      "# my season\nyear = 1994   # the sample's\nprevious = ../last\n\n" + seven +
          "Conference 8 = SWX # until 1995\nconference 9 = WAC\nconference 10 = MWC\n# end\n",
      "# my season\nyear = 1994   # the sample's\nprevious = ../last\n\n" + seven +
          "Conference 8 = SWX # until 1995\nconference 9 = WAC\n# end\n"};
  // Inserting the "\r" moves the "\n" to at + 1, so the search goes on from at + 2. For "a\nb" the
  // line end is found at 1, ends up at 2, and the next search starts at 3. Starting any earlier
  // would find the same line end again without end.
  const auto crlf = [](std::string text) {
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
      text.insert(at, "\r");
    }
    return text;
  };
  // In the second case the table stays written out after the last edit, even though it again holds
  // just nine conferences. The third expects the first case's results with CRLF throughout, the
  // added line included.
  const Case kCases[] = {
      with_comments,
      {"the seed table, no line end", seed, seed + "\n" + seed_table + "conference 10 = MWC\n",
       seed + "\n" + seven + "conference 8 = SWX\nconference 9 = WAC\nconference 10 = MWC\n",
       seed + "\n" + seven + "conference 8 = SWX\nconference 9 = WAC\n"},
      {"CRLF lines", crlf(with_comments.before), crlf(with_comments.added),
       crlf(with_comments.renamed), crlf(with_comments.removed)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    RiceSeason s;
    const std::filesystem::path dir = s.season.dir();
    s.season.WriteBytes("SEASON.CFG", Text(c.before));
    // Reads the file again at each call and compares its raw bytes, so a lost or added "\r" shows
    // up.
    const auto file = [&] {
      const auto bytes = ReadFileBytes(dir / "SEASON.CFG");
      return std::string(bytes->begin(), bytes->end());
    };
    ASSERT_TRUE(AddConference(data::Season::Open(dir), "MWC", nullptr));
    EXPECT_EQ(file(), c.added);
    ASSERT_TRUE(RenameConference(data::Season::Open(dir), 8, "SWX"));
    EXPECT_EQ(file(), c.renamed);
    ASSERT_TRUE(DeleteConference(data::Season::Open(dir), 10));
    EXPECT_EQ(file(), c.removed);
  }
}

}  // namespace
}  // namespace data

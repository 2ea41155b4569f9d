// Steps that read a season, plan and write it back, with another copy of the
// program writing in the middle: just after the step has read a file, a
// second process stores its own change (a score typed in Enter Scores, a
// team added in Setup, a total). That write has to wait for the step, and
// afterwards the files hold both the step's change and the other copy's.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/game_info.h"
#include "data/records.h"
#include "data/season_files.h"
#include "data/season_import.h"
#include "data/season_settings.h"
#include "data/team_edits.h"
#include "support/child_process.h"
#include "support/command_run.h"
#include "support/season_fixture.h"

namespace data {
namespace {

namespace fs = std::filesystem;
using testing_support::MakeGame;
using testing_support::MakeTeam;
using testing_support::TempSeason;

// What the other copy was told, and whether it waited for the lock first.
struct OtherCopy {
  bool started = false;
  bool waited = false;
  std::string told;  // "stored", or the message it was given
};

// Runs `step` here on the season in `dir`. Just after the step reads the
// file named `name` for the `nth` time, another process runs `write` on the
// same folder; the step goes on once that write waits for the lock (or, if
// nothing holds it, is already done).
OtherCopy WriteDuring(const fs::path& dir, std::string_view name, int nth,
                      const std::function<void(const Season&)>& step,
                      const std::function<Status(const Season&)>& write) {
  int report[2];
  EXPECT_EQ(::pipe(report), 0);
  OtherCopy other;
  pid_t child = -1;
  int reads = 0;
  SeasonOptions options;
  options.after_read = [&](const fs::path& path) {
    if (other.started || path.filename() != name || ++reads < nth) {
      return;
    }
    other.started = true;  // in the child too: its own reads start nothing
    child = ::fork();
    if (child == 0) {
      ::close(report[0]);
      bool said = false;
      SeasonOptions waits;
      waits.lock_wait = {[&](std::chrono::milliseconds) {
                           if (!said) {
                             said = true;
                             (void)!::write(report[1], "W", 1);
                           }
                           return true;
                         },
                         {}};
      const Status s = write(Season::Open(dir, std::move(waits)));
      const std::string text = "D" + (s ? std::string("stored") : s.error());
      (void)!::write(report[1], text.data(), text.size());
      _exit(0);
    }
    ::close(report[1]);  // a child that dies unheard gives the end of the pipe
    const char first = testing_support::ReadByteWithin(report[0]).value_or(0);
    EXPECT_NE(first, 0) << "the other copy said nothing";
    other.waited = first == 'W';
    if (first == 'D') {
      other.told = "D";
    }
  };
  step(Season::Open(dir, std::move(options)));
  if (!other.started) {
    ::close(report[1]);
  }
  EXPECT_TRUE(testing_support::ReadToEndWithin(report[0], &other.told)) << "the other copy did not end";
  ::close(report[0]);
  if (child > 0) {
    int status = 0;
    EXPECT_TRUE(testing_support::WaitForChild(child, &status)) << "the child did not end";
  }
  if (!other.told.empty()) {
    other.told.erase(0, 1);  // the 'D' before the outcome
  }
  return other;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool HasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

std::vector<std::string> TeamNames(const fs::path& dir) {
  std::vector<std::string> names;
  const auto teams = data::Season::Open(dir).ReadTeams();
  for (const TeamRecord& team : *teams) {
    names.emplace_back(team.TeamName.Trimmed());
  }
  return names;
}

bool Lists(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

const GameRecord kArmyNavy = MakeGame(1, "Army", 0, "Navy", 0);
const GameRecord kRiceDuke = MakeGame(1, "Rice", 0, "Duke", 0);

// The season both copies work on: two games of week 1 not played yet, a
// closing total for Rice - Duke.
struct SharedSeason {
  TempSeason season;
  SharedSeason() {
    season.WriteTeams({MakeTeam("Army", 1), MakeTeam("Duke", 1), MakeTeam("Navy", 1),
                       MakeTeam("Rice", 1), MakeTeam("Utah", 1)});
    season.WriteGames({kArmyNavy, kRiceDuke});
    const std::string info = "week,team_a,team_b,no_line,total,open_line\n1,Rice,Duke,,50.5,\n";
    season.WriteBytes("GAMEINFO.CSV", {info.begin(), info.end()});
  }
  const fs::path& dir() const { return season.dir(); }
};

// The other copy's writes.
Status TypeRiceDukeScore(const Season& season) {
  GameRecord edited = kRiceDuke;
  edited.Score1 = 21;
  edited.Score2 = 14;
  auto stored = season.WriteEntry(EntryKind::kScores, 2, kRiceDuke, edited);
  return stored ? Ok() : Status::Failure(stored.error());
}
Status TypeArmyNavyTotal(const Season& season) {
  return ChangeGameInfo(season, [](GameInfoTable& info) { info.SetTotal(kArmyNavy, 44.5f); });
}
Status AddIowa(const Season& season) {
  return AddTeam(season, MakeTeam("Iowa", 1));
}
Status AddRiceDukeAgain(const Season& season) {
  return season.AppendGame(kRiceDuke, nullptr);
}
Status DeleteArmyNavy(const Season& season) {
  return DeleteGameAndItsRow(season, 1, kArmyNavy);
}

TEST(LockedSteps, AnotherCopysWriteInTheMiddleWaitsAndIsKept) {
  struct Case {
    const char* name;
    const char* read;  // the file whose reading lets the other copy write
    int nth;           // at its nth reading (SEASON.CFG names the file to lock first)
    std::function<void(const Season&)> step;
    std::function<Status(const Season&)> other;
    std::function<void(const fs::path&)> check;  // both changes are there
  };
  // The import's one locked step, as `varsitron import` runs it.
  const auto import_csv = [](const Season& season, const std::string& rows) {
    const std::string csv =
        "week,first_team,second_team,site,first_score,second_score,line,total\n" + rows;
    auto imported = ImportIntoSeason(season, "games.csv", WholeText(csv), AliasTable{},
                                     TextCodec{}, {}, [](const ImportPlan&) { return true; });
    ASSERT_TRUE(imported) << imported.error();
    ASSERT_TRUE(imported->stored);
    EXPECT_TRUE(*imported->stored) << imported->stored->error();
  };
  const auto game = [](const fs::path& dir, size_t index) {
    auto games = data::Season::Open(dir).ReadGames();
    return games && games->size() > index ? (*games)[index] : GameRecord{};
  };
  const Case kCases[] = {
      {"import against a score typed in Enter Scores",
       "VRX94.DAT", 1,
       [&](const Season& season) {
         import_csv(season, "1,Army,Navy,HOME,,,-7,\n2,Utah,Army,HOME,,,,\n");
       },
       TypeRiceDukeScore,
       [&](const fs::path& dir) {
         EXPECT_EQ(data::Season::Open(dir).ReadGames()->size(), 3u);
         EXPECT_EQ(game(dir, 0).Line, -7.0f) << "the import's line";
         EXPECT_EQ(game(dir, 1).Score1, 21) << "the other copy's score";
         EXPECT_EQ(game(dir, 2).Team1, NameText::From("Utah")) << "the import's new game";
       }},
      {"the import's totals against a total typed in Enter Totals",
       "GAMEINFO.CSV", 1,
       [&](const Season& season) { import_csv(season, "1,Rice,Duke,HOME,,,-3,48\n"); },
       TypeArmyNavyTotal,
       [](const fs::path& dir) {
         const std::string info = ReadText(dir / "GAMEINFO.CSV");
         EXPECT_TRUE(HasLine(info, "1,Rice,Duke,,48,")) << info;
         EXPECT_TRUE(HasLine(info, "1,Army,Navy,,44.5,")) << info;
       }},
      {"a rename in Setup against a team added by the other copy",
       "VRXTEAM.LST", 1,
       [](const Season& season) {
         EXPECT_TRUE(RenameTeam(season, "Utah", "Utah Utes", TextCodec{}));
       },
       AddIowa,
       [](const fs::path& dir) {
         const auto names = TeamNames(dir);
         EXPECT_TRUE(Lists(names, "Utah Utes"));
         EXPECT_TRUE(Lists(names, "Iowa"));
       }},
      {"a rename's GAMEINFO.CSV against a total typed in Enter Totals",
       "GAMEINFO.CSV", 1,
       [](const Season& season) {
         EXPECT_TRUE(RenameTeam(season, "Rice", "Rice Owls", TextCodec{}));
       },
       TypeArmyNavyTotal,
       [](const fs::path& dir) {
         const std::string info = ReadText(dir / "GAMEINFO.CSV");
         EXPECT_TRUE(HasLine(info, "1,Rice Owls,Duke,,50.5,")) << info;
         EXPECT_TRUE(HasLine(info, "1,Army,Navy,,44.5,")) << info;
       }},
      {"a total typed in Enter Totals against one of the other copy",
       "GAMEINFO.CSV", 1,
       [](const Season& season) {
         EXPECT_TRUE(
             ChangeGameInfo(season, [](GameInfoTable& info) { info.SetTotal(kRiceDuke, 61.0f); }));
       },
       TypeArmyNavyTotal,
       [](const fs::path& dir) {
         const std::string info = ReadText(dir / "GAMEINFO.CSV");
         EXPECT_TRUE(HasLine(info, "1,Rice,Duke,,61,")) << info;
         EXPECT_TRUE(HasLine(info, "1,Army,Navy,,44.5,")) << info;
       }},
      {"a surface set in Setup against a team added by the other copy",
       "VRXTEAM.LST", 1,
       [](const Season& season) { EXPECT_TRUE(SetTeamSurface(season, "Navy", 2)); },
       AddIowa,
       [](const fs::path& dir) {
         EXPECT_TRUE(Lists(TeamNames(dir), "Iowa"));
         const auto teams = data::Season::Open(dir).ReadTeams();
         for (const TeamRecord& team : *teams) {
           EXPECT_EQ(team.HomeSurface, team.TeamName.Trimmed() == "Navy" ? 2 : 1);
         }
       }},
      // Its reading of GAMEINFO.CSV, between finding the record and writing
      // both files, is where a delete in two steps would let go of the lock.
      {"Delete Game and its row against the same game added again by the other copy",
       "GAMEINFO.CSV", 1,
       [](const Season& season) { EXPECT_TRUE(DeleteGameAndItsRow(season, 2, kRiceDuke)); },
       AddRiceDukeAgain,
       [](const fs::path& dir) {
         EXPECT_EQ(data::Season::Open(dir).ReadGames()->size(), 2u) << "the game added again is there";
         const std::string info = ReadText(dir / "GAMEINFO.CSV");
         EXPECT_FALSE(HasLine(info, "1,Rice,Duke,,50.5,"))
             << "the deleted game's total is on the game added again: " << info;
       }},
      // Enter Lines marking Army - Navy as without a line: in two steps the
      // other copy's delete came between the record and the mark.
      {"Enter Lines' no-line mark against a delete of that game by the other copy",
       "GAMEINFO.CSV", 1,
       [](const Season& season) {
         GameRecord edited = kArmyNavy;
         edited.NoLine = true;
         Status mark = Ok();
         EXPECT_TRUE(StoreLineEntry(season, 1, kArmyNavy, edited, &mark));
         EXPECT_TRUE(mark) << mark.error();
       },
       DeleteArmyNavy,
       [](const fs::path& dir) {
         EXPECT_EQ(data::Season::Open(dir).ReadGames()->size(), 1u) << "the other copy's delete";
         const std::string info = ReadText(dir / "GAMEINFO.CSV");
         EXPECT_FALSE(HasLine(info, "1,Army,Navy,1,,")) << "a mark for a game that is gone";
         EXPECT_TRUE(HasLine(info, "1,Rice,Duke,,50.5,")) << info;
       }},
      {"a conference added against one renamed by the other copy",
       "SEASON.CFG", 2,
       [](const Season& season) { EXPECT_TRUE(AddConference(season, "MAC", nullptr)); },
       [](const Season& season) { return RenameConference(season, 1, "ATLANTIC"); },
       [](const fs::path& dir) {
         auto settings = data::Season::Open(dir).Settings();
         ASSERT_TRUE(settings);
         EXPECT_EQ(settings->conferences.Label(1), "ATLANTIC");
         EXPECT_EQ(settings->conferences.Label(10), "MAC");
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SharedSeason shared;
    if (std::string(c.read) == "SEASON.CFG") {
      SeasonSettings settings;
      settings.year = 1994;
      settings.conferences = ConferenceTable::Default();
      ASSERT_TRUE(data::Season::Open(shared.dir()).SaveSettings(settings));
    }
    const fs::path dir = shared.dir();
    const OtherCopy other = WriteDuring(dir, c.read, c.nth, c.step, c.other);
    ASSERT_TRUE(other.started) << "the step never read " << c.read;
    EXPECT_TRUE(other.waited) << "the other copy wrote in the middle of the step";
    EXPECT_EQ(other.told, "stored");
    c.check(dir);
  }
}

// True when another process finds the file locked.
bool LockedElsewhere(const fs::path& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(path.c_str(), O_RDWR);
    _exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK ? 0 : 1);
  }
  int status = 0;
  EXPECT_TRUE(testing_support::WaitForChild(child, &status)) << "the child did not end";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Between two writes of a step, another copy could get in if the game file
// that a rewrite renamed into place were not locked from its first moment.
TEST(LockedSteps, AGameFileRenamedIntoPlaceStaysLockedUntilTheStepEnds) {
  SharedSeason shared;
  const fs::path game_file = shared.dir() / "VRX94.DAT";
  {
    SeasonLock step;
    const Season season = Season::Open(shared.dir());
    ASSERT_TRUE(step.Take(season));
    EXPECT_TRUE(LockedElsewhere(game_file));
    ASSERT_TRUE(season.DeleteGame(1));  // a new file renamed over the old one
    EXPECT_TRUE(LockedElsewhere(game_file)) << "the new game file is not locked";
    int changed = 0;
    auto scored = season.ChangedGameBytes(
        [](GameRecord& g) {
          g.Score1 = 3;
          return true;
        },
        &changed);
    ASSERT_TRUE(scored) << scored.error();
    ASSERT_TRUE(season.Commit({{"VRX94.DAT", *scored}}));  // and another
    EXPECT_TRUE(LockedElsewhere(game_file)) << "the second new game file is not locked";
  }
  EXPECT_FALSE(LockedElsewhere(game_file)) << "the lock outlived the step";
}

}  // namespace
}  // namespace data

// Damaged seasons, one case each, run through the data layer and through
// every registered feature. Each case says what the files must read as (a
// number of records, or a failure that names the file); every feature must
// then return or run out of keys without a crash, show the failure when it
// reads a file that failed, and leave the game file as it was unless it is an
// entry screen. Tests run as root, where a file with mode 000 can still be
// read, so the unreadable file is read by a child process that gives up root.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "app/features.h"
#include "data/records.h"
#include "data/screen_image.h"
#include "data/season_files.h"
#include "platform/scripted_keyboard.h"
#include "shell/feature_table.h"
#include "shell/menus.h"
#include "support/feature_runs.h"
#include "support/season_fixture.h"
#include "support/without_root.h"
#include "text/cp437.h"

namespace {

namespace fs = std::filesystem;
namespace key = platform::key;
using platform::Key;
using testing_support::GameFields;
using testing_support::MakeGame;
using testing_support::MakeTeam;
using testing_support::TempSeason;

// What a file is expected to read as: a number of whole records, kFails, or
// the sample's records plus some (SamplePlus), encoded below kFails.
constexpr int kFails = -1;  // the file cannot be used: its reading fails
// Starts one below kFails, so that no code for a sample count can be taken for a failure or for a
// plain count, which is 0 or more.
constexpr int kSampleBase = -2;

// The sample file's record count plus `extra` records.
constexpr int SamplePlus(int extra) {
  // SamplePlus(5) gives -7, and Resolve turns that back into the sample's count plus 5. A negative
  // extra would run into kFails and the plain counts.
  return kSampleBase - extra;
}
constexpr int kAsSample = SamplePlus(0);

// Reads from a fresh copy of the sample, so damage done to another season does not show here. The
// result is taken without a check, so the sample itself must be readable.
std::vector<data::GameRecord> SampleGames() {
  TempSeason s;
  s.CopySample();
  return *data::Season::Open(s.dir()).ReadGames();
}

std::vector<data::TeamRecord> SampleTeams() {
  TempSeason s;
  s.CopySample();
  return *data::Season::Open(s.dir()).ReadTeams();
}

// Reads the file and writes it back whole with the extra bytes at the end. Nothing aligns them to
// a record, which lets a case leave a partial record behind.
void AppendBytes(const TempSeason& s, std::string_view name, const std::vector<uint8_t>& extra) {
  std::vector<uint8_t> bytes = s.ReadBytes(name);
  bytes.insert(bytes.end(), extra.begin(), extra.end());
  s.WriteBytes(name, bytes);
}

// The sample's games stay in front of the added ones, so cases that use this expect SamplePlus of
// the number they add.
void AddGames(const TempSeason& s, const std::vector<data::GameRecord>& games) {
  AppendBytes(s, data::kGameFileName, testing_support::GameFileBytes(games));
}

// The file has to go first, since a folder cannot be created under a name that a regular file
// holds.
void ReplaceWithFolder(const TempSeason& s, std::string_view name) {
  fs::remove(s.dir() / std::string(name));
  fs::create_directory(s.dir() / std::string(name));
}

// Builds a seven-byte header, with offset and length stored low byte first, followed by the
// payload. The length in the header and the number of payload bytes are separate arguments, so a
// case can make them disagree: Image(0, 4000, 100) claims 4000 bytes and carries 100. A length of
// 4000, or 0x0FA0, is stored as A0 0F.
std::vector<uint8_t> Image(uint16_t offset, uint16_t length, size_t payload_bytes) {
  std::vector<uint8_t> bytes = {0xFD,
                                0x00,
                                0xB8,
                                static_cast<uint8_t>(offset & 0xFF),
                                static_cast<uint8_t>(offset >> 8),
                                static_cast<uint8_t>(length & 0xFF),
                                static_cast<uint8_t>(length >> 8)};
  // Even bytes are the character and odd bytes its attribute, the pair CheckTitleImage looks for
  // in the first cell drawn.
  for (size_t i = 0; i < payload_bytes; ++i) {
    bytes.push_back(static_cast<uint8_t>(i % 2 == 0 ? 'X' : 0x1E));
  }
  return bytes;
}

// kNotDamaged makes CheckTitleImage skip the case. kCleared expects an empty screen, not one left
// as it was before the call.
enum class ImageShown { kNotDamaged, kShown, kCleared };

struct DamageCase {
  const char* name;
  std::function<void(const TempSeason&)> damage;  // applied to a copy of the sample
  int games;  // what the game file reads as (see kFails, SamplePlus)
  int teams;
  ImageShown title = ImageShown::kNotDamaged;  // what "VR1.SCR" shows
  bool unprivileged = false;                   // read by a child process without root's rights
  bool heavy = false;                          // large: one short key run per feature only
};

// Plain counts and kFails pass through unchanged. With 537 sample games, SamplePlus(5) is -7 and
// gives 537 + (-2 + 7) = 542.
int Resolve(int expected, int sample_count) {
  return expected <= kSampleBase ? sample_count + (kSampleBase - expected) : expected;
}

// The test range, the test names and the test bodies all use an index into this one list, which is
// built on the first call and does not change afterwards.
const std::vector<DamageCase>& Cases() {
  static const std::vector<DamageCase> kCases = {
      {"game file missing", [](const TempSeason& s) { fs::remove(s.dir() / "VRX94.DAT"); }, 0,
       kAsSample},
      {"both files missing",
       [](const TempSeason& s) {
         // A missing file counts as one with no records, not as a failure. Only a file that is
         // there but cannot be used gives kFails.
         fs::remove(s.dir() / "VRX94.DAT");
         fs::remove(s.dir() / "VRXTEAM.LST");
       },
       0, 0},
      {"game file empty", [](const TempSeason& s) { s.WriteBytes("VRX94.DAT", {}); }, 0, kAsSample},
      {"team file empty", [](const TempSeason& s) { s.WriteBytes("VRXTEAM.LST", {}); }, kAsSample,
       0},
      {"game file ends in part of a record",
       [](const TempSeason& s) { AppendBytes(s, "VRX94.DAT", std::vector<uint8_t>(20, 0x41)); },
       kAsSample, kAsSample},
      {"team file ends in part of a record",
       [](const TempSeason& s) { AppendBytes(s, "VRXTEAM.LST", std::vector<uint8_t>(7, 0x41)); },
       kAsSample, kAsSample},
      {"game file shorter than one record",
       [](const TempSeason& s) { s.WriteBytes("VRX94.DAT", std::vector<uint8_t>(50, 0x20)); }, 0,
       kAsSample},
      {"game file is a folder", [](const TempSeason& s) { ReplaceWithFolder(s, "VRX94.DAT"); },
       kFails, kAsSample},
      {"team file is a folder", [](const TempSeason& s) { ReplaceWithFolder(s, "VRXTEAM.LST"); },
       kAsSample, kFails},
      {"game file is a named pipe",
       [](const TempSeason& s) {
         // Opening a pipe for reading normally waits until something opens it for writing. Nothing
         // does so here, so a reader that simply opened the file would hang the test instead of
         // failing.
         fs::remove(s.dir() / "VRX94.DAT");
         ASSERT_EQ(mkfifo((s.dir() / "VRX94.DAT").c_str(), 0644), 0);
       },
       kFails, kAsSample},
      {"game file links to a device",
       [](const TempSeason& s) {
         // Reading the device would give no bytes, just like the empty file, yet this case expects
         // a failure and not 0 records: what the link points to has to be looked at, not only the
         // bytes that come out.
         fs::remove(s.dir() / "VRX94.DAT");
         fs::create_symlink("/dev/null", s.dir() / "VRX94.DAT");
       },
       kFails, kAsSample},
      {"game file cannot be read",
       [](const TempSeason& s) {
         // The child process runs as another user, so others need read and search rights on the
         // folder to reach the files in it. Without them the team file, which this case expects to
         // read as the sample, would be out of reach too. Then only the game file loses its
         // rights.
         fs::permissions(s.dir(),
                         fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
         fs::permissions(s.dir() / "VRX94.DAT", fs::perms::none);
       },
       kFails, kAsSample, ImageShown::kNotDamaged, true},
      {"weeks 0, -1, 17, 32767 and -32768",
       [](const TempSeason& s) {
         // These are the values next to the season's 1 to 16 and both ends of a 16-bit number.
         // Reading does not filter by week, so all five records still count.
         AddGames(s, {MakeGame(0, "ALABAMA", 21, "AUBURN", 14, -3.0f),
                      MakeGame(-1, "ALABAMA", 7, "ARIZONA", 10, 2.5f),
                      MakeGame(17, "AUBURN", 30, "ARMY", 3, -14.0f),
                      MakeGame(32767, "ARMY", 1, "NAVY", 0, 0.0f),
                      MakeGame(-32768, "NAVY", 0, "ARMY", 1, 0.0f)});
       },
       SamplePlus(5), kAsSample},
      {"scores that wrap the 16-bit sums",
       [](const TempSeason& s) {
         // In 16 bits 32767 + 1 becomes -32768, -32768 - 1 becomes 32767, and 30000 + 30000
         // becomes -5536. Three games in each of 15 weeks make the 45 extra records, so running
         // totals over the weeks meet such values again and again.
         std::vector<data::GameRecord> games;
         for (int week = 1; week <= 15; ++week) {
           games.push_back(MakeGame(week, "ALABAMA", 32767, "AUBURN", 1, -7.0f));
           games.push_back(MakeGame(week, "ARMY", -32768, "NAVY", -1, 3.0f));
           games.push_back(MakeGame(week, "NAVY", 30000, "ALABAMA", 30000, 0.0f));
         }
         AddGames(s, games);
       },
       SamplePlus(45), kAsSample},
      {"NaN, infinite and huge lines",
       [](const TempSeason& s) {
         const float kLines[] = {std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::denorm_min(),
                                 -0.0f,
                                 1e9f};
         std::vector<data::GameRecord> games;
         int week = 1;
         // Each line is used twice, once in a game with a winner and once in a 0-0 tie. Eight
         // lines in steps of two weeks fill weeks 1 to 16 with one game each, 16 records in all.
         for (float line : kLines) {
           games.push_back(MakeGame(week, "ALABAMA", 24, "AUBURN", 20, line));
           games.push_back(MakeGame(week + 1, "AUBURN", 0, "ALABAMA", 0, line));
           week += 2;
         }
         AddGames(s, games);
       },
       SamplePlus(16), kAsSample},
      {"conference codes outside 1 to 9",
       [](const TempSeason& s) {
         std::vector<data::GameRecord> games;
         int week = 1;
         // 0 and 10 lie just outside the valid codes, where a table indexed by conference would be
         // missed by one. The other values would reach far outside it.
         for (int conf : {0, 10, -1, 32767, -32768}) {
           GameFields fields{week++, "ALABAMA", 21, "AUBURN", 17, -3.0f};
           fields.conf1 = conf;
           fields.conf2 = conf;
           games.push_back(MakeGame(fields));
         }
         AddGames(s, games);
         // The teams are changed in place, so the team count stays that of the sample while the
         // games grow by five.
         std::vector<data::TeamRecord> teams = SampleTeams();
         teams[0].Conference = 0;
         teams[1].Conference = 10;
         teams[2].Conference = -32768;
         teams[3].Conference = 32767;
         teams[4].HomeSurface = -5;
         s.WriteTeams(teams);
       },
       SamplePlus(5), kAsSample},
      {"names with control bytes, escape sequences and high bytes",
       [](const TempSeason& s) {
         // The explicit length keeps the bytes after the zero byte in the second name; without it
         // the string would end after "A". The last name fills all 14 characters with escape
         // bytes, leaving no room for padding.
         const std::string kNames[] = {std::string("\x1b[2J\x1b]0;X\x07", 10),
                                       std::string("A\0B\r\nC\tD\x7f", 10), "\x9b\xff\xe9\x80GAME",
                                       std::string(14, '\x1b')};
         std::vector<data::TeamRecord> teams = SampleTeams();
         std::vector<data::GameRecord> games;
         int week = 1;
         for (const std::string& name : kNames) {
           // Each name goes into both files, so the games refer to teams that are on the list and
           // the names can turn up in team lists as well as in game lists.
           teams.push_back(MakeTeam(name, 1, 1));
           games.push_back(MakeGame(week++, name, 14, "ALABAMA", 10, -1.0f));
         }
         s.WriteTeams(teams);
         AddGames(s, games);
       },
       SamplePlus(4), SamplePlus(4)},
      {"site and surface outside their values",
       [](const TempSeason& s) {
         GameFields fields{3, "ALABAMA", 10, "AUBURN", 13, -2.0f};
         // The length has to be given, since a view made from the bare literal would stop at the
         // first zero byte and be empty.
         fields.site = std::string_view("\0\0\0\0", 4);
         fields.surface = "XYZ";
         data::GameRecord odd = MakeGame(fields);
         // The record above is already built, so the same fields can be used again. This site is
         // one character longer than HOME, and the surface is empty.
         fields.site = "HOMEX";
         fields.surface = "";
         AddGames(s, {odd, MakeGame(fields)});
       },
       SamplePlus(2), kAsSample},
      {"duplicate team names",
       [](const TempSeason& s) {
         std::vector<data::TeamRecord> teams = SampleTeams();
         // A separate copy is needed because a vector must not insert a range of its own elements.
         const std::vector<data::TeamRecord> first(teams.begin(), teams.begin() + 10);
         teams.insert(teams.end(), first.begin(), first.end());
         // After both inserts the first ten names are on the list three times, which makes the 20
         // extra records. One set lies in the middle, so duplicates are not only found at the end.
         teams.insert(teams.begin() + 20, first.begin(), first.end());
         s.WriteTeams(teams);
       },
       kAsSample, SamplePlus(20)},
      {"1,000 teams",
       [](const TempSeason& s) {
         std::vector<data::TeamRecord> teams;
         std::vector<data::GameRecord> games;
         for (int i = 1; i <= 1000; ++i) {
           const std::string name = "TEAM " + std::to_string(i);
           teams.push_back(MakeTeam(name, 1 + i % 9, 1 + i % 2));
           // Each team from the second on plays TEAM 1, and skipping i = 1 keeps that team from
           // playing itself. That gives 999 games for 1000 teams. Weeks stay within 1 to 16 and
           // conferences within 1 to 9, so only the size is unusual here.
           if (i > 1) {
             games.push_back(
                 MakeGame(1 + i % 16, name, i % 50, "TEAM 1", i % 40, -0.5f * (i % 20)));
           }
         }
         s.WriteTeams(teams);
         s.WriteGames(games);
       },
       999, 1000, ImageShown::kNotDamaged, false, true},
      {"10,000 games in one week",
       [](const TempSeason& s) {
         std::vector<data::GameRecord> games = SampleGames();
         // All of these fall in week 1, on top of the sample's own games. ARMY takes part in each
         // of them, while ALABAMA and AUBURN have 5000 each.
         for (int i = 0; i < 10000; ++i) {
           games.push_back(
               MakeGame(1, i % 2 ? "ALABAMA" : "AUBURN", i % 60, "ARMY", i % 45, -0.5f * (i % 30)));
         }
         s.WriteGames(games);
       },
       SamplePlus(10000), kAsSample, ImageShown::kNotDamaged, false, true},
      {"random bytes in the game file",
       [](const TempSeason& s) {
         // Every byte is random, but the two names of each game are drawn
         // from 24 random names. Each name off the team list is a parameter
         // of every week's margin fit: 600 different ones would only make
         // each fit a large one, a path the 1,000 teams case takes.
         std::mt19937 random(1994);
         // The generator is created with a fixed seed on each call, so the names and the file come
         // out the same in each run and a failure can be repeated.
         std::vector<data::NameText> names(24);
         for (data::NameText& name : names) {
           for (char& b : name.bytes) {
             b = static_cast<char>(random());
           }
         }
         std::vector<uint8_t> bytes;
         for (int i = 0; i < 300; ++i) {
           std::array<uint8_t, data::kGameRecordSize> record;
           for (uint8_t& b : record) {
             b = static_cast<uint8_t>(random());
           }
           // Decoding and encoding again puts the drawn names into the record without this test
           // having to know where the names are stored.
           data::GameRecord game = data::DecodeGame(record);
           game.Team1 = names[random() % names.size()];
           game.Team2 = names[random() % names.size()];
           record = data::EncodeGame(game);
           bytes.insert(bytes.end(), record.begin(), record.end());
         }
         // 13 bytes are less than a record, so the count expected below stays at 300.
         for (int i = 0; i < 13; ++i) {  // and part of one more record
           bytes.push_back(static_cast<uint8_t>(random()));
         }
         s.WriteBytes("VRX94.DAT", bytes);
       },
       300, kAsSample},
      {"image header claims more than the screen",
       [](const TempSeason& s) { s.WriteBytes("VR1.SCR", Image(0, 0xFFFF, 4000)); }, kAsSample,
       kAsSample, ImageShown::kCleared},
      {"image payload longer than the screen",
       [](const TempSeason& s) { s.WriteBytes("VR1.SCR", Image(0, 6000, 6000)); }, kAsSample,
       kAsSample, ImageShown::kShown},
      {"image placed near the end of the screen",
       [](const TempSeason& s) { s.WriteBytes("VR1.SCR", Image(3990, 4000, 4000)); }, kAsSample,
       kAsSample, ImageShown::kShown},
      {"image placed past the screen",
       [](const TempSeason& s) { s.WriteBytes("VR1.SCR", Image(4000, 10, 10)); }, kAsSample,
       kAsSample, ImageShown::kCleared},
      {"image cut short", [](const TempSeason& s) { s.WriteBytes("VR1.SCR", Image(0, 4000, 100)); },
       kAsSample, kAsSample, ImageShown::kCleared},
      {"image only part of a header",
       [](const TempSeason& s) {
         // Three bytes of the seven that a header takes, so offset and length are not there to be
         // read.
         s.WriteBytes("VR1.SCR", {0xFD, 0x00, 0xB8});
       },
       kAsSample, kAsSample, ImageShown::kCleared},
      {"image is a folder", [](const TempSeason& s) { ReplaceWithFolder(s, "VR1.SCR"); }, kAsSample,
       kAsSample, ImageShown::kCleared},
      {"image is a named pipe",
       [](const TempSeason& s) {
         // As with the game file, loading must turn the pipe down without waiting for a writer.
         fs::remove(s.dir() / "VR1.SCR");
         ASSERT_EQ(mkfifo((s.dir() / "VR1.SCR").c_str(), 0644), 0);
       },
       kAsSample, kAsSample, ImageShown::kCleared},
      {"image missing", [](const TempSeason& s) { fs::remove(s.dir() / "VR1.SCR"); }, kAsSample,
       kAsSample, ImageShown::kCleared},
  };
  return kCases;
}

// Short key runs that reach a feature's usual paths: lists, pickers and forms.
const std::vector<std::vector<Key>>& KeyRuns() {
  // Heavy cases use the first run alone, so the shortest one belongs there. The second adds
  // paging, letters and sideways moves, and the third types numbers with a decimal point and ends
  // with F10, as a form needs.
  static const std::vector<std::vector<Key>> kRuns = {
      {key::kEnter, key::kEnter, key::kDown, key::kDown, key::kEnter, key::kEnter},
      {key::kPgDn, key::kPgDn, key::kRight, "A", key::kEnter, key::kUp, key::kLeft, "W",
       key::kEnter, key::kEnter},
      {"1", "0", key::kTab, "7", ".", "5", key::kEnter, key::kDown, "2", "1", key::kEnter,
       key::kEnter, key::kF10, key::kEnter},
  };
  return kRuns;
}

constexpr int kLeaveRounds = 6;  // of three Esc and an Enter

// Runs every registered feature on the season and checks the case's
// expectations; failures are reported through gtest in this process.
void RunFeatures(const DamageCase& c, const TempSeason& season, bool games_fail, bool teams_fail) {
  // All runs share one season folder, so what an entry screen stores is still there for the
  // features after it. That is why the game file is read anew before each run and not once at the
  // start.
  for (const auto& feature : testing_support::RegisteredFeatures()) {
    std::vector<int16_t> weeks = testing_support::WeeksFor(feature);
    if (c.heavy) {
      // Keeps the first week only, which together with the single key run leaves one run per
      // feature.
      weeks.resize(1);
    }
    for (int16_t week : weeks) {
      for (size_t run = 0; run < (c.heavy ? 1 : KeyRuns().size()); ++run) {
        SCOPED_TRACE(feature.name + ", week " + std::to_string(week) + ", key run " +
                     std::to_string(run));
        // The entry screens store what the keys typed; every other feature
        // must leave the game file as the run found it.
        const std::vector<uint8_t> games_before =
            games_fail ? std::vector<uint8_t>{} : season.ReadBytes("VRX94.DAT");
        const auto outcome = testing_support::RunFeature(season.dir(), feature, week,
                                                         KeyRuns()[run], kLeaveRounds, SIZE_MAX);
        // A failed game file is expected to be named by every feature, while a failed team file
        // matters only to those that read it. The game file comes first, so if both failed only
        // its message would be required.
        if (games_fail) {
          EXPECT_TRUE(testing_support::AnyScreenShows(outcome.screens, "VRX94.DAT"))
              << "no message named the game file";
        } else if (teams_fail && feature.reads_team_file) {
          EXPECT_TRUE(testing_support::AnyScreenShows(outcome.screens, "VRXTEAM.LST"))
              << "no message named the team file";
        }
        // With a failed game file there are no bytes to compare: it may be a folder, a pipe or
        // unreadable, and reading a pipe here would wait for a writer.
        if (!feature.stores_games && !games_fail) {
          EXPECT_EQ(season.ReadBytes("VRX94.DAT"), games_before) << "the game file changed";
        }
      }
    }
  }
}

// Runs the whole program once for each item of each pull-down: through the
// title screens, to the item, a week and a few keys; then the leaving keys
// must bring it to its end.
void RunMenus(const TempSeason& season, bool heavy) {
  const shell::FeatureTable& table = app::Features();
  // Seven titles with seven items each make 49 runs of the program, or 7 in a heavy case, which
  // tries the first item of each title.
  for (int position = 0; position < 7; ++position) {
    for (int item = 0; item < (heavy ? 1 : 7); ++item) {
      SCOPED_TRACE("bar title " + std::to_string(position + 1) + ", item " +
                   std::to_string(item + 1));
      platform::Screen screen;
      platform::ScriptedKeyboard keyboard(screen);
      keyboard.LimitSnapshots(1);
      keyboard.Add({key::kEnter, key::kEnter, key::kEnter, key::kEnter, key::kEnter});
      // The bar is taken to start on its first title, so position 2 needs two steps to the right.
      // Enter then opens the pull-down, and the item is reached in the same way with Down.
      for (int i = 0; i < position; ++i) {
        keyboard.Add(key::kRight);
      }
      keyboard.Add(key::kEnter);
      for (int i = 0; i < item; ++i) {
        keyboard.Add(key::kDown);
      }
      keyboard.Add({key::kEnter, key::kDown, key::kEnter, key::kDown, key::kEnter});
      for (const Key& k : testing_support::LeaveKeys(kLeaveRounds)) {
        keyboard.Add(k);
      }
      // Screen, keyboard and context are new for each run, so no run depends on where the one
      // before it stopped. Only the files in the season folder carry over.
      shell::Context ctx{screen, keyboard, data::Season::Open(season.dir())};
      try {
        shell::RunProgram(ctx, table);
      } catch (const platform::ScriptEnded&) {
        // Running out of keys is a failure here, whereas a single feature in RunFeatures may do
        // so: the whole program has to return by itself once the leaving keys are typed.
        ADD_FAILURE() << "the program did not end after the leaving keys";
      }
    }
  }
}

void CheckTitleImage(const DamageCase& c, const TempSeason& season) {
  if (c.title == ImageShown::kNotDamaged) {
    return;
  }
  platform::Screen screen;
  platform::ScriptedKeyboard keyboard(screen);
  shell::Context ctx{screen, keyboard, data::Season::Open(season.dir())};
  // Marks the screen first, so that a cleared screen can be told from one that ShowImage did not
  // touch.
  screen.Put(1, 1, "before");
  shell::ShowImage(ctx, "VR1.SCR");
  if (c.title == ImageShown::kShown) {
    auto image = data::LoadScreenImage(season.dir(), "VR1.SCR");
    ASSERT_TRUE(image.ok()) << image.error();
    // The offset counts bytes and a cell takes two. The image at offset 3990 therefore starts at
    // cell 1995, and only its first bytes fall on the screen.
    const size_t first = image->offset / 2;
    EXPECT_EQ(screen.Cells()[first].ch, 'X');
    EXPECT_EQ(screen.Cells()[first].attr, 0x1E);
  } else {
    EXPECT_EQ(screen.At(1, 1).ch, ' ') << "a damaged image must leave a cleared screen";
  }
}

// The counts are checked before any feature runs, since entry screens may store games and change
// them. A wrong count ends the case there, because the assertion leaves this function.
void CheckCase(const DamageCase& c, int sample_games, int sample_teams) {
  TempSeason season;
  season.CopySample();
  c.damage(season);
  const auto games = data::Season::Open(season.dir()).ReadGames();
  const auto teams = data::Season::Open(season.dir()).ReadTeams();
  if (c.games == kFails) {
    EXPECT_FALSE(games.ok());
    // The expectation above does not stop the function, and there is an error text to look at only
    // if the reading did fail.
    if (!games.ok()) {
      EXPECT_NE(games.error().find("VRX94.DAT"), std::string::npos) << games.error();
    }
  } else {
    ASSERT_TRUE(games.ok()) << games.error();
    EXPECT_EQ(static_cast<int>(games->size()), Resolve(c.games, sample_games));
  }
  if (c.teams == kFails) {
    // Only the failure is checked here. That the message names the team file is checked on the
    // screens in RunFeatures.
    EXPECT_FALSE(teams.ok());
  } else {
    ASSERT_TRUE(teams.ok()) << teams.error();
    EXPECT_EQ(static_cast<int>(teams->size()), Resolve(c.teams, sample_teams));
  }
  CheckTitleImage(c, season);
  RunFeatures(c, season, c.games == kFails, c.teams == kFails);
  RunMenus(season, c.heavy);
}

// One test per case, so that ctest runs the cases side by side.
class DamagedSeason : public ::testing::TestWithParam<size_t> {};

TEST_P(DamagedSeason, ReadsAsExpectedAndEveryFeatureCopes) {
  const DamageCase& c = Cases()[GetParam()];
  SCOPED_TRACE(c.name);
  // The counts come from undamaged copies and are taken before root's rights are given up, so the
  // child process only has to compare against them.
  const int sample_games = static_cast<int>(SampleGames().size());
  const int sample_teams = static_cast<int>(SampleTeams().size());
  if (!c.unprivileged) {
    CheckCase(c, sample_games, sample_teams);
    return;
  }
  // An unreadable file stays readable to root, so these checks give up root.
  testing_support::RunWithoutRoot([&] { CheckCase(c, sample_games, sample_teams); });
}

// gtest accepts only letters, digits and underscores in these names, and they have to differ from
// each other. "weeks 0, -1, 17, 32767 and -32768" becomes "weeks_0_1_17_32767_and_32768", so two
// cases that differ only in punctuation would clash.
std::string CaseName(const ::testing::TestParamInfo<size_t>& info) {
  std::string name;
  for (char ch : std::string(Cases()[info.param].name)) {
    if (std::isalnum(static_cast<unsigned char>(ch))) {
      // Each run of other characters gives a single underscore, and none is put at the front.
      name += ch;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') {
    name.pop_back();
  }
  return name;
}

// The end of the range is not included, so the indices fit the list exactly and a case added to it
// gets its own test.
INSTANTIATE_TEST_SUITE_P(Cases,
                         DamagedSeason,
                         ::testing::Range<size_t>(0, Cases().size()),
                         CaseName);

TEST(DamagedData, EveryScreenByteDrawsAsAGlyphNotAControlCharacter) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const char32_t glyph = text::Cp437ToUnicode(static_cast<uint8_t>(b));
    // Excludes both control ranges of Unicode, 0x00 to 0x1F and 0x7F to 0x9F.
    EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph <= 0x9F));
    const std::string text = text::Cp437ToUtf8(std::string(1, static_cast<char>(b)));
    for (unsigned char u : text) {
      // Bytes from 0x80 to 0x9F are allowed here, unlike in the check of the code point above,
      // because UTF-8 uses them as later bytes of longer sequences.
      EXPECT_FALSE(u < 0x20 || u == 0x7F);
    }
  }
}

}  // namespace

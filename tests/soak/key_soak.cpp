// The key soak: random keys, weighted towards the keys each screen uses, over
// every registered feature and over the whole program from its start-up, on
// the sample season and on damaged seasons. Each round starts from fresh
// season files, sends a burst of keys and then the keys that leave a screen,
// and checks:
//   - nothing crashes (run it from the sanitizer build);
//   - the feature, or the program, has returned before the leaving keys (Esc,
//     and Up and Enter for the prompts that take no Esc) are used up, and no
//     round takes longer than the watchdog allows;
//   - the team file is byte-identical afterwards, and so is the game file
//     after any feature that is not an entry screen; an entry screen stored
//     only what it may (new games of the week behind the old records, the
//     week's games edited in place, some of the week's games removed); after
//     a run of the whole program the game file still holds whole records
//     followed by the same partial record as before.
// A failing round prints its season, target and seed; --round replays it.
//
//   key_soak [--keys N] [--seed S] [--round R] [--sample DIR]

#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "app/features.h"
#include "data/records.h"
#include "data/season_files.h"
#include "platform/keys.h"
#include "platform/scripted_keyboard.h"
#include "shell/context.h"
#include "shell/feature_table.h"
#include "shell/menus.h"
#include "support/feature_runs.h"
#include "support/screen_text.h"
#include "support/season_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace key = platform::key;
using platform::Key;
using shell::MenuCode;
using testing_support::MakeGame;
using testing_support::MakeTeam;

constexpr unsigned kWatchdogSeconds = 60;

// ---- Seasons -------------------------------------------------------------

struct Season {
  std::string name;
  std::vector<uint8_t> games;
  std::vector<uint8_t> teams;
  bool games_missing = false;
  int leave_rounds = 0;  // rounds of leaving keys that must bring any screen back
};

std::vector<uint8_t> ReadAll(const fs::path& path) {
  auto bytes = data::ReadFileBytes(path);
  return bytes ? *bytes : std::vector<uint8_t>{};
}

std::vector<uint8_t> TeamBytes(const std::vector<data::TeamRecord>& teams) {
  std::vector<uint8_t> out;
  for (const auto& t : teams) {
    const auto rec = data::EncodeTeam(t);
    out.insert(out.end(), rec.begin(), rec.end());
  }
  return out;
}

std::vector<Season> MakeSeasons(const fs::path& sample) {
  std::vector<Season> seasons;
  const auto sample_games = ReadAll(sample / "VRX94.DAT");
  const auto sample_teams = ReadAll(sample / "VRXTEAM.LST");
  seasons.push_back({"sample", sample_games, sample_teams});
  seasons.push_back({"empty files", {}, {}});
  seasons.push_back({"no game file", {}, sample_teams, true});

  // Odd values: weeks outside 1-16, scores that wrap the 16-bit sums,
  // lines that are not numbers, conference codes outside 1-9, names with
  // control bytes, and a team file with duplicate names.
  std::vector<data::GameRecord> odd;
  const float kLines[] = {std::nanf(""), INFINITY, -INFINITY, 3.4e38f, -1e9f, -0.0f, 1e-45f};
  const int16_t kWeeks[] = {0, -1, 17, 32767, -32768, 1, 2, 5, 15, 16};
  const std::string kNames[] = {"ALABAMA", "AUBURN", std::string("\x1b[2J\x07\0X", 7),
                                "\xff\x9b\x80", "ARMY"};
  std::mt19937 random(94);
  for (int i = 0; i < 120; ++i) {
    testing_support::GameFields fields;
    fields.week = kWeeks[i % 10];
    fields.team1 = kNames[i % 5];
    fields.team2 = kNames[(i / 5 + 1 + i) % 5];
    fields.score1 = i % 7 == 0 ? 32767 : static_cast<int>(random() % 60);
    fields.score2 = i % 11 == 0 ? 32767 : static_cast<int>(random() % 50);
    fields.line = i % 3 == 0 ? kLines[i % 7] : -0.5f * static_cast<float>(random() % 40);
    fields.conf1 = i % 4 == 0 ? 32767 : static_cast<int>(random() % 12) - 1;
    fields.conf2 = i % 6 == 0 ? -32768 : static_cast<int>(random() % 12) - 1;
    fields.site = i % 9 == 0 ? "????" : (i % 2 ? "HOME" : "AWAY");
    fields.surface = i % 8 == 0 ? "" : "ART";
    odd.push_back(MakeGame(fields));
  }
  std::vector<data::TeamRecord> odd_teams;
  for (int i = 0; i < 12; ++i) {
    odd_teams.push_back(MakeTeam(kNames[i % 5], i - 2, i % 4));
  }
  auto odd_games = testing_support::GameFileBytes(odd);
  odd_games.insert(odd_games.end(), sample_games.begin(), sample_games.begin() + 51 * 100);
  odd_games.push_back(0x42);  // and half a record at the end
  seasons.push_back({"odd values", odd_games, TeamBytes(odd_teams)});

  std::vector<uint8_t> noise_games(51 * 200 + 7);
  std::vector<uint8_t> noise_teams(18 * 90 + 5);
  for (uint8_t& b : noise_games) {
    b = static_cast<uint8_t>(random());
  }
  for (uint8_t& b : noise_teams) {
    b = static_cast<uint8_t>(random());
  }
  seasons.push_back({"random bytes", noise_games, noise_teams});
  // More teams than the rankings' tables of one conference season hold,
  // each with a full schedule.
  std::vector<data::TeamRecord> many_teams;
  std::vector<data::GameRecord> many_games;
  for (int i = 1; i <= 300; ++i) {
    many_teams.push_back(MakeTeam("TEAM " + std::to_string(i), 1 + i % 9, 1 + i % 2));
  }
  for (int week = 1; week <= 16; ++week) {
    for (int i = 1; i + 1 <= 300; i += 2) {
      const int a = 1 + (i + week * 7) % 300;
      const int b = 1 + (i + 1 + week * 13) % 300;
      many_games.push_back(MakeGame(week, "TEAM " + std::to_string(a),
                                    static_cast<int>(random() % 50), "TEAM " + std::to_string(b),
                                    static_cast<int>(random() % 50),
                                    -0.5f * static_cast<float>(random() % 40)));
    }
  }
  seasons.push_back(
      {"many teams", testing_support::GameFileBytes(many_games), TeamBytes(many_teams)});

  for (Season& season : seasons) {
    season.leave_rounds = testing_support::MostGamesInAWeek(season.games) + 10;
  }
  return seasons;
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void WriteSeason(const fs::path& dir, const Season& season) {
  std::error_code ec;
  fs::remove(dir / "VRX94.DAT", ec);
  // Setup Program may have added these; every round starts without them.
  fs::remove(dir / "SEASON.CFG", ec);
  fs::remove(dir / "ALIASES.CSV", ec);
  WriteBytes(dir / "VRXTEAM.LST", season.teams);
  if (!season.games_missing) {
    WriteBytes(dir / "VRX94.DAT", season.games);
  }
}

// ---- Keys ------------------------------------------------------------------

enum class Profile { kMenus, kList, kPicker, kEditor };

struct WeightedKeys {
  std::vector<Key> keys;
  void Add(const Key& k, int weight) { keys.insert(keys.end(), static_cast<size_t>(weight), k); }
  void AddText(std::string_view chars, int weight) {
    for (char c : chars) {
      Add(platform::CharKey(c), weight);
    }
  }
};

const WeightedKeys& KeysFor(Profile profile) {
  static const std::map<Profile, WeightedKeys> kProfiles = [] {
    std::map<Profile, WeightedKeys> m;
    WeightedKeys& menus = m[Profile::kMenus];
    menus.Add(key::kEnter, 10);
    menus.Add(key::kDown, 8);
    menus.Add(key::kUp, 4);
    menus.Add(key::kRight, 6);
    menus.Add(key::kLeft, 3);
    menus.Add(key::kEsc, 2);
    menus.Add(key::kF1, 1);
    menus.AddText("HPKM", 1);

    WeightedKeys& list = m[Profile::kList];
    list.Add(key::kDown, 8);
    list.Add(key::kUp, 4);
    list.Add(key::kPgDn, 3);
    list.Add(key::kPgUp, 2);
    list.Add(key::kRight, 4);
    list.Add(key::kLeft, 3);
    list.Add(key::kEnter, 5);
    list.Add(key::kF1, 2);
    list.Add(key::kHome, 1);
    list.Add(key::kEnd, 1);
    list.Add(key::kEsc, 1);
    list.AddText("ANY ", 1);

    WeightedKeys& picker = m[Profile::kPicker];
    picker.AddText("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1);
    picker.AddText("abmnstw", 1);
    picker.Add(key::kDown, 6);
    picker.Add(key::kUp, 3);
    picker.Add(key::kRight, 3);
    picker.Add(key::kLeft, 3);
    picker.Add(key::kPgDn, 2);
    picker.Add(key::kPgUp, 2);
    picker.Add(key::kEnter, 6);
    picker.Add(key::kF1, 2);
    picker.Add(key::kEsc, 1);

    WeightedKeys& editor = m[Profile::kEditor];
    editor.AddText("0123456789", 3);
    editor.AddText(".-+ ", 2);
    editor.AddText("YNyn", 1);
    editor.Add(key::kEnter, 6);
    editor.Add(key::kTab, 3);
    editor.Add(key::kBackspace, 3);
    editor.Add(key::kDel, 2);
    editor.Add(key::kIns, 2);
    for (const Key& k : {key::kHome, key::kEnd, key::kLeft, key::kRight, key::kUp, key::kDown,
                         key::kCtrlHome, key::kCtrlEnd, key::kF10, key::kF1, key::kCtrlF3,
                         key::kCtrlF4, key::kCtrlF5, key::kCtrlF6}) {
      editor.Add(k, 2);
    }
    editor.AddText("\x04\x05\x13\x18", 1);
    editor.Add(key::kEsc, 1);
    return m;
  }();
  return kProfiles.at(profile);
}

Profile ProfileFor(const testing_support::RegisteredFeature& feature) {
  switch (feature.menu_code) {
    case MenuCode::kEnterLines:
    case MenuCode::kEnterScores:
    case MenuCode::kMissingData:
      return Profile::kEditor;
    case MenuCode::kAddRegularGame:
    case MenuCode::kAddNeutGame:
    case MenuCode::kAddBowlGame:
    case MenuCode::kPowerPicks:
      return Profile::kPicker;
    default:
      break;
  }
  return feature.reads_team_file ? Profile::kPicker : Profile::kList;
}

// A burst of keys from the profile; about one key in fifty is any byte or
// any extended key, so the screens also meet keys they do not expect.
std::vector<Key> Burst(std::mt19937& random, Profile profile, size_t length) {
  const auto& weighted = KeysFor(profile).keys;
  std::vector<Key> keys;
  for (size_t i = 0; i < length; ++i) {
    const uint32_t pick = random() % 100;
    if (pick == 0) {
      keys.push_back(platform::CharKey(static_cast<char>(random() % 256)));
    } else if (pick == 1) {
      keys.push_back(platform::ExtendedKey(static_cast<int>(random() % 256)));
    } else {
      keys.push_back(weighted[random() % weighted.size()]);
    }
  }
  return keys;
}

// ---- Rounds ------------------------------------------------------------------

void OnWatchdog(int) {
  static const char kMessage[] = "key soak: a round took too long (a feature does not return)\n";
  (void)!write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  std::abort();
}

// ---- What an entry screen may store -----------------------------------------

struct GameFile {
  std::vector<std::array<uint8_t, data::kGameRecordSize>> records;
  std::vector<uint8_t> trailing;  // bytes after the last whole record
};

GameFile Split(const std::vector<uint8_t>& bytes) {
  GameFile file;
  size_t at = 0;
  for (; at + data::kGameRecordSize <= bytes.size(); at += data::kGameRecordSize) {
    std::array<uint8_t, data::kGameRecordSize> record{};
    std::copy_n(bytes.begin() + static_cast<ptrdiff_t>(at), data::kGameRecordSize, record.begin());
    file.records.push_back(record);
  }
  file.trailing.assign(bytes.begin() + static_cast<ptrdiff_t>(at), bytes.end());
  return file;
}

data::GameRecord Decode(const std::array<uint8_t, data::kGameRecordSize>& record) {
  return data::DecodeGame(std::span<const uint8_t, data::kGameRecordSize>(record));
}

// What is wrong with the game file an entry screen for `week` left; empty
// when it holds only what that screen may store: new games of the week
// behind the old records (adding), the week's records edited in place
// (lines and scores), or some of the week's records removed (deleting).
std::string CheckStoredGames(MenuCode code,
                             int16_t week,
                             const std::vector<uint8_t>& before_bytes,
                             const std::vector<uint8_t>& after_bytes) {
  const GameFile before = Split(before_bytes);
  const GameFile after = Split(after_bytes);
  if (after.trailing != before.trailing) {
    return "the bytes after the last whole record changed";
  }
  const size_t old_count = before.records.size();
  switch (code) {
    case MenuCode::kAddRegularGame:
    case MenuCode::kAddNeutGame:
    case MenuCode::kAddBowlGame: {
      if (after.records.size() < old_count ||
          !std::equal(before.records.begin(), before.records.end(), after.records.begin())) {
        return "adding a game changed the records before it";
      }
      const std::string_view site = code == MenuCode::kAddRegularGame ? "HOME"
                                    : code == MenuCode::kAddNeutGame  ? "NEUT"
                                                                      : "BOWL";
      for (size_t i = old_count; i < after.records.size(); ++i) {
        const data::GameRecord g = Decode(after.records[i]);
        if (g.Week != week || g.Score1 != 0 || g.Score2 != 0 || g.Line != 0.0f ||
            !(g.Site == site)) {
          return "added record " + std::to_string(i + 1) + " is not a new game of the week";
        }
      }
      return "";
    }
    case MenuCode::kEnterLines:
    case MenuCode::kEnterScores:
      if (after.records.size() != old_count) {
        return "entering lines or scores changed the number of records";
      }
      for (size_t i = 0; i < old_count; ++i) {
        const bool of_week = Decode(before.records[i]).Week == week;
        if (!of_week && after.records[i] != before.records[i]) {
          return "record " + std::to_string(i + 1) + " of another week changed";
        }
        if (of_week && Decode(after.records[i]).Week != week) {
          return "record " + std::to_string(i + 1) + " moved to another week";
        }
      }
      return "";
    case MenuCode::kDeleteGame: {
      size_t kept = 0;
      for (size_t i = 0; i < old_count; ++i) {
        if (kept < after.records.size() && after.records[kept] == before.records[i]) {
          ++kept;
        } else if (Decode(before.records[i]).Week != week) {
          return "deleting removed record " + std::to_string(i + 1) + " of another week";
        }
      }
      return kept == after.records.size() ? "" : "deleting left records that were not there";
    }
    case MenuCode::kMissingData:
      // The entries it opens give scores to earlier weeks and lines to the
      // week: later weeks stay as they were and no game changes week.
      if (after.records.size() != old_count) {
        return "Missing Data changed the number of records";
      }
      for (size_t i = 0; i < old_count; ++i) {
        const int16_t was = Decode(before.records[i]).Week;
        if (was > week && after.records[i] != before.records[i]) {
          return "record " + std::to_string(i + 1) + " of a later week changed";
        }
        if (Decode(after.records[i]).Week != was) {
          return "record " + std::to_string(i + 1) + " moved to another week";
        }
      }
      return "";
    case MenuCode::kSetupProgram:
      // A rename or a conference change rewrites records in place.
      return after.records.size() == old_count ? "" : "Setup Program changed the number of games";
    default:
      return after_bytes == before_bytes ? "" : "the game file changed";
  }
}

struct Target {
  std::string name;
  const testing_support::RegisteredFeature* feature = nullptr;  // nullptr: the whole program
};

struct RoundResult {
  size_t keys = 0;
  std::string failure;      // empty when the round passed
  bool stored = false;      // the game file changed
  platform::Screen screen;  // the screen as the round left it
};

RoundResult RunRound(const fs::path& dir,
                     const Season& season,
                     const Target& target,
                     std::mt19937& random,
                     const shell::FeatureTable& table) {
  WriteSeason(dir, season);
  const auto games_before = ReadAll(dir / "VRX94.DAT");
  const auto teams_before = ReadAll(dir / "VRXTEAM.LST");
  const size_t length = 1 + random() % 160;
  RoundResult result;
  int16_t week = 0;
  if (target.feature != nullptr) {
    const auto& f = *target.feature;
    const auto weeks = testing_support::WeeksFor(f);
    week = weeks[random() % weeks.size()];
    if (f.has_week && random() % 2 == 0) {
      week = static_cast<int16_t>(1 + random() % (f.trends_week ? 17 : 16));
    }
    const auto outcome = testing_support::RunFeature(
        dir, f, week, Burst(random, ProfileFor(f), length), season.leave_rounds, 0);
    result.keys = outcome.keys_used;
    result.screen = outcome.screens.back();
    if (!outcome.returned) {
      result.failure = "did not return within " + std::to_string(season.leave_rounds) +
                       " rounds of leaving keys (week " + std::to_string(week) + ")";
    }
  } else {
    platform::Screen screen;
    platform::ScriptedKeyboard keyboard(screen);
    keyboard.LimitSnapshots(0);
    for (const Key& k : Burst(random, Profile::kMenus, length * 2)) {
      keyboard.Add(k);
    }
    // Games added during the burst can lengthen a week's pass over all
    // games; each added game took at least two keys.
    const int leave_rounds = season.leave_rounds + static_cast<int>(length);
    for (const Key& k : testing_support::LeaveKeys(leave_rounds)) {
      keyboard.Add(k);
    }
    const size_t scripted = keyboard.KeysLeft();
    shell::Context ctx{screen, keyboard, data::Season::Open(dir)};
    try {
      shell::RunProgram(ctx, table);
    } catch (const platform::ScriptEnded&) {
      result.failure = "the program did not end within " + std::to_string(leave_rounds) +
                       " rounds of leaving keys";
    }
    result.keys = scripted - keyboard.KeysLeft();
    result.screen = screen;
  }
  if (!result.failure.empty()) {
    return result;
  }
  // Setup Program (alone or reached from the menus) edits the team list,
  // which stays whole records.
  const bool edits_teams =
      target.feature == nullptr || target.feature->menu_code == MenuCode::kSetupProgram;
  const auto teams_after = ReadAll(dir / "VRXTEAM.LST");
  if (edits_teams ? teams_after.size() % data::kTeamRecordSize != 0 && teams_after != teams_before
                  : teams_after != teams_before) {
    result.failure = "the team file changed";
  }
  const auto games_after = ReadAll(dir / "VRX94.DAT");
  result.stored = games_after != games_before;
  if (target.feature != nullptr) {
    const std::string wrong =
        CheckStoredGames(target.feature->menu_code, week, games_before, games_after);
    if (!wrong.empty()) {
      result.failure = wrong + " (week " + std::to_string(week) + ")";
    }
  } else if (games_after.size() % data::kGameRecordSize !=
             games_before.size() % data::kGameRecordSize) {
    result.failure = "the game file no longer holds whole records";
  }
  return result;
}

struct Options {
  uint64_t keys = 20000;
  uint64_t seed = 1;
  int64_t round = -1;  // replay only this round
  fs::path sample = VARSITRON_SAMPLE_DIR;
};

bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) {
      return false;
    }
    const char* value = argv[++i];
    if (arg == "--keys") {
      options->keys = std::strtoull(value, nullptr, 10);
    } else if (arg == "--seed") {
      options->seed = std::strtoull(value, nullptr, 10);
    } else if (arg == "--round") {
      options->round = std::strtoll(value, nullptr, 10);
    } else if (arg == "--sample") {
      options->sample = value;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fprintf(stderr, "usage: key_soak [--keys N] [--seed S] [--round R] [--sample DIR]\n");
    return 2;
  }
  std::signal(SIGALRM, OnWatchdog);
  const testing_support::TempSeason folder;
  const auto seasons = MakeSeasons(options.sample);
  if (seasons.front().games.empty()) {
    std::fprintf(stderr, "key soak: no sample season in %s\n", options.sample.c_str());
    return 2;
  }
  const shell::FeatureTable& table = app::Features();
  const auto features = testing_support::RegisteredFeatures();
  std::vector<Target> targets = {{"whole program", nullptr}};
  for (const auto& f : features) {
    targets.push_back({f.name, &f});
  }

  uint64_t keys = 0;
  uint64_t rounds = 0;
  uint64_t failures = 0;
  uint64_t stored = 0;
  std::map<std::string, uint64_t> keys_by_target;
  for (int64_t round = 0; keys < options.keys; ++round) {
    if (options.round >= 0 && round != options.round) {
      if (round > options.round) {
        break;
      }
      continue;
    }
    std::mt19937 random(
        static_cast<uint32_t>(options.seed * 1000003u + static_cast<uint64_t>(round)));
    const Season& season = seasons[random() % seasons.size()];
    const Target& target = targets[random() % targets.size()];
    alarm(kWatchdogSeconds);
    const RoundResult result = RunRound(folder.dir(), season, target, random, table);
    alarm(0);
    keys += result.keys;
    keys_by_target[target.name] += result.keys;
    ++rounds;
    stored += result.stored ? 1 : 0;
    if (!result.failure.empty()) {
      ++failures;
      std::fprintf(
          stderr, "key soak: FAIL round %" PRId64 " (seed %" PRIu64 "), %s on the %s season: %s\n",
          round, options.seed, target.name.c_str(), season.name.c_str(), result.failure.c_str());
      if (options.round >= 0) {
        for (int row = 1; row <= platform::kRows; ++row) {
          std::fprintf(stderr, "%s\n", platform::RowText(result.screen, row).c_str());
        }
      }
    }
  }
  std::printf("key soak: %" PRIu64 " keys in %" PRIu64
              " rounds over %zu targets and %zu seasons, %" PRIu64 " failed rounds\n",
              keys, rounds, targets.size(), seasons.size(), failures);
  std::printf("  the game file was written in %" PRIu64 " rounds\n", stored);
  for (const auto& [name, count] : keys_by_target) {
    std::printf("  %-14s %" PRIu64 " keys\n", name.c_str(), count);
  }
  return failures == 0 ? 0 : 1;
}

// Runs the whole program, start-up to exit, on a season folder built from the
// fuzz input, with keys from the rest of the input. Every feature registered
// in the feature table is reachable through the menus. After the keys, the
// leaving keys (Esc, and Up and Enter for the prompts that take no Esc) must
// bring the program to its end; the game file must keep its bytes after the
// last whole record.
//
// Input: flags (1 byte), game file length (2), team file length (2), the game
// file bytes, the team file bytes, then one byte per key. With flag bit 0 the
// files start from the sample season and the fuzzed bytes overwrite their
// first records.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/features.h"
#include "data/records.h"
#include "data/season_files.h"
#include "fuzz_support.h"
#include "platform/keys.h"
#include "platform/scripted_keyboard.h"
#include "shell/context.h"
#include "shell/feature_table.h"
#include "shell/menus.h"
#include "support/leaving_keys.h"

namespace {

namespace fs = std::filesystem;
namespace key = platform::key;
using platform::Key;

// The keys the screens act on, the common ones several times over.
const std::vector<Key>& KeyAlphabet() {
  static const std::vector<Key> kKeys = [] {
    std::vector<Key> keys;
    auto add = [&keys](const Key& k, int times) {
      for (int i = 0; i < times; ++i) {
        keys.push_back(k);
      }
    };
    add(key::kEnter, 8);
    add(key::kEsc, 4);
    add(key::kDown, 8);
    add(key::kUp, 4);
    add(key::kRight, 5);
    add(key::kLeft, 3);
    add(key::kTab, 2);
    add(key::kBackspace, 2);
    for (const Key& k :
         {key::kF1, key::kF10, key::kHome, key::kEnd, key::kPgUp, key::kPgDn, key::kIns, key::kDel,
          key::kCtrlHome, key::kCtrlEnd, key::kCtrlF3, key::kCtrlF4, key::kCtrlF5, key::kCtrlF6}) {
      add(k, 1);
    }
    for (char c : std::string_view("0123456789.-+ YNyn\x04\x05\x13\x18")) {
      add(platform::CharKey(c), 1);
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
      add(platform::CharKey(c), 1);
    }
    return keys;
  }();
  return kKeys;
}

// One key per byte from the alphabet; 0xFE and 0xFF take the next byte as
// an ordinary character or as an extended key's scan code.
void AddKeys(platform::ScriptedKeyboard& keyboard, fuzzing::InputReader& in) {
  const auto& alphabet = KeyAlphabet();
  while (in.Left() > 0) {
    const uint8_t b = in.Byte();
    if (b == 0xFE) {
      keyboard.Add(platform::CharKey(static_cast<char>(in.Byte())));
    } else if (b == 0xFF) {
      keyboard.Add(platform::ExtendedKey(in.Byte()));
    } else {
      keyboard.Add(alphabet[b % alphabet.size()]);
    }
  }
}

std::vector<uint8_t> SeasonFile(std::string_view name,
                                bool from_sample,
                                std::vector<uint8_t> fuzzed) {
  if (!from_sample) {
    return fuzzed;
  }
  std::vector<uint8_t> bytes =
      fuzzing::ReadFile(fs::path(VARSITRON_SAMPLE_DIR) / std::string(name));
  if (fuzzed.size() > bytes.size()) {
    bytes.resize(fuzzed.size());
  }
  std::copy(fuzzed.begin(), fuzzed.end(), bytes.begin());
  return bytes;
}

void PrepareImages(const fs::path& dir) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(VARSITRON_SAMPLE_DIR, ec)) {
    if (entry.path().extension() == ".SCR") {
      fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::skip_existing,
                    ec);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const shell::FeatureTable& features = app::Features();
  const fs::path& dir = fuzzing::ScratchFolder();
  // Print Score Sheet is among the features; their context never lets a
  // sheet reach a printer.
  static const bool images_ready = (PrepareImages(dir), true);
  (void)images_ready;

  fuzzing::InputReader in({data, size});
  const uint8_t flags = in.Byte();
  const size_t game_len = in.U16() % (in.Left() + 1);
  const size_t team_len = in.U16() % (in.Left() + 1);
  const bool from_sample = (flags & 1) != 0;
  const auto game_bytes = SeasonFile(data::kGameFileName, from_sample, in.Take(game_len));
  const auto team_bytes = SeasonFile(data::kTeamFileName, from_sample, in.Take(team_len));
  fuzzing::WriteFile(dir / std::string(data::kGameFileName), game_bytes);
  fuzzing::WriteFile(dir / std::string(data::kTeamFileName), team_bytes);

  platform::Screen screen;
  platform::ScriptedKeyboard keyboard(screen);
  keyboard.LimitSnapshots(1);
  AddKeys(keyboard, in);
  // Esc leaves every screen but the prompts that take only Enter; Up moves
  // the favourite choice off a second team that an unknown site refuses.
  // The line entry's pass over all games takes one round per game of the
  // week, and every game added by the keys took at least two of them.
  const int leave_rounds = testing_support::MostGamesInAWeek(game_bytes) +
                           static_cast<int>(keyboard.KeysLeft() / 2) + 10;
  for (const platform::Key& k : testing_support::LeaveKeys(leave_rounds)) {
    keyboard.Add(k);
  }
  shell::Context ctx{screen, keyboard, data::Season::Open(dir)};
  try {
    shell::RunProgram(ctx, features);
  } catch (const platform::ScriptEnded&) {
    std::fprintf(stderr, "the program did not end after %d rounds of leaving keys\n", leave_rounds);
    std::abort();
  }
  const auto after = fuzzing::ReadFile(dir / std::string(data::kGameFileName));
  if (after.size() % data::kGameRecordSize != game_bytes.size() % data::kGameRecordSize) {
    std::fprintf(stderr, "the game file no longer ends in the same partial record\n");
    std::abort();
  }
  return 0;
}

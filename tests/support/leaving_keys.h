#pragma once

// The keys that bring any screen back to the menus, shared by the feature
// runs, the key soak and the whole-program fuzzer. Header-only, so the fuzz
// targets use it without linking the test support library.

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "data/records.h"
#include "platform/keys.h"

namespace testing_support {

// Esc leaves every screen except the few prompts that take only Enter
// (choosing the favourite or the surface); Up before the Enter moves the
// favourite choice off a second team that a game with an unknown site
// refuses. Each round is Esc, Esc, Up and Enter; `rounds` of them.
inline std::vector<platform::Key> LeaveKeys(int rounds) {
  std::vector<platform::Key> keys;
  for (int i = 0; i < rounds; ++i) {
    keys.insert(keys.end(), {platform::key::kEsc, platform::key::kEsc, platform::key::kUp,
                             platform::key::kEnter});
  }
  return keys;
}

// The most games any week holds in a game file's bytes (whole records only).
// The line entry's pass over all games of a week takes one round of leaving
// keys per game, so this bounds the rounds any screen needs.
inline int MostGamesInAWeek(const std::vector<uint8_t>& game_bytes) {
  std::map<int16_t, int> per_week;
  int most = 0;
  for (size_t at = 0; at + data::kGameRecordSize <= game_bytes.size();
       at += data::kGameRecordSize) {
    const auto game = data::DecodeGame(std::span<const uint8_t, data::kGameRecordSize>(
        game_bytes.data() + at, data::kGameRecordSize));
    most = std::max(most, ++per_week[game.Week]);
  }
  return most;
}

}  // namespace testing_support

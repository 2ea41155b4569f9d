#pragma once

// One scripted run of an entry screen over a game file that ends in a few
// bytes of a partial record, with the file's bytes afterwards: the entry
// screens must store their games and keep those bytes.

#include <cstdint>
#include <vector>

#include "platform/keys.h"
#include "platform/screen.h"
#include "shell/context.h"
#include "support/screen_harness.h"
#include "support/season_fixture.h"

namespace schedule {

// The bytes of a game file holding `games` followed by `tail`.
inline std::vector<uint8_t> GameFileWithTail(const std::vector<data::GameRecord>& games,
                                             const std::vector<uint8_t>& tail) {
  std::vector<uint8_t> bytes = testing_support::GameFileBytes(games);
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

struct GameFileRun {
  bool returned = false;       // the feature returned by itself
  std::vector<uint8_t> bytes;  // the game file afterwards
  int beeps = 0;
  platform::Screen last;  // the screen at the last wait
};

// Runs `feature` for `week` and `menu_code` on the game file of `games` and
// `tail`, with `keys` and a final Esc.
inline GameFileRun RunOnGameFile(void (*feature)(shell::Context&),
                                 const std::vector<data::GameRecord>& games,
                                 const std::vector<uint8_t>& tail,
                                 int16_t week,
                                 shell::MenuCode menu_code,
                                 const std::vector<platform::Key>& keys) {
  testing_support::TempSeason season;
  season.WriteBytes(data::kGameFileName, GameFileWithTail(games, tail));
  testing_support::ScreenHarness h(season.dir());
  h.ctx.SelectedWeek = week;
  h.ctx.MenuCode = menu_code;
  for (const platform::Key& k : keys) {
    h.keys.Add(k);
  }
  h.keys.Add(platform::key::kEsc);
  GameFileRun run;
  run.returned = h.Run(feature);
  run.bytes = season.ReadBytes(data::kGameFileName);
  run.beeps = h.keys.Beeps();
  run.last = h.keys.LastSnapshot();
  return run;
}

}  // namespace schedule

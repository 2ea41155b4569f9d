#pragma once

// Loading a season file for a screen. A file that cannot be read is told in
// one wording everywhere: "This file could not be read:" above the reason
// the season files give, which names the file.

#include <optional>
#include <string>
#include <vector>

#include "data/records.h"
#include "data/result.h"
#include "data/week_table.h"
#include "shell/context.h"

namespace shell {

// Shows the message of a file that cannot be read, with `reason`, until a key.
void ShowUnreadable(Context& ctx, const std::string& reason);

// True when `read` holds its value; otherwise shows the message and is false.
template <typename T>
bool Loaded(Context& ctx, const data::Result<T>& read) {
  if (read) {
    return true;
  }
  ShowUnreadable(ctx, read.error());
  return false;
}

// The season's games and the selected week's table of them.
struct WeekGames {
  std::vector<data::GameRecord> games;
  std::vector<data::WeekGame> week_games;
};
// Reads the games (with their GAMEINFO.CSV values) and the selected week's
// table; nothing after the unreadable message, or when the week has no game.
std::optional<WeekGames> LoadSelectedWeek(Context& ctx);

}  // namespace shell

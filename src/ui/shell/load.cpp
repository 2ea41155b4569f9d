/*
 * Turns a failed read into a message box, and a good one into the selected week's games.
 */
#include "shell/load.h"

#include "data/game_info.h"
#include "shell/frames.h"

namespace shell {

void ShowUnreadable(Context& ctx, const std::string& reason) {
  ShowMessage(ctx, {"This file could not be read:", reason});
}

std::optional<WeekGames> LoadSelectedWeek(Context& ctx) {
  data::Result<std::vector<data::GameRecord>> games = data::ReadSeasonGames(ctx.season);
  if (!Loaded(ctx, games)) {
    return std::nullopt;
  }
  WeekGames week{std::move(*games), {}};
  // Built from `week.games`, because the records have just been moved out of `*games`.
  week.week_games = data::LoadWeekTable(week.games, ctx.SelectedWeek);
  if (week.week_games.empty()) {
    return std::nullopt;
  }
  return week;
}

}  // namespace shell

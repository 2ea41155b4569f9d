#include "predict/margin_season_screen.h"

#include "shell/frames.h"

namespace predict {

std::optional<MarginSeason> LoadMarginSeasonShown(shell::Context& ctx) {
  shell::DrawProgressBox(ctx.screen, 5, 42, "Processing DATA");
  auto season = LoadMarginSeason(ctx.folder);
  if (!season.ok()) {
    shell::ShowMessage(ctx, {season.error()});
    return std::nullopt;
  }
  if (!season->prior_warning.empty()) {
    shell::ShowMessage(
        ctx, {"Last season could not be read; ratings start at 0:", season->prior_warning});
  }
  return std::move(*season);
}

}  // namespace predict

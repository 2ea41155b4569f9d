/*
 * Opens a margin screen in a fixed order: the progress box, the season load, then a notice about
 * the prior if there is one.
 */
#include "predict/margin_season_screen.h"

#include <string>
#include <vector>

#include "shell/frames.h"
#include "shell/load.h"

namespace predict {

std::vector<std::string> PriorWarningMessage(const MarginSeason& season) {
  if (season.prior_warning.empty()) {
    return {};
  }
  return {std::string(kPriorWarningLead), season.prior_warning};
}

std::optional<MarginSeason> LoadMarginSeasonShown(shell::Context& ctx) {
  shell::kRecordProgress.Draw(ctx.screen);
  auto season = LoadMarginSeason(ctx.season);
  if (!shell::Loaded(ctx, season)) {
    return std::nullopt;
  }
  // A prior warning is shown but does not stop the load; the season is still returned.
  if (const auto message = PriorWarningMessage(*season); !message.empty()) {
    shell::ShowMessage(ctx, message);
  }
  return std::move(*season);
}

}  // namespace predict

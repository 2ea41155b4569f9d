#include "cli/season_check.h"

#include <ostream>

#include "data/season_settings.h"

namespace cli {

bool RequireSeason(CommandContext& ctx) {
  if (std::string why = data::SeasonFolderProblem(ctx.season); !why.empty()) {
    ctx.err << "varsitron: " << why << "\n";
    return false;
  }
  return true;
}

}  // namespace cli

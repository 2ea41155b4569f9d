#include "cli/season_check.h"

#include <ostream>

#include "data/season_files.h"
#include "data/season_settings.h"

namespace cli {

bool RequireSeason(CommandContext& ctx) {
  if (std::string why = data::SeasonFolderProblem(ctx.season); !why.empty()) {
    ctx.err << "varsitron: " << why << "\n";
    return false;
  }
  if (std::string why = data::OtherGameFileProblem(ctx.season); !why.empty()) {
    ctx.err << "varsitron: " << why << "\n";
    return false;
  }
  // Temporary files of copies killed while they rewrote a file go first,
  // as when the full-screen program starts.
  data::RemoveLeftoverRewrites(ctx.season);
  return true;
}

}  // namespace cli

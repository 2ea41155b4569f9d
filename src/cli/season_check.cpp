#include "cli/season_check.h"

#include <ostream>

#include "data/season.h"

namespace cli {

bool RequireSeason(CommandContext& ctx) {
  const data::Season season = data::Season::Peek(ctx.season);
  if (std::string why = season.FolderProblem(); !why.empty()) {
    ctx.err << "varsitron: " << why << "\n";
    return false;
  }
  if (std::string why = season.OtherGameFileProblem(); !why.empty()) {
    ctx.err << "varsitron: " << why << "\n";
    return false;
  }
  // Opening finishes a change a killed copy left half made and removes the
  // temporary files of killed rewrites, as when the full-screen program starts.
  ctx.opened = data::Season::Open(ctx.season);
  if (!ctx.opened->Recovered().empty()) {
    ctx.err << "varsitron: " << ctx.opened->Recovered() << "\n";
  }
  return true;
}

}  // namespace cli

/*
 * Hands ShowMessage a fixed first line with the caller's reason under it.
 */
#include "shell/load.h"

#include "shell/frames.h"

namespace shell {

void ShowUnreadable(Context& ctx, const std::string& reason) {
  ShowMessage(ctx, {"This file could not be read:", reason});
}

}  // namespace shell

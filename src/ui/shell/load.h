#pragma once

// Loading a season file for a screen. A file that cannot be read is told in
// one wording everywhere: "This file could not be read:" above the reason
// the season files give, which names the file.

#include <string>

#include "data/result.h"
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

}  // namespace shell

#pragma once

// The 19-character hint of the team views for Left and Right:
// "(◄ OR ►) Next Team " or "(◄ OR ►) Next Game ", in CP437.

#include <string>
#include <string_view>

#include "shell/frames.h"

namespace teams {

// `what` is "Team" or "Game".
inline std::string NextHint(std::string_view what) {
  return std::string("(") + shell::glyph::kTriangleLeft + " OR " + shell::glyph::kTriangleRight +
         ") Next " + std::string(what) + " ";
}

}  // namespace teams

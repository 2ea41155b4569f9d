#pragma once

// The opening of the margin screens: the "Processing DATA" box, then the
// season with the prior from the previous season its settings name.

#include <optional>
#include <string>
#include <vector>

#include "predict/margin_season.h"
#include "shell/context.h"

namespace predict {

// The message box's lines when the previous season could not be read (the
// reason broken between words by the box); none when it was read or none is
// named.
std::vector<std::string> PriorWarningMessage(const MarginSeason& season);

// The season, or nothing after a damaged file's message has been read. A
// previous season that cannot be read is said in a message; its prior then
// stays at 0.
std::optional<MarginSeason> LoadMarginSeasonShown(shell::Context& ctx);

}  // namespace predict

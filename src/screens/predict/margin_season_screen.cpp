#include "predict/margin_season_screen.h"

#include <string>
#include <vector>

#include "shell/frames.h"
#include "shell/load.h"

namespace predict {

namespace {

// The message box holds 58 characters a line; a warning naming a long
// folder is broken between words rather than cut off.
constexpr size_t kMessageWidth = 58;

std::vector<std::string> WordLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) {
      end = text.size();
    }
    const std::string word = text.substr(start, end - start);
    if (!line.empty() && line.size() + 1 + word.size() > kMessageWidth) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  if (!line.empty()) {
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::optional<MarginSeason> LoadMarginSeasonShown(shell::Context& ctx) {
  shell::kRecordProgress.Draw(ctx.screen);
  auto season = LoadMarginSeason(ctx.folder);
  if (!shell::Loaded(ctx, season)) {
    return std::nullopt;
  }
  if (!season->prior_warning.empty()) {
    std::vector<std::string> lines = {"Last season could not be read; ratings start at 0:"};
    for (std::string& line : WordLines(season->prior_warning)) {
      lines.push_back(std::move(line));
    }
    shell::ShowMessage(ctx, lines);
  }
  return std::move(*season);
}

}  // namespace predict

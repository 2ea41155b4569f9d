#include "reports/score_sheet.h"

#include <algorithm>

#include "data/season_export.h"

namespace reports {

namespace {

// `text` padded with spaces (or cut) to `width` characters of UTF-8.
std::string Column(const std::string& text, size_t width) {
  std::string out;
  size_t shown = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (starts && shown == width) {
      break;
    }
    shown += starts ? 1 : 0;
    out += text[i];
  }
  return out + std::string(width - shown, ' ');
}

// `number_width` is the width of the games' numbers: two digits, or as many
// as the week's last number has, so every number shows whole.
std::string Header(int16_t week, int year, int page, int pages, size_t number_width) {
  const std::string title =
      week == 16 ? "Score Sheet   Bowl Games" : "Score Sheet   Week " + std::to_string(week);
  std::string line = Column(title, 40) + Column("Season " + std::to_string(year), 24) + "Page " +
                     std::to_string(page) + " of " + std::to_string(pages);
  return line + "\n\n" + " " + Column("#", number_width) +
         "  Site  Team            Score    Opponent        Score    Line\n" + " " +
         std::string(number_width, '-') +
         "  ----  --------------  -------  --------------  -------  -----\n";
}

}  // namespace

std::string ScoreSheet(int16_t week,
                       int year,
                       const std::vector<data::WeekGame>& games,
                       data::TextCodec codec) {
  const int count = static_cast<int>(games.size());
  const int pages = count == 0 ? 1 : (count + kSheetGamesPerPage - 1) / kSheetGamesPerPage;
  const size_t number_width = std::max<size_t>(2, std::to_string(count).size());
  std::string out;
  for (int page = 1; page <= pages; ++page) {
    if (page > 1) {
      out += "\f";
    }
    out += Header(week, year, page, pages, number_width);
    int lines = 4;
    const int first = (page - 1) * kSheetGamesPerPage;
    for (int i = first; i < count && i < first + kSheetGamesPerPage; ++i) {
      const data::GameRecord& g = games[static_cast<size_t>(i)].game;
      const std::string line = g.NoLine ? "none" : data::LineText(g.Line);
      out += " " + Column(std::to_string(i + 1), number_width) + "  " +
             Column(codec.Utf8(g.Site.Trimmed()), 4) + "  " +
             Column(codec.Utf8(g.Team1.Trimmed()), 14) + "  [     ]  " +
             Column(codec.Utf8(g.Team2.Trimmed()), 14) + "  [     ]  " + line + "\n\n";
      lines += 2;
    }
    if (count == 0) {
      out += " No games in this week.\n";
      lines += 1;
    }
    // Pages are kept whole, so a printer starts each on its own sheet.
    while (lines < kSheetPageLines) {
      out += "\n";
      ++lines;
    }
  }
  return out;
}

}  // namespace reports

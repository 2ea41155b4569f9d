/*
 * Turns game and team records into CSV text built in memory, leaving any writing to disk to the
 * caller. Both writers begin with a fixed header, convert each record's cells to strings in header
 * order, and let CsvLine join them and end the row.
 */
#include "data/season_export.h"

#include <algorithm>
#include <charconv>

#include "data/csv_reader.h"
#include "data/game_info.h"

namespace data {

std::string LineText(float line) {
  char text[32];
  // Without a format or precision, to_chars picks the shortest round-trip form, which for a float
  // fits easily in 32 characters.
  const auto res = std::to_chars(text, text + sizeof text, line);
  return std::string(text, res.ptr);
}

std::string GamesCsv(const std::vector<GameRecord>& games, TextCodec codec) {
  // Decided once for the whole table, so header and rows agree: 11 columns, or 17 if even one game
  // is priced.
  const bool priced = std::any_of(games.begin(), games.end(),
                                  [](const GameRecord& g) { return !g.Prices.Empty(); });
  std::string out(kGamesCsvHeader);
  if (priced) {
    out += ',';
    out += kGamesCsvPriceColumns;
  }
  out += '\n';
  // An unknown price becomes an empty cell, while a stored 0 is written as "0".
  const auto odds = [](const std::optional<int32_t>& value) {
    return value ? std::to_string(*value) : std::string();
  };
  for (const GameRecord& g : games) {
    std::vector<std::string> fields = {
        std::to_string(g.Week),
        g.Date ? GameDateText(*g.Date) : std::string(),
        codec.Utf8(g.Team1.Trimmed()),
        codec.Utf8(g.Team2.Trimmed()),
        codec.Utf8(g.Site.Trimmed()),
        std::to_string(g.Score1),
        std::to_string(g.Score2),
        g.NoLine || LineNotYetPosted(g) ? std::string() : LineText(g.Line),
        codec.Utf8(g.Surface.Trimmed()),
        g.Total ? LineText(*g.Total) : std::string(),
        g.OpenLine ? LineText(*g.OpenLine) : std::string()};
    if (priced) {
      const GamePrices& p = g.Prices;
      // This order must match kGamesCsvPriceColumns; an unpriced game still adds six cells.
      for (const std::optional<int32_t>* price :
           {&p.moneyline1, &p.moneyline2, &p.spread_price1, &p.spread_price2, &p.over_price,
            &p.under_price}) {
        fields.push_back(odds(*price));
      }
    }
    out += CsvLine(fields);
  }
  return out;
}

std::string TeamsCsv(const std::vector<TeamRecord>& teams,
                     const ConferenceTable& conferences,
                     TextCodec codec) {
  std::string out = std::string(kTeamsCsvHeader) + "\n";
  for (const TeamRecord& t : teams) {
    std::string conference(conferences.Label(t.Conference));
    if (conference.empty()) {
      conference = std::to_string(t.Conference);
    }
    // Codes other than 1 and 2 stay distinguishable as numbers, so 0 gives "0".
    const std::string surface = t.HomeSurface == 1   ? "NAT"
                                : t.HomeSurface == 2 ? "ART"
                                                     : std::to_string(t.HomeSurface);
    out += CsvLine({codec.Utf8(t.TeamName.Trimmed()), conference, surface});
  }
  return out;
}

}  // namespace data

/*
 * Builds the CSV text of games and teams in memory, one row per record in the order given. Text
 * fields lose their padding and pass through the codec before CsvLine joins them. Nothing is
 * written to disk here.
 */
#include "data/season_export.h"

#include <charconv>

#include "data/csv_reader.h"

namespace data {

// to_chars adds no terminating zero, so the text ends at the pointer it returns.
std::string LineText(float line) {
  char text[32];
  const auto res = std::to_chars(text, text + sizeof text, line);
  return std::string(text, res.ptr);
}

std::string GamesCsv(const std::vector<GameRecord>& games, TextCodec codec) {
  std::string out = std::string(kGamesCsvHeader) + "\n";
  for (const GameRecord& g : games) {
    // The fields must stay in the order of kGamesCsvHeader; the empty second one is the date.
    out += CsvLine({std::to_string(g.Week), "", codec.Utf8(g.Team1.Trimmed()),
                    codec.Utf8(g.Team2.Trimmed()), codec.Utf8(g.Site.Trimmed()),
                    std::to_string(g.Score1), std::to_string(g.Score2),
                    g.NoLine ? std::string() : LineText(g.Line), codec.Utf8(g.Surface.Trimmed()),
                    g.Total ? LineText(*g.Total) : std::string(),
                    g.OpenLine ? LineText(*g.OpenLine) : std::string()});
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
    // Codes other than 1 and 2 are written as numbers, so 3 becomes "3" and is not lost.
    const std::string surface = t.HomeSurface == 1   ? "NAT"
                                : t.HomeSurface == 2 ? "ART"
                                                     : std::to_string(t.HomeSurface);
    out += CsvLine({codec.Utf8(t.TeamName.Trimmed()), conference, surface});
  }
  return out;
}

}  // namespace data

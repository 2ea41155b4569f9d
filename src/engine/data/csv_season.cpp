/*
 * Builds team and game records from CSV text in two fixed column layouts, stopping at the first
 * faulty row. Lines drops the heading and blank rows, SplitCsvLine cuts each line at its commas,
 * and the fields are then checked and stored by position. GamesFromCsv needs the team records
 * first, as it takes each side's conference code from them.
 */
#include "data/csv_season.h"

#include <charconv>
#include <map>
#include <sstream>

namespace data {

namespace {

// Quotes have no special meaning here, so each comma splits. The last field is added after the
// loop, so "a,b," gives three fields, the last one empty.
std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  for (char c : line) {
    if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else if (c != '\r') {
      field += c;
    }
  }
  fields.push_back(field);
  return fields;
}

bool ParseInt(const std::string& text, int& out) {
  const auto res = std::from_chars(text.data(), text.data() + text.size(), out);
  // The number must fill the whole field: "12x" stops before the end and an empty field gives an
  // error, so both are refused.
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

std::vector<std::string> Lines(std::string_view csv) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(csv)};
  std::string line;
  std::getline(in, line);  // the heading row
  while (std::getline(in, line)) {
    if (!line.empty() && line != "\r") {
      lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace

Result<std::vector<TeamRecord>> TeamsFromCsv(std::string_view csv) {
  using R = Result<std::vector<TeamRecord>>;
  std::vector<TeamRecord> teams;
  // The heading counts as row 1, so the first team is row 2; blank lines are not counted.
  int row = 1;
  for (const std::string& line : Lines(csv)) {
    ++row;
    const auto f = SplitCsvLine(line);
    if (f.size() != 3) {
      return R::Failure("teams row " + std::to_string(row) + ": expected 3 fields");
    }
    TeamRecord t;
    t.TeamName = NameText::From(f[0]);
    t.Conference = ConferenceCode(f[1]);
    if (t.Conference == 0) {
      return R::Failure("teams row " + std::to_string(row) + ": unknown conference " + f[1]);
    }
    if (f[2] == "NAT") {
      t.HomeSurface = 1;
    } else if (f[2] == "ART") {
      t.HomeSurface = 2;
    } else {
      return R::Failure("teams row " + std::to_string(row) + ": unknown surface " + f[2]);
    }
    teams.push_back(t);
  }
  return teams;
}

Result<std::vector<GameRecord>> GamesFromCsv(std::string_view csv,
                                             const std::vector<TeamRecord>& teams,
                                             int16_t season) {
  using R = Result<std::vector<GameRecord>>;
  std::map<std::string, int16_t> conference;
  for (const TeamRecord& t : teams) {
    conference[t.TeamName.str()] = t.Conference;
  }
  std::vector<GameRecord> games;
  int row = 1;
  for (const std::string& line : Lines(csv)) {
    ++row;
    const auto f = SplitCsvLine(line);
    const std::string where = "games row " + std::to_string(row) + ": ";
    if (f.size() != 9) {
      return R::Failure(where + "expected 9 fields");
    }
    int week = 0;
    int first_score = 0;
    int second_score = 0;
    if (!ParseInt(f[0], week) || !ParseInt(f[5], first_score) || !ParseInt(f[6], second_score)) {
      return R::Failure(where + "week and scores must be whole numbers");
    }
    float line_value = 0.0f;
    if (!f[7].empty()) {
      const auto res = std::from_chars(f[7].data(), f[7].data() + f[7].size(), line_value);
      if (res.ec != std::errc() || res.ptr != f[7].data() + f[7].size()) {
        return R::Failure(where + "bad line " + f[7]);
      }
    }
    GameRecord g;
    g.Season = season;
    g.Week = static_cast<int16_t>(week);
    g.Site = SiteText::From(f[4]);
    g.Team1 = NameText::From(f[2]);
    g.Team2 = NameText::From(f[3]);
    g.Score1 = static_cast<int16_t>(first_score);
    g.Score2 = static_cast<int16_t>(second_score);
    // The lookup uses the name as stored in the record, the form of the map's keys; a team not in
    // the list gets 0.
    g.Conf1 = conference.count(g.Team1.str()) ? conference[g.Team1.str()] : 0;
    g.Conf2 = conference.count(g.Team2.str()) ? conference[g.Team2.str()] : 0;
    g.Surface = SurfaceText::From(f[8]);
    g.Line = line_value;
    // An empty field leaves Line at 0, so this flag tells it from a line given as 0.
    g.NoLine = f[7].empty();
    if (line_value > 0.0f) {
      // The second team is the favourite: it becomes Team1.
      std::swap(g.Team1, g.Team2);
      std::swap(g.Score1, g.Score2);
      std::swap(g.Conf1, g.Conf2);
      if (g.Site == "HOME") {
        g.Site = SiteText::From("AWAY");
      } else if (g.Site == "AWAY") {
        g.Site = SiteText::From("HOME");
      }
      g.Line = line_value * -1.0f;
    }
    games.push_back(g);
  }
  return games;
}

}  // namespace data

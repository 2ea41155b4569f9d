#include "data/season_import.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "data/csv_reader.h"
#include "data/game_info.h"
#include "data/name_resemblance.h"
#include "data/season_files.h"
#include "data/season_settings.h"
#include "data/team_aliases.h"
#include "data/team_names.h"
#include "text/cp437.h"
#include "text/plain_text.h"

namespace data {

namespace {

constexpr int kLastRegularWeek = 15;
constexpr int kBowlWeek = 16;
constexpr float kLargestLine = 100.0f;
constexpr float kSmallestTotal = 10.0f;
constexpr float kLargestTotal = 200.0f;

// A field quoted for a message. Control characters become '?', so a row's
// bytes never reach a terminal as a control sequence, and a long field is cut.
std::string Quoted(std::string_view text) {
  constexpr size_t kLongest = 40;
  std::string out = "\"";
  size_t i = 0;
  for (; i < text.size() && (i < kLongest || (text[i] & 0xC0) == 0x80); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    const bool c1 = b == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (c1) {
      out += '?';
      ++i;
    } else {
      out += (b < 0x20 || b == 0x7F) ? '?' : static_cast<char>(b);
    }
  }
  if (i < text.size()) {  // cut: a C1 control shown as one '?' is no cut
    out += "...";
  }
  return out + "\"";
}

// Why `text` is not a line or total as books write one (at most one sign,
// digits with at most two decimals, no exponent, no "inf"), or nullopt with
// its value in `value`. With `decimal_comma` a comma may stand for the
// point ("-3,5"), as a spreadsheet writes it where a semicolon splits fields.
std::optional<std::string> PlainDecimal(std::string_view text,
                                        float& value,
                                        bool decimal_comma = false) {
  std::string pointed;
  if (decimal_comma && text.find('.') == std::string_view::npos &&
      std::count(text.begin(), text.end(), ',') == 1) {
    pointed.assign(text);
    pointed[pointed.find(',')] = '.';
    text = pointed;
  }
  size_t signs = 0;
  while (signs < text.size() && (text[signs] == '+' || text[signs] == '-')) {
    ++signs;
  }
  if (signs > 1) {
    return "has two signs";
  }
  const std::string_view number = text.substr(signs);
  const size_t point = number.find('.');
  const std::string_view whole = number.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (const size_t e = number.find_first_of("eE");
      e != std::string_view::npos && e > 0 &&
      (number[0] == '.' || (number[0] >= '0' && number[0] <= '9'))) {
    return "is written with an exponent";
  }
  if (!digits(whole) || !digits(decimals) || (whole.empty() && decimals.empty())) {
    return "is not a number";
  }
  if (decimals.size() > 2) {
    return "has more than two decimals";
  }
  const std::string_view parsed = text.front() == '+' ? number : text;
  std::from_chars(parsed.data(), parsed.data() + parsed.size(), value, std::chars_format::fixed);
  return std::nullopt;
}

// A whole number written with digits only.
std::optional<long> WholeNumber(std::string_view text) {
  long value = 0;
  // Nine digits at most keep the value below 2^31, so it fits even where long has 32 bits.
  if (text.empty() || text.size() > 9) {
    return std::nullopt;
  }
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it can't use, so "12x" is caught by comparing
  // the end pointer. It also takes a minus sign, which would let "-0" through without the last
  // test.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || text.front() == '-') {
    return std::nullopt;
  }
  return value;
}

// What one CSV row says about a game, before its names are matched.
struct RowGame {
  int week = 0;
  std::string site;  // HOME, AWAY, NEUT or BOWL, seen from `first`
  std::string first;
  std::string second;
  int16_t first_score = 0;
  int16_t second_score = 0;
  bool has_line = false;
  float line = 0.0f;    // from `first`'s side
  std::string surface;  // NAT, ART or empty
  bool folded = false;
  std::optional<float> total;      // the closing over/under
  std::optional<float> open_line;  // the opening spread, from `first`'s side
  std::optional<std::chrono::year_month_day> date;
  GamePrices prices;  // from `first`'s side
};

// The columns a shape reads; -1 for an optional column that is absent.
struct Columns {
  int week = -1;
  int first = -1;
  int second = -1;
  int site = -1;
  int first_score = -1;
  int second_score = -1;
  int line = -1;
  int total = -1;
  int open_line = -1;
  int surface = -1;
  int season_type = -1;
  int neutral = -1;
  int date = -1;
  // The prices' columns, in GamePrices' order (the first side's first).
  int prices[6] = {-1, -1, -1, -1, -1, -1};
};

class RowReader {
 public:
  RowReader(const CsvRow& row, bool decimal_comma)
      : row_(row), decimal_comma_(decimal_comma) {}

  std::string_view Field(int column) const {
    return column < 0 ? std::string_view()
                      : text::Trim(row_.fields[static_cast<size_t>(column)], text::kBlanks);
  }

  // Both scores, or both empty for a game not played yet.
  std::optional<std::string> Scores(int first_column,
                                    int second_column,
                                    const char* what,
                                    RowGame& game) const {
    const std::string_view first = Field(first_column);
    const std::string_view second = Field(second_column);
    // Both scores stay 0 in this case, the same values a row giving 0 and 0 would leave.
    if (first.empty() && second.empty()) {
      return std::nullopt;
    }
    if (first.empty() || second.empty()) {
      return std::string("only one of the two ") + what + " is given";
    }
    for (std::string_view text : {first, second}) {
      const auto value = WholeNumber(text);
      if (!value || *value > 255) {
        return "score " + Quoted(text) + " is not a whole number 0-255";
      }
    }
    game.first_score = static_cast<int16_t>(*WholeNumber(first));
    game.second_score = static_cast<int16_t>(*WholeNumber(second));
    return std::nullopt;
  }

  std::optional<std::string> Line(int column, RowGame& game) const {
    std::string_view text = Field(column);
    if (text.empty()) {
      return std::nullopt;
    }
    float value = 0.0f;
    if (auto why = PlainDecimal(text, value, decimal_comma_)) {
      return "line " + Quoted(text) + " " + *why;
    }
    if (!std::isfinite(value) || std::fabs(value) > kLargestLine) {
      return "line " + Quoted(text) + " is beyond -100 to 100";
    }
    game.has_line = true;
    game.line = value;
    return std::nullopt;
  }

  // The total and the opening line, when their columns are there.
  std::optional<std::string> Extras(int total_column, int open_column, RowGame& game) const {
    if (const std::string_view text = Field(total_column); !text.empty()) {
      float value = 0.0f;
      if (auto why = PlainDecimal(text, value, decimal_comma_); why && *why != "is not a number") {
        return "total " + Quoted(text) + " " + *why;
      }
      if (text.front() == '+' || text.front() == '-' || PlainDecimal(text, value, decimal_comma_) ||
          value < kSmallestTotal || value > kLargestTotal) {
        return "total " + Quoted(text) + " is not a number from 10 to 200";
      }
      game.total = value;
    }
    RowGame opening;
    if (auto bad = Line(open_column, opening)) {
      return "opening " + *bad;
    }
    if (opening.has_line) {
      game.open_line = opening.line;
    }
    return std::nullopt;
  }

  // The date and the prices, when their columns are there. A date may be
  // a timestamp ("2023-08-26T17:00:00.000Z"): its day is taken.
  std::optional<std::string> DateAndPrices(const Columns& c, RowGame& game) const {
    if (std::string_view text = Field(c.date); !text.empty()) {
      const std::string_view day =
          text.size() > 10 && (text[10] == 'T' || text[10] == ' ') ? text.substr(0, 10) : text;
      game.date = ParseGameDate(day);
      if (!game.date) {
        return "date " + Quoted(text) + " is not a day written YYYY-MM-DD";
      }
    }
    GamePrices& p = game.prices;
    std::optional<int32_t>* prices[] = {&p.moneyline1,    &p.moneyline2, &p.spread_price1,
                                        &p.spread_price2, &p.over_price, &p.under_price};
    static constexpr const char* kWhat[] = {"moneyline",    "moneyline",  "spread price",
                                            "spread price", "over price", "under price"};
    for (size_t i = 0; i < 6; ++i) {
      if (std::string_view text = Field(c.prices[i]); !text.empty()) {
        *prices[i] = ParseAmericanOdds(text);
        if (!*prices[i]) {
          return std::string(kWhat[i]) + " " + Quoted(text) +
                 " is not American odds (at most -100 or at least 100)";
        }
      }
    }
    return std::nullopt;
  }

  // What both shapes of row hold alike: the teams, the scores (`scores`
  // names them in a message), the line, the total and opening line, the
  // date and prices, and the surface.
  std::optional<std::string> TeamsAndFigures(const Columns& c,
                                             const char* scores,
                                             RowGame& game) const {
    game.first = Field(c.first);
    game.second = Field(c.second);
    if (auto bad = Scores(c.first_score, c.second_score, scores, game)) {
      return bad;
    }
    if (auto bad = Line(c.line, game)) {
      return bad;
    }
    if (auto bad = Extras(c.total, c.open_line, game)) {
      return bad;
    }
    if (auto bad = DateAndPrices(c, game)) {
      return bad;
    }
    return Surface(c.surface, game);
  }

  std::optional<std::string> Surface(int column, RowGame& game) const {
    const std::string surface = text::AsciiUpper(Field(column));
    if (!surface.empty() && surface != "NAT" && surface != "ART") {
      return "surface " + Quoted(Field(column)) + " is neither NAT nor ART";
    }
    game.surface = surface;
    return std::nullopt;
  }

 private:
  const CsvRow& row_;
  bool decimal_comma_;  // "-3,5" is a line of -3.5
};

std::optional<std::string> ReadOwnRow(const Columns& c, const RowReader& r, RowGame& game) {
  const std::string_view week_text = r.Field(c.week);
  const auto week = WholeNumber(week_text);
  if (!week || *week < 1 || *week > kBowlWeek) {
    return "week " + Quoted(week_text) + " is outside 1-16";
  }
  game.week = static_cast<int>(*week);
  game.site = text::AsciiUpper(r.Field(c.site));
  if (game.site != "HOME" && game.site != "AWAY" && game.site != "NEUT" && game.site != "BOWL") {
    return "site " + Quoted(r.Field(c.site)) + " is none of HOME, AWAY, NEUT, BOWL";
  }
  return r.TeamsAndFigures(c, "scores", game);
}

std::optional<std::string> ReadOpenDataRow(const Columns& c, const RowReader& r, RowGame& game) {
  const std::string type = text::AsciiUpper(r.Field(c.season_type));
  if (!type.empty() && type != "REGULAR" && type != "POSTSEASON") {
    return "season type " + Quoted(r.Field(c.season_type)) + " is neither regular nor postseason";
  }
  const std::string neutral = text::AsciiUpper(r.Field(c.neutral));
  if (!neutral.empty() && neutral != "TRUE" && neutral != "FALSE" && neutral != "1" &&
      neutral != "0") {
    return "neutral site " + Quoted(r.Field(c.neutral)) + " is none of true, false, 1, 0";
  }
  if (type == "POSTSEASON") {
    game.week = kBowlWeek;
    // A postseason game on a campus keeps its home team's site and edge.
    game.site = (neutral == "FALSE" || neutral == "0") ? "HOME" : "BOWL";
  } else {
    const std::string_view week_text = r.Field(c.week);
    const auto week = WholeNumber(week_text);
    if (!week || *week < 1) {
      return "week " + Quoted(week_text) + " is outside 1-16";
    }
    game.folded = *week > kLastRegularWeek;
    game.week = game.folded ? kLastRegularWeek : static_cast<int>(*week);
    game.site = (neutral == "TRUE" || neutral == "1") ? "NEUT" : "HOME";
  }
  return r.TeamsAndFigures(c, "points", game);
}

struct Shape {
  CsvShape shape;
  Columns columns;
  bool lines_only = false;  // no points columns, but a line, total or opening line column
  int provider = -1;        // the provider column; -1 when absent
};

Result<Shape> FindShape(const CsvTable& table) {
  using R = Result<Shape>;
  Shape s;
  Columns& c = s.columns;
  std::vector<std::pair<const char*, int*>> required;
  std::pair<const char*, const char*> points;
  if (table.Column("first_team") >= 0 || table.Column("second_team") >= 0) {
    s.shape = CsvShape::kOwn;
    required = {
        {"week", &c.week}, {"first_team", &c.first}, {"second_team", &c.second}, {"site", &c.site}};
    points = {"first_score", "second_score"};
    c.line = table.Column("line");
  } else if (table.Column("home_team") >= 0 || table.Column("away_team") >= 0) {
    s.shape = CsvShape::kOpenData;
    required = {{"week", &c.week}, {"home_team", &c.first}, {"away_team", &c.second}};
    points = {"home_points", "away_points"};
    c.line = table.Column({"spread", "spread_home", "home_spread", "line"});
    c.season_type = table.Column("season_type");
    c.neutral = table.Column("neutral_site");
  } else {
    return R::Failure(
        "the header names neither first_team and second_team nor home_team and away_team");
  }
  c.total = table.Column({"over_under", "total"});
  c.open_line = s.shape == CsvShape::kOwn
                    ? table.Column("open_line")
                    : table.Column({"spread_open", "open_spread", "opening_spread"});
  // Without both points columns the file gives lines only, when it has a
  // column of them.
  c.first_score = table.Column(points.first);
  c.second_score = table.Column(points.second);
  s.lines_only = c.first_score < 0 && c.second_score < 0 &&
                 (c.line >= 0 || c.total >= 0 || c.open_line >= 0);
  if (!s.lines_only) {
    required.emplace_back(points.first, &c.first_score);
    required.emplace_back(points.second, &c.second_score);
  }
  for (auto& [name, column] : required) {
    *column = table.Column(name);
    if (*column < 0) {
      return R::Failure(std::string("the header has no column ") + name);
    }
  }
  c.surface = table.Column("surface");
  s.provider = table.Column("provider");
  c.date = table.Column({"date", "start_date", "game_date"});
  if (s.shape == CsvShape::kOwn) {
    c.prices[0] = table.Column("first_moneyline");
    c.prices[1] = table.Column("second_moneyline");
    c.prices[2] = table.Column("first_spread_price");
    c.prices[3] = table.Column("second_spread_price");
  } else {
    c.prices[0] = table.Column({"home_moneyline", "moneyline_home"});
    c.prices[1] = table.Column({"away_moneyline", "moneyline_away"});
    c.prices[2] = table.Column({"home_spread_price", "spread_price_home"});
    c.prices[3] = table.Column({"away_spread_price", "spread_price_away"});
  }
  c.prices[4] = table.Column("over_price");
  c.prices[5] = table.Column("under_price");
  return s;
}

// NEUT and BOWL read the same from both sides and stay as they are.
SiteText TurnedSite(const SiteText& site) {
  if (site == "HOME") {
    return SiteText::From("AWAY");
  }
  if (site == "AWAY") {
    return SiteText::From("HOME");
  }
  return site;
}

// The favourite becomes Team1 with its score and conference, and the site
// turns round.
void Reside(GameRecord& game) {
  // Line is left alone here; each caller sets it to match the new Team1 afterwards.
  std::swap(game.Team1, game.Team2);
  std::swap(game.Score1, game.Score2);
  std::swap(game.Conf1, game.Conf2);
  game.Site = TurnedSite(game.Site);
}

// Compares the stored form, not the value: 0.0 and -0.0 differ here although == calls them equal.
bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

SurfaceText HomeSurface(const std::vector<TeamRecord>& teams, int index) {
  // An index of -1, a team not in the list, gives NAT.
  const bool artificial = index >= 0 && teams[static_cast<size_t>(index)].HomeSurface == 2;
  return SurfaceText::From(artificial ? "ART" : "NAT");
}

}  // namespace

TeamNameMatch::TeamNameMatch(const std::vector<TeamRecord>& teams,
                             const AliasPairs& aliases,
                             TextCodec codec)
    : teams_(teams), codec_(codec) {
  for (size_t i = 0; i < teams.size(); ++i) {
    // A name that stands twice is the later team's.
    const std::string exact(teams[i].TeamName.Trimmed());
    exact_[exact] = static_cast<int>(i);
    if (std::string loose = text::LooseName(exact); !loose.empty()) {
      loose_[std::move(loose)] = static_cast<int>(i);
    }
  }
  for (const auto& [alias, team] : aliases) {
    const int index = FindListed(team);
    std::string loose = text::LooseName(codec_.Record(text::Trim(alias, text::kBlanks)));
    if (loose.empty()) {
      continue;
    }
    if (index >= 0) {
      aliases_[std::move(loose)] = index;
    } else {
      unlisted_aliases_[std::move(loose)] = codec_.Record(text::Trim(team, text::kBlanks));
    }
  }
}

std::string TeamNameMatch::FindUnlisted(std::string_view name) const {
  const auto it =
      unlisted_aliases_.find(text::LooseName(codec_.Record(text::Trim(name, text::kBlanks))));
  return it == unlisted_aliases_.end() ? std::string() : it->second;
}

int TeamNameMatch::FindListed(std::string_view name) const {
  const std::string record = codec_.Record(text::Trim(name, text::kBlanks));
  if (const auto it = exact_.find(record); it != exact_.end()) {
    return it->second;
  }
  const std::string loose = text::LooseName(record);
  if (loose.empty()) {
    return -1;
  }
  const auto it = loose_.find(loose);
  return it == loose_.end() ? -1 : it->second;
}

int TeamNameMatch::Find(std::string_view name) const {
  const int listed = FindListed(name);
  if (listed >= 0) {
    return listed;
  }
  const std::string loose = text::LooseName(codec_.Record(text::Trim(name, text::kBlanks)));
  if (loose.empty()) {
    return -1;
  }
  const auto it = aliases_.find(loose);
  return it == aliases_.end() ? -1 : it->second;
}

namespace {

// Each price given replaces the kept one; the others stay.
void MergePrices(GamePrices& kept, const GamePrices& given) {
  for (auto member :
       {&GamePrices::moneyline1, &GamePrices::moneyline2, &GamePrices::spread_price1,
        &GamePrices::spread_price2, &GamePrices::over_price, &GamePrices::under_price}) {
    if (given.*member) {
      kept.*member = given.*member;
    }
  }
}

// The planned games found by week and both names (in either order): an
// open-addressed table of game indices, with the games of one key chained
// in file order. It costs a few bytes a game where a map of text keys would
// cost a hundred, so a season of a million games is planned in little more
// memory than its records.
class GameIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  explicit GameIndex(const std::vector<GameRecord>& games) : games_(games) {
    Grow(games.size());
    for (uint32_t i = 0; i < games.size(); ++i) {
      Add(i);
    }
  }

  // The first game of the key, or kNone.
  uint32_t First(int16_t week, const NameText& a, const NameText& b) const {
    const uint64_t hash = Hash(week, a, b);
    for (size_t at = hash & (slots_.size() - 1); slots_[at] != 0;
         at = (at + 1) & (slots_.size() - 1)) {
      const GameRecord& g = games_[slots_[at] - 1];
      if (g.Week == week && ((g.Team1 == a && g.Team2 == b) || (g.Team1 == b && g.Team2 == a))) {
        return slots_[at] - 1;
      }
    }
    return kNone;
  }
  // The next game of the same key after game `i`, or kNone.
  uint32_t Next(uint32_t i) const { return next_[i]; }

  // Game `i`, the last of the planned games, joins the index.
  void Add(uint32_t i) {
    next_.push_back(kNone);
    matched_.push_back(kNone);
    last_.push_back(i);
    const GameRecord& g = games_[i];
    const uint32_t first = First(g.Week, g.Team1, g.Team2);
    if (first != kNone) {
      next_[last_[first]] = i;
      last_[first] = i;
      return;
    }
    if (2 * (count_ + 1) > slots_.size()) {
      Grow(2 * (count_ + 1));
      return;  // Grow indexed every game, this one too
    }
    Place(i);
  }

  // The game the next row naming the key of `first` stands for: the key's
  // n-th game for its n-th row, then its last again.
  uint32_t NextMatch(uint32_t first) {
    uint32_t& matched = matched_[first];
    if (matched == kNone) {
      matched = first;
    } else if (next_[matched] != kNone) {
      matched = next_[matched];
    }
    return matched;
  }

 private:
  static uint64_t Hash(int16_t week, const NameText& a, const NameText& b) {
    const NameText& low = a < b ? a : b;
    const NameText& high = a < b ? b : a;
    uint64_t h = 1469598103934665603ull ^ static_cast<uint16_t>(week);
    for (const NameText* name : {&low, &high}) {
      for (char c : name->bytes) {
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
      }
    }
    return h ^ (h >> 29);
  }

  void Place(uint32_t i) {
    const GameRecord& g = games_[i];
    size_t at = Hash(g.Week, g.Team1, g.Team2) & (slots_.size() - 1);
    while (slots_[at] != 0) {
      at = (at + 1) & (slots_.size() - 1);
    }
    slots_[at] = i + 1;
    ++count_;
  }

  void Grow(size_t wanted) {
    size_t size = 16;
    while (size < 2 * wanted + 2) {
      size *= 2;
    }
    slots_.assign(size, 0);
    count_ = 0;
    for (uint32_t i = 0; i < next_.size(); ++i) {
      if (last_[i] != kNone && First(games_[i].Week, games_[i].Team1, games_[i].Team2) == kNone) {
        Place(i);
      }
    }
  }

  const std::vector<GameRecord>& games_;
  std::vector<uint32_t> slots_;    // a game's index + 1; 0 is a free slot
  std::vector<uint32_t> next_;     // the key's next game
  std::vector<uint32_t> matched_;  // on a key's first game: the game its last row was
  std::vector<uint32_t> last_;     // on a key's first game: its last game so far
  size_t count_ = 0;               // keys in the table
};

// The refused rows kept for the summary; the rest are only counted.
constexpr size_t kRefusedListed = 100;

// An import planned row by row as the CSV text comes in.
class Planner {
 public:
  Planner(std::vector<GameRecord> games,
          const std::vector<TeamRecord>& teams,
          const AliasPairs& aliases,
          int16_t season,
          TextCodec codec,
          const ImportOptions& options)
      : teams_(teams),
        match_(teams, aliases, codec),
        season_(season),
        codec_(codec),
        resemblance_(teams, aliases, codec),
        strict_(options.strict),
        provider_(text::Trim(options.provider, text::kBlanks)) {
    // Every name an unlisted opponent's stored name must stay apart from.
    for (const TeamRecord& t : teams) {
      Take(t.TeamName.Trimmed());
    }
    for (const auto& [alias, team] : aliases) {
      Take(codec.Record(text::Trim(team, text::kBlanks)));
    }
    for (const GameRecord& g : games) {
      for (const NameText* name : {&g.Team1, &g.Team2}) {
        if (match_.Find(codec.Utf8(name->Trimmed())) < 0) {
          stored_unlisted_.insert(std::string(name->Trimmed()));
          Take(name->Trimmed());
        }
      }
    }
    plan_.games = std::move(games);
    plan_.given.assign(plan_.games.size(), 0);
    first_row_.assign(plan_.games.size(), 0);
    index_.emplace(plan_.games);
  }

  // A row of the text, its fields split at `delimiter`.
  Status Row(CsvRow&& row, char delimiter) {
    if (!shape_) {
      return Header(row, delimiter);
    }
    Take(row);
    return Ok();
  }

  Result<ImportPlan> Finish() {
    if (!shape_) {
      return Result<ImportPlan>::Failure("the file has no header row");
    }
    for (Group& group : groups_) {
      TakeGroup(group);
    }
    for (size_t i = 0; i < plan_.games.size(); ++i) {
      const GameRecord& g = plan_.games[i];
      // A file of lines only marks nothing: a played game it gives no line
      // keeps the mark it has (in the side file, not on the record).
      const bool unlined = g.NoLine || LineNotYetPosted(g) ||
                           (plan_.summary.lines_only && IsPlayed(g) && g.Line == 0.0f &&
                            (plan_.given[i] & kGivenLine) == 0);
      if (first_row_[i] != 0 && unlined) {
        ++plan_.summary.without_line;
      }
    }
    return std::move(plan_);
  }

 private:
  Status Header(const CsvRow& row, char delimiter) {
    CsvTable header;
    header.header = row;
    if (Status s = header.UniqueColumns(); !s) {
      return s;
    }
    auto shape = FindShape(header);
    if (!shape) {
      return Status::Failure(shape.error() + OtherDelimiterHint(row, delimiter));
    }
    shape_ = *shape;
    ImportSummary& sum = plan_.summary;
    sum.shape = shape_->shape;
    sum.delimiter = delimiter;
    sum.lines_only = shape_->lines_only;
    sum.provider_column = shape_->provider >= 0;
    decimal_comma_ = delimiter != kCsvComma;
    grouped_ = sum.provider_column && provider_.empty();
    width_ = row.fields.size();
    return Ok();
  }

  // When the header's fields hold another delimiter than the one they were
  // split at, what to give instead; empty otherwise.
  static std::string OtherDelimiterHint(const CsvRow& header, char delimiter) {
    for (char other : {kCsvSemicolon, kCsvTab, kCsvComma}) {
      const bool held =
          other != delimiter && std::any_of(header.fields.begin(), header.fields.end(),
                                            [other](const std::string& f) {
                                              return f.find(other) != std::string::npos;
                                            });
      if (held) {
        const std::string name = CsvDelimiterName(other);
        return "; its fields were split at " + CsvDelimiterName(delimiter) + ", but it holds " +
               (other == kCsvTab ? "tabs" : name) + " (give --delimiter " +
               (other == kCsvSemicolon ? "';'" : other == kCsvTab ? "tab" : "','") + ")";
      }
    }
    return std::string();
  }

  // The provider of a row, noted among the file's providers.
  void NoteProvider(std::string_view provider) {
    ImportSummary& sum = plan_.summary;
    if (last_provider_ < sum.providers.size() && sum.providers[last_provider_] == provider) {
      return;
    }
    for (size_t i = 0; i < sum.providers.size(); ++i) {
      if (sum.providers[i] == provider) {
        last_provider_ = i;
        return;
      }
    }
    if (sum.providers.size() < kProvidersListed) {
      last_provider_ = sum.providers.size();
      sum.providers.emplace_back(provider);
    } else {
      sum.providers_more = true;  // only said, so a file of a million names holds no list of them
    }
  }

  void Refuse(int line, std::string reason) {
    ImportSummary& sum = plan_.summary;
    ++sum.refused_count;
    if (sum.refused.size() < kRefusedListed) {
      sum.refused.push_back({line, std::move(reason)});
    }
  }

  void Take(std::string_view record_name) {
    if (std::string loose = text::LooseName(record_name); !loose.empty()) {
      taken_.insert(std::move(loose));
    }
  }

  // True when the CSV name is a listed team (`index` 0 or more) or a name
  // the season or an earlier row of this import knows.
  bool Known(int index, const std::string& csv_name) const {
    if (index >= 0 || !match_.FindUnlisted(csv_name).empty()) {
      return true;
    }
    const std::string record = codec_.Record(csv_name);
    return unlisted_.contains(text::LooseName(record)) ||
           stored_unlisted_.contains(std::string(NameText::From(record).Trimmed()));
  }

  // " did you mean X?" for a name that looks like a listed team's; empty
  // otherwise.
  std::string Resembled(const std::string& csv_name) const {
    const std::string team = resemblance_.Resembled(codec_.Record(csv_name));
    return team.empty() ? std::string() : codec_.Utf8(team);
  }

  // The stored name of a CSV name: the listed team's, the one an alias or
  // an earlier row of this import gave it, the name as the game file holds
  // it, or (with `add`) a new name of its own, apart from every other.
  NameText NameOf(int index, const std::string& csv_name, bool add = false) {
    if (index >= 0) {
      return teams_[static_cast<size_t>(index)].TeamName;
    }
    const std::string record = codec_.Record(csv_name);
    const std::string loose = text::LooseName(record);
    if (std::string aliased = match_.FindUnlisted(csv_name); !aliased.empty()) {
      return NameText::From(aliased);
    }
    if (const auto seen = unlisted_.find(loose); seen != unlisted_.end()) {
      return seen->second;
    }
    const std::string cut(NameText::From(record).Trimmed());
    if (stored_unlisted_.contains(cut) || !add) {
      return NameText::From(cut);
    }
    const std::string stored =
        UniqueName(record, NameText().bytes.size(),
                   [this](std::string_view n) { return taken_.contains(text::LooseName(n)); });
    Take(stored);
    const NameText name = NameText::From(stored);
    unlisted_.emplace(loose, name);
    const std::string stored_utf8 = codec_.Utf8(stored);
    plan_.summary.unlisted_added.push_back({csv_name, stored_utf8, Resembled(csv_name)});
    if (stored != record) {
      plan_.new_aliases.emplace_back(csv_name, stored_utf8);
    }
    return name;
  }

  void Take(const CsvRow& row) {
    bool blank = true;
    for (const std::string& f : row.fields) {
      blank = blank && text::Trim(f, text::kBlanks).empty();
    }
    if (blank) {
      return;  // a spreadsheet's empty row says nothing
    }
    ImportSummary& sum = plan_.summary;
    ++sum.rows;
    if (row.fields.size() < width_) {
      Refuse(row.line, "too few fields (" + std::to_string(row.fields.size()) + " of " +
                           std::to_string(width_) + ")");
      return;
    }
    const Columns& columns = shape_->columns;
    const RowReader reader(row, decimal_comma_);
    std::string_view provider;
    if (sum.provider_column) {
      provider = reader.Field(shape_->provider);
      NoteProvider(provider);
      if (!grouped_) {
        if (!SameProvider(provider)) {
          ++sum.other_providers;
          return;
        }
        sum.provider_found = true;
      }
    } else if (!provider_.empty()) {
      return;  // asked for a provider the file cannot name
    }
    RowGame in;
    const auto bad = sum.shape == CsvShape::kOwn ? ReadOwnRow(columns, reader, in)
                                                 : ReadOpenDataRow(columns, reader, in);
    const int first = in.first.empty() ? -1 : match_.Find(in.first);
    const int second = in.second.empty() ? -1 : match_.Find(in.second);
    if (bad) {
      // A refused row whose game is known still stands for it, so the rows
      // after it are paired with the games they were written from. Rows
      // taken together by game pair nothing until the end.
      if (!grouped_ && in.week > 0 && !in.first.empty() && !in.second.empty()) {
        const uint32_t found = index_->First(static_cast<int16_t>(in.week), NameOf(first, in.first),
                                             NameOf(second, in.second));
        if (found != GameIndex::kNone) {
          index_->NextMatch(found);
        }
      }
      Refuse(row.line, *bad);
      return;
    }
    if (in.first.empty() || in.second.empty()) {
      Refuse(row.line, "a team name is empty");
      return;
    }
    if (first < 0 && second < 0) {
      Refuse(row.line,
             "neither team is in the team list: " + Quoted(in.first) + ", " + Quoted(in.second));
      return;
    }

    if (first >= 0 ? first == second
                   : second < 0 && text::LooseName(codec_.Record(in.first)) ==
                                       text::LooseName(codec_.Record(in.second))) {
      Refuse(row.line, "the same team on both sides: " + Quoted(in.first));
      return;
    }
    if (strict_) {
      for (const auto& [index, name] : {std::pair{first, &in.first}, std::pair{second, &in.second}}) {
        if (!Known(index, *name)) {
          const std::string resembled = Resembled(*name);
          Refuse(row.line, Quoted(*name) + " is neither a listed team nor a name the season knows" +
                               (resembled.empty() ? "" : "; did you mean " + resembled + "?"));
          return;
        }
      }
    }
    GameRecord g = Built(first, second, in);
    if (g.Team1 == g.Team2) {
      Refuse(row.line, "the same team on both sides: " + Quoted(in.first));
      return;
    }
    sum.weeks_folded += in.folded ? 1 : 0;
    if (grouped_) {
      Join(row.line, provider, first, second, g, in);
    } else {
      Place(row.line, std::move(g), in);
    }
  }

  // The game of `in`, its names matched (`first`, `second`), with the
  // favourite as Team1.
  GameRecord Built(int first, int second, const RowGame& in) {
    GameRecord g;
    g.Season = season_;
    g.Week = static_cast<int16_t>(in.week);
    g.Site = SiteText::From(in.site);
    g.Team1 = NameOf(first, in.first, true);
    g.Team2 = NameOf(second, in.second, true);
    if (g.Team1 == g.Team2) {
      return g;
    }
    g.Conf1 = first >= 0 ? teams_[static_cast<size_t>(first)].Conference : 0;
    g.Conf2 = second >= 0 ? teams_[static_cast<size_t>(second)].Conference : 0;
    g.Score1 = in.first_score;
    g.Score2 = in.second_score;
    if (!in.surface.empty()) {
      g.Surface = SurfaceText::From(in.surface);
    } else if (in.site == "HOME") {
      g.Surface = HomeSurface(teams_, first);
    } else if (in.site == "AWAY") {
      g.Surface = HomeSurface(teams_, second);
    } else {
      g.Surface = SurfaceText::From("NAT");
    }
    g.Line = in.has_line ? in.line : 0.0f;
    // The opening line and the prices, like the line, are seen from the
    // row's first team.
    g.OpenLine = in.open_line;
    g.Prices = in.prices;
    g.Total = in.total;
    g.Date = in.date;
    if (g.Line > 0.0f) {
      Reside(g);
      g.Line = in.line * -1.0f;
      if (g.OpenLine) {
        g.OpenLine = *g.OpenLine * -1.0f;
      }
      g.Prices = g.Prices.Turned();
    }
    return g;
  }

  // The game of the row at `line`: a new one, a stored one, or one an
  // earlier row gave.
  void Place(int line, GameRecord g, const RowGame& in) {
    const uint32_t found = index_->First(g.Week, g.Team1, g.Team2);
    if (found == GameIndex::kNone) {
      Add(line, std::move(g), in);
      return;
    }
    const uint32_t at = index_->NextMatch(found);
    if (first_row_[at] != 0) {
      Again(line, at, g, in);
      return;
    }
    first_row_[at] = line;
    Update(at, g, in);
  }

  bool SameProvider(std::string_view provider) const {
    return provider.size() == provider_.size() &&
           std::equal(provider.begin(), provider.end(), provider_.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) ==
                    std::tolower(static_cast<unsigned char>(b));
           });
  }

  // One provider's row of a game, with its line and opening line from the
  // side of the game's first row's first team.
  struct ProviderRow {
    std::string provider;
    int line = 0;
    std::optional<float> spread;
    std::optional<float> total;
    std::optional<float> open_line;
  };
  // "a", "a and b", "a, b and c".
  static std::string Listed(const std::vector<std::string>& what) {
    std::string text;
    for (size_t i = 0; i < what.size(); ++i) {
      text += (i == 0 ? "" : i + 1 == what.size() ? " and " : ", ") + what[i];
    }
    return text;
  }

  // The rows of one game (one week, the same two teams) in a file with a
  // provider column: the first row's game, and each provider's values.
  struct Group {
    int line = 0;  // the first row's
    int first = -1;
    int second = -1;
    RowGame in;  // the first row's, with the scores, date and prices the rows give
    std::vector<ProviderRow> rows;
    int scores_line = 0;  // the row the scores came with
  };

  // A row of a file whose games are given by several providers' rows:
  // held with the game's other rows until the file ends.
  void Join(int line, std::string_view provider, int first, int second, const GameRecord& g,
            const RowGame& in) {
    const NameText& low = g.Team1 < g.Team2 ? g.Team1 : g.Team2;
    const NameText& high = g.Team1 < g.Team2 ? g.Team2 : g.Team1;
    std::string key = std::to_string(g.Week) + '\n';
    key.append(low.bytes.begin(), low.bytes.end());
    key.append(high.bytes.begin(), high.bytes.end());
    const auto [at, fresh] = group_of_.emplace(std::move(key), groups_.size());
    if (fresh) {
      groups_.push_back(
          Group{line, first, second, in, {}, Add16(in.first_score, in.second_score) > 0 ? line : 0});
    }
    Group& group = groups_[at->second];
    const bool same_sides =
        NameOf(first, in.first) == NameOf(group.first, group.in.first);
    const auto seen = [same_sides](const std::optional<float>& value) {
      return value && !same_sides ? std::optional(*value * -1.0f) : value;
    };
    ProviderRow values{std::string(provider), line,
                       seen(in.has_line ? std::optional(in.line) : std::nullopt), in.total,
                       seen(in.open_line)};
    RowGame& kept = group.in;
    const int16_t s1 = same_sides ? in.first_score : in.second_score;
    const int16_t s2 = same_sides ? in.second_score : in.first_score;
    const bool scored = Add16(in.first_score, in.second_score) > 0;
    const bool kept_scored = Add16(kept.first_score, kept.second_score) > 0;
    // Other scores than an earlier row's, or other values from a provider
    // that gave the game before, refuse the row.
    std::vector<std::string> differ;
    int earlier_row = group.scores_line;
    std::string by;
    if (scored && kept_scored && (kept.first_score != s1 || kept.second_score != s2)) {
      differ.push_back("scores");
    }
    for (const ProviderRow& earlier : group.rows) {
      if (!differ.empty() || earlier.provider != values.provider) {
        continue;
      }
      for (const auto& [a, b, what] : {std::tuple{&earlier.spread, &values.spread, "line"},
                                       std::tuple{&earlier.total, &values.total, "total"},
                                       std::tuple{&earlier.open_line, &values.open_line,
                                                  "opening line"}}) {
        if (*a != *b) {
          differ.push_back(what);
        }
      }
      if (differ.empty()) {
        ++plan_.summary.repeated;
        return;
      }
      earlier_row = earlier.line;
      by = " by " + Quoted(provider);
    }
    if (!differ.empty()) {
      Refuse(line, "week " + std::to_string(g.Week) + " " +
                       Quoted(codec_.Utf8(NameOf(group.first, group.in.first).Trimmed())) + " v " +
                       Quoted(codec_.Utf8(NameOf(group.second, group.in.second).Trimmed())) +
                       " is given at row " + std::to_string(earlier_row) + " with another " +
                       Listed(differ) + by);
      return;
    }
    if (scored && !kept_scored) {
      kept.first_score = s1;
      kept.second_score = s2;
      group.scores_line = line;
    }
    kept.date = kept.date ? kept.date : in.date;
    // Each price the first row that gives it.
    GamePrices later = same_sides ? in.prices : in.prices.Turned();
    MergePrices(later, kept.prices);
    kept.prices = later;
    group.rows.push_back(std::move(values));
  }

  // A game given in rows of several providers: the median of their lines,
  // totals and opening lines, taken as one row would be.
  void TakeGroup(Group& group) {
    RowGame& in = group.in;
    std::vector<float> spreads;
    std::vector<float> totals;
    std::vector<float> opens;
    for (const ProviderRow& row : group.rows) {
      for (const auto& [value, list] : {std::pair{&row.spread, &spreads},
                                        std::pair{&row.total, &totals},
                                        std::pair{&row.open_line, &opens}}) {
        if (*value) {
          list->push_back(**value);
        }
      }
    }
    in.has_line = !spreads.empty();
    in.line = in.has_line ? MedianLine(std::move(spreads)) : 0.0f;
    in.total = totals.empty() ? std::nullopt : std::optional(MedianLine(std::move(totals)));
    in.open_line = opens.empty() ? std::nullopt : std::optional(MedianLine(std::move(opens)));
    plan_.summary.several_rows += group.rows.size() > 1 ? 1 : 0;
    Place(group.line, Built(group.first, group.second, in), in);
  }

  // A game the season does not hold yet.
  void Add(int line, GameRecord g, const RowGame& in) {
    ImportSummary& sum = plan_.summary;
    const auto at = static_cast<uint32_t>(plan_.games.size());
    const bool played = IsPlayed(g);
    uint8_t given = SideValuesOf(g);
    // A game played without a line had none; one not played yet without a
    // line is waiting for it, and is not marked.
    if (!in.has_line && played) {
      g.NoLine = true;
      given |= kGivenMark;
    }
    given |= in.has_line ? kGivenLine : 0;
    given |= played ? kGivenScores : 0;
    plan_.games.push_back(std::move(g));
    plan_.given.push_back(given);
    first_row_.push_back(line);
    index_->Add(at);
    ++sum.added;
    sum.lines_new += in.has_line ? 1 : 0;
    sum.scores_new += played ? 1 : 0;
    plan_.records_changed = true;
    CountSideValues(in, plan_.games[at]);
  }

  // A game already stored, named for the first time in this file.
  void Update(uint32_t at, const GameRecord& g, const RowGame& in) {
    ImportSummary& sum = plan_.summary;
    GameRecord& e = plan_.games[at];
    uint8_t& given = plan_.given[at];
    bool same_sides = e.Team1 == g.Team1;
    bool line_set = false;
    bool scores_set = false;
    // A game that holds the row's line from the row's side already, as
    // one whose favourite is Team2 does in its export, stays as it is.
    const bool held =
        in.has_line && in.line > 0.0f && e.Team1 == g.Team2 && SameBits(e.Line, in.line);
    if (in.has_line && !held) {
      if (g.Line < 0.0f && !same_sides) {
        Reside(e);
        e.OpenLine = e.OpenLine ? std::optional(*e.OpenLine * -1.0f) : std::nullopt;
        e.Prices = e.Prices.Turned();
        same_sides = true;
        line_set = true;
      }
      if (!SameBits(e.Line, g.Line)) {
        e.Line = g.Line;
        line_set = true;
      }
    }
    given |= in.has_line ? kGivenLine : 0;
    if (IsPlayed(g)) {
      const int16_t s1 = same_sides ? g.Score1 : g.Score2;
      const int16_t s2 = same_sides ? g.Score2 : g.Score1;
      if (e.Score1 != s1 || e.Score2 != s2) {
        e.Score1 = s1;
        e.Score2 = s2;
        scores_set = true;
      }
      given |= kGivenScores;
    }
    // The side values go on the record from its own Team1's side.
    const GameRecord side = same_sides ? g : TurnedSideValues(g);
    e.Total = side.Total ? side.Total : e.Total;
    e.OpenLine = side.OpenLine ? side.OpenLine : e.OpenLine;
    e.Date = side.Date ? side.Date : e.Date;
    MergePrices(e.Prices, side.Prices);
    given |= SideValuesOf(side);
    // A row with a line clears the no-line mark; a row without one marks a
    // game played without a line, unless a line is stored already (or the
    // file gives lines only, so its rows say nothing of how a game was played).
    if (in.has_line) {
      e.NoLine = false;
      given |= kGivenMark;
    } else if (IsPlayed(e) && e.Line == 0.0f && !sum.lines_only) {
      e.NoLine = true;
      given |= kGivenMark;
    }
    sum.lines_set += line_set ? 1 : 0;
    sum.scores_set += scores_set ? 1 : 0;
    sum.unchanged += (line_set || scores_set) ? 0 : 1;
    plan_.records_changed = plan_.records_changed || line_set || scores_set;
    CountSideValues(in, side);
  }

  // A game an earlier row of this file named already: the same values
  // again change nothing; different ones are refused, naming both rows.
  void Again(int line, uint32_t at, const GameRecord& g, const RowGame& in) {
    const GameRecord& e = plan_.games[at];
    const uint8_t given = plan_.given[at];
    const bool same_sides = e.Team1 == g.Team1;
    const GameRecord side = same_sides ? g : TurnedSideValues(g);
    std::vector<std::string> differ;
    if (in.has_line && (given & kGivenLine)) {
      const bool same_line =
          same_sides ? SameBits(e.Line, g.Line)
                     : (SameBits(e.Line, in.line) || (e.Line == 0.0f && g.Line == 0.0f));
      if (!same_line) {
        differ.push_back("line");
      }
    }
    if (IsPlayed(g) && (given & kGivenScores)) {
      const int16_t s1 = same_sides ? g.Score1 : g.Score2;
      const int16_t s2 = same_sides ? g.Score2 : g.Score1;
      if (e.Score1 != s1 || e.Score2 != s2) {
        differ.push_back("scores");
      }
    }
    const auto differs = [](const auto& given_value, const auto& stored) {
      return given_value && stored && !(*given_value == *stored);
    };
    if ((given & kGivenTotal) && differs(side.Total, e.Total)) {
      differ.push_back("total");
    }
    if ((given & kGivenOpenLine) && differs(side.OpenLine, e.OpenLine)) {
      differ.push_back("opening line");
    }
    if ((given & kGivenDate) && differs(side.Date, e.Date)) {
      differ.push_back("date");
    }
    if (given & kGivenPrices) {
      const GamePrices& a = side.Prices;
      const GamePrices& b = e.Prices;
      if (differs(a.moneyline1, b.moneyline1) || differs(a.moneyline2, b.moneyline2) ||
          differs(a.spread_price1, b.spread_price1) || differs(a.spread_price2, b.spread_price2) ||
          differs(a.over_price, b.over_price) || differs(a.under_price, b.under_price)) {
        differ.push_back("prices");
      }
    }
    if (!differ.empty()) {
      Refuse(line, "week " + std::to_string(e.Week) + " " + Quoted(codec_.Utf8(e.Team1.Trimmed())) +
                       " v " + Quoted(codec_.Utf8(e.Team2.Trimmed())) + " is given at row " +
                       std::to_string(first_row_[at]) + " with another " + Listed(differ));
      return;
    }
    // What the earlier row left out, this one may give; a row that gives
    // nothing new is a repeat.
    const int unchanged = plan_.summary.unchanged;
    Update(at, g, in);
    if (plan_.summary.unchanged > unchanged) {
      --plan_.summary.unchanged;
      ++plan_.summary.repeated;
    }
  }

  void CountSideValues(const RowGame& in, const GameRecord& side) {
    ImportSummary& sum = plan_.summary;
    sum.totals += in.total ? 1 : 0;
    sum.opening_lines += in.open_line ? 1 : 0;
    sum.dates += in.date ? 1 : 0;
    sum.priced += side.Prices.Empty() ? 0 : 1;
  }

  static uint8_t SideValuesOf(const GameRecord& g) {
    return (g.Total ? kGivenTotal : 0) | (g.OpenLine ? kGivenOpenLine : 0) |
           (g.Date ? kGivenDate : 0) | (g.Prices.Empty() ? 0 : kGivenPrices);
  }

  // The side values of `g` seen from its Team2's side.
  static GameRecord TurnedSideValues(const GameRecord& g) {
    GameRecord side = g;
    side.OpenLine = g.OpenLine ? std::optional(*g.OpenLine * -1.0f) : std::nullopt;
    side.Prices = g.Prices.Turned();
    return side;
  }

  const std::vector<TeamRecord>& teams_;
  const TeamNameMatch match_;
  int16_t season_;
  TextCodec codec_;
  std::optional<Shape> shape_;
  size_t width_ = 0;
  ImportPlan plan_;
  std::optional<GameIndex> index_;
  std::vector<int32_t> first_row_;  // per game: the line of the row of this file that named it
  ResemblanceIndex resemblance_;  // listed teams and their aliases, for misspellings
  bool strict_ = false;           // only names the season knows are taken
  std::string provider_;          // the provider whose rows are read; empty for every row
  bool decimal_comma_ = false;    // a comma may be a decimal point ("-3,5")
  bool grouped_ = false;          // a game's rows are taken together, at the end
  size_t last_provider_ = 0;      // the index in the summary's providers of the last row's
  std::vector<Group> groups_;     // in the order of their first rows
  std::unordered_map<std::string, size_t> group_of_;  // week and both names: its group
  std::unordered_set<std::string> taken_;               // loose names no new unlisted name may have
  std::unordered_set<std::string> stored_unlisted_;     // unlisted names of the game file
  std::unordered_map<std::string, NameText> unlisted_;  // loose CSV name: its new stored name
};

}  // namespace

Result<ImportPlan> PlanImport(const CsvPieces& pieces,
                              std::vector<GameRecord> games,
                              const std::vector<TeamRecord>& teams,
                              const AliasPairs& aliases,
                              int16_t season,
                              TextCodec codec,
                              const ImportOptions& options) {
  using R = Result<ImportPlan>;
  Planner planner(std::move(games), teams, aliases, season, codec, options);
  CsvStream stream(CsvText::kUtf8, options.delimiter);
  const CsvStream::RowHandler take = [&planner, &stream](CsvRow&& row) {
    return planner.Row(std::move(row), stream.delimiter());
  };
  for (;;) {
    auto piece = pieces();
    if (!piece) {
      return R::Failure(piece.error());
    }
    if (piece->empty()) {
      break;
    }
    if (Status s = stream.Feed(*piece, take); !s) {
      return R::Failure(s.error());
    }
  }
  if (options.whole_rows && !stream.AtRowEnd()) {
    return R::Failure("the text ended in the middle of row " + std::to_string(stream.RowLine()));
  }
  if (Status s = stream.Finish(take); !s) {
    return R::Failure(s.error());
  }
  return planner.Finish();
}

Result<ImportPlan> PlanImport(std::string_view csv_text,
                              const std::vector<GameRecord>& games,
                              const std::vector<TeamRecord>& teams,
                              const AliasPairs& aliases,
                              int16_t season,
                              TextCodec codec) {
  return PlanImport(WholeText(csv_text), games, teams, aliases, season, codec);
}

float MedianLine(std::vector<float> values) {
  const size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<ptrdiff_t>(middle), values.end());
  const float upper = values[middle];
  if (values.size() % 2 == 1) {
    return upper;
  }
  const float lower = *std::max_element(values.begin(), values.begin() + static_cast<ptrdiff_t>(middle));
  const float mean = (lower + upper) / 2.0f;
  const float quarters = std::round(mean * 4.0f);
  return quarters / 4.0f;
}

std::optional<std::string> ProviderProblem(const ImportSummary& summary,
                                           const ImportOptions& options) {
  const std::string_view wanted = text::Trim(options.provider, text::kBlanks);
  if (wanted.empty()) {
    return std::nullopt;
  }
  const std::string asked = "--provider \"" + text::VisibleText(wanted) + "\"";
  if (!summary.provider_column) {
    return asked + ": the file has no provider column";
  }
  if (summary.provider_found) {
    return std::nullopt;
  }
  std::string held;
  for (const std::string& name : summary.providers) {
    held += (held.empty() ? "" : ", ") + std::string("\"") + text::VisibleText(name) + "\"";
  }
  if (summary.providers_more) {
    held += " and more";
  }
  return asked + ": the file names no such provider; it holds " +
         (held.empty() ? std::string("none") : held);
}

CsvPieces WholeText(std::string_view text) {
  return [text, given = false]() mutable -> Result<std::string_view> {
    return std::exchange(given, true) ? std::string_view() : text;
  };
}

namespace {

bool GivesSideValues(const ImportPlan& plan) {
  return std::any_of(plan.given.begin(), plan.given.end(),
                     [](uint8_t given) { return (given & kGivenSideFile) != 0; });
}

// The files the import of `plan` changes, with their new bytes: the game
// file when its records changed, GAMEINFO.CSV when the values the CSV gave
// change a row of it.
Result<std::vector<FileChange>> ImportChanges(const Season& season, const ImportPlan& plan) {
  using R = Result<std::vector<FileChange>>;
  std::vector<FileChange> changes;
  if (plan.records_changed) {
    auto game_file = season.GameFilePath();
    if (!game_file) {
      return R::Failure(game_file.error());
    }
    auto current = season.ReadFile(game_file->filename().string());
    std::vector<uint8_t> bytes;
    bytes.reserve(plan.games.size() * kGameRecordSize + kGameRecordSize);
    for (const GameRecord& g : plan.games) {
      const auto record = EncodeGame(g);
      bytes.insert(bytes.end(), record.begin(), record.end());
    }
    // Bytes after the last whole record are no game, but they are kept, as
    // every write of the game file keeps them.
    if (current) {
      const size_t tail = current->size() % kGameRecordSize;
      bytes.insert(bytes.end(), current->end() - static_cast<ptrdiff_t>(tail), current->end());
    }
    changes.push_back({game_file->filename().string(), std::move(bytes)});
  }
  if (!GivesSideValues(plan)) {
    return changes;
  }
  // The side file as it is now, changed row by row: it is written only when
  // some row changed, and no copy of it is kept to tell.
  auto info = LoadGameInfo(season);
  if (!info) {
    return R::Failure(info.error());
  }
  bool changed = false;
  for (size_t i = 0; i < plan.games.size(); ++i) {
    const uint8_t given = plan.given[i];
    if ((given & kGivenSideFile) == 0) {
      continue;
    }
    const GameRecord& g = plan.games[i];
    GameInfo row;
    if (auto found = info->Find(g)) {
      row = std::move(*found);
    } else {
      row.week = g.Week;
      row.team_a = std::string(g.Team1.Trimmed());
      row.team_b = std::string(g.Team2.Trimmed());
    }
    if (given & kGivenMark) {
      row.no_line = g.NoLine;
    }
    if ((given & kGivenTotal) && g.Total) {
      row.total = g.Total;
    }
    if ((given & kGivenOpenLine) && g.OpenLine) {
      row.open_line = g.OpenLine;
    }
    if ((given & kGivenDate) && g.Date) {
      row.date = g.Date;
    }
    if (given & kGivenPrices) {
      MergePrices(row.prices, g.Prices);
    }
    const GameInfo* now = info->Row(row.week, row.team_a, row.team_b);
    if (now == nullptr ? !row.Empty()
                       : !(now->team_a == row.team_a ? *now == row : now->Turned() == row)) {
      changed = true;
      info->Put(std::move(row));
    }
  }
  if (changed && !(info->empty() && !season.HasFile(kGameInfoFileName))) {
    changes.push_back({std::string(kGameInfoFileName), FormatGameInfoBytes(*info)});
  }
  return changes;
}

}  // namespace

Result<SeasonImport> PlanSeasonImport(const Season& season,
                                      std::string_view csv_name,
                                      const CsvPieces& pieces,
                                      const AliasTable& extra_aliases,
                                      TextCodec codec,
                                      const ImportOptions& options) {
  using R = Result<SeasonImport>;
  auto settings = season.Settings();
  if (!settings) {
    return R::Failure(settings.error());
  }
  auto teams = season.ReadTeams();
  if (!teams) {
    return R::Failure(teams.error());
  }
  auto games = season.ReadGames();
  if (!games) {
    return R::Failure(games.error());
  }
  auto aliases = LoadAliases(season);
  if (!aliases) {
    return R::Failure(aliases.error());
  }
  SeasonImport out;
  out.aliases = std::move(*aliases);
  const std::vector<TeamAlias> own = out.aliases.rows();
  const std::string aliases_file(kAliasesFileName);
  for (const TeamAlias& row : extra_aliases.rows()) {
    // An alias the season gives another team is refused, naming its row.
    if (const auto team = out.aliases.TeamFor(row.alias); team && *team != row.team) {
      size_t at = 0;
      while (at < own.size() && text::FoldedName(own[at].alias) != text::FoldedName(row.alias)) {
        ++at;
      }
      return R::Failure("the alias \"" + text::VisibleText(row.alias) + "\" names \"" +
                        text::VisibleText(row.team) + "\", but " + aliases_file + " line " +
                        std::to_string(at + 2) + " gives it to \"" + text::VisibleText(*team) +
                        "\"");
    }
    out.aliases.Put(row.alias, row.team);
  }
  // Every alias names a team of the season: one of the list, or a name the
  // game file holds (an unlisted opponent's).
  {
    const TeamNameMatch listed(*teams, {}, codec);
    std::unordered_set<std::string> stored;
    for (const GameRecord& g : *games) {
      stored.insert(std::string(g.Team1.Trimmed()));
      stored.insert(std::string(g.Team2.Trimmed()));
    }
    const std::vector<TeamAlias>& rows = out.aliases.rows();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (listed.Find(rows[i].team) < 0 &&
          !stored.contains(codec.Record(text::Trim(rows[i].team, text::kBlanks)))) {
        const std::string where = i < own.size() ? aliases_file + " line " + std::to_string(i + 2)
                                                 : std::string("the aliases given");
        return R::Failure(where + ": the alias \"" + text::VisibleText(rows[i].alias) +
                          "\" names \"" + text::VisibleText(rows[i].team) +
                          "\", which is neither a team of the list nor a name of the game file; "
                          "correct or remove that row");
      }
    }
  }
  out.aliases_added = !(out.aliases.rows() == own);
  AliasPairs pairs;
  for (const TeamAlias& row : out.aliases.rows()) {
    pairs.emplace_back(row.alias, row.team);
  }
  auto plan = PlanImport(pieces, std::move(*games), *teams, pairs, SeasonDigits(settings->year),
                         codec, options);
  if (!plan) {
    return R::Failure(std::string(csv_name) + ": " + plan.error());
  }
  out.plan = std::move(*plan);
  return out;
}

Result<SeasonImport> ImportIntoSeason(const Season& season,
                                      std::string_view csv_name,
                                      const CsvPieces& pieces,
                                      const AliasTable& extra_aliases,
                                      TextCodec codec,
                                      const ImportOptions& options,
                                      const std::function<bool(const ImportPlan&)>& store) {
  using R = Result<SeasonImport>;
  SeasonLock lock;
  if (Status s = lock.Take(season); !s) {
    return R::Failure(s.error());
  }
  auto planned = PlanSeasonImport(season, csv_name, pieces, extra_aliases, codec, options);
  if (!planned || !store(planned->plan)) {
    return planned;
  }
  // The aliases, the game file and GAMEINFO.CSV change as one.
  auto changes = ImportChanges(season, planned->plan);
  if (!changes) {
    planned->stored = Status::Failure(changes.error());
    return planned;
  }
  for (const auto& [alias, team] : planned->plan.new_aliases) {
    planned->aliases.Put(alias, team);
    planned->aliases_added = true;
  }
  if (planned->aliases_added) {
    const std::string text = FormatAliases(planned->aliases);
    changes->insert(changes->begin(),
                    FileChange{std::string(kAliasesFileName), {text.begin(), text.end()}});
  }
  planned->stored = season.Commit(*changes);
  planned->side_file_written =
      *planned->stored && std::any_of(changes->begin(), changes->end(), [](const FileChange& c) {
        return c.name == kGameInfoFileName;
      });
  return planned;
}

std::vector<std::string> SummaryLines(const ImportSummary& s) {
  auto count = [](const char* what, int n) {
    std::string text = what;
    text.resize(30, ' ');
    return text + std::to_string(n);
  };
  auto said = [](const char* what, const std::string& value) {
    std::string text = what;
    text.resize(30, ' ');
    return text + value;
  };
  std::vector<std::string> lines = {
      std::string("CSV shape: ") +
      (s.shape == CsvShape::kOwn ? "this program's games" : "open-data games") +
      (s.lines_only ? ", lines only (no points columns: no score is read or changed)" : "")};
  if (s.delimiter != kCsvComma) {
    lines.push_back(said("fields split at", CsvDelimiterName(s.delimiter)));
  }
  lines.push_back(count("rows read", s.rows));
  if (s.other_providers > 0) {
    lines.push_back(count("rows of other providers", s.other_providers));
  }
  lines.push_back(count("games added", s.added));
  lines.push_back(count("lines set", s.lines_set + s.lines_new) +
                  (s.lines_new > 0 ? " (" + std::to_string(s.lines_new) + " with new games)" : ""));
  if (!s.lines_only) {
    lines.push_back(count("scores set", s.scores_set + s.scores_new) +
                    (s.scores_new > 0 ? " (" + std::to_string(s.scores_new) + " with new games)"
                                      : ""));
  }
  lines.push_back(count("unchanged", s.unchanged));
  if (s.several_rows > 0) {
    lines.push_back(count("games of several providers", s.several_rows) + " (median line taken)");
  }
  if (s.repeated > 0) {
    lines.push_back(count("rows repeating a game", s.repeated));
  }
  lines.push_back(count("games without a line", s.without_line));
  if (s.shape == CsvShape::kOpenData) {
    lines.push_back(count("weeks beyond 15 put in 15", s.weeks_folded));
  }
  if (s.totals > 0 || s.opening_lines > 0) {
    lines.push_back(count("totals given", s.totals));
    lines.push_back(count("opening lines given", s.opening_lines));
  }
  if (s.dates > 0) {
    lines.push_back(count("dates given", s.dates));
  }
  if (s.priced > 0) {
    lines.push_back(count("games with prices", s.priced));
  }
  if (!s.unlisted_added.empty()) {
    lines.push_back(
        count("names outside the team list", static_cast<int>(s.unlisted_added.size())));
    for (const ImportSummary::UnlistedName& u : s.unlisted_added) {
      lines.push_back("  \"" + u.written + "\" stored as \"" + u.stored + "\"" +
                      (u.resembles.empty() ? "" : "; not matched; did you mean " + u.resembles + "?"));
    }
  }
  lines.push_back(count("rows refused", s.refused_count));
  for (const RefusedRow& r : s.refused) {
    lines.push_back("  row " + std::to_string(r.line) + ": " + r.reason);
  }
  if (const size_t more = static_cast<size_t>(s.refused_count) - s.refused.size(); more > 0) {
    lines.push_back("  and " + std::to_string(more) + " more refused " +
                    (more == 1 ? "row" : "rows"));
  }
  return lines;
}

}  // namespace data

#include "data/season_import.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "data/csv_reader.h"
#include "data/game_info.h"
#include "data/season_files.h"
#include "data/season_settings.h"
#include "data/team_aliases.h"
#include "text/plain_text.h"

namespace data {

namespace {

constexpr int kLastRegularWeek = 15;
constexpr int kBowlWeek = 16;
constexpr float kLargestLine = 100.0f;
constexpr float kLargestTotal = 200.0f;

// A field quoted for a message. Control characters become '?', so a row's
// bytes never reach a terminal as a control sequence, and a long field is cut.
std::string Quoted(std::string_view text) {
  constexpr size_t kLongest = 40;
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && (i < kLongest || (text[i] & 0xC0) == 0x80); ++i) {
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
  if (text.size() > out.size() - 1) {
    out += "...";
  }
  return out + "\"";
}

// A whole number written with digits only.
std::optional<long> WholeNumber(std::string_view text) {
  long value = 0;
  if (text.empty() || text.size() > 9) {
    return std::nullopt;
  }
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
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
  RowReader(const CsvRow& row) : row_(row) {}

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
    std::string_view digits = text.front() == '+' ? text.substr(1) : text;
    float value = 0.0f;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || res.ec != std::errc() || res.ptr != digits.data() + digits.size()) {
      return "line " + Quoted(text) + " is not a number";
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
      const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
      if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value) ||
          value <= 0.0f || value > kLargestTotal) {
        return "total " + Quoted(text) + " is not a number above 0 and at most 200";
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
};

std::optional<std::string> ReadOwnRow(const Columns& c, const RowReader& r, RowGame& game) {
  const std::string_view week_text = r.Field(c.week);
  const auto week = WholeNumber(week_text);
  if (!week || *week < 1 || *week > kBowlWeek) {
    return "week " + Quoted(week_text) + " is outside 1-16";
  }
  game.week = static_cast<int>(*week);
  game.first = r.Field(c.first);
  game.second = r.Field(c.second);
  game.site = text::AsciiUpper(r.Field(c.site));
  if (game.site != "HOME" && game.site != "AWAY" && game.site != "NEUT" && game.site != "BOWL") {
    return "site " + Quoted(r.Field(c.site)) + " is none of HOME, AWAY, NEUT, BOWL";
  }
  if (auto bad = r.Scores(c.first_score, c.second_score, "scores", game)) {
    return bad;
  }
  if (auto bad = r.Line(c.line, game)) {
    return bad;
  }
  if (auto bad = r.Extras(c.total, c.open_line, game)) {
    return bad;
  }
  if (auto bad = r.DateAndPrices(c, game)) {
    return bad;
  }
  return r.Surface(c.surface, game);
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
    game.site = "BOWL";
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
  game.first = r.Field(c.first);
  game.second = r.Field(c.second);
  if (auto bad = r.Scores(c.first_score, c.second_score, "points", game)) {
    return bad;
  }
  if (auto bad = r.Line(c.line, game)) {
    return bad;
  }
  if (auto bad = r.Extras(c.total, c.open_line, game)) {
    return bad;
  }
  if (auto bad = r.DateAndPrices(c, game)) {
    return bad;
  }
  return r.Surface(c.surface, game);
}

struct Shape {
  CsvShape shape;
  Columns columns;
};

Result<Shape> FindShape(const CsvTable& table) {
  using R = Result<Shape>;
  Shape s;
  Columns& c = s.columns;
  std::vector<std::pair<const char*, int*>> required;
  if (table.Column("first_team") >= 0 || table.Column("second_team") >= 0) {
    s.shape = CsvShape::kOwn;
    required = {
        {"week", &c.week}, {"first_team", &c.first},        {"second_team", &c.second},
        {"site", &c.site}, {"first_score", &c.first_score}, {"second_score", &c.second_score}};
    c.line = table.Column("line");
  } else if (table.Column("home_team") >= 0 || table.Column("away_team") >= 0) {
    s.shape = CsvShape::kOpenData;
    required = {{"week", &c.week},
                {"home_team", &c.first},
                {"away_team", &c.second},
                {"home_points", &c.first_score},
                {"away_points", &c.second_score}};
    c.line = table.Column({"spread", "spread_home", "home_spread", "line"});
    c.season_type = table.Column("season_type");
    c.neutral = table.Column("neutral_site");
  } else {
    return R::Failure(
        "the header names neither first_team and second_team nor home_team and away_team");
  }
  for (auto& [name, column] : required) {
    *column = table.Column(name);
    if (*column < 0) {
      return R::Failure(std::string("the header has no column ") + name);
    }
  }
  c.surface = table.Column("surface");
  c.total = table.Column({"over_under", "total"});
  c.open_line = s.shape == CsvShape::kOwn
                    ? table.Column("open_line")
                    : table.Column({"spread_open", "open_spread", "opening_spread"});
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
  std::swap(game.Team1, game.Team2);
  std::swap(game.Score1, game.Score2);
  std::swap(game.Conf1, game.Conf2);
  game.Site = TurnedSite(game.Site);
}

bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string GameKey(int16_t week, const NameText& a, const NameText& b) {
  const bool ordered = a < b;
  return std::to_string(week) + "|" + (ordered ? a : b).str() + "|" + (ordered ? b : a).str();
}

SurfaceText HomeSurface(const std::vector<TeamRecord>& teams, int index) {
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
    if (index >= 0 && !loose.empty()) {
      aliases_[std::move(loose)] = index;
    }
  }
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

Result<ImportPlan> PlanImport(std::string_view csv_text,
                              const std::vector<GameRecord>& games,
                              const std::vector<TeamRecord>& teams,
                              const AliasPairs& aliases,
                              int16_t season,
                              TextCodec codec) {
  using R = Result<ImportPlan>;
  auto table = ReadCsvTable(csv_text);
  if (!table) {
    return R::Failure(table.error());
  }
  auto shape = FindShape(*table);
  if (!shape) {
    return R::Failure(shape.error());
  }
  const Columns& columns = shape->columns;
  const TeamNameMatch match(teams, aliases, codec);

  ImportPlan plan;
  ImportSummary& sum = plan.summary;
  sum.shape = shape->shape;
  plan.games = games;
  // The games of each key (week and both names) in file order: the first,
  // then a chain through `next_same`. The n-th row naming a key is the n-th
  // game with it, so a file that lists a game twice, as an export of a season
  // holding it twice does, gives each row its own game; a row beyond the
  // stored ones is the last one again (nothing is duplicated).
  constexpr size_t kNone = static_cast<size_t>(-1);
  struct KeyGames {
    size_t first = kNone;
    size_t matched = kNone;  // the game the key's last row was
  };
  std::unordered_map<std::string, KeyGames> by_key;
  by_key.reserve(games.size() + table->rows.size());
  std::vector<size_t> next_same(games.size(), kNone);
  for (size_t i = games.size(); i-- > 0;) {
    KeyGames& slot = by_key[GameKey(games[i].Week, games[i].Team1, games[i].Team2)];
    next_same[i] = slot.first;
    slot.first = i;
  }

  // The game a key's next row stands for.
  auto next_game = [&next_same](KeyGames& slot) {
    if (slot.matched == kNone) {
      slot.matched = slot.first;
    } else if (slot.matched < next_same.size() && next_same[slot.matched] != kNone) {
      slot.matched = next_same[slot.matched];
    }
    return slot.matched;
  };

  const size_t width = table->header.fields.size();
  for (const CsvRow& row : table->rows) {
    bool blank = true;
    for (const std::string& f : row.fields) {
      blank = blank && text::Trim(f, text::kBlanks).empty();
    }
    if (blank) {
      continue;  // a spreadsheet's empty row says nothing
    }
    ++sum.rows;
    auto refuse = [&](std::string reason) { sum.refused.push_back({row.line, std::move(reason)}); };
    if (row.fields.size() < width) {
      refuse("too few fields (" + std::to_string(row.fields.size()) + " of " +
             std::to_string(width) + ")");
      continue;
    }
    RowGame in;
    const RowReader reader(row);
    const auto bad = sum.shape == CsvShape::kOwn ? ReadOwnRow(columns, reader, in)
                                                 : ReadOpenDataRow(columns, reader, in);
    auto name_of = [&](int index, const std::string& csv_name) {
      return index >= 0 ? teams[static_cast<size_t>(index)].TeamName
                        : NameText::From(codec.Record(csv_name));
    };
    const int first = in.first.empty() ? -1 : match.Find(in.first);
    const int second = in.second.empty() ? -1 : match.Find(in.second);
    if (bad) {
      // A refused row whose game is known still stands for it, so the rows
      // after it are paired with the games they were written from.
      if (in.week > 0 && !in.first.empty() && !in.second.empty()) {
        const auto found = by_key.find(GameKey(static_cast<int16_t>(in.week),
                                               name_of(first, in.first),
                                               name_of(second, in.second)));
        if (found != by_key.end()) {
          next_game(found->second);
        }
      }
      refuse(*bad);
      continue;
    }
    if (in.first.empty() || in.second.empty()) {
      refuse("a team name is empty");
      continue;
    }
    if (first < 0 && second < 0) {
      refuse("neither team is in the team list: " + Quoted(in.first) + ", " + Quoted(in.second));
      continue;
    }

    GameRecord g;
    g.Season = season;
    g.Week = static_cast<int16_t>(in.week);
    g.Site = SiteText::From(in.site);
    g.Team1 = name_of(first, in.first);
    g.Team2 = name_of(second, in.second);
    if (g.Team1 == g.Team2) {
      refuse("the same team on both sides: " + Quoted(in.first));
      continue;
    }
    g.Conf1 = first >= 0 ? teams[static_cast<size_t>(first)].Conference : 0;
    g.Conf2 = second >= 0 ? teams[static_cast<size_t>(second)].Conference : 0;
    g.Score1 = in.first_score;
    g.Score2 = in.second_score;
    if (!in.surface.empty()) {
      g.Surface = SurfaceText::From(in.surface);
    } else if (in.site == "HOME") {
      g.Surface = HomeSurface(teams, first);
    } else if (in.site == "AWAY") {
      g.Surface = HomeSurface(teams, second);
    } else {
      g.Surface = SurfaceText::From("NAT");
    }
    g.Line = in.has_line ? in.line : 0.0f;
    // The opening line, like the line, is seen from the row's first team.
    std::optional<float> open_line = in.open_line;
    GamePrices prices = in.prices;
    if (g.Line > 0.0f) {
      Reside(g);
      g.Line = in.line * -1.0f;
      if (open_line) {
        open_line = *open_line * -1.0f;
      }
      prices = prices.Turned();
    }
    if (in.folded) {
      ++sum.weeks_folded;
    }

    const std::string key = GameKey(g.Week, g.Team1, g.Team2);
    const auto found = by_key.find(key);
    GameRecord* stored = nullptr;
    if (found == by_key.end()) {
      by_key[key] = {plan.games.size(), plan.games.size()};
      plan.games.push_back(g);
      stored = &plan.games.back();
      ++sum.added;
      plan.records_changed = true;
    } else {
      GameRecord& e = plan.games[next_game(found->second)];
      bool same_sides = e.Team1 == g.Team1;
      bool line_set = false;
      bool scores_set = false;
      // A game that holds the row's line from the row's side already, as
      // one whose favourite is Team2 does in its export, stays as it is.
      const bool held = in.has_line && in.line > 0.0f && e.Team1 == g.Team2 &&
                        SameBits(e.Line, in.line);
      if (in.has_line && !held) {
        if (g.Line < 0.0f && !same_sides) {
          Reside(e);
          same_sides = true;
          line_set = true;
        }
        if (!SameBits(e.Line, g.Line)) {
          e.Line = g.Line;
          line_set = true;
        }
      }
      if (IsPlayed(g)) {
        const int16_t s1 = same_sides ? g.Score1 : g.Score2;
        const int16_t s2 = same_sides ? g.Score2 : g.Score1;
        if (e.Score1 != s1 || e.Score2 != s2) {
          e.Score1 = s1;
          e.Score2 = s2;
          scores_set = true;
        }
      }
      sum.lines_set += line_set ? 1 : 0;
      sum.scores_set += scores_set ? 1 : 0;
      sum.unchanged += (line_set || scores_set) ? 0 : 1;
      plan.records_changed = plan.records_changed || line_set || scores_set;
      stored = &e;
    }
    if (in.total || open_line || in.date || !prices.Empty()) {
      const bool as_stored = stored->Team1 == g.Team1;
      if (!as_stored) {
        if (open_line) {
          open_line = *open_line * -1.0f;
        }
        prices = prices.Turned();
      }
      plan.extras.push_back(
          {stored->Week, stored->Team1, stored->Team2, in.total, open_line, in.date, prices});
      sum.totals += in.total ? 1 : 0;
      sum.opening_lines += open_line ? 1 : 0;
      sum.dates += in.date ? 1 : 0;
      sum.priced += prices.Empty() ? 0 : 1;
    }
    // A row without a line marks the game as having none, unless a line is
    // stored already; a row with a line clears the mark.
    if (in.has_line || stored->Line == 0.0f) {
      plan.line_marks.push_back({stored->Week, stored->Team1, stored->Team2, !in.has_line});
    }
  }
  return plan;
}

namespace {

// The files the import of `plan` changes, with their new bytes: the game
// file when its records changed, GAMEINFO.CSV when the marks, totals or
// opening lines change it.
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
    bytes.reserve(plan.games.size() * kGameRecordSize);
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
  if (plan.line_marks.empty() && plan.extras.empty()) {
    return changes;
  }
  auto info = LoadGameInfo(season);
  if (!info) {
    return R::Failure(info.error());
  }
  const GameInfoTable before = *info;
  for (const LineMark& mark : plan.line_marks) {
    GameRecord game;
    game.Week = mark.week;
    game.Team1 = mark.team1;
    game.Team2 = mark.team2;
    info->SetNoLine(game, mark.no_line);
  }
  for (const GameExtras& extra : plan.extras) {
    const std::string team1(extra.team1.Trimmed());
    const std::string team2(extra.team2.Trimmed());
    GameInfo row;
    if (auto found = info->Find(extra.week, team1, team2)) {
      row = std::move(*found);
    } else {
      row.week = extra.week;
      row.team_a = team1;
      row.team_b = team2;
    }
    if (extra.total) {
      row.total = extra.total;
    }
    if (extra.open_line) {
      row.open_line = extra.open_line;
    }
    if (extra.date) {
      row.date = extra.date;
    }
    // Each price given replaces the stored one; the others stay.
    const GamePrices& given = extra.prices;
    GamePrices& kept = row.prices;
    for (auto member :
         {&GamePrices::moneyline1, &GamePrices::moneyline2, &GamePrices::spread_price1,
          &GamePrices::spread_price2, &GamePrices::over_price, &GamePrices::under_price}) {
      if (given.*member) {
        kept.*member = given.*member;
      }
    }
    info->Put(row);
  }
  if (!(info->rows() == before.rows()) && !(info->empty() && !season.HasFile(kGameInfoFileName))) {
    const std::string text = FormatGameInfo(*info);
    changes.push_back({std::string(kGameInfoFileName), {text.begin(), text.end()}});
  }
  return changes;
}

}  // namespace

Status StoreImport(const Season& season, const ImportPlan& plan) {
  if (!plan.records_changed && plan.line_marks.empty() && plan.extras.empty()) {
    return Ok();
  }
  SeasonLock lock;
  if (Status s = lock.Take(season); !s) {
    return s;
  }
  auto changes = ImportChanges(season, plan);
  if (!changes) {
    return Status::Failure(changes.error());
  }
  return season.Commit(*changes);
}

Result<SeasonImport> PlanSeasonImport(const Season& season,
                                      std::string_view csv_name,
                                      std::string_view csv_text,
                                      const AliasTable& extra_aliases,
                                      TextCodec codec) {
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
  for (const TeamAlias& row : extra_aliases.rows()) {
    out.aliases.Put(row.alias, row.team);
  }
  out.aliases_added = !(out.aliases.rows() == own);
  AliasPairs pairs;
  for (const TeamAlias& row : out.aliases.rows()) {
    pairs.emplace_back(row.alias, row.team);
  }
  auto plan = PlanImport(csv_text, *games, *teams, pairs, SeasonDigits(settings->year), codec);
  if (!plan) {
    return R::Failure(std::string(csv_name) + ": " + plan.error());
  }
  out.plan = std::move(*plan);
  return out;
}

Result<SeasonImport> ImportIntoSeason(const Season& season,
                                      std::string_view csv_name,
                                      std::string_view csv_text,
                                      const AliasTable& extra_aliases,
                                      TextCodec codec,
                                      const std::function<bool(const ImportPlan&)>& store) {
  using R = Result<SeasonImport>;
  SeasonLock lock;
  if (Status s = lock.Take(season); !s) {
    return R::Failure(s.error());
  }
  auto planned = PlanSeasonImport(season, csv_name, csv_text, extra_aliases, codec);
  if (!planned || !store(planned->plan)) {
    return planned;
  }
  // The aliases, the game file and GAMEINFO.CSV change as one.
  auto changes = ImportChanges(season, planned->plan);
  if (!changes) {
    planned->stored = Status::Failure(changes.error());
    return planned;
  }
  if (planned->aliases_added) {
    const std::string text = FormatAliases(planned->aliases);
    changes->insert(changes->begin(),
                    FileChange{std::string(kAliasesFileName), {text.begin(), text.end()}});
  }
  planned->stored = season.Commit(*changes);
  return planned;
}

std::vector<std::string> SummaryLines(const ImportSummary& s) {
  auto count = [](const char* what, int n) {
    std::string text = what;
    text.resize(30, ' ');
    return text + std::to_string(n);
  };
  std::vector<std::string> lines = {
      std::string("CSV shape: ") +
          (s.shape == CsvShape::kOwn ? "this program's games" : "open-data games"),
      count("rows read", s.rows),
      count("games added", s.added),
      count("lines set", s.lines_set),
      count("scores set", s.scores_set),
      count("unchanged", s.unchanged),
  };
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
  lines.push_back(count("rows refused", static_cast<int>(s.refused.size())));
  for (const RefusedRow& r : s.refused) {
    lines.push_back("  row " + std::to_string(r.line) + ": " + r.reason);
  }
  return lines;
}

}  // namespace data

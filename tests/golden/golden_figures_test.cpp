// The figures of the golden screens against counts made here from the
// sample's game file: every golden file that shows a computed figure has at
// least one of them derived independently of the program (the records and
// shares counted by the written rules, the ratings and score projections
// step by step as written, the margin ratings and the chances fitted a
// second way, the season record graded by hand), so a golden file accepted
// from the program's own output cannot hold a wrong figure unnoticed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/game_info.h"
#include "data/season.h"
#include "predict/margin_season.h"
#include "predict/season_record.h"
#include "support/literal_reference.h"
#include "support/reference_fits.h"
#include "support/season_fixture.h"
#include "support/week_by_week_records.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Padded;

const fs::path kGoldenDir = fs::path(VARSITRON_SOURCE_DIR) / "tests" / "golden";

// The golden files that show no computed figure: the menu bar, and the
// week's records as stored (the schedule, the lines and the scores).
const std::set<std::string> kWithoutFigures = {"main_menu_bar", "schedule_week3", "lines_week3",
                                               "scores_week3"};

// The 25 text rows of a golden file, between their '|' marks.
std::vector<std::string> GoldenRows(const std::string& name) {
  std::ifstream in(kGoldenDir / (name + ".txt"));
  std::vector<std::string> rows;
  std::string line;
  std::getline(in, line);  // "text"
  while (rows.size() < 25 && std::getline(in, line)) {
    rows.push_back(line.size() >= 2 ? line.substr(1, line.size() - 2) : line);
  }
  return rows;
}

// The words of `text`, a frame's "║" standing between words too.
std::vector<std::string> Words(std::string text) {
  for (size_t at = text.find("║"); at != std::string::npos; at = text.find("║", at)) {
    text.replace(at, std::string("║").size(), " ");
  }
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) {
    words.push_back(w);
  }
  return words;
}

// The words after the `nth` place (from 0, row by row) where `label` stands.
std::optional<std::vector<std::string>> After(const std::vector<std::string>& rows,
                                              const std::string& label,
                                              int nth) {
  for (const std::string& row : rows) {
    for (size_t at = row.find(label); at != std::string::npos; at = row.find(label, at + 1)) {
      if (nth-- == 0) {
        return Words(row.substr(at + label.size()));
      }
    }
  }
  return std::nullopt;
}

std::string Int(long n) {
  return std::to_string(n);
}

// `v` to `decimals` places, a half rounded away from 0 as the screens do.
std::string Fixed(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::round(v * scale) / scale);
  return text;
}

// `num` / `den` to `decimals` places from the exact fraction (den > 0).
std::string Ratio(long num, long den, int decimals) {
  long scale = 1;
  for (int k = 0; k < decimals; ++k) {
    scale *= 10;
  }
  const long sign = num < 0 ? -1 : 1;
  const long units = (2 * sign * num * scale + den) / (2 * den);  // rounded half up
  const std::string digits = std::to_string(units / scale);
  std::string fraction = std::to_string(units % scale);
  fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
  return (sign < 0 && units > 0 ? "-" : "") + digits + (decimals > 0 ? "." + fraction : "");
}

// `count` of `of` as ".###", rounded from the exact fraction; a share of 1
// in its overflow form "%1.000".
std::string Share(long count, long of) {
  const long thousandths = (2000 * count + of) / (2 * of);
  if (thousandths >= 1000) {
    return "%1.000";
  }
  char text[16];
  std::snprintf(text, sizeof text, ".%03ld", thousandths);
  return text;
}

// A record as the season record shows it: won-lost, and -level when any.
std::string Record(int won, int lost, int level) {
  return Int(won) + "-" + Int(lost) + (level > 0 ? "-" + Int(level) : "");
}

std::string Trim(const data::NameText& name) {
  return std::string(name.Trimmed());
}

bool Played(const data::GameRecord& g) {
  return g.Score1 + g.Score2 > 0;
}

// -1, 0, +1: the sign of a lead over a number.
int SignOf(double lead) {
  return lead > 0.0 ? 1 : lead < 0.0 ? -1 : 0;
}

// One checked figure: in golden file `golden`, the `token`th word after the
// `nth` place `label` stands; a token of -1 asks only that the label stands.
// With a `panel` the rows are only that part of each row between its
// frame's "║" marks (1 the first). With a `value` the word is read as a
// number instead (a "%" after it dropped) and must be `value` to within
// half a unit of its last digit.
struct Figure {
  std::string golden;
  std::string label;
  int nth;
  int token;
  std::string expected;
  int panel = -1;
  std::optional<double> value = std::nullopt;
};

// A figure fitted here in floating point: the screen shows it rounded.
Figure Near(const std::string& golden, const std::string& label, int nth, int token, double value) {
  return {golden, label, nth, token, "", -1, value};
}

// A chance as a screen shows it: a whole percent held to 1-99.
double Percent(double chance) {
  return std::clamp(100.0 * chance, 1.0, 99.0);
}

// Whether the shown `word` is `value` to its shown precision: within half a
// unit of its last digit, and a thousandth of a unit more for a value that
// lies on a rounding boundary in one precision and not the other.
::testing::AssertionResult ShowsValue(std::string word, double value) {
  if (!word.empty() && word.back() == '%') {
    word.pop_back();
  }
  const size_t point = word.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(word.size() - point - 1);
  const double unit = std::pow(10.0, -decimals);
  double shown = 0.0;
  try {
    shown = std::stod(word);
  } catch (const std::exception&) {
    return ::testing::AssertionFailure() << "\"" << word << "\" is no number";
  }
  if (std::fabs(shown - value) <= unit * 0.501) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "shown " << word << ", worked out " << value;
}

std::vector<std::string> Panel(const std::vector<std::string>& rows, int panel) {
  const std::string kBar = "║";
  std::vector<std::string> out;
  for (const std::string& row : rows) {
    size_t from = 0;
    for (int k = 0; k < panel && from != std::string::npos; ++k) {
      from = row.find(kBar, from);
      from = from == std::string::npos ? from : from + kBar.size();
    }
    const size_t to = from == std::string::npos ? from : row.find(kBar, from);
    out.push_back(from == std::string::npos
                      ? ""
                      : row.substr(from, to == std::string::npos ? to : to - from));
  }
  return out;
}

struct Sample {
  std::vector<data::GameRecord> games;
  std::vector<data::NameText> teams;
};

// A team's game from its own side.
struct TeamGame {
  const data::GameRecord* game;
  data::NameText opponent;
  int pf, pa;
  float line;
  std::string site;
};

std::vector<TeamGame> GamesOf(const Sample& s, const data::NameText& team) {
  std::vector<TeamGame> out;
  for (const data::GameRecord& g : s.games) {
    const std::string site(g.Site.view());
    if (g.Team1 == team) {
      out.push_back({&g, g.Team2, g.Score1, g.Score2, g.Line, site});
    }
    if (g.Team2 == team) {
      out.push_back({&g, g.Team1, g.Score2, g.Score1, -g.Line,
                     site == "HOME"   ? "AWAY"
                     : site == "AWAY" ? "HOME"
                                      : site});
    }
  }
  return out;
}

// A side's games; against the spread only those with a line count.
struct Tally {
  int games = 0, played = 0, lined = 0;
  int su_w = 0, su_l = 0, su_t = 0, ats_w = 0, ats_l = 0, ats_p = 0;
  long pf = 0, pa = 0;
  void Add(int score, int other, float line, bool count_ats = true) {
    ++games;
    played += score + other > 0 ? 1 : 0;
    pf += score;
    pa += other;
    const int su = SignOf(score - other);
    (su > 0 ? su_w : su < 0 ? su_l : su_t)++;
    if (count_ats) {
      ++lined;
      const int ats = SignOf(score + static_cast<double>(line) - other);
      (ats > 0 ? ats_w : ats < 0 ? ats_l : ats_p)++;
    }
  }
};

void AddTrend(std::vector<Figure>& out, const Sample& s) {
  // Favourite (Team1) against underdog, and home against away, over every
  // played game.
  Tally fav, dog, home, away;
  int games = 0, sited = 0;
  for (const data::GameRecord& g : s.games) {
    if (!Played(g)) {
      continue;
    }
    ++games;
    fav.Add(g.Score1, g.Score2, g.Line, !g.NoLine);
    dog.Add(g.Score2, g.Score1, -g.Line, !g.NoLine);
    const std::string site(g.Site.view());
    if (site == "NEUT" || site == "BOWL") {
      continue;
    }
    ++sited;
    if (site == "HOME") {
      home.Add(g.Score1, g.Score2, g.Line, !g.NoLine);
      away.Add(g.Score2, g.Score1, -g.Line, !g.NoLine);
    } else if (site == "AWAY") {
      away.Add(g.Score1, g.Score2, g.Line, !g.NoLine);
      home.Add(g.Score2, g.Score1, -g.Line, !g.NoLine);
    }
  }
  const std::string f = "favorite_vs_underdog_all";
  out.insert(out.end(), {{f, "# Games:", 0, 0, Int(games)},
                         {f, "Wins By Favorite:", 0, 0, Int(fav.su_w)},
                         {f, "Wins By Favorite:", 0, 1, Share(fav.su_w, games) + "%"},
                         {f, "Wins By Favorite:", 1, 0, Int(fav.ats_w)},
                         {f, "Wins By Favorite:", 1, 1, Share(fav.ats_w, fav.lined) + "%"},
                         {f, "Wins By Underdog:", 0, 0, Int(dog.su_w)},
                         {f, "Wins By Underdog:", 1, 0, Int(dog.ats_w)},
                         {f, "Ties            :", 0, 0, Int(fav.su_t)},
                         {f, "Pushes          :", 0, 0, Int(fav.ats_p)},
                         {f, "Pushes          :", 0, 1, Share(fav.ats_p, fav.lined) + "%"},
                         {f, "Avg. Score For FAVORITE :", 0, 0, Ratio(fav.pf, games, 2)},
                         {f, "Avg. Score For UNDERDOG :", 0, 0, Ratio(dog.pf, games, 2)}});
  const std::string h = "home_vs_away_all";
  out.insert(out.end(), {{h, "# Games:", 0, 0, Int(sited)},
                         {h, "Wins By Home    :", 0, 0, Int(home.su_w)},
                         {h, "Wins By Home    :", 0, 1, Share(home.su_w, sited) + "%"},
                         {h, "Wins By Away    :", 0, 0, Int(away.su_w)},
                         {h, "Wins By Home   :", 0, 0, Int(home.ats_w)},
                         {h, "Wins By Away   :", 0, 1, Share(away.ats_w, away.lined) + "%"},
                         {h, "Pushes         :", 0, 0, Int(home.ats_p)},
                         {h, "Avg. Score For Home Team :", 0, 0, Ratio(home.pf, sited, 2)},
                         {h, "Avg. Score For Away Team :", 0, 0, Ratio(away.pf, sited, 2)}});

  // Each conference against the others, from the codes in the records.
  const char* const kConferences[] = {"ACC",    "BIG-10", "BIG-8", "BIG-EAST", "IND",
                                      "PAC-10", "SEC",    "SWC",   "WAC"};
  for (int c = 1; c <= 9; ++c) {
    Tally t;
    for (const data::GameRecord& g : s.games) {
      if (Played(g) && g.Conf1 == c && g.Conf2 != c) {
        t.Add(g.Score1, g.Score2, g.Line, !g.NoLine);
      }
      if (Played(g) && g.Conf2 == c && g.Conf1 != c) {
        t.Add(g.Score2, g.Score1, -g.Line, !g.NoLine);
      }
    }
    const std::string label = std::string(kConferences[c - 1]) + " ";
    const std::string values[] = {Int(t.su_w),
                                  Int(t.su_l),
                                  Int(t.su_t),
                                  Int(t.ats_w),
                                  Int(t.ats_l),
                                  Int(t.ats_p),
                                  Ratio(t.pf, t.games, 2),
                                  Ratio(t.pa, t.games, 2)};
    for (int k = 0; k < 8; ++k) {
      out.push_back({"conference_report", label, 0, k, values[k]});
    }
  }
}

void AddTeams(std::vector<Figure>& out, const Sample& s) {
  // Team Report: every record counts, played or not; the averages and the
  // rating over the played games.
  for (size_t t = 0; t < 12; ++t) {
    Tally r;
    for (const TeamGame& g : GamesOf(s, s.teams[t])) {
      r.Add(g.pf, g.pa, g.line, !g.game->NoLine);
    }
    const std::string values[] = {Int(r.su_w),
                                  Int(r.su_l),
                                  Int(r.su_t),
                                  Int(r.ats_w),
                                  Int(r.ats_l),
                                  Int(r.ats_p),
                                  Ratio(r.pf, r.played, 2),
                                  Ratio(r.pa, r.played, 2),
                                  Ratio(r.pf - r.pa + 100 * r.played, r.played, 1)};
    for (int k = 0; k < 9; ++k) {
      out.push_back({"team_report", Padded(Trim(s.teams[t])), 0, k, values[k]});
    }
  }

  // View Teams, the first team's sheet: POWER over every scheduled game, each
  // game's outcomes, and the season totals' splits.
  const data::NameText& team = s.teams.front();
  const std::vector<TeamGame> sheet = GamesOf(s, team);
  Tally overall, home, favourite;
  for (const TeamGame& g : sheet) {
    overall.Add(g.pf, g.pa, g.line, !g.game->NoLine);
    if (g.site == "HOME") {
      home.Add(g.pf, g.pa, g.line, !g.game->NoLine);
    }
    if (g.line < 0.0f || (g.line == 0.0f && g.site == "HOME")) {
      favourite.Add(g.pf, g.pa, g.line, !g.game->NoLine);
    }
  }
  const std::string power = Ratio(overall.pf - overall.pa + 100L * overall.games, overall.games, 1);
  out.push_back({"view_teams_sheet", "POWER:", 0, 0, power});
  for (size_t k = 0; k < std::min<size_t>(sheet.size(), 11); ++k) {
    const TeamGame& g = sheet[k];
    const int nth =
        static_cast<int>(std::count_if(sheet.begin(), sheet.begin() + k, [&g](const TeamGame& e) {
          return e.opponent == g.opponent;
        }));
    const bool played = g.pf + g.pa > 0;
    const int su = SignOf(g.pf - g.pa);
    const int ats = SignOf(g.pf + static_cast<double>(g.line) - g.pa);
    const std::string su_text = !played ? "NP" : su > 0 ? "Win" : su < 0 ? "Loss" : "Tie";
    const std::string ats_text = !played ? "NP" : ats > 0 ? "Win" : ats < 0 ? "Loss" : "Push";
    // Line, PF, PA, S.U., A.T.S.; a game without a line shows neither the
    // line nor the A.T.S. outcome.
    const std::string label = Padded(Trim(g.opponent));
    if (g.game->NoLine) {
      out.push_back({"view_teams_sheet", label, nth, 2, su_text});
    } else {
      out.push_back({"view_teams_sheet", label, nth, 3, su_text});
      out.push_back({"view_teams_sheet", label, nth, 4, ats_text});
    }
  }
  const auto split = [&out](const std::string& label, const Tally& t) {
    const std::string values[] = {Int(t.su_w),
                                  Int(t.su_l),
                                  Int(t.su_t),
                                  Int(t.ats_w),
                                  Int(t.ats_l),
                                  Int(t.ats_p),
                                  Ratio(t.pf, t.games, 2),
                                  Ratio(t.pa, t.games, 2),
                                  Ratio(t.pf - t.pa + 100L * t.games, t.games, 1)};
    for (int k = 0; k < 9; ++k) {
      out.push_back({"view_teams_totals", label, 0, k, values[k]});
    }
  };
  split("Overall ", overall);
  split("Home ", home);
  split("Favorite ", favourite);
}

void AddRankings(std::vector<Figure>& out, const Sample& s) {
  const testing_support::LiteralTotals base = testing_support::LiteralBaseRatings(s.teams, s.games);
  const std::vector<float> super =
      testing_support::LiteralSuperRatings(s.teams, s.games, base.BaseRating);
  const auto ranks = [&](const std::string& golden, const std::vector<float>& rating) {
    std::vector<size_t> order(rating.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&rating](size_t a, size_t b) { return rating[a] > rating[b]; });
    for (size_t p = 1; p <= 12; ++p) {
      const std::string label = Int(static_cast<long>(p)) + std::string(p < 10 ? 3 : 2, ' ') +
                                Padded(Trim(s.teams[order[p - 1]]));
      out.push_back({golden, label, 0, 0, Fixed(rating[order[p - 1]], 1)});
    }
  };
  ranks("power_rankings", base.BaseRating);
  ranks("super_power_rankings", super);
}

// The week-6 screens: QUICK Predict, Check Predictions and Predict Winners
// from the score projection worked step by step, Power Picks from the pick
// ratings worked step by step, each pick settled here.
void AddWeekSix(std::vector<Figure>& out, const Sample& s) {
  constexpr int16_t kWeek = 6;
  std::vector<const data::GameRecord*> week;
  for (const data::GameRecord& g : s.games) {
    if (g.Week == kWeek) {
      week.push_back(&g);
    }
  }
  const auto result = [](const data::GameRecord& g, int side, const char* const words[3]) {
    if (!Played(g)) {
      return std::string("NP");
    }
    const int cover = side * SignOf(g.Score1 - g.Score2 + static_cast<double>(g.Line));
    return std::string(words[cover > 0 ? 0 : cover < 0 ? 1 : 2]);
  };
  // The rows of a week's list: a pick and its opponent, 20 columns apart.
  const auto row_label = [](const data::NameText& pick, const data::NameText& opponent) {
    return Padded(Trim(pick)) + std::string(6, ' ') + Padded(Trim(opponent));
  };

  const char* const kCheckWords[3] = {"Win", "Loss", "Push"};
  int rows = 0, won = 0, lost = 0, pushed = 0;
  for (const data::GameRecord* g : week) {
    const testing_support::LiteralProjection p =
        testing_support::LiteralProject(s.games, kWeek, *g);
    if (g->NoLine || !(static_cast<double>(p.X) + p.Y > 0.0)) {
      continue;
    }
    const float e1 = p.X / 2.0f;
    const float e2 = p.Y / 2.0f;
    const int side = SignOf(static_cast<double>(e1) + g->Line - e2);
    ++rows;
    if (side != 0 && rows <= 12) {
      const bool first = side > 0;
      const std::string label =
          first ? row_label(g->Team1, g->Team2) : row_label(g->Team2, g->Team1);
      const double points = first ? e1 : e2;
      const double other = first ? e2 : e1;
      const double line = first ? g->Line : -g->Line;
      // Line, PF, PA, Rating: the pick's projected points and by how much it covers.
      out.push_back({"quick_predict_week6", label, 0, 1, Fixed(points, 2)});
      out.push_back({"quick_predict_week6", label, 0, 2, Fixed(other, 2)});
      out.push_back({"quick_predict_week6", label, 0, 3, Fixed(points + line - other, 2)});
      // Line, PF, PA, Result: the stored scores from the pick's side.
      out.push_back({"check_predictions_week6", label, 0, 1, Int(first ? g->Score1 : g->Score2)});
      out.push_back({"check_predictions_week6", label, 0, 3, result(*g, side, kCheckWords)});
    }
    if (side != 0 && Played(*g)) {
      const std::string r = result(*g, side, kCheckWords);
      (r == "Win" ? won : r == "Loss" ? lost : pushed)++;
    }
  }
  const std::string totals = "check_predictions_week6_totals";
  out.insert(out.end(), {{totals, "# Of Games Predicted:", 0, 0, Int(rows)},
                         {totals, "# Of Games Won      :", 0, 0, Int(won)},
                         {totals, "# Of Games Won      :", 0, 1, Share(won, rows)},
                         {totals, "# Of Games Lost     :", 0, 0, Int(lost)},
                         {totals, "# Of Games Lost     :", 0, 1, Share(lost, rows)},
                         {totals, "# Of Games Pushed   :", 0, 0, Int(pushed)},
                         {totals, "# Of Games Pushed   :", 0, 1, Share(pushed, rows)}});

  // Predict Winners, the week's first game: both teams' straight-up records
  // and averages over their played games of the weeks before.
  const data::GameRecord& first = *week.front();
  std::vector<std::string> wins, losses, pf;
  for (const data::NameText& team : {first.Team1, first.Team2}) {
    Tally t;
    for (const TeamGame& g : GamesOf(s, team)) {
      if (g.game->Week < kWeek && g.pf + g.pa > 0) {
        t.Add(g.pf, g.pa, g.line, !g.game->NoLine);
      }
    }
    wins.insert(wins.end(), {Int(t.su_w), Int(t.ats_w)});
    losses.insert(losses.end(), {Int(t.su_l), Int(t.ats_l)});
    pf.push_back(Ratio(t.pf, t.games, 2));
  }
  const std::string pw = "predict_winners_week6";
  out.insert(out.end(), {{pw, "Wins    :", 0, 0, wins[0]},
                         {pw, "Wins    :", 0, 1, wins[1]},
                         {pw, "Wins    :", 1, 0, wins[2]},
                         {pw, "Losses  :", 0, 0, losses[0]},
                         {pw, "Losses  :", 0, 1, losses[1]},
                         {pw, "Losses  :", 1, 1, losses[3]},
                         {pw, "Avg PF  :", 0, 0, pf[0]},
                         {pw, "Avg PF  :", 1, 0, pf[1]}});

  // Power Picks: teams with a rating above 0, the side that covers with
  // the ratings' difference, by how much, and the result.
  const testing_support::LiteralPickRatings ratings =
      testing_support::LiteralPickRating(s.teams, s.games, kWeek);
  const auto rating_of = [&](const data::NameText& name) {
    float r = 0.0f;
    for (size_t t = 0; t < s.teams.size(); ++t) {
      r = s.teams[t] == name ? ratings.PickRating[t] : r;
    }
    return r;
  };
  const char* const kPowerWords[3] = {"WIN", "LOSS", "PUSH"};
  int power_rows = 0, big_rows = 0;
  int all[3] = {}, big[3] = {};
  for (const data::GameRecord* g : week) {
    const float r1 = rating_of(g->Team1);
    const float r2 = rating_of(g->Team2);
    if (g->NoLine || !(r1 > 0.0f && r2 > 0.0f)) {
      continue;
    }
    ++power_rows;
    const double covered = static_cast<double>(r1) + g->Line - r2;
    const int side = SignOf(covered);
    const double margin = side > 0 ? covered : -covered;
    big_rows += margin >= 10.0 ? 1 : 0;
    if (side != 0 && power_rows <= 12) {
      const std::string label =
          side > 0 ? row_label(g->Team1, g->Team2) : row_label(g->Team2, g->Team1);
      out.push_back({"power_picks_week6", label, 0, 1, Fixed(margin, 2)});
      out.push_back({"power_picks_week6", label, 0, 2, result(*g, side, kPowerWords)});
    }
    if (side != 0 && Played(*g)) {
      const std::string r = result(*g, side, kPowerWords);
      const int k = r == "WIN" ? 0 : r == "LOSS" ? 1 : 2;
      ++all[k];
      big[k] += margin >= 10.0 ? 1 : 0;
    }
  }
  const std::string pt = "power_picks_week6_totals";
  out.insert(out.end(), {{pt, "# Of Games Predicted:", 0, 0, Int(power_rows)},
                         {pt, "# Of Games Predicted:", 0, 1, Int(big_rows)},
                         {pt, "# Of Games Won      :", 0, 0, Int(all[0])},
                         {pt, "# Of Games Won      :", 0, 1, Share(all[0], power_rows)},
                         {pt, "# Of Games Won      :", 0, 2, Int(big[0])},
                         {pt, "# Of Games Won      :", 0, 3, Share(big[0], big_rows)},
                         {pt, "# Of Games Lost     :", 0, 2, Int(big[1])},
                         {pt, "# Of Games Pushed   :", 0, 0, Int(all[2])}});

  // Margin Ratings: the played games before the week, in all and per team,
  // and the ratings fitted here.
  const testing_support::ReferencePrior prior = testing_support::NeutralMarginPrior(s.teams.size());
  const testing_support::ReferenceValues fitted =
      testing_support::ReferenceMarginRatings(s.teams, s.games, kWeek, prior);
  out.push_back(Near("margin_ratings_week6", "Home Edge   :", 0, 0, fitted.level));
  out.push_back(Near("margin_ratings_week6", "Unlisted    :", 0, 0, fitted.others));
  int rated = 0;
  for (const data::GameRecord& g : s.games) {
    rated += g.Week < kWeek && Played(g) ? 1 : 0;
  }
  out.push_back({"margin_ratings_week6", "Games Rated :", 0, 0, Int(rated)});
  const std::vector<std::string> shown = GoldenRows("margin_ratings_week6");
  int listed = 0;
  for (size_t t = 0; t < s.teams.size(); ++t) {
    const data::NameText& team = s.teams[t];
    const std::string label = Padded(Trim(team));
    if (!After(shown, label, 0)) {
      continue;  // not on the first page
    }
    ++listed;
    int games = 0;
    for (const TeamGame& g : GamesOf(s, team)) {
      games += g.game->Week < kWeek && g.pf + g.pa > 0 ? 1 : 0;
    }
    out.push_back(Near("margin_ratings_week6", label, 0, 0, fitted.listed[t]));
    out.push_back({"margin_ratings_week6", label, 0, 1, Int(games)});
  }
  EXPECT_EQ(listed, 12) << "Margin Ratings' first page";
}

// Game Match-Ups, week 13's first game: each team's played games of the
// weeks before, in its own panel, one row each (PF and PA after the
// opponent).
void AddMatchUps(std::vector<Figure>& out, const Sample& s) {
  const auto first = std::find_if(s.games.begin(), s.games.end(),
                                  [](const data::GameRecord& g) { return g.Week == 13; });
  int panel = 1;
  for (const data::NameText& team : {first->Team1, first->Team2}) {
    std::vector<TeamGame> earlier;
    for (const TeamGame& g : GamesOf(s, team)) {
      if (g.game->Week < 13 && g.pf + g.pa > 0) {
        earlier.push_back(g);
      }
    }
    out.push_back({"match_ups_week13", Trim(team), 0, -1, "", panel});
    for (size_t k = 0; k < earlier.size(); ++k) {
      const TeamGame& g = earlier[k];
      const int nth = static_cast<int>(
          std::count_if(earlier.begin(), earlier.begin() + k,
                        [&g](const TeamGame& e) { return e.opponent == g.opponent; }));
      const std::string label = Padded(Trim(g.opponent));
      out.push_back({"match_ups_week13", label, nth, 0, Int(g.pf), panel});
      out.push_back({"match_ups_week13", label, nth, 1, Int(g.pa), panel});
    }
    // No other game row: one row per game, each starting with its week.
    int rows = 0;
    for (const std::string& row : Panel(GoldenRows("match_ups_week13"), panel)) {
      const std::vector<std::string> words = Words(row);
      rows += !words.empty() && std::isdigit(static_cast<unsigned char>(words.front()[0])) ? 1 : 0;
    }
    EXPECT_EQ(rows, static_cast<int>(earlier.size())) << Trim(team) << "'s earlier games";
    ++panel;
  }
}

// The season as the season record walks it: every game of weeks 2-16 with
// what each method projects of it, the score projection and the power pick
// ratings from the weekly screens (their week-6 figures are checked above
// step by step), the margin ratings' projected margin fitted here.
struct Walked {
  std::vector<data::GameRecord> games;
  std::vector<data::NameText> teams;
  std::vector<testing_support::GameProjections> projections;
};

Walked WalkSample() {
  testing_support::TempSeason folder;
  folder.CopySample();  // as the golden screens run it: without last season's prior
  const auto season = predict::LoadMarginSeason(data::Season::Open(folder.dir()));
  Walked w;
  if (!season.ok()) {
    ADD_FAILURE() << season.error();
    return w;
  }
  w.games = season->games;
  w.teams = season->teams.Names();
  w.projections = testing_support::WeeklyScreenProjections(
      season->teams, season->games, season->prior, {}, season->points_prior, {});
  // The reference fit takes the weeks before as a whole: the sample's games
  // have no dates to order a week's games by.
  EXPECT_TRUE(std::none_of(w.games.begin(), w.games.end(),
                           [](const data::GameRecord& g) { return g.Date.has_value(); }));
  const testing_support::ReferencePrior prior = testing_support::NeutralMarginPrior(w.teams.size());
  for (int week = 2; week <= 16; ++week) {
    const testing_support::ReferenceValues ratings =
        testing_support::ReferenceMarginRatings(w.teams, w.games, week, prior);
    for (size_t i = 0; i < w.games.size(); ++i) {
      if (w.games[i].Week == week) {
        w.projections[i].margin = static_cast<float>(
            testing_support::ReferenceMargin(ratings, w.teams, prior, w.games[i]));
      }
    }
  }
  return w;
}

// Margin Picks' chance curves for `week`: fitted to its picks of the games
// graded in the weeks before, the cover picks by their edge over the line
// (pushes left out) held as strongly as 400 picks at even odds would, the
// straight-up picks by their projected margin (ties left out) as 10 would.
struct MarginCurves {
  testing_support::ReferenceCurve cover, win;
};

MarginCurves MarginPickCurves(const Walked& w, int16_t week) {
  std::vector<testing_support::ReferencePick> cover, win;
  for (int16_t before = 2; before < week; ++before) {
    for (size_t i : testing_support::HandGradedGames(w.games, w.projections, before)) {
      const data::GameRecord& g = w.games[i];
      const double projected = w.projections[i].margin;
      const double final_margin = static_cast<double>(g.Score1) - g.Score2;
      const double over_line = projected + static_cast<double>(g.Line);
      const double covered = SignOf(over_line) * (final_margin + static_cast<double>(g.Line));
      if (covered != 0.0) {
        cover.push_back({std::fabs(over_line), covered > 0.0});
      }
      const double won = SignOf(projected) * final_margin;
      if (won != 0.0) {
        win.push_back({std::fabs(projected), won > 0.0});
      }
    }
  }
  return {testing_support::ReferenceChanceCurve(cover, 400.0),
          testing_support::ReferenceChanceCurve(win, 10.0)};
}

// Margin Picks: each shown pick's stored line from its side, and from the
// margin ratings fitted here its projected margin from that side, its edge
// over the line, its straight-up side and the chances of both picks.
void AddMarginPicks(std::vector<Figure>& out, const Walked& w) {
  const std::vector<std::string> shown = GoldenRows("margin_picks_week6");
  const MarginCurves curves = MarginPickCurves(w, 6);
  int found = 0;
  for (size_t i = 0; i < w.games.size(); ++i) {
    const data::GameRecord& g = w.games[i];
    if (g.Week != 6 || g.NoLine) {
      continue;
    }
    for (int side : {1, -1}) {
      const data::NameText& pick = side > 0 ? g.Team1 : g.Team2;
      const data::NameText& opponent = side > 0 ? g.Team2 : g.Team1;
      const std::string label = Padded(Trim(pick)) + " " + Padded(Trim(opponent));
      const auto words = After(shown, label, 0);
      if (!words || words->size() < 6) {
        continue;  // not on the first page
      }
      ++found;
      const double line = side * static_cast<double>(g.Line);
      const double projected = side * static_cast<double>(w.projections[i].margin);
      const std::string golden = "margin_picks_week6";
      out.push_back(
          {golden, label, 0, 0,
           line == static_cast<long>(line) ? Int(static_cast<long>(line)) : Fixed(line, 1)});
      out.push_back(Near(golden, label, 0, 1, projected));
      out.push_back(Near(golden, label, 0, 2, line + projected));
      out.push_back(Near(golden, label, 0, 3, Percent(curves.cover.At(line + projected))));
      out.push_back(Near(golden, label, 0, 4, Percent(curves.win.At(std::fabs(projected)))));
      const data::NameText& su = projected > 0 ? pick : opponent;
      out.push_back({golden, label, 0, 5, Words(Trim(su)).front()});
    }
  }
  EXPECT_EQ(found, 12) << "Margin Picks' first page";
}

// The Week Board of week 6 with two units on Auburn -25 (its golden test
// places that bet): each game of the first page on two lines in record
// order, each team's site letter and closing line from its own side, and
// the bankroll after the bet settled at -110.
void AddWeekBoard(std::vector<Figure>& out, const Sample& s) {
  const std::string golden = "week_board_week6";
  auto letter = [](const data::SiteText& site, bool second) {
    const std::string word(site.view());
    if (word == "HOME" || word == "AWAY") {
      return std::string((word == "HOME") != second ? "H" : "A");
    }
    return word.substr(0, 1);
  };
  auto line_text = [](double line) {
    return line == static_cast<long>(line) ? Int(static_cast<long>(line)) : Fixed(line, 1);
  };
  int shown = 0;
  double bankroll = 100.0;
  for (const data::GameRecord& g : s.games) {
    if (g.Week != 6) {
      continue;
    }
    if (Trim(g.Team1) == "Auburn" && Trim(g.Team2) == "Kentucky") {
      const int covered = g.Score1 + static_cast<int>(g.Line) - g.Score2;
      bankroll += covered > 0 ? 2.0 * 100.0 / 110.0 : covered < 0 ? -2.0 : 0.0;
    }
    if (++shown > 6) {
      continue;
    }
    const std::string first = letter(g.Site, false) + "  " + Padded(Trim(g.Team1));
    const std::string second = letter(g.Site, true) + "  " + Padded(Trim(g.Team2));
    // A game without a line shows the site and the name alone.
    out.push_back({golden, first, 0, g.NoLine ? -1 : 0, line_text(g.Line)});
    out.push_back({golden, second, 0, g.NoLine ? -1 : 0, line_text(-static_cast<double>(g.Line))});
  }
  // On the bottom border, where the frame's line follows the figure.
  out.push_back({golden, "Week 6  Bankroll " + Fixed(bankroll, 2) + "═", 0, -1, ""});
}

// Season Record and Margin Picks' weeks: the season graded by hand from the
// walked projections, and the spread records' p-values as exact tails.
void AddSeasonRecord(std::vector<Figure>& out, const Walked& w) {
  const predict::SeasonRecord r = testing_support::HandGradedSeasonRecord(w.games, w.projections);
  const std::string golden = "season_record";
  out.push_back({golden,
                 Int(r.games) + " games with a closing line, weeks " + Int(r.games_first_week) +
                     "-" + Int(r.games_last_week),
                 0, -1, ""});
  const auto signed_units = [](int won, int lost) {
    char text[16];
    std::snprintf(text, sizeof text, "%+.1f", won - 1.1 * lost);
    return std::string(text);
  };
  for (const predict::MethodRecord& m : r.methods) {
    const predict::RecordFigures& f = m.season;
    std::vector<std::string> words = {Int(f.picked)};
    if (m.picks_su) {
      words.push_back(Record(f.su_won, f.su_lost, f.su_tied));
      words.push_back(Share(f.su_won, f.su_won + f.su_lost));
    }
    if (m.picks_ats) {
      words.push_back(Record(f.ats_won, f.ats_lost, f.ats_pushed));
      words.push_back(Share(f.ats_won, f.ats_won + f.ats_lost));
      words.push_back(signed_units(f.ats_won, f.ats_lost));
    }
    words.push_back(Fixed(f.abs_error / f.picked, 2));
    const std::string label = std::string(predict::MethodName(m.method)) + " ";
    for (size_t k = 0; k < words.size(); ++k) {
      out.push_back({golden, label, 0, static_cast<int>(k), words[k]});
    }
    // P-110: the chance of this spread record or better at the 11 in 21 of
    // decided picks that breaks even at -110.
    if (m.picks_ats) {
      out.push_back(Near(golden, label, 0, static_cast<int>(words.size()),
                         static_cast<double>(testing_support::ReferenceTail(f.ats_won, f.ats_lost,
                                                                            11.0L / 21.0L))));
    }
  }
  // The first page of Margin Picks' weeks: week, games, S.U., A.T.S., share,
  // units, error.
  const predict::MethodRecord& margin =
      r.methods[static_cast<size_t>(predict::Method::kMarginPicks)];
  for (size_t w = 0; w < std::min<size_t>(margin.weeks.size(), 12); ++w) {
    const predict::RecordFigures& f = margin.weeks[w].figures;
    std::string week = Int(margin.weeks[w].week);
    week.resize(6, ' ');
    const std::string label = week + Int(f.picked) + " ";
    const std::string words[] = {
        Record(f.su_won, f.su_lost, f.su_tied), Record(f.ats_won, f.ats_lost, f.ats_pushed),
        Share(f.ats_won, f.ats_won + f.ats_lost), signed_units(f.ats_won, f.ats_lost),
        Fixed(f.abs_error / f.picked, 2)};
    for (int k = 0; k < 5; ++k) {
      out.push_back({"season_record_margin_weeks", label, 0, k, words[k]});
    }
  }
}

}  // namespace

TEST(GoldenFigures, ComputedFiguresAgreeWithIndependentCounts) {
  Sample s;
  {
    const data::Season season = data::Season::Open(VARSITRON_SAMPLE_DIR);
    auto games = data::ReadSeasonGames(season);
    auto teams = season.ReadTeams();
    ASSERT_TRUE(games.ok() && teams.ok());
    s.games = *games;
    for (const data::TeamRecord& t : *teams) {
      s.teams.push_back(t.TeamName);
    }
  }
  std::vector<Figure> figures;
  AddTrend(figures, s);
  AddTeams(figures, s);
  AddRankings(figures, s);
  AddWeekSix(figures, s);
  AddMatchUps(figures, s);
  const Walked walked = WalkSample();
  AddMarginPicks(figures, walked);
  AddWeekBoard(figures, s);
  AddSeasonRecord(figures, walked);

  for (const Figure& f : figures) {
    SCOPED_TRACE(f.golden + ": \"" + f.label + "\" #" + Int(f.nth) + " word " + Int(f.token));
    std::vector<std::string> rows = GoldenRows(f.golden);
    ASSERT_EQ(rows.size(), 25u);
    if (f.panel >= 0) {
      rows = Panel(rows, f.panel);
    }
    const auto words = After(rows, f.label, std::max(f.nth, 0));
    ASSERT_TRUE(words) << "label not on the screen";
    if (f.token >= 0) {
      ASSERT_GT(words->size(), static_cast<size_t>(f.token));
      const std::string& word = (*words)[static_cast<size_t>(f.token)];
      if (f.value) {
        EXPECT_TRUE(ShowsValue(word, *f.value));
      } else {
        EXPECT_EQ(word, f.expected);
      }
    }
  }

  // Every golden file is checked here or named as holding no computed figure.
  std::set<std::string> checked;
  for (const Figure& f : figures) {
    checked.insert(f.golden);
  }
  for (const fs::directory_entry& e : fs::directory_iterator(kGoldenDir)) {
    if (e.path().extension() != ".txt") {
      continue;
    }
    const std::string name = e.path().stem().string();
    EXPECT_NE(checked.count(name) + kWithoutFigures.count(name), 0u)
        << name << ": no figure of it is checked, nor is it named as holding none";
    EXPECT_FALSE(checked.count(name) && kWithoutFigures.count(name)) << name;
  }
}

// Walk-forward figures of the points model on real seasons, behind its
// defaults: for every week from 4 on, the model is fitted to the games before
// that week and its projected total is compared with the final total, beside
// the closing total and the score projection's E1 + E2, over the games
// between two listed teams (with a closing total where the season has them).
//
//   points_model_tuning DIR [--sweep] [pace_ridge=X] [prior_keep=X]
// DIR holds season1993_* and season1994_* (1993 the prior of 1994) and
// modern/season2023_* (no prior).

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/csv_reader.h"
#include "data/csv_season.h"
#include "data/records.h"
#include "data/team_list.h"
#include "predict/points_model.h"
#include "predict/projection.h"

namespace {

// The two vectors are parallel: total[i] belongs to games[i]. WalkForward indexes both with one i,
// so a loader must keep them the same length and in the same order.
struct Season {
  data::TeamList teams;
  std::vector<data::GameRecord> games;
  std::vector<std::optional<float>> total;  // closing total per game
};

// A file that can't be opened ends the program with status 2, so callers need no failure path.
// Binary mode hands the bytes over as stored, line ends included.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(2);
  }
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A parse error also ends the program with status 2, which is why LoadModern uses the returned
// table without a check.
data::CsvTable Table(const std::string& path) {
  auto table = data::ReadCsvTable(ReadText(path));
  if (!table) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), table.error().c_str());
    std::exit(2);
  }
  return *table;
}

// The open-data shape: the home team as Team1 and the spread from its side,
// postseason games in week 16 as BOWL games. Opponents outside the list get
// names that cannot match a listed one, however the long names are cut.
Season LoadModern(const std::string& dir) {
  const data::CsvTable teams = Table(dir + "/modern/season2023_teams.csv");
  // Parallel lists: the full text of a name sits at the same index as its NameText form. Matching
  // runs on the full text, so shortening a name can't make two teams look alike here.
  std::vector<std::string> listed;
  std::vector<data::NameText> names;
  for (const data::CsvRow& r : teams.rows) {
    listed.push_back(r.fields[0]);
    names.push_back(data::NameText::From(r.fields[0]));
  }
  Season s;
  s.teams = data::TeamList(names);
  std::vector<std::string> others;
  // Gives an unlisted opponent the same made-up name each time it appears. The first one seen
  // becomes "~0", the next new one "~1", and a repeat finds its old index because others only
  // grows.
  auto name_of = [&](const std::string& full) {
    for (size_t i = 0; i < listed.size(); ++i) {
      if (listed[i] == full) {
        return names[i];
      }
    }
    size_t i = 0;
    while (i < others.size() && others[i] != full) {
      ++i;
    }
    if (i == others.size()) {
      others.push_back(full);
    }
    return data::NameText::From("~" + std::to_string(i));
  };
  const data::CsvTable games = Table(dir + "/modern/season2023_games.csv");
  const int week = games.Column("week"), type = games.Column("season_type"),
            neutral = games.Column("neutral_site"), home = games.Column("home_team"),
            away = games.Column("away_team"), hp = games.Column("home_points"),
            ap = games.Column("away_points"), spread = games.Column("spread_home"),
            total = games.Column("over_under");
  for (const data::CsvRow& r : games.rows) {
    auto f = [&](int c) { return r.fields[static_cast<size_t>(c)]; };
    data::GameRecord g;
    g.Season = 23;
    const bool post = f(type) == "postseason";
    // Regular-season weeks are capped at 15 to keep week 16 for the postseason: a regular game in
    // week 17 is stored as week 15. WalkForward then reaches the postseason last, as one block.
    g.Week = static_cast<int16_t>(post ? 16 : std::min(15, std::atoi(f(week).c_str())));
    // The postseason test comes first, so a bowl on a neutral field is BOWL and not NEUT.
    g.Site = data::SiteText::From(post ? "BOWL" : (f(neutral) == "1" ? "NEUT" : "HOME"));
    g.Team1 = name_of(f(home));
    g.Team2 = name_of(f(away));
    g.Score1 = static_cast<int16_t>(std::atoi(f(hp).c_str()));
    g.Score2 = static_cast<int16_t>(std::atoi(f(ap).c_str()));
    g.Line = std::strtof(f(spread).c_str(), nullptr);
    g.Surface = data::SurfaceText::From("NAT");
    s.games.push_back(g);
    // An empty cell must become nullopt. strtof would turn it into 0, which would then be scored
    // as a real closing total.
    s.total.push_back(f(total).empty()
                          ? std::nullopt
                          : std::optional<float>(std::strtof(f(total).c_str(), nullptr)));
  }
  return s;
}

Season LoadClassic(const std::string& dir, const std::string& year) {
  auto teams = data::TeamsFromCsv(ReadText(dir + "/season" + year + "_teams.csv"));
  if (!teams) {
    std::fprintf(stderr, "%s\n", teams.error().c_str());
    std::exit(2);
  }
  // The season number is the last two digits of the year, so "1993" gives 93.
  auto games = data::GamesFromCsv(ReadText(dir + "/season" + year + "_games.csv"), *teams,
                                  static_cast<int16_t>(std::stoi(year) % 100));
  if (!games) {
    std::fprintf(stderr, "%s\n", games.error().c_str());
    std::exit(2);
  }
  Season s;
  s.teams = data::TeamList(*teams);
  s.games = *games;
  // These seasons carry no closing totals, but the vector still needs one entry per game because
  // WalkForward reads total[i]. Evaluate passes need_total as false for them, or every game would
  // be skipped.
  s.total.assign(s.games.size(), std::nullopt);
  return s;
}

// The doubles are sums of absolute misses, not averages; readers divide them by a count. written
// covers just the games where Project gave a projection, and model_on_written sums the points
// model's misses over those same games, so the two can be compared fairly.
struct Figures {
  int games = 0;
  double model = 0, closing = 0, written = 0;
  int written_games = 0;
  double model_on_written = 0;
};

Figures WalkForward(const Season& s,
                    const predict::PointsPrior& prior,
                    const predict::PointsSettings& settings,
                    bool need_total) {
  Figures fig;
  // The model is fitted afresh for each week, so a game is never forecast by a fit made for a
  // later week.
  for (int16_t week = 4; week <= 16; ++week) {
    const predict::PointsModel model =
        predict::FitPointsModel(s.teams, s.games, week, prior, settings);
    // Collects both sides of each game this week, the same teams that Tally is asked about below,
    // so the earlier games are prepared once per week rather than once per game.
    std::vector<data::NameText> names;
    for (const data::GameRecord& g : s.games) {
      if (g.Week == week) {
        names.push_back(g.Team1);
        names.push_back(g.Team2);
      }
    }
    const predict::EarlierGames earlier(s.games, week, names);
    for (size_t i = 0; i < s.games.size(); ++i) {
      const data::GameRecord& g = s.games[i];
      // Find returning 0 marks a team outside the list. With need_total set, games without a
      // closing total drop out too, so the model and the closing total are averaged over the same
      // games.
      if (g.Week != week || !data::IsPlayed(g) || s.teams.Find(g.Team1) == 0 ||
          s.teams.Find(g.Team2) == 0 || (need_total && !s.total[i])) {
        continue;
      }
      const double final_total = g.Score1 + g.Score2;
      // A miss is the distance in points, whichever side it falls on: a 31-20 game has a final
      // total of 51, and a forecast of 47.5 misses by 3.5.
      const double miss = std::fabs(predict::ForecastScore(model, s.teams, g).total - final_total);
      ++fig.games;
      fig.model += miss;
      if (s.total[i]) {
        fig.closing += std::fabs(*s.total[i] - final_total);
      }
      const predict::Projection p =
          predict::Project(earlier.Tally(g.Team1, g.Surface), earlier.Tally(g.Team2, g.Surface));
      if (p.projected) {
        ++fig.written_games;
        fig.written += std::fabs(p.E1 + p.E2 - final_total);
        fig.model_on_written += miss;
      }
    }
  }
  return fig;
}

void Print(const char* label, const Figures& f) {
  std::printf("%-22s %4d games  points model %6.3f", label, f.games, f.model / f.games);
  // A zero sum is taken to mean the season had no closing totals, and the column is left out.
  if (f.closing > 0) {
    std::printf("  closing total %6.3f", f.closing / f.games);
  }
  std::printf("  | E1+E2 %6.3f, points model %6.3f on its %d games\n", f.written / f.written_games,
              f.model_on_written / f.written_games, f.written_games);
}

struct Run {
  Figures modern, y1993, y1994;
};

// The seasons are static, so the files are read on the first call and reused by later ones; dir
// matters in that first call alone. The priors depend on settings and are therefore rebuilt on
// each call.
Run Evaluate(const std::string& dir, const predict::PointsSettings& settings) {
  static const Season modern = LoadModern(dir);
  static const Season before = LoadClassic(dir, "1993");
  static const Season after = LoadClassic(dir, "1994");
  Run run;
  run.modern = WalkForward(modern, predict::NeutralPointsPrior(modern.teams, modern.games, settings),
                           settings, true);
  run.y1993 = WalkForward(before, predict::NeutralPointsPrior(before.teams, before.games, settings),
                          settings, false);
  // 1993 supplies the prior here, so its games influence the 1994 forecasts without being scored
  // in them.
  run.y1994 = WalkForward(
      after, predict::PointsPriorFromLastSeason(after.teams, after.games, before.teams,
                                                       before.games, settings),
      settings, false);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: points_model_tuning DIR [--sweep] [pace_ridge=X] [prior_keep=X]\n");
    return 2;
  }
  const std::string dir = argv[1];
  predict::PointsSettings settings;
  bool sweep = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--sweep") {
      sweep = true;
    } else if (arg.rfind("pace_ridge=", 0) == 0) {
      // "pace_ridge=" and "prior_keep=" are both 11 characters long, hence the offset:
      // "pace_ridge=6.5" leaves "6.5" to parse.
      settings.pace_ridge = std::strtof(arg.c_str() + 11, nullptr);
    } else if (arg.rfind("prior_keep=", 0) == 0) {
      settings.margin.prior_keep = std::strtof(arg.c_str() + 11, nullptr);
    }
  }
  if (!sweep) {
    const Run run = Evaluate(dir, settings);
    Print("2023 (no prior)", run.modern);
    Print("1993 (no prior)", run.y1993);
    Print("1994 (prior 1993)", run.y1994);
    return 0;
  }
  std::printf("pace_ridge  2023 model/closing   1993 model   1994 model\n");
  for (float ridge : {2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f, 10.0f, 14.0f}) {
    // Starting from a copy keeps a prior_keep given on the command line for the whole sweep, while
    // pace_ridge is replaced by the row's value.
    predict::PointsSettings s = settings;
    s.pace_ridge = ridge;
    const Run run = Evaluate(dir, s);
    // The closing figure doesn't depend on the ridge, so it repeats in each row as a fixed
    // yardstick for the model column.
    std::printf("%10.1f  %6.3f / %6.3f      %6.3f       %6.3f\n", ridge,
                run.modern.model / run.modern.games, run.modern.closing / run.modern.games,
                run.y1993.model / run.y1993.games, run.y1994.model / run.y1994.games);
  }
  return 0;
}

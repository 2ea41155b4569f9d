// Walk-forward figures of the points model on real seasons, for choosing its
// defaults: for every week from 4 on, the model is fitted to the games before
// that week and its projected total and margin are compared with the final
// score, beside the closing numbers and the score projection's E1 + E2.
//
//   points_model_tuning modern/season2023_games.csv modern/season2023_teams.csv
//   points_model_tuning --classic season1993_games.csv season1993_teams.csv
//                       season1994_games.csv season1994_teams.csv
// Extra arguments name=value override a setting; --grid walks a small grid.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/csv_season.h"
#include "data/records.h"
#include "data/team_list.h"
#include "predict/points_model.h"
#include "predict/projection.h"

namespace {

// Measures how far the points model's forecasts lie from real final scores, so that settings can
// be compared. A loader turns CSV files into a Season, WalkForward refits the model week by week
// and adds up absolute errors, and Print turns the sums into averages. The main function parses
// the arguments and calls run once, or once per grid combination. Classic mode also fits a model
// to the first season and passes it as the prior for the second.
struct Game {
  data::GameRecord record;
  // Empty when the CSV field is empty, and for every classic game, since LoadClassic sets no
  // total.
  std::optional<float> total;  // closing total
  bool listed_pair = false;    // both teams in the team list
};

struct Season {
  std::vector<data::TeamRecord> teams;
  std::vector<Game> games;
};

// Ends the program with status 2 when the file cannot be opened, so callers need no check. Binary
// mode can leave carriage returns in the text, which Rows strips.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(2);
  }
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The shared files hold no quoted fields, so a split on commas reads them.
std::vector<std::vector<std::string>> Rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
      if (c == ',') {
        fields.push_back(field);
        field.clear();
      } else {
        field += c;
      }
    }
    // No comma follows the last field, so it is added here. A line "a,,b" gives three fields with
    // an empty middle one, and a blank line gives one empty field.
    fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

// The open-data shape: home team as Team1, the spread from its side,
// postseason games in week 16 as BOWL games.
Season LoadModern(const std::string& games_path, const std::string& teams_path) {
  Season season;
  std::map<std::string, data::NameText> listed;
  auto team_rows = Rows(ReadFile(teams_path));
  // Row 0 is the header.
  for (size_t i = 1; i < team_rows.size(); ++i) {
    data::TeamRecord t;
    t.TeamName = data::NameText::From(team_rows[i][0]);
    listed[team_rows[i][0]] = t.TeamName;
    season.teams.push_back(t);
  }
  std::map<std::string, data::NameText> others;
  auto name_of = [&](const std::string& full) {
    auto it = listed.find(full);
    if (it != listed.end()) {
      return it->second;
    }
    auto o = others.find(full);
    if (o == others.end()) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "~other %03zu", others.size());
      o = others.emplace(full, data::NameText::From(buf)).first;
    }
    return o->second;
  };
  auto rows = Rows(ReadFile(games_path));
  // Columns are looked up by header text, so their order in the file does not matter.
  std::map<std::string, size_t> col;
  for (size_t i = 0; i < rows[0].size(); ++i) {
    col[rows[0][i]] = i;
  }
  for (size_t r = 1; r < rows.size(); ++r) {
    const auto& f = rows[r];
    // Skips rows shorter than the header, blank lines among them, so the column lookups below stay
    // within the row.
    if (f.size() < rows[0].size()) {
      continue;
    }
    Game g;
    data::GameRecord& rec = g.record;
    rec.Season = 23;
    const bool post = f[col["season_type"]] == "postseason";
    // Regular weeks are capped at 15 so that none lands in week 16, which is kept for the
    // postseason; a regular week 17 becomes 15.
    rec.Week = static_cast<int16_t>(post ? 16 : std::min(15, std::atoi(f[col["week"]].c_str())));
    rec.Site = data::SiteText::From(post ? "BOWL" : (f[col["neutral_site"]] == "1" ? "NEUT" : "HOME"));
    rec.Team1 = name_of(f[col["home_team"]]);
    rec.Team2 = name_of(f[col["away_team"]]);
    rec.Score1 = static_cast<int16_t>(std::atoi(f[col["home_points"]].c_str()));
    rec.Score2 = static_cast<int16_t>(std::atoi(f[col["away_points"]].c_str()));
    // A missing spread becomes 0, which WalkForward leaves out of the line figures when closing
    // totals are required.
    rec.Line = f[col["spread_home"]].empty() ? 0.0f : std::strtof(f[col["spread_home"]].c_str(), nullptr);
    rec.Surface = data::SurfaceText::From("NAT");
    if (!f[col["over_under"]].empty()) {
      g.total = std::strtof(f[col["over_under"]].c_str(), nullptr);
    }
    // Checked on the full names from the file. Games with an unlisted team still go into the
    // season and on to the fit, but WalkForward does not score them.
    g.listed_pair = listed.count(f[col["home_team"]]) && listed.count(f[col["away_team"]]);
    season.games.push_back(g);
  }
  return season;
}

Season LoadClassic(const std::string& games_path, const std::string& teams_path) {
  Season season;
  auto teams = data::TeamsFromCsv(ReadFile(teams_path));
  if (!teams) {
    std::fprintf(stderr, "%s\n", teams.error().c_str());
    std::exit(2);
  }
  season.teams = *teams;
  auto games = data::GamesFromCsv(ReadFile(games_path), season.teams, 0);
  if (!games) {
    std::fprintf(stderr, "%s\n", games.error().c_str());
    std::exit(2);
  }
  const data::TeamList list(season.teams);
  for (const data::GameRecord& rec : *games) {
    Game g;
    g.record = rec;
    g.listed_pair = list.Find(rec.Team1) > 0 && list.Find(rec.Team2) > 0;
    season.games.push_back(g);
  }
  return season;
}

// Holds sums of absolute errors, not averages. The line and the score projection have their own
// game counts because they do not cover every scored game. The model's total error is summed a
// second time over just the projected games, so that it can be set against the projection on equal
// terms.
struct Figures {
  int games = 0;
  double model_total = 0, closing_total = 0, written_total = 0;
  int written_games = 0;
  double written_on_same = 0, model_on_written = 0;
  double model_margin = 0, line_margin = 0;
  int line_games = 0;
};

// Scores only played games between two listed teams, and with need_total only those that have a
// closing total. A null prior means the fit starts without an earlier season.
Figures WalkForward(const Season& season,
                    const predict::PointsModelSettings& settings,
                    const predict::PointsModel* prior,
                    bool need_total,
                    bool with_written) {
  std::vector<data::GameRecord> records;
  for (const Game& g : season.games) {
    records.push_back(g.record);
  }
  const data::TeamList list(season.teams);
  Figures fig;
  for (int16_t week = 4; week <= 16; ++week) {
    // The model is fitted anew for each week from 4 to 16, which makes 13 fits per call.
    const predict::PointsModel model = predict::FitPointsModel(records, list, week, settings, prior);
    std::vector<data::NameText> names;
    for (const Game& g : season.games) {
      if (g.record.Week == week) {
        // Both sides of every game this week are gathered, so the names cover each team that Tally
        // is asked about below.
        names.push_back(g.record.Team1);
        names.push_back(g.record.Team2);
      }
    }
    const predict::EarlierGames earlier(records, week, names);
    for (const Game& g : season.games) {
      const data::GameRecord& r = g.record;
      if (r.Week != week || !g.listed_pair || !data::IsPlayed(r) || (need_total && !g.total)) {
        continue;
      }
      const predict::ScoreForecast f = predict::ForecastScore(model, list, r);
      const double total = r.Score1 + r.Score2;
      const double margin = r.Score1 - r.Score2;
      ++fig.games;
      fig.model_total += std::fabs(f.total - total);
      if (g.total) {
        fig.closing_total += std::fabs(*g.total - total);
      }
      fig.model_margin += std::fabs(f.margin - margin);
      // The line is from Team1's side: the margin it implies is -Line.
      if (r.Line != 0.0f || !need_total) {
        // With a Line of -7 and a final score of 27 to 20, the implied margin is 7 and the error
        // 0. A zero line counts as missing when need_total is set, but as an even game otherwise.
        fig.line_margin += std::fabs(-r.Line - margin);
        ++fig.line_games;
      }
      if (with_written) {
        const predict::Projection p =
            predict::Project(earlier.Tally(r.Team1, r.Surface), earlier.Tally(r.Team2, r.Surface));
        if (p.projected) {
          ++fig.written_games;
          fig.written_total += std::fabs(p.E1 + p.E2 - total);
          fig.model_on_written += std::fabs(f.total - total);
        }
      }
    }
  }
  return fig;
}

// The line error is divided by its own game count, with a floor of 1 so that a season without
// lines prints 0. Classic games have no closing total, so that column prints 0 for them.
void Print(const char* label, const Figures& f) {
  std::printf("%-28s games %4d  model total %6.3f  closing total %6.3f  model margin %6.3f  line %6.3f (%d)",
              label, f.games, f.model_total / f.games, f.closing_total / f.games,
              f.model_margin / f.games, f.line_margin / std::max(1, f.line_games), f.line_games);
  if (f.written_games > 0) {
    std::printf("  written E1+E2 %6.3f (model %6.3f, %d games)", f.written_total / f.written_games,
                f.model_on_written / f.written_games, f.written_games);
  }
  std::printf("\n");
}

// Returns false for anything but a known name=value pair, and main then takes the argument for a
// file name. A misspelt setting beside two modern files thus makes three files and ends in the
// usage message.
bool Apply(predict::PointsModelSettings& s, const std::string& arg) {
  const size_t eq = arg.find('=');
  if (eq == std::string::npos) {
    return false;
  }
  const std::string key = arg.substr(0, eq);
  const float value = std::strtof(arg.c_str() + eq + 1, nullptr);
  if (key == "margin_cap") {
    s.margin_cap = value;
  } else if (key == "margin_penalty") {
    s.margin_penalty = value;
  } else if (key == "total_penalty") {
    s.total_penalty = value;
  } else if (key == "prior_keep") {
    s.prior_keep = value;
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool classic = false, grid = false;
  std::vector<std::string> files;
  predict::PointsModelSettings settings;
  for (const std::string& a : args) {
    if (a == "--classic") {
      classic = true;
    } else if (a == "--grid") {
      grid = true;
    } else if (!Apply(settings, a)) {
      files.push_back(a);
    }
  }
  if ((!classic && files.size() != 2) || (classic && files.size() != 4)) {
    std::fprintf(stderr, "usage: see the opening comment\n");
    return 2;
  }
  // Loads the files again on every call, so each grid step also repeats the reading.
  auto run = [&](const predict::PointsModelSettings& s, const char* label) {
    if (!classic) {
      const Season season = LoadModern(files[0], files[1]);
      Print(label, WalkForward(season, s, nullptr, true, true));
      return;
    }
    const Season before = LoadClassic(files[0], files[1]);
    const Season season = LoadClassic(files[2], files[3]);
    // Totals are not required here, because classic games have none and every game would be
    // skipped.
    Print((std::string(label) + " 1993").c_str(), WalkForward(before, s, nullptr, false, true));
    std::vector<data::GameRecord> records;
    for (const Game& g : before.games) {
      records.push_back(g.record);
    }
    // Week 17 is one past the last week that WalkForward reaches, so the fit takes in the whole
    // earlier season.
    const predict::PointsModel last =
        predict::FitPointsModel(records, data::TeamList(before.teams), 17, s);
    Print((std::string(label) + " 1994 (prior 1993)").c_str(), WalkForward(season, s, &last, false, true));
    // The same season without the prior shows what the prior changes. The projection does not
    // depend on the prior, so its figures are left out this time.
    Print((std::string(label) + " 1994 (no prior)").c_str(), WalkForward(season, s, nullptr, false, false));
  };
  if (!grid) {
    run(settings, "settings");
    return 0;
  }
  // Walks 7 x 4 x 4 = 112 combinations, printing one line for each in modern mode and three in
  // classic mode.
  for (float tp : {2.0f, 4.0f, 6.0f, 8.0f, 12.0f, 16.0f, 24.0f}) {
    for (float mp : {2.0f, 3.0f, 5.0f, 8.0f}) {
      for (float cap : {21.0f, 28.0f, 35.0f, 100.0f}) {
        // Starting from the parsed settings keeps a prior_keep given on the command line; the
        // other three are overwritten at every step.
        predict::PointsModelSettings s = settings;
        s.total_penalty = tp;
        s.margin_penalty = mp;
        s.margin_cap = cap;
        char label[64];
        std::snprintf(label, sizeof label, "tp %4.1f mp %4.1f cap %5.1f", tp, mp, cap);
        run(s, label);
      }
    }
  }
  return 0;
}

// Walk-forward figures of the margin ratings on real seasons: for each
// graded week the ratings are fitted to the games of the weeks before it
// only, and each played game of the week with a closing line is graded: the
// mean absolute error of the projected margin beside the closing line's on
// the same games, apart for games between two listed teams and games against
// an opponent outside the list, and the share of straight-up winners called.
// The seasons are 1993 (no prior) and 1994 (prior 1993) from the CSV files
// in DIR, and with --season each season folder given (its prior from the
// previous season its settings name). With --sweep it tries a grid of
// settings and lists the best by the seasons' errors from week 4 together.
//
//   margin_tuning DIR [--season FOLDER]... [--sweep]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/csv_season.h"
#include "data/season.h"
#include "data/team_list.h"
#include "predict/margin_ratings.h"
#include "predict/margin_season.h"

namespace {

struct Season {
  std::string label;
  std::vector<data::TeamRecord> team_records;
  data::TeamList teams;
  std::vector<data::GameRecord> games;
  // The prior for some settings.
  std::function<predict::MarginPrior(const predict::MarginSettings&)> prior;
};

// A file that can't be opened gives an empty string, not an error. Binary mode keeps any '\r',
// which LoadSeason strips from its rows.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool LoadCsvSeason(const std::string& dir, const std::string& year, Season& s) {
  const std::string teams_csv = ReadText(dir + "/season" + year + "_teams.csv");
  const std::string games_csv = ReadText(dir + "/season" + year + "_games.csv");
  auto teams = data::TeamsFromCsv(teams_csv);
  if (!teams) {
    std::fprintf(stderr, "%s\n", teams.error().c_str());
    return false;
  }
  auto games = data::GamesFromCsv(games_csv, *teams, static_cast<int16_t>(std::stoi(year) % 100));
  if (!games) {
    std::fprintf(stderr, "%s\n", games.error().c_str());
    return false;
  }
  s.label = year;
  s.team_records = *teams;
  s.teams = data::TeamList(s.team_records);
  s.games = *games;
  return true;
}

struct Figures {
  int games = 0;
  double error = 0.0;       // the ratings' absolute errors, summed
  double line_error = 0.0;  // the closing line's on the same games
  int su_right = 0;
  double Mae() const { return games ? error / games : 0.0; }
  double LineMae() const { return games ? line_error / games : 0.0; }
  double Gap() const { return Mae() - LineMae(); }
  void Add(double projected, const data::GameRecord& g) {
    const int margin = g.Score1 - g.Score2;
    ++games;
    error += std::fabs(projected - margin);
    line_error += std::fabs(-static_cast<double>(g.Line) - margin);
    if ((projected > 0 && margin > 0) || (projected < 0 && margin < 0)) {
      ++su_right;
    }
  }
};

struct SeasonFigures {
  Figures listed, unlisted, all;  // weeks 4 on
  Figures early;                  // weeks 2-4, games between listed teams
  Figures unlisted_every_week;     // weeks 1-16
};

SeasonFigures WalkForward(const Season& s, const predict::MarginSettings& settings) {
  const predict::MarginPrior prior = s.prior(settings);
  SeasonFigures out;
  for (int16_t w = 1; w <= 16; ++w) {
    const predict::MarginRatings r =
        predict::FitMarginRatings(s.teams, s.games, w, prior, settings);
    for (const data::GameRecord& g : s.games) {
      if (g.Week != w || !data::IsPlayed(g) || g.NoLine) {
        continue;
      }
      const bool both_listed = s.teams.Find(g.Team1) > 0 && s.teams.Find(g.Team2) > 0;
      const double projected = predict::ProjectedMargin(r, s.teams, g);
      if (!both_listed) {
        out.unlisted_every_week.Add(projected, g);
      }
      if (w >= 2 && w <= 4 && both_listed) {
        out.early.Add(projected, g);
      }
      if (w >= 4) {
        (both_listed ? out.listed : out.unlisted).Add(projected, g);
        out.all.Add(projected, g);
      }
    }
  }
  return out;
}

void Print(const char* label, const Figures& f) {
  std::printf("  %-22s games %3d  MAE %6.2f  line %6.2f  gap %+5.2f  SU %5.1f%%\n", label, f.games,
              f.Mae(), f.LineMae(), f.Gap(), f.games ? 100.0 * f.su_right / f.games : 0.0);
}

void PrintSeason(const Season& s, const SeasonFigures& f) {
  std::printf("%s:\n", s.label.c_str());
  Print("weeks 4-16, listed", f.listed);
  Print("weeks 4-16, unlisted", f.unlisted);
  Print("weeks 4-16, all", f.all);
  Print("weeks 2-4, listed", f.early);
  Print("weeks 1-16, unlisted", f.unlisted_every_week);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: margin_tuning DIR [--season FOLDER]... [--sweep]\n");
    return 2;
  }
  const std::string dir = argv[1];
  bool sweep = false;
  std::vector<std::string> folders;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--sweep") {
      sweep = true;
    } else if (arg == "--season" && i + 1 < argc) {
      folders.push_back(argv[++i]);
    } else {
      std::fprintf(stderr, "unknown argument %s\n", arg.c_str());
      return 2;
    }
  }
  // Reserved whole: the priors name the seasons, which must not move.
  std::vector<Season> seasons;
  seasons.reserve(2 + folders.size());
  seasons.resize(2);
  Season& s93 = seasons[0];
  Season& s94 = seasons[1];
  if (!LoadCsvSeason(dir, "1993", s93) || !LoadCsvSeason(dir, "1994", s94)) {
    std::fprintf(stderr, "cannot read the seasons in %s\n", dir.c_str());
    return 1;
  }
  s93.label = "1993 (no prior)";
  s94.label = "1994 (prior 1993)";
  s93.prior = [&s93](const predict::MarginSettings& settings) {
    return predict::NeutralPrior(s93.teams, s93.games, settings);
  };
  s94.prior = [&s93, &s94](const predict::MarginSettings& settings) {
    return predict::PriorFromLastSeason(s94.teams, s94.games, s93.teams, s93.games, settings);
  };
  for (const std::string& folder : folders) {
    auto loaded = predict::LoadMarginSeason(data::Season::Open(folder));
    if (!loaded.ok()) {
      std::fprintf(stderr, "%s: %s\n", folder.c_str(), loaded.error().c_str());
      return 1;
    }
    Season s;
    s.label = folder + (loaded->previous.empty() ? " (no prior)" : " (prior from its previous)");
    s.team_records = loaded->team_records;
    s.teams = data::TeamList(s.team_records);
    s.games = loaded->games;
    s.prior = [folder](const predict::MarginSettings& settings) {
      return predict::LoadMarginSeason(data::Season::Open(folder), settings)->prior;
    };
    seasons.push_back(std::move(s));
  }
  auto run = [&seasons](const predict::MarginSettings& settings) {
    std::vector<SeasonFigures> out;
    for (const Season& s : seasons) {
      out.push_back(WalkForward(s, settings));
    }
    return out;
  };
  if (!sweep) {
    const std::vector<SeasonFigures> f = run(predict::MarginSettings{});
    for (size_t i = 0; i < seasons.size(); ++i) {
      PrintSeason(seasons[i], f[i]);
    }
    return 0;
  }
  struct Row {
    predict::MarginSettings s;
    std::vector<SeasonFigures> f;
    double score = 0.0;
  };
  std::vector<Row> rows;
  for (float ridge : {2.f, 3.f}) {
    for (float unlisted_prior : {0.f, -10.f, -20.f, -25.f, -30.f}) {
      for (float unlisted_ridge : {0.5f, 1.f, 2.f}) {
        for (float line_weight : {0.f, 3.f, 4.f, 6.f, 8.f, 12.f}) {
          predict::MarginSettings s;
          s.ridge = ridge;
          s.unlisted_prior = unlisted_prior;
          s.unlisted_ridge = unlisted_ridge;
          s.line_weight = line_weight;
          Row row{s, run(s), 0.0};
          for (const SeasonFigures& f : row.f) {
            row.score += f.all.Mae();
          }
          rows.push_back(std::move(row));
        }
      }
    }
  }
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.score < b.score; });
  std::printf(
      "ridge uprior unl line | per season: gap wk 4-16 all, unlisted, unlisted wk 1-16, listed wk 2-4\n");
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    std::printf("%4.1f %5.1f %4.1f %4.1f |", r.s.ridge, r.s.unlisted_prior, r.s.unlisted_ridge,
                r.s.line_weight);
    for (const SeasonFigures& f : r.f) {
      std::printf(" %+5.2f %+5.2f %+5.2f %+5.2f |", f.all.Gap(), f.unlisted.Gap(),
                  f.unlisted_every_week.Gap(), f.early.Gap());
    }
    std::printf("\n");
  }
  return 0;
}

// Walk-forward figures of the margin ratings on two real seasons, the second
// with the first as its prior: for weeks 4-16, the games between two listed
// teams with a closing line, the mean absolute error of the projected margin
// and the share of straight-up winners called, beside the closing line's and
// the score projection's. With --sweep it tries a grid of settings and lists
// the best by the two seasons' errors together.
//
//   margin_tuning DIR [--sweep]   (DIR holds season1993_* and season1994_*)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/csv_season.h"
#include "data/team_list.h"
#include "predict/margin_ratings.h"
#include "predict/projection.h"

namespace {

// games and has_line run in parallel: has_line[i] belongs to games[i], so neither may be filtered
// or sorted without the other.
struct Season {
  std::vector<data::TeamRecord> team_records;
  data::TeamList teams;
  std::vector<data::GameRecord> games;
  std::vector<bool> has_line;  // per game, from the CSV's line column
};

// A file that can't be opened gives an empty string, not an error. Binary mode keeps any '\r',
// which LoadSeason strips from its rows.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The games text is read twice, by GamesFromCsv for the records and by hand for the line flags.
// The season goes in as two digits, 1993 as 93.
bool LoadSeason(const std::string& dir, const std::string& year, Season& s) {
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
  s.team_records = *teams;
  s.teams = data::TeamList(*teams);
  s.games = *games;
  // The eighth field of each data row is the line; empty when unknown.
  std::istringstream rows(games_csv);
  std::string row;
  std::getline(rows, row);
  while (std::getline(rows, row)) {
    // Were the line the last column, a leftover '\r' would make an empty value look filled.
    if (!row.empty() && row.back() == '\r') {
      row.pop_back();
    }
    if (row.empty()) {
      continue;
    }
    int field = 0;
    std::string value;
    // Fields count from 0: the seventh comma brings field to 7 and clears value, and the eighth
    // ends the scan with the line's text in value. If those two commas touch, value is empty and
    // the flag is false, as it is for a row with fewer than eight fields.
    for (char c : row) {
      if (c == ',') {
        if (field == 7) {
          break;
        }
        ++field;
        value.clear();
      } else {
        value += c;
      }
    }
    s.has_line.push_back(field == 7 && !value.empty());
  }
  // With differing counts the flags can't be paired with the games by index, so the load fails.
  return s.has_line.size() == s.games.size();
}

struct Figures {
  int games = 0;
  double error = 0.0;  // sum of absolute errors
  int su_right = 0;
  int ats_won = 0, ats_lost = 0;
  double Mae() const { return games ? error / games : 0.0; }
  double SuShare() const { return games ? 100.0 * su_right / games : 0.0; }
};

struct SeasonFigures {
  Figures ratings, line, projection;
};

// Margins are Team1's points minus Team2's. A projected 10 in a 24-21 win adds 7 to error and one
// to su_right. A tie or a projection of exactly 0 counts in games but not as a right winner.
void Grade(Figures& f, double projected, const data::GameRecord& g, bool ats, double line) {
  const int margin = g.Score1 - g.Score2;
  ++f.games;
  f.error += std::fabs(projected - margin);
  if ((projected > 0 && margin > 0) || (projected < 0 && margin < 0)) {
    ++f.su_right;
  }
  if (ats) {
    // The line is negative when Team1 is favoured. With projected 10, line -7 and margin 3,
    // pick_team1 is 3 and cover is -4, so the signs differ and the pick is lost. A push, or a
    // projection equal to the line, is neither won nor lost.
    const double pick_team1 = projected + line;  // > 0: Team1 covers
    const double cover = margin + line;
    if (pick_team1 != 0 && cover != 0) {
      ((pick_team1 > 0) == (cover > 0) ? f.ats_won : f.ats_lost)++;
    }
  }
}

// Refits the ratings for each week, grades that week's games and sums all weeks into one set of
// figures. Without baselines, the line and projection figures stay at zero.
SeasonFigures WalkForward(const Season& s,
                          const predict::MarginPrior& prior,
                          const predict::MarginSettings& settings,
                          bool baselines) {
  SeasonFigures out;
  for (int16_t w = 4; w <= 16; ++w) {
    const predict::MarginRatings r =
        predict::FitMarginRatings(s.teams, s.games, w, prior, settings);
    std::vector<data::NameText> names;
    if (baselines) {
      for (const data::GameRecord& g : s.games) {
        if (g.Week == w) {
          names.push_back(g.Team1);
          names.push_back(g.Team2);
        }
      }
    }
    const predict::EarlierGames earlier(s.games, w, names);
    for (size_t i = 0; i < s.games.size(); ++i) {
      const data::GameRecord& g = s.games[i];
      if (g.Week != w || !data::IsPlayed(g) || !s.has_line[i] || s.teams.Find(g.Team1) == 0 ||
          s.teams.Find(g.Team2) == 0) {
        continue;
      }
      Grade(out.ratings, predict::ProjectedMargin(r, s.teams, g), g, true, g.Line);
      if (baselines) {
        // A line of -7 implies a margin of 7. No ATS record is kept, since pick_team1 would be 0
        // in every game.
        Grade(out.line, -g.Line, g, false, g.Line);
        const predict::Projection p =
            predict::Project(earlier.Tally(g.Team1, g.Surface), earlier.Tally(g.Team2, g.Surface));
        // Games without a projection are skipped for this figure only, so it may cover fewer games
        // than the other two.
        if (p.projected) {
          Grade(out.projection, p.E1 - p.E2, g, true, g.Line);
        }
      }
    }
  }
  return out;
}

void Print(const char* label, const Figures& f) {
  std::printf("  %-18s games %3d  MAE %6.2f  SU %5.1f%%", label, f.games, f.Mae(), f.SuShare());
  // Avoids a division by zero and leaves the ATS part off the closing line's row, which has no
  // such record.
  if (f.ats_won + f.ats_lost > 0) {
    std::printf("  ATS %d-%d (%.1f%%)", f.ats_won, f.ats_lost,
                100.0 * f.ats_won / (f.ats_won + f.ats_lost));
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: margin_tuning DIR [--sweep]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const bool sweep = argc > 2 && std::string(argv[2]) == "--sweep";
  Season s93, s94;
  if (!LoadSeason(dir, "1993", s93) || !LoadSeason(dir, "1994", s94)) {
    std::fprintf(stderr, "cannot read the seasons in %s\n", dir.c_str());
    return 1;
  }
  // Both priors are rebuilt on each call because they depend on the settings as well as the fits
  // do.
  auto run = [&](const predict::MarginSettings& settings, bool baselines) {
    const predict::MarginPrior none93 = predict::NeutralPrior(s93.teams.size(), settings);
    const predict::MarginPrior prior94 =
        predict::PriorFromLastSeason(s94.teams, s93.teams, s93.games, settings);
    return std::pair{WalkForward(s93, none93, settings, baselines),
                     WalkForward(s94, prior94, settings, baselines)};
  };
  if (!sweep) {
    const predict::MarginSettings defaults;
    const auto [f93, f94] = run(defaults, true);
    std::printf("1993 (no prior), weeks 4-16:\n");
    Print("margin ratings", f93.ratings);
    Print("closing line", f93.line);
    Print("score projection", f93.projection);
    std::printf("1994 (prior 1993), weeks 4-16:\n");
    Print("margin ratings", f94.ratings);
    Print("closing line", f94.line);
    Print("score projection", f94.projection);
    return 0;
  }
  struct Row {
    predict::MarginSettings s;
    SeasonFigures f93, f94;
  };
  std::vector<Row> rows;
  // The grid holds 7 x 7 x 5 x 4 x 4 = 3920 settings, each refitted for 13 weeks in two seasons,
  // so a longer list multiplies the run time.
  for (float cap : {17.f, 24.f, 28.f, 35.f, 42.f, 56.f, 100.f}) {
    for (float ridge : {1.f, 2.f, 2.5f, 3.f, 3.5f, 4.f, 6.f}) {
      for (float keep : {0.45f, 0.6f, 0.75f, 0.9f, 1.0f}) {
        for (float home_prior : {0.f, 2.f, 3.f, 4.f}) {
          for (float home_ridge : {0.5f, 10.f, 50.f, 200.f}) {
            predict::MarginSettings s;
            s.margin_cap = cap;
            s.ridge = ridge;
            s.prior_keep = keep;
            s.home_prior = home_prior;
            s.home_ridge = home_ridge;
            // The baselines don't depend on the settings, so the sweep leaves them out.
            const auto [f93, f94] = run(s, false);
            rows.push_back({s, f93, f94});
          }
        }
      }
    }
  }
  // Adding the two averages weighs the seasons equally, whatever their game counts: 12.0 and 13.0
  // rank ahead of 12.4 and 12.8.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return a.f93.ratings.Mae() + a.f94.ratings.Mae() < b.f93.ratings.Mae() + b.f94.ratings.Mae();
  });
  std::printf("cap ridge keep hprior hridge | 93 MAE  SU    | 94 MAE  SU   ATS\n");
  for (size_t i = 0; i < rows.size() && i < 40; ++i) {
    const Row& r = rows[i];
    std::printf("%5.1f %4.1f %4.2f %4.1f %5.1f | %6.2f %5.1f | %6.2f %5.1f %d-%d\n", r.s.margin_cap,
                r.s.ridge, r.s.prior_keep, r.s.home_prior, r.s.home_ridge, r.f93.ratings.Mae(),
                r.f93.ratings.SuShare(), r.f94.ratings.Mae(), r.f94.ratings.SuShare(),
                r.f94.ratings.ats_won, r.f94.ratings.ats_lost);
  }
  return 0;
}

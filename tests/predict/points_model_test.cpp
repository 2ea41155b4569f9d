#include "predict/points_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "predict/ridge_fit.h"
#include "support/season_fixture.h"

namespace predict {
namespace {

using testing_support::GameFields;
using testing_support::MakeGame;
using testing_support::MakeTeams;
using testing_support::Name;

constexpr float kNoPull = 1e-6f;

struct Known {
  const char* name;
  float offense;
  float defense;
};

// Offense and defense each add to 0 over the teams, which is what the fit's
// pull toward 0 makes of an answer the games only fix up to a shift.
constexpr Known kKnown[] = {{"ALPHA", 6, 3},
                            {"BRAVO", -2, 1},
                            {"CHARLIE", 1, -4},
                            {"DELTA", -5, 0}};
constexpr int kAverage = 24;
constexpr int kHalfEdge = 2;

// Every pair plays twice, once at each home; the second game is written from
// the visitor's side ("AWAY"), as Enter Lines leaves a game with an away
// favourite. Scores follow the model exactly.
std::vector<data::GameRecord> KnownSeason() {
  std::vector<data::GameRecord> games;
  int week = 1;
  for (const Known& home : kKnown) {
    for (const Known& away : kKnown) {
      if (&home == &away) {
        continue;
      }
      const int home_points = static_cast<int>(kAverage + kHalfEdge + home.offense - away.defense);
      const int away_points = static_cast<int>(kAverage - kHalfEdge + away.offense - home.defense);
      const bool from_visitor = &home > &away;
      games.push_back(MakeGame(GameFields{.week = week++ % 6 + 1,
                                          .team1 = from_visitor ? away.name : home.name,
                                          .score1 = from_visitor ? away_points : home_points,
                                          .team2 = from_visitor ? home.name : away.name,
                                          .score2 = from_visitor ? home_points : away_points,
                                          .site = from_visitor ? "AWAY" : "HOME"}));
    }
  }
  return games;
}

data::TeamList KnownTeams() {
  return data::TeamList(MakeTeams({"ALPHA", "BRAVO", "CHARLIE", "DELTA"}));
}

// Pulls far weaker than one game: the games alone decide the answer.
PointsSettings Unpulled() {
  PointsSettings s;
  s.margin.margin_cap = 100.0f;
  s.margin.ridge = kNoPull;
  s.margin.home_ridge = 0.0f;
  s.margin.line_weight = 0.0f;
  s.pace_ridge = kNoPull;
  return s;
}

PointsModel Fit(const data::TeamList& list,
                const std::vector<data::GameRecord>& games,
                int16_t week,
                const PointsSettings& settings) {
  return FitPointsModel(list, games, week, NeutralPointsPrior(list, games, settings), settings);
}

TEST(PointsModel, RecoversKnownOffenseDefenseAverageAndHomeEdge) {
  const data::TeamList list = KnownTeams();
  const PointsModel model = Fit(list, KnownSeason(), kFinalRatings, Unpulled());
  EXPECT_NEAR(model.average_points, kAverage, 1e-3);
  EXPECT_NEAR(model.margins.home_edge, 2 * kHalfEdge, 1e-3);
  EXPECT_EQ(model.totals_fitted, 12);
  for (const Known& k : kKnown) {
    SCOPED_TRACE(k.name);
    const int team = list.Find(Name(k.name));
    EXPECT_NEAR(model.Offense(team), k.offense, 1e-3);
    EXPECT_NEAR(model.Defense(team), k.defense, 1e-3);
  }
  struct Case {
    const char* site;
    const char* team1;
    const char* team2;
    float points1, points2;
  };
  const Case kCases[] = {{"NEUT", "ALPHA", "DELTA", 24 + 6 - 0, 24 - 5 - 3},
                         {"BOWL", "DELTA", "ALPHA", 24 - 5 - 3, 24 + 6 - 0},
                         {"HOME", "DELTA", "ALPHA", 26 - 5 - 3, 22 + 6 - 0},
                         {"AWAY", "ALPHA", "DELTA", 22 + 6 - 0, 26 - 5 - 3}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.site);
    const data::GameRecord game =
        MakeGame(GameFields{.week = 9, .team1 = c.team1, .team2 = c.team2, .site = c.site});
    const ScoreForecast f = ForecastScore(model, list, game);
    EXPECT_NEAR(f.points1, c.points1, 1e-3);
    EXPECT_NEAR(f.points2, c.points2, 1e-3);
    EXPECT_NEAR(f.total, c.points1 + c.points2, 1e-3);
    EXPECT_FLOAT_EQ(f.margin, ProjectedMargin(model.margins, list, game));
    EXPECT_NEAR(f.margin, c.points1 - c.points2, 1e-3);
  }
}

// The model claims to be the ridge fit of every side's points scored, with
// offense and defense pulled toward their priors. Fit that directly, two
// observations a game, and compare the projected scores.
TEST(PointsModel, EqualsTheDirectFitOfPointsScored) {
  const data::TeamList list(MakeTeams({"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"}));
  const std::vector<data::GameRecord> games = {
      MakeGame(
          GameFields{.week = 1, .team1 = "ALPHA", .score1 = 45, .team2 = "BRAVO", .score2 = 3}),
      MakeGame(GameFields{.week = 1,
                          .team1 = "CHARLIE",
                          .score1 = 17,
                          .team2 = "DELTA",
                          .score2 = 20,
                          .site = "NEUT"}),
      MakeGame(GameFields{.week = 2,
                          .team1 = "BRAVO",
                          .score1 = 31,
                          .team2 = "CHARLIE",
                          .score2 = 28,
                          .site = "AWAY"}),
      MakeGame(
          GameFields{.week = 2, .team1 = "DELTA", .score1 = 10, .team2 = "ALPHA", .score2 = 13}),
      MakeGame(GameFields{
          .week = 3, .team1 = "ECHO", .score1 = 52, .team2 = "LITTLE SCHOOL", .score2 = 7}),
      MakeGame(GameFields{.week = 3,
                          .team1 = "ALPHA",
                          .score1 = 24,
                          .team2 = "CHARLIE",
                          .score2 = 24,
                          .site = "BOWL"}),
      MakeGame(GameFields{
          .week = 3, .team1 = "BRAVO", .score1 = 38, .team2 = "OTHER SCHOOL", .score2 = 35}),
  };
  const double pull = 2.0, home_pull = 5.0;
  PointsSettings settings;
  settings.margin.margin_cap = 1000.0f;
  settings.margin.ridge = static_cast<float>(pull);
  settings.margin.home_ridge = static_cast<float>(home_pull);
  settings.margin.line_weight = 0.0f;
  settings.pace_ridge = static_cast<float>(pull);
  // The unlisted names held to the shared values: the outsiders are one
  // team in the direct fit below.
  settings.margin.unlisted_ridge = 1e7f;
  settings.unlisted_pace_ridge = 1e7f;
  PointsPrior prior = NeutralPointsPrior(list, games, settings);
  for (int t = 0; t < list.size(); ++t) {
    prior.margin.rating[static_cast<size_t>(t)] = 2.0f * static_cast<float>(t) - 5.0f;
    prior.pace[static_cast<size_t>(t)] = 3.5f - 1.5f * static_cast<float>(t);
  }
  prior.margin.others = -10.0f;
  prior.margin.home_edge = 3.0f;
  prior.others_pace = 1.5f;
  for (UnlistedValue& u : prior.margin.unlisted) {
    u.value = prior.margin.others;
  }
  for (UnlistedValue& u : prior.unlisted_pace) {
    u.value = prior.others_pace;
  }
  const PointsModel model = FitPointsModel(list, games, kFinalRatings, prior, settings);

  // Columns: the offense of each team and of the outsiders, their defenses,
  // the average and the home side's half edge. A pull p on offense and
  // defense is a pull p on their sum and difference in the halves' units;
  // the half edge needs twice the home edge's pull.
  const int teams = list.size() + 1;
  RidgeFit direct(2 * teams + 2);
  for (int c = 0; c < teams; ++c) {
    const double rating =
        c < list.size() ? prior.margin.rating[static_cast<size_t>(c)] : prior.margin.others;
    const double pace = c < list.size() ? prior.pace[static_cast<size_t>(c)] : prior.others_pace;
    direct.SetPrior(c, (rating + pace) / 2.0, pull);
    direct.SetPrior(teams + c, (rating - pace) / 2.0, pull);
  }
  direct.SetPrior(2 * teams + 1, prior.margin.home_edge / 2.0, 2.0 * home_pull);
  auto column = [&](const data::NameText& n) {
    const int i = list.Find(n);
    return i > 0 ? i - 1 : teams - 1;
  };
  for (const data::GameRecord& g : games) {
    const int a = column(g.Team1), b = column(g.Team2);
    const double home = HomeSide(g);
    const std::array<RidgeTerm, 4> first = {RidgeTerm{a, 1.0}, RidgeTerm{teams + b, -1.0},
                                            RidgeTerm{2 * teams, 1.0},
                                            RidgeTerm{2 * teams + 1, home}};
    const std::array<RidgeTerm, 4> second = {RidgeTerm{b, 1.0}, RidgeTerm{teams + a, -1.0},
                                             RidgeTerm{2 * teams, 1.0},
                                             RidgeTerm{2 * teams + 1, -home}};
    direct.Add(first, g.Score1);
    direct.Add(second, g.Score2);
  }
  const std::vector<double> x = *direct.Solve();
  auto points = [&](const data::GameRecord& g, bool first_side) {
    const int a = column(first_side ? g.Team1 : g.Team2),
              b = column(first_side ? g.Team2 : g.Team1);
    const double home = HomeSide(g) * (first_side ? 1.0 : -1.0);
    return x[static_cast<size_t>(a)] - x[static_cast<size_t>(teams + b)] +
           x[static_cast<size_t>(2 * teams)] + home * x[static_cast<size_t>(2 * teams + 1)];
  };
  for (const char* site : {"HOME", "AWAY", "NEUT"}) {
    for (const char* one : {"ALPHA", "DELTA", "ECHO", "SOMEONE ELSE"}) {
      for (const char* two : {"BRAVO", "CHARLIE", "ECHO"}) {
        if (std::string_view(one) == two) {
          continue;
        }
        SCOPED_TRACE(std::string(site) + " " + one + " v " + two);
        const data::GameRecord g =
            MakeGame(GameFields{.week = 5, .team1 = one, .team2 = two, .site = site});
        const ScoreForecast f = ForecastScore(model, list, g);
        EXPECT_NEAR(f.points1, points(g, true), 1e-3);
        EXPECT_NEAR(f.points2, points(g, false), 1e-3);
      }
    }
  }
}

// Two unconnected games, ALPHA-BRAVO for 80 points and CHARLIE-DELTA for 40,
// with every prior at 0: the mean total is 60 and the pull p leaves ALPHA and
// BRAVO a pace of 20 / (2 + p) each, CHARLIE and DELTA the negative.
TEST(PointsModel, PacePullTowardPrior) {
  const data::TeamList list(MakeTeams({"ALPHA", "BRAVO", "CHARLIE", "DELTA"}));
  const std::vector<data::GameRecord> games = {MakeGame(GameFields{.week = 1,
                                                                   .team1 = "ALPHA",
                                                                   .score1 = 45,
                                                                   .team2 = "BRAVO",
                                                                   .score2 = 35,
                                                                   .site = "NEUT"}),
                                               MakeGame(GameFields{.week = 1,
                                                                   .team1 = "CHARLIE",
                                                                   .score1 = 30,
                                                                   .team2 = "DELTA",
                                                                   .score2 = 10,
                                                                   .site = "NEUT"})};
  struct Case {
    const char* name;
    float pull;
    float pace;
  };
  const Case kCases[] = {
      {"weak", kNoPull, 10.0f}, {"two games", 2.0f, 5.0f}, {"strong", 1e7f, 0.0f}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PointsSettings settings;
    settings.pace_ridge = c.pull;
    const PointsModel model = Fit(list, games, 2, settings);
    EXPECT_NEAR(model.Pace(1), c.pace, 1e-3);
    EXPECT_NEAR(model.Pace(3), -c.pace, 1e-3);
    EXPECT_NEAR(model.average_points, 30.0f, 1e-3);
    const ScoreForecast f = ForecastScore(
        model, list,
        MakeGame(GameFields{.week = 2, .team1 = "BRAVO", .team2 = "ALPHA", .site = "NEUT"}));
    EXPECT_NEAR(f.total, 60.0f + 2.0f * c.pace, 1e-3);
  }
  // No game at all: nothing fitted, every pace at its prior.
  const PointsModel empty = Fit(list, games, 1, PointsSettings{});
  EXPECT_EQ(empty.totals_fitted, 0);
  EXPECT_EQ(empty.average_points, 0.0f);
  EXPECT_EQ(empty.Pace(2), 0.0f);
}

// Last season's paces, kept in part, start this season: a team that scored
// and allowed a lot then starts above a low-scoring one; a team new to the
// list starts at the listed mean.
TEST(PointsModel, PriorFromLastSeason) {
  const data::TeamList last(MakeTeams({"HIGH", "LOW", "MIDDLE"}));
  const std::vector<data::GameRecord> last_games = {
      MakeGame(1, "HIGH", 56, "MIDDLE", 49), MakeGame(2, "LOW", 10, "MIDDLE", 7),
      MakeGame(3, "HIGH", 42, "LOW", 38), MakeGame(4, "MIDDLE", 28, "HIGH", 35)};
  const data::TeamList now(MakeTeams({"LOW", "NEWCOMER", "HIGH"}));
  PointsSettings settings;
  settings.margin.prior_keep = 0.5f;
  const PointsModel final_last = Fit(last, last_games, kFinalRatings, settings);
  const PointsPrior prior = PointsPriorFromLastSeason(now, {}, last, last_games, settings);
  EXPECT_FLOAT_EQ(prior.pace[0], 0.5f * final_last.Pace(2));
  EXPECT_EQ(prior.pace[1], 0.0f);
  EXPECT_FLOAT_EQ(prior.pace[2], 0.5f * final_last.Pace(1));
  EXPECT_GT(final_last.Pace(1), final_last.Pace(2));
  // Before any game this season the model is the prior, centred.
  const PointsModel start = FitPointsModel(now, {}, 1, prior, settings);
  EXPECT_GT(start.Pace(3), start.Pace(2));
  EXPECT_GT(start.Pace(2), start.Pace(1));
  EXPECT_NEAR(start.Pace(1) + start.Pace(2) + start.Pace(3), 0.0f, 1e-5);
}

// The model for week w must not see games of week w or later, nor unplayed
// games, nor games of a team against itself or between two outside schools.
TEST(PointsModel, WalkForwardIgnoresTheWeekAndLater) {
  const data::TeamList list = KnownTeams();
  const std::vector<data::GameRecord> base = KnownSeason();
  const PointsSettings settings;
  for (int16_t week : {1, 2, 4, 6, 7}) {
    SCOPED_TRACE(week);
    std::vector<data::GameRecord> changed;
    for (data::GameRecord g : base) {
      if (g.Week >= week) {
        g.Score1 = static_cast<int16_t>(g.Score1 + 30);
        g.Score2 = 0;
      }
      changed.push_back(g);
    }
    changed.insert(changed.begin(), MakeGame(week, "ALPHA", 70, "BRAVO", 0));
    changed.push_back(MakeGame(16, "DELTA", 3, "CHARLIE", 66));
    changed.push_back(MakeGame(1, "DELTA", 0, "ALPHA", 0));         // not played
    changed.push_back(MakeGame(1, "DELTA", 50, "DELTA", 0));        // itself
    changed.push_back(MakeGame(1, "SCHOOL A", 50, "SCHOOL B", 0));  // two outsiders
    const PointsModel before = Fit(list, base, week, settings);
    const PointsModel after = Fit(list, changed, week, settings);
    EXPECT_EQ(before.totals_fitted, after.totals_fitted);
    EXPECT_EQ(before.average_points, after.average_points);
    EXPECT_EQ(before.others_pace, after.others_pace);
    for (int t = 1; t <= list.size(); ++t) {
      EXPECT_EQ(before.Offense(t), after.Offense(t));
      EXPECT_EQ(before.Defense(t), after.Defense(t));
    }
  }
}

}  // namespace
}  // namespace predict

#include "predict/points_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "predict/ridge_fit.h"
#include "support/season_fixture.h"

namespace predict {
namespace {

using testing_support::GameFields;
using testing_support::MakeGame;
using testing_support::MakeTeams;
using testing_support::Name;

// A pull far weaker than one game: the games alone decide the answer.
constexpr float kNoPull = 1e-6f;

struct Known {
  const char* name;
  float offense;
  float defense;
};

// Offense and defense each add to 0 over the teams, which is what the fit's
// pull toward 0 makes of an answer the games only fix up to a shift.
constexpr Known kKnown[] = {{"ALPHA", 6, 3}, {"BRAVO", -2, 1}, {"CHARLIE", 1, -4}, {"DELTA", -5, 0}};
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
      const int home_points =
          static_cast<int>(kAverage + kHalfEdge + home.offense - away.defense);
      const int away_points =
          static_cast<int>(kAverage - kHalfEdge + away.offense - home.defense);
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

TEST(PointsModel, RecoversKnownOffenseDefenseAverageAndHomeEdge) {
  const data::TeamList list = KnownTeams();
  const PointsModelSettings settings{
      .margin_cap = 100.0f, .margin_penalty = kNoPull, .total_penalty = kNoPull};
  const PointsModel model = FitPointsModel(KnownSeason(), list, 17, settings);
  EXPECT_NEAR(model.average_points, kAverage, 1e-3);
  EXPECT_NEAR(model.home_edge, 2 * kHalfEdge, 1e-3);
  EXPECT_EQ(model.games, 12);
  for (const Known& k : kKnown) {
    SCOPED_TRACE(k.name);
    const TeamPoints& t = model.Find(list, Name(k.name));
    EXPECT_NEAR(t.offense, k.offense, 1e-3);
    EXPECT_NEAR(t.defense, k.defense, 1e-3);
    EXPECT_NEAR(t.rating, k.offense + k.defense, 1e-3);
    EXPECT_EQ(t.games, 6);
  }
  // A neutral-site game between ALPHA and DELTA, and DELTA at home to ALPHA.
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
    const ScoreForecast f = ForecastScore(
        model, list, MakeGame(GameFields{.week = 9, .team1 = c.team1, .team2 = c.team2, .site = c.site}));
    EXPECT_NEAR(f.points1, c.points1, 1e-3);
    EXPECT_NEAR(f.points2, c.points2, 1e-3);
    EXPECT_NEAR(f.total, c.points1 + c.points2, 1e-3);
    EXPECT_NEAR(f.margin, c.points1 - c.points2, 1e-3);
  }
}

// The model claims to be the ridge fit of every side's points scored, with
// offense and defense pulled toward their priors. Fit that directly, two
// observations a game, and compare.
TEST(PointsModel, EqualsTheDirectFitOfPointsScored) {
  const data::TeamList list(MakeTeams({"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"}));
  std::vector<data::GameRecord> games = {
      MakeGame(GameFields{.week = 1, .team1 = "ALPHA", .score1 = 45, .team2 = "BRAVO", .score2 = 3}),
      MakeGame(GameFields{.week = 1, .team1 = "CHARLIE", .score1 = 17, .team2 = "DELTA", .score2 = 20,
                          .site = "NEUT"}),
      MakeGame(GameFields{.week = 2, .team1 = "BRAVO", .score1 = 31, .team2 = "CHARLIE", .score2 = 28,
                          .site = "AWAY"}),
      MakeGame(GameFields{.week = 2, .team1 = "DELTA", .score1 = 10, .team2 = "ALPHA", .score2 = 13}),
      MakeGame(GameFields{.week = 3, .team1 = "ECHO", .score1 = 52, .team2 = "LITTLE SCHOOL", .score2 = 7}),
      MakeGame(GameFields{.week = 3, .team1 = "ALPHA", .score1 = 24, .team2 = "CHARLIE", .score2 = 24,
                          .site = "BOWL"}),
      MakeGame(GameFields{.week = 3, .team1 = "BRAVO", .score1 = 38, .team2 = "OTHER SCHOOL", .score2 = 35}),
  };
  // Last season: its ratings and paces become this season's priors, kept in part.
  PointsModel last;
  for (int i = 1; i <= list.size(); ++i) {
    TeamPoints t;
    t.name = list.Name(i);
    t.rating = 4.0f * static_cast<float>(i) - 10.0f;
    t.pace = 7.0f - 3.0f * static_cast<float>(i);
    last.teams.push_back(t);
  }
  last.outsiders.rating = -20.0f;
  last.outsiders.pace = 3.0f;
  const float penalty = 2.0f;
  const PointsModelSettings settings{.margin_cap = 1000.0f,
                                     .margin_penalty = penalty,
                                     .total_penalty = penalty,
                                     .prior_keep = 0.5f};
  const PointsModel model = FitPointsModel(games, list, 17, settings, &last);

  // Columns: offense of each team and of the outsiders, then their
  // defenses, then the average and the home side's half edge.
  const int teams = list.size() + 1;
  RidgeProblem direct{2 * teams, 2, std::vector<double>(2 * teams), penalty, {}};
  for (int c = 0; c < teams; ++c) {
    const TeamPoints& before = c < list.size() ? last.teams[static_cast<size_t>(c)] : last.outsiders;
    direct.prior[static_cast<size_t>(c)] = 0.5 * (before.rating + before.pace) / 2.0;
    direct.prior[static_cast<size_t>(teams + c)] = 0.5 * (before.rating - before.pace) / 2.0;
  }
  auto column = [&](const data::NameText& n) {
    const int i = list.Find(n);
    return i > 0 ? i - 1 : teams - 1;
  };
  for (const data::GameRecord& g : games) {
    const int a = column(g.Team1), b = column(g.Team2);
    const double home = g.Site == "HOME" ? 1.0 : g.Site == "AWAY" ? -1.0 : 0.0;
    RidgeObservation first{{{{a, 1.0}, {teams + b, -1.0}, {2 * teams, 1.0}, {2 * teams + 1, home}}}, 4,
                           static_cast<double>(g.Score1)};
    RidgeObservation second{{{{b, 1.0}, {teams + a, -1.0}, {2 * teams, 1.0}, {2 * teams + 1, -home}}}, 4,
                            static_cast<double>(g.Score2)};
    direct.observations.push_back(first);
    direct.observations.push_back(second);
  }
  const std::vector<double> solved = SolveRidge(direct);
  EXPECT_NEAR(model.average_points, solved[2 * teams], 1e-3);
  EXPECT_NEAR(model.home_edge, 2 * solved[2 * teams + 1], 1e-3);
  for (int c = 0; c < teams; ++c) {
    const TeamPoints& t = c < list.size() ? model.teams[static_cast<size_t>(c)] : model.outsiders;
    SCOPED_TRACE(c);
    EXPECT_NEAR(t.offense, solved[static_cast<size_t>(c)], 1e-3);
    EXPECT_NEAR(t.defense, solved[static_cast<size_t>(teams + c)], 1e-3);
  }
  // Both outside schools share one entry, with both games.
  EXPECT_EQ(model.outsiders.games, 2);
  EXPECT_EQ(&model.Find(list, Name("LITTLE SCHOOL")), &model.Find(list, Name("OTHER SCHOOL")));
}

TEST(PointsModel, PriorHoldsTeamsWithFewGames) {
  const data::TeamList list(MakeTeams({"ALPHA", "BRAVO", "IDLE"}));
  // ALPHA beats BRAVO 40-20 on neutral ground: a 20-point margin, 60 points.
  const std::vector<data::GameRecord> games = {MakeGame(
      GameFields{.week = 1, .team1 = "ALPHA", .score1 = 40, .team2 = "BRAVO", .score2 = 20, .site = "NEUT"})};
  PointsModel last;
  for (const char* n : {"ALPHA", "BRAVO", "IDLE"}) {
    TeamPoints t;
    t.name = Name(n);
    last.teams.push_back(t);
  }
  last.teams[2].rating = 10.0f;
  last.teams[2].pace = -4.0f;
  struct Case {
    const char* name;
    float penalty;
    float alpha_rating;  // ALPHA's rating; BRAVO's is its negative
  };
  // One game: 2 * rating + ... ; the ridge answer is 20 / (2 + penalty).
  const Case kCases[] = {{"weak pull", kNoPull, 10.0f}, {"one game's pull", 1.0f, 20.0f / 3.0f},
                         {"strong pull", 1e6f, 0.0f}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const PointsModelSettings settings{
        .margin_cap = 100.0f, .margin_penalty = c.penalty, .total_penalty = c.penalty, .prior_keep = 0.5f};
    const PointsModel model = FitPointsModel(games, list, 2, settings, &last);
    EXPECT_NEAR(model.Find(list, Name("ALPHA")).rating, c.alpha_rating, 1e-3);
    EXPECT_NEAR(model.Find(list, Name("BRAVO")).rating, -c.alpha_rating, 1e-3);
    // A team without games keeps half of last season's values.
    EXPECT_FLOAT_EQ(model.Find(list, Name("IDLE")).rating, 5.0f);
    EXPECT_FLOAT_EQ(model.Find(list, Name("IDLE")).pace, -2.0f);
    EXPECT_EQ(model.Find(list, Name("IDLE")).games, 0);
  }
  // No games at all and no last season: an empty model, not a failed solve.
  const PointsModel empty = FitPointsModel({}, list, 5, PointsModelSettings{});
  EXPECT_EQ(empty.games, 0);
  EXPECT_EQ(empty.average_points, 0.0f);
  EXPECT_EQ(empty.home_edge, 0.0f);
  EXPECT_EQ(empty.teams.size(), 3u);
}

// The model for week w must not see games of week w or later, nor unplayed
// games, nor games of a team against itself or between two outside schools.
TEST(PointsModel, WalkForwardIgnoresTheWeekAndLater) {
  const data::TeamList list = KnownTeams();
  const std::vector<data::GameRecord> base = KnownSeason();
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
    changed.push_back(MakeGame(1, "DELTA", 0, "ALPHA", 0));           // not played
    changed.push_back(MakeGame(1, "DELTA", 50, "DELTA", 0));          // itself
    changed.push_back(MakeGame(1, "SCHOOL A", 50, "SCHOOL B", 0));    // two outsiders
    const PointsModel before = FitPointsModel(base, list, week, PointsModelSettings{});
    const PointsModel after = FitPointsModel(changed, list, week, PointsModelSettings{});
    EXPECT_EQ(before.games, after.games);
    EXPECT_EQ(before.average_points, after.average_points);
    EXPECT_EQ(before.home_edge, after.home_edge);
    for (size_t i = 0; i < before.teams.size(); ++i) {
      EXPECT_EQ(before.teams[i].offense, after.teams[i].offense);
      EXPECT_EQ(before.teams[i].defense, after.teams[i].defense);
      EXPECT_EQ(before.teams[i].games, after.teams[i].games);
    }
  }
}

}  // namespace
}  // namespace predict

#include "predict/margin_ratings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/random_season.h"
#include "support/season_fixture.h"

namespace predict {
namespace {

using testing_support::GameFields;
using testing_support::MakeGame;

data::GameRecord AtSite(std::string_view site,
                        int week,
                        std::string_view t1,
                        int s1,
                        std::string_view t2,
                        int s2) {
  return MakeGame(
      GameFields{.week = week, .team1 = t1, .score1 = s1, .team2 = t2, .score2 = s2, .site = site});
}
data::GameRecord Neutral(int week, std::string_view t1, int s1, std::string_view t2, int s2) {
  return AtSite("NEUT", week, t1, s1, t2, s2);
}

// Next to no pull toward the prior: the data alone decide.
MarginSettings DataOnly() {
  MarginSettings s;
  s.ridge = 1e-6f;
  s.home_ridge = 1e-6f;
  s.home_prior = 0.0f;
  s.margin_cap = 100.0f;
  s.unlisted_prior = 0.0f;
  s.line_weight = 0.0f;
  return s;
}

TEST(MarginRatings, SolvesHandMadeSeasons) {
  struct Case {
    const char* name;
    std::vector<std::string_view> teams;
    std::vector<data::GameRecord> games;
    MarginSettings settings;
    std::vector<float> ratings;
    float others, home_edge;
  };
  MarginSettings capped = DataOnly();
  capped.margin_cap = 24.0f;
  MarginSettings ridge1 = DataOnly();
  ridge1.ridge = 1.0f;
  MarginSettings ridge4 = DataOnly();
  ridge4.ridge = 4.0f;
  MarginSettings as_one = DataOnly();
  as_one.unlisted_ridge = 100.0f;
  const Case kCases[] = {
      // A - B = 7, B - C = 3, A - C = 10, centred on 0.
      {"round robin, exact margins",
       {"A", "B", "C"},
       {Neutral(1, "A", 21, "B", 14), Neutral(2, "B", 10, "C", 7), Neutral(3, "C", 3, "A", 13)},
       DataOnly(),
       {17.0f / 3, -4.0f / 3, -13.0f / 3},
       0.0f,
       0.0f},
      // A hosts B and wins by 10; A, the favourite, visits B and loses by 4:
      // A - B + h = 10 and A - B - h = -4. The NEUT and BOWL games (A by 3)
      // carry no edge.
      {"home edge from home and away",
       {"A", "B"},
       {MakeGame(1, "A", 24, "B", 14), AtSite("AWAY", 2, "A", 20, "B", 24),
        Neutral(3, "A", 13, "B", 10), AtSite("BOWL", 16, "A", 10, "B", 7)},
       DataOnly(),
       {1.5f, -1.5f},
       0.0f,
       7.0f},
      {"cap at 24 changes a 50-point win",
       {"A", "B"},
       {Neutral(1, "A", 50, "B", 0)},
       capped,
       {12.0f, -12.0f},
       0.0f,
       0.0f},
      {"no cap keeps it",
       {"A", "B"},
       {Neutral(1, "A", 50, "B", 0)},
       DataOnly(),
       {25.0f, -25.0f},
       0.0f,
       0.0f},
      // Two unlisted names held to the shared rating: A - o = 30, B - o = 20.
      {"unlisted names held together",
       {"A", "B"},
       {Neutral(1, "A", 37, "OUT 1", 7), Neutral(1, "OUT 2", 7, "B", 27),
        Neutral(2, "A", 17, "B", 7)},
       as_one,
       {5.0f, -5.0f},
       -25.0f,
       0.0f},
      // One game of margin m with a ridge r: A - B = 2m / (2 + r).
      {"ridge 1 shrinks one game",
       {"A", "B"},
       {Neutral(1, "A", 19, "B", 7)},
       ridge1,
       {4.0f, -4.0f},
       0.0f,
       0.0f},
      {"ridge 4 shrinks it more",
       {"A", "B"},
       {Neutral(1, "A", 19, "B", 7)},
       ridge4,
       {2.0f, -2.0f},
       0.0f,
       0.0f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const data::TeamList teams(testing_support::MakeTeams(c.teams));
    const MarginRatings r = FitMarginRatings(teams, c.games, kFinalRatings,
                                             NeutralPrior(teams, c.games, c.settings), c.settings);
    ASSERT_EQ(r.rating.size(), c.ratings.size());
    for (size_t t = 0; t < c.ratings.size(); ++t) {
      EXPECT_NEAR(r.rating[t], c.ratings[t], 1e-3) << "team " << t + 1;
    }
    EXPECT_NEAR(r.home_edge, c.home_edge, 1e-3);
    EXPECT_NEAR(r.others, c.others, 1e-3);
    EXPECT_EQ(r.games_fitted, static_cast<int>(c.games.size()));
  }
}

TEST(MarginRatings, PriorPullsATeamWithOneGame) {
  // A and B tie 14-14 once; A's prior is 10 points above B's. With a ridge
  // r the gap is r * 10 / (2 + r): the data pull it to 0, the prior to 10.
  const data::TeamList teams(testing_support::MakeTeams({"A", "B"}));
  const std::vector<data::GameRecord> games = {Neutral(1, "A", 14, "B", 14)};
  struct Case {
    float ridge, gap;
  };
  const Case kCases[] = {{2.0f, 5.0f}, {8.0f, 8.0f}, {0.5f, 2.0f}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.ridge);
    MarginSettings s = DataOnly();
    s.ridge = c.ridge;
    MarginPrior prior = NeutralPrior(teams, games, s);
    prior.rating = {10.0f, 0.0f};
    const MarginRatings r = FitMarginRatings(teams, games, kFinalRatings, prior, s);
    EXPECT_NEAR(r.rating[0] - r.rating[1], c.gap, 1e-4);
    EXPECT_NEAR(r.rating[0] + r.rating[1], 0.0f, 1e-4);
  }
  // Without a game the prior stands as it is.
  MarginSettings s = DataOnly();
  MarginPrior prior = NeutralPrior(teams, {}, s);
  prior.rating = {3.0f, -3.0f};
  prior.home_edge = 2.5f;
  const MarginRatings r = FitMarginRatings(teams, {}, kFinalRatings, prior, s);
  EXPECT_NEAR(r.rating[0], 3.0f, 1e-5);
  EXPECT_NEAR(r.home_edge, 2.5f, 1e-5);
}

// Each unlisted name is its own team: with next to no pull toward the shared
// rating the scores alone place it; the shared rating is their middle.
TEST(MarginRatings, EachUnlistedNameHasItsOwnRating) {
  // A - B = 20, A - OUT 1 = 30, B - OUT 2 = 20: one rating for both
  // unlisted names could not meet all three.
  const data::TeamList teams(testing_support::MakeTeams({"A", "B"}));
  const std::vector<data::GameRecord> games = {
      Neutral(1, "A", 37, "OUT 1", 7), Neutral(1, "OUT 2", 7, "B", 27),
      Neutral(2, "A", 27, "B", 7), Neutral(3, "OUT 1", 0, "OUT 2", 40)};
  MarginSettings s = DataOnly();
  s.unlisted_ridge = 1e-3f;
  const MarginRatings r =
      FitMarginRatings(teams, games, kFinalRatings, NeutralPrior(teams, games, s), s);
  EXPECT_NEAR(r.rating[0], 10.0f, 0.01);
  EXPECT_NEAR(r.rating[1], -10.0f, 0.01);
  EXPECT_NEAR(r.Of(0, data::NameText::From("OUT 1")), -20.0f, 0.01);
  EXPECT_NEAR(r.Of(0, data::NameText::From("OUT 2")), -30.0f, 0.01);
  EXPECT_NEAR(r.others, -25.0f, 0.05);
  // A name the fit never saw stands at the shared rating; the game between
  // two unlisted names is left out.
  EXPECT_EQ(r.Of(0, data::NameText::From("OUT 3")), r.others);
  EXPECT_EQ(r.games_fitted, 3);
  ASSERT_EQ(r.unlisted.size(), 2u);
  EXPECT_EQ(r.unlisted[0].games, 1);
  EXPECT_NEAR(ProjectedMargin(r, teams, Neutral(4, "OUT 1", 0, "B", 0)), -10.0f, 0.01);
}

// A played game's closing line counts as one more reading of its margin:
// A won by 20 against a line of A by 10, so with the line weighing what the
// score does the fit sees A by 15.
TEST(MarginRatings, ClosingLinesOfPlayedGamesCount) {
  const data::TeamList teams(testing_support::MakeTeams({"A", "B"}));
  data::GameRecord lined = Neutral(1, "A", 30, "B", 10);
  lined.Line = -10.0f;
  data::GameRecord unlined = Neutral(2, "A", 30, "B", 10);
  unlined.NoLine = true;
  // A damaged record's line that is not a number is left out, not spread
  // over every rating.
  data::GameRecord not_a_number = lined;
  not_a_number.Line = std::nanf("");
  struct Case {
    float weight;
    data::GameRecord game;
    float gap;
  };
  const Case kCases[] = {
      {0.0f, lined, 20.0f},        {1.0f, lined, 15.0f},   {3.0f, lined, 12.5f},
      {3.0f, unlined, 20.0f},      {3.0f, not_a_number, 20.0f}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.weight);
    MarginSettings s = DataOnly();
    s.line_weight = c.weight;
    const MarginRatings r =
        FitMarginRatings(teams, {c.game}, kFinalRatings, NeutralPrior(teams, {c.game}, s), s);
    EXPECT_NEAR(r.rating[0] - r.rating[1], c.gap, 1e-3);
    EXPECT_EQ(r.games_fitted, 1);
  }
}

// Within a week, a dated game is predicted from every played game of an
// earlier date, as if those had been played the week before; a game without
// a date, or on the week's first date, from the weeks before alone.
TEST(MarginRatings, DatedGamesOfAWeekSeeItsEarlierDays) {
  using namespace std::chrono;
  const auto day = [](unsigned d) { return year_month_day{year{2023}, December, std::chrono::day{d}}; };
  const data::TeamList teams(testing_support::MakeTeams({"A", "B", "C", "D"}));
  std::vector<data::GameRecord> games = {Neutral(15, "A", 21, "B", 14), Neutral(15, "C", 10, "D", 7),
                                         Neutral(16, "A", 35, "C", 7), Neutral(16, "B", 20, "D", 17),
                                         Neutral(16, "A", 0, "D", 0), Neutral(16, "B", 0, "C", 0),
                                         Neutral(16, "C", 0, "D", 0)};
  games[2].Date = day(2);   // played on the first day
  games[3].Date = day(9);   // played on the second
  games[4].Date = day(9);   // the second day, unplayed
  games[5].Date = day(16);  // the third day
  // games[6] has no date.
  const MarginSettings s;
  const MarginPrior prior = NeutralPrior(teams, games, s);
  const WeekMarginRatings week = FitWeekMarginRatings(teams, games, 16, prior, s);
  const MarginRatings before = FitMarginRatings(teams, games, 16, prior, s);
  EXPECT_EQ(week.before.rating, before.rating);
  auto moved_back = [&](std::initializer_list<size_t> played_earlier) {
    std::vector<data::GameRecord> earlier = games;
    for (size_t i : played_earlier) {
      earlier[i].Week = 15;
    }
    return FitMarginRatings(teams, earlier, 16, prior, s);
  };
  EXPECT_EQ(week.For(games[2]).rating, before.rating);
  EXPECT_EQ(week.For(games[6]).rating, before.rating);
  EXPECT_EQ(week.For(games[4]).rating, moved_back({2}).rating);
  EXPECT_EQ(week.For(games[5]).rating, moved_back({2, 3}).rating);
  EXPECT_NE(week.For(games[5]).rating, week.For(games[4]).rating);
  EXPECT_EQ(week.For(games[5]).games_fitted, 4);
}

TEST(MarginRatings, PriorFromLastSeasonRegressesAndMatchesNames) {
  // Last season A beat B by 10 at a neutral site: final ratings +5 and -5,
  // and B beat an unlisted team by 20 (OUT, and the shared rating beside
  // it, at -25). This season's list drops B, which is now an unlisted
  // opponent, and adds C; NEW is an unlisted name last season did not have.
  MarginSettings s = DataOnly();
  s.prior_keep = 0.6f;
  const data::TeamList last(testing_support::MakeTeams({"A", "B"}));
  const std::vector<data::GameRecord> last_games = {Neutral(1, "A", 20, "B", 10),
                                                    Neutral(2, "B", 27, "OUT", 7)};
  const data::TeamList now(testing_support::MakeTeams({"C", "A"}));
  const std::vector<data::GameRecord> games = {
      Neutral(1, "A", 0, "B", 0), Neutral(1, "C", 0, "OUT", 0), Neutral(2, "C", 0, "NEW", 0)};
  const MarginPrior prior = PriorFromLastSeason(now, games, last, last_games, s);
  EXPECT_TRUE(prior.from_last_season);
  ASSERT_EQ(prior.rating.size(), 2u);
  EXPECT_NEAR(prior.rating[0], 0.0f, 1e-4);  // new to the list
  EXPECT_NEAR(prior.rating[1], 3.0f, 1e-3);  // 0.6 * 5
  EXPECT_NEAR(prior.others, 0.6f * -25.0f, 1e-3);
  EXPECT_EQ(prior.without_prior, std::vector<int>{1});
  EXPECT_FALSE(prior.HasPrior(1));
  EXPECT_TRUE(prior.HasPrior(2));
  struct Expected {
    const char* name;
    float value;
  };
  const Expected kUnlisted[] = {{"B", 0.6f * -5.0f}, {"NEW", 0.6f * -25.0f}, {"OUT", 0.6f * -25.0f}};
  ASSERT_EQ(prior.unlisted.size(), std::size(kUnlisted));
  for (const Expected& e : kUnlisted) {
    SCOPED_TRACE(e.name);
    const UnlistedValue* u = FindUnlisted(prior.unlisted, data::NameText::From(e.name));
    ASSERT_NE(u, nullptr);
    EXPECT_NEAR(u->value, e.value, 1e-3);
  }
}

TEST(MarginRatings, ProjectsWithTheHomeSide) {
  MarginRatings r;
  r.rating = {6.0f, -2.0f};
  r.others = -20.0f;
  r.home_edge = 3.0f;
  const data::TeamList teams(testing_support::MakeTeams({"A", "B"}));
  struct Case {
    const char* site;
    std::string_view t1, t2;
    float margin;
  };
  const Case kCases[] = {{"HOME", "A", "B", 11.0f},
                         {"AWAY", "A", "B", 5.0f},
                         {"NEUT", "A", "B", 8.0f},
                         {"BOWL", "B", "A", -8.0f},
                         {"HOME", "B", "OUT", 21.0f}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.site);
    EXPECT_FLOAT_EQ(ProjectedMargin(r, teams, AtSite(c.site, 5, c.t1, 0, c.t2, 0)), c.margin);
  }
}

// The ratings before week w use only the games of earlier weeks: changing,
// adding or removing games of week w and later changes nothing, while a
// change in week w - 1 does.
TEST(MarginRatings, WalkForwardSeesOnlyEarlierWeeks) {
  const testing_support::RandomSeason season = testing_support::MakeRandomSeason(7, 40, 500);
  const data::TeamList teams(season.teams);
  MarginSettings s;
  s.line_weight = 1.0f;
  const MarginPrior prior = NeutralPrior(teams, season.games, s);
  for (int16_t w : {2, 3, 6, 10, 15, 16}) {
    SCOPED_TRACE(w);
    const MarginRatings before = FitMarginRatings(teams, season.games, w, prior, s);
    std::vector<data::GameRecord> later = season.games;
    for (data::GameRecord& g : later) {
      if (g.Week >= w) {
        g.Score1 = static_cast<int16_t>(g.Score1 + 17);
        g.Line -= 3.0f;
        g.Site = data::SiteText::From("NEUT");
      }
    }
    later.push_back(Neutral(w, "TEAM 1", 70, "TEAM 2", 0));
    later.push_back(Neutral(16, "TEAM 3", 0, "TEAM 4", 63));
    std::erase_if(later, [w](const data::GameRecord& g) { return g.Week == w + 1; });
    const MarginRatings after = FitMarginRatings(teams, later, w, prior, s);
    EXPECT_EQ(after.rating, before.rating);
    EXPECT_EQ(after.others, before.others);
    EXPECT_EQ(after.unlisted, before.unlisted);
    EXPECT_EQ(after.home_edge, before.home_edge);
    EXPECT_EQ(after.games, before.games);

    std::vector<data::GameRecord> earlier = season.games;
    for (data::GameRecord& g : earlier) {
      if (g.Week == w - 1 && data::IsPlayed(g)) {
        g.Score2 = static_cast<int16_t>(g.Score2 + 21);
      }
    }
    EXPECT_NE(FitMarginRatings(teams, earlier, w, prior, s).rating, before.rating);
  }
}

}  // namespace
}  // namespace predict

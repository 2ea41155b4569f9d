#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "data/season.h"
#include "data/team_list.h"
#include "predict/margin_season.h"
#include "predict/points_model.h"
#include "predict/ridge_fit.h"
#include "predict/season_record.h"
#include "predict/totals_record.h"
#include "support/random_season.h"
#include "support/season_fixture.h"
#include "support/walked_records.h"
#include "support/week_by_week_records.h"

namespace predict {
namespace {

using testing_support::GameFields;
using testing_support::GameProjections;
using testing_support::MakeGame;

// Sums of errors may be added up in another order: equal to 1e-9 of their size.
void ExpectSum(double a, double b, const char* what) {
  EXPECT_NEAR(a, b, 1e-9 * std::max(1.0, std::fabs(b))) << what;
}

void ExpectSame(const RecordFigures& a, const RecordFigures& b) {
  EXPECT_EQ(a.picked, b.picked);
  EXPECT_EQ(a.su_won, b.su_won);
  EXPECT_EQ(a.su_lost, b.su_lost);
  EXPECT_EQ(a.su_tied, b.su_tied);
  EXPECT_EQ(a.ats_won, b.ats_won);
  EXPECT_EQ(a.ats_lost, b.ats_lost);
  EXPECT_EQ(a.ats_pushed, b.ats_pushed);
  ExpectSum(a.abs_error, b.abs_error, "abs_error");
  EXPECT_EQ(a.margin_games, b.margin_games);
  EXPECT_EQ(a.moves_known, b.moves_known);
  EXPECT_EQ(a.moved_toward, b.moved_toward);
  ExpectSum(a.points_moved, b.points_moved, "points_moved");
}

void ExpectSame(const TotalsFigures& a, const TotalsFigures& b) {
  EXPECT_EQ(a.picked, b.picked);
  EXPECT_EQ(a.won, b.won);
  EXPECT_EQ(a.lost, b.lost);
  EXPECT_EQ(a.pushed, b.pushed);
  ExpectSum(a.abs_error, b.abs_error, "abs_error");
  EXPECT_EQ(a.error_games, b.error_games);
}

template <typename Record>
void ExpectSameRecord(const Record& walked, const Record& weekly) {
  EXPECT_EQ(walked.first_week, weekly.first_week);
  EXPECT_EQ(walked.last_week, weekly.last_week);
  if constexpr (std::is_same_v<Record, SeasonRecord>) {
    EXPECT_EQ(walked.games, weekly.games);
    EXPECT_EQ(walked.games_first_week, weekly.games_first_week);
    EXPECT_EQ(walked.games_last_week, weekly.games_last_week);
  }
  ASSERT_EQ(walked.methods.size(), weekly.methods.size());
  for (size_t m = 0; m < walked.methods.size(); ++m) {
    SCOPED_TRACE("method " + std::to_string(m));
    const auto& a = walked.methods[m];
    const auto& b = weekly.methods[m];
    ASSERT_EQ(a.weeks.size(), b.weeks.size());
    for (size_t w = 0; w < a.weeks.size(); ++w) {
      SCOPED_TRACE("week " + std::to_string(b.weeks[w].week));
      EXPECT_EQ(a.weeks[w].week, b.weeks[w].week);
      ExpectSame(a.weeks[w].figures, b.weeks[w].figures);
    }
    ExpectSame(a.season, b.season);
  }
}

// A random season with the awkward cases of real files: names listed twice,
// unlisted and unscheduled teams, unplayed games, ties, margins past the cap,
// games without a line, closing totals and opening lines on some games,
// weeks outside 1-16, and negative scores (not played, yet not 0-0).
testing_support::RandomSeason AwkwardSeason(uint32_t seed) {
  testing_support::RandomSeason s = testing_support::MakeRandomSeason(seed, 150, 3000);
  for (size_t i = 0; i < s.games.size(); ++i) {
    data::GameRecord& g = s.games[i];
    if (i % 7 == 0) {
      g.Score1 = g.Score2 = 21;
    }
    g.NoLine = i % 5 == 0;
    if (i % 3 == 0) {
      g.Total = 40.5f + static_cast<float>(i % 20);
    }
    if (i % 4 == 1) {
      g.OpenLine = g.Line + static_cast<float>(static_cast<int>(i % 3) - 1);
    }
    if (i % 11 == 0) {
      g.Site = data::SiteText::From("NEUT");
    }
    // Most games have one of four days, so a week's later days see its
    // earlier ones; the rest keep the week rule.
    if (i % 3 != 2) {
      using namespace std::chrono;
      g.Date = year_month_day{year{2023}, September, day{1u + static_cast<unsigned>(i % 4)}};
    }
  }
  s.games[10].Week = 0;
  s.games[20].Week = -2;
  s.games[30].Week = 17;
  for (size_t i : {41, 42, 43, 44, 46, 47, 48}) {
    s.games[i].Score1 = -3;
    s.games[i].Score2 = 0;
  }
  s.games[50].Team2 = s.games[50].Team1;
  return s;
}

struct WalkCase {
  const char* name;
  bool iterative;            // the large fits' solve forced on these small ones
  bool same_margin_prior;    // the totals' margin half the spread record's own fit
};

class RecordWalkTest : public ::testing::TestWithParam<WalkCase> {};

// The walk over the weeks gives every figure of both records as they are
// graded by hand from the weekly screens' projections, week by week.
TEST_P(RecordWalkTest, AgreesWithTheHandGradedRecords) {
  const WalkCase& c = GetParam();
  const testing_support::RandomSeason season = AwkwardSeason(5);
  const testing_support::RandomSeason last = AwkwardSeason(6);
  const data::TeamList teams(season.teams);
  const data::TeamList last_teams(last.teams);
  PointsSettings points_settings;
  if (c.iterative) {
    points_settings.margin.dense_limit = 40;
  }
  const MarginSettings margin_settings = points_settings.margin;
  if (!c.same_margin_prior) {
    points_settings.margin.ridge = 5.0f;
  }
  const MarginPrior prior = PriorFromLastSeason(teams, season.games, last_teams, last.games, margin_settings);
  const PointsPrior points_prior =
      PointsPriorFromLastSeason(teams, season.games, last_teams, last.games, points_settings);

  const SeasonRecords both = ComputeSeasonRecords(teams, season.games, prior, margin_settings,
                                                  points_prior, points_settings, 3);
  const std::vector<GameProjections> projections = testing_support::WeeklyScreenProjections(
      teams, season.games, prior, margin_settings, points_prior, points_settings);
  const SeasonRecord spread =
      testing_support::HandGradedSeasonRecord(season.games, projections, 3);
  const TotalsRecord totals =
      testing_support::HandGradedTotalsRecord(season.games, projections, 3);
  {
    SCOPED_TRACE("both records");
    ExpectSameRecord(both.spread, spread);
    ExpectSameRecord(both.totals, totals);
  }
  {
    // Each record alone, the other half of the walk from its own priors:
    // the spread fit then serves the totals too, or the totals fit their own.
    SCOPED_TRACE("the other record's priors changed");
    ExpectSameRecord(testing_support::SpreadRecord(teams, season.games, prior, margin_settings, 3), spread);
    ExpectSameRecord(
        testing_support::TotalsRecordOf(teams, season.games, points_prior, points_settings, 3), totals);
  }
  {
    // Week 1 has nothing before it: from week 1 the grading still starts at 2.
    SCOPED_TRACE("from week 1");
    ExpectSameRecord(testing_support::SpreadRecord(teams, season.games, prior, margin_settings, 1),
                     testing_support::HandGradedSeasonRecord(season.games, projections, 1));
    ExpectSameRecord(testing_support::TotalsRecordOf(teams, season.games, points_prior, points_settings, 1),
                     testing_support::HandGradedTotalsRecord(season.games, projections, 1));
  }
  // The season has something to grade in every method.
  ASSERT_EQ(spread.first_week, 3);
  for (const MethodRecord& m : spread.methods) {
    EXPECT_GT(m.season.picked, 0);
  }
  for (const TotalsMethodRecord& m : totals.methods) {
    EXPECT_GT(m.season.error_games, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Fits,
                         RecordWalkTest,
                         ::testing::Values(WalkCase{"Exact", false, true},
                                           WalkCase{"ExactOwnTotalsPrior", false, false},
                                           WalkCase{"Iterative", true, true},
                                           WalkCase{"IterativeOwnTotalsPrior", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The real seasons: the sample (its prior from 1993) and 2023 (133 teams,
// quarter-point lines, closing totals, opening lines and dates), every
// figure of both records as graded by hand.
TEST(RecordWalk, AgreesWithTheHandGradedRecordsOnRealSeasons) {
  testing_support::TempSeason sample;
  sample.CopySample();
  testing_support::TempSeason root;
  for (const std::filesystem::path& folder :
       {sample.dir(), testing_support::Make2023Season(root.dir())}) {
    SCOPED_TRACE(folder.filename().string());
    const auto season = LoadMarginSeason(data::Season::Open(folder));
    ASSERT_TRUE(season.ok()) << season.error();
    const MarginSettings settings;
    const PointsSettings points_settings;
    const SeasonRecords walked =
        ComputeSeasonRecords(season->teams, season->games, season->prior, settings,
                             season->points_prior, points_settings);
    const std::vector<GameProjections> projections = testing_support::WeeklyScreenProjections(
        season->teams, season->games, season->prior, settings, season->points_prior,
        points_settings);
    ExpectSameRecord(walked.spread,
                     testing_support::HandGradedSeasonRecord(season->games, projections));
    ExpectSameRecord(walked.totals,
                     testing_support::HandGradedTotalsRecord(season->games, projections));
    EXPECT_GT(walked.spread.games, 300);
  }
}

// A week with a line move and no graded game starts the weeks: in week 2
// OUTSIDER (unlisted, no power rating, no earlier game) leaves ALPHA's game
// ungraded, but Margin Picks picks it against its opening line.
TEST(RecordWalk, AWeekWithOnlyALineMoveStartsTheWeeks) {
  std::vector<data::GameRecord> games = {
      MakeGame(1, "ALPHA", 40, "MIDDLE", 0), MakeGame(1, "BRAVO", 0, "MIDDLE", 40),
      MakeGame(1, "CHARLIE", 35, "MIDDLE", 7), MakeGame(2, "ALPHA", 30, "OUTSIDER", 10, -10.0f),
      MakeGame(3, "ALPHA", 35, "BRAVO", 10, -7.0f)};
  games[3].OpenLine = -7.0f;
  const data::TeamList teams(testing_support::MakeTeams({"ALPHA", "BRAVO", "CHARLIE", "MIDDLE"}));
  const PointsSettings settings;
  const PointsPrior prior = NeutralPointsPrior(teams, games, settings);
  const SeasonRecord walked = testing_support::SpreadRecord(teams, games, prior.margin, settings.margin);
  const SeasonRecord by_hand = testing_support::HandGradedSeasonRecord(
      games, testing_support::WeeklyScreenProjections(teams, games, prior.margin, settings.margin,
                                                       prior, settings));
  ExpectSameRecord(walked, by_hand);
  ASSERT_FALSE(by_hand.methods.front().weeks.empty());
  EXPECT_EQ(by_hand.methods.front().weeks.front().week, 2);
  EXPECT_EQ(by_hand.games_first_week, 3);
}

// The hand grading itself, on a season small enough to grade on paper. Each
// game's projections are given, so every figure below is counted from the
// scores, the lines and the projected sides alone.
struct HandGame {
  GameFields fields;
  bool no_line = false;
  std::optional<float> open_line, total;
  GameProjections projected;
};

// Teams A-F; `score` is E1, E2; power ratings 0 leave a team unrated.
const HandGame kHandSeason[] = {
    // 0. Week 1 is never graded: nothing comes before it.
    {{1, "A", 20, "B", 10, -3.0f}, false, {}, {}, {{{24.0f, 20.0f}}, 110.0f, 100.0f, 4.0f, {}}},
    // 1. C unrated: Power Picks does not pick, so nobody is graded. Against
    //    the opening -1 QUICK takes C (2 - 1 > 0), which closed at -3: moved 2
    //    toward it; Margin Picks' 1 - 1 = 0 is no pick. Total 40, final 31:
    //    E1 + E2 = 38 under wins, misses by 7; the total misses by 9; the
    //    points model is not fitted yet.
    {{2, "C", 14, "D", 17, -3.0f}, false, -1.0f, 40.0f, {{{20.0f, 18.0f}}, 0.0f, 105.0f, 1.0f, {}}},
    // 2. Not played: nothing, not even its total.
    {{2, "E", 0, "F", 0, -7.0f}, false, {}, 50.0f, {{{30.0f, 10.0f}}, 120.0f, 90.0f, 9.0f, 55.0f}},
    // 3. A -7, 28-21: QUICK (10 - 7 = 3) and Power (20 - 7 = 13) take A,
    //    Margin (6 - 7 = -1) takes C: every spread pick pushes. A wins
    //    straight up for QUICK, Margin and the line. Final margin 7: misses
    //    3, 13, 1, 0. Total 45.5, final 49: model 47 and E1 + E2 50 both
    //    over and win (misses 2 and 1), the total misses by 3.5.
    {{3, "A", 28, "C", 21, -7.0f}, false, {}, 45.5f, {{{30.0f, 20.0f}}, 120.0f, 100.0f, 6.0f, 47.0f}},
    // 4. A pick'em tied 24-24: every method takes D; the spread picks push,
    //    QUICK and Margin tie straight up, the line picks nobody. Misses 4,
    //    10, 2.5, 0.
    {{3, "B", 24, "D", 24, 0.0f}, false, {}, {}, {{{21.0f, 25.0f}}, 100.0f, 110.0f, -2.5f, {}}},
    // 5. No line: left out of the spread record, kept in the totals. Total
    //    52, final 34: model 55 over loses (misses 21), E1 + E2 42 under wins
    //    (misses 8), the total misses by 18.
    {{3, "E", 31, "F", 3, 0.0f}, true, {}, 52.0f, {{{28.0f, 14.0f}}, 110.0f, 90.0f, 10.0f, 55.0f}},
    // 6. Margin Picks' 2.5 sits on the line -2.5: not graded. Opening -3.5:
    //    QUICK (0 - 3.5) takes F, toward which the close moved 1 point;
    //    Power (4 - 3.5) takes A, moved 1 away; Margin (2.5 - 3.5) takes F,
    //    moved 1 toward.
    {{3, "A", 10, "F", 13, -2.5f}, false, -3.5f, {}, {{{22.0f, 22.0f}}, 108.0f, 104.0f, 2.5f, {}}},
    // 7. Week 4 has only a game not played: an empty week.
    {{4, "C", 0, "E", 0, -1.0f}, false, {}, {}, {{{20.0f, 18.0f}}, 100.0f, 101.0f, 1.0f, {}}},
    // 8. No score projection: QUICK does not pick, nobody is graded. The
    //    opening line is the close: Power's and Margin's picks moved 0.
    //    Total 48.5, final 49: the model's 48.5 picks nothing but misses 0.5,
    //    as does the total; E1 + E2 has no projection.
    {{5, "D", 35, "B", 14, -10.0f}, false, -10.0f, 48.5f, {{}, 112.0f, 100.0f, 9.0f, 48.5f}},
    // 9. F +3.5 loses 17-20 but covers (-3 + 3.5): QUICK (-6 + 3.5) and
    //    Power (-10 + 3.5) take E and lose, Margin (-1.5 + 3.5) takes F and
    //    wins; E wins straight up for QUICK, Margin and the line. Final
    //    margin -3: misses 3, 7, 1.5, 0.5. Total 37, final 37: model 40
    //    and E1 + E2 42 over push (misses 3 and 5), the total misses 0.
    {{5, "F", 17, "E", 20, 3.5f}, false, {}, 37.0f, {{{18.0f, 24.0f}}, 95.0f, 105.0f, -1.5f, 40.0f}},
    // 10. Week 17 is no week of the season.
    {{17, "A", 40, "B", 0, -3.0f}, false, {}, 50.0f, {{{30.0f, 10.0f}}, 120.0f, 90.0f, 9.0f, 55.0f}},
};

struct HandSeason {
  std::vector<data::GameRecord> games;
  std::vector<GameProjections> projections;
};

HandSeason MakeHandSeason() {
  HandSeason s;
  for (const HandGame& h : kHandSeason) {
    data::GameRecord g = MakeGame(h.fields);
    g.NoLine = h.no_line;
    g.OpenLine = h.open_line;
    g.Total = h.total;
    s.games.push_back(g);
    s.projections.push_back(h.projected);
  }
  return s;
}

// One row of a method's record: picked, straight up won-lost-tied, against
// the spread won-lost-pushed, summed miss, then the line moves (picks,
// toward, points).
struct SpreadRow {
  int16_t week;
  int picked, su_won, su_lost, su_tied, ats_won, ats_lost, ats_pushed;
  double abs_error;
  int moves_known, moved_toward;
  double points_moved;
};

void ExpectRow(const RecordFigures& f, const SpreadRow& r) {
  EXPECT_EQ(f.picked, r.picked);
  EXPECT_EQ(f.margin_games, r.picked);
  EXPECT_EQ(std::tie(f.su_won, f.su_lost, f.su_tied), std::tie(r.su_won, r.su_lost, r.su_tied));
  EXPECT_EQ(std::tie(f.ats_won, f.ats_lost, f.ats_pushed),
            std::tie(r.ats_won, r.ats_lost, r.ats_pushed));
  EXPECT_DOUBLE_EQ(f.abs_error, r.abs_error);
  EXPECT_EQ(std::tie(f.moves_known, f.moved_toward), std::tie(r.moves_known, r.moved_toward));
  EXPECT_DOUBLE_EQ(f.points_moved, r.points_moved);
}

TEST(HandGradedRecords, ASeasonGradedOnPaper) {
  const HandSeason s = MakeHandSeason();
  const SeasonRecord r = testing_support::HandGradedSeasonRecord(s.games, s.projections);
  // Weeks 2-5 (week 17 is not one); games 3, 4 and 9 graded.
  EXPECT_EQ(std::tie(r.first_week, r.last_week), std::make_tuple(int16_t{2}, int16_t{5}));
  EXPECT_EQ(r.games, 3);
  EXPECT_EQ(std::tie(r.games_first_week, r.games_last_week),
            std::make_tuple(int16_t{3}, int16_t{5}));
  // Week 2 is listed for game 1's line move, week 4 though empty.
  const std::vector<SpreadRow> kWeeks[] = {
      // QUICK/Winners: week 3 won 1 (game 3) tied 1 (4), pushed 2, missed
      // 3 + 4; moves: game 1 (+2) and game 6 (+1).
      {{2, 0, 0, 0, 0, 0, 0, 0, 0.0, 1, 1, 2.0},
       {3, 2, 1, 0, 1, 0, 0, 2, 7.0, 1, 1, 1.0},
       {4, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0, 0.0},
       {5, 1, 1, 0, 0, 0, 1, 0, 3.0, 0, 0, 0.0}},
      // Power Picks: no straight-up pick; missed 13 + 10, then 7; moves:
      // game 6 (-1), game 8 (0).
      {{2, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0, 0.0},
       {3, 2, 0, 0, 0, 0, 0, 2, 23.0, 1, 0, -1.0},
       {4, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0, 0.0},
       {5, 1, 0, 0, 0, 0, 1, 0, 7.0, 1, 0, 0.0}},
      // Margin Picks: missed 1 + 2.5, then 1.5; moves: game 6 (+1), 8 (0).
      {{2, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0, 0.0},
       {3, 2, 1, 0, 1, 0, 0, 2, 3.5, 1, 1, 1.0},
       {4, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0, 0.0},
       {5, 1, 1, 0, 0, 1, 0, 0, 1.5, 1, 0, 0.0}},
      // The closing line: no spread pick, no side on game 4's pick'em.
      {{2, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0, 0.0},
       {3, 2, 1, 0, 0, 0, 0, 0, 0.0, 0, 0, 0.0},
       {4, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0, 0.0},
       {5, 1, 1, 0, 0, 0, 0, 0, 0.5, 0, 0, 0.0}},
  };
  ASSERT_EQ(r.methods.size(), 4u);
  for (size_t m = 0; m < 4; ++m) {
    SCOPED_TRACE(std::string(MethodName(r.methods[m].method)));
    ASSERT_EQ(r.methods[m].weeks.size(), kWeeks[m].size());
    SpreadRow season{0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0, 0.0};
    for (size_t w = 0; w < kWeeks[m].size(); ++w) {
      const SpreadRow& e = kWeeks[m][w];
      SCOPED_TRACE("week " + std::to_string(e.week));
      EXPECT_EQ(r.methods[m].weeks[w].week, e.week);
      ExpectRow(r.methods[m].weeks[w].figures, e);
      season = {0, season.picked + e.picked, season.su_won + e.su_won,
                season.su_lost + e.su_lost, season.su_tied + e.su_tied,
                season.ats_won + e.ats_won, season.ats_lost + e.ats_lost,
                season.ats_pushed + e.ats_pushed, season.abs_error + e.abs_error,
                season.moves_known + e.moves_known, season.moved_toward + e.moved_toward,
                season.points_moved + e.points_moved};
    }
    ExpectRow(r.methods[m].season, season);
  }

  // From week 4 on, the first week with anything is 5: one game.
  const SeasonRecord late = testing_support::HandGradedSeasonRecord(s.games, s.projections, 4);
  EXPECT_EQ(std::tie(late.first_week, late.games, late.games_first_week),
            std::make_tuple(int16_t{4}, 1, int16_t{5}));
  ASSERT_EQ(late.methods[0].weeks.size(), 1u);
  EXPECT_EQ(late.methods[0].weeks[0].week, 5);
  // From week 1 the grading still starts at week 2: game 0 stays out.
  const SeasonRecord early = testing_support::HandGradedSeasonRecord(s.games, s.projections, 1);
  EXPECT_EQ(std::tie(early.first_week, early.games), std::make_tuple(int16_t{2}, 3));
}

TEST(HandGradedRecords, OverUnderGradedOnPaper) {
  const HandSeason s = MakeHandSeason();
  const TotalsRecord r = testing_support::HandGradedTotalsRecord(s.games, s.projections);
  EXPECT_EQ(std::tie(r.first_week, r.last_week), std::make_tuple(int16_t{2}, int16_t{5}));
  // week, picked, won, lost, pushed, summed miss, games.
  struct Row {
    int16_t week;
    int picked, won, lost, pushed;
    double abs_error;
    int games;
  };
  const std::vector<Row> kWeeks[] = {
      // The points model starts at week 3, its first game: 47 over won and
      // 55 over lost (misses 2 + 21); week 5: game 8 no pick (0.5), game 9
      // pushed (3).
      {{3, 2, 1, 1, 0, 23.0, 2}, {4, 0, 0, 0, 0, 0.0, 0}, {5, 1, 0, 0, 1, 3.5, 2}},
      // E1 + E2: 38 under won (7); 50 over and 42 under won (1 + 8); 42
      // over pushed (5), game 8 unprojected.
      {{2, 1, 1, 0, 0, 7.0, 1},
       {3, 2, 2, 0, 0, 9.0, 2},
       {4, 0, 0, 0, 0, 0.0, 0},
       {5, 1, 0, 0, 1, 5.0, 1}},
      // The closing total: misses only (9; 3.5 + 18; 0.5 + 0).
      {{2, 0, 0, 0, 0, 9.0, 1},
       {3, 0, 0, 0, 0, 21.5, 2},
       {4, 0, 0, 0, 0, 0.0, 0},
       {5, 0, 0, 0, 0, 0.5, 2}},
  };
  ASSERT_EQ(r.methods.size(), 3u);
  for (size_t m = 0; m < 3; ++m) {
    SCOPED_TRACE(std::string(TotalsMethodName(r.methods[m].method)));
    ASSERT_EQ(r.methods[m].weeks.size(), kWeeks[m].size());
    Row season{0, 0, 0, 0, 0, 0.0, 0};
    for (size_t w = 0; w < kWeeks[m].size(); ++w) {
      const Row& e = kWeeks[m][w];
      const TotalsFigures& f = r.methods[m].weeks[w].figures;
      SCOPED_TRACE("week " + std::to_string(e.week));
      EXPECT_EQ(r.methods[m].weeks[w].week, e.week);
      EXPECT_EQ(std::tie(f.picked, f.won, f.lost, f.pushed, f.error_games),
                std::tie(e.picked, e.won, e.lost, e.pushed, e.games));
      EXPECT_DOUBLE_EQ(f.abs_error, e.abs_error);
      season = {0,        season.picked + e.picked, season.won + e.won, season.lost + e.lost,
                season.pushed + e.pushed, season.abs_error + e.abs_error, season.games + e.games};
    }
    const TotalsFigures& f = r.methods[m].season;
    EXPECT_EQ(std::tie(f.picked, f.won, f.lost, f.pushed, f.error_games),
              std::tie(season.picked, season.won, season.lost, season.pushed, season.games));
    EXPECT_DOUBLE_EQ(f.abs_error, season.abs_error);
  }
}

}  // namespace
}  // namespace predict

namespace predict {
namespace {

// Ctrl+C while the record is graded throws out of the progress callback:
// the exception comes out of the walk (its fit threads stopped and joined),
// and a later walk grades as usual.
TEST(RecordWalk, AnExceptionFromTheProgressEndsTheWalk) {
  const testing_support::RandomSeason season = AwkwardSeason(7);
  const data::TeamList teams(season.teams);
  const PointsSettings settings;
  const PointsPrior prior = NeutralPointsPrior(teams, season.games, settings);
  struct Interrupted {};
  int steps = 0;
  EXPECT_THROW(ComputeSeasonRecords(teams, season.games, prior.margin, settings.margin, prior,
                                    settings, 2,
                                    [&steps](int n, int) {
                                      ++steps;
                                      if (n == 4) {
                                        throw Interrupted{};
                                      }
                                    }),
               Interrupted);
  EXPECT_EQ(steps, 4);
  const SeasonRecords records =
      ComputeSeasonRecords(teams, season.games, prior.margin, settings.margin, prior, settings);
  EXPECT_GT(records.spread.methods[0].season.picked, 0);
}

// Week 1 has no earlier week to fit from, so a walk asked to start there
// grades from week 2, as one asked for week 2 does.
TEST(RecordWalk, AWalkFromWeekOneGradesFromWeekTwo) {
  const testing_support::RandomSeason season = AwkwardSeason(7);
  const data::TeamList teams(season.teams);
  const PointsSettings settings;
  const PointsPrior prior = NeutralPointsPrior(teams, season.games, settings);
  const auto from = [&](int16_t week) {
    return ComputeSeasonRecords(teams, season.games, prior.margin, settings.margin, prior, settings,
                                week);
  };
  const SeasonRecords one = from(1);
  const SeasonRecords two = from(2);
  EXPECT_EQ(one.spread.first_week, 2);
  ExpectSameRecord(one.spread, two.spread);
  ExpectSameRecord(one.totals, two.totals);
}

}  // namespace
}  // namespace predict

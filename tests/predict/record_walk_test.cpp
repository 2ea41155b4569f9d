#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "data/team_list.h"
#include "predict/points_model.h"
#include "predict/ridge_fit.h"
#include "predict/season_record.h"
#include "predict/totals_record.h"
#include "support/random_season.h"
#include "support/week_by_week_records.h"

namespace predict {
namespace {

void ExpectSame(const RecordFigures& a, const RecordFigures& b) {
  EXPECT_EQ(a.picked, b.picked);
  EXPECT_EQ(a.su_won, b.su_won);
  EXPECT_EQ(a.su_lost, b.su_lost);
  EXPECT_EQ(a.su_tied, b.su_tied);
  EXPECT_EQ(a.ats_won, b.ats_won);
  EXPECT_EQ(a.ats_lost, b.ats_lost);
  EXPECT_EQ(a.ats_pushed, b.ats_pushed);
  EXPECT_EQ(a.abs_error, b.abs_error);
  EXPECT_EQ(a.margin_games, b.margin_games);
  EXPECT_EQ(a.moves_known, b.moves_known);
  EXPECT_EQ(a.moved_toward, b.moved_toward);
  EXPECT_EQ(a.points_moved, b.points_moved);
}

void ExpectSame(const TotalsFigures& a, const TotalsFigures& b) {
  EXPECT_EQ(a.picked, b.picked);
  EXPECT_EQ(a.won, b.won);
  EXPECT_EQ(a.lost, b.lost);
  EXPECT_EQ(a.pushed, b.pushed);
  EXPECT_EQ(a.abs_error, b.abs_error);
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

// The walk over the weeks gives every figure of both records exactly as the
// weekly screens' own functions do, week by week.
TEST_P(RecordWalkTest, AgreesWithTheWeekByWeekRecords) {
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
  const SeasonRecord spread =
      testing_support::WeekByWeekSeasonRecord(teams, season.games, prior, margin_settings, 3);
  const TotalsRecord totals = testing_support::WeekByWeekTotalsRecord(
      teams, season.games, points_prior, points_settings, 3);
  {
    SCOPED_TRACE("both records");
    ExpectSameRecord(both.spread, spread);
    ExpectSameRecord(both.totals, totals);
  }
  {
    SCOPED_TRACE("one record alone");
    ExpectSameRecord(ComputeSeasonRecord(teams, season.games, prior, margin_settings, 3), spread);
    ExpectSameRecord(
        ComputeTotalsRecord(teams, season.games, points_prior, points_settings, 3), totals);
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

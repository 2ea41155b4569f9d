// The margin ratings, the points model's totals, the chance curves and the
// p-values against the second derivation in support/reference_fits: the
// ridge fits solved as one stacked least-squares system by QR, the curve by
// its own Newton's method, the p-values as exact binomial tails.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "data/csv_reader.h"
#include "data/season.h"
#include "predict/margin_ratings.h"
#include "predict/margin_season.h"
#include "predict/pick_chances.h"
#include "predict/points_model.h"
#include "predict/season_record.h"
#include "support/command_run.h"
#include "support/reference_fits.h"
#include "support/season_fixture.h"

namespace {

using testing_support::ReferencePrior;

// The fits are stored as floats: ratings of tens of points keep about five
// digits, well inside the tenth a screen shows.
constexpr double kPoints = 2e-3;

struct RealSeason {
  std::string name;
  std::vector<data::NameText> teams;
  std::vector<data::GameRecord> games;
  data::TeamList list;
};

// The sample (1994, no prior) and 2023 as a user makes it (unlisted
// opponents, closing lines on their games, totals).
class ReferenceFits : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    sample_ = new testing_support::TempSeason;
    sample_->CopySample();
    root_ = new testing_support::TempSeason;
    for (const std::filesystem::path& folder :
         {sample_->dir(), testing_support::Make2023Season(root_->dir())}) {
      const auto season = predict::LoadMarginSeason(data::Season::Open(folder));
      ASSERT_TRUE(season.ok()) << season.error();
      seasons_.push_back(
          {folder.filename().string(), season->teams.Names(), season->games, season->teams});
    }
  }
  static void TearDownTestSuite() {
    delete sample_;
    delete root_;
    seasons_.clear();
  }
  static testing_support::TempSeason* sample_;
  static testing_support::TempSeason* root_;
  static std::vector<RealSeason> seasons_;
};

testing_support::TempSeason* ReferenceFits::sample_ = nullptr;
testing_support::TempSeason* ReferenceFits::root_ = nullptr;
std::vector<RealSeason> ReferenceFits::seasons_;

// A prior far from the neutral one, every kind of value its own: listed
// ratings spread over -6..+6, each unlisted name its own distance from the
// shared value, a home edge of 3.5. The same values as the engine takes them.
struct UnevenPrior {
  ReferencePrior reference;
  predict::MarginPrior margin;
  predict::PointsPrior points;
  ReferencePrior reference_pace;
};

UnevenPrior MakeUnevenPrior(const RealSeason& s) {
  UnevenPrior p;
  const predict::PointsSettings settings;
  p.points = predict::NeutralPointsPrior(s.list, s.games, settings);
  p.margin = p.points.margin;
  p.margin.others = -18.0f;
  p.margin.home_edge = 3.5f;
  p.points.others_pace = 4.0f;
  for (size_t t = 0; t < p.margin.rating.size(); ++t) {
    p.margin.rating[t] = static_cast<float>(static_cast<int>(t % 13) - 6);
    p.points.pace[t] = static_cast<float>(static_cast<int>(t % 7) - 3) * 1.5f;
  }
  for (size_t u = 0; u < p.margin.unlisted.size(); ++u) {
    p.margin.unlisted[u].value = -30.0f + static_cast<float>(u % 5) * 3.0f;
    p.points.unlisted_pace[u].value = static_cast<float>(u % 3) * 2.0f - 2.0f;
  }
  p.points.margin = p.margin;
  p.reference.others = p.margin.others;
  p.reference.home_edge = p.margin.home_edge;
  p.reference_pace.others = p.points.others_pace;
  p.reference.listed.assign(p.margin.rating.begin(), p.margin.rating.end());
  p.reference_pace.listed.assign(p.points.pace.begin(), p.points.pace.end());
  for (size_t u = 0; u < p.margin.unlisted.size(); ++u) {
    p.reference.unlisted[std::string(p.margin.unlisted[u].name.view())] =
        p.margin.unlisted[u].value;
    p.reference_pace.unlisted[std::string(p.points.unlisted_pace[u].name.view())] =
        p.points.unlisted_pace[u].value;
  }
  return p;
}

// Every value of the engine's margin ratings and points model before
// `week`, and the projected margin and total of every game of the season
// from them, against the reference fits.
void ExpectSameFits(const RealSeason& s,
                    int16_t week,
                    const predict::PointsPrior& prior,
                    const ReferencePrior& margin_prior,
                    const ReferencePrior& pace_prior) {
  SCOPED_TRACE(s.name + " week " + std::to_string(week));
  const predict::PointsSettings settings;
  const predict::PointsModel model =
      predict::FitPointsModel(s.list, s.games, week, prior, settings);
  const predict::MarginRatings& engine = model.margins;
  const testing_support::ReferenceValues ratings =
      testing_support::ReferenceMarginRatings(s.teams, s.games, week, margin_prior);
  const testing_support::ReferenceValues paces =
      testing_support::ReferencePaces(s.teams, s.games, week, pace_prior);
  EXPECT_EQ(engine.games_fitted, ratings.games);
  EXPECT_EQ(model.totals_fitted, paces.games);
  EXPECT_NEAR(engine.home_edge, ratings.level, kPoints);
  EXPECT_NEAR(engine.others, ratings.others, kPoints);
  for (size_t t = 0; t < s.teams.size(); ++t) {
    EXPECT_NEAR(engine.rating[t], ratings.listed[t], kPoints) << "entry " << t + 1;
    EXPECT_NEAR(model.pace[t], paces.listed[t], kPoints) << "entry " << t + 1;
  }
  for (const predict::UnlistedValue& u : engine.unlisted) {
    const std::string name(u.name.view());
    if (ratings.unlisted.count(name) > 0) {
      EXPECT_NEAR(u.value, ratings.unlisted.at(name), kPoints) << name;
    }
  }
  int projected = 0;
  for (const data::GameRecord& g : s.games) {
    const predict::ScoreForecast f = predict::ForecastScore(model, s.list, g);
    EXPECT_NEAR(predict::ProjectedMargin(engine, s.list, g),
                testing_support::ReferenceMargin(ratings, s.teams, margin_prior, g), kPoints)
        << "week " << g.Week << " " << g.Team1.view() << " - " << g.Team2.view();
    // The total adds two paces and two mean points of about 25 in floats.
    EXPECT_NEAR(f.total, testing_support::ReferenceTotal(paces, s.teams, pace_prior, g), 2e-2)
        << "week " << g.Week << " " << g.Team1.view() << " - " << g.Team2.view();
    ++projected;
  }
  EXPECT_GT(projected, 500);
}

TEST_F(ReferenceFits, MarginRatingsAndTotalsAgreeWithTheNeutralPrior) {
  for (const RealSeason& s : seasons_) {
    const predict::PointsPrior prior =
        predict::NeutralPointsPrior(s.list, s.games, predict::PointsSettings{});
    for (int16_t week : {int16_t{2}, int16_t{6}, int16_t{12}, predict::kFinalRatings}) {
      ExpectSameFits(s, week, prior, testing_support::NeutralMarginPrior(s.teams.size()),
                     testing_support::NeutralPacePrior(s.teams.size()));
    }
  }
}

TEST_F(ReferenceFits, MarginRatingsAndTotalsAgreeWithAnUnevenPrior) {
  for (const RealSeason& s : seasons_) {
    const UnevenPrior p = MakeUnevenPrior(s);
    for (int16_t week : {int16_t{1}, int16_t{5}, predict::kFinalRatings}) {
      ExpectSameFits(s, week, p.points, p.reference, p.reference_pace);
    }
  }
}

// 2023 has opponents outside the team list with closing lines: both enter
// the fit, so leaving either out moves the ratings.
TEST_F(ReferenceFits, TheSeasonsHoldWhatTheFitsMustWeigh) {
  const RealSeason& modern = seasons_.back();
  int unlisted_lined = 0;
  for (const data::GameRecord& g : modern.games) {
    const bool unlisted = testing_support::EntryOf(modern.teams, g.Team1) == 0 ||
                          testing_support::EntryOf(modern.teams, g.Team2) == 0;
    unlisted_lined += unlisted && !g.NoLine && g.Score1 + g.Score2 > 0 ? 1 : 0;
  }
  EXPECT_GT(unlisted_lined, 50);
  const auto final_ratings = testing_support::ReferenceMarginRatings(
      modern.teams, modern.games, predict::kFinalRatings,
      testing_support::NeutralMarginPrior(modern.teams.size()));
  testing_support::ReferenceRules without_lines;
  without_lines.line_weight = 0.0;
  const auto unlined = testing_support::ReferenceMarginRatings(
      modern.teams, modern.games, predict::kFinalRatings,
      testing_support::NeutralMarginPrior(modern.teams.size()), without_lines);
  EXPECT_GT(std::fabs(final_ratings.others - unlined.others), 0.5);
}

// The chance curve from a set of graded picks whose cover rate rises with
// the edge, some of them faded; the ridge holds a short record near a coin.
TEST(ReferenceChances, TheCurveAgreesWithTheEngineAtEveryEdge) {
  std::vector<predict::GradedPick> picks;
  std::vector<testing_support::ReferencePick> reference;
  for (int k = 0; k < 240; ++k) {
    const float edge = static_cast<float>((k * 37) % 200) / 10.0f;  // 0.0 .. 19.9
    // Covered more often at larger edges: the k-th pick covers when a fixed
    // sequence falls below a share that grows with the edge.
    const bool covered = static_cast<double>((k * 61) % 100) < 40.0 + 1.5 * edge;
    const double weight = k % 4 == 0 ? 0.6 : 1.0;
    picks.push_back({edge, covered, weight});
    reference.push_back({edge, covered, weight});
  }
  for (double ridge : {predict::kAgainstTheNumberRidgePicks, predict::kStraightUpRidgePicks, 0.0}) {
    SCOPED_TRACE("ridge " + std::to_string(ridge));
    const predict::ChanceCurve engine = predict::ChanceCurve::Fit(picks, ridge);
    const testing_support::ReferenceCurve curve =
        testing_support::ReferenceChanceCurve(reference, ridge);
    EXPECT_GT(curve.slope, 0.0L);
    for (float edge : {0.0f, 2.5f, 7.0f, 19.9f, 30.0f, -3.0f}) {
      EXPECT_NEAR(engine.At(edge), curve.At(edge), 1e-9) << "edge " << edge;
    }
  }
  // No pick: a coin at every edge.
  EXPECT_EQ(testing_support::ReferenceChanceCurve({}, 400.0).At(5.0), 0.5);
  EXPECT_EQ(predict::ChanceCurve::Fit({}, 400.0).At(5.0f), 0.5);
}

// The p-values: a few tails small enough to count by hand, then the
// engine against the exact tail from a short record to a long one.
TEST(ReferencePValues, TheEngineGivesTheExactBinomialTail) {
  constexpr long double kBreakEven = 11.0L / 21.0L;
  // Coin: 3-0 is 1/8, 2-1 is (3 + 1)/8; at break-even 1-0 is 11/21.
  EXPECT_NEAR(static_cast<double>(testing_support::ReferenceTail(3, 0, 0.5L)), 0.125, 1e-15);
  EXPECT_NEAR(static_cast<double>(testing_support::ReferenceTail(2, 1, 0.5L)), 0.5, 1e-15);
  EXPECT_NEAR(static_cast<double>(testing_support::ReferenceTail(1, 0, kBreakEven)), 11.0 / 21.0,
              1e-15);
  EXPECT_NEAR(static_cast<double>(testing_support::ReferenceTail(0, 4, kBreakEven)), 1.0, 1e-15);
  struct Case {
    int won, lost;
  };
  for (const Case& c : {Case{1, 0}, Case{0, 3}, Case{5, 5}, Case{12, 4}, Case{212, 182},
                        Case{202, 192}, Case{182, 212}, Case{600, 500}, Case{1500, 1300}}) {
    SCOPED_TRACE(std::to_string(c.won) + "-" + std::to_string(c.lost));
    EXPECT_NEAR(predict::SpreadPValue(c.won, c.lost),
                static_cast<double>(testing_support::ReferenceTail(c.won, c.lost, 0.5L)), 1e-9);
    EXPECT_NEAR(predict::BreakEvenPValue(c.won, c.lost),
                static_cast<double>(testing_support::ReferenceTail(c.won, c.lost, kBreakEven)),
                1e-9);
  }
}

// The season record's report on the sample: both p-values of every season
// row with a decided pick, against the exact tails of the row's own record.
TEST(ReferencePValues, TheSampleReportGivesTheExactTails) {
  testing_support::TempSeason season;
  season.CopySample();
  const testing_support::CommandRun csv = testing_support::RunCli(
      {"report", "season-record", "--format", "csv", "--season", season.dir().string()});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto table = data::ReadCsvTable(csv.out);
  ASSERT_TRUE(table.ok()) << table.error();
  const int season_row = table->Column("season");
  const int won = table->Column("ats_won");
  const int lost = table->Column("ats_lost");
  const int break_even = table->Column("p_break_even");
  const int coin = table->Column("p_coin");
  ASSERT_TRUE(season_row >= 0 && won >= 0 && lost >= 0 && break_even >= 0 && coin >= 0);
  int checked = 0;
  for (const data::CsvRow& row : table->rows) {
    const std::vector<std::string>& f = row.fields;
    if (f[season_row] != "true" || f[break_even].empty()) {
      continue;
    }
    const int w = std::stoi(f[won]);
    const int l = std::stoi(f[lost]);
    SCOPED_TRACE(std::to_string(w) + "-" + std::to_string(l));
    // Shown to three places.
    EXPECT_NEAR(std::stod(f[break_even]),
                static_cast<double>(testing_support::ReferenceTail(w, l, 11.0L / 21.0L)), 5.01e-4);
    EXPECT_NEAR(std::stod(f[coin]), static_cast<double>(testing_support::ReferenceTail(w, l, 0.5L)),
                5.01e-4);
    ++checked;
  }
  EXPECT_EQ(checked, 3);  // QUICK/Winners, Power Picks, Margin Picks; no totals on the sample
}

}  // namespace

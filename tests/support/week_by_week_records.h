#pragma once

// The season and over/under records graded by hand, the rules written out
// from their definitions and none of the engine's grading code called: which
// games are graded, each method's pick against the line, straight up and
// against the total, and the win, loss and push counting are all done here.
// What a method projects of a game is the one input taken from the program
// (the score projection's E1 and E2, the power picks' ratings, the margin
// ratings' projected margin, the points model's total), so the records check
// the grading, not the fits.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "data/records.h"
#include "data/team_list.h"
#include "predict/margin_ratings.h"
#include "predict/points_model.h"
#include "predict/season_record.h"
#include "predict/totals_record.h"

namespace testing_support {

// What every method projects of one game, from the games before it.
struct GameProjections {
  std::optional<std::pair<float, float>> score;  // E1, E2; none when nothing is projected
  float power1 = 0.0f, power2 = 0.0f;  // both teams' power pick ratings, 0 for an unrated team
  float margin = 0.0f;                 // the margin ratings' projected margin of Team1
  std::optional<float> model_total;    // the points model's total; none before it is fitted
};

// The projections of every record (indexed as `games`) of weeks 2-16 as the
// weekly screens make them: QUICK Predict's match-up sheet, Power Picks'
// ratings, Margin Picks and Total Picks, each fitted afresh for the week.
std::vector<GameProjections> WeeklyScreenProjections(
    const data::TeamList& teams,
    const std::vector<data::GameRecord>& games,
    const predict::MarginPrior& prior,
    const predict::MarginSettings& settings,
    const predict::PointsPrior& points_prior,
    const predict::PointsSettings& points_settings);

// The records graded by hand from `games` and what each method projected of
// each of them (`projections[i]` for `games[i]`).
predict::SeasonRecord HandGradedSeasonRecord(const std::vector<data::GameRecord>& games,
                                             const std::vector<GameProjections>& projections,
                                             int16_t from_week = 2);
// The games of `week` (indexes into `games`) that the season record grades.
std::vector<size_t> HandGradedGames(const std::vector<data::GameRecord>& games,
                                    const std::vector<GameProjections>& projections,
                                    int16_t week);
predict::TotalsRecord HandGradedTotalsRecord(const std::vector<data::GameRecord>& games,
                                             const std::vector<GameProjections>& projections,
                                             int16_t from_week = 2);

}  // namespace testing_support

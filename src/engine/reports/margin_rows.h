#pragma once

// The margin ratings' and the points model's reports as typed rows
// (report_table.h), with the figures in the pictures their screens show
// them in: the margin picks of a week, the ratings table, the over/under
// picks of a week and the season record.

#include <cstdint>
#include <optional>
#include <vector>

#include "data/team_list.h"
#include "predict/margin_picks.h"
#include "predict/margin_ratings.h"
#include "predict/pick_chances.h"
#include "predict/pick_value.h"
#include "predict/season_record.h"
#include "predict/total_picks.h"
#include "predict/week_board.h"
#include "reports/report_table.h"

namespace reports {

// The margin picks of `week`, largest edge first: each game from Team1's
// side (its line and projected margin), the spread and straight-up picks,
// the chances `chances` give them (cover_probability, win_probability),
// the spread pick's value at its price (pick_value.h: price, price_stored,
// fair_price, expected_value, probability_edge, suggested_stake, staked
// from `basis`) and the moneyline pick with its value (moneyline_...),
// where the game stores moneylines that a side's chance beats. The
// bankroll staked from is a summary figure.
ReportTable MarginPicksTable(int16_t week,
                             const std::vector<predict::MarginPick>& picks,
                             const predict::ChanceCurves& chances,
                             const predict::StakeBasis& basis);

// The ratings table of `ratings`, fitted before `before_week` (none: the
// final ones): the listed teams ranked, then the unlisted opponents that
// have played, best first, without a rank (`listed` no: they are not in
// the listed teams' ranking); the home edge, the unlisted opponents' shared
// rating, the games fitted and whether last season's prior was used are
// summary figures. `prior`: each listed team's rating from last season
// (kept in part), empty for a team without one and for the unlisted rows.
ReportTable MarginRatingsTable(const data::TeamList& teams,
                               const predict::MarginRatings& ratings,
                               const predict::MarginPrior& prior,
                               std::optional<int16_t> before_week);

// The over/under picks of `week`, with the chance of each pick
// (over_under_probability) and its value at its price, as the margin
// picks' spread pick has it.
ReportTable TotalPicksTable(int16_t week,
                            const std::vector<predict::TotalPick>& picks,
                            const predict::ChanceCurves& chances,
                            const predict::StakeBasis& basis);

// Every method's record: for each spread method (`record` "spread") and each
// over/under row ("over_under"), one row per week and then its season row
// (`season` true). A figure a method does not have (straight up for a
// spread-only method, the share of a week without a decided pick) is
// empty. The weeks graded and the games every row is graded on are summary
// figures.
ReportTable SeasonRecordTable(const predict::SeasonRecords& records,
                              std::optional<int16_t> from_week);

// Every method's picks cut by the size of their edge (0-3, 3-6, 6-10, 10+):
// one row a method, kind ("ats", "su" by projected margin or the closing
// line's spread, "ou") and band, with the record and the units at -110 of
// the spread and over/under kinds. `listed_only` is an option of the table.
ReportTable EdgeCutTable(const predict::SeasonRecords& records,
                         std::optional<int16_t> from_week,
                         bool listed_only);

// The week board of `board.week`, one row a game in record order: both
// teams with their sites ("HOME", "AWAY", "NEUT", "BOWL" from each side),
// Team1's opening and closing line, the closing total, the margin pick's
// spread pick and the points model's over/under pick, each with its edge,
// chance, price (the stored one, else -110), fair price, expected value a
// unit and suggested stake, and the bets on the game. The bankroll the
// stakes come from and when the week was frozen (empty: never) are summary
// figures; a week without games has the notice "Week N has no games".
ReportTable WeekBoardTable(const predict::WeekBoard& board);

}  // namespace reports

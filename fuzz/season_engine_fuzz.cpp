// Runs the season engine, every computation the screens show, on games and
// teams decoded from arbitrary bytes: ratings, projections, picks, tallies,
// sheets and the ranking sort. The sanitizers catch any read outside a table,
// any overflow and any float that cannot become an integer; the sort must
// leave comparable ratings in descending order.
//
// Input: the week (1 byte), the game file length (2), the game file bytes,
// then the team file bytes.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "data/records.h"
#include "data/team_list.h"
#include "data/week_table.h"
#include "fuzz_support.h"
#include "predict/power_picks.h"
#include "predict/power_rating.h"
#include "predict/projection.h"
#include "predict/week_picks.h"
#include "reports/rating_sort.h"
#include "reports/team_report.h"
#include "reports/trend_tally.h"
#include "teams/match_ups.h"
#include "teams/team_sheet.h"

namespace {

template <typename Record, size_t kSize, typename Decode>
std::vector<Record> DecodeAll(const std::vector<uint8_t>& bytes, Decode decode) {
  std::vector<Record> records;
  for (size_t at = 0; at + kSize <= bytes.size(); at += kSize) {
    records.push_back(decode(std::span<const uint8_t, kSize>(bytes.data() + at, kSize)));
  }
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::InputReader in({data, size});
  // Weeks 0 to 17 as the selectors hand them, and now and then any week.
  const uint8_t week_byte = in.Byte();
  const auto week = static_cast<int16_t>(week_byte < 200 ? week_byte % 18 : week_byte * 131);
  const size_t game_len = in.U16() % (in.Left() + 1);
  const auto games =
      DecodeAll<data::GameRecord, data::kGameRecordSize>(in.Take(game_len), &data::DecodeGame);
  const auto team_records =
      DecodeAll<data::TeamRecord, data::kTeamRecordSize>(in.Take(in.Left()), &data::DecodeTeam);
  const data::TeamList teams(team_records);
  const auto week_games = data::LoadWeekTable(games, week);

  const auto base = predict::ComputeBaseRatings(teams, games);
  const auto super = predict::ComputeSuperRatings(teams, games, base);
  (void)predict::TallyPoints(teams, games, week);
  (void)predict::SumOpponents(teams, games, super, week);

  const auto pick_ratings = predict::ComputePickRatings(teams, games, week);
  const auto picks = predict::MakePowerPicks(teams, pick_ratings.PickRating, week_games);
  (void)predict::TallyPowerPicks(picks);
  (void)predict::QuickPicks(games, week, week_games);
  (void)predict::TallyCheck(predict::CheckPicks(games, week, week_games));

  for (size_t i = 0; i < week_games.size() && i < 4; ++i) {
    const data::GameRecord& game = week_games[i].game;
    (void)predict::MakeWinnerSheet(games, week, game);
    (void)teams::BuildMatchUp(games, game.Team1, game.Team2, week);
    (void)teams::SeasonTotals(teams::BuildTeamSheet(games, game.Team1));
  }

  (void)reports::TallyTeamReport(teams, games);
  (void)reports::TallyFavoriteVsUnderdog(games, week);
  (void)reports::TallyHomeVsAway(games, week);
  (void)reports::TallyLineRange(games, -7.0f, -3.5f);
  (void)reports::TallyConferences(games);

  std::vector<reports::RankingEntry> ranking;
  for (int t = 1; t <= teams.size(); ++t) {
    ranking.push_back({super[static_cast<size_t>(t - 1)], teams.Name(t)});
  }
  bool comparable = true;
  for (const auto& entry : ranking) {
    comparable = comparable && !std::isnan(entry.rating);
  }
  reports::SortByRating(ranking);
  // A NaN rating compares false either way, so only a table without one has
  // an order to check.
  for (size_t i = 1; comparable && i < ranking.size(); ++i) {
    if (ranking[i - 1].rating < ranking[i].rating) {
      std::abort();
    }
  }
  return 0;
}

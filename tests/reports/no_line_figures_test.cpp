// A game without a line is no pick'em: every figure against the spread
// leaves it out, while it still counts straight up. The sample season's
// totals are checked against a count made here from the CSV file itself.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/game_info.h"
#include "data/team_list.h"
#include "data/week_table.h"
#include "predict/power_picks.h"
#include "predict/projection.h"
#include "predict/week_picks.h"
#include "reports/team_report.h"
#include "reports/trend_tally.h"
#include "support/season_fixture.h"
#include "teams/match_ups.h"
#include "teams/team_sheet.h"

namespace reports {
namespace {

using testing_support::GameFields;
using testing_support::MakeGame;
using testing_support::Name;

data::GameRecord Game(GameFields fields, bool no_line = false) {
  data::GameRecord g = MakeGame(fields);
  g.NoLine = no_line;
  return g;
}

// Week 1: a lined game (Army covers), a game without a line (Rice wins),
// a pick'em (Utah wins, and covers). Week 2 projects one game of each kind.
const std::vector<data::GameRecord> kGames = {
    Game({.week = 1,
          .team1 = "Army",
          .score1 = 30,
          .team2 = "Navy",
          .score2 = 10,
          .line = -7.0f,
          .conf1 = 1,
          .conf2 = 2}),
    Game({.week = 1,
          .team1 = "Rice",
          .score1 = 20,
          .team2 = "Duke",
          .score2 = 17,
          .conf1 = 3,
          .conf2 = 4},
         true),
    Game({.week = 1,
          .team1 = "Utah",
          .score1 = 21,
          .team2 = "Iowa",
          .score2 = 20,
          .conf1 = 5,
          .conf2 = 6}),
    Game({.week = 2, .team1 = "Army", .team2 = "Navy", .line = -3.0f}),
    Game({.week = 2, .team1 = "Rice", .team2 = "Duke"}, true),
    Game({.week = 2, .team1 = "Utah", .team2 = "Iowa"}),
};

TEST(NoLineFiguresTest, EverySpreadFigureLeavesTheGameOut) {
  const TrendTally fav = TallyFavoriteVsUnderdog(kGames, kAllGames);
  EXPECT_EQ(fav.games, 3);
  EXPECT_EQ(fav.side_a_wins, 3) << "straight up every game counts";
  EXPECT_EQ(fav.spread_games, 2);
  EXPECT_EQ(fav.side_a_covers, 2);
  EXPECT_EQ(fav.side_b_covers + fav.pushes, 0);
  const TrendTally home = TallyHomeVsAway(kGames, kAllGames);
  EXPECT_EQ(home.games, 3);
  EXPECT_EQ(home.spread_games, 2);
  EXPECT_EQ(TallyLineRange(kGames, 0.0f, 0.0f).games, 1) << "only the pick'em has line 0";

  const auto conferences = TallyConferences(kGames);
  EXPECT_EQ(conferences[2].su_wins, 1);  // Rice
  EXPECT_EQ(conferences[2].ats_wins + conferences[2].ats_losses + conferences[2].ats_pushes, 0);
  EXPECT_EQ(conferences[4].ats_wins, 1);  // Utah's pick'em

  const data::TeamList teams(std::vector<data::NameText>{Name("Army"), Name("Navy"), Name("Rice"),
                                                         Name("Duke"), Name("Utah"), Name("Iowa")});
  const auto report = TallyTeamReport(teams, kGames);
  EXPECT_EQ(report[2].SuWins, 1);
  EXPECT_EQ(report[2].AtsWins + report[2].AtsLosses + report[2].AtsPushes, 0);
  EXPECT_EQ(report[4].AtsWins, 1);

  const teams::TeamSheet sheet = teams::BuildTeamSheet(kGames, Name("Rice"));
  ASSERT_EQ(sheet.entries.size(), 2u);
  EXPECT_EQ(teams::StraightUpResult(sheet.entries[0]), predict::Settled::kWin);
  EXPECT_EQ(teams::SpreadResult(sheet.entries[0]), predict::Settled::kNone);
  const auto totals = teams::SeasonTotals(sheet);
  EXPECT_EQ(totals[0].count, 2);
  EXPECT_EQ(totals[0].ats_wins + totals[0].ats_losses + totals[0].ats_pushes, 0);
  EXPECT_EQ(totals[5].count + totals[6].count, 0) << "no favourite and no underdog";

  const teams::MatchUp match = teams::BuildMatchUp(kGames, Name("Rice"), Name("Duke"), 2);
  ASSERT_EQ(match.left.size(), 1u);
  EXPECT_TRUE(match.left[0].HistNoLine);

  const auto week2 = data::LoadWeekTable(kGames, 2);
  const auto quick = predict::QuickPicks(kGames, 2, week2);
  ASSERT_EQ(quick.size(), 2u) << "the game without a line takes no row";
  EXPECT_EQ(quick[0].pick, Name("Army"));
  EXPECT_EQ(quick[1].pick, Name("Utah"));
  EXPECT_EQ(predict::CheckPicks(kGames, 2, week2).size(), 2u);

  const predict::EarlierGames earlier(kGames, 2, {Name("Rice"), Name("Duke")});
  const predict::TeamTally rice = earlier.Tally(Name("Rice"), kGames[4].Surface);
  EXPECT_EQ(rice.SuWins, 1);
  EXPECT_EQ(rice.AtsWins + rice.AtsLosses + rice.AtsPushes, 0);
  EXPECT_EQ(predict::MakeWinnerSheet(kGames, 2, kGames[4]).ats_winner, std::string(15, ' '));
  EXPECT_NE(predict::MakeWinnerSheet(kGames, 2, kGames[3]).ats_winner, std::string(15, ' '));

  const std::vector<float> ratings = {100.0f, 100.0f, 100.0f, 100.0f, 110.0f, 100.0f};
  const auto picks = predict::MakePowerPicks(teams, ratings, week2);
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_EQ(picks[0].PickTeam, Name("Navy"));
  EXPECT_EQ(picks[1].PickTeam, Name("Utah"));
}

// The counts of the season's CSV file read here, independently of the
// converter: favourite against underdog and home against away, straight up
// over every played game and against the spread over those with a line.
struct CsvCounts {
  int games = 0, su[3] = {}, spread_games = 0, ats[3] = {};
};

void CountGame(CsvCounts& c, int a_score, int b_score, const std::string& line, bool a_gives) {
  c.games += 1;
  c.su[a_score > b_score ? 0 : a_score < b_score ? 1 : 2] += 1;
  if (line.empty()) {
    return;
  }
  c.spread_games += 1;
  // The CSV line is from the first team's side; the favourite's side is
  // the negative one.
  const double first_line = std::stod(line);
  const double a_line = a_gives ? -std::abs(first_line) : first_line;
  const double settled = a_score + a_line;
  c.ats[settled > b_score ? 0 : settled < b_score ? 1 : 2] += 1;
}

TEST(NoLineFiguresTest, SampleSeasonTotalsMatchACountOfTheCsvFile) {
  std::ifstream in(std::string(VARSITRON_SOURCE_DIR) + "/data/season1994_games.csv");
  ASSERT_TRUE(in);
  std::string row;
  std::getline(in, row);
  CsvCounts favourite, home;
  while (std::getline(in, row)) {
    std::vector<std::string> f;
    std::stringstream fields(row);
    for (std::string field; std::getline(fields, field, ',');) {
      f.push_back(field);
    }
    ASSERT_EQ(f.size(), 9u) << row;
    const int first = std::stoi(f[5]);
    const int second = std::stoi(f[6]);
    if (first + second <= 0) {
      continue;
    }
    const std::string& line = f[7];
    const bool second_favoured = !line.empty() && std::stod(line) > 0;
    if (second_favoured) {
      CountGame(favourite, second, first, line, true);
    } else {
      CountGame(favourite, first, second, line, false);
    }
    if (f[4] == "HOME") {
      CountGame(home, first, second, line, false);
    }
  }
  auto games = data::ReadSeasonGames(data::Season::Open(VARSITRON_SAMPLE_DIR));
  ASSERT_TRUE(games) << games.error();
  const struct {
    const char* name;
    TrendTally tally;
    CsvCounts want;
  } kCases[] = {{"favourite vs underdog", TallyFavoriteVsUnderdog(*games, kAllGames), favourite},
                {"home vs away", TallyHomeVsAway(*games, kAllGames), home}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.tally.games, c.want.games);
    EXPECT_EQ(c.tally.side_a_wins, c.want.su[0]);
    EXPECT_EQ(c.tally.side_b_wins, c.want.su[1]);
    EXPECT_EQ(c.tally.ties, c.want.su[2]);
    EXPECT_EQ(c.tally.spread_games, c.want.spread_games);
    EXPECT_EQ(c.tally.side_a_covers, c.want.ats[0]);
    EXPECT_EQ(c.tally.side_b_covers, c.want.ats[1]);
    EXPECT_EQ(c.tally.pushes, c.want.ats[2]);
  }
  // The figures the screens show: 202-245-4 for the favourites (270-262-5
  // while the 86 games without a line were graded as pick'ems).
  EXPECT_EQ(favourite.ats[0], 202);
  EXPECT_EQ(favourite.ats[1], 245);
  EXPECT_EQ(favourite.ats[2], 4);
}

}  // namespace
}  // namespace reports

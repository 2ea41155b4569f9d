#include "reports/team_report.h"

#include "predict/settlement.h"

namespace reports {

namespace {

// Adds one side of a game, played or not, to the team's records.
// A game without a line counts straight up only.
void AddSide(TeamReportLine& line,
             int16_t score,
             int16_t opponent_score,
             float team_line,
             bool no_line) {
  predict::CountOutcome(predict::StraightUp(score, opponent_score), line.SuWins, line.SuLosses,
                        line.SuTies);
  if (!no_line) {
    predict::CountOutcome(predict::Settle(score, opponent_score, team_line), line.AtsWins,
                          line.AtsLosses, line.AtsPushes);
  }
}

}  // namespace

std::vector<TeamReportLine> TallyTeamReport(const data::TeamList& teams,
                                            const std::vector<data::GameRecord>& games,
                                            const predict::Progress& progress) {
  // Games played, points and the base rating are the power rating's own.
  const data::GameSides sides = teams.FindTeams(games);
  const std::vector<predict::TeamTotals> totals =
      predict::ComputeBaseRatings(teams, games, sides, progress);
  std::vector<TeamReportLine> lines(totals.size());
  for (size_t t = 0; t < totals.size(); ++t) {
    lines[t].totals = totals[t];
  }
  for (size_t r = 0; r < games.size(); ++r) {
    const data::GameRecord& game = games[r];
    const auto [i, j] = sides[r];
    if (i > 0) {
      AddSide(lines[static_cast<size_t>(i - 1)], game.Score1, game.Score2, game.Line, game.NoLine);
    }
    if (j > 0) {
      AddSide(lines[static_cast<size_t>(j - 1)], game.Score2, game.Score1,
              predict::OpponentLine(game.Line), game.NoLine);
    }
  }
  return lines;
}

}  // namespace reports

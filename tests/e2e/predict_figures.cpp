// Prints the prediction engine's figures for one week of a season folder, in
// the formats of the screens, for the end-to-end test to find on the screen:
//   sheet|<Team1>|<Team2>|<power1>|<power2>|<E1>|<E2>|<S.U. winner>|<A.T.S. winner>
// for the week's first game, then one line per power pick:
//   pick|<PickTeam>|<PickOpponent>|<PickLine>|<PickMargin>|<PickResult>
// and the number of power picks: picks|<M>.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/game_info.h"
#include "data/season_files.h"
#include "data/team_list.h"
#include "data/week_table.h"
#include "predict/power_picks.h"
#include "predict/predict_screens.h"
#include "predict/projection.h"
#include "shell/number_format.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: predict_figures SEASON_FOLDER WEEK\n");
    return 2;
  }
  const auto week = static_cast<int16_t>(std::atoi(argv[2]));
  const data::Season season = data::Season::Open(argv[1]);
  const auto games = data::ReadSeasonGames(season);
  const auto teams = season.ReadTeams();
  if (!games.ok() || !teams.ok()) {
    std::fprintf(stderr, "%s\n", (games.ok() ? teams.error() : games.error()).c_str());
    return 1;
  }
  const std::vector<data::WeekGame> week_games = data::LoadWeekTable(*games, week);
  if (week_games.empty()) {
    std::fprintf(stderr, "week %d has no games\n", week);
    return 1;
  }
  using shell::Picture;
  const data::GameRecord& first = week_games.front().game;
  const predict::WinnerSheet sheet = predict::MakeWinnerSheet(*games, week, first);
  std::printf("sheet|%s|%s|%s|%s|%s|%s|%s|%s\n", first.Team1.str().c_str(),
              first.Team2.str().c_str(), Picture(sheet.power1, "###.#").c_str(),
              Picture(sheet.power2, "###.#").c_str(), Picture(sheet.projection.E1, "##.##").c_str(),
              Picture(sheet.projection.E2, "##.##").c_str(), sheet.su_winner.c_str(),
              sheet.ats_winner.c_str());
  const data::TeamList list(*teams);
  const predict::PickRatings ratings = predict::ComputePickRatings(list, *games, week);
  const std::vector<predict::PowerPick> picks =
      predict::MakePowerPicks(list, ratings.PickRating, week_games);
  for (const predict::PowerPick& p : picks) {
    std::printf("pick|%s|%s|%s|%s|%s\n", p.PickTeam.str().c_str(), p.PickOpponent.str().c_str(),
                shell::PlainNumber(p.PickLine).c_str(), Picture(p.PickMargin, "##.##").c_str(),
                std::string(predict::PowerResultText(p.PickResult)).c_str());
  }
  std::printf("picks|%zu\n", picks.size());
  return 0;
}

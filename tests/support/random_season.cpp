/*
 * Builds a team list first and then game records from one seeded generator. Every draw takes the
 * next number of the sequence, so adding, removing or reordering a draw changes everything after
 * it for the same seed. One builder picks game names by position in the finished list, the other
 * from a separate table of names that the list repeats unevenly.
 */
#include "support/random_season.h"

#include <random>
#include <string>

namespace testing_support {

RandomSeason MakeRandomSeason(uint32_t seed, int team_count, int game_count) {
  std::mt19937 rng(seed);
  // Gives 0 to n - 1; n must be above zero. The raw mt19937 sequence is the same in every standard
  // library, which the standard's distributions do not promise.
  auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  RandomSeason season;
  for (int t = 0; t < team_count; ++t) {
    season.teams.push_back(data::NameText::From("TEAM " + std::to_string(t)));
  }
  // One name in twenty stands twice in the list.
  for (int t = 0; t < team_count / 20; ++t) {
    const int from = below(team_count);
    const int to = below(team_count);
    // Both positions are drawn freely and may coincide, so the count is an upper limit: 40 teams
    // get at most two copies, and fewer than 20 get none.
    season.teams[static_cast<size_t>(to)] = season.teams[static_cast<size_t>(from)];
  }
  // The last few entries are never scheduled; some games name unlisted teams.
  const int scheduled = team_count > 4 ? team_count - 2 : team_count;
  // Entries past `scheduled` are not picked by position, but a name copied there from an earlier
  // entry can still appear in games.
  auto pick_name = [&]() {
    if (below(50) == 0) {
      return data::NameText::From("OUTSIDER " + std::to_string(below(5)));
    }
    return season.teams[static_cast<size_t>(below(scheduled))];
  };
  const char* const kSurfaces[] = {"NAT", "ART", "TUR"};
  for (int g = 0; g < game_count; ++g) {
    data::GameRecord game;
    game.Season = 94;
    game.Week = static_cast<int16_t>(1 + below(16));
    game.Site = data::SiteText::From(below(2) == 0 ? "HOME" : "AWAY");
    game.Team1 = pick_name();
    // Drawn independently of the first name, so a team can meet itself.
    game.Team2 = pick_name();
    game.Conf1 = static_cast<int16_t>(below(4));
    game.Conf2 = static_cast<int16_t>(below(4));
    // Half-point steps from -15 to 15: a draw of 0 gives -30 / 2, a draw of 60 gives 30 / 2.
    game.Line = static_cast<float>(below(61) - 30) / 2.0f;
    game.Surface = data::SurfaceText::From(kSurfaces[below(3)]);
    switch (below(6)) {
      case 0:  // not yet played
        break;
      case 1:  // a shutout, played
        game.Score1 = static_cast<int16_t>(below(50));
        break;
      default:
        game.Score1 = static_cast<int16_t>(below(60));
        game.Score2 = static_cast<int16_t>(below(60));
        break;
    }
    season.games.push_back(game);
  }
  return season;
}

RandomSeason MakeCrowdedSeason(uint32_t seed, int name_count, int entry_count, int game_count) {
  std::mt19937 rng(seed);
  auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  std::vector<data::NameText> names;
  for (int t = 0; t < name_count; ++t) {
    names.push_back(data::NameText::From("CROWD " + std::to_string(t)));
  }
  RandomSeason season;
  for (int e = 0; e < entry_count; ++e) {
    // Half on the first name, a quarter on the second, and so on.
    int name = 0;
    // The last name takes whatever is left: three names get about 1/2, 1/4 and 1/4 of the entries.
    while (name + 1 < name_count && below(2) == 0) {
      ++name;
    }
    season.teams.push_back(names[static_cast<size_t>(name)]);
  }
  auto pick_name = [&]() {
    if (below(40) == 0) {
      return data::NameText::From("NOT LISTED");
    }
    // Games use the names evenly, however often each stands in the list; a rare name may not have
    // been listed at all.
    return names[static_cast<size_t>(below(name_count))];
  };
  for (int g = 0; g < game_count; ++g) {
    data::GameRecord game;
    game.Season = 94;
    game.Week = static_cast<int16_t>(1 + below(16));
    game.Site = data::SiteText::From("HOME");
    game.Team1 = pick_name();
    game.Team2 = below(30) == 0 ? game.Team1 : pick_name();
    game.Line = static_cast<float>(below(61) - 30) / 2.0f;
    game.Surface = data::SurfaceText::From("NAT");
    switch (below(6)) {
      case 0:  // not yet played
        break;
      case 1:
      case 2:  // tied
        // Starting at 1 keeps a tie apart from the 0-0 of an unplayed game.
        game.Score1 = game.Score2 = static_cast<int16_t>(1 + below(40));
        break;
      default:
        game.Score1 = static_cast<int16_t>(below(60));
        game.Score2 = static_cast<int16_t>(below(60));
        break;
    }
    season.games.push_back(game);
  }
  return season;
}

}  // namespace testing_support

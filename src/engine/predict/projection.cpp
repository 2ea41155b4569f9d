#include "predict/projection.h"

#include "predict/settlement.h"

namespace predict {

namespace {

void AddToSplit(Split& split, int16_t scored, int16_t allowed) {
  split.Games = data::Add16(split.Games, 1);
  split.PointsFor = data::Add16(split.PointsFor, scored);
  split.PointsAgainst = data::Add16(split.PointsAgainst, allowed);
}

void Count(int16_t& counter) {
  counter = data::Add16(counter, 1);
}

// X(s) or Y(s) of one split: the first team's points scored per game plus
// the second team's points allowed per game.
float SplitSum(const Split& scoring, const Split& allowing) {
  const float scored = static_cast<float>(scoring.PointsFor) / static_cast<float>(scoring.Games);
  const float allowed =
      static_cast<float>(allowing.PointsAgainst) / static_cast<float>(allowing.Games);
  const float sum = scored + allowed;
  return sum;
}

}  // namespace

EarlierGames::EarlierGames(const std::vector<data::GameRecord>& games,
                           int16_t week,
                           const std::vector<data::NameText>& names) {
  for (const data::NameText& name : names) {
    entries_.try_emplace(name.str());
  }
  auto add = [](Entry& e, const data::GameRecord& game, int16_t scored, int16_t allowed,
                float line) {
    TeamTally& t = e.tally;
    AddToSplit(t.All, scored, allowed);
    switch (StraightUp(scored, allowed)) {
      case Outcome::kWin:
        Count(t.SuWins);
        break;
      case Outcome::kLoss:
        Count(t.SuLosses);
        break;
      case Outcome::kPush:
        Count(t.SuTies);
        break;
    }
    switch (Settle(scored, allowed, line)) {
      case Outcome::kWin:
        Count(t.AtsWins);
        break;
      case Outcome::kLoss:
        Count(t.AtsLosses);
        break;
      case Outcome::kPush:
        Count(t.AtsPushes);
        break;
    }
    if (game.Conf1 == game.Conf2) {
      AddToSplit(t.Conference, scored, allowed);
    }
    AddToSplit(e.by_surface[game.Surface.str()], scored, allowed);
  };
  for (const data::GameRecord& game : games) {
    if (game.Week >= week || !data::IsPlayed(game)) {
      continue;
    }
    if (auto it = entries_.find(game.Team1.str()); it != entries_.end()) {
      add(it->second, game, game.Score1, game.Score2, game.Line);
    }
    if (auto it = entries_.find(game.Team2.str()); it != entries_.end()) {
      add(it->second, game, game.Score2, game.Score1, OpponentLine(game.Line));
    }
  }
}

TeamTally EarlierGames::Tally(const data::NameText& name, const data::SurfaceText& surface) const {
  const auto it = entries_.find(name.str());
  if (it == entries_.end()) {
    return {};
  }
  TeamTally tally = it->second.tally;
  if (auto s = it->second.by_surface.find(surface.str()); s != it->second.by_surface.end()) {
    tally.Surface = s->second;
  }
  return tally;
}

Projection Project(const TeamTally& a, const TeamTally& b) {
  Projection p;
  float x_splits[3] = {0.0f, 0.0f, 0.0f};
  float y_splits[3] = {0.0f, 0.0f, 0.0f};
  const Split* a_splits[3] = {&a.All, &a.Conference, &a.Surface};
  const Split* b_splits[3] = {&b.All, &b.Conference, &b.Surface};
  for (int s = 0; s < 3; ++s) {
    // A split is used only when both teams have a game in it, so neither
    // average divides by zero.
    if (a_splits[s]->Games > 0 && b_splits[s]->Games > 0) {
      p.n = data::Add16(p.n, 1);
      x_splits[s] = SplitSum(*a_splits[s], *b_splits[s]);
      y_splits[s] = SplitSum(*b_splits[s], *a_splits[s]);
    }
  }
  float x = x_splits[0] + x_splits[1];
  x = x + x_splits[2];
  float y = y_splits[0] + y_splits[1];
  y = y + y_splits[2];
  const float total = x + y;
  // A positive total needs at least one split, so n is at least 1 here.
  if (total > 0.0f) {
    x = x / static_cast<float>(p.n);
    y = y / static_cast<float>(p.n);
  }
  p.X = x;
  p.Y = y;
  const float divided_total = x + y;
  if (divided_total > 0.0f) {
    p.projected = true;
    p.E1 = x / 2.0f;
    p.E2 = y / 2.0f;
  }
  return p;
}

LinePick PickAgainstLine(float e1, float e2, float line) {
  LinePick pick;
  const float covered = e1 + line;
  if (covered > e2) {
    pick.side = Side::kTeam1;
    pick.line = line;
    pick.points = e1;
    pick.opponent_points = e2;
    const float edge = line - e2;
    pick.rating = e1 + edge;
  } else if (covered < e2) {
    pick.side = Side::kTeam2;
    pick.line = OpponentLine(line);
    pick.points = e2;
    pick.opponent_points = e1;
    const float edge = pick.line - e1;
    pick.rating = e2 + edge;
  }
  return pick;
}

float PowerValue(const Split& all) {
  if (all.Games <= 0) {
    return 0.0f;
  }
  float value = static_cast<float>(data::Sub16(all.PointsFor, all.PointsAgainst));
  value = value / static_cast<float>(all.Games);
  value = value + 100.0f;
  return value;
}

float Average(int16_t points, int16_t games) {
  if (games <= 0) {
    return 0.0f;
  }
  const float average = static_cast<float>(points) / static_cast<float>(games);
  return average;
}

WinnerSheet MakeWinnerSheet(const std::vector<data::GameRecord>& games,
                            int16_t week,
                            const data::GameRecord& game) {
  const EarlierGames earlier(games, week, {game.Team1, game.Team2});
  return MakeWinnerSheet(earlier, game);
}

WinnerSheet MakeWinnerSheet(const EarlierGames& earlier, const data::GameRecord& game) {
  WinnerSheet sheet;
  sheet.team1 = earlier.Tally(game.Team1, game.Surface);
  sheet.team2 = earlier.Tally(game.Team2, game.Surface);
  sheet.power1 = PowerValue(sheet.team1.All);
  sheet.power2 = PowerValue(sheet.team2.All);
  sheet.projection = Project(sheet.team1, sheet.team2);
  if (!sheet.projection.projected) {
    sheet.su_winner = std::string(15, ' ');
    sheet.ats_winner = std::string(15, ' ');
    return sheet;
  }
  const float e1 = sheet.projection.E1;
  const float e2 = sheet.projection.E2;
  if (e1 > e2) {
    sheet.su_winner = game.Team1.str();
  } else if (e1 < e2) {
    sheet.su_winner = game.Team2.str();
  } else {
    sheet.su_winner = "To Close      ";
  }
  switch (PickAgainstLine(e1, e2, game.Line).side) {
    case Side::kTeam1:
      sheet.ats_winner = game.Team1.str();
      break;
    case Side::kTeam2:
      sheet.ats_winner = game.Team2.str();
      break;
    case Side::kNone:
      sheet.ats_winner = "To Close To Call";
      break;
  }
  return sheet;
}

}  // namespace predict

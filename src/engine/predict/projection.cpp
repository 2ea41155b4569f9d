#include "predict/projection.h"

#include "predict/settlement.h"

namespace predict {

namespace {

void Count(int16_t& counter) {
  counter = data::Add16(counter, 1);
}

// X(s) or Y(s) of one split: the first team's points scored per game plus
// the second team's points allowed per game.
// X(s) or Y(s) of one split: the two averages are parts of one step, held in
// double and rounded once, when the split's value is stored.
float SplitSum(const Split& scoring, const Split& allowing) {
  const double scored = static_cast<double>(scoring.PointsFor) / scoring.Games;
  const double allowed = static_cast<double>(allowing.PointsAgainst) / allowing.Games;
  const float sum = static_cast<float>(scored + allowed);
  return sum;
}

}  // namespace

void AddToSplit(Split& split, int16_t scored, int16_t allowed) {
  split.Games = data::Add16(split.Games, 1);
  split.PointsFor = data::Add16(split.PointsFor, scored);
  split.PointsAgainst = data::Add16(split.PointsAgainst, allowed);
}

void AddToTally(TeamTally& t, const data::GameRecord& game, int16_t scored, int16_t allowed,
                float line) {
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
  // A game without a line counts straight up only.
  if (!game.NoLine) {
    CountOutcome(Settle(scored, allowed, line), t.AtsWins, t.AtsLosses, t.AtsPushes);
  }
  if (game.Conf1 == game.Conf2) {
    AddToSplit(t.Conference, scored, allowed);
  }
}

EarlierGames::EarlierGames(const std::vector<data::GameRecord>& games,
                           int16_t week,
                           const std::vector<data::NameText>& names) {
  for (const data::NameText& name : names) {
    entries_.try_emplace(name.str());
  }
  auto add = [](Entry& e, const data::GameRecord& game, int16_t scored, int16_t allowed,
                float line) {
    AddToTally(e.tally, game, scored, allowed, line);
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
  // X and Y are named values: the three splits are added in double and the
  // sum rounded once; each division by n is a step of its own.
  float x = static_cast<float>(static_cast<double>(x_splits[0]) + x_splits[1] + x_splits[2]);
  float y = static_cast<float>(static_cast<double>(y_splits[0]) + y_splits[1] + y_splits[2]);
  // A positive total needs at least one split, so n is at least 1 here.
  if (static_cast<double>(x) + y > 0.0) {
    x = x / static_cast<float>(p.n);
    y = y / static_cast<float>(p.n);
  }
  p.X = x;
  p.Y = y;
  if (static_cast<double>(x) + y > 0.0) {
    p.projected = true;
    p.E1 = x / 2.0f;
    p.E2 = y / 2.0f;
  }
  return p;
}

LinePick PickAgainstLine(float e1, float e2, float line) {
  LinePick pick;
  // E1 + Line is no named value: it is compared in double, and the rating,
  // E1 + (Line - E2), is rounded once when it is stored.
  const double covered = static_cast<double>(e1) + line;
  if (covered > e2) {
    pick.side = Side::kTeam1;
    pick.line = line;
    pick.points = e1;
    pick.opponent_points = e2;
    pick.rating = static_cast<float>(e1 + (static_cast<double>(line) - e2));
  } else if (covered < e2) {
    pick.side = Side::kTeam2;
    pick.line = OpponentLine(line);
    pick.points = e2;
    pick.opponent_points = e1;
    pick.rating = static_cast<float>(e2 + (static_cast<double>(pick.line) - e1));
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
  if (game.NoLine) {
    sheet.ats_winner = std::string(15, ' ');  // no line, no pick against it
    return sheet;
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

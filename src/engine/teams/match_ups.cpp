/*
 * Walks the records once and files the played games before the selected week into two histories,
 * turning each row to the side of the team it is for. A game between the two teams enters both
 * histories, with scores, site and line seen from opposite sides.
 */
#include "teams/match_ups.h"

#include <algorithm>

#include "predict/settlement.h"

namespace teams {

namespace {

// The one-letter site of a record from Team1's side (`mirrored` false) or
// from Team2's side.
char SiteLetter(const data::SiteText& site, bool mirrored) {
  if (site == "HOME") {
    return mirrored ? 'A' : 'H';
  }
  if (site == "AWAY") {
    return mirrored ? 'H' : 'A';
  }
  if (site == "NEUT") {
    return 'N';
  }
  if (site == "BOWL") {
    return 'B';
  }
  return ' ';
}

// Appends `game` to `history` when `team` plays in it.
void AddGame(std::vector<HistoryEntry>& history,
             const data::GameRecord& game,
             const data::NameText& team) {
  HistoryEntry entry;
  entry.HistWeek = game.Week;
  entry.HistNoLine = game.NoLine;
  // Team1 is tested first, so a record naming the team on both sides gives one row, seen from
  // Team1.
  if (game.Team1 == team) {
    entry.HistSite = SiteLetter(game.Site, false);
    entry.HistLine = game.Line;
    entry.HistOpponent = game.Team2;
    entry.HistPF = game.Score1;
    entry.HistPA = game.Score2;
  } else if (game.Team2 == team) {
    entry.HistSite = SiteLetter(game.Site, true);
    entry.HistLine = predict::OpponentLine(game.Line);
    entry.HistOpponent = game.Team1;
    entry.HistPF = game.Score2;
    entry.HistPA = game.Score1;
  } else {
    return;
  }
  history.push_back(entry);
}

}  // namespace

int MatchUp::Rows() const {
  // With histories of 5 and 3 games this is 5, so a row index below Rows() can lie past the end of
  // the shorter one.
  return static_cast<int>(std::max(left.size(), right.size()));
}

MatchUp BuildMatchUp(const std::vector<data::GameRecord>& games,
                     const data::NameText& team1,
                     const data::NameText& team2,
                     int16_t selected_week) {
  MatchUp match_up;
  for (const data::GameRecord& game : games) {
    if (game.Week >= selected_week || !data::IsPlayed(game)) {
      continue;
    }
    AddGame(match_up.left, game, team1);
    AddGame(match_up.right, game, team2);
  }
  return match_up;
}

}  // namespace teams

#pragma once

// The match-up histories of one game: for each of its two teams, the team's
// played games of the weeks before the selected one, in record order, seen
// from that team's side. The histories grow with the file, so no earlier
// game is dropped.

#include <cstdint>
#include <vector>

#include "data/records.h"

namespace teams {

struct HistoryEntry {
  int16_t HistWeek = 0;
  char HistSite = ' ';      // 'H', 'A', 'N' or 'B' from the team's side; ' ' for another site text
  float HistLine = 0.0f;    // negative when the team gave points
  bool HistNoLine = false;  // the game had no line; its line column is blank
  data::NameText HistOpponent;
  int16_t HistPF = 0;
  int16_t HistPA = 0;
};

struct MatchUp {
  std::vector<HistoryEntry> left;   // the game's Team1
  std::vector<HistoryEntry> right;  // the game's Team2
  // The number of display rows: the longer of the two histories.
  int Rows() const;
};

// The histories of `team1` and `team2` before `selected_week`, built in one
// pass over `games`. A record enters a team's history when the team is its
// Team1 or Team2 (whole 14-byte fields), its Week is below `selected_week`
// and it has been played.
MatchUp BuildMatchUp(const std::vector<data::GameRecord>& games,
                     const data::NameText& team1,
                     const data::NameText& team2,
                     int16_t selected_week);

}  // namespace teams

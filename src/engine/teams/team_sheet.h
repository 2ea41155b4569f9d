#pragma once

// A team's season sheet: every game of the game file in which the team is
// Team1 or Team2, in record order, seen from the team's side. The sheet grows
// with the file, so no game of the team is ever dropped. Its POWER counts
// every game on the sheet, played or not; the season totals split the same
// games seven ways.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "predict/settlement.h"

namespace teams {

// One game of the sheet, from the team's side.
struct SheetEntry {
  int16_t Week = 0;
  int16_t Season = 0;
  data::SiteText SheetSite;  // "HOME" / "AWAY" swapped when the team is Team2
  data::SurfaceText Surface;
  data::NameText SheetOpponent;
  float SheetLine = 0.0f;    // negative when the team gives points
  bool SheetNoLine = false;  // the game had no line: no spread result
  int16_t SheetPF = 0;
  int16_t SheetPA = 0;
};

struct TeamSheet {
  std::vector<SheetEntry> entries;
  int16_t games = 0;        // G: every game of the team, played or not
  float points_for = 0.0f;  // sheet sums, in single precision
  float points_against = 0.0f;
  // 100 plus the points margin per game; meaningful only when games > 0,
  // and 0.0 otherwise (no game gives no margin to divide).
  float power = 0.0f;
};

// The sheet of `team`: a record enters it when its Team1 or Team2 field
// equals the 14-byte name exactly. One pass over `games`.
TeamSheet BuildTeamSheet(const std::vector<data::GameRecord>& games, const data::NameText& team);

// True when SheetPF + SheetPA (16-bit sum) is above 0.
bool IsPlayed(const SheetEntry& entry);

// The straight-up result (kPush for a tie); kNotPlayed when SheetPF +
// SheetPA is 0.
predict::Settled StraightUpResult(const SheetEntry& entry);
// The result against the spread; kNotPlayed when SheetPF + SheetPA is 0, and
// kNone for a game without a line.
predict::Settled SpreadResult(const SheetEntry& entry);

// The seven splits of the season totals, in screen order.
inline constexpr int kSplitCount = 7;
inline constexpr std::array<std::string_view, kSplitCount> kSplitLabels = {
    "Overall", "Home", "Away", "Nat SURF", "Art SURF", "Favorite", "Underdog"};

struct SplitTotals : predict::SideRecord {
  int16_t count = 0;
  float power = 0.0f;   // stays 0.0 for a split without games
  float avg_pf = 0.0f;  // set only when count > 0
  float avg_pa = 0.0f;
};

// The season totals of the sheet. Every entry counts, played or not: an
// unplayed 0-0 game is a straight-up tie and settles against its line. A
// pick'em line (0) counts as favourite at home and as underdog away. A game
// without a line is in neither the favourite nor the underdog split and
// counts straight up only.
std::array<SplitTotals, kSplitCount> SeasonTotals(const TeamSheet& sheet);

}  // namespace teams

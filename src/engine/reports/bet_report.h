#pragma once

// The bet report: one row per graded bet (open bets first), then the
// totals, as text, CSV and JSON. The rows are computed once; each view
// renders them, numbers with a point whatever the locale.

#include <optional>
#include <string>
#include <vector>

#include "predict/bet_grading.h"
#include "predict/frozen_picks.h"

namespace reports {

// One bet as the report shows it: every figure typed, a missing one empty.
struct BetRow {
  int64_t id = 0;
  std::string placed;
  int16_t week = 0;
  std::string game;  // "Team1 - Team2" in UTF-8, as the bet named it
  std::string kind;  // "spread", "total", "moneyline"
  std::string side;  // the team backed (UTF-8), "over" or "under"
  data::BetKind bet_kind = data::BetKind::kSpread;
  float taken = 0.0f;
  int price = 0;
  double stake = 0.0;
  std::optional<float> closing;
  std::optional<float> clv_points;
  std::optional<double> clv_probability;
  std::string result;  // "open", "won", "lost", "push"
  double profit = 0.0;
  std::string method;
  std::string note;
};

struct BetReport {
  std::vector<BetRow> rows;
  predict::BetTotals totals;
};

// The report of `graded` (any order: the report puts open bets first).
BetReport MakeBetReport(const std::vector<predict::GradedBet>& graded);

// A bet's number as the report writes it: a spread or moneyline number with
// its sign ("+3.5", "-110"), a total without ("45.5").
std::string TakenText(data::BetKind kind, float number);
// Units with two decimals and a sign ("+1.82", "-1.00").
std::string UnitsText(double units);

std::string BetReportText(const BetReport& report);
// The rows under a header line, then a blank line and the totals under theirs.
std::string BetReportCsv(const BetReport& report);
// {"bets": [...], "totals": {...}}; a missing figure is null.
std::string BetReportJson(const BetReport& report);

// The frozen-picks report: one row per frozen pick (by week, as frozen),
// then each method's record at the frozen numbers.
struct FrozenRow {
  int16_t week = 0;
  std::string frozen;
  std::string method;
  std::string kind;  // "spread", "total", "straight-up"
  std::string game;  // "Team1 - Team2" in UTF-8
  std::string side;
  std::optional<float> number;
  float edge = 0.0f;
  std::optional<double> chance;
  std::string result;
};
struct FrozenReport {
  std::vector<FrozenRow> rows;
  std::vector<predict::FrozenRecord> records;
};
FrozenReport MakeFrozenReport(const std::vector<predict::GradedFrozenPick>& graded);
std::string FrozenReportText(const FrozenReport& report);
std::string FrozenReportCsv(const FrozenReport& report);
std::string FrozenReportJson(const FrozenReport& report);

}  // namespace reports

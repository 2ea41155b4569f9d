#pragma once

// The bet log's reports as typed rows (reports/report_table.h): every bet
// graded at the number taken, and the frozen picks graded at their frozen
// numbers. CSV and JSON are the shared views of the table; the text forms
// below are functions of the same table.

#include <optional>
#include <string>
#include <vector>

#include "predict/bet_grading.h"
#include "predict/frozen_picks.h"
#include "reports/report_table.h"

namespace reports {

// A bet's number as the report writes it: a spread or moneyline number with
// its sign ("+3.5", "-110"), a total without ("45.5").
std::string TakenText(data::BetKind kind, float number);
// Units with two decimals and a sign ("+1.82", "-1.00").
std::string UnitsText(double units);

// Report "bets": one row per bet of `graded`, open bets first (columns id,
// placed, week, game, kind, side, taken, price, stake, closing, clv_points,
// clv_probability, result, profit, method, note; a figure the bet lacks is
// empty, and profit while it is open), the totals as its summary (won,
// lost, push, open, staked, units, return_on_stake, mean_clv_points,
// beat_close_share, bets_with_close).
ReportTable BetTable(const std::vector<predict::GradedBet>& graded);
// Its text form: a count line, the bets in columns, then the totals.
std::string BetTableText(const ReportTable& table);

// Report "frozen-picks" of `week` (every frozen week when none): one row
// per frozen pick, by week as frozen (`record` "pick": week, frozen,
// method, kind, game, side, number, edge, chance, result), then one per
// method and kind at the frozen numbers (`record` "method": method, kind,
// won, lost, push, open, units; units against the spread and over/under).
ReportTable FrozenPicksTable(const std::vector<predict::GradedFrozenPick>& graded,
                             std::optional<int16_t> week);
// Its text form: the picks in columns, then each method's record.
std::string FrozenPicksText(const ReportTable& table);

}  // namespace reports

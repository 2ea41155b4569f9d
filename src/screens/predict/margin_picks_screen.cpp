// Margin Picks: the margin ratings as they stood before the selected week,
// each game of the week with its projected margin, line and edge and the
// picks against the spread and straight up with the chance that each comes
// true, largest edge first, a page of twelve at a time; F1 shows the ratings table, F2 the same games with
// their closing total, both projected totals and the over/under pick, F3
// what each pick is worth at its price: the spread pick's price, fair price,
// expected value, edge in probability and suggested stake, and the
// moneyline pick with its price and stake where the game stores moneylines.

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/week_table.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "predict/margin_picks.h"
#include "predict/margin_season_screen.h"
#include "predict/pick_value.h"
#include "predict/pick_value_cells.h"
#include "predict/predict_screens.h"
#include "predict/settlement.h"
#include "predict/total_picks.h"
#include "predict/week_chances.h"
#include "shell/frames.h"
#include "shell/number_format.h"
#include "shell/paged_list.h"

namespace predict {

namespace {

namespace colours = platform::colours;
using shell::Picture;
using shell::PlainNumber;

struct MarginPicksState {
  MarginSeason season;
  MarginRatings ratings;
  std::vector<MarginPick> picks;
  std::vector<RatedTeam> table;
  // The unlisted opponents, shown after the listed teams under their own
  // heading row.
  std::vector<RatedUnlisted> unlisted;
  // The over/under pick of each margin pick's game, in the same order.
  std::vector<TotalPick> totals;
  ChanceCurves chances;  // fitted on the picks graded before the week
  int16_t week = 0;
};

// The side a row is told from: the spread pick, else Team1.
bool TeamOneSide(const MarginPick& p) {
  return p.ats != Side::kTeam2;
}

void DrawPicksFrame(platform::Screen& screen, int16_t week) {
  shell::DrawResultWindow(screen);
  screen.SetColour(colours::kHeading);
  screen.Put(5, 5, "(F1) Ratings  (F2) Totals  (F3) Value");
  screen.Put(20, 5, week == 16 ? std::string("Bowl Week") : "Week " + std::to_string(week));
  const shell::ColumnHeading kColumns[] = {
      {6, "Spread Pick", "-----------"},
      {21, "Opponent", "--------"},
      {36, "Line", "----"},
      {42, "Proj", "----"},
      {48, "Edge", "----"},
      {53, "Cover", "-----"},
      {59, "Win", "---"},
      {63, "Straight Up", "-----------"},
  };
  shell::DrawColumnHeadings(screen, 6, kColumns);
  screen.SetColour(colours::kWindow);
}

// A chance right-aligned to end at `end`.
void PutChance(platform::Screen& screen, int row, int end, std::optional<double> chance) {
  const std::string text = chance ? predict::ChancePercent(*chance) : "";
  screen.Put(row, end - 2, std::string(3 - text.size(), ' ') + text);
}

void DrawPickRow(platform::Screen& screen, const MarginPick& p, const ChanceCurves& chances,
                 int row) {
  screen.SetColour(colours::kWindow);
  const bool first = TeamOneSide(p);
  const data::GameRecord& g = p.game;
  screen.Put(row, 6, (first ? g.Team1 : g.Team2).view());
  screen.Put(row, 21, (first ? g.Team2 : g.Team1).view());
  if (p.has_line) {
    shell::PutCut(screen, row, 36, PlainNumber(first ? g.Line : OpponentLine(g.Line)), 41);
    shell::PutCut(screen, row, 48, Picture(p.Edge(), "##.#"), 52, shell::Next::kText);
  }
  shell::PutCut(screen, row, 42, Picture(first ? p.margin : -p.margin, "+##.#"), 47);
  const MarginPickChances c = ChancesOf(chances, p);
  PutChance(screen, row, 56, c.cover);
  PutChance(screen, row, 61, c.win);
  switch (p.su) {
    case Side::kTeam1:
      screen.Put(row, 63, g.Team1.view());
      break;
    case Side::kTeam2:
      screen.Put(row, 63, g.Team2.view());
      break;
    case Side::kNone:
      screen.Put(row, 63, "To Close      ");
      break;
  }
}

void DrawTotalsFrame(platform::Screen& screen, int16_t week) {
  shell::DrawResultWindow(screen);
  screen.SetColour(colours::kHeading);
  screen.Put(5, 5, "Totals");
  screen.Put(20, 5, week == 16 ? std::string("Bowl Week") : "Week " + std::to_string(week));
  const shell::ColumnHeading kColumns[] = {
      {6, "Spread Pick", "-----------"},
      {21, "Opponent", "--------"},
      {36, "Total", "-----"},
      {43, "Model", "-----"},
      {50, "E1+E2", "-----"},
      {57, "O/U", "---"},
      {63, "Edge", "----"},
      {69, "Chance", "------"},
  };
  shell::DrawColumnHeadings(screen, 6, kColumns);
  screen.SetColour(colours::kWindow);
}

void DrawTotalsRow(platform::Screen& screen, const MarginPick& p, const TotalPick& t,
                   const ChanceCurves& chances, int row) {
  screen.SetColour(colours::kWindow);
  const bool first = TeamOneSide(p);
  screen.Put(row, 6, (first ? p.game.Team1 : p.game.Team2).view());
  screen.Put(row, 21, (first ? p.game.Team2 : p.game.Team1).view());
  if (t.game.Total) {
    shell::PutCut(screen, row, 36, Picture(*t.game.Total, "###.#"), 42);
  }
  if (t.modelled) {
    shell::PutCut(screen, row, 43, Picture(t.model.total, "###.#"), 49);
  }
  if (t.projection) {
    shell::PutCut(screen, row, 50, Picture(*t.projection, "###.#"), 56, shell::Next::kText);
  }
  if (t.side != TotalSide::kNone) {
    screen.Put(row, 57, TotalSideText(t.side));
    shell::PutCut(screen, row, 63, Picture(t.edge, "##.#"), 68, shell::Next::kText);
    PutChance(screen, row, 74, ChanceOf(chances, t));
  }
}

void DrawValueFrame(platform::Screen& screen, int16_t week) {
  shell::DrawResultWindow(screen);
  screen.SetColour(colours::kHeading);
  screen.Put(5, 5, "Value");
  screen.Put(20, 5, week == 16 ? std::string("Bowl Week") : "Week " + std::to_string(week));
  const shell::ColumnHeading kColumns[] = {
      {6, "Spread Pick", "-----------"},
      {21, "Price", "-----"},
      {27, "Fair", "----"},
      {33, "EV%", "---"},
      {39, "Edge%", "-----"},
      {45, "Stake", "-----"},
      {51, "Money Line", "----------"},
      {66, "Price", "-----"},
      {72, "Stake", "-----"},
  };
  shell::DrawColumnHeadings(screen, 6, kColumns);
  screen.SetColour(colours::kWindow);
}

// A game's value row: its spread pick (Team1 when it has none) with the
// pick's value, then the moneyline pick with its price and stake.
void DrawValueRow(platform::Screen& screen, const MarginPick& p, const MarginPickValue& v,
                  int row) {
  screen.SetColour(colours::kWindow);
  const data::GameRecord& g = p.game;
  screen.Put(row, 6, (TeamOneSide(p) ? g.Team1 : g.Team2).view());
  if (v.spread) {
    PutPickValue(screen, row, 21, *v.spread);
  }
  if (v.moneyline) {
    screen.Put(row, 51, (v.moneyline->side == Side::kTeam1 ? g.Team1 : g.Team2).view());
    PutPrice(screen, row, 66, v.moneyline->value.price);
    PutStake(screen, row, 72, v.moneyline->value.suggested_stake);
  }
}

void ShowValue(shell::Context& ctx, const MarginPicksState& s) {
  const StakeBasis basis = StakeBasisShown(ctx, s.season.games);
  std::vector<MarginPickValue> values;
  values.reserve(s.picks.size());
  for (const MarginPick& p : s.picks) {
    values.push_back(ValueOf(s.chances, p, basis));
  }
  shell::PagedList list;
  list.count = static_cast<int>(s.picks.size());
  list.draw_frame = [&ctx, &s] { DrawValueFrame(ctx.screen, s.week); };
  list.draw_row = [&ctx, &s, &values](int index, int row) {
    const size_t i = static_cast<size_t>(index - 1);
    DrawValueRow(ctx.screen, s.picks[i], values[i], row);
  };
  list.on_key = [](int) { return shell::PagedKey::kIgnore; };
  shell::RunPagedList(ctx, list);
}

void ShowTotals(shell::Context& ctx, const MarginPicksState& s) {
  shell::PagedList list;
  list.count = static_cast<int>(s.picks.size());
  list.draw_frame = [&ctx, &s] { DrawTotalsFrame(ctx.screen, s.week); };
  list.draw_row = [&ctx, &s](int index, int row) {
    const size_t i = static_cast<size_t>(index - 1);
    DrawTotalsRow(ctx.screen, s.picks[i], s.totals[i], s.chances, row);
  };
  list.on_key = [](int) { return shell::PagedKey::kIgnore; };
  shell::RunPagedList(ctx, list);
}

void DrawRatingsFrame(platform::Screen& screen, const MarginRatings& r) {
  shell::DrawResultWindow(screen);
  screen.SetColour(colours::kHeading);
  screen.Put(5, 5, "Margin Ratings");
  const shell::ColumnHeading kColumns[] = {
      {6, "#", "-"}, {10, "Team", "----"}, {30, "Rating", "------"}, {39, "Games", "-----"}};
  shell::DrawColumnHeadings(screen, 6, kColumns);
  screen.Put(8, 50, "Home Edge   :");
  screen.Put(9, 50, "Unlisted    :");
  screen.Put(10, 50, "Games Rated :");
  screen.Put(11, 50, "Prior       :");
  screen.SetColour(colours::kWindow);
  shell::PutCut(screen, 8, 64, Picture(r.home_edge, "+##.#"), 76, shell::Next::kText);
  shell::PutCut(screen, 9, 64, Picture(r.others, "+##.#"), 76, shell::Next::kText);
  // Starts one column left of the other values because PlainNumber leaves a blank sign position,
  // which puts the first digit at column 64.
  shell::PutCut(screen, 10, 63, PlainNumber(r.games_fitted), 76, shell::Next::kText);
  screen.Put(11, 64, r.from_last_season ? "Last Season" : "None");
}

// The list's rows: the listed teams ranked, then (when the fit saw any) a
// heading row and the unlisted opponents ranked among themselves.
int RatingRows(const MarginPicksState& s) {
  const int listed = static_cast<int>(s.table.size());
  return s.unlisted.empty() ? listed : listed + 1 + static_cast<int>(s.unlisted.size());
}

void DrawRatingRow(platform::Screen& screen, const MarginPicksState& s, int index, int row) {
  const int listed = static_cast<int>(s.table.size());
  if (index == listed + 1) {
    screen.SetColour(colours::kHeading);
    screen.Put(row, 10, "Unlisted Opponents");
    return;
  }
  const bool unlisted = index > listed;
  const int rank = unlisted ? index - listed - 1 : index;
  const RatedUnlisted* u = unlisted ? &s.unlisted[static_cast<size_t>(rank - 1)] : nullptr;
  const RatedTeam* t = unlisted ? nullptr : &s.table[static_cast<size_t>(rank - 1)];
  screen.SetColour(colours::kWindow);
  shell::PutCut(screen, row, 5, PlainNumber(rank), 9, shell::Next::kText);
  screen.Put(row, 10, unlisted ? u->name.view() : s.season.teams.Name(t->team).view());
  shell::PutCut(screen, row, 30, Picture(unlisted ? u->rating : t->rating, "+##.#"), 37);
  // The count's digits start under "Games", after its blank sign position;
  // rows 8 to 11 hold the fit's labels from column 50.
  const int games = unlisted ? u->games : t->games;
  shell::PutCut(screen, row, 38, PlainNumber(games), 49, shell::Next::kText);
}

void ShowRatingsTable(shell::Context& ctx, const MarginPicksState& s) {
  shell::PagedList list;
  list.count = RatingRows(s);
  list.draw_frame = [&ctx, &s] { DrawRatingsFrame(ctx.screen, s.ratings); };
  list.draw_row = [&ctx, &s](int index, int row) { DrawRatingRow(ctx.screen, s, index, row); };
  list.on_key = [](int) { return shell::PagedKey::kIgnore; };
  shell::RunPagedList(ctx, list);
}

}  // namespace

void MarginPicks(shell::Context& ctx) {
  platform::Screen& screen = ctx.screen;
  auto season = LoadMarginSeasonShown(ctx);
  if (!season) {
    return;
  }
  MarginPicksState state;
  state.season = std::move(*season);
  state.week = ctx.SelectedWeek;
  const std::vector<data::WeekGame> week_games =
      data::LoadWeekTable(state.season.games, state.week);
  if (week_games.empty()) {
    return;
  }
  // The picks of a dated game see the week's games of earlier dates; the
  // table shows the ratings before the week.
  WeekMarginRatings by_date = FitWeekMarginRatings(state.season.teams, state.season.games,
                                                   state.week, state.season.prior, MarginSettings{});
  state.picks = MakeMarginPicks(state.season.teams, by_date, week_games);
  state.ratings = std::move(by_date.before);
  state.table = RankMarginRatings(state.ratings);
  state.unlisted = RankUnlistedRatings(state.ratings);
  const WeekPointsModels models =
      FitWeekPointsModels(state.season.teams, state.season.games, state.week,
                          state.season.points_prior, PointsSettings{});
  const std::vector<TotalPick> totals =
      MakeTotalPicks(state.season.teams, models, state.season.games, state.week, week_games);
  // The same games in the picks' order, found by record (a week of a large
  // season holds tens of thousands).
  std::unordered_map<int32_t, size_t> total_of;
  for (size_t i = 0; i < totals.size(); ++i) {
    total_of.emplace(totals[i].record, i);
  }
  for (const MarginPick& p : state.picks) {
    state.totals.push_back(totals[total_of.at(p.record)]);
  }
  state.chances =
      WeekChanceCurves(state.season, state.week, LastSeasonPicks(state.season));

  shell::PagedList list;
  list.count = static_cast<int>(state.picks.size());
  list.draw_frame = [&screen, &state] { DrawPicksFrame(screen, state.week); };
  list.draw_row = [&screen, &state](int index, int row) {
    DrawPickRow(screen, state.picks[static_cast<size_t>(index - 1)], state.chances, row);
  };
  list.on_key = [&ctx, &state](int code) {
    if (code == platform::keys::kF1) {
      ShowRatingsTable(ctx, state);
      return shell::PagedKey::kRestart;
    }
    if (code == platform::keys::kF2) {
      ShowTotals(ctx, state);
      return shell::PagedKey::kRestart;
    }
    if (code == platform::keys::kF3) {
      ShowValue(ctx, state);
      return shell::PagedKey::kRestart;
    }
    return shell::PagedKey::kIgnore;
  };
  shell::RunPagedList(ctx, list);
}

}  // namespace predict

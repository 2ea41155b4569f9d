// The Bets screen. The list holds every bet of the season, graded against
// the games as they are stored: open bets first, then the settled ones, each
// by id. Enter opens the game chooser of the selected week and the bet form
// under it; a stored bet shows in the list at once. F1 shows the totals.

#include "bets/bets_screen.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <optional>
#include <string>
#include <vector>

#include "data/bet_log.h"
#include "data/game_info.h"
#include "data/season_settings.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "predict/bet_grading.h"
#include "predict/settlement.h"
#include "predict/staking.h"
#include "schedule/entry_common.h"
#include "shell/field_number.h"
#include "shell/form_editor.h"
#include "shell/frames.h"
#include "shell/load.h"
#include "shell/number_format.h"
#include "shell/paged_list.h"
#include "shell/wrap.h"

namespace bets {

namespace {

namespace colours = platform::colours;
namespace keys = platform::keys;
using data::BetKind;
using shell::Picture;
using shell::PlainNumber;

// A figure as a field opens with it or a title names it: no blanks, "+"
// left out.
std::string FieldText(float value, std::string_view picture) {
  // Picture lays a figure out for a column, so its padding and plus sign come off here, while a
  // minus sign stays because the search skips only blanks and "+". A text of nothing but blanks
  // ends up empty, since erasing up to npos removes it all.
  std::string text = Picture(value, picture);
  text.erase(0, text.find_first_not_of(" +"));
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  return text;
}

// Units as a title names them: whole, or with their hundredths.
std::string FieldTextOf(double units) {
  // The test for a whole number runs on the single-precision value that is also the one printed,
  // so the choice of picture agrees with the figure: 100 takes the picture without decimals, 62.5
  // the one with two.
  const float value = static_cast<float>(units);
  return value == std::floor(value) ? FieldText(value, "#########")
                                    : FieldText(value, "#########.##");
}

// These start columns are repeated as plain numbers in DrawRow, so a heading and its cell have to
// be moved together. Id and Wk cells start one column to the left of their headings, because
// PlainNumber begins with a blank sign position.
constexpr shell::ColumnHeading kColumns[] = {
    {5, "Id", ""},     {10, "Wk", ""},    {13, "Bet", ""},   {28, "Kind", ""},
    {34, "Taken", ""}, {41, "Price", ""}, {47, "Stake", ""}, {53, "Close", ""},
    {60, "CLV", ""},   {66, "Res", ""},   {71, "Profit", ""}};

void DrawFrame(platform::Screen& screen) {
  shell::DrawListFrame(screen, "Bets  (ENTER) New Bet  (F1) Totals  (F2) Bankroll", kColumns);
}

std::string_view KindText(const data::Bet& bet) {
  // A total leaves the switch and is named by its side. Every side other than kOverSide reads as
  // UNDER.
  switch (bet.kind) {
    case BetKind::kSpread:
      return "ATS";
    case BetKind::kMoneyline:
      return "ML";
    case BetKind::kTotal:
      break;
  }
  return bet.side == data::kOverSide ? "OVER" : "UNDER";
}

std::string_view ResultText(predict::BetResult result) {
  // Each text is four characters wide, "Won " included, so the column keeps one width. The return
  // after the switch serves only a value outside the enumerators.
  switch (result) {
    case predict::BetResult::kOpen:
      return "Open";
    case predict::BetResult::kWon:
      return "Won ";
    case predict::BetResult::kLost:
      return "Lost";
    case predict::BetResult::kPush:
      return "Push";
  }
  return "";
}

// A number taken or closing: a line with its sign, a total without, a
// moneyline as its price.
std::string NumberText(BetKind kind, float number) {
  // The Taken and Close columns both come through here, so the two numbers of one bet have the
  // same format and can be compared by eye.
  switch (kind) {
    case BetKind::kSpread:
      return Picture(number, "+###.#");
    case BetKind::kTotal:
      return Picture(number, "###.#");
    case BetKind::kMoneyline:
      break;
  }
  return Picture(number, "+####");
}

void DrawRow(platform::Screen& screen, const predict::GradedBet& g, int row) {
  const data::Bet& bet = g.bet;
  screen.SetColour(colours::kWindow);
  shell::PutCut(screen, row, 4, PlainNumber(static_cast<int>(bet.id)), 8);
  shell::PutCut(screen, row, 9, PlainNumber(static_cast<int>(bet.week)), 12, shell::Next::kText);
  // A total bet is named by the game's first team.
  screen.Put(row, 13,
             data::NameText::From(bet.kind == BetKind::kTotal ? bet.team1 : bet.side).view());
  screen.Put(row, 28, KindText(bet));
  shell::PutCut(screen, row, 34, NumberText(bet.kind, bet.taken), 40);
  shell::PutCut(screen, row, 41, Picture(static_cast<float>(bet.price), "+####"), 46);
  shell::PutCut(screen, row, 47, shell::StakeFigure(bet.stake), 52);
  // The closing number and the closing value are optional, and a missing one leaves its cell blank
  // instead of showing a 0 that would read as a real figure.
  if (g.closing) {
    shell::PutCut(screen, row, 53, NumberText(bet.kind, *g.closing), 59);
  }
  if (g.clv_points) {
    shell::PutCut(screen, row, 60, Picture(*g.clv_points, "+##.#"), 65, shell::Next::kText);
  }
  screen.Put(row, 66, ResultText(g.result));
  // An open bet has no outcome yet, so its profit cell stays empty; a push does get its figure.
  if (g.result != predict::BetResult::kOpen) {
    shell::PutCut(screen, row, 71, Picture(static_cast<float>(g.profit), "+##.##"), 76,
                  shell::Next::kText);
  }
}

// The totals box over the list; any key closes it.
void ShowTotals(shell::Context& ctx, const predict::BetTotals& t) {
  platform::Screen& screen = ctx.screen;
  screen.SetColour(colours::kPanel);
  shell::DrawBox(screen, 7, 12, 56, 10);
  screen.Put(8, 56, "Bet Totals");
  const char* const kLabels[] = {"Won - Lost - Push     :", "Open Bets             :",
                                 "Units Won             :", "Return On Stake       :",
                                 "Mean Closing Value    :", "Bets That Beat Close  :"};
  screen.SetColour(colours::kPanelHeading);
  for (int i = 0; i < 6; ++i) {
    screen.Put(9 + i, 15, kLabels[i]);
  }
  screen.SetColour(colours::kPanel);
  const std::string record = std::to_string(t.won) + " - " + std::to_string(t.lost) + " - " +
                             std::to_string(t.push);
  // The record starts at column 39 but the open count below it at 38, because PlainNumber puts a
  // blank sign position first; the digits then line up.
  shell::PutCut(screen, 9, 39, record, 66, shell::Next::kText);
  shell::PutCut(screen, 10, 38, PlainNumber(t.open), 66, shell::Next::kText);
  shell::PutCut(screen, 11, 39, Picture(static_cast<float>(t.units), "+####.##"), 66,
                shell::Next::kText);
  // The last three figures are optional and keep only their label when there is nothing to compute
  // them from. Shares are stored as fractions and shown times 100, so 0.054 becomes 5.4 percent.
  if (t.return_on_stake) {
    shell::PutCut(screen, 12, 39,
                  Picture(static_cast<float>(*t.return_on_stake * 100.0), "+###.#") + "%", 66,
                  shell::Next::kText);
  }
  if (t.mean_clv_points) {
    shell::PutCut(screen, 13, 39,
                  Picture(static_cast<float>(*t.mean_clv_points), "+##.##") + " Points", 66,
                  shell::Next::kText);
  }
  if (t.beat_close_share) {
    // The share is followed by the number of bets it is taken over: 0.625 with with_close at 8
    // shows as 62.5% Of 8.
    shell::PutCut(screen, 14, 39,
                  Picture(static_cast<float>(*t.beat_close_share * 100.0), "###.#") + "% Of " +
                      std::to_string(t.with_close),
                  66, shell::Next::kText);
  }
  // The box is not erased here. The caller answers the list with kRestart once this returns, and
  // that brings the rows back.
  shell::WaitCode(ctx);
}

// The bankroll chart: each settled bet in week order with its profit and
// the bankroll after it, and a bar of the bankroll, the starting bankroll
// at its middle (10 cells); above the start in (14,4).
constexpr int kBarCol = 57;
// Twenty cells from column 57 end at column 76. An even count is needed for the starting bankroll
// to fall on a cell boundary in the middle.
constexpr int kBarCells = 20;

void DrawBankrollFrame(platform::Screen& screen, double starting) {
  shell::DrawResultWindow(screen);
  screen.SetColour(colours::kHeading);
  screen.Put(5, 5, "Bankroll After Each Settled Bet, From " + FieldTextOf(starting) + " Units");
  const shell::ColumnHeading kChart[] = {{5, "Id", "--"},          {10, "Wk", "--"},
                                         {13, "Bet", "---"},       {28, "Res", "---"},
                                         {33, "Profit", "------"}, {41, "Bankroll", "--------"},
                                         {kBarCol, "Start At Middle", "---------------"}};
  shell::DrawColumnHeadings(screen, 6, kChart);
  screen.SetColour(colours::kWindow);
}

void DrawBankrollRow(platform::Screen& screen, const predict::GradedBet& g,
                     const predict::BankrollStep& step, double starting, int row) {
  screen.SetColour(colours::kWindow);
  shell::PutCut(screen, row, 4, PlainNumber(static_cast<int>(step.bet_id)), 8);
  shell::PutCut(screen, row, 9, PlainNumber(static_cast<int>(step.week)), 12, shell::Next::kText);
  screen.Put(row, 13,
             data::NameText::From(g.bet.kind == BetKind::kTotal ? g.bet.team1 : g.bet.side).view());
  screen.Put(row, 28, ResultText(g.result));
  shell::PutCut(screen, row, 33, Picture(static_cast<float>(g.profit), "+##.##"), 40);
  shell::PutCut(screen, row, 41, Picture(static_cast<float>(step.bankroll), "#####.##"), 50,
                shell::Next::kText);
  // Half cells: the starting bankroll fills ten cells, twice it the twenty.
  const double share = starting > 0.0 ? std::clamp(step.bankroll / (2.0 * starting), 0.0, 1.0) : 0.0;
  // The bar has 40 half cells. From a start of 100, a bankroll of 125 gives a share of 0.625, so
  // 25 halves: twelve full cells and one half cell. The clamp above keeps a negative bankroll at
  // no bar and anything beyond twice the start at twenty cells.
  const int halves = static_cast<int>(share * kBarCells * 2 + 0.5);
  std::string bar(static_cast<size_t>(halves / 2), '\xDB');
  if (halves % 2 == 1) {
    bar += '\xDD';
  }
  // Only a bankroll strictly above the start gets the heading colour; one exactly at the start is
  // drawn like a loss.
  screen.SetColour(step.bankroll > starting ? colours::kHeading : colours::kWindow);
  screen.Put(row, kBarCol, bar);
  screen.SetColour(colours::kWindow);
}

void ShowBankroll(shell::Context& ctx, const std::vector<predict::GradedBet>& graded,
                  double starting) {
  const std::vector<predict::BankrollStep> steps = predict::BankrollSteps(graded, starting);
  // A step carries just the bet's id, so this map leads back to the graded bet for its name,
  // result and profit. It holds pointers into `graded`, which must stay unchanged while the list
  // runs.
  std::unordered_map<int64_t, const predict::GradedBet*> by_id;
  for (const predict::GradedBet& g : graded) {
    by_id.emplace(g.bet.id, &g);
  }
  shell::PagedList list;
  list.count = static_cast<int>(steps.size());
  list.draw_frame = [&] { DrawBankrollFrame(ctx.screen, starting); };
  list.draw_row = [&](int index, int row) {
    const predict::BankrollStep& step = steps[static_cast<size_t>(index - 1)];
    // The lookup with at() relies on every step having been made from this same `graded` vector;
    // an id not in it would throw.
    DrawBankrollRow(ctx.screen, *by_id.at(step.bet_id), step, starting, row);
  };
  if (steps.empty()) {
    DrawBankrollFrame(ctx.screen, starting);
    ctx.screen.Put(8, 13, "No bets settled yet");
  }
  shell::RunPagedList(ctx, list);
}

// Left/Right (or Up/Down) between `choices` in a box on row 15, Enter takes
// the shown one (its index), Esc none.
std::optional<int> Choose(shell::Context& ctx, std::string_view prompt,
                          const std::vector<std::string>& choices, int start) {
  platform::Screen& screen = ctx.screen;
  screen.SetColour(colours::kPanel);
  shell::DrawBox(screen, 14, 8, 64, 3);
  const int count = static_cast<int>(choices.size());
  // `start` and `choice` count from 1, while the returned index counts from 0.
  int choice = start;
  // Keys typed before the box appeared are dropped, so that they cannot answer a question the user
  // has not seen.
  ctx.keyboard.DiscardPending();
  for (;;) {
    screen.SetColour(colours::kPanel);
    screen.Put(15, 10, std::string(60, ' '));
    screen.Put(15, 10, prompt);
    // Each choice starts three columns after the end of the one before it: Spread at 24, Total at
    // 33, Moneyline at 41.
    int col = 24;
    for (int i = 0; i < count; ++i) {
      screen.SetColour(i + 1 == choice ? colours::kPanelHeading : colours::kPanel);
      screen.Put(15, col, choices[static_cast<size_t>(i)]);
      col += static_cast<int>(choices[static_cast<size_t>(i)].size()) + 3;
    }
    const int code = shell::WaitCode(ctx);
    if (code == keys::kLeft || code == keys::kUp) {
      choice = shell::WrapPosition(choice - 1, count);
    } else if (code == keys::kRight || code == keys::kDown) {
      choice = shell::WrapPosition(choice + 1, count);
    } else if (code == keys::kEsc) {
      return std::nullopt;
    } else if (code == keys::kEnter) {
      return choice - 1;
    }
  }
}


// The number, price and stake of `bet`, typed in a box on row 19 over the
// defaults it holds (the number field opens with `bet.taken` when
// `has_number`, blank otherwise). False after Esc; a blank number field
// leaves `has_number` false.
bool TakeNumbers(shell::Context& ctx, data::Bet& bet, bool& has_number) {
  platform::Screen& screen = ctx.screen;
  screen.SetColour(colours::kPanel);
  shell::DrawBox(screen, 18, 8, 64, 3);
  const bool moneyline = bet.kind == BetKind::kMoneyline;
  screen.Put(19, 10, moneyline ? "                 " : bet.kind == BetKind::kTotal ? "Total:" : "Line :");
  screen.Put(19, 27, "Price:");
  screen.Put(19, 45, "Stake:");
  // All three kinds keep three fields, so price is always index 1 and stake index 2 below. A
  // moneyline has no number to type: its first field gets row 0 instead of 19, opens blank and is
  // not read back. The stake drops its decimals from 999.995 up, where rounding to hundredths
  // would give 1000.00 and outgrow the six-character field.
  std::vector<shell::EditField> fields = {
      {moneyline ? 0 : 19, 17, 6, shell::kSignedReal, false,
       has_number && !moneyline ? FieldText(bet.taken, "###.#") : std::string()},
      {19, 34, 5, shell::kSignedReal, false, std::to_string(bet.price)},
      {19, 52, 6, shell::kSignedReal, false,
       FieldText(static_cast<float>(bet.stake), bet.stake < 999.995 ? "###.##" : "######")}};
  // Esc returns before anything is written back, so `bet` and `has_number` keep the values they
  // came in with.
  if (shell::EditFields(ctx, fields, {colours::kLineField, colours::kLineFieldLeft}) ==
      shell::EditEnd::kEscaped) {
    return false;
  }
  const float price = shell::FieldNumber(fields[1].text);
  // The finite and range tests come before lround, whose result is unspecified for a value that
  // does not fit. A typed -110.4 becomes -110, and an unusable price becomes 0.
  bet.price = std::isfinite(price) && std::fabs(price) < 100000.0f
                  ? static_cast<int>(std::lround(price))
                  : 0;
  // A blank field has to be told apart from a typed 0, which is a valid pick'em line, so the text
  // is tested and not its value.
  has_number = moneyline || fields[0].text.find_first_not_of(' ') != std::string::npos;
  if (moneyline) {
    // For a moneyline the number taken is the price itself, which is what the Taken column then
    // shows.
    bet.taken = static_cast<float>(bet.price);
  } else if (has_number) {
    bet.taken = shell::FieldNumber(fields[0].text);
  }
  bet.stake = shell::FieldNumber(fields[2].text);
  return true;
}

}  // namespace

bool EnterBet(shell::Context& ctx, const data::GameRecord& game) {
  data::Bet bet;
  bet.week = game.Week;
  // Names are stored trimmed, and the side of a spread or moneyline bet is copied from these two
  // strings below, so it matches one of them exactly.
  bet.team1 = std::string(game.Team1.Trimmed());
  bet.team2 = std::string(game.Team2.Trimmed());
  bet.stake = 1.0;
  const auto kind = Choose(ctx, "Bet On:", {"Spread", "Total", "Moneyline"}, 1);
  if (!kind) {
    return false;
  }
  // The index follows the order of the choices offered just above; reordering that list means
  // changing this line too.
  bet.kind = *kind == 0 ? BetKind::kSpread : *kind == 1 ? BetKind::kTotal : BetKind::kMoneyline;
  const bool total = bet.kind == BetKind::kTotal;
  // Index 0 is Over or Team1 and index 1 is Under or Team2, and the code below depends on that
  // order.
  const std::vector<std::string> sides =
      total ? std::vector<std::string>{"Over", "Under"}
            : std::vector<std::string>{game.Team1.str(), game.Team2.str()};
  const auto side = Choose(ctx, "Side  :", sides, 1);
  if (!side) {
    return false;
  }
  // The field opens with the stored line from the side, or the total; blank
  // without one.
  bool has_number = false;
  if (total) {
    bet.side = std::string(*side == 0 ? data::kOverSide : data::kUnderSide);
    has_number = game.Total.has_value();
    bet.taken = game.Total.value_or(0.0f);
  } else {
    bet.side = *side == 0 ? bet.team1 : bet.team2;
    has_number = !game.NoLine;
    // The stored line is told from Team1's side, so it is turned round when the bet is on Team2.
    bet.taken = *side == 0 ? game.Line : predict::OpponentLine(game.Line);
  }
  // The price lookup needs the kind and the side, so both are set by now. A game without a stored
  // price for that side opens the form with kDefaultPrice.
  bet.price = predict::StoredPrice(game, bet.kind, bet.side).value_or(data::kDefaultPrice);
  // The stake field opens with the suggested stake of the side, as the board
  // and the pick screens show it, when it is above 0.
  if (const auto suggested = predict::SuggestedBetStake(ctx.season, bet);
      suggested && suggested->stake > 0.0) {
    // The suggestion is worked out from the bet as filled in so far, which is why it comes after
    // the number and the price. Without one above 0 the stake stays at the 1.0 set at the start.
    bet.stake = suggested->stake;
  }
  // TakeNumbers writes what was typed into `bet`, so after a refusal the form opens again with
  // those entries instead of the first defaults.
  for (;;) {
    if (!TakeNumbers(ctx, bet, has_number)) {
      return false;
    }
    // The time is taken anew on each attempt, so a stored bet carries the moment it was accepted,
    // not the moment the form opened.
    bet.placed = data::PlacedText(std::chrono::system_clock::now());
    std::string problem = data::BetProblem(bet);
    // A blank number field leaves the earlier value in `bet.taken`, which BetProblem cannot tell
    // from a typed one. The flag is therefore tested separately, and its message replaces any
    // other.
    if (!has_number) {
      problem = total ? "type the total taken" : "type the line taken";
    }
    if (!problem.empty()) {
      schedule::ShowNotice(ctx, {"The bet was not stored:", problem});
      continue;
    }
    // A failed write ends the form, unlike a refused entry, which goes round the loop again.
    auto stored = data::PlaceBet(ctx.season, bet);
    if (!stored) {
      schedule::ReportWriteFailure(ctx, data::Status::Failure(stored.error()));
      return false;
    }
    return true;
  }
}

void Bets(shell::Context& ctx) {
  platform::Screen& screen = ctx.screen;
  for (;;) {
    // Games, bets and settings are read again on every pass, which is how a bet just entered
    // appears in the list, already graded. A failed load of any of them leaves the screen.
    auto games = data::ReadSeasonGames(ctx.season);
    if (!shell::Loaded(ctx, games)) {
      return;
    }
    auto bets = data::LoadBets(ctx.season);
    if (!shell::Loaded(ctx, bets)) {
      return;
    }
    auto settings = ctx.season.Settings();
    if (!shell::Loaded(ctx, settings)) {
      return;
    }
    // Row numbers in the list are positions in this vector plus 1, so its order is the order on
    // screen.
    const std::vector<predict::GradedBet> graded =
        predict::OpenFirst(predict::GradeBets(*games, *bets));
    const predict::BetTotals totals = predict::TotalBets(graded);
    // This tells the two ways out of the list apart: Enter sets it and goes on to the game
    // chooser, while leaving by another key keeps it false and ends the screen.
    bool new_bet = false;
    shell::PagedList list;
    list.count = static_cast<int>(graded.size());
    list.draw_frame = [&screen] { DrawFrame(screen); };
    list.draw_row = [&screen, &graded](int index, int row) {
      DrawRow(screen, graded[static_cast<size_t>(index - 1)], row);
    };
    // The handler holds references to this pass's data, which outlives the list. Totals and
    // bankroll are drawn over the rows, so both ask for a restart.
    list.on_key = [&](int code) {
      if (code == keys::kF1) {
        ShowTotals(ctx, totals);
        return shell::PagedKey::kRestart;
      }
      if (code == keys::kF2) {
        ShowBankroll(ctx, graded, settings->staking.bankroll);
        return shell::PagedKey::kRestart;
      }
      if (code == keys::kEnter) {
        new_bet = true;
        return shell::PagedKey::kLeave;
      }
      return shell::PagedKey::kIgnore;
    };
    // An empty list has no rows to draw, so the frame and the message are put up here first; Enter
    // still works for placing the first bet.
    if (graded.empty()) {
      DrawFrame(screen);
      screen.Put(8, 13, "No bets yet");
    }
    shell::RunPagedList(ctx, list);
    if (!new_bet) {
      return;
    }
    // The table comes from the games read in this pass. A week without games shows a notice and
    // returns to the list.
    std::vector<data::WeekGame> table = data::LoadWeekTable(*games, ctx.SelectedWeek);
    if (table.empty()) {
      schedule::ShowNotice(ctx, {"Week " + std::to_string(ctx.SelectedWeek) + " has no games"});
      continue;
    }
    // The chooser stands on the shaded desktop, as after a week selector.
    shell::ShadeRows(screen, 4, 21, 1, platform::kCols);
    schedule::DrawGameChooser(screen, "(ENTER) To Select");
    int number = 1;
    if (schedule::ChooseGame(ctx, table, number)) {
      // The chooser's number counts from 1. The result of EnterBet is not needed, because the next
      // pass reloads the bets whether one was stored or not.
      EnterBet(ctx, table[static_cast<size_t>(number - 1)].game);
    }
  }
}

}  // namespace bets

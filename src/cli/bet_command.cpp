// `varsitron bet add|list|delete`: the season's bet log from the command
// line. `bet add --week N --team T (--line L | --over L | --under L |
// --moneyline P) [--price P] [--stake U] [--method NAME] [--note TEXT]`
// finds T's game of week N as the team list and the aliases name it; the line
// is T's (-3.5: T gives 3.5).

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "cli/command_line.h"
#include "cli/report_names.h"
#include "cli/season_check.h"
#include "cli/subcommand.h"
#include "data/bet_log.h"
#include "data/game_info.h"
#include "data/season_files.h"
#include "data/season_import.h"
#include "data/team_aliases.h"
#include "predict/bet_grading.h"
#include "predict/margin_season.h"
#include "predict/staking.h"
#include "reports/bet_report.h"
#include "text/cp437.h"
#include "text/text_codec.h"

namespace cli {

namespace {

// The optionals tell an option left out from one given as 0. RunAdd makes sure that exactly one of
// line, over, under and moneyline is set before DescribedBet reads them.
struct AddOptions {
  int week = 0;
  std::string team;
  std::optional<float> line;
  std::optional<float> over;
  std::optional<float> under;
  std::optional<int> moneyline;
  std::optional<int> price;
  std::optional<double> stake;
  std::string method;
  std::string note;
};

// The bet the options describe on T's game of the week, or why there is none.
// Without --stake, `suggested` is the suggested stake of the bet's chance
// (`suggested_chance`), when the week's picks give it one.
data::Result<data::Bet> DescribedBet(const CommandContext& ctx,
                                     const AddOptions& o,
                                     std::optional<double>& suggested,
                                     double& suggested_chance) {
  using R = data::Result<data::Bet>;
  // The season must already be open: RunAdd calls RequireSeason before it gets here.
  const data::Season& season = *ctx.opened;
  auto teams = season.ReadTeams();
  if (!teams) {
    return R::Failure(teams.error());
  }
  auto aliases = data::LoadAliases(season);
  if (!aliases) {
    return R::Failure(aliases.error());
  }
  data::AliasPairs pairs;
  for (const data::TeamAlias& row : aliases->rows()) {
    pairs.emplace_back(row.alias, row.team);
  }
  const data::TeamNameMatch match(*teams, pairs, text::Cp437Codec());
  const int index = match.Find(o.team);
  if (index < 0) {
    return R::Failure("no team \"" + text::VisibleText(o.team) + "\" in the team list");
  }
  // From here on the team goes by its name in the team list, not by what was typed, because the
  // game search below compares trimmed names exactly.
  const std::string team((*teams)[static_cast<size_t>(index)].TeamName.Trimmed());
  auto games = data::ReadSeasonGames(season);
  if (!games) {
    return R::Failure(games.error());
  }
  // Points into `games`, which therefore has to stay alive and unchanged until the bet is filled
  // in. The loop goes on after a match so that a second game in the same week is refused instead
  // of one being picked silently.
  const data::GameRecord* found = nullptr;
  for (const data::GameRecord& game : *games) {
    if (game.Week == o.week && (game.Team1.Trimmed() == team || game.Team2.Trimmed() == team)) {
      if (found != nullptr) {
        return R::Failure(text::Cp437NameForMessage(team) + " has more than one game in week " +
                          std::to_string(o.week) + "; the bet was not stored");
      }
      found = &game;
    }
  }
  if (found == nullptr) {
    return R::Failure(text::Cp437NameForMessage(team) + " has no game in week " +
                      std::to_string(o.week) + "; the bet was not stored");
  }
  data::Bet bet;
  bet.placed = data::PlacedText(std::chrono::system_clock::now());
  // The parser admits weeks 1 to 16 only, so the value fits the narrower type.
  bet.week = static_cast<int16_t>(o.week);
  bet.team1 = std::string(found->Team1.Trimmed());
  bet.team2 = std::string(found->Team2.Trimmed());
  // These test whether an option was given, not its value, so a line of 0 is still a spread bet.
  // With exactly one kind given, the last branch can read the moneyline without a check.
  if (o.line) {
    bet.kind = data::BetKind::kSpread;
    bet.side = team;
    bet.taken = *o.line;
  } else if (o.over || o.under) {
    bet.kind = data::BetKind::kTotal;
    bet.side = std::string(o.over ? data::kOverSide : data::kUnderSide);
    bet.taken = o.over ? *o.over : *o.under;
  } else {
    bet.kind = data::BetKind::kMoneyline;
    bet.side = team;
    bet.price = *o.moneyline;
    // A moneyline bet carries its odds twice: --moneyline -150 gives a price of -150 and a taken
    // value of -150.0.
    bet.taken = static_cast<float>(*o.moneyline);
  }
  if (bet.kind != data::BetKind::kMoneyline) {
    // --price wins, then the price stored for this game and side, then the default. The lookup
    // takes the bet's kind and side, so both must be set before it.
    bet.price = o.price.value_or(
        predict::StoredPrice(*found, bet.kind, bet.side).value_or(data::kDefaultPrice));
  }
  // One unit is the fallback when there is neither a --stake nor a suggestion; RunAdd overwrites
  // it when there is a suggestion.
  bet.stake = o.stake.value_or(1.0);
  if (!o.stake) {
    // Asked after kind, side, taken and price are filled in, since the whole bet is handed over.
    // The suggestion goes back to the caller separately, so that RunAdd can refuse a stake of 0
    // instead of storing it.
    if (const auto stake = predict::SuggestedBetStake(season, bet)) {
      suggested = stake->stake;
      suggested_chance = stake->chance;
    }
  }
  bet.method = o.method;
  bet.note = o.note;
  return bet;
}

int RunAdd(CommandContext& ctx, const AddOptions& o) {
  if (!RequireSeason(ctx)) {
    return kExitUsage;
  }
  const int kinds = (o.line ? 1 : 0) + (o.over ? 1 : 0) + (o.under ? 1 : 0) + (o.moneyline ? 1 : 0);
  if (kinds != 1) {
    ctx.err << "varsitron bet add: one of --line L, --over L, --under L or --moneyline P is "
               "needed\n";
    return kExitUsage;
  }
  if (o.moneyline && o.price) {
    ctx.err << "varsitron bet add: --moneyline P is the bet's price; --price is for the others\n";
    return kExitUsage;
  }
  // Stays empty when --stake was given or the bet has no suggestion. That differs from a
  // suggestion of 0, which is refused below.
  std::optional<double> suggested;
  double chance = 0.0;
  auto bet = DescribedBet(ctx, o, suggested, chance);
  if (!bet) {
    ctx.err << "varsitron bet add: " << bet.error() << "\n";
    return kExitRefused;
  }
  if (suggested) {
    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // stakes.
    if (!(*suggested > 0.0)) {
      ctx.err << "varsitron bet add: no --stake, and the suggested stake is 0: a chance of "
              << reports::UnitsText(chance).substr(1) << " does not beat the price; give --stake "
              << "to bet it anyway\n";
      return kExitRefused;
    }
    bet->stake = *suggested;
  }
  // The refusals above all return before this call, so none of them stores a bet.
  auto id = data::PlaceBet(*ctx.opened, *bet);
  if (!id) {
    ctx.err << "varsitron bet add: " << id.error() << "\n";
    return kExitRefused;
  }
  // The side of a total is one of the two constants DescribedBet chose; for the other kinds it is
  // a team name in CP437 and needs converting for the terminal.
  const std::string side = bet->kind == data::BetKind::kTotal
                               ? bet->side
                               : text::VisibleText(text::Cp437ToUtf8(bet->side));
  ctx.out << "Bet " << *id << " stored: week " << bet->week << ", "
          << text::VisibleText(text::Cp437ToUtf8(bet->team1)) << " - "
          << text::VisibleText(text::Cp437ToUtf8(bet->team2)) << ", "
          << data::BetKindText(bet->kind) << " " << side << " "
          << reports::TakenText(bet->kind, bet->taken) << " at "
          << reports::TakenText(data::BetKind::kMoneyline, static_cast<float>(bet->price)) << ", "
          << reports::UnitsText(bet->stake).substr(1) << " units"
          << (o.stake     ? std::string()
              : suggested ? " (no --stake: the suggested stake for a chance of " +
                                reports::UnitsText(chance).substr(1) + ")"
                          : std::string(" (no --stake, and no chance for this bet: 1 unit)"))
          << "\n";
  return kExitOk;
}

int RunList(CommandContext& ctx) {
  if (!RequireSeason(ctx)) {
    return kExitUsage;
  }
  auto bets = data::LoadBets(*ctx.opened);
  if (!bets) {
    ctx.err << "varsitron bet list: " << bets.error() << "\n";
    return kExitRefused;
  }
  // An empty log is a normal result: the message goes to standard output and the run succeeds.
  if (bets->empty()) {
    ctx.out << "No bets in " << data::kBetsFileName << "\n";
    return kExitOk;
  }
  for (const data::Bet& bet : *bets) {
    // Converted for totals too, unlike in RunAdd, because here the side is whatever the log holds.
    const std::string side = text::Cp437ToUtf8(bet.side);
    ctx.out << bet.id << "  " << bet.placed << "  week " << bet.week << "  "
            << text::VisibleText(text::Cp437ToUtf8(bet.team1)) << " - "
            << text::VisibleText(text::Cp437ToUtf8(bet.team2)) << "  "
            << data::BetKindText(bet.kind) << " " << text::VisibleText(side) << " "
            << reports::TakenText(bet.kind, bet.taken) << " at "
            << reports::TakenText(data::BetKind::kMoneyline, static_cast<float>(bet.price)) << "  "
            << reports::UnitsText(bet.stake).substr(1) << " units";
    // Method and note were handed over as typed on the command line, not as CP437 record text, so
    // they skip the conversion that the names get.
    if (!bet.method.empty()) {
      ctx.out << "  method: " << text::VisibleText(bet.method);
    }
    if (!bet.note.empty()) {
      ctx.out << "  note: " << text::VisibleText(bet.note);
    }
    ctx.out << "\n";
  }
  return kExitOk;
}

int RunDelete(CommandContext& ctx, int64_t id) {
  if (!RequireSeason(ctx)) {
    return kExitUsage;
  }
  if (data::Status deleted = data::DeleteBet(*ctx.opened, id); !deleted) {
    ctx.err << "varsitron bet delete: " << deleted.error() << "\n";
    return kExitRefused;
  }
  ctx.out << "Bet " << id << " deleted\n";
  return kExitOk;
}

}  // namespace

// Dereferences options.season without a check, so the caller must have set it. Bets and games are
// both loaded before anything is printed, so a failed read leaves no partial report on `out`.
int RunBetsReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  auto bets = data::LoadBets(*options.season);
  if (!bets) {
    err << "varsitron report bets: " << bets.error() << "\n";
    return kExitRefused;
  }
  auto games = data::ReadSeasonGames(*options.season);
  if (!games) {
    err << "varsitron report bets: " << games.error() << "\n";
    return kExitRefused;
  }
  out << FormattedReport(options, reports::BetTable(predict::GradeBets(*games, *bets)),
                         &reports::BetTableText);
  return kExitOk;
}

// Parsing does no work on the log: each callback only puts a function in `run`, which
// RunCommandLine calls once the whole line has been accepted. The callbacks hold `run` by
// reference, so it must outlive the parsing.
void AddBetCommand(CLI::App& app, CommandRun& run) {
  CLI::App* bet = app.add_subcommand("bet", "Add, list or delete the season's bets (BETS.DB)");
  // Exactly one of add, list and delete has to follow, so a bare "bet" is a usage error.
  bet->require_subcommand(1);
  bet->fallthrough();

  CLI::App* add = bet->add_subcommand("add", "Store a bet on a game of a week");
  add->fallthrough();
  // Shared because the parser writes into these options after this function has returned, and the
  // function stored in `run` reads them later still. A local object would be gone by then.
  auto o = std::make_shared<AddOptions>();
  add->add_option("--week", o->week, "The game's week (1-16, 16 the bowls)")
      ->required()
      ->check(CLI::Range(1, 16));
  add->add_option("--team", o->team, "A team of the game; the side of a spread or moneyline bet")
      ->required();
  add->add_option("--line", o->line,
                  "A spread bet at this line from the team's side (-3.5: it gives 3.5)");
  add->add_option("--over", o->over, "A bet on the over at this total");
  add->add_option("--under", o->under, "A bet on the under at this total");
  add->add_option("--moneyline", o->moneyline, "A moneyline bet on the team at this price");
  add->add_option("--price", o->price,
                  "The price in American odds (default: the side's price in GAMEINFO.CSV, else "
                  "-110)");
  add->add_option("--stake", o->stake, "The stake in units (default: the suggested stake)");
  add->add_option("--method", o->method, "The method the bet followed");
  add->add_option("--note", o->note, "A note kept with the bet");
  add->callback([&run, o] { run = [o](CommandContext& ctx) { return RunAdd(ctx, *o); }; });

  CLI::App* list = bet->add_subcommand("list", "List the season's bets");
  list->fallthrough();
  list->callback([&run] { run = [](CommandContext& ctx) { return RunList(ctx); }; });

  CLI::App* remove = bet->add_subcommand("delete", "Delete a bet by its id");
  remove->fallthrough();
  // Shared for the same reason as the options of add. The 0 is never used as an id, since ID is
  // required.
  auto id = std::make_shared<int64_t>(0);
  remove->add_option("ID", *id, "The bet's id, as bet list shows it")->required();
  remove->callback([&run, id] { run = [id](CommandContext& ctx) { return RunDelete(ctx, *id); }; });
}

}  // namespace cli

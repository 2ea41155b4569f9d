// `varsitron picks freeze --week N [--replace]`: every method's picks of
// week N as they stand now, with their numbers, kept in BETS.DB; a week
// frozen before keeps its first picks unless --replace. And `report
// frozen-picks [--week N]`: the frozen picks graded at their frozen numbers.

#include <chrono>
#include <memory>
#include <ostream>

#include "cli/command_line.h"
#include "cli/report_names.h"
#include "cli/season_check.h"
#include "cli/subcommand.h"
#include "data/bet_log.h"
#include "data/game_info.h"
#include "predict/frozen_picks.h"
#include "predict/margin_season.h"
#include "reports/bet_report.h"

namespace cli {

namespace {

// Freezes a week's picks into the season's stored picks and, as a separate report, grades what was
// stored. Parsing only leaves a closure in the caller's `run`; loading and storing start when that
// closure gets a CommandContext. The report instead starts from ReportOptions, and joins the
// stored picks with the season's games.
struct FreezeOptions {
  int week = 0;
  bool replace = false;
};

int RunFreeze(CommandContext& ctx, const FreezeOptions& o) {
  if (!RequireSeason(ctx)) {
    return kExitUsage;
  }
  auto season = predict::LoadMarginSeason(*ctx.opened);
  if (!season) {
    ctx.err << "varsitron picks freeze: " << season.error() << "\n";
    return kExitRefused;
  }
  // Only a warning: the freeze goes on and can still end with status 0.
  if (!season->prior_warning.empty()) {
    ctx.err << "varsitron picks freeze: " << predict::kPriorWarningLead << " "
            << season->prior_warning << "\n";
  }
  auto stored = predict::FreezePicks(*ctx.opened, *season, static_cast<int16_t>(o.week),
                                     std::chrono::system_clock::now(), o.replace);
  if (!stored) {
    ctx.err << "varsitron picks freeze: " << stored.error() << "\n";
    return kExitRefused;
  }
  ctx.out << "Week " << o.week << ": " << *stored << " picks frozen in " << data::kBetsFileName
          << "\n";
  return kExitOk;
}

}  // namespace

int RunFrozenPicksReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  // The same optional goes to the load and to the table, so both follow one choice of week;
  // without --week it stays empty.
  std::optional<int16_t> week;
  if (options.week) {
    week = static_cast<int16_t>(*options.week);
  }
  auto picks = data::LoadFrozenPicks(*options.season, week);
  if (!picks) {
    err << "varsitron report frozen-picks: " << picks.error() << "\n";
    return kExitRefused;
  }
  // Both reads come before any output, so a failed one leaves `out` untouched.
  auto games = data::ReadSeasonGames(*options.season);
  if (!games) {
    err << "varsitron report frozen-picks: " << games.error() << "\n";
    return kExitRefused;
  }
  out << FormattedReport(options,
                         reports::FrozenPicksTable(predict::GradeFrozenPicks(*games, *picks), week),
                         &reports::FrozenPicksText);
  return kExitOk;
}

void AddPicksCommand(CLI::App& app, CommandRun& run) {
  CLI::App* picks = app.add_subcommand("picks", "Freeze a week's picks in BETS.DB");
  picks->require_subcommand(1);
  picks->fallthrough();
  CLI::App* freeze =
      picks->add_subcommand("freeze", "Keep every method's picks of a week as they stand");
  // Each level passes up options it does not know, so one typed after `freeze` can reach `picks`
  // and then the program.
  freeze->fallthrough();
  // Parsing writes into this object after the function has returned; the callback's copy of the
  // pointer keeps it alive.
  auto o = std::make_shared<FreezeOptions>();
  // Week 0 or 17 fails in parsing, so RunFreeze's cast to int16_t cannot lose digits.
  freeze->add_option("--week", o->week, "The week (1-16, 16 the bowls)")
      ->required()
      ->check(CLI::Range(1, 16));
  freeze->add_flag("--replace", o->replace, "Freeze a week frozen before again");
  freeze->callback([&run, o] { run = [o](CommandContext& ctx) { return RunFreeze(ctx, *o); }; });
}

}  // namespace cli

// `varsitron new-season --year YYYY (--teams FILE.csv [--previous DIR] |
// --from DIR) DIR`: creates DIR as a new season with its team list and
// conference table and an empty game file, its previous season named by
// --previous (or --from). A refused team file or previous season creates
// nothing.

#include <memory>
#include <ostream>
#include <string>

#include "cli/command_line.h"
#include "cli/subcommand.h"
#include "cli/team_csv.h"
#include "data/new_season.h"
#include "data/season.h"
#include "data/season_files.h"
#include "data/season_settings.h"

namespace cli {

namespace {

struct NewSeasonOptions {
  int year = 0;
  std::string teams;
  std::string from;
  std::string previous;
  std::string dir;
  bool shorten = false;
};

int RunNewSeason(const NewSeasonOptions& opt, CommandContext& ctx) {
  data::NewSeason season;
  if (!opt.from.empty()) {
    // A folder that is no season is a usage error; a season whose files
    // cannot be read is a refused input.
    const data::Season from = data::Season::Peek(opt.from);
    const bool is_season = from.FolderProblem().empty();
    auto after = data::SeasonAfter(from, opt.dir, opt.year);
    if (!after) {
      ctx.err << "varsitron new-season: " << after.error() << "\n";
      return is_season ? kExitRefused : kExitUsage;
    }
    season = std::move(*after);
  } else {
    bool too_long = false;
    auto bytes = data::ReadFileBytes(opt.teams, kLongestTeamCsv, &too_long);
    if (!bytes) {
      ctx.err << "varsitron new-season: " << bytes.error()
              << (too_long ? ", more than a team list needs; nothing was created" : "") << "\n";
      return kExitRefused;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    auto list =
        ReadTeamCsv(text, std::filesystem::path(opt.teams).filename().string(), opt.shorten);
    if (!list) {
      ctx.err << list.error() << "\nNothing was created.\n";
      return kExitRefused;
    }
    for (const std::string& change : list->changes) {
      ctx.out << change << "\n";
    }
    season.settings.year = opt.year;
    season.settings.from_file = true;
    season.settings.conferences = std::move(list->conferences);
    season.teams = std::move(list->teams);
    season.aliases = std::move(list->aliases);
    if (!opt.previous.empty()) {
      auto previous = data::PreviousSeasonFor(opt.previous, opt.dir, opt.year);
      if (!previous) {
        ctx.err << "varsitron new-season: --previous " << previous.error()
                << "; nothing was created\n";
        return kExitRefused;
      }
      season.settings.previous = std::move(*previous);
    }
  }
  if (data::Status made = data::CreateSeason(opt.dir, season); !made) {
    ctx.err << "varsitron new-season: " << made.error() << "\n";
    return kExitRefused;
  }
  ctx.out << "Season " << opt.year << " created in " << opt.dir << ": " << season.teams.size()
          << " teams, " << season.settings.conferences.Count() << " conferences, game file "
          << data::GameFileName(opt.year) << ".\n";
  return kExitOk;
}

}  // namespace

void AddNewSeasonCommand(CLI::App& app, CommandRun& run) {
  CLI::App* sub = app.add_subcommand(
      "new-season", "Create DIR as a new season, from a team CSV or from an earlier season");
  // It makes the folder DIR rather than working on one, so the program's
  // --season after it is refused instead of being silently ignored.
  sub->fallthrough(false);
  auto opt = std::make_shared<NewSeasonOptions>();
  sub->add_option("--year", opt->year, "The season's year (1900 to 2099)")
      ->required()
      ->check(CLI::Range(data::kFirstYear, data::kLastYear))
      ->type_name("YYYY");
  auto* teams =
      sub->add_option("--teams", opt->teams, "CSV with the columns team,conference,home_surface")
          ->type_name("FILE.csv");
  auto* from = sub->add_option("--from", opt->from,
                               "Take the team list and conferences of the season in this folder")
                   ->type_name("DIR");
  teams->excludes(from);
  auto* previous =
      sub->add_option("--previous", opt->previous,
                      "The previous season's folder (its final ratings start this season's)")
          ->type_name("DIR");
  previous->excludes(from);
  sub->add_flag("--shorten", opt->shorten,
                "Shorten names over 14 and labels over 8 characters (each change is printed)");
  sub->add_option("DIR", opt->dir, "The new season's folder")->required();
  sub->callback([&run, opt, sub] {
    if (opt->teams.empty() && opt->from.empty()) {
      throw CLI::RequiredError("--teams or --from");
    }
    (void)sub;
    run = [opt](CommandContext& ctx) { return RunNewSeason(*opt, ctx); };
  });
}

}  // namespace cli

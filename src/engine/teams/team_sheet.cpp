/*
 * Turns the season's records into one team's sheet and sums that sheet into splits. BuildTeamSheet
 * runs first and rewrites each game from the team's own side, so the later functions need not know
 * whether it was Team1 or Team2. The result functions then settle single entries, and SeasonTotals
 * adds each entry to the splits SplitsOf picks for it. POWER is the margin per game plus 100, for
 * the whole sheet and for each split.
 */
#include "teams/team_sheet.h"

#include "predict/settlement.h"

namespace teams {

namespace {

// Which splits an entry belongs to, in the order of kSplitLabels.
std::array<bool, kSplitCount> SplitsOf(const SheetEntry& entry) {
  const bool home = entry.SheetSite == "HOME";
  const bool away = entry.SheetSite == "AWAY";
  // Positions matter: SeasonTotals uses them as split indexes. The last two split games by the
  // line's sign, and a line of 0 goes by site: home joins the negative lines, away the positive
  // ones, and a neutral or bowl game neither.
  return {true,
          home,
          away,
          entry.Surface == "NAT",
          entry.Surface == "ART",
          !entry.SheetNoLine && (entry.SheetLine < 0.0f || (entry.SheetLine == 0.0f && home)),
          !entry.SheetNoLine && (entry.SheetLine > 0.0f || (entry.SheetLine == 0.0f && away))};
}

// Only a 0-0 game counts as not played.
bool NotPlayed(const SheetEntry& entry) {
  return data::Add16(entry.SheetPF, entry.SheetPA) == 0;
}

void Count(SplitTotals& split, const SheetEntry& entry) {
  split.count = data::Add16(split.count, 1);
  split.Add(entry.SheetPF, entry.SheetPA, entry.SheetLine, entry.SheetNoLine);
}

}  // namespace

TeamSheet BuildTeamSheet(const std::vector<data::GameRecord>& games, const data::NameText& team) {
  TeamSheet sheet;
  for (const data::GameRecord& game : games) {
    const bool first = game.Team1 == team;
    // A record naming the team on either side makes an entry, played or not.
    if (!first && !(game.Team2 == team)) {
      continue;
    }
    SheetEntry entry;
    entry.Week = game.Week;
    entry.Season = game.Season;
    entry.Surface = game.Surface;
    entry.SheetNoLine = game.NoLine;
    if (first) {
      entry.SheetSite = game.Site;
      entry.SheetOpponent = game.Team2;
      entry.SheetLine = game.Line;
      entry.SheetPF = game.Score1;
      entry.SheetPA = game.Score2;
    } else {
      // Site, line and scores must all turn together here, or the entry would mix the two teams'
      // views.
      entry.SheetSite = data::MirroredSite(game.Site);
      entry.SheetOpponent = game.Team1;
      entry.SheetLine = predict::OpponentLine(game.Line);
      entry.SheetPF = game.Score2;
      entry.SheetPA = game.Score1;
    }
    sheet.entries.push_back(entry);
    sheet.games = data::Add16(sheet.games, 1);
    sheet.points_for = sheet.points_for + static_cast<float>(entry.SheetPF);
    sheet.points_against = sheet.points_against + static_cast<float>(entry.SheetPA);
  }
  // A team without games has no margin per game; its POWER stays 0.0 and
  // the sheet screen shows none.
  if (sheet.games > 0) {
    const float margin = sheet.points_for - sheet.points_against;
    const float per_game = margin / static_cast<float>(sheet.games);
    // For example, 90 points for and 60 against over 3 games give a margin of 30, 10 per game, and
    // a POWER of 110.
    sheet.power = per_game + 100.0f;
  }
  return sheet;
}

bool IsPlayed(const SheetEntry& entry) {
  return data::Add16(entry.SheetPF, entry.SheetPA) > 0;
}

predict::Settled StraightUpResult(const SheetEntry& entry) {
  if (NotPlayed(entry)) {
    return predict::Settled::kNotPlayed;
  }
  return predict::SettledAs(predict::StraightUp(entry.SheetPF, entry.SheetPA));
}

predict::Settled SpreadResult(const SheetEntry& entry) {
  // Tested before the missing line, so an unplayed game without a line reports kNotPlayed and not
  // kNone.
  if (NotPlayed(entry)) {
    return predict::Settled::kNotPlayed;
  }
  if (entry.SheetNoLine) {
    return predict::Settled::kNone;
  }
  return predict::SettledAs(predict::Settle(entry.SheetPF, entry.SheetPA, entry.SheetLine));
}

// Splits overlap, so their counts do not add up to the season: a home game on "NAT" with a line of
// -3 counts in four of them, the first included.
std::array<SplitTotals, kSplitCount> SeasonTotals(const TeamSheet& sheet) {
  std::array<SplitTotals, kSplitCount> totals{};
  for (const SheetEntry& entry : sheet.entries) {
    const std::array<bool, kSplitCount> member = SplitsOf(entry);
    for (int s = 0; s < kSplitCount; ++s) {
      if (member[static_cast<size_t>(s)]) {
        Count(totals[static_cast<size_t>(s)], entry);
      }
    }
  }
  for (SplitTotals& split : totals) {
    // A split without games keeps POWER 0.0 and no averages.
    if (split.count <= 0) {
      continue;
    }
    const auto count = static_cast<float>(split.count);
    // POWER is one named value: the margin per game inside it is held in
    // double and the sum rounded once.
    const double margin = data::Sub16(split.points_for, split.points_against);
    // With 70 points for and 80 against over 4 games, the margin of -10 gives -2.5 per game and a
    // POWER of 97.5; the averages are 17.5 and 20.
    split.power = static_cast<float>(margin / split.count + 100.0);
    split.avg_pf = static_cast<float>(split.points_for) / count;
    split.avg_pa = static_cast<float>(split.points_against) / count;
  }
  return totals;
}

}  // namespace teams

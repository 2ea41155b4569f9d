#pragma once

// Games, lines and scores read from a CSV file and merged into a season's
// game file. Two shapes are known by their header: the program's own (first
// and second team, site, scores, line, surface) and the common open-data
// games list (home and away team, points, neutral site, season type, an
// optional home-side spread). Planning is pure: it returns the whole game
// file as it would be after the import and what changed, and writes nothing;
// storing the plan is a separate step.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/records.h"
#include "data/result.h"
#include "data/team_aliases.h"
#include "text/text_codec.h"

namespace data {

using text::TextCodec;

// `alias,team` pairs: a name a CSV may use, and the team list's name for it.
using AliasPairs = std::vector<std::pair<std::string, std::string>>;

// Finds the team a CSV name stands for: the same name, then the same name
// without regard to case and punctuation, then through the aliases (whose
// team is found the same two ways). When several entries match, the last
// one wins, as everywhere a name is matched.
class TeamNameMatch {
 public:
  TeamNameMatch(const std::vector<TeamRecord>& teams,
                const AliasPairs& aliases,
                TextCodec codec = {});
  // The index in `teams` of the team `name` stands for; -1 when none.
  int Find(std::string_view name) const;

 private:
  int FindListed(std::string_view name) const;

  const std::vector<TeamRecord>& teams_;
  TextCodec codec_;
  // Each name to the last team that has it, so a season of thousands of
  // teams matches a million rows without a pass over the list per row.
  std::unordered_map<std::string, int> exact_;    // the teams' trimmed names
  std::unordered_map<std::string, int> loose_;    // the same without case and punctuation
  std::unordered_map<std::string, int> aliases_;  // loose alias (the last given), team index
};

enum class CsvShape { kOwn, kOpenData };

struct RefusedRow {
  int line = 0;  // the line of the file the row starts on
  std::string reason;
};

struct ImportSummary {
  CsvShape shape = CsvShape::kOwn;
  int rows = 0;  // rows read (refused ones included)
  int added = 0;
  int lines_set = 0;
  int scores_set = 0;
  int unchanged = 0;
  int weeks_folded = 0;   // regular-season rows of a week beyond 15, put in week 15
  int totals = 0;         // rows that gave a closing total
  int opening_lines = 0;  // rows that gave an opening line
  int dates = 0;          // rows that gave a date
  int priced = 0;         // rows that gave a moneyline or a price
  std::vector<RefusedRow> refused;
};

// Whether an imported game has a line: the CSV's row gave none (`no_line`)
// or gave one. The game is named by week and its two teams as stored.
struct LineMark {
  int16_t week = 0;
  NameText team1;
  NameText team2;
  bool no_line = false;
};

// A game's closing total, opening line, date and prices from the CSV, for
// GAMEINFO.CSV; the opening line and the prices are seen from the stored
// Team1's side.
struct GameExtras {
  int16_t week = 0;
  NameText team1;
  NameText team2;
  std::optional<float> total;
  std::optional<float> open_line;
  std::optional<std::chrono::year_month_day> date;
  GamePrices prices;
};

struct ImportPlan {
  ImportSummary summary;
  std::vector<GameRecord> games;  // the whole game file after the import
  std::vector<LineMark> line_marks;
  std::vector<GameExtras> extras;
  // True when the game records differ from the ones planned against.
  bool records_changed = false;
};

// The longest CSV file an import reads: rows for a season of 10^6 games,
// the largest the program is built for, at 128 bytes a row (a real season's
// rows are under 100 bytes). A longer file is refused before it is read.
inline constexpr size_t kLongestImportFile = size_t{128} << 20;

// The import of `csv_text` into a season holding `games`, with team list
// `teams`; `season` is the two-digit year of every new record. Fails, naming
// the cause, when the text is not CSV, the header is neither shape or lacks a
// column; rows that cannot be used are listed in the summary with a reason.
Result<ImportPlan> PlanImport(std::string_view csv_text,
                              const std::vector<GameRecord>& games,
                              const std::vector<TeamRecord>& teams,
                              const AliasPairs& aliases,
                              int16_t season,
                              TextCodec codec = {});

// Stores `plan` in the season in one locked step (SeasonLock) and one
// commit: the game file whole when its records changed, and GAMEINFO.CSV
// with the no-line marks, totals and opening lines. Nothing is written when
// nothing changed.
// The plan must have been made in the same step (ImportIntoSeason), or
// whatever another copy wrote since it was made is lost.
Status StoreImport(const Season& season, const ImportPlan& plan);

// An import planned against a season folder as its files are: its teams,
// games and year, and its aliases with `extra_aliases` added.
struct SeasonImport {
  ImportPlan plan;
  AliasTable aliases;          // the season's aliases with the extra ones
  bool aliases_added = false;  // true when they differ from the season's own
  // How storing the plan went (ImportIntoSeason); none when it was not stored.
  std::optional<Status> stored;
};

// Plans the import of `csv_text` (the file `csv_name`, which a message about
// its text names) into the season; writes nothing.
Result<SeasonImport> PlanSeasonImport(const Season& season,
                                      std::string_view csv_name,
                                      std::string_view csv_text,
                                      const AliasTable& extra_aliases,
                                      TextCodec codec = {});

// Plans the import as PlanSeasonImport does and, when `store` accepts the
// plan, stores it: the added aliases in ALIASES.CSV, the game file and
// GAMEINFO.CSV in one commit (Season::Commit). The
// reading, the planning and the writing are one locked step, so a score or
// a line another copy stores meanwhile waits for the import and is kept.
// Fails only when the lock cannot be taken or there is no plan; how storing
// went is in `stored`.
Result<SeasonImport> ImportIntoSeason(const Season& season,
                                      std::string_view csv_name,
                                      std::string_view csv_text,
                                      const AliasTable& extra_aliases,
                                      TextCodec codec,
                                      const std::function<bool(const ImportPlan&)>& store);

// The summary as lines of text: the counts, then each refused row with its
// line and reason.
std::vector<std::string> SummaryLines(const ImportSummary& summary);

}  // namespace data

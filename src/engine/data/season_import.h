#pragma once

// Games, lines and scores read from a CSV file and merged into a season's
// game file. Two shapes are known by their header: the program's own (first
// and second team, site, scores, line, surface) and the common open-data
// games list (home and away team, points, neutral site, season type, an
// optional home-side spread). Either shape without its points columns is a
// file of lines only: it sets lines and totals, never a score. A `provider`
// column may give a game in several rows, one a provider. Planning is pure: it returns the whole game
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

#include "data/csv_reader.h"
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
  // The stored name of an unlisted team that an alias gives `name`
  // (record text, trimmed); empty when no alias does.
  std::string FindUnlisted(std::string_view name) const;

 private:
  int FindListed(std::string_view name) const;

  const std::vector<TeamRecord>& teams_;
  TextCodec codec_;
  // Each name to the last team that has it, so a season of thousands of
  // teams matches a million rows without a pass over the list per row.
  std::unordered_map<std::string, int> exact_;    // the teams' trimmed names
  std::unordered_map<std::string, int> loose_;    // the same without case and punctuation
  std::unordered_map<std::string, int> aliases_;  // loose alias (the last given), team index
  // Loose alias to the unlisted name it gives (an import's own alias rows).
  std::unordered_map<std::string, std::string> unlisted_aliases_;
};

enum class CsvShape { kOwn, kOpenData };

struct RefusedRow {
  int line = 0;  // the line of the file the row starts on
  std::string reason;
};

struct ImportSummary {
  CsvShape shape = CsvShape::kOwn;
  char delimiter = kCsvComma;  // the one the fields were split at
  bool lines_only = false;     // the file has no points columns: no score is read
  int rows = 0;  // rows read (refused ones included)
  int added = 0;
  int lines_new = 0;   // new games that came with a line
  int scores_new = 0;  // new games that came with scores
  int lines_set = 0;   // lines changed on games already stored
  int scores_set = 0;  // scores changed on games already stored
  int unchanged = 0;
  int repeated = 0;       // rows that give a game of an earlier row again, with nothing new
  int weeks_folded = 0;   // regular-season rows of a week beyond 15, put in week 15
  int totals = 0;         // rows that gave a closing total
  int opening_lines = 0;  // rows that gave an opening line
  int dates = 0;          // rows that gave a date
  int priced = 0;         // rows that gave a moneyline or a price
  int without_line = 0;   // games of the file left without a line (marked, or not posted yet)
  // The file's providers (a `provider` column), each once in the order
  // first met; at most kProvidersListed, `providers_more` when it holds more.
  bool provider_column = false;
  std::vector<std::string> providers;
  bool providers_more = false;
  bool provider_found = false;  // some row is the provider asked for
  int other_providers = 0;  // rows skipped as another provider's than the one asked for
  int several_rows = 0;     // games given by several providers' rows, their median taken
  // Each name outside the team list first met in this import.
  struct UnlistedName {
    std::string written;    // as the file wrote it (UTF-8)
    std::string stored;     // the record name it is stored under (UTF-8)
    std::string resembles;  // the listed team it looks like a misspelling of; empty for none
  };
  std::vector<UnlistedName> unlisted_added;
  int refused_count = 0;  // every refused row
  std::vector<RefusedRow> refused;  // the first hundred of them
};

// What a row gave its game beyond the record, as bits of ImportPlan::given:
// the values that go to GAMEINFO.CSV (the no-line mark, set or cleared, and
// the side values present on the planned record), and whether the file gave
// the line and the scores (for a later row of the same game).
enum ImportGiven : uint8_t {
  kGivenMark = 1,
  kGivenTotal = 2,
  kGivenOpenLine = 4,
  kGivenDate = 8,
  kGivenPrices = 16,
  kGivenSideFile = 31,  // any of the above
  kGivenLine = 32,
  kGivenScores = 64,
};

struct ImportPlan {
  ImportSummary summary;
  // The whole game file after the import. A game the CSV gave side values
  // holds them (the opening line and prices from its Team1's side).
  std::vector<GameRecord> games;
  std::vector<uint8_t> given;  // per game: its ImportGiven bits
  // `alias,team` rows (UTF-8) from each new unlisted name to the shorter
  // name it is stored under, so the next import finds it again.
  AliasPairs new_aliases;
  // True when the game records differ from the ones planned against.
  bool records_changed = false;
};

// The next piece of a CSV text, an empty one at its end, or why it could
// not be read.
using CsvPieces = std::function<Result<std::string_view>()>;
// The pieces of a text held whole: the text, then its end. The text must
// outlive the pieces.
CsvPieces WholeText(std::string_view text);

// How an import reads its text and its names.
struct ImportOptions {
  // The text must end with a whole row (a pipe's): one that stops inside a
  // row is refused, naming it.
  bool whole_rows = false;
  // Every name must be a listed team or a name the season knows already (an
  // alias, or an unlisted opponent its games name): a row naming another is
  // refused, so a weekly import brings no new opponent without a word.
  bool strict = false;
  // The character the fields are split at; kCsvFindDelimiter for the one
  // the header line shows (FindCsvDelimiter).
  char delimiter = kCsvFindDelimiter;
  // With a `provider` column: only the rows of this provider (compared
  // without regard to case) are read. Empty: every row is, and a game given
  // in several rows gets the median of their lines, totals and opening lines.
  std::string provider;
};

// The providers a summary names, the rest only counted.
inline constexpr size_t kProvidersListed = 20;

// Why `options.provider` cannot be read from the file the summary is of (it
// has no provider column, or none of its rows is that provider's, naming
// the providers it holds); nullopt when it can or none was asked for.
std::optional<std::string> ProviderProblem(const ImportSummary& summary,
                                           const ImportOptions& options);

// The median of a game's lines (or totals): the middle value of an odd
// count; of an even count the mean of the two middle ones, rounded to the
// nearest quarter point (an eighth away from zero). `values` is not empty.
float MedianLine(std::vector<float> values);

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
// The same, with the text read piece by piece as the rows are planned: the
// file is never held whole, and only the first hundred refused rows are
// kept. A piece that cannot be read ends the plan with its message.
Result<ImportPlan> PlanImport(const CsvPieces& pieces,
                              std::vector<GameRecord> games,
                              const std::vector<TeamRecord>& teams,
                              const AliasPairs& aliases,
                              int16_t season,
                              TextCodec codec = {},
                              const ImportOptions& options = {});


// An import planned against a season folder as its files are: its teams,
// games and year, and its aliases with `extra_aliases` added.
struct SeasonImport {
  ImportPlan plan;
  AliasTable aliases;          // the season's aliases with the extra ones
  bool aliases_added = false;  // true when they differ from the season's own
  // How storing the plan went (ImportIntoSeason); none when it was not stored.
  std::optional<Status> stored;
  // True when the stored plan rewrote GAMEINFO.CSV (a total, opening line,
  // date, price or no-line mark changed).
  bool side_file_written = false;
};

// Plans the import of the text `pieces` give (the input `csv_name`, which
// a message about its text names) into the season; writes nothing.
Result<SeasonImport> PlanSeasonImport(const Season& season,
                                      std::string_view csv_name,
                                      const CsvPieces& pieces,
                                      const AliasTable& extra_aliases,
                                      TextCodec codec = {},
                                      const ImportOptions& options = {});

// Plans the import as PlanSeasonImport does and, when `store` accepts the
// plan, stores it: the added aliases in ALIASES.CSV, the game file and
// GAMEINFO.CSV in one commit (Season::Commit). The
// reading, the planning and the writing are one locked step, so a score or
// a line another copy stores meanwhile waits for the import and is kept.
// Fails only when the lock cannot be taken or there is no plan; how storing
// went is in `stored`.
Result<SeasonImport> ImportIntoSeason(const Season& season,
                                      std::string_view csv_name,
                                      const CsvPieces& pieces,
                                      const AliasTable& extra_aliases,
                                      TextCodec codec,
                                      const ImportOptions& options,
                                      const std::function<bool(const ImportPlan&)>& store);

// The summary as lines of text: the counts, then each refused row with its
// line and reason.
std::vector<std::string> SummaryLines(const ImportSummary& summary);

}  // namespace data

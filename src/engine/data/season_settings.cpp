/*
 * Turns the text of a season's settings file into checked settings and back, and finds from them
 * the season's game file and the season before it. Saving edits the existing text line by line, so
 * comments and order survive, then parses the result and falls back to a freshly formatted file if
 * it does not read back the same. The label and folder checks refuse what the line format cannot
 * carry. Reads go through a cache shared under a mutex and checked by file stamps; a change takes
 * the season lock, reads afresh, applies the change and saves, in that order.
 */
#include "data/season_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "data/season.h"
#include "data/season_files.h"
#include "text/plain_text.h"

namespace data {

namespace fs = std::filesystem;

namespace {

// Accepts the text only when the number fills it: "2024x" stops at the "x" and is refused. `value`
// may already have been written by then, so callers must use it only after a true result. A
// leading minus is accepted, so the callers check the range.
bool ParseInt(std::string_view text, int& value) {
  if (text.empty() || text.size() > 6) {
    return false;
  }
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// A staking value: a finite decimal number with a point, nothing after it.
bool ParseDecimal(std::string_view text, double& value) {
  if (text.empty() || text.size() > 24) {
    return false;
  }
  // The fixed format takes no exponent: for "1e3" the parse stops after the "1" and the end check
  // refuses the text.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                         std::chars_format::fixed);
  // from_chars also accepts "inf" and "nan" as numbers, so the finite check is what keeps them
  // out.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// The shortest text that reads back as `value`.
std::string DecimalText(double value) {
  char buffer[64];
  // Fixed notation matters here: a large value must not come out with an exponent, which
  // ParseDecimal would refuse. 0.25 gives "0.25" and 1000000 gives "1000000".
  const auto res = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, res.ptr);
}

// The keys in lower case, as the parser compares them after lowering the file's key. A key added
// here also needs its own case in StakingText and ParseStakingValue, since both treat a key they
// do not test for as the last remaining one.
constexpr std::string_view kStakingKeys[] = {"bankroll", "kelly fraction", "largest stake"};

bool IsStakingKey(std::string_view key) {
  return std::find(std::begin(kStakingKeys), std::end(kStakingKeys), key) !=
         std::end(kStakingKeys);
}

// The value of a staking key as the settings hold it.
std::string StakingText(std::string_view key, const StakingSettings& staking) {
  if (key == "bankroll") {
    return BankrollText(staking.bankroll);
  }
  if (key == "kelly fraction") {
    return KellyFractionText(staking.kelly_fraction);
  }
  // Any key other than the two above ends up here, so callers pass only keys that IsStakingKey
  // accepts.
  return LargestStakeText(staking);
}

// The game files present in `dir`, sorted by name.
std::vector<std::string> GameFilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error-code forms keep a folder that cannot be read from throwing: the loop ends and the
  // names found so far, perhaps none, are returned.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (IsGameFileName(name)) {
      names.push_back(name);
    }
  }
  // Directory order is unspecified; sorting keeps the messages that list these names the same from
  // run to run.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

ConferenceTable ConferenceTable::Default() {
  std::vector<std::string> labels;
  for (std::string_view label : kDefaultConferenceLabels) {
    labels.emplace_back(label);
  }
  return ConferenceTable(std::move(labels));
}

// Codes count from 1 while the vector counts from 0, so code 1 is labels_[0]. A code outside the
// table gives an empty view. The view points into the table, so copy it before the table is
// changed.
std::string_view ConferenceTable::Label(int code) const {
  if (code < 1 || code > Count()) {
    return {};
  }
  return labels_[static_cast<size_t>(code - 1)];
}

// The reverse of Label, without regard to ASCII case: "acc" finds "ACC". Returns 0, which is no
// conference's code, when the label is not in the table.
int16_t ConferenceTable::Code(std::string_view label) const {
  const std::string wanted = text::AsciiLower(label);
  for (size_t i = 0; i < labels_.size(); ++i) {
    if (text::AsciiLower(labels_[i]) == wanted) {
      return static_cast<int16_t>(i + 1);
    }
  }
  return 0;
}

// Appends without any check and returns the new code, which equals the new count. Callers run
// ConferenceLabelProblem first if the label comes from a user or a file, and watch the limit on
// the count themselves.
int16_t ConferenceTable::Add(std::string label) {
  labels_.push_back(std::move(label));
  return static_cast<int16_t>(labels_.size());
}

// Leaves the table as it was when the code is outside it, and does not check the new label.
void ConferenceTable::Rename(int code, std::string label) {
  if (code >= 1 && code <= Count()) {
    labels_[static_cast<size_t>(code - 1)] = std::move(label);
  }
}

// Returns why a label cannot be used, or an empty string when it can. The rules follow from the
// settings file: a label must survive being written as "conference N = label" and parsed again.
// `except_code` is the conference being renamed, so it may keep its own label or change only its
// case.
std::string ConferenceLabelProblem(const ConferenceTable& table,
                                   std::string_view label,
                                   int except_code) {
  if (label.empty()) {
    return "the label is empty";
  }
  if (label.size() > kConferenceLabelWidth) {
    return "the label \"" + std::string(label) + "\" is longer than 8 characters";
  }
  for (char c : label) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      return "the label holds a control character";
    }
    // With plain ASCII only, one byte is one character, so the byte count tested above is also the
    // width in characters.
    if (static_cast<unsigned char>(c) > 0x7f) {
      return "the label holds a character other than plain letters, digits and signs";
    }
  }
  // The parser trims the value, so outer spaces would be lost when the file is read back.
  if (label != text::Trim(label, text::kWhiteSpace)) {
    return "the label starts or ends with a space";
  }
  if (label.find('#') != std::string_view::npos) {
    return "the label holds a \"#\", which " + std::string(kSettingsFileName) +
           " takes for the start of a comment";
  }
  // Code ignores case, so "Acc" clashes with an existing "ACC".
  const int16_t existing = table.Code(label);
  if (existing != 0 && existing != except_code) {
    return "the label \"" + std::string(label) + "\" is already conference " +
           std::to_string(existing);
  }
  return {};
}

// Returns the reason a folder name cannot stand in the settings file, worded to follow a mention
// of the folder. An empty name passes, as it means that no previous season is named. Only the text
// is judged here; whether the folder exists is left to PreviousSeasonProblem.
std::string PreviousFolderProblem(std::string_view folder) {
  for (char c : folder) {
    if (c == '#') {
      return "it holds a \"#\"";
    }
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      return "it holds a control character";
    }
  }
  if (folder != text::Trim(folder, text::kWhiteSpace)) {
    return "it starts or ends with a space";
  }
  return {};
}

// The second modulo keeps the result in 0 to 99 for a negative year as well: -1 gives -1, then 99.
// 2024 gives 24.
int16_t SeasonDigits(int year) {
  return static_cast<int16_t>(((year % 100) + 100) % 100);
}

// The pivot is 50: 98 gives 1998 and 24 gives 2024. Two digits can therefore stand only for 1950
// to 2049; a year outside that range must come from the settings file.
int FullYear(int16_t digits) {
  return digits >= 50 ? 1900 + digits : 2000 + digits;
}

// Both digits are always written, so 2007 gives "VRX07.DAT". Years a century apart share a name:
// 1924 and 2024 both give "VRX24.DAT".
std::string GameFileName(int year) {
  const int16_t digits = SeasonDigits(year);
  std::string name = "VRX";
  name += static_cast<char>('0' + digits / 10);
  name += static_cast<char>('0' + digits % 10);
  name += ".DAT";
  return name;
}

std::string BankrollText(double units) {
  return DecimalText(units);
}

std::string KellyFractionText(double fraction) {
  return DecimalText(fraction);
}

std::string LargestStakeText(const StakingSettings& staking) {
  return DecimalText(staking.largest_stake) + (staking.largest_in_percent ? "%" : "");
}

// Parses one staking value and writes it to `staking` only when it passes; on failure `staking` is
// untouched and `why` holds the message. A key that is neither of the two tested is read as the
// Kelly fraction, so the caller must check the key first.
bool ParseStakingValue(std::string_view key, std::string_view value, StakingSettings& staking,
                       std::string& why) {
  value = text::Trim(value, text::kWhiteSpace);
  double number = 0.0;
  if (key == "largest stake") {
    const bool percent = value.ends_with('%');
    // The sign is cut off before parsing and the rest trimmed again, so "5 %" reads like "5%". The
    // percentage is kept as 5, not 0.05, with the flag telling which unit it is; the limit of 100
    // applies only to a percentage.
    if (!ParseDecimal(text::Trim(percent ? value.substr(0, value.size() - 1) : value, text::kWhiteSpace), number) ||
        !(number > 0.0) || (percent && number > 100.0)) {
      why = "the largest stake is units above 0 (\"4\") or a share of the bankroll above 0% "
            "and 100% at most (\"5%\")";
      return false;
    }
    staking.largest_stake = number;
    staking.largest_in_percent = percent;
    return true;
  }
  if (key == "bankroll") {
    if (!ParseDecimal(value, number) || !(number > 0.0) || number > 1e12) {
      why = "the bankroll is units above 0 (\"100\")";
      return false;
    }
    staking.bankroll = number;
    return true;
  }
  if (!ParseDecimal(value, number) || !(number > 0.0) || number > 1.0) {
    why = "the Kelly fraction is above 0 and 1 at most (\"0.25\")";
    return false;
  }
  staking.kelly_fraction = number;
  return true;
}

// Reads the whole text or fails at the first bad line, naming the file and line. Keys ignore case,
// may come in any order and may each be given once. The year is required; without conference lines
// the default table is used.
Result<SeasonSettings> ParseSeasonSettings(std::string_view text, std::string_view file_name) {
  using R = Result<SeasonSettings>;
  SeasonSettings settings;
  settings.from_file = true;
  bool have_year = false;
  bool have_previous = false;
  std::vector<std::string> have_staking;
  std::vector<std::string> labels(kMaxConferences);
  int line_number = 0;
  // Captures line_number by reference, so each message carries the line being read at the time of
  // the failure.
  auto fail = [&](const std::string& why) {
    return R::Failure(std::string(file_name) + " line " + std::to_string(line_number) + ": " + why);
  };
  // Some editors put a UTF-8 byte-order mark first; left in place it would become part of the
  // first key.
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
  }
  while (!text.empty()) {
    ++line_number;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // A "#" starts a comment wherever it stands, with no quoting. This is why labels and folder
    // names holding one are refused before they are written.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
      line = line.substr(0, hash);
    }
    line = text::Trim(line, text::kWhiteSpace);
    if (line.empty()) {
      continue;
    }
    // The split is at the first "=", so a value may itself contain one.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      return fail("expected \"key = value\"");
    }
    const std::string key = text::AsciiLower(text::Trim(line.substr(0, equals), text::kWhiteSpace));
    const std::string_view value = text::Trim(line.substr(equals + 1), text::kWhiteSpace);
    if (key == "year") {
      int year = 0;
      if (have_year) {
        return fail("the year is given twice");
      }
      if (!ParseInt(value, year) || year < kFirstYear || year > kLastYear) {
        return fail("the year must be a number from 1900 to 2099");
      }
      settings.year = year;
      have_year = true;
    } else if (key == "previous") {
      if (have_previous) {
        return fail("the previous season is given twice");
      }
      settings.previous = std::string(value);
      settings.previous_line = line_number;
      have_previous = true;
    } else if (IsStakingKey(key)) {
      if (std::find(have_staking.begin(), have_staking.end(), key) != have_staking.end()) {
        return fail("the " + key + " is given twice");
      }
      std::string why;
      if (!ParseStakingValue(key, value, settings.staking, why)) {
        return fail(why);
      }
      have_staking.push_back(key);
    } else if (key.starts_with("conference")) {
      int code = 0;
      // 10 is the length of "conference"; what follows is the code, so "conference 12" and
      // "conference12" both give 12.
      if (!ParseInt(text::Trim(std::string_view(key).substr(10), text::kWhiteSpace), code) ||
          code < 1 || code > kMaxConferences) {
        return fail("a conference needs a code from 1 to 20 (\"conference 1 = ACC\")");
      }
      std::string& slot = labels[static_cast<size_t>(code - 1)];
      // An empty slot means not given yet, which works because ConferenceLabelProblem below
      // refuses an empty label.
      if (!slot.empty()) {
        return fail("conference " + std::to_string(code) + " is given twice");
      }
      // Collects the labels of the earlier lines so that one label, whatever its case, cannot be
      // given to two codes.
      ConferenceTable so_far;
      for (const std::string& label : labels) {
        if (!label.empty()) {
          so_far.Add(label);
        }
      }
      if (std::string why = ConferenceLabelProblem(so_far, value); !why.empty()) {
        return fail(why);
      }
      slot = std::string(value);
    } else {
      return fail("unknown key \"" + key + "\" (known: year, previous, conference N, bankroll, kelly fraction, largest stake)");
    }
  }
  if (!have_year) {
    line_number = 0;
    return R::Failure(std::string(file_name) + ": no \"year = \" line");
  }
  const auto last =
      std::find_if(labels.rbegin(), labels.rend(), [](const std::string& l) { return !l.empty(); });
  // The search runs from the back, so the distance to rend() is the highest code given: with codes
  // 1 and 3 it is 3, and the loop below then finds code 2 missing. With no labels the search ends
  // at rend() and the count is 0.
  const size_t count = static_cast<size_t>(labels.rend() - last);
  if (count == 0) {
    settings.conferences = ConferenceTable::Default();
    return settings;
  }
  for (size_t i = 0; i < count; ++i) {
    if (labels[i].empty()) {
      return R::Failure(std::string(file_name) + ": conference " + std::to_string(i + 1) +
                        " is missing; codes run from 1 without gaps");
    }
  }
  labels.resize(count);
  settings.conferences = ConferenceTable(std::move(labels));
  return settings;
}

// Writes the settings as a complete new file, with every conference spelled out even when the
// table is the default one. UpdateSeasonSettings uses it when the existing text cannot be edited.
std::string FormatSeasonSettings(const SeasonSettings& settings) {
  std::string out = "# Varsitron season settings\n";
  out += "year = " + std::to_string(settings.year) + "\n";
  if (!settings.previous.empty()) {
    out += "previous = " + settings.previous + "\n";
  }
  for (int code = 1; code <= settings.conferences.Count(); ++code) {
    out += "conference " + std::to_string(code) + " = " +
           std::string(settings.conferences.Label(code)) + "\n";
  }
  // Staking values other than the defaults.
  const StakingSettings defaults;
  for (std::string_view key : kStakingKeys) {
    if (StakingText(key, settings.staking) != StakingText(key, defaults)) {
      out += std::string(key) + " = " + StakingText(key, settings.staking) + "\n";
    }
  }
  return out;
}

// Returns `text` changed to hold `settings`, touching only the lines whose value differs. One pass
// copies or rewrites the existing lines and notes which keys it met; then the missing lines are
// inserted after the year, after the conferences or at the end.
std::string UpdateSeasonSettings(std::string_view text, const SeasonSettings& settings) {
  const std::string whole = FormatSeasonSettings(settings);
  // Text that does not parse, such as an empty one with no year, is replaced as a whole. Past this
  // point every line is known to be blank, a comment or a valid key.
  if (!ParseSeasonSettings(text, kSettingsFileName)) {
    return whole;
  }
  // A single CRLF anywhere makes the added lines end in CRLF; existing lines keep their own
  // endings.
  const std::string_view eol = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  std::string out;
  std::vector<bool> have(static_cast<size_t>(kMaxConferences) + 1, false);
  bool have_previous = false;
  std::vector<std::string> staking_lines;
  // Both positions are offsets into `out`, not into `text`, because rewritten lines can change
  // length.
  size_t after_year = 0;
  size_t after_conferences = std::string::npos;
  std::string_view rest = text;
  while (!rest.empty()) {
    const bool first = rest.data() == text.data();
    const size_t newline = rest.find('\n');
    const std::string_view line = rest.substr(0, newline == std::string_view::npos ? rest.size()
                                                                                   : newline + 1);
    rest.remove_prefix(line.size());
    // The line as the reader takes it: without its end, a byte-order mark
    // or its comment.
    std::string_view body = line;
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) {
      body.remove_suffix(1);
    }
    const std::string_view ending = line.substr(body.size());
    // The mark can stand only at the very start of the text. It is skipped when the key is read
    // but stays in `body`, so the rewritten line still has it.
    const size_t skip = first && body.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    const size_t hash = body.find('#', skip);
    const std::string_view code = body.substr(skip, hash == std::string_view::npos
                                                        ? std::string_view::npos
                                                        : hash - skip);
    const size_t equals = code.find('=');
    if (text::Trim(code, text::kWhiteSpace).empty() || equals == std::string_view::npos) {
      out += line;
      continue;
    }
    const std::string key = text::AsciiLower(text::Trim(code.substr(0, equals), text::kWhiteSpace));
    const std::string_view value = text::Trim(code.substr(equals + 1), text::kWhiteSpace);
    std::string wanted;
    int conference = 0;
    if (key == "year") {
      wanted = std::to_string(settings.year);
    } else if (key == "previous") {
      wanted = settings.previous;
      have_previous = !wanted.empty();
    } else if (key.starts_with("conference") &&
               ParseInt(text::Trim(std::string_view(key).substr(10), text::kWhiteSpace),
                        conference) &&
               conference >= 1 && conference <= kMaxConferences) {
      wanted = std::string(settings.conferences.Label(conference));
      // Index 0 of `have` stays unused, so that a conference code can be the index directly.
      have[static_cast<size_t>(conference)] = !wanted.empty();
    } else if (IsStakingKey(key)) {
      wanted = StakingText(key, settings.staking);
      staking_lines.push_back(key);
    }
    // An empty `wanted` drops the line along with its comment. That happens when the previous
    // season was cleared, or when the code is above the new table's count.
    if (!wanted.empty()) {
      // Values are compared as text, so "0.250" is rewritten as "0.25" although the number is the
      // same.
      if (value == wanted) {
        out += line;
      } else {
        // The key as written, the new value, the comment as it was.
        out += std::string(body.substr(0, skip + equals + 1)) + " " + wanted;
        if (hash != std::string_view::npos) {
          out += " " + std::string(body.substr(hash));
        }
        out += ending;
      }
    }
    if (key == "year") {
      after_year = out.size();
    } else if (conference != 0) {
      // Set even for a line that was dropped, so conferences to be added still go where the old
      // ones stood.
      after_conferences = out.size();
    }
  }
  std::string conferences;
  for (int code = 1; code <= settings.conferences.Count(); ++code) {
    if (!have[static_cast<size_t>(code)]) {
      conferences += "conference " + std::to_string(code) + " = " +
                     std::string(settings.conferences.Label(code)) + std::string(eol);
    }
  }
  const std::string previous = have_previous || settings.previous.empty()
                                   ? std::string()
                                   : "previous = " + settings.previous + std::string(eol);
  if (after_conferences == std::string::npos) {
    after_conferences = out.size();
  }
  // A last line without its end gets one before lines are added after it.
  if (!(conferences.empty() && previous.empty()) && !out.empty() && out.back() != '\n') {
    // An offset at the very end must move past the line end about to be added, so both are
    // adjusted before `out` grows. With "year = 2024" and "\n", after_year goes from 11 to 12, and
    // the added line starts on a line of its own.
    after_year += after_year == out.size() ? eol.size() : 0;
    after_conferences += after_conferences == out.size() ? eol.size() : 0;
    out += eol;
  }
  out.insert(after_conferences, conferences);
  // The first insertion shifts whatever lies behind it. With conferences ending at 40, the year at
  // 52 and 16 bytes inserted, the previous line goes in at 68. When both offsets are equal nothing
  // is shifted, and it lands between the year and the conferences.
  out.insert(after_year > after_conferences ? after_year + conferences.size() : after_year,
             previous);
  // Staking values the file has no line for go at its end, when not the defaults.
  const StakingSettings defaults;
  for (std::string_view key : kStakingKeys) {
    if (std::find(staking_lines.begin(), staking_lines.end(), key) == staking_lines.end() &&
        StakingText(key, settings.staking) != StakingText(key, defaults)) {
      if (!out.empty() && out.back() != '\n') {
        out += eol;
      }
      out += std::string(key) + " = " + StakingText(key, settings.staking) + std::string(eol);
    }
  }
  // Whatever the edit made of an unusual file, what is written reads back
  // as the settings, or the file is written whole.
  auto back = ParseSeasonSettings(out, kSettingsFileName);
  if (!back || back->year != settings.year || back->previous != settings.previous ||
      back->conferences != settings.conferences || back->staking != settings.staking) {
    return whole;
  }
  return out;
}

// Refuses a folder name the file could not carry before anything is written. The new text is built
// from the bytes handed to the callback, so the user's comments in the file are kept.
Status Season::SaveSettings(const SeasonSettings& settings) const {
  if (std::string why = PreviousFolderProblem(settings.previous); !why.empty()) {
    return Status::Failure("the folder " + settings.previous + " cannot be named in " +
                           std::string(kSettingsFileName) + " (" + why + "); nothing was written");
  }
  return RewriteFile(kSettingsFileName, [&settings](const std::vector<uint8_t>& now) {
    const std::string text = UpdateSeasonSettings(
        std::string_view(reinterpret_cast<const char*>(now.data()), now.size()), settings);
    return Result<std::vector<uint8_t>>(std::vector<uint8_t>(text.begin(), text.end()));
  });
}

// The lock is held from the read to the write, so two changes made under it cannot overwrite each
// other's result. If `change` fails, its status is returned and nothing is saved.
Status Season::ChangeSettings(const std::function<Status(SeasonSettings&)>& change) const {
  SeasonLock lock;
  if (Status s = lock.Take(*this); !s) {
    return s;
  }
  // ReadSettings rather than Settings, so the change starts from what is on disk and not from a
  // cached copy.
  auto settings = ReadSettings();
  if (!settings) {
    return Status::Failure(settings.error());
  }
  if (Status s = change(*settings); !s) {
    return s;
  }
  return SaveSettings(*settings);
}

namespace {

// SEASON.CFG of `season` as its messages name it: with its folder.
std::string SettingsFileShown(const Season& season) {
  return season.FilePath(kSettingsFileName).lexically_normal().string();
}

// The settings of `season` as its folder holds them now.
Result<SeasonSettings> SettingsOnDisk(const Season& season) {
  using R = Result<SeasonSettings>;
  if (season.HasFile(kSettingsFileName)) {
    auto bytes = season.ReadFile(kSettingsFileName);
    if (!bytes) {
      return R::Failure(bytes.error());
    }
    const std::string text(bytes->begin(), bytes->end());
    return ParseSeasonSettings(text, SettingsFileShown(season));
  }
  SeasonSettings settings;
  settings.conferences = ConferenceTable::Default();
  const std::vector<std::string> games = GameFilesIn(season.folder());
  // Without a settings file the year comes from the game file's name, which works only if there is
  // just one. With none at all, the settings keep their default year.
  if (games.size() > 1) {
    std::string names;
    for (const std::string& name : games) {
      names += (names.empty() ? "" : ", ") + name;
    }
    return R::Failure("the folder holds several game files (" + names + "); a " +
                      std::string(kSettingsFileName) +
                      " with \"year = \" says which is the season's");
  }
  if (games.size() == 1) {
    // The file name holds two digits, so the century comes from FullYear: "VRX98.DAT" is the
    // season of 1998.
    settings.year = FullYear(SeasonYear(games.front()));
  }
  return settings;
}

// The message when SEASON.CFG's year names a game file that is not in the
// folder while another game file is (a mistyped year, or a settings file
// copied from another season); empty otherwise. `game` is the named file's path.
std::string OtherGameFileProblem(const Season& season, const SeasonSettings& settings,
                                 const fs::path& game) {
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is missing still counts as being
  // there. Settings without a file need no check, as their year was taken from the folder itself.
  if (!settings.from_file || fs::exists(fs::symlink_status(game, ec))) {
    return {};
  }
  const std::vector<std::string> others = GameFilesIn(season.folder());
  // A folder with no game file at all is not a mistake in the year: its game file may simply not
  // have been created yet.
  if (others.empty()) {
    return {};
  }
  std::string names;
  for (const std::string& name : others) {
    names += (names.empty() ? "" : ", ") + name;
  }
  return SettingsFileShown(season) + ": year = " +
         std::to_string(settings.year) + " names the game file " + game.filename().string() +
         ", which is not in the folder; the folder holds " + names + ". Correct the year in " +
         std::string(kSettingsFileName) + "; nothing was created";
}

}  // namespace

Result<SeasonSettings> Season::Settings() const {
  // SEASON.CFG is read again only when it or the folder (a game file added
  // or removed, which gives the year of a folder without settings) changed.
  const FileStamp file = StampFile(FilePath(kSettingsFileName));
  // The stamps are taken before the read. If a file changes while it is being read, the cache
  // keeps the older stamp and the next call reads again.
  const FileStamp folder = StampFile(folder_);
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->read && shared_->settings_file == file && shared_->folder == folder) {
      // Failures are cached as well, so a bad settings file gives the same message until it or the
      // folder changes.
      return shared_->settings;
    }
  }
  // The mutex is not held during disk access. Two threads may both read the file; each then stores
  // a complete result with its own stamps.
  Result<SeasonSettings> settings = SettingsOnDisk(*this);
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->read = true;
  shared_->settings_file = file;
  shared_->folder = folder;
  shared_->settings = settings;
  return settings;
}

Result<SeasonSettings> Season::ReadSettings() const {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    // Clearing the flag makes Settings go to disk even when the stamps still match.
    shared_->read = false;
  }
  return Settings();
}

// Gives the path the season's year calls for; success does not mean that the file exists. It fails
// when the settings cannot be read or when the folder holds only other years' game files.
Result<fs::path> Season::GameFilePath() const {
  auto settings = Settings();
  if (!settings) {
    return Result<fs::path>::Failure(settings.error());
  }
  fs::path game = FilePath(GameFileName(settings->year));
  // The `data::` is needed: inside a member function the plain name finds Season's own
  // OtherGameFileProblem, which takes no arguments.
  if (std::string why = data::OtherGameFileProblem(*this, *settings, game); !why.empty()) {
    return Result<fs::path>::Failure(why);
  }
  return game;
}

std::string Season::OtherGameFileProblem() const {
  auto settings = Settings();
  if (!settings) {
    // Unreadable settings give no message here; a caller that needs that error gets it from
    // Settings.
    return {};
  }
  return data::OtherGameFileProblem(*this, *settings, FilePath(GameFileName(settings->year)));
}

std::string Season::FolderProblem() const {
  std::error_code ec;
  const std::string shown = folder_.string();
  if (!fs::exists(folder_, ec)) {
    return "the folder " + shown + " does not exist";
  }
  if (!fs::is_directory(folder_, ec)) {
    return shown + " is not a folder";
  }
  if (FolderDeleted(folder_)) {
    return "the folder " + shown + " no longer exists (it was deleted)";
  }
  // Either a team file or a game file is enough to make the folder a season.
  if (!HasFile(kTeamFileName) && GameFilesIn(folder_).empty()) {
    return "the folder " + shown + " holds no season (no " + std::string(kTeamFileName) +
           " and no game file VRXyy.DAT)";
  }
  return {};
}

fs::path Season::PreviousFolder(const SeasonSettings& settings) const {
  if (settings.previous.empty()) {
    return {};
  }
  // A relative name is taken from this season's folder and an absolute one replaces it:
  // "seasons/2024" with "../2023" gives "seasons/2023".
  return (folder_ / settings.previous).lexically_normal();
}

// Returns why `previous` cannot serve as the season before `self`, or an empty string. The text is
// the second half of a sentence that the caller starts with the folder's name.
std::string PreviousSeasonProblem(const fs::path& self, int year, const fs::path& previous) {
  std::error_code ec;
  // Resolving links and ".." lets two spellings of one folder compare equal; the weak form also
  // accepts a path that does not exist, which FolderProblem reports below.
  const fs::path real_self = fs::weakly_canonical(fs::absolute(self, ec), ec);
  const fs::path real_previous = fs::weakly_canonical(fs::absolute(previous, ec), ec);
  if (real_previous == real_self) {
    return "is this season itself";
  }
  const Season last = Season::Peek(previous);
  if (std::string why = last.FolderProblem(); !why.empty()) {
    return "names no season (" + why + ")";
  }
  auto last_settings = last.Settings();
  if (!last_settings) {
    return "cannot be read (" + last_settings.error() + ")";
  }
  if (last_settings->year >= year) {
    return "is the season of " + std::to_string(last_settings->year) + ", not one before " +
           std::to_string(year);
  }
  // The chain of seasons before it must not come back to this one.
  std::vector<fs::path> seen = {real_self, real_previous};
  Season step = last;
  // Only the direct predecessor's year was compared, so the folders further back may still form a
  // loop. The walk follows at most 100 of them and ends quietly at a season that names none or
  // whose settings cannot be read.
  for (int hops = 0; hops < 100; ++hops) {
    auto step_settings = step.Settings();
    if (!step_settings || step_settings->previous.empty()) {
      break;
    }
    // Each name is resolved from the folder of the season that gives it, not from the one the walk
    // started at.
    const fs::path next = step.PreviousFolder(*step_settings);
    const fs::path real = fs::weakly_canonical(next, ec);
    if (real == real_self) {
      return "leads back to this season (through " + step.folder().string() + ")";
    }
    if (std::find(seen.begin(), seen.end(), real) != seen.end()) {
      break;  // a loop among earlier seasons: it never reaches this one
    }
    seen.push_back(real);
    step = Season::Peek(next);
  }
  return {};
}

// An empty path means that no previous season is named, which is not an error. A failure means
// that one is named but cannot be used, or that the settings cannot be read.
Result<fs::path> Season::PreviousSeason() const {
  using R = Result<fs::path>;
  auto settings = Settings();
  if (!settings) {
    return R::Failure(settings.error());
  }
  const fs::path previous = PreviousFolder(*settings);
  if (previous.empty()) {
    return previous;
  }
  if (std::string why = PreviousSeasonProblem(folder_, settings->year, previous); !why.empty()) {
    return R::Failure(SettingsFileShown(*this) + " line " +
                      std::to_string(settings->previous_line) +
                      ": previous = " + settings->previous + " " + why + "; no prior is used");
  }
  return previous;
}

}  // namespace data

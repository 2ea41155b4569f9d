#pragma once

// A season's settings: its full year, the folder of the season before it and
// its conference table, kept in "SEASON.CFG" as `key = value` lines with `#`
// comments. A folder without that file is a season as the program has always
// known it: the year comes from its one "VRX??.DAT" and the conferences are
// the nine seed labels. The game file's name always follows the year.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/result.h"

namespace data {

inline constexpr std::string_view kSettingsFileName = "SEASON.CFG";
inline constexpr int kMaxConferences = 20;
// The longest SEASON.CFG read: far more than a year, a folder and twenty
// conferences need, so a longer (or sparse, huge) file is damaged.
inline constexpr size_t kSettingsLongest = 65536;
inline constexpr size_t kConferenceLabelWidth = 8;

// Conference codes 1..Count() with their labels (at most 8 characters each,
// the width of the reports' column).
class ConferenceTable {
 public:
  ConferenceTable() = default;
  explicit ConferenceTable(std::vector<std::string> labels) : labels_(std::move(labels)) {}
  // The nine seed labels, "ACC" (1) to "WAC" (9).
  static ConferenceTable Default();

  int Count() const { return static_cast<int>(labels_.size()); }
  // The label of `code`; empty for a code outside 1..Count().
  std::string_view Label(int code) const;
  // The code of a label, matched without regard to case; 0 when none.
  int16_t Code(std::string_view label) const;
  // Adds a label as the next code and returns that code.
  int16_t Add(std::string label);
  // Gives `code` (1..Count()) a new label.
  void Rename(int code, std::string label);
  const std::vector<std::string>& labels() const { return labels_; }
  bool operator==(const ConferenceTable&) const = default;

 private:
  std::vector<std::string> labels_;
};

// Why a label cannot stand in the table: empty, longer than 8 characters, a
// character outside printable ASCII, a "#" (SEASON.CFG would read the rest
// as a comment), or already there (without regard to case, `except_code`
// excepted). Empty when the label is fine.
std::string ConferenceLabelProblem(const ConferenceTable& table,
                                   std::string_view label,
                                   int except_code = 0);

struct SeasonSettings {
  int year = 1994;              // the full year, 1900 to 2099
  std::string previous;         // the previous season's folder, relative to this one; may be empty
  ConferenceTable conferences;  // the seed labels unless the file gives a table
  bool from_file = false;       // true when the folder holds SEASON.CFG
  int previous_line = 0;        // the line of SEASON.CFG that names `previous`; 0 for none
};

inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 2099;

// The two digits that stand in the game file's name and its records' `Season`.
int16_t SeasonDigits(int year);
// The full year of two digits: 50-99 are 1950-1999, 00-49 are 2000-2049.
int FullYear(int16_t digits);
// "VRX" + the year's last two digits + ".DAT".
std::string GameFileName(int year);

// Why `folder` cannot stand as `previous` in SEASON.CFG, which keeps a value
// up to a "#" or the line's end, without the spaces around it: it holds a
// "#" or a control character (a line break among them), or starts or ends
// with a space. Empty when it reads back exactly as written.
std::string PreviousFolderProblem(std::string_view folder);

// Reads the settings text. `file_name` names the file in messages, which give
// the line number and what is wrong with it.
Result<SeasonSettings> ParseSeasonSettings(std::string_view text, std::string_view file_name);
// The settings as the text of a SEASON.CFG, which ParseSeasonSettings reads back.
std::string FormatSeasonSettings(const SeasonSettings& settings);

// The settings text `text` (a SEASON.CFG) changed to hold `settings`: its
// comments, blank lines and unchanged lines kept as they are, changed values
// written in their lines, lines of conferences no longer in the table left
// out and missing ones added after the last conference line. A text that
// does not read as settings (empty, damaged) gives FormatSeasonSettings.
std::string UpdateSeasonSettings(std::string_view text, const SeasonSettings& settings);

}  // namespace data

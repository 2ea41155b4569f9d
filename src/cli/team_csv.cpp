/*
 * Turns CSV text into a season's team list in two passes. The first checks each row's name,
 * conference and surface, gathers faults instead of stopping at one, and keeps the rows that pass
 * with an index into the labels met so far. Only when there is no fault does the second choose the
 * conference numbering, turn label indexes into codes and build the records and aliases. An
 * unreadable table, a header without the needed columns or a file without rows ends the read
 * before either pass.
 */
#include "cli/team_csv.h"

#include <cctype>
#include <map>

#include "data/csv_reader.h"
#include "data/team_list.h"
#include "data/team_names.h"
#include "text/cp437.h"
#include "text/plain_text.h"

namespace cli {

data::Result<TeamCsv> ReadTeamCsv(std::string_view text, std::string_view file_name, bool shorten) {
  using R = data::Result<TeamCsv>;
  const std::string file(file_name);
  auto csv = data::ReadCsvTable(text);
  if (!csv) {
    return R::Failure(file + ": " + csv.error());
  }
  const int team_col = csv->Column({"team", "name", "school"});
  const int conf_col = csv->Column("conference");
  const int surface_col = csv->Column({"home_surface", "surface"});
  if (team_col < 0 || conf_col < 0) {
    return R::Failure(file + " line " + std::to_string(csv->header.line) +
                      ": the header must name the columns team and conference "
                      "(and home_surface)");
  }
  if (csv->rows.empty()) {
    return R::Failure(file + ": the file lists no team");
  }

  TeamCsv out;
  std::vector<std::string> faults;
  auto fault = [&](int line, const std::string& why) {
    faults.push_back(file + " line " + std::to_string(line) + ": " + why);
  };

  // The labels in order of first appearance, each with its short form.
  struct Label {
    std::string written;
    std::string stored;
  };
  std::vector<Label> labels;
  std::map<std::string, size_t> label_index;  // by lower-case written label
  struct Row {
    int line;
    std::string name;  // code page 437, as stored
    std::string written;
    size_t label;
    int16_t surface;
  };
  std::vector<Row> rows;
  // By stored name without case, spaces and punctuation: "Texas AM" would
  // take "Texas A&M"'s games from an import.
  std::map<std::string, std::pair<int, std::string>> name_lines;
  // A refused label is named once, at its first row, with the number of
  // rows that give it.
  struct BadLabel {
    size_t fault;
    int rows;
  };
  std::map<std::string, BadLabel> bad_labels;

  for (const data::CsvRow& row : csv->rows) {
    // A column the file lacks (negative index) or a row shorter than the header reads as empty
    // text, so the checks below treat a missing value as an empty one.
    auto field = [&](int col) -> std::string {
      return col >= 0 && col < static_cast<int>(row.fields.size()) ? row.fields[col]
                                                                   : std::string();
    };
    const std::string written = field(team_col);
    const std::string label = field(conf_col);
    bool ok = true;
    std::string name;
    if (written.empty()) {
      fault(row.line, "the team name is empty");
      ok = false;
    } else if (auto cp437 = text::Utf8ToCp437Exactly(written); !cp437) {
      fault(row.line, "\"" + written +
                          "\" holds a character that the team file cannot store (code page 437)");
      ok = false;
    } else {
      name = *cp437;
      // Measured after conversion, in code page 437 bytes, one per character: an accented letter
      // that takes two bytes in UTF-8 counts once here.
      if (name.size() > data::NameText().bytes.size()) {
        if (shorten) {
          name = ShortenName(name, 14);
          out.changes.push_back("line " + std::to_string(row.line) + ": \"" + written + "\" -> \"" +
                                text::Cp437ToUtf8(name) + "\"");
        } else {
          fault(row.line, "\"" + written + "\" is longer than 14 characters");
          ok = false;
        }
      }
    }
    if (ok) {
      const std::string loose = text::LooseName(name);
      // A name of punctuation alone has an empty loose form; its lower-case text is then the key,
      // or all such names would collide.
      const std::string key = loose.empty() ? text::AsciiLower(name) : loose;
      if (auto seen = name_lines.find(key); seen != name_lines.end()) {
        const auto& [line, earlier] = seen->second;
        fault(row.line, text::AsciiLower(earlier) == text::AsciiLower(name)
                            ? "\"" + text::Cp437ToUtf8(name) + "\" is already the team of line " +
                                  std::to_string(line)
                            : "\"" + text::Cp437ToUtf8(name) + "\" is the name of line " +
                                  std::to_string(line) + " (\"" + text::Cp437ToUtf8(earlier) +
                                  "\") once case, spaces and punctuation are left out");
        ok = false;
      } else {
        // Recorded even if the row fails below for its conference or surface, so a later row with
        // the same name is still reported.
        name_lines[key] = {row.line, name};
      }
    }

    size_t label_at = 0;
    if (label.empty()) {
      fault(row.line, "the conference is empty");
      ok = false;
    } else if (auto known = label_index.find(text::AsciiLower(label)); known != label_index.end()) {
      label_at = known->second;
    } else if (auto bad = bad_labels.find(text::AsciiLower(label)); bad != bad_labels.end()) {
      ++bad->second.rows;
      ok = false;
    } else {
      std::string stored = label;
      if (stored.size() > data::kConferenceLabelWidth && shorten) {
        stored = ShortenName(stored, data::kConferenceLabelWidth);
        out.changes.push_back("line " + std::to_string(row.line) + ": conference \"" + label +
                              "\" -> \"" + stored + "\"");
      }
      data::ConferenceTable so_far;
      for (const Label& l : labels) {
        so_far.Add(l.stored);
      }
      if (std::string why = data::ConferenceLabelProblem(so_far, stored); !why.empty()) {
        // The index is taken before fault() appends, so it points at the message about to be
        // added; in the reverse order it would point one past it.
        bad_labels[text::AsciiLower(label)] = {faults.size(), 1};
        fault(row.line, why);
        ok = false;
      } else if (labels.size() == static_cast<size_t>(data::kMaxConferences)) {
        fault(row.line, "more than 20 conferences");
        ok = false;
      } else {
        label_at = labels.size();
        label_index[text::AsciiLower(label)] = label_at;
        labels.push_back({label, stored});
      }
    }

    int16_t surface = 1;
    if (surface_col >= 0) {
      const std::string s = text::AsciiLower(field(surface_col));
      if (s == "nat") {
        surface = 1;
      } else if (s == "art") {
        surface = 2;
      } else {
        fault(row.line, "the home surface \"" + field(surface_col) + "\" is neither NAT nor ART");
        ok = false;
      }
    }
    if (ok) {
      rows.push_back({row.line, name, written, label_at, surface});
    }
  }
  for (const auto& [key, bad] : bad_labels) {
    if (bad.rows > 1) {
      faults[bad.fault] += " (" + std::to_string(bad.rows) + " rows give it)";
    }
  }
  if (!faults.empty()) {
    std::string message;
    for (const std::string& f : faults) {
      message += (message.empty() ? "" : "\n") + f;
    }
    return R::Failure(message);
  }

  // Nine seed labels keep their written codes; any other table is numbered
  // in order of first appearance.
  const data::ConferenceTable seed = data::ConferenceTable::Default();
  bool all_seed = true;
  for (const Label& l : labels) {
    // One label outside the seed table drops the seed numbering for the whole file, while a file
    // that uses just some seed labels still gets the full seed table.
    all_seed = all_seed && seed.Code(l.stored) != 0;
  }
  if (all_seed) {
    out.conferences = seed;
  } else {
    for (const Label& l : labels) {
      out.conferences.Add(l.stored);
    }
  }
  for (const Row& r : rows) {
    data::TeamRecord team;
    team.TeamName = data::NameText::From(r.name);
    team.HomeSurface = r.surface;
    // The code can be looked up only now, since the numbering depends on the labels of the whole
    // file.
    team.Conference = out.conferences.Code(labels[r.label].stored);
    out.teams.push_back(team);
    if (const std::string stored = text::Cp437ToUtf8(r.name); stored != r.written) {
      out.aliases.Put(r.written, stored);
    }
  }
  data::SortTeams(out.teams);
  if (surface_col < 0) {
    out.changes.push_back("no home_surface column: every team plays on natural grass (NAT)");
  }
  return out;
}

}  // namespace cli

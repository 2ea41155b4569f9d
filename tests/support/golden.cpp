/*
 * Compares a screen with its golden text file, or rewrites that file when updating. Both sides
 * become Cells: FromScreen reads them from the screen, Parse from the file. Write does the reverse
 * of Parse, and a Legend translates between attribute bytes and the letters that stand for them.
 * Letters only have meaning within one legend, so the comparison itself is made on attribute
 * bytes.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/colour.h"
#include "support/screen_text.h"

namespace testing_support {
namespace {

using platform::kCols;
using platform::kRows;

// Letters of the colour map, in the order colours are first met.
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789#$%&*+-=?@^~";
// Blinking is kept apart from the colour pair: the legend spells it as a word, and Parse sets this
// bit again after building the colour.
constexpr uint8_t kBlinkBit = 0x80;

// Indexed by colour number, so the order is fixed: 1 is blue and 15 is white.
constexpr std::array<std::string_view, 16> kColourNames = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white"};

// One screen as the golden file holds it: the glyphs of each row and the
// attribute byte of each cell.
struct Cells {
  std::array<std::string, kRows> text;
  std::array<std::array<uint8_t, kCols>, kRows> attrs{};
};

Cells FromScreen(const platform::Screen& screen) {
  Cells cells;
  // Screen rows and columns count from 1, the arrays from 0.
  for (int row = 1; row <= kRows; ++row) {
    cells.text[row - 1] = platform::RowText(screen, row);
    for (int col = 1; col <= kCols; ++col) {
      cells.attrs[row - 1][col - 1] = screen.At(row, col).attr;
    }
  }
  return cells;
}

// The letters given to attribute bytes; new bytes take the next free letter.
class Legend {
 public:
  char LetterOf(uint8_t attr) {
    auto found = letter_of_.find(attr);
    if (found != letter_of_.end()) {
      return found->second;
    }
    // The letter goes by how many entries exist, so a legend loaded from a file carries on after
    // its last one: with A, B and C loaded, a new byte gets D. This relies on the file using the
    // letters in the order of kLetters.
    const size_t next = order_.size();
    const char letter = next < kLetters.size() ? kLetters[next] : '!';
    Add(letter, attr);
    return letter;
  }
  // Fills both directions of the lookup, and order_ keeps the sequence in which Lines prints them.
  void Add(char letter, uint8_t attr) {
    letter_of_[attr] = letter;
    attr_of_[letter] = attr;
    order_.push_back(attr);
  }
  std::optional<uint8_t> AttrOf(char letter) const {
    auto found = attr_of_.find(letter);
    if (found == attr_of_.end()) {
      return std::nullopt;
    }
    return found->second;
  }
  // One line per letter: "A  15,1  white on blue".
  std::string Lines() const {
    std::string out;
    for (uint8_t attr : order_) {
      const platform::Colour colour = platform::Colour::FromAttr(attr);
      const bool blink = (attr & kBlinkBit) != 0;
      out += letter_of_.at(attr);
      out += "  " + std::to_string(colour.fg) + "," + std::to_string(colour.bg);
      out += blink ? ",blink  " : "  ";
      out += std::string(kColourNames[colour.fg]) + " on " + std::string(kColourNames[colour.bg]);
      out += blink ? ", blinking\n" : "\n";
    }
    return out;
  }

 private:
  std::map<uint8_t, char> letter_of_;
  std::map<char, uint8_t> attr_of_;
  std::vector<uint8_t> order_;
};

std::string ColourRow(const std::array<uint8_t, kCols>& attrs, Legend& legend) {
  std::string out;
  for (uint8_t attr : attrs) {
    out += legend.LetterOf(attr);
  }
  return out;
}

// One row line of the file: the row between '|' marks.
void AppendRow(std::string& out, std::string_view row) {
  out += '|';
  out += row;
  out += "|\n";
}

std::string Write(const Cells& cells, Legend& legend) {
  std::string out = "text\n";
  for (const std::string& row : cells.text) {
    AppendRow(out, row);
  }
  out += "colours\n";
  for (const auto& row : cells.attrs) {
    AppendRow(out, ColourRow(row, legend));
  }
  // The legend has to be written last, because letters are handed out while the colour rows above
  // are built.
  out += "legend\n";
  out += legend.Lines();
  return out;
}

// The text between the first and last '|' of a row line.
std::optional<std::string> Between(const std::string& line) {
  // The length check rejects a lone '|', which would otherwise pass as both first and last mark.
  // Marks inside the row are kept: "|a|b|" gives "a|b".
  if (line.size() < 2 || line.front() != '|' || line.back() != '|') {
    return std::nullopt;
  }
  return line.substr(1, line.size() - 2);
}

// Reads a golden file's text; an error text when it is not in the format.
std::optional<std::string> Parse(const std::string& file, Cells& cells, Legend& legend) {
  std::vector<std::string> lines;
  std::istringstream in(file);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  const size_t colours_at = 1 + kRows;
  const size_t legend_at = colours_at + 1 + kRows;
  if (lines.size() <= legend_at || lines[0] != "text" || lines[colours_at] != "colours" ||
      lines[legend_at] != "legend") {
    return "not a golden screen (expected 'text', 25 rows, 'colours', 25 rows, 'legend')";
  }
  // The legend stands last in the file but is read first, since the colour rows can only be
  // decoded once their letters are known.
  for (size_t i = legend_at + 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    int fg = 0, bg = 0;
    char blink[8] = {};
    // Skips the letter, then reads two numbers and perhaps a word. "A  15,1  white on blue" gives
    // 2 because no second comma follows, while "A  15,1,blink" gives 3. The colour names are for
    // the reader and are not checked. The width 7 leaves room for the terminating null.
    const int read =
        line.size() > 3 ? std::sscanf(line.c_str() + 1, " %d,%d,%7[a-z]", &fg, &bg, blink) : 0;
    // A blank line reads as 0 values and is refused too, so nothing but legend entries may follow
    // the "legend" line.
    if (read < 2 || fg < 0 || fg > 15 || bg < 0 || bg > 7) {
      return "bad legend line '" + line + "'";
    }
    const platform::Colour colour{static_cast<uint8_t>(fg), static_cast<uint8_t>(bg)};
    const bool blinking = read == 3 && std::string_view(blink) == "blink";
    legend.Add(line[0], static_cast<uint8_t>(colour.Attr() | (blinking ? kBlinkBit : 0)));
  }
  for (int row = 0; row < kRows; ++row) {
    const auto text = Between(lines[1 + row]);
    const auto colours = Between(lines[colours_at + 1 + row]);
    // Only the colour row is measured, as it has one byte per cell. A glyph in the text row can
    // take several bytes in UTF-8, so its byte count says nothing about its cells.
    if (!text || !colours || colours->size() != static_cast<size_t>(kCols)) {
      return "row " + std::to_string(row + 1) + " is not 80 cells between '|' marks";
    }
    cells.text[row] = *text;
    for (int col = 0; col < kCols; ++col) {
      const auto attr = legend.AttrOf((*colours)[col]);
      if (!attr) {
        return "colour letter '" + std::string(1, (*colours)[col]) + "' of row " +
               std::to_string(row + 1) + " is not in the legend";
      }
      cells.attrs[row][col] = *attr;
    }
  }
  return std::nullopt;
}

std::filesystem::path GoldenPath(std::string_view name) {
  return std::filesystem::path(VARSITRON_SOURCE_DIR) / "tests" / "golden" /
         (std::string(name) + ".txt");
}

}  // namespace

bool UpdatingGoldenFiles() {
  const char* update = std::getenv("UPDATE_GOLDEN");
  // Only the exact value "1" turns updating on; "0" or "true" leaves the comparison in force.
  return update != nullptr && std::string_view(update) == "1";
}

std::string GoldenText(const platform::Screen& screen) {
  Legend legend;
  return Write(FromScreen(screen), legend);
}

void ExpectGoldenScreen(const platform::Screen& screen, std::string_view name) {
  const std::filesystem::path path = GoldenPath(name);
  const Cells actual = FromScreen(screen);
  // Returns before any comparison, so an updating run fails here only when the file cannot be
  // written.
  if (UpdatingGoldenFiles()) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << GoldenText(screen);
    // A file that could not be opened shows up here as well, because the stream stays in its
    // failed state.
    if (!out) {
      ADD_FAILURE() << "could not write golden screen " << path;
    }
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "golden screen " << path << " is missing; run the test with UPDATE_GOLDEN=1 "
                  << "to write it, then check it by eye before committing it";
    return;
  }
  std::ostringstream file;
  file << in.rdbuf();
  Cells expected;
  Legend legend;
  if (auto error = Parse(file.str(), expected, legend)) {
    ADD_FAILURE() << "golden screen " << path << ": " << *error;
    return;
  }
  std::string diff;
  for (int row = 0; row < kRows; ++row) {
    const bool text_differs = expected.text[row] != actual.text[row];
    // Compares bytes and not letters, so a file whose legend names the same colours by other
    // letters still matches.
    const bool colours_differ = expected.attrs[row] != actual.attrs[row];
    if (!text_differs && !colours_differ) {
      continue;
    }
    diff += "row " + std::to_string(row + 1) + (text_differs ? " text" : "") +
            (colours_differ ? " colours" : "") + ":\n";
    diff += "  expected |" + expected.text[row] + "|\n";
    diff += "  actual   |" + actual.text[row] + "|\n";
    // Both rows go through the file's legend, so a letter means the same colour on either line.
    // Colours the file lacks get new letters here, which is why the legend is printed only after
    // this loop.
    if (colours_differ) {
      diff += "  expected |" + ColourRow(expected.attrs[row], legend) + "|\n";
      diff += "  actual   |" + ColourRow(actual.attrs[row], legend) + "|\n";
    }
  }
  if (!diff.empty()) {
    ADD_FAILURE() << "screen differs from golden " << path << "\n"
                  << diff << "legend (new colours last):\n"
                  << legend.Lines() << "rerun with UPDATE_GOLDEN=1 to accept the new screen";
  }
}

}  // namespace testing_support

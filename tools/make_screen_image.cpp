// Builds a screen image (.SCR) from its readable source.
//
// A source has three sections. "[text]" holds up to 25 rows of UTF-8 text
// (each cut or padded to 80 columns). "[colours]" holds up to 25 rows of
// colour letters, one per cell; a blank or missing letter takes the default.
// "[legend]" maps letters to colours: "b 15 1" makes 'b' bright white on
// blue, and "default 9 0" sets the default. Lines starting with "#" outside
// the text section are comments.
//
// usage: make_screen_image SOURCE.txt OUTPUT.SCR

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/screen_image.h"
#include "platform/colour.h"
#include "text/cp437.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE.txt OUTPUT.SCR\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 1;
  }
  std::vector<std::string> text;
  std::vector<std::string> colours;
  std::map<char, platform::Colour> legend;
  platform::Colour fallback{7, 0};
  std::string section;
  std::string line;
  while (std::getline(in, line)) {
    if (line == "[text]" || line == "[colours]" || line == "[legend]") {
      section = line;
      continue;
    }
    if (section == "[text]") {
      text.push_back(text::Utf8ToCp437(line));
      continue;
    }
    if (!line.empty() && line[0] == '#') {
      continue;
    }
    if (section == "[colours]") {
      colours.push_back(line);
    } else if (section == "[legend]" && !line.empty()) {
      std::istringstream fields(line);
      std::string name;
      int fg = 7;
      int bg = 0;
      fields >> name >> fg >> bg;
      const platform::Colour c{static_cast<uint8_t>(fg), static_cast<uint8_t>(bg)};
      if (name == "default") {
        fallback = c;
      } else if (name.size() == 1) {
        legend[name[0]] = c;
      }
    }
  }
  std::vector<uint8_t> payload(data::kScreenBytes);
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      const std::string& t = row < static_cast<int>(text.size()) ? text[row] : std::string();
      const std::string& c = row < static_cast<int>(colours.size()) ? colours[row] : std::string();
      const char ch = col < static_cast<int>(t.size()) ? t[col] : ' ';
      platform::Colour colour = fallback;
      if (col < static_cast<int>(c.size()) && legend.count(c[col]) != 0) {
        colour = legend[c[col]];
      }
      payload[(row * 80 + col) * 2] = static_cast<uint8_t>(ch);
      payload[(row * 80 + col) * 2 + 1] = colour.Attr();
    }
  }
  const std::vector<uint8_t> bytes = data::EncodeScreenImage(payload);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}

/*
 * Trimming, ASCII case folding and name comparison, all done byte by byte without the locale.
 * Trimming returns views into the caller's text, so a result lasts only as long as that text does,
 * while the folding functions build new strings.
 */
#include "text/plain_text.h"

namespace text {

namespace {

char LowerByte(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view Trim(std::string_view text, std::string_view blanks) {
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) {
    return {};
  }
  // At least one byte is not blank here, so the second search always finds one: "  ab " has first
  // 2 and last 3, a length of 2.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string_view TrimEnd(std::string_view text, std::string_view blanks) {
  const size_t last = text.find_last_not_of(blanks);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    c = LowerByte(c);
  }
  return out;
}

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerByte(a[i]) != LowerByte(b[i])) {
      return false;
    }
  }
  return true;
}

std::string FoldedName(std::string_view name) {
  return AsciiLower(Trim(name));
}

std::string LooseName(std::string_view name) {
  std::string out;
  for (char ch : name) {
    // Unsigned, because a signed char would make bytes from 0x80 up negative and fail the first
    // test.
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z')) {
      out += ch;
    } else if (b >= 'A' && b <= 'Z') {
      out += LowerByte(ch);
    }
  }
  return out;
}

}  // namespace text

#pragma once

// The small text helpers every layer shares: trimming, ASCII case folding and
// the loose form of a name. They work on bytes: the records' CP437 letters
// (0x80 up) and UTF-8 sequences pass through as they are, whatever the locale.

#include <string>
#include <string_view>

namespace text {

// What counts as blank at a field's ends: the records' padding (spaces), a
// CSV field's (spaces and tabs), a settings line's (any ASCII white space,
// the CR of a CRLF line included).
inline constexpr std::string_view kSpaces = " ";
inline constexpr std::string_view kBlanks = " \t";
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// `text` without the characters of `blanks` at either end.
std::string_view Trim(std::string_view text, std::string_view blanks = kSpaces);
// `text` without the characters of `blanks` at its end.
std::string_view TrimEnd(std::string_view text, std::string_view blanks = kSpaces);

// `text` with A-Z turned into a-z (AsciiLower) or a-z into A-Z (AsciiUpper);
// every other byte stays.
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);
// True when `a` and `b` differ at most in the case of ASCII letters.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// A name as it is compared without regard to case: without spaces at its
// ends, its ASCII letters in lower case.
std::string FoldedName(std::string_view name);

// A name without regard to case and punctuation: letters and digits of ASCII
// in lower case, and every byte beyond ASCII as it is.
std::string LooseName(std::string_view name);

}  // namespace text

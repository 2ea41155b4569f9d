#pragma once

// Code page 437: the character set of the season's records (team names,
// sites) and of the text screen. The one map between it and Unicode: the
// terminal draws every cell through it, so no byte of a data file ever
// reaches the terminal as a control character, and the season's text files
// (CSV) hold the records' names turned into UTF-8 through it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// The Unicode code point of the glyph of CP437 byte `ch` (0 draws as a space;
// 1-31 and 127 are the PC's glyphs, not control characters).
char32_t Cp437ToUnicode(uint8_t ch);

// UTF-8 text of a run of CP437 bytes.
std::string Cp437ToUtf8(std::string_view cp437);

// A record's name (CP437) as UTF-8 for a message that quotes it: the letters
// from 0x80 through the same map as Cp437ToUtf8, while ASCII, control bytes
// included, stays as it is, so VisibleText still shows an ESC of a damaged
// name as "^[" (Cp437ToUtf8 would draw the PC's arrow).
std::string Cp437NameForMessage(std::string_view cp437);

// CP437 bytes of UTF-8 text; characters without a CP437 glyph become '?'.
std::string Utf8ToCp437(std::string_view utf8);

// Text from outside (environment, file names, file contents) made safe to
// show in a message: control characters become visible ("^[" for ESC, "^?"
// for DEL, "\u009b" for C1 controls) and bytes that are not UTF-8 become
// "\xNN". Everything else is kept as it is.
std::string VisibleText(std::string_view text);

// The same for a message on the screen, which quotes the records' names as
// they are stored: a byte that is not UTF-8 is taken as the CP437 character
// of a name (the 0x82 of "San Jos\x82 St" shows as the letter the name has
// everywhere else on the screen) instead of "\xNN".
std::string VisibleMessageText(std::string_view text);

// CP437 bytes of UTF-8 text whose every character has a CP437 glyph, as a
// name is stored; none when the text is not UTF-8, holds a control character
// or a character without a glyph.
std::optional<std::string> Utf8ToCp437Exactly(std::string_view utf8);

// The CP437 bytes that Cp437ToUtf8 turned into `utf8`: like
// Utf8ToCp437Exactly, but the PC's glyphs of codes 1-31 and 127 (U+263A,
// U+2302, ...) give those codes back, so every byte but 0 survives the
// round trip. None when a character is no glyph of the map.
std::optional<std::string> Utf8ToCp437Reversibly(std::string_view utf8);

// The UTF-8 encoding of one code point.
std::string EncodeUtf8(char32_t cp);

}  // namespace text

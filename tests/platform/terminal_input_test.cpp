/*
 * Checks how raw terminal bytes become the program's keys, by calling the parser with fixed byte
 * strings and comparing the keys it returns. A call hands over the bytes waiting so far and a
 * flush flag; the result holds the keys, the number of bytes used up, and flags for interrupt and
 * suspend. Without a flush an unfinished sequence stays unconsumed, so the caller must keep those
 * bytes and pass them again with the next ones. With a flush nothing may remain: the rest becomes
 * keys or is dropped. The tables are therefore run both as one flushed string and byte by byte,
 * and both ways must agree.
 */
#include "platform/terminal_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Readable names for the keys a case expects.
std::string Describe(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& key : keys) {
    if (!out.empty()) {
      out += ' ';
    }
    // An extended key carries its code in the second byte, a plain one in the first.
    // ExtendedKey(60) prints as "ext60" and CharKey('a') as "chr97". The cast to uint8_t keeps
    // code page bytes positive where char is signed, so '\x82' prints as 130 and not as a negative
    // number.
    if (IsExtended(key)) {
      out += "ext" + std::to_string(static_cast<uint8_t>(key[1]));
    } else {
      out += "chr" + std::to_string(static_cast<uint8_t>(key[0]));
    }
  }
  return out;
}

// Feeds the bytes one at a time, as a slow terminal would deliver them, with
// no flush until the end, and collects the keys.
std::vector<Key> ParseByteByByte(std::string_view bytes) {
  std::string pending;
  std::vector<Key> keys;
  // For "\x1bx" the first pass consumes nothing, because an escape alone could still begin a
  // sequence. The second pass sees both bytes and yields Esc and then x.
  for (char b : bytes) {
    pending += b;
    ParsedInput parsed = ParseTerminalInput(pending, false);
    keys.insert(keys.end(), parsed.keys.begin(), parsed.keys.end());
    // Only the consumed bytes go. The rest must stay at the front of the buffer, since the next
    // call is given nothing else to recall the started sequence by.
    pending.erase(0, parsed.consumed);
  }
  // No more bytes will come, so the flush settles what is left, such as the second escape of
  // "\x1b\x1b".
  ParsedInput parsed = ParseTerminalInput(pending, true);
  keys.insert(keys.end(), parsed.keys.begin(), parsed.keys.end());
  EXPECT_EQ(parsed.consumed, pending.size()) << "a flush left bytes behind";
  return keys;
}

// One row: the bytes sent and the keys they must give. The bytes are a std::string so that a row
// can contain a NUL; such a row must pass its length, because construction from a plain literal
// stops at the first NUL.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<Key> keys;
};

// Different terminals send different bytes for the same key, so several rows share one expected
// key. Rows that expect a dropped sequence mostly end in x, which proves that the parser drops the
// sequence and no more. In "\x1b[1\r" the carriage return cuts the sequence short and must still
// arrive as Enter. A row with Ctrl+C can't go here, as the test below requires that no row
// interrupts.
const Case kCases[] = {
    {"up, CSI", "\x1b[A", {key::kUp}},
    {"down, CSI", "\x1b[B", {key::kDown}},
    {"right, CSI", "\x1b[C", {key::kRight}},
    {"left, CSI", "\x1b[D", {key::kLeft}},
    {"up, SS3", "\x1bOA", {key::kUp}},
    {"down, SS3", "\x1bOB", {key::kDown}},
    {"right, SS3", "\x1bOC", {key::kRight}},
    {"left, SS3", "\x1bOD", {key::kLeft}},
    {"shift+up is up", "\x1b[1;2A", {key::kUp}},
    {"F1, SS3", "\x1bOP", {key::kF1}},
    {"F2, SS3", "\x1bOQ", {ExtendedKey(60)}},
    {"F3, SS3", "\x1bOR", {ExtendedKey(61)}},
    {"F4, SS3", "\x1bOS", {ExtendedKey(62)}},
    {"F1, vt220", "\x1b[11~", {key::kF1}},
    {"F2, vt220", "\x1b[12~", {ExtendedKey(60)}},
    {"F3, vt220", "\x1b[13~", {ExtendedKey(61)}},
    {"F4, vt220", "\x1b[14~", {ExtendedKey(62)}},
    {"F1, Linux console", "\x1b[[A", {key::kF1}},
    {"F5, Linux console", "\x1b[[E", {ExtendedKey(63)}},
    {"F5", "\x1b[15~", {ExtendedKey(63)}},
    {"F6", "\x1b[17~", {ExtendedKey(64)}},
    {"F7", "\x1b[18~", {ExtendedKey(65)}},
    {"F8", "\x1b[19~", {ExtendedKey(66)}},
    {"F9", "\x1b[20~", {ExtendedKey(67)}},
    {"F10", "\x1b[21~", {key::kF10}},
    {"home, CSI H", "\x1b[H", {key::kHome}},
    {"home, SS3 H", "\x1bOH", {key::kHome}},
    {"home, 1~", "\x1b[1~", {key::kHome}},
    {"home, 7~", "\x1b[7~", {key::kHome}},
    {"end, CSI F", "\x1b[F", {key::kEnd}},
    {"end, SS3 F", "\x1bOF", {key::kEnd}},
    {"end, 4~", "\x1b[4~", {key::kEnd}},
    {"end, 8~", "\x1b[8~", {key::kEnd}},
    {"page up", "\x1b[5~", {key::kPgUp}},
    {"page down", "\x1b[6~", {key::kPgDn}},
    {"insert", "\x1b[2~", {key::kIns}},
    {"delete", "\x1b[3~", {key::kDel}},
    {"ctrl+home, xterm", "\x1b[1;5H", {key::kCtrlHome}},
    {"ctrl+end, xterm", "\x1b[1;5F", {key::kCtrlEnd}},
    {"ctrl+home, 1;5~", "\x1b[1;5~", {key::kCtrlHome}},
    {"ctrl+end, 4;5~", "\x1b[4;5~", {key::kCtrlEnd}},
    {"ctrl+home, rxvt", "\x1b[7^", {key::kCtrlHome}},
    {"ctrl+end, rxvt", "\x1b[8^", {key::kCtrlEnd}},
    {"ctrl+F3, xterm", "\x1b[1;5R", {key::kCtrlF3}},
    {"ctrl+F4, xterm", "\x1b[1;5S", {key::kCtrlF4}},
    {"ctrl+F5, xterm", "\x1b[15;5~", {key::kCtrlF5}},
    {"ctrl+F6, xterm", "\x1b[17;5~", {key::kCtrlF6}},
    {"ctrl+F3, SS3 with modifier", "\x1bO5R", {key::kCtrlF3}},
    {"ctrl+F4, SS3 with modifier", "\x1bO1;5S", {key::kCtrlF4}},
    {"ctrl+F5, rxvt", "\x1b[15^", {key::kCtrlF5}},
    {"backspace, DEL", "\x7f", {key::kBackspace}},
    {"backspace, BS", "\x08", {key::kBackspace}},
    {"enter", "\r", {key::kEnter}},
    {"enter, line feed", "\n", {key::kEnter}},
    {"enter, keypad", "\x1bOM", {key::kEnter}},
    {"tab", "\t", {key::kTab}},
    {"ctrl+D", "\x04", {CharKey(4)}},
    {"ctrl+E", "\x05", {CharKey(5)}},
    {"ctrl+S arrives as a key", "\x13", {CharKey(19)}},
    {"ctrl+Q arrives as a key", "\x11", {CharKey(17)}},
    {"ctrl+X", "\x18", {CharKey(24)}},
    {"letters stay letters", "HPKM", {CharKey('H'), CharKey('P'), CharKey('K'), CharKey('M')}},
    {"digits and punctuation", "7.;", {CharKey('7'), CharKey('.'), CharKey(';')}},
    {"NUL dropped", std::string("a\0b", 3), {CharKey('a'), CharKey('b')}},
    {"unknown CSI dropped whole", "\x1b[99~x", {CharKey('x')}},
    {"shift+tab dropped", "\x1b[Zx", {CharKey('x')}},
    {"focus report dropped", "\x1b[Ix", {CharKey('x')}},
    {"cursor report is no F3", "\x1b[12;40Rx", {CharKey('x')}},
    {"unknown SS3 dropped", "\x1bOzx", {CharKey('x')}},
    {"esc then a letter (alt)", "\x1bx", {key::kEsc, CharKey('x')}},
    {"two escs", "\x1b\x1b", {key::kEsc, key::kEsc}},
    {"esc then an arrow", "\x1b\x1b[A", {key::kEsc, key::kUp}},
    {"keys run together", "\x1b[Aq\x1bOB\r", {key::kUp, CharKey('q'), key::kDown, key::kEnter}},
    {"control byte inside CSI is not swallowed", "\x1b[1\r", {key::kEnter}},
};

TEST(TerminalInput, SequencesGiveThePcKeys) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ParsedInput whole = ParseTerminalInput(c.bytes, true);
    EXPECT_EQ(Describe(whole.keys), Describe(c.keys));
    // Dropped bytes count as consumed too, so the total must match even for rows that give fewer
    // keys than sequences.
    EXPECT_EQ(whole.consumed, c.bytes.size());
    EXPECT_FALSE(whole.interrupt);
    // The same keys when the bytes trickle in one by one.
    EXPECT_EQ(Describe(ParseByteByByte(c.bytes)), Describe(c.keys));
  }
}

// Typed characters beyond ASCII: the code page 437 byte of each one the
// code page holds from 0x80, the foreign-character key for any other, and
// nothing for bytes that are not UTF-8.
TEST(TerminalInput, Utf8CharactersGiveTheirCodePageBytes) {
  const Key foreign = key::kForeignCharacter;
  // A hex escape takes in every hex digit that follows it, which is why the stray continuation
  // byte row splits its literal before the b. A broken character must not take its neighbour
  // along: in "\xe9x" the first byte announces a longer character, x can't continue it, and x
  // still arrives as a key.
  const Case kUtf8[] = {
      {"e acute", "\xc3\xa9", {CharKey('\x82')}},
      {"n tilde", "\xc3\xb1", {CharKey('\xa4')}},
      {"capital N tilde", "\xc3\x91", {CharKey('\xa5')}},
      {"u diaeresis", "\xc3\xbc", {CharKey('\x81')}},
      {"sharp s", "\xc3\x9f", {CharKey('\xe1')}},
      {"three-byte sign the code page holds (peseta)", "\xe2\x82\xa7", {CharKey('\x9e')}},
      {"inside a name", "Jos\xc3\xa9 x", {CharKey('J'), CharKey('o'), CharKey('s'), CharKey('\x82'),
                                        CharKey(' '), CharKey('x')}},
      {"euro sign is not in the code page", "\xe2\x82\xac", {foreign}},
      {"o double acute is not in the code page", "\xc5\x91", {foreign}},
      {"four-byte character", "\xf0\x9f\x98\x80", {foreign}},
      {"the PC's glyph of code 1 is no Ctrl+A", "\xe2\x98\xba", {foreign}},
      {"the PC's glyph of 127 is no Backspace", "\xe2\x8c\x82", {foreign}},
      {"stray continuation byte dropped", "a\xa9"
                                          "b",
       {CharKey('a'), CharKey('b')}},
      {"overlong two-byte form dropped", "\xc0\xafx", {CharKey('x')}},
      {"overlong three-byte form dropped", "\xe0\x80\xafx", {CharKey('x')}},
      {"surrogate dropped", "\xed\xa0\x80x", {CharKey('x')}},
      {"past U+10FFFF dropped", "\xf4\x90\x80\x80x", {CharKey('x')}},
      {"a Latin-1 byte before a letter dropped", "\xe9x", {CharKey('x')}},
      {"byte FF dropped", "\xffx", {CharKey('x')}},
      {"a cut character before an arrow", "\xc3\x1b[A", {key::kUp}},
  };
  for (const Case& c : kUtf8) {
    SCOPED_TRACE(c.name);
    const ParsedInput whole = ParseTerminalInput(c.bytes, true);
    EXPECT_EQ(Describe(whole.keys), Describe(c.keys));
    EXPECT_EQ(whole.consumed, c.bytes.size());
    EXPECT_EQ(Describe(ParseByteByByte(c.bytes)), Describe(c.keys));
  }
  // Half a character waits for the rest; when none comes it is dropped.
  for (const std::string part : {"\xc3", "\xe2\x82", "\xf0\x9f\x98"}) {
    // The size, 1 to 3, tells the parts apart in a failure message, where the raw bytes would be
    // unreadable.
    SCOPED_TRACE(part.size());
    const ParsedInput waiting = ParseTerminalInput("a" + part, false);
    // Just the a is used up; the started character stays with the caller.
    EXPECT_EQ(waiting.consumed, 1u);
    EXPECT_EQ(Describe(waiting.keys), Describe({CharKey('a')}));
    const ParsedInput flushed = ParseTerminalInput(part, true);
    EXPECT_TRUE(flushed.keys.empty());
    EXPECT_EQ(flushed.consumed, part.size());
  }
}

// Whole numbers from 0 to 10000, both ends included, are taken as milliseconds. Anything else
// gives 25, including a null pointer, a sign, a leading space or trailing text: "12ms" is not read
// as 12.
TEST(TerminalInput, EscapeDelayFollowsEscdelay) {
  const struct {
    const char* value;
    int ms;
  } kDelays[] = {{nullptr, 25}, {"", 25},    {"0", 0},     {"100", 100}, {"10000", 10000},
                 {"10001", 25}, {"-5", 25},  {"12ms", 25}, {" 7", 25},   {"1.5", 25}};
  for (const auto& c : kDelays) {
    SCOPED_TRACE(c.value == nullptr ? "unset" : c.value);
    EXPECT_EQ(EscapeDelayMs(c.value), c.ms);
  }
}

TEST(TerminalInput, UnfinishedSequencesWaitForMoreBytes) {
  const struct {
    const char* name;
    std::string bytes;
    // How many leading bytes the caller may discard. In the last row the a is complete and counts
    // 1, while the three bytes of the started sequence wait.
    size_t consumed;
    std::vector<Key> keys;
  } kUnfinished[] = {
      {"lone esc", "\x1b", 0, {}},
      {"CSI introducer", "\x1b[", 0, {}},
      {"CSI parameter", "\x1b[1", 0, {}},
      {"CSI modifier", "\x1b[1;5", 0, {}},
      {"SS3 introducer", "\x1bO", 0, {}},
      {"SS3 modifier", "\x1bO5", 0, {}},
      {"Linux console F key", "\x1b[[", 0, {}},
      {"after a whole key", "a\x1b[1", 1, {CharKey('a')}},
  };
  for (const auto& c : kUnfinished) {
    SCOPED_TRACE(c.name);
    const ParsedInput parsed = ParseTerminalInput(c.bytes, false);
    EXPECT_EQ(parsed.consumed, c.consumed);
    EXPECT_EQ(Describe(parsed.keys), Describe(c.keys));
  }
}

TEST(TerminalInput, FlushTurnsALoneEscIntoEscAndDropsBrokenSequences) {
  EXPECT_EQ(Describe(ParseTerminalInput("\x1b", true).keys), Describe({key::kEsc}));
  // The same five bytes consume nothing in the unfinished table above; the flush alone makes the
  // parser give them up, without a key.
  const ParsedInput broken = ParseTerminalInput("\x1b[1;5", true);
  EXPECT_TRUE(broken.keys.empty());
  EXPECT_EQ(broken.consumed, 5u);
}

TEST(TerminalInput, CtrlCInterruptsAndKeepsTheKeysBeforeIt) {
  // Ctrl+C is reported through the flag and adds no key of its own. It needs no flush, and the
  // keys typed before it are still returned.
  const ParsedInput parsed = ParseTerminalInput("ab\x03", false);
  EXPECT_TRUE(parsed.interrupt);
  EXPECT_EQ(Describe(parsed.keys), Describe({CharKey('a'), CharKey('b')}));
  EXPECT_FALSE(ParseTerminalInput("\x1b[A", true).interrupt);
}

TEST(TerminalInput, CtrlZSuspendsAndIsNoKey) {
  // The literal is split because "\x1ab" would read the b as a third hex digit. Unlike an
  // unfinished sequence, Ctrl+Z holds nothing back: the b after it is parsed in the same call.
  const ParsedInput parsed = ParseTerminalInput("a\x1a" "b", false);
  EXPECT_TRUE(parsed.suspend);
  EXPECT_FALSE(parsed.interrupt);
  EXPECT_EQ(Describe(parsed.keys), Describe({CharKey('a'), CharKey('b')}));
  EXPECT_FALSE(ParseTerminalInput("Z", false).suspend);
}

}  // namespace
}  // namespace platform

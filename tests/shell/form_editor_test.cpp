/*
 * Feeds scripted keys to EditFields and checks the texts, how the edit ended, the beeps and the
 * screen, then checks FieldNumber on short texts. Script turns a compact string into keys, and
 * Edit queues them in a ScreenHarness, runs the editor and gathers the outcome in an EditRun. All
 * keys are queued before the run starts, so a script that does not bring the editor to its end
 * shows up as a run that never returned. Tests that look at the screen pass in their own harness
 * and read its snapshots, taken at the waits for a key.
 */
#include "shell/form_editor.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/keys.h"
#include "shell/field_number.h"
#include "support/screen_harness.h"

namespace shell {
namespace {

using platform::Key;
namespace key = platform::key;

// Fields are drawn in the first colour. Accepting the form leaves the second one current, while
// Esc leaves the first, so the tests can tell the two ends apart.
const EditColours kColours{{12, 0}, {0, 12}};

// Takes no_escape last so that it can be left out, while EditField has it before the text. Row 0
// makes a field that is not shown.
EditField Field(int row, int col, int width, int kind, std::string text, bool no_escape = false) {
  return EditField{row, col, width, kind, no_escape, std::move(text)};
}

// Keys from a compact script: each character is typed, except that a
// character after '~' names an extended key (see ExtendedByName).
Key ExtendedByName(char name) {
  switch (name) {
    case 'U':
      return key::kUp;
    case 'D':
      return key::kDown;
    case 'L':
      return key::kLeft;
    case 'R':
      return key::kRight;
    case 'H':
      return key::kHome;
    case 'E':
      return key::kEnd;
    case 'h':
      return key::kCtrlHome;
    case 'e':
      return key::kCtrlEnd;
    case 'u':
      return key::kPgUp;
    case 'd':
      return key::kPgDn;
    case 'I':
      return key::kIns;
    case 'X':
      return key::kDel;
    case 'F':
      return key::kF10;
    case '3':
      return key::kCtrlF3;
    case '4':
      return key::kCtrlF4;
    case '5':
      return key::kCtrlF5;
    case '6':
      return key::kCtrlF6;
    case '1':
      return key::kF1;
    case 'N':
      return key::kEnter;
    case 'S':
      return key::kEsc;
    case 'B':
      return key::kBackspace;
    case '?':
      return key::kForeignCharacter;
  }
  ADD_FAILURE() << "no extended key named " << name;
  return key::kEsc;
}

std::vector<Key> Script(std::string_view script) {
  std::vector<Key> keys;
  for (size_t i = 0; i < script.size(); ++i) {
    // A '~' at the very end has no name after it and is typed as itself. Elsewhere ++i consumes
    // the name as well, so "~N" gives one key and not two.
    if (script[i] == '~' && i + 1 < script.size()) {
      keys.push_back(ExtendedByName(script[++i]));
    } else {
      keys.push_back(platform::CharKey(script[i]));
    }
  }
  return keys;
}

// Outcome of one Edit call. If the keys ran out while the editor still waited, returned is false
// and end is empty, so check returned first.
struct EditRun {
  bool returned = false;
  std::optional<EditEnd> end;
  std::vector<EditField> fields;
  int beeps = 0;
};

// Takes the fields by value: the editor changes this copy, which goes back in the result, so a
// table's fields can serve several cases. Pass a harness to read the screen afterwards, because
// the local one is gone on return.
EditRun Edit(std::vector<EditField> fields,
             std::string_view script,
             testing_support::ScreenHarness* harness = nullptr) {
  testing_support::ScreenHarness local;
  testing_support::ScreenHarness& h = harness ? *harness : local;
  for (const Key& k : Script(script)) {
    h.keys.Add(k);
  }
  EditRun run;
  run.returned = h.Run([&](Context& ctx) { run.end = EditFields(ctx, fields, kColours); });
  run.fields = fields;
  run.beeps = h.keys.Beeps();
  return run;
}

// One row of kOneField. Enter and F10 drop trailing blanks while Esc keeps the padding, so a 7
// typed in four columns comes back as "7" or as "7" and three blanks. Leading blanks stay either
// way.
struct Case {
  const char* name;
  int kind;
  int width;
  const char* initial;
  const char* keys;  // see Script; ~N is Enter, ~S Esc, ~B Backspace
  const char* text;  // the text returned
  EditEnd end;
  int beeps;
};

// One field, row 16, column 46, as the line entry has it.
const Case kOneField[] = {
    {"enter accepts and trims", 2, 4, " ", "7~N", "7", EditEnd::kAccepted, 0},
    {"esc keeps the padding", 2, 4, " ", "7~S", "7   ", EditEnd::kEscaped, 0},
    {"f10 accepts", 2, 4, " ", "35~F", "35", EditEnd::kAccepted, 0},
    {"letter refused in kind 2", 2, 4, " ", "1a~N", "1", EditEnd::kAccepted, 1},
    {"kind 2 takes sign and point", 2, 4, " ", "-3.5~N", "-3.5", EditEnd::kAccepted, 0},
    {"kind 1 refuses sign and point", 1, 2, " ", "-.9~N", "9", EditEnd::kAccepted, 2},
    {"kind 0 takes any printable", 0, 4, "", "a H~N", "a H", EditEnd::kAccepted, 0},
    {"menu letters are text", 0, 4, "", "HPMD~N", "HPMD", EditEnd::kAccepted, 0},
    {"typing stops at the last column", 2, 4, "", "123456~N", "1236", EditEnd::kAccepted, 0},
    {"a stored value is replaced by the first key", 2, 4, "23", "7~N", "7", EditEnd::kAccepted, 0},
    {"and the keys after it follow on", 2, 4, "2.5", "-3~N", "-3", EditEnd::kAccepted, 0},
    {"a refused key keeps the stored value", 2, 4, "23", "a7~N", "7", EditEnd::kAccepted, 1},
    {"right keeps the value for overwriting", 0, 4, "abcd", "~RX~N", "aXcd", EditEnd::kAccepted,
     0},
    {"left keeps it in place", 0, 4, "abcd", "~LX~N", "Xbcd", EditEnd::kAccepted, 0},
    {"end keeps it to add to", 2, 4, "2.5", "~E0~N", "2.50", EditEnd::kAccepted, 0},
    {"home keeps it", 2, 4, "23", "~H1~N", "13", EditEnd::kAccepted, 0},
    {"del keeps the rest", 2, 4, "23", "~X4~N", "4", EditEnd::kAccepted, 0},
    {"copy does not keep it", 0, 4, "abcd", "~4X~N", "X", EditEnd::kAccepted, 0},
    {"an unused key does not keep it", 0, 4, "abcd", "~1X~N", "X", EditEnd::kAccepted, 0},
    {"insert in a full field drops the last", 0, 4, "abcd", "~IX~N", "Xabc", EditEnd::kAccepted, 0},
    {"insert toggles back to overwrite", 0, 4, "abcd", "~I~IX~N", "Xbcd", EditEnd::kAccepted, 0},
    {"backspace at the first column", 0, 4, "abcd", "~B~N", "abcd", EditEnd::kAccepted, 0},
    {"backspace removes left of cursor", 0, 4, "abcd", "~R~R~B~N", "acd", EditEnd::kAccepted, 0},
    {"backspace right after one typed character", 2, 4, " ", "7~B~N", "", EditEnd::kAccepted, 0},
    {"backspace after one typed, then type again", 2, 4, " ", "7~B8~N", "8", EditEnd::kAccepted, 0},
    {"backspace after one typed over text", 0, 4, "abcd", "X~B~S", "    ", EditEnd::kEscaped, 0},
    {"del at the last column", 0, 4, "abcd", "~e~X~S", "abc ", EditEnd::kEscaped, 0},
    {"del pulls the rest left", 0, 4, "abcd", "~X~S", "bcd ", EditEnd::kEscaped, 0},
    {"left stops at the first column", 0, 4, "abcd", "~L~LX~N", "Xbcd", EditEnd::kAccepted, 0},
    {"ctrl+d and ctrl+s move", 0, 4, "abcd", "\x04\x04\x13X~N", "aXcd", EditEnd::kAccepted, 0},
    {"right stops at the last column", 0, 4, "abcd", "~R~R~R~R~RX~N", "abcX", EditEnd::kAccepted,
     0},
    {"end goes after the text", 0, 6, "ab", "~EX~N", "abX", EditEnd::kAccepted, 0},
    {"end in a full field stays on the last", 0, 4, "abcd", "~EX~N", "abcX", EditEnd::kAccepted, 0},
    {"end in a blank field", 0, 4, "", "~EX~S", "   X", EditEnd::kEscaped, 0},
    {"home goes to the first non-blank", 0, 6, "  ab", "~e~HX~N", "  Xb", EditEnd::kAccepted, 0},
    {"home in a blank field", 0, 4, "", "~R~R~HX~N", "X", EditEnd::kAccepted, 0},
    {"ctrl+home", 0, 6, "  ab", "~e~hX~N", "X ab", EditEnd::kAccepted, 0},
    {"ctrl+f3 clears", 0, 4, "abcd", "~R~3X~N", "X", EditEnd::kAccepted, 0},
    {"ctrl+f6 centres", 0, 7, "ab", "~6~S", "  ab   ", EditEnd::kEscaped, 0},
    {"ctrl+f6 in the last field stays", 0, 6, "abc ", "~6Z~N", "Zabc", EditEnd::kAccepted, 0},
    {"copy and paste", 0, 4, "ab", "~4~3~5~N", "ab", EditEnd::kAccepted, 0},
    {"paste of an empty clipboard blanks", 0, 4, "ab", "~5~EX~N", "   X", EditEnd::kAccepted, 0},
    {"unused extended key ignored", 0, 4, "", "~1a~N", "a", EditEnd::kAccepted, 0},
    {"long text cut to the width", 0, 3, "abcdef", "~N", "abc", EditEnd::kAccepted, 0},
    {"a name takes code page letters", kNameText, 8, "", "Jos\x82 \xa4~N", "Jos\x82 \xa4",
     EditEnd::kAccepted, 0},
    {"a name refuses the no-break space", kNameText, 4, "", "a\xff~N", "a", EditEnd::kAccepted, 1},
    {"kind 0 refuses code page letters", 0, 4, "", "a\x82~N", "a", EditEnd::kAccepted, 1},
    {"kind 0 beeps at a foreign character", 0, 4, "", "a~?b~N", "ab", EditEnd::kAccepted, 1},
    {"digits beep at a foreign character", 1, 2, "", "~?4~N", "4", EditEnd::kAccepted, 1},
};

// Three traces from the table. "123456" in four columns gives "1236", as 5 and 6 each overwrite
// the last column without a beep. Over a stored "23" a typed 7 leaves "7", but pressing Right
// first keeps the value, so "abcd" becomes "aXcd". Ctrl+F6 on "ab" in seven columns has five to
// spare and puts two on the left, three on the right.
TEST(EditFieldsTest, OneFieldKeySequences) {
  for (const Case& c : kOneField) {
    SCOPED_TRACE(c.name);
    EditRun run = Edit({Field(16, 46, c.width, c.kind, c.initial)}, c.keys);
    // ASSERT leaves the whole test, so a case that runs out of keys ends the table there, while a
    // failed EXPECT lets the next case run.
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(run.end, c.end);
    EXPECT_EQ(run.fields[0].text, c.text);
    EXPECT_EQ(run.beeps, c.beeps);
  }
}

TEST(EditFieldsTest, NoEscapeFieldBeepsAndStays) {
  EditRun run = Edit({Field(16, 46, 4, 0, "", true)}, "~S7~N");
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(run.end, EditEnd::kAccepted);
  EXPECT_EQ(run.fields[0].text, "7");
  EXPECT_EQ(run.beeps, 1);
}

struct MultiCase {
  const char* name;
  std::vector<EditField> fields;
  const char* keys;
  std::vector<std::string> texts;
};

TEST(EditFieldsTest, MovesBetweenFields) {
  const std::vector<EditField> two = {Field(9, 27, 2, 1, " "), Field(9, 52, 2, 1, " ")};
  // Fields 2 and 3 have row 0. In "a~Nb~Uc~N~N" Enter goes from field 1 to field 4, Up comes back
  // to field 1, c replaces the a there, and the last Enter accepts from field 4.
  const std::vector<EditField> skip = {Field(5, 10, 3, 0, ""), Field(0, 10, 3, 0, "zz"),
                                       Field(0, 10, 3, 0, "yy"), Field(7, 10, 3, 0, "")};
  // Editing starts in field 2, the first one shown. PgDn heads for the last field, which is not
  // shown, so the cursor ends in field 2 and the p goes there.
  const std::vector<EditField> hidden_first = {Field(0, 10, 3, 0, "q"), Field(6, 10, 3, 0, ""),
                                               Field(0, 10, 3, 0, "")};
  // The Ctrl+X and Ctrl+E script is split because a hex escape takes in the hex digits after it:
  // "\x18" joined to the 4 would be one character. In the Ctrl+F6 case End goes to the second
  // column of the blank field, making " 1"; centring puts the one spare column on the right, so
  // the text returned is "1".
  const MultiCase kCases[] = {
      {"enter moves, enter in the last accepts", two, "1~N2~N", {"1", "2"}},
      {"up in field 1 stays", two, "~U1~N2~N", {"1", "2"}},
      {"down in the last field stays", two, "~N~D2~N", {"", "2"}},
      {"up from field 2 returns to field 1", two, "~N~U3~N~N", {"3", ""}},
      {"ctrl+x and ctrl+e move",
       two,
       "\x18"
       "4\x05"
       "5~N~N",
       {"5", "4"}},
      {"cursor starts at the first column", two, "~R~R1~N2~N", {" 1", "2"}},
      {"pgdn and pgup", two, "~d7~u8~F", {"8", "7"}},
      {"ctrl+f6 moves down", two, "~E1~6~E9~F", {"1", " 9"}},
      {"clipboard crosses fields", two, "12~4~N~5~F", {"12", "12"}},
      {"rows of 0 passed over", skip, "a~Nb~Uc~N~N", {"c", "zz", "yy", "b"}},
      {"pgdn onto a shown field", hidden_first, "~dp~N", {"q", "p", ""}},
      {"each field arrived at with a value is replaced",
       {Field(9, 27, 2, 1, "23"), Field(9, 52, 2, 1, "17")},
       "7~N4~F",
       {"7", "4"}},
      {"a field typed in and come back to is replaced again",
       {Field(9, 27, 2, 1, "23"), Field(9, 52, 2, 1, "")},
       "~R1~N~U3~F",
       {"3", ""}},
      {"a move that goes nowhere keeps the value fresh",
       {Field(9, 27, 2, 1, "23"), Field(9, 52, 2, 1, "")},
       "~U8~F",
       {"8", ""}},
  };
  for (const MultiCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EditRun run = Edit(c.fields, c.keys);
    ASSERT_TRUE(run.returned);
    ASSERT_EQ(run.fields.size(), c.texts.size());
    for (size_t i = 0; i < c.texts.size(); ++i) {
      EXPECT_EQ(run.fields[i].text, c.texts[i]) << "field " << i + 1;
    }
  }
}

// The scripts are empty, so waiting for even one key would make returned false. The text of the
// field not shown is still tidied: "ab " comes back as "ab".
TEST(EditFieldsTest, NoFieldOnScreenReturnsAtOnce) {
  EditRun none = Edit({}, "");
  EXPECT_TRUE(none.returned);
  EditRun hidden = Edit({Field(0, 1, 2, 0, "ab ")}, "");
  EXPECT_TRUE(hidden.returned);
  EXPECT_EQ(hidden.fields[0].text, "ab");
}

TEST(EditFieldsTest, DrawsFieldsAndCursor) {
  testing_support::ScreenHarness h;
  h.screen.SetColour({7, 0});
  EditRun run = Edit({Field(9, 27, 2, 1, "4"), Field(9, 52, 2, 1, " ")}, "~I5~N~N", &h);
  ASSERT_TRUE(run.returned);
  // A snapshot shows the screen before the key of that wait is taken: snaps[0] is the form as
  // first drawn, snaps[1] follows Ins and snaps[2] follows the typed 5.
  const auto& snaps = h.keys.Snapshots();
  ASSERT_GE(snaps.size(), 3u);
  // First wait: both fields drawn in the field colours, underline cursor.
  EXPECT_EQ(platform::TextAt(snaps[0], 9, 27, 2), "4 ");
  EXPECT_EQ(platform::ColourAt(snaps[0], 9, 52), (platform::Colour{12, 0}));
  EXPECT_EQ(snaps[0].CursorState(),
            (platform::Cursor{9, 27, true, platform::CursorShape::kUnderline}));
  // After Ins the cursor is a block; after typing it is one column right.
  EXPECT_EQ(snaps[1].CursorState().shape, platform::CursorShape::kBlock);
  // Ins is one of the keys that keep a stored value, so the 5 goes in before the 4 instead of
  // replacing it.
  EXPECT_EQ(platform::TextAt(snaps[2], 9, 27, 2), "54");
  EXPECT_EQ(snaps[2].CursorState().col, 28);
  // Accepting hides the cursor and leaves the restore colours current.
  EXPECT_FALSE(h.screen.CursorState().visible);
  EXPECT_EQ(h.screen.CurrentColour(), (platform::Colour{0, 12}));
}

// A character code page 437 does not hold, typed in a name: a box says so,
// the key that closes it is not typed, and the form comes back as it was.
TEST(EditFieldsTest, NameRefusesAForeignCharacterWithAMessage) {
  testing_support::ScreenHarness h;
  h.screen.SetColour({7, 0});
  h.screen.Put(8, 10, "Add a team");
  EditRun run = Edit({Field(9, 27, 6, kNameText, "")}, "S~?xn~N", &h);
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(run.end, EditEnd::kAccepted);
  EXPECT_EQ(run.fields[0].text, "Sn");
  // A kNameText field answers with the box, where kinds 0 and 1 beep at the same key.
  EXPECT_EQ(run.beeps, 0);
  const auto& snaps = h.keys.Snapshots();
  ASSERT_GE(snaps.size(), 4u);
  std::string box;
  // Joins the rows so that the message is found wherever the box stands. Rows count from 1.
  for (int row = 1; row <= platform::kRows; ++row) {
    box += platform::RowText(snaps[2], row);
  }
  EXPECT_NE(box.find("is not in code page 437"), std::string::npos) << box;
  // After the message: the form as it was, the cursor after the "S".
  EXPECT_EQ(platform::TextAt(snaps[3], 8, 10, 10), "Add a team");
  // snaps[1] is the wait after the S and snaps[3] the wait after x closed the box, so nothing may
  // differ between them.
  EXPECT_EQ(snaps[3].Cells(), snaps[1].Cells());
  EXPECT_EQ(snaps[3].CursorState(), snaps[1].CursorState());
}

TEST(EditFieldsTest, EscLeavesFieldColoursCurrent) {
  testing_support::ScreenHarness h;
  EditRun run = Edit({Field(9, 27, 2, 1, "")}, "~S", &h);
  ASSERT_TRUE(run.returned);
  EXPECT_FALSE(h.screen.CursorState().visible);
  EXPECT_EQ(h.screen.CurrentColour(), (platform::Colour{12, 0}));
}

TEST(FieldNumberTest, ReadsTheNumberInAText) {
  struct NumberCase {
    const char* text;
    float value;
  };
  // Blanks are passed over, so "1 2" is 12 and "- 3" is -3. Reading stops at the first character
  // that cannot continue the number: "3.5.1" gives 3.5 and "12a4" gives 12. With no digit read by
  // then, as in "--3" or ".", the result is 0.
  const NumberCase kCases[] = {
      {"7", 7.0f},    {" -3.5", -3.5f}, {"", 0.0f},      {"    ", 0.0f}, {"1 2", 12.0f},
      {"- 3", -3.0f}, {"3.5.1", 3.5f},  {"12a4", 12.0f}, {"-", 0.0f},    {".", 0.0f},
      {".5", 0.5f},   {"5.", 5.0f},     {"--3", 0.0f},   {"3-", 3.0f},   {"+4", 4.0f},
      {"abc", 0.0f},  {"99", 99.0f},    {"0.1", 0.1f},
  };
  for (const NumberCase& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FieldNumber(c.text), c.value);
  }
}

}  // namespace
}  // namespace shell

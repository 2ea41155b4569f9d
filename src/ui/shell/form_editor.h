#pragma once

// The form editor of the entry screens: one or more fixed-width text fields
// edited in place with the cursor keys, overwrite and insert mode, a
// clipboard and field moves. Fields on row 0 are passed over. When the
// cursor arrives in a field that holds a value, the first printable key
// typed replaces the whole value; a cursor key, Backspace, Del, Ins, a
// paste, a clear or a centring before it keeps the value for editing in place.

#include <string>
#include <vector>

#include "platform/colour.h"
#include "shell/context.h"

namespace shell {

// Field kinds: which typed characters a field takes.
inline constexpr int kAnyText = 0;     // any printable character (32-126)
inline constexpr int kDigits = 1;      // digits and space
inline constexpr int kSignedReal = 2;  // digits, space, "-" and "."
// A name: printable ASCII and the letters and signs of code page 437 from
// 0x80 (é, ñ, ü, ...); a typed character the code page does not hold is
// refused with a message.
inline constexpr int kNameText = 3;

struct EditField {
  int row = 0;  // screen row; 0 passes the field over
  int col = 0;
  int width = 0;
  int kind = 0;
  bool no_escape = false;  // Esc beeps in this field instead of leaving
  std::string text;
};

// `field` colours the fields and the cursor position; `restore` is set as
// the current colours when the editor ends by accepting.
struct EditColours {
  platform::Colour field;
  platform::Colour restore;
};

enum class EditEnd { kAccepted, kEscaped };

// Edits the fields in place; texts come back as the editor leaves them.
// Accepting (F10, or Enter in the last field) turns each code 0 into a space
// and removes trailing spaces; Esc leaves the texts padded to their widths
// and the colours as they are.
EditEnd EditFields(Context& ctx, std::vector<EditField>& fields, const EditColours& colours);

}  // namespace shell

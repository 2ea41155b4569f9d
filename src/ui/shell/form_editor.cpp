#include "shell/form_editor.h"

#include <algorithm>
#include <optional>

#include "platform/keys.h"
#include "shell/frames.h"

namespace shell {

namespace {

namespace k = platform::keys;

struct EditorState {
  std::vector<EditField>& fields;
  EditColours colours;
  size_t current = 0;  // index of the current field
  int cursor = 0;      // position in the current field, 0-based
  bool insert = false;
  std::string clipboard;
  // The current field holds the value it was arrived at with, untouched:
  // the first printable key typed replaces that value whole.
  bool fresh = false;
};

enum class Outcome { kStay, kAccepted, kEscaped };

int Width(const EditField& field) {
  return std::max(field.width, 0);
}

bool Visible(const EditField& field) {
  return field.row > 0;
}

bool KindTakes(int kind, char c) {
  const auto code = static_cast<unsigned char>(c);
  const bool digit = c >= '0' && c <= '9';
  switch (kind) {
    case kDigits:
      return digit || c == ' ';
    case kSignedReal:
      return digit || c == ' ' || c == '-' || c == '.';
    case kNameText:
      // 0xFF, the no-break space, would pass for a space nobody can see.
      return (code >= 32 && code <= 126) || (code >= 0x80 && code < 0xFF);
    default:
      return code >= 32 && code <= 126;
  }
}

// A typed character that code page 437 does not hold: a name field says so
// in a box over the form, then shows the form again as it was; other fields
// beep as at any character they do not take.
void RefuseForeignCharacter(Context& ctx, const EditField& field) {
  if (field.kind != kNameText) {
    ctx.keyboard.Beep();
    return;
  }
  const platform::Screen form = ctx.screen;
  ShowMessage(ctx, {"That character is not in code page 437, the season's character set, so "
                    "a name cannot hold it."});
  ctx.screen = form;
}

// Prints the whole field from its first column in the field colours.
void DrawField(platform::Screen& screen, const EditField& field, platform::Colour colour) {
  if (!Visible(field)) {
    return;
  }
  screen.SetColour(colour);
  for (int i = 0; i < Width(field); ++i) {
    screen.Put(field.row, field.col + i, std::string_view(&field.text[static_cast<size_t>(i)], 1));
  }
}

void Redraw(platform::Screen& screen, const EditorState& s) {
  DrawField(screen, s.fields[s.current], s.colours.field);
}

// The next field on the screen after `from` in direction `step`, or nothing
// when no field on the screen lies that way.
std::optional<size_t> NextVisible(const std::vector<EditField>& fields, size_t from, int step) {
  // The index is signed so that stepping back from field 0 gives -1 and ends the loop instead of
  // wrapping round.
  for (long i = static_cast<long>(from) + step; i >= 0 && i < static_cast<long>(fields.size());
       i += step) {
    if (Visible(fields[static_cast<size_t>(i)])) {
      return static_cast<size_t>(i);
    }
  }
  return std::nullopt;
}

bool Blank(const EditField& field) {
  return field.text.find_first_not_of(std::string_view(" \0", 2)) == std::string::npos;
}

// Arriving in a field that holds a value makes that value fresh.
void Arrive(EditorState& s, size_t field) {
  s.current = field;
  s.cursor = 0;
  s.fresh = !Blank(s.fields[field]);
}

void MoveTo(EditorState& s, std::optional<size_t> field) {
  if (field && *field != s.current) {
    Arrive(s, *field);
  } else {
    s.cursor = 0;
  }
}

// The first and one past the last non-blank position; nothing when blank.
std::optional<std::pair<int, int>> NonBlank(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    return std::nullopt;
  }
  size_t last = text.find_last_not_of(' ');
  return std::pair<int, int>(static_cast<int>(first), static_cast<int>(last) + 1);
}

void Accept(EditorState& s) {
  for (EditField& field : s.fields) {
    std::replace(field.text.begin(), field.text.end(), '\0', ' ');
    // In a blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased. Fields on row 0 are trimmed too.
    field.text.erase(field.text.find_last_not_of(' ') + 1);
  }
}

void TypeCharacter(platform::Screen& screen, platform::Keyboard& keyboard, EditorState& s, char c) {
  EditField& field = s.fields[s.current];
  if (!KindTakes(field.kind, c)) {
    keyboard.Beep();
    return;
  }
  int width = Width(field);
  if (width == 0) {
    return;
  }
  if (s.fresh) {
    // The first character typed over the value the field opened with starts
    // a new value.
    s.fresh = false;
    field.text.assign(static_cast<size_t>(width), ' ');
    s.cursor = 0;
    field.text[0] = c;
    Redraw(screen, s);
    s.cursor = std::min(1, width - 1);
    return;
  }
  size_t at = static_cast<size_t>(s.cursor);
  if (s.insert) {
    field.text.insert(at, 1, c);
    field.text.resize(static_cast<size_t>(width));
    Redraw(screen, s);
  } else {
    field.text[at] = c;
    screen.SetColour(s.colours.field);
    screen.Put(field.row, field.col + s.cursor, std::string_view(&field.text[at], 1));
  }
  s.cursor = std::min(s.cursor + 1, width - 1);
}

void DeleteAtCursor(platform::Screen& screen, EditorState& s) {
  EditField& field = s.fields[s.current];
  if (Width(field) == 0) {
    return;
  }
  field.text.erase(static_cast<size_t>(s.cursor), 1);
  // The added blank makes up for the erased character and keeps the text at the field's width.
  field.text.push_back(' ');
  Redraw(screen, s);
}

void Centre(platform::Screen& screen, EditorState& s) {
  EditField& field = s.fields[s.current];
  size_t width = static_cast<size_t>(Width(field));
  std::string core;
  if (auto span = NonBlank(field.text)) {
    core = field.text.substr(static_cast<size_t>(span->first),
                             static_cast<size_t>(span->second - span->first));
  }
  // An odd blank goes to the right: a core of 3 in a width of 10 gets 7 / 2 = 3 blanks before it
  // and 4 after. The core never exceeds the width, because the text is already fitted.
  field.text = std::string((width - core.size()) / 2, ' ') + core;
  field.text.resize(width, ' ');
  Redraw(screen, s);
}

bool KeepsForEditing(const platform::Key& key, int code) {
  if (!platform::IsExtended(key)) {
    return code == k::kBackspace || code == k::kCtrlD || code == k::kCtrlS;
  }
  switch (code) {
    case k::kRight:
    case k::kLeft:
    case k::kEnd:
    case k::kHome:
    case k::kCtrlEnd:
    case k::kCtrlHome:
    case k::kDel:
    case k::kIns:
    case k::kCtrlF3:
    case k::kCtrlF5:
    case k::kCtrlF6:
      return true;
    default:
      return false;
  }
}

// Ordinary keys act by their character, extended keys by their scan code.
Outcome HandleKey(platform::Screen& screen,
                  platform::Keyboard& keyboard,
                  EditorState& s,
                  const platform::Key& key) {
  EditField& field = s.fields[s.current];
  int last = std::max(Width(field) - 1, 0);
  int code = platform::EditorKeyCode(key);
  auto next_field = [&] { MoveTo(s, NextVisible(s.fields, s.current, +1)); };
  auto right = [&] { s.cursor = std::min(s.cursor + 1, last); };
  auto left = [&] { s.cursor = std::max(s.cursor - 1, 0); };
  // The cursor keys, Backspace, Del, Ins and the keys that change the text
  // keep the value the field opened with for editing: typing then goes
  // where the cursor is.
  if (KeepsForEditing(key, code)) {
    s.fresh = false;
  }

  if (!platform::IsExtended(key)) {
    switch (code) {
      case k::kEsc:
        if (field.no_escape) {
          keyboard.Beep();
          return Outcome::kStay;
        }
        return Outcome::kEscaped;
      case k::kBackspace:
        if (s.cursor > 0) {
          --s.cursor;
          DeleteAtCursor(screen, s);
        }
        return Outcome::kStay;
      case k::kCtrlD:
        right();
        return Outcome::kStay;
      case k::kCtrlS:
        left();
        return Outcome::kStay;
      case k::kCtrlX:
        next_field();
        return Outcome::kStay;
      case k::kCtrlE:
        MoveTo(s, NextVisible(s.fields, s.current, -1));
        return Outcome::kStay;
      case k::kEnter:
        if (!NextVisible(s.fields, s.current, +1)) {
          Accept(s);
          return Outcome::kAccepted;
        }
        next_field();
        return Outcome::kStay;
      default:
        if (code >= 32 && code != 127) {
          TypeCharacter(screen, keyboard, s, static_cast<char>(code));
        }
        return Outcome::kStay;
    }
  }

  switch (code) {
    case k::kRight:
      right();
      break;
    case k::kLeft:
      left();
      break;
    case k::kEnd:
      if (auto span = NonBlank(field.text)) {
        s.cursor = std::min(span->second, last);
      } else {
        s.cursor = last;
      }
      break;
    case k::kHome:
      if (auto span = NonBlank(field.text)) {
        s.cursor = span->first;
      } else {
        s.cursor = 0;
      }
      break;
    case k::kCtrlEnd:
      s.cursor = last;
      break;
    case k::kCtrlHome:
      s.cursor = 0;
      break;
    case k::kDown:
      next_field();
      break;
    case k::kUp:
      MoveTo(s, NextVisible(s.fields, s.current, -1));
      break;
    case k::kPgUp:
      if (Visible(s.fields.front())) {
        MoveTo(s, 0);
      } else {
        MoveTo(s, NextVisible(s.fields, 0, +1));
      }
      break;
    case k::kPgDn:
      if (Visible(s.fields.back())) {
        MoveTo(s, s.fields.size() - 1);
      } else {
        MoveTo(s, NextVisible(s.fields, s.fields.size() - 1, -1));
      }
      break;
    case k::kDel:
      DeleteAtCursor(screen, s);
      break;
    case k::kIns:
      s.insert = !s.insert;
      break;
    case k::kCtrlF3:
      field.text.assign(static_cast<size_t>(Width(field)), ' ');
      s.cursor = 0;
      Redraw(screen, s);
      break;
    case k::kCtrlF4:
      s.clipboard = field.text;
      break;
    case k::kCtrlF5:
      // The pasted text is fitted to this field, so every later edit stays
      // inside it whatever width the copied field had.
      field.text = s.clipboard;
      field.text.resize(static_cast<size_t>(Width(field)), ' ');
      Redraw(screen, s);
      break;
    case k::kCtrlF6:
      Centre(screen, s);
      next_field();
      break;
    case k::kF10:
      Accept(s);
      return Outcome::kAccepted;
    default:
      break;
  }
  return Outcome::kStay;
}

}  // namespace

EditEnd EditFields(Context& ctx, std::vector<EditField>& fields, const EditColours& colours) {
  platform::Screen& screen = ctx.screen;
  screen.ShowCursor(false);
  screen.SetCursorShape(platform::CursorShape::kUnderline);

  for (EditField& field : fields) {
    field.text.resize(static_cast<size_t>(Width(field)), ' ');
  }
  for (const EditField& field : fields) {
    DrawField(screen, field, colours.field);
  }

  EditorState s{fields, colours, 0, 0, false, {}, false};
  // Editing starts in the first field on the screen; with none there is
  // nothing to edit and the fields come back as given.
  std::optional<size_t> first =
      fields.empty()
          ? std::nullopt
          : (Visible(fields.front()) ? std::optional<size_t>(0) : NextVisible(fields, 0, +1));
  if (!first) {
    Accept(s);
    screen.SetColour(colours.restore);
    return EditEnd::kAccepted;
  }
  Arrive(s, *first);

  while (true) {
    const EditField& field = fields[s.current];
    screen.SetColour(colours.field);
    screen.SetCursorShape(s.insert ? platform::CursorShape::kBlock
                                   : platform::CursorShape::kUnderline);
    screen.Locate(field.row, field.col + s.cursor);
    screen.ShowCursor(true);
    platform::Key key = ctx.keyboard.Wait();
    if (key == platform::key::kForeignCharacter) {
      RefuseForeignCharacter(ctx, field);
      continue;
    }
    switch (HandleKey(screen, ctx.keyboard, s, key)) {
      case Outcome::kStay:
        break;
      case Outcome::kEscaped:
        screen.ShowCursor(false);
        return EditEnd::kEscaped;
      case Outcome::kAccepted:
        screen.ShowCursor(false);
        screen.SetColour(colours.restore);
        return EditEnd::kAccepted;
    }
  }
}

}  // namespace shell

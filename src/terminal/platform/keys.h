#pragma once

// A key is the one- or two-character string of the PC keyboard: an ordinary
// key is its character, an extended key is character 0 followed by its scan
// code. Two decoders turn a key into the code a screen acts on.

#include <string>

namespace platform {

using Key = std::string;

namespace keys {
// Codes shared by both decoders.
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
// Scan codes of extended keys.
inline constexpr int kF1 = 59;
inline constexpr int kF2 = 60;
inline constexpr int kF3 = 61;
inline constexpr int kF4 = 62;
inline constexpr int kF10 = 68;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPgUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPgDn = 81;
inline constexpr int kIns = 82;
inline constexpr int kDel = 83;
inline constexpr int kCtrlF3 = 96;
inline constexpr int kCtrlF4 = 97;
inline constexpr int kCtrlF5 = 98;
inline constexpr int kCtrlF6 = 99;
inline constexpr int kCtrlEnd = 117;
inline constexpr int kCtrlHome = 119;
// Not a PC key: a typed character that code page 437 does not hold, so no
// field can take it.
inline constexpr int kForeignCharacter = 254;
// Control characters the form editor acts on.
inline constexpr int kCtrlD = 4;
inline constexpr int kCtrlE = 5;
inline constexpr int kCtrlS = 19;
inline constexpr int kCtrlX = 24;
}  // namespace keys

// The key of an ordinary character.
Key CharKey(char c);
// The key of an extended key with scan code `scan`.
Key ExtendedKey(int scan);

// Named keys, for scripts and the terminal back end.
namespace key {
inline const Key kEnter = "\r";
inline const Key kEsc = "\x1b";
inline const Key kTab = "\t";
inline const Key kBackspace = "\b";
inline const Key kUp = ExtendedKey(keys::kUp);
inline const Key kDown = ExtendedKey(keys::kDown);
inline const Key kLeft = ExtendedKey(keys::kLeft);
inline const Key kRight = ExtendedKey(keys::kRight);
inline const Key kHome = ExtendedKey(keys::kHome);
inline const Key kEnd = ExtendedKey(keys::kEnd);
inline const Key kPgUp = ExtendedKey(keys::kPgUp);
inline const Key kPgDn = ExtendedKey(keys::kPgDn);
inline const Key kIns = ExtendedKey(keys::kIns);
inline const Key kDel = ExtendedKey(keys::kDel);
inline const Key kF1 = ExtendedKey(keys::kF1);
inline const Key kF2 = ExtendedKey(keys::kF2);
inline const Key kF3 = ExtendedKey(keys::kF3);
inline const Key kF4 = ExtendedKey(keys::kF4);
inline const Key kF10 = ExtendedKey(keys::kF10);
inline const Key kCtrlHome = ExtendedKey(keys::kCtrlHome);
inline const Key kCtrlEnd = ExtendedKey(keys::kCtrlEnd);
inline const Key kCtrlF3 = ExtendedKey(keys::kCtrlF3);
inline const Key kCtrlF4 = ExtendedKey(keys::kCtrlF4);
inline const Key kCtrlF5 = ExtendedKey(keys::kCtrlF5);
inline const Key kCtrlF6 = ExtendedKey(keys::kCtrlF6);
inline const Key kForeignCharacter = ExtendedKey(keys::kForeignCharacter);
}  // namespace key

// The menus' decoder: the code of the key's last character. So "H" acts as
// Up, "P" as Down, "K" as Left, "M" as Right, ";" as F1 and "D" as F10.
int MenuKeyCode(const Key& key);

// The form editor's decoder: the code of the first character, or of the
// second when the first is 0 (an extended key).
int EditorKeyCode(const Key& key);

// True when the key is an extended key (first character 0).
bool IsExtended(const Key& key);

}  // namespace platform

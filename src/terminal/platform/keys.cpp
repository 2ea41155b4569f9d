/*
 * Builds the strings that stand for keys and turns them back into codes; an empty key decodes to
 * 0.
 */
#include "platform/keys.h"

namespace platform {

Key CharKey(char c) {
  return Key(1, c);
}

Key ExtendedKey(int scan) {
  Key key(2, '\0');
  key[1] = static_cast<char>(scan);
  return key;
}

int MenuKeyCode(const Key& key) {
  if (key.empty()) {
    return 0;
  }
  // Going through uint8_t keeps bytes above 127 positive: 0x82 gives 130, not -126.
  return static_cast<uint8_t>(key.back());
}

int EditorKeyCode(const Key& key) {
  if (key.empty()) {
    return 0;
  }
  if (key[0] == '\0' && key.size() > 1) {
    return static_cast<uint8_t>(key[1]);
  }
  return static_cast<uint8_t>(key[0]);
}

bool IsExtended(const Key& key) {
  return key.size() > 1 && key[0] == '\0';
}

}  // namespace platform
